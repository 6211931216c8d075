/*
 * Builds a small notice with a warning icon, a rich text with a link to the website, and a Close
 * button. The dialog only informs: it downloads nothing and stores nothing.
 */
#include "NewReleaseDlg.h"

#include "Startup.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

NewReleaseDlg::NewReleaseDlg(QWidget* parent) : QDialog(parent) {
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(":/intf/important.svg").pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(this);
    text->setTextFormat(Qt::RichText);
    text->setText(QString("A new release of the software <b>Tavo</b> should be available. Download the new "
                          "version and install it.") +
                  "<br>" + QString("<a href=\"%1\">%2</a>").arg(tavoWebsite(), tr("Visit the Tavo website")));
    // The label opens the link in the user's browser itself; without this a click would only emit
    // linkActivated, which nothing here handles.
    text->setOpenExternalLinks(true);
    text->setAlignment(Qt::AlignCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the box reports its click as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons, 0, Qt::AlignRight);
    setWindowTitle(tr("New release of the Tavo"));
    setWindowIcon(QIcon(":/intf/important.svg"));
}
