/*
 * Creates the main window and gives it the application's icon.
 */
#include "MainWindow.h"

#include <QIcon>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowIcon(QIcon(":/logo/tavo.png"));
}
