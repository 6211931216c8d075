// The menu bar: the format choices and where they come from, the locations
// submenu, what an accepted or cancelled preferences dialog emits, the check
// marks of the two lasting windows, and the side windows made once.
#include "Menu.h"
#include "AboutDlg.h"
#include "DateConverterDlg.h"
#include "LocationManagerDlg.h"
#include "LogDlg.h"
#include "ModalAnswer.h"
#include "PreferencesDlg.h"
#include "ResultDlg.h"
#include "TavoDataPath.h"
#include "UsersManualDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Each test builds its own Menu after SetUp has written the place file and reset the settings, so
// what the menu reads comes from here or from the test itself.
class MenuBar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        places = dir.filePath("places.dat");
        QFile file(places);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // The temporary stream flushes into the file when this statement ends, before
        // file.close(). The second section name holds its comma as %2C; the menu is expected to
        // show it as "Valmont, Observatory".
        QTextStream(&file) << "[Home]\naltitude=67\nlatitude=48 50 11 N\nlongitude=2 20 14 E\n\n"
                              "[Valmont%2C Observatory]\naltitude=1\nlatitude=1 0 0 N\nlongitude=1 0 0 E\n";
        file.close();
        QSettings settings;
        // QSettings is shared by the whole process and outlives a test, so choices stored by an
        // earlier one are dropped first. Only the place file's path is then stored: no place in
        // use and no format.
        settings.clear();
        settings.setValue("Data/Place", places);
        settings.sync();
    }

    // Writes a separator as "-", so that one list comparison covers the texts, their order and
    // their grouping. When `checked` is given, the texts of the checked actions are appended to
    // it, in menu order.
    static QStringList entries(QMenu* menu, QStringList* checked = nullptr) {
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QString("-") : action->text());
            if (checked && action->isChecked())
                *checked << action->text();
        }
        return texts;
    }

    // Deletes the folder, and the place file in it, when the fixture is destroyed at the end of
    // the test.
    QTemporaryDir dir;
    QString places;
};

TEST_F(MenuBar, MenusInOrder) {
    Menu menu;
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << action->text();
    // text() keeps the mnemonic ampersands, so they belong to the expected strings. The order also
    // matters below, where index 1 is the Edit menu and index 4 the Help menu.
    EXPECT_EQ(titles, (QStringList{"T&avo", "&Edit", "&Tools", "&Windows", "&Help"}));
    EXPECT_EQ(entries(menu.actions()[1]->menu()),
              (QStringList{"Format Dates in ISO", "Format Dates in Julian Day", "-",
                           "Format Coordinates in Sexagesimal", "Format Coordinates in Decimal", "-",
                           "Locations", "-", "&Preferences..."}));
    EXPECT_EQ(entries(menu.actions()[4]->menu()),
              (QStringList{"User's Manual", "-", "Tavo Website", "&Halden Website", "-", "&About Tavo"}));
    EXPECT_FALSE(menu.resultsAction()->isChecked());
    EXPECT_FALSE(menu.logsAction()->isChecked());
}

