// Screenshots of the menu bar, its Edit and Locations menus and its dialogs (locations manager, the three
// tabs of the preferences, the date converter and picker, About) for a person to look at. Runs
// only when TAVO_SCREENSHOT_DIR names the folder of the PNG files (the CTest test app_screenshots runs it
// under Xvfb).
#include "AboutDlg.h"
#include "DateConverterDlg.h"
#include "LocationManagerDlg.h"
#include "Menu.h"
#include "PreferencesDlg.h"
#include "Startup.h"
#include "TestBundle.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString screenshotDir() {
    // Empty when the variable is not set, which is what makes the test skip itself.
    return qEnvironmentVariable("TAVO_SCREENSHOT_DIR");
}

// The ASSERT macros return from this helper only, so after a failed shot the test goes on with the
// next widget.
void saveShot(QWidget& widget, const QString& name) {
    widget.show();
    widget.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Exposure only tells that the window is on screen; the pause keeps the event loop running so
    // that pending layout and painting can finish before the grab.
    QTest::qWait(200);
    const QString path = screenshotDir() + "/" + name;
    ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
    widget.hide();
}

TEST(Screenshot, MenuDialogs) {
    if (screenshotDir().isEmpty())
        GTEST_SKIP() << "TAVO_SCREENSHOT_DIR is not set";
    QDir().mkpath(screenshotDir());
    // The style sheet applies to the whole application, so it is cleared at the end for the tests
    // that follow in the same process.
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
        // The names follow the order of the tabs, and the loop bound must match their number.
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
        QMainWindow window;
        // setMenuBar hands the menu to the window, which deletes it; hence no delete here.
        auto* menu = new Menu(&window);
        window.setMenuBar(menu);
        window.resize(500, 200);
        saveShot(window, "menu-bar.png");
        // saveShot has hidden the window, and the menus below need it on screen to be placed
        // against it.
        window.show();
        // Found by position: Edit must stay the second entry of the menu bar.
        QMenu* edit = menu->actions()[1]->menu();
        // popup returns at once, whereas exec would block until the menu is closed and the grab
        // would never be reached. The point is the lower left corner of the menu bar.
        edit->popup(window.mapToGlobal(QPoint(0, menu->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
        QTest::qWait(200);
        ASSERT_TRUE(edit->grab().save(screenshotDir() + "/menu-edit.png"));
        edit->hide();
        menu->locationsMenu()->popup(window.mapToGlobal(QPoint(0, menu->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu->locationsMenu()));
        QTest::qWait(200);
        ASSERT_TRUE(menu->locationsMenu()->grab().save(screenshotDir() + "/menu-locations.png"));
        menu->locationsMenu()->hide();
    }
    {
        AboutDlg about;
        saveShot(about, "about.png");
    }
    qApp->setStyleSheet(QString());
}

} // namespace
