/*
 * Stacks a logo, a line of text and a progress bar in one column; the caller sets the bar's
 * maximum once and then reports progress through setValue.
 */
#include "StartupDlg.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

StartupDlg::StartupDlg(int maximum, QWidget* parent) : QDialog(parent), progress_(new QProgressBar(this)) {
    auto* logo = new QLabel(this);
    logo->setPixmap(QPixmap(":/logo/xkt_logo_txt_sans.png"));
    auto* text = new QLabel(tr("Loading files"), this);
    QFont italic = text->font();
    italic.setItalic(true);
    text->setFont(italic);
    // A maximum of 0 makes Qt show a busy indicator instead of steps.
    progress_->setRange(0, maximum);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addWidget(progress_);
    setWindowTitle(tr("Tavo Startup"));
    setWindowIcon(QIcon(":/logo/tavo.png"));
}

void StartupDlg::setValue(int value) {
    progress_->setValue(value);
    // Handlers of other pending events may also run inside this call.
    QCoreApplication::processEvents();
}
