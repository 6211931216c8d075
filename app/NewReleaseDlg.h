// The notice that a newer release of the program should exist (shown at
// start-up from the second year after the build year on).
#pragma once

#include <QDialog>

class NewReleaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit NewReleaseDlg(QWidget* parent = nullptr);
};
