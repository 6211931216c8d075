// Start-up: the first-run settings, the reset of the locations file in use,
// the language rules, the new-release rule, the application object's guard,
// and a start with a missing request template.
#include "Startup.h"
#include "Application.h"
#include "Interface.h"
#include "LogDlg.h"
#include "ModalAnswer.h"
#include "TavoDataPath.h"
#include "TestBundle.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Starting from an emptied store, prepareSettings() has to fill in every key itself, so nothing
// left by an earlier test can hide a missing default.
TEST(Startup, FirstRunWritesTheElevenKeys) {
    QSettings().clear();
    prepareSettings();
    QSettings settings;
    const std::pair<const char*, QVariant> expected[] = {
        {"General/AcceptLicense", true},
        {"Interface/Language", "fr"},
        {"Interface/HorizontalLayout", false},
        {"Format/Result", true},
        {"Format/Date", true},
        {"Ephemerides/TimeScale", "UTC"},
        {"Ephemerides/StepValue", 1},
        {"Ephemerides/StepUnit", "day"},
        {"Ephemerides/Place", "Valmont, Observatory"},
        {"Data/defaultLocationChanged", false},
        {"Data/Place", TavoDataPath::getLocationPath()},
    };
    // The count catches a twelfth key, which the loop below would not notice.
    EXPECT_EQ(settings.allKeys().size(), 11);
    // Values are compared as strings, so a store that gives back "1" for 1 or "true" for true
    // still matches.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(settings.value(key).toString(), value.toString()) << key;
    EXPECT_TRUE(TavoDataPath::isDefaultlocationPath());
}

// The flag Data/defaultLocationChanged decides: while it is unset or false, a foreign path gives
// way to the default one; once it is true, the path is kept.
TEST(Startup, LocationsFileInUseIsResetUntilTheUserSavedOne) {
    QSettings().clear();
    setDefaultSettings();
    QSettings().setValue("Data/Place", "/elsewhere/places.dat");
    prepareSettings();
    EXPECT_EQ(TavoDataPath::resolveLocationPath(), TavoDataPath::getLocationPath());
    // Written again because the first prepareSettings() is expected to have put the default path
    // back.
    QSettings().setValue("Data/Place", "/elsewhere/places.dat");
    QSettings().setValue("Data/defaultLocationChanged", true);
    prepareSettings();
    EXPECT_EQ(TavoDataPath::resolveLocationPath(), "/elsewhere/places.dat");
    EXPECT_FALSE(TavoDataPath::isDefaultlocationPath());
}

TEST(Startup, LanguageRules) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    struct Case {
        const char* language;
        QLocale::Language locale;
        std::size_t translators;
        const char* translated; // "Logs" of the log window
    } cases[] = {
        {"en", QLocale::English, 0, "Logs"},
        // tavo_fr.qm always lies in the folder; Qt's own French files only
        // where the machine has Debian's Qt translations (counted below): a
        // missing or unloadable one is skipped.
        {"fr", QLocale::French, 1, "Journal"},
        {"de", QLocale::German, 0, "Logs"},
    };
    // German shows that locale and translation are independent: the default locale becomes German,
    // yet with no translator loaded the title stays "Logs".
    for (const Case& c : cases) {
        QSettings().setValue("Interface/Language", c.language);
        // The translators must outlive the LogDlg below; they are destroyed at the end of each
        // pass, so French does not leak into the German case.
        auto translators = installTranslations(*app, TAVO_LOCALE_DIR);
        // With both Qt files in the folder French expects 1 + 2 = 3 translators, with neither just
        // 1.
        std::size_t qtFiles = 0;
        if (std::string(c.language) == "fr")
            for (const char* name : {"qtbase_fr", "qt_fr"})
                qtFiles += QTranslator().load(name, TAVO_LOCALE_DIR, "", ".qm") ? 1 : 0;
        EXPECT_EQ(QLocale().language(), c.locale) << c.language;
        EXPECT_EQ(translators.size(), c.translators + qtFiles) << c.language;
        EXPECT_EQ(LogDlg().windowTitle(), c.translated) << c.language;
    }
    // The default locale is shared by the whole process, and the last case leaves it German.
    QLocale::setDefault(QLocale::c());
}