TEST_F(MenuBar, FormatChoicesLastUntilAnAcceptedPreferencesDialog) {
    Menu menu;
    EXPECT_TRUE(menu.isFormatDateChecked());
    EXPECT_TRUE(menu.isFormatResultChecked());
    EXPECT_FALSE(menu.julianDayAction()->isChecked());
    EXPECT_FALSE(menu.decimalAction()->isChecked());

    // trigger() acts like a user's click. Each of the two actions must also uncheck its
    // counterpart, which the ISO check below shows for the dates.
    menu.julianDayAction()->trigger();
    menu.decimalAction()->trigger();
    EXPECT_FALSE(menu.isoDateAction()->isChecked());
    EXPECT_FALSE(menu.isFormatDateChecked());
    EXPECT_FALSE(menu.isFormatResultChecked());
    // The choice made in the menu lives in the menu alone: nothing may reach the settings, which
    // is why the accepted dialog further down can bring the stored choices back.
    EXPECT_FALSE(QSettings().contains("Format/Date"));

    // Cancelled: nothing emitted, the choices stay.
    QSignalSpy location(&menu, &Menu::locationChanged);
    // Both spies stay connected through the two dialogs, so the sizes of 1 checked at the end
    // count the cancelled dialog as well.
    QSignalSpy epoch(&menu, &Menu::epochPreferencesChanged);
    // Armed before the dialog opens, because showPreferences() returns only once the dialog is
    // closed and nothing after it could answer.
    auto cancel = whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    menu.showPreferences();
    ASSERT_TRUE(cancel->answered);
    EXPECT_TRUE(location.isEmpty());
    EXPECT_TRUE(epoch.isEmpty());
    EXPECT_FALSE(menu.isFormatDateChecked());

    // Accepted: the stored choices come back, then the place and the epoch.
    QList<QString> order;
    // A spy records one signal and cannot tell which of two signals came first, so both lambdas
    // append to one shared list.
    QObject::connect(&menu, &Menu::locationChanged, [&order] { order << "location"; });
    QObject::connect(&menu, &Menu::epochPreferencesChanged, [&order] { order << "epoch"; });
    auto accept = whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<PreferencesDlg*>(w);
        // click() does nothing on a disabled button, and nothing was edited in the dialog, so Save
        // is enabled by hand first.
        dlg->enableSaveButton();
        dlg->buttonBox()->button(QDialogButtonBox::Save)->click();
    });
    menu.showPreferences();
    ASSERT_TRUE(accept->answered);
    EXPECT_TRUE(menu.isFormatDateChecked());
    EXPECT_TRUE(menu.isFormatResultChecked());
    ASSERT_EQ(location.size(), 1);
    // The test stored no place in use, yet the signal must carry one: the second section of the
    // place file, with its comma decoded.
    EXPECT_EQ(location[0][0].toString(), "Valmont, Observatory");
    ASSERT_EQ(epoch.size(), 1);
    EXPECT_EQ(epoch[0][0].toString(), "UTC");
    EXPECT_EQ(epoch[0][1].toString(), "1");
    EXPECT_EQ(epoch[0][2].toString(), "day");
    EXPECT_EQ(order, (QList<QString>{"location", "epoch"}));
}

TEST_F(MenuBar, LocationsSubmenuChecksThePlaceInUse) {
    struct Case {
        const char* place;
        QStringList checked;
    };
    // "home" differs from "Home" only in case and must check nothing, so the stored place is
    // compared with case. The third case covers a name whose comma is encoded in the file.
    for (const Case& c :
         {Case{"Home", {"Home"}}, Case{"home", {}}, Case{"Valmont, Observatory", {"Valmont, Observatory"}}}) {
        SCOPED_TRACE(c.place);
        // Stored before the Menu is built, so that its submenu is filled with this case's place
        // already in use.
        QSettings().setValue("Ephemerides/Place", c.place);
        Menu menu;
        QStringList checked;
        EXPECT_EQ(entries(menu.locationsMenu(), &checked),
                  (QStringList{"Home", "Valmont, Observatory", "-", "Location &Manager..."}));
        EXPECT_EQ(checked, c.checked);
    }

    Menu menu;
    QSignalSpy location(&menu, &Menu::locationChanged);
    // Entry 0 is "Home", while the loop left "Valmont, Observatory" as the stored place, so this
    // picks a different place from the one in use.
    menu.locationsMenu()->actions()[0]->trigger();
    ASSERT_EQ(location.size(), 1);
    EXPECT_EQ(location[0][0].toString(), "Home");

    // With an unreadable place file, filling the submenu again must remove the old places, not add
    // to them, and still leave the way to the location manager.
    QSettings().setValue("Data/Place", dir.filePath("missing.dat"));
    menu.populateLocationMenu();
    EXPECT_EQ(entries(menu.locationsMenu()), (QStringList{"-", "Location &Manager..."}));
}

TEST_F(MenuBar, TheLocationManagerRefreshesTheSubmenu) {
    Menu menu;
    // The manager is modal, so the whole edit runs from inside its event loop. The closing close()
    // ends that loop and lets showLocationManager() return.
    auto addAndSave = whenModal([this](QWidget* w) {
        auto* dlg = qobject_cast<LocationManagerDlg*>(w);
        dlg->findChild<QLineEdit*>("name")->setText("Peak");
        dlg->addLocation();
        dlg->save();
        dlg->close();
    });
    menu.showLocationManager();
    ASSERT_TRUE(addAndSave->answered);
    // "Peak" was added last but is expected between the two others, in alphabetical order.
    EXPECT_EQ(entries(menu.locationsMenu()),
              (QStringList{"Home", "Peak", "Valmont, Observatory", "-", "Location &Manager..."}));
}

