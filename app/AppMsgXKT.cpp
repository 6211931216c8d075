/*
 * Supplies the translated main title and an identity function for texts.
 */
#include "AppMsgXKT.h"

#include <QCoreApplication>

QString AppMsgXKT::title() {
    return QCoreApplication::translate("QCoreApplication", "Tavo - Orrery Tables");
}

QString AppMsgXKT::replace(const QString& text) {
    return text;
}
