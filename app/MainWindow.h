// The main window: observing place, epoch, the tree of tables and the
// "Compute Ephemerides" button.
#pragma once

#include <QMainWindow>

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
