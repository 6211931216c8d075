#include "Interface.h"

#include <QIcon>

Interface::Interface(QWidget* parent) : QMainWindow(parent) {
    setWindowIcon(QIcon(":/logo/tavo.png"));
}
