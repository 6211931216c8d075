/*
 * Builds a dialog showing a local HTML page in a text browser above a Close button. The
 * constructor does it all: it takes the page's path from the static path method, loads it, then
 * lays out and sizes the window.
 */
#include "UsersManualDlg.h"

#include "FitToScreen.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QTextBrowser>
#include <QUrl>

QString UsersManualDlg::manualPath() {
    return QCoreApplication::applicationDirPath() + "/manual/fr/index.html";
}

UsersManualDlg::UsersManualDlg(QWidget* parent) : QDialog(parent) {
    browser_ = new QTextBrowser(this);
    // Pages of the manual are followed inside; other sites open outside.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl::fromLocalFile(QFileInfo(manualPath()).absoluteFilePath()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so the box emits rejected and never accepted for it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(browser_, 1, 0, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 2);
    // Row 1 takes the spare height, so enlarging the window enlarges the page and not the button
    // row.
    grid->setRowStretch(1, 1);
    setMinimumSize(500, 500);
    setWindowTitle(tr("Tavo User's Manual"));
    setWindowIcon(QIcon(":/logo/tavo.png"));
    fitToScreen(this);
}
