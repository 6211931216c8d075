// The bundle tests' main: one Application for the run, the settings store in
// a folder of the build tree, never the user's own.
#include "Application.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QString settingsDir = QString(ORVEL_BUILD_DIR) + "/settings";
    QDir().mkpath(settingsDir);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    Q_INIT_RESOURCE(tavo);
    Application app(argc, argv);
    QCoreApplication::setOrganizationName("lumet");
    QCoreApplication::setOrganizationDomain("lumet.org");
    QCoreApplication::setApplicationName("tavo");
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
