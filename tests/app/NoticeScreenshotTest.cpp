// Whole-screen screenshots of the notice of a table refused by a bound of the
// library, over the main window of the shipped configuration, in English and
// in French, for a person to look at: the numbers of the notice whole on
// their lines. Runs only when TAVO_SCREENSHOT_DIR names the folder of the PNG
// files (the CTest tests app_screens_* run it under Xvfb and a window
// manager); skipped otherwise.
#include "Interface.h"
#include "ModalAnswer.h"
#include "Startup.h"
#include "TestBundle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

QString screenshotDir() {
    return qEnvironmentVariable("TAVO_SCREENSHOT_DIR");
}

// The whole screen, window manager's frames and all, as `name` in the folder.
bool saveScreen(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(screenshotDir() + "/" + name);
}

TEST(Screenshot, RefusalNoticeWholeScreen) {
    if (screenshotDir().isEmpty())
        GTEST_SKIP() << "TAVO_SCREENSHOT_DIR is not set";
    QDir().mkpath(screenshotDir());
    qApp->setStyleSheet(tavoStyleSheet());
    const QLocale savedLocale;
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        installShippedBundle(language);
        const auto translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        {
            Interface window(nullptr, QDate(2026, 5, 17));
            window.setTableComputation(&fakeTableJson);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // The magnitude of the Moon over three years by the second: 94,694,401 dates.
            for (QTreeWidgetItemIterator it(window.tree()); *it; ++it) {
                const auto item = (*it)->data(0, Qt::UserRole).value<EphemerideTreeItemData>();
                if (item.table == "MagnitudePhase" && item.id == 301) {
                    (*it)->setSelected(true);
                    window.tree()->scrollToItem(*it);
                }
            }
            window.setStartDate(orvel::GregorianCalendarDate<orvel::TT>(2024, 1, 1, 0, 0, 0.0, orvel::TT()));
            window.setStopDate(orvel::GregorianCalendarDate<orvel::TT>(2027, 1, 1, 0, 0, 0.0, orvel::TT()));
            window.stepValueField()->setText("1");
            window.stepUnitBox()->setCurrentIndex(3);
            bool saved = false;
            const auto notice = whenModal([&saved, language](QWidget* modal) {
                // Time for the window manager to frame the notice and for it to be painted.
                QTest::qWait(700);
                saved = saveScreen(QString("refusal-notice-%1.png").arg(language));
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    box->button(QMessageBox::Ok)->click();
                else
                    modal->close();
            });
            QTest::mouseClick(window.computeButton(), Qt::LeftButton);
            EXPECT_TRUE(notice->answered);
            EXPECT_TRUE(saved);
        }
        QLocale::setDefault(savedLocale); // the translators leave with their destruction
    }
    qApp->setStyleSheet(QString());
}

} // namespace
