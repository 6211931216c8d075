// Screenshots of the main window (both layouts) and of the results window
// with a table computed by the library, for a person to look at. Runs only
// when TAVO_SCREENSHOT_DIR names the folder of the PNG files (the CTest test
// app_screenshots runs it under Xvfb); skipped otherwise.
#include "Interface.h"
#include "ResultDlg.h"
#include "ResultTab.h"
#include "TestBundle.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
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

} // namespace
