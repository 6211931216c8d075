/*
 * Builds the whole About window in its constructor: the widgets are created first, then stacked in
 * one vertical layout, and the window is fitted to the screen as the last step. Texts that name
 * the program pass through AppMsgXKT::replace after their translation. Both web links come from
 * one helper and open without a slot of this class.
 */
#include "AboutDlg.h"

#include "AppMsgXKT.h"
#include "FitToScreen.h"
#include "MakerWebsite.h"
#include "Startup.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QLabel* linkLabel(const QString& url, const QString& text, QWidget* parent) {
    // The two-argument arg() fills both places in one pass, so a sequence such as %20 in the
    // address is not taken for a place marker.
    auto* label = new QLabel(QString("<a href=\"%1\">%2</a>").arg(url, text), parent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AboutDlg::AboutDlg(QWidget* parent) : QDialog(parent) {
    auto* logo = new QLabel(this);
    logo->setPixmap(QPixmap(":/logo/xkt_logo_txt_sans.png"));
    logo->setAlignment(Qt::AlignHCenter);

    auto* notice =
        new QLabel(AppMsgXKT::replace(tr("Tavo %1 - free software").arg(tavoBuildYearText())), this);
    notice->setAlignment(Qt::AlignRight);

    text_ = new QTextEdit(this);
    text_->setReadOnly(true);
    text_->setAlignment(Qt::AlignJustify);
    const QString first = AppMsgXKT::replace(
        tr("<b>Tavo</b> is a software that provides ephemeris and phenomena computation for solar system "
           "objects.") +
        " " +
        tr("Its ephemerides are based on the theories and the models developed at the Halden service."));
    const QString second = AppMsgXKT::replace(tr("For all questions about the software, please refer to the "
                                                 "Tavo website."));
    // The empty third entry makes join end the text with one more pair of line breaks.
    text_->append(QStringList{first, second, QString()}.join("<br><br>"));
    // Puts the cursor, and the view with it, back at the first line after the append.
    text_->moveCursor(QTextCursor::Start);

    auto* links = new QHBoxLayout;
    links->addWidget(linkLabel(tavoWebsite(), AppMsgXKT::replace(tr("Visit the Tavo website")), this));
    links->addWidget(linkLabel(makerWebsite(), tr("Visit the Halden website"), this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so the box emits rejected for it and not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(notice);
    layout->addWidget(text_);
    layout->addLayout(links);
    layout->addWidget(buttons, 0, Qt::AlignRight);
    setMinimumSize(480, 420);
    setWindowTitle(AppMsgXKT::replace(tr("About Tavo")));
    setWindowIcon(QIcon(":/logo/tavo.png"));
    fitToScreen(this);
}
