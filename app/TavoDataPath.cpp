/*
 * Builds paths from the executable's folder, not the working directory; a setting can replace the
 * locations file.
 */
#include "TavoDataPath.h"

#include <QCoreApplication>
#include <QSettings>

QString TavoDataPath::getLocationPath() {
    return QCoreApplication::applicationDirPath() + "/data/Tavo-coor-regions.dat";
}

QString TavoDataPath::getLocalePath() {
    return QCoreApplication::applicationDirPath() + "/locale//";
}

QString TavoDataPath::resolveLocationPath() {
    return QSettings().value("Data/Place", getLocationPath()).toString();
}

bool TavoDataPath::isDefaultlocationPath() {
    // The same file spelled differently counts as another one.
    return getLocationPath() == resolveLocationPath();
}
