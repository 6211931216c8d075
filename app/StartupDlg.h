// The splash shown while the main window is built: the logo, "Loading
// files" and a progress bar.
#pragma once

#include <QDialog>

class QProgressBar;

class StartupDlg : public QDialog {
    Q_OBJECT
public:
    StartupDlg(int maximum, QWidget* parent = nullptr);
    void setValue(int value);

private:
    QProgressBar* progress_;
};
