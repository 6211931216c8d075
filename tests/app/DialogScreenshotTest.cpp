// Screenshots of the menu bar's dialogs (locations manager, the three tabs of
// the preferences, the date converter and picker, About, the manual) for a
// person to look at. Runs only when TAVO_SCREENSHOT_DIR names the folder of
// the PNG files (the CTest test app_screenshots runs it under Xvfb).
#include "AboutDlg.h"
#include "DateConverterDlg.h"
#include "LocationManagerDlg.h"
#include "PreferencesDlg.h"
#include "Startup.h"
#include "TestBundle.h"
#include "UsersManualDlg.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString screenshotDir() {
    return qEnvironmentVariable("TAVO_SCREENSHOT_DIR");
}

void saveShot(QWidget& widget, const QString& name) {
    widget.show();
    widget.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(200);
    const QString path = screenshotDir() + "/" + name;
    ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
    widget.hide();
}

TEST(Screenshot, MenuDialogs) {
    if (screenshotDir().isEmpty())
        GTEST_SKIP() << "TAVO_SCREENSHOT_DIR is not set";
    QDir().mkpath(screenshotDir());
    qApp->setStyleSheet(tavoStyleSheet());
    installTestBundle("en");

    {
        LocationManagerDlg locations;
        locations.resize(900, 420);
        auto* table = locations.findChild<QTableWidget*>("locationsTable");
        table->setCurrentCell(0, 0);
        locations.setLocationSetupFields();
        saveShot(locations, "locations-manager.png");
    }
    {
        PreferencesDlg preferences;
        auto* tabs = preferences.findChild<QTabWidget*>();
        const char* names[] = {"preferences-data.png", "preferences-ephemerides.png",
                               "preferences-interface.png"};
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            saveShot(preferences, names[i]);
        }
    }
    {
        DateConverterDlg converter;
        converter.set(GregorianCalendarDateTT(2026, 5, 17, 21, 45, 30.0, orvel::TT()));
        saveShot(converter, "date-converter.png");
        DateConverterDlg picker("Start date: 2026-05-17T00:00:00", 1963, 2027);
        picker.set(GregorianCalendarDateTT(2026, 5, 17, 0, 0, 0.0, orvel::TT()));
        saveShot(picker, "date-picker.png");
    }
    {
        AboutDlg about;
        saveShot(about, "about.png");
        UsersManualDlg manual;
        manual.resize(700, 600);
        saveShot(manual, "manual.png");
    }
    qApp->setStyleSheet(QString());
}

} // namespace
