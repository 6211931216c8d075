// The About window: the logo, a short description of the program and links
// to the program's and the maker's web pages.
#pragma once

#include <QDialog>

class QTextEdit;

class AboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit AboutDlg(QWidget* parent = nullptr);
    QTextEdit* description() const { return text_; }

private:
    QTextEdit* text_;
};
