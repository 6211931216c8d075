// Screenshots of the main window (both layouts) and of the results window
// with a table computed by the library, for a person to look at. Runs only
// when TAVO_SCREENSHOT_DIR names the folder of the PNG files (the CTest test
// app_screenshots runs it under Xvfb); skipped otherwise.
#include "Interface.h"
#include "ModalAnswer.h"
#include "ResultDlg.h"
#include "ResultTab.h"
#include "Startup.h"
#include "TestBundle.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString screenshotDir() {
    return qEnvironmentVariable("TAVO_SCREENSHOT_DIR");
}

void save(QWidget& widget, const QString& name) {
    widget.show();
    widget.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(200);
    const QString path = screenshotDir() + "/" + name;
    ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
}

void expandAll(QTreeWidget* tree) {
    tree->expandAll();
    tree->resizeColumnToContents(0);
}

TEST(Screenshot, MainAndResultsWindows) {
    if (screenshotDir().isEmpty())
        GTEST_SKIP() << "TAVO_SCREENSHOT_DIR is not set";
    QDir().mkpath(screenshotDir());
    qApp->setStyleSheet(tavoStyleSheet());
    for (bool horizontal : {false, true}) {
        installTestBundle("en");
        QSettings().setValue("Interface/HorizontalLayout", horizontal);
        Interface window(nullptr, QDate(2026, 5, 17));
        window.setTableComputation(&fakeTableJson);
        expandAll(window.tree());
        save(window, horizontal ? "main-horizontal.png" : "main-vertical.png");
        if (horizontal)
            continue;
        window.tree()->findItems("Day of week and of year", Qt::MatchRecursive)[0]->setSelected(true);
        window.tree()->findItems("Position", Qt::MatchRecursive)[0]->setSelected(true);
        window.setStopDate(orvel::GregorianCalendarDate<orvel::TT>(2026, 5, 24, 0, 0, 0.0, orvel::TT()));
        window.compute();
        ASSERT_EQ(window.resultDlg()->tabs()->count(), 2);
        window.resultDlg()->resize(900, 600);
        window.resultDlg()->tabs()->setCurrentIndex(0);
        save(*window.resultDlg(), "results-0.png");
        window.resultDlg()->tabs()->setCurrentIndex(1);
        save(*window.resultDlg(), "results-1.png");
        window.resultDlg()->close();
    }
    qApp->setStyleSheet(QString());
}

// The whole screen, window manager's frames included, as the user sees it.
void saveScreen(const QString& name) {
    QTest::qWait(300);
    const QString path = screenshotDir() + "/" + name;
    ASSERT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path)) << path.toStdString();
}

// The main window with the results window of a table of two rows (the Sun's
// horizontal coordinates on 17 and 18 May 2026), then the locations manager
// opened from the menu, as it opens and narrowed until its table scrolls, in
// both languages. The CTest runs take them at each screen of
// run-with-window-manager.sh.
TEST(Screenshot, WholeScreenShortTableAndLocationManager) {
    if (screenshotDir().isEmpty())
        GTEST_SKIP() << "TAVO_SCREENSHOT_DIR is not set";
    QDir().mkpath(screenshotDir());
    const QLocale saved;
    qApp->setStyleSheet(tavoStyleSheet());
    for (const QString language : {"en", "fr"}) {
        installShippedBundle(language);
        addPlaceWithALongName();
        const auto translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        Interface window(nullptr, QDate(2026, 5, 17));
        window.setTableComputation(&fakeTableJson);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(selectTable(window.tree(), "PosHorizontal", "/10"));
        QTest::mouseClick(window.computeButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.resultDlg()));
        saveScreen("short-table-" + language + ".png");
        window.resultDlg()->close();

        const auto text = [](const char* source) { return QCoreApplication::translate("Menu", source); };
        runModal(window.menuBar(), {text("&Edit"), text("Locations"), text("Location &Manager...")},
                 [language](QWidget* w) {
                     saveScreen("location-manager-" + language + ".png");
                     w->resize(w->minimumSizeHint().width(), w->height());
                     saveScreen("location-manager-narrow-" + language + ".png");
                     w->close();
                 });
    }
    qApp->setStyleSheet(QString());
    QLocale::setDefault(saved);
}

} // namespace
