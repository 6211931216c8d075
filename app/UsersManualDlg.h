// The user's manual: the HTML file manual/fr/index.html beside the program,
// in a text browser; outside links open in the desktop's browser.
#pragma once

#include <QDialog>

class QTextBrowser;

class UsersManualDlg : public QDialog {
    Q_OBJECT
public:
    explicit UsersManualDlg(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

    // <application folder>/manual/fr/index.html
    static QString manualPath();

private:
    QTextBrowser* browser_;
};