TEST_F(MenuBar, CheckMarksFollowTheTwoLastingWindows) {
    Menu menu;
    menu.resultsAction()->trigger();
    EXPECT_TRUE(menu.resultWindow()->isVisible());
    EXPECT_TRUE(menu.resultsAction()->isChecked());
    menu.resultsAction()->trigger();
    EXPECT_FALSE(menu.resultWindow()->isVisible());
    EXPECT_FALSE(menu.resultsAction()->isChecked());
    menu.resultsAction()->trigger();
    // Closing the window by its own button goes round the action, so the check mark has to follow
    // the window and not just the clicks on the menu.
    menu.resultWindow()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
    EXPECT_FALSE(menu.resultWindow()->isVisible());
    EXPECT_FALSE(menu.resultsAction()->isChecked());

    // Counts the times the logs are brought to the user: once by the action, and once more when
    // the exception below opens the window again.
    QSignalSpy readed(&menu, &Menu::logsReaded);
    menu.logsAction()->trigger();
    EXPECT_TRUE(menu.logWindow()->isVisible());
    EXPECT_EQ(readed.size(), 1);
    menu.logWindow()->close();
    EXPECT_FALSE(menu.logsAction()->isChecked());

    // An exception escaping an event handler is logged and shown.
    QTimer::singleShot(0, &menu, [] { throw std::runtime_error("boom in a slot"); });
    // The zero timer fires inside this wait. The exception must be caught on its way out of the
    // handler and become one log entry; otherwise it would leave the event loop and the checks
    // below would not run.
    QTest::qWait(20);
    EXPECT_TRUE(menu.logWindow()->isVisible());
    EXPECT_TRUE(menu.logsAction()->isChecked());
    EXPECT_EQ(menu.logWindow()->errorCount(), 1);
    // Only the end is compared, which leaves whatever the log puts before the colon free.
    EXPECT_TRUE(menu.logWindow()->textEdit()->toPlainText().endsWith(": boom in a slot"));
    EXPECT_EQ(readed.size(), 2);
    menu.logWindow()->close();
}

TEST_F(MenuBar, SideWindowsAreMadeOnceAndKept) {
    const QString manualDir = QCoreApplication::applicationDirPath() + "/manual/fr";
    QDir().mkpath(manualDir);
    {
        // The inner block closes the file at its brace, so the page is on disk before the manual
        // window loads it.
        QFile file(manualDir + "/index.html");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file) << "<html><body><h1>Manuel de Tavo</h1><p>Bonjour.</p></body></html>";
    }
    Menu menu;
    EXPECT_EQ(menu.dateConverter(), nullptr);
    menu.showDateConverter();
    DateConverterDlg* converter = menu.dateConverter();
    ASSERT_NE(converter, nullptr);
    converter->close();
    menu.showDateConverter();
    // The same pointer after close() and a second show means that closing hides the window and
    // keeps it; a window deleted on close would also leave `converter` dangling here.
    EXPECT_EQ(menu.dateConverter(), converter);
    EXPECT_TRUE(converter->isVisible());

    menu.showUsersManual();
    UsersManualDlg* manual = menu.usersManual();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->browser()->toPlainText().contains("Manuel de Tavo"));
    manual->close();
    menu.showUsersManual();
    EXPECT_EQ(menu.usersManual(), manual);

    menu.showAbout();
    ASSERT_NE(menu.about(), nullptr);
    EXPECT_TRUE(menu.about()->description()->toPlainText().startsWith(
        "Tavo is a software that provides ephemeris and phenomena computation for solar system objects."));
    // The braces need one common element type for the loop to deduce, hence the casts to QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(converter), static_cast<QWidget*>(manual),
                       static_cast<QWidget*>(menu.about())})
        w->close();
    // Must come before the next dialog is built, whose empty browser depends on the page being
    // gone.
    QDir(QCoreApplication::applicationDirPath() + "/manual").removeRecursively();

    // Without the file the browser stays empty, without a message.
    UsersManualDlg empty;
    EXPECT_TRUE(empty.browser()->toPlainText().isEmpty());
}

} // namespace
