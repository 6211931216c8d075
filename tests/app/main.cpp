// The GUI tests' main: one QApplication (our Application) for the whole run,
// the settings store in a folder of the build tree, never the user's own.
#include "Application.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen unless the run asks for a display of its own (the runs under
    // Xvfb, at given screen sizes and scale factors).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QString settingsDir = QString(ORVEL_BUILD_DIR) + "/settings";
    QDir().mkpath(settingsDir);
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir);
    Q_INIT_RESOURCE(tavo);
    Application app(argc, argv);
    QCoreApplication::setOrganizationName("lumet");
    QCoreApplication::setOrganizationDomain("lumet.org");
    QCoreApplication::setApplicationName("tavo");
    return RUN_ALL_TESTS();
}
