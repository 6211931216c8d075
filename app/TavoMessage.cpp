/*
 * Gives message boxes a common look; showTavoNotice applies it to a local box and blocks in exec
 * until the user closes it.
 */
#include "TavoMessage.h"

#include "AppMsgXKT.h"

#include <QCoreApplication>
#include <QIcon>

void prepareTavoMessageBox(QMessageBox& box) {
    box.setWindowTitle(AppMsgXKT::replace(QCoreApplication::translate("TavoMessage", "Tavo Message")));
    // A later setIcon would replace this picture.
    box.setIconPixmap(QIcon(":/intf/important.svg").pixmap(32, 32));
}

void showTavoNotice(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    prepareTavoMessageBox(box);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}
