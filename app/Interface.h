// The main window: observing place, epoch, the tree of tables and the
// "Compute Ephemerides" button.
#pragma once

#include <QMainWindow>

class Interface : public QMainWindow {
    Q_OBJECT
public:
    explicit Interface(QWidget* parent = nullptr);
};