// The rule turns with the calendar year: 31 December 2027 is not yet due, the next day is.
TEST(Startup, NewReleaseNoticeFromTheSecondYearAfterTheBuild) {
    EXPECT_FALSE(isNewReleaseDue(QDate(2026, 12, 31)));
    EXPECT_FALSE(isNewReleaseDue(QDate(2027, 12, 31)));
    EXPECT_TRUE(isNewReleaseDue(QDate(2028, 1, 1)));
}

// Throws on QEvent::User only; the flag picks a standard exception or an int, which no handler for
// std::exception can catch.
class Throwing : public QObject {
public:
    bool std = true;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Despite the member's name, std:: here still means the namespace, because lookup before
        // :: ignores data members.
        if (std)
            throw std::runtime_error("slot failed");
        throw 42;
    }
};

TEST(Startup, ExceptionsLeavingAnEventHandlerBecomeLogLines) {
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    QSignalSpy spy(app, &Application::exceptionThrown);
    Throwing receiver;
    QEvent event(QEvent::User);
    // Calling notify() directly sends the exception through the application's override; false
    // reports the event as not handled.
    EXPECT_FALSE(app->notify(&receiver, &event));
    receiver.std = false;
    EXPECT_FALSE(app->notify(&receiver, &event));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].value<LogDlg::LogLevel>(), LogDlg::ErrorLevel);
    EXPECT_EQ(spy[0][1].toString(), "slot failed");
    // An int carries no message, so it arrives as a warning with a fixed text, while a standard
    // exception gives its what() as an error.
    EXPECT_EQ(spy[1][0].value<LogDlg::LogLevel>(), LogDlg::WarningLevel);
    EXPECT_EQ(spy[1][1].toString(), "Unexpected error");
}

TEST(Startup, MissingRequestTemplateOpensOnlyTheLogWindow) {
    installTestBundle();
    // In 2028 the new-release notice comes first; closing it goes on.
    QString notice;
    auto closed = whenModal([&notice](QWidget* dialog) {
        notice = dialog->windowTitle();
        dialog->close();
    });
    // The double slash matters: the log text is compared with this exact spelling at the end.
    const QString missing = QCoreApplication::applicationDirPath() + "/jsontavo//eph/rise.json";
    ASSERT_TRUE(QFile::remove(missing));
    QString logText;
    bool mainWindowShown = false;
    // Waits for the log window of the failed start, then ends its event loop.
    QTimer poll;
    // runTavo() blocks in its event loop, so the checks have to run from a timer started
    // beforehand.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget())
            return; // the notice is still open
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The loop goes on after the log window is found, so a main window later in the list
            // is still noticed.
            if (qobject_cast<Interface*>(w) && w->isVisible())
                mainWindowShown = true;
            if (auto* log = qobject_cast<LogDlg*>(w); log && log->isVisible()) {
                logText = log->textEdit()->toPlainText();
                log->close();
                poll.stop();
                // Code 3 comes back from runTavo(), which tells this exit from an ordinary quit
                // with 0.
                QCoreApplication::exit(3);
            }
        }
    });
    poll.start(10);
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    EXPECT_EQ(runTavo(*app, QDate(2028, 1, 1)), 3);
    EXPECT_EQ(notice, "New release of the Tavo");
    EXPECT_FALSE(mainWindowShown);
    EXPECT_THAT(logText.toStdString(),
                ::testing::EndsWith(": These files, in tavoconfig.json, are invalid: [ '" +
                                    missing.toStdString() + "' ]"));
    // EndsWith accepts any text in front, so the absence of line breaks is what shows that a
    // single line was logged.
    EXPECT_EQ(logText.count('\n'), 0);
    app->setStyleSheet(QString());
}

} // namespace
