/*
 * Takes the program from its settings to a running event loop. runTavo sets the organisation and
 * application names first, because every default-constructed QSettings here uses them to find its
 * store. Language and translators follow, then the stored defaults and the release notice, and
 * last the configuration check and main window. An exception from those last steps ends in a log
 * window with its own event loop.
 */
#include "Startup.h"

#include "Application.h"
#include "ConfigData.h"
#include "Interface.h"
#include "LogDlg.h"
#include "NewReleaseDlg.h"
#include "TavoDataPath.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <clocale>
#include <exception>

void setDefaultSettings() {
    QSettings settings;
    settings.beginGroup("General");
    // Once this is stored, later starts take the other path in prepareSettings and no longer
    // overwrite the user's choices.
    settings.setValue("AcceptLicense", true);
    settings.endGroup();
    settings.beginGroup("Interface");
    settings.setValue("Language", "fr");
    settings.setValue("HorizontalLayout", false);
    settings.endGroup();
    settings.beginGroup("Format");
    settings.setValue("Result", true);
    settings.setValue("Date", true);
    settings.endGroup();
    settings.beginGroup("Ephemerides");
    settings.setValue("TimeScale", "UTC");
    settings.setValue("StepValue", 1);
    settings.setValue("StepUnit", "day");
    settings.setValue("Place", "Valmont, Observatory");
    settings.endGroup();
    // The group keeps this "Place", a file path, apart from the place name stored under
    // "Ephemerides".
    settings.beginGroup("Data");
    settings.setValue("defaultLocationChanged", false);
    settings.setValue("Place", TavoDataPath::getLocationPath());
    settings.endGroup();
    settings.sync();
}

void prepareSettings() {
    QSettings settings;
    if (!settings.value("General/AcceptLicense", false).toBool()) {
        setDefaultSettings();
        return;
    }
    if (!settings.value("Data/defaultLocationChanged", false).toBool()) {
        settings.setValue("Data/Place", TavoDataPath::getLocationPath());
        settings.sync();
    }
}

QString tavoStyleSheet() {
    // A branch with siblings and children matches both the plain rules and the arrow rules. The
    // arrow rules therefore reset border-image to none, so that only the arrow is drawn.
    return "QTreeView::branch:has-siblings:!adjoins-item { border-image: url(:/tavo/noimg.svg) 0; }\n"
           "QTreeView::branch:has-siblings:adjoins-item { border-image: url(:/tavo/noimg.svg) 0; }\n"
           "QTreeView::branch:!has-children:!has-siblings:adjoins-item { border-image: url(:/tavo/noimg.svg) "
           "0; "
           "}\n"
           "QTreeView::branch:has-children:!has-siblings:closed,\n"
           "QTreeView::branch:closed:has-children:has-siblings { border-image: none; image: "
           "url(:/tavo/arrow-expand.svg); }\n"
           "QTreeView::branch:open:has-children:!has-siblings,\n"
           "QTreeView::branch:open:has-children:has-siblings { border-image: none; image: "
           "url(:/tavo/arrow-collapse.svg); }\n"
           "QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 1; }\n"
           "QHeaderView::section { color: black; font: bold; }\n";
}

std::vector<std::unique_ptr<QTranslator>> installTranslations(QApplication& app, const QString& localeDir) {
    // On a first start this runs before prepareSettings has stored a language, so the fallback has
    // to match the "fr" of setDefaultSettings.
    const QString language = QSettings().value("Interface/Language", "fr").toString();
    QLocale::setDefault(QLocale(language));
    std::vector<std::unique_ptr<QTranslator>> translators;
    if (language == "en")
        return translators;
    // Qt searches the translator installed last first, so tavo_ takes precedence over Qt's own
    // texts. A catalogue that does not load is skipped, and the others still apply.
    for (const char* prefix : {"qtbase_", "qt_", "tavo_"}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(prefix + language, localeDir, QString(), ".qm")) {
            app.installTranslator(translator.get());
            translators.push_back(std::move(translator));
        }
    }
    return translators;
}

bool isNewReleaseDue(const QDate& today) {
    // With build year 2026, all of 2027 gives false and the notice is due from 1 January 2028.
    return today.year() > tavoBuildYear + 1;
}

void checkNewRelease(const QDate& today) {
    if (!isNewReleaseDue(today))
        return;
    NewReleaseDlg notice;
    notice.exec();
}

void startupCheckConfiguration() {
    throwAssertIsConfigJsonFilesExist();
}

// The log window is a local object, so the event loop has to run here, before it goes out of
// scope.
static int runLogOnly(const QString& message) {
    LogDlg log;
    log.add(LogDlg::ErrorLevel, message);
    log.show();
    return QCoreApplication::exec();
}

int runTavo(Application& app, const QDate& today) {
    QCoreApplication::setOrganizationName("lumet");
    QCoreApplication::setOrganizationDomain("lumet.org");
    QCoreApplication::setApplicationName("tavo");
    app.setStyleSheet(tavoStyleSheet());
    // installTranslator takes no ownership: the vector must live until runTavo returns, or the
    // translations would vanish with it.
    const auto translators = installTranslations(app, TavoDataPath::getLocalePath());
    // Keeps the point as decimal separator in C library conversions, 1.5 and not 1,5 under a
    // French system locale. The QLocale default set above is unaffected.
    std::setlocale(LC_NUMERIC, "C");
    prepareSettings();
    checkNewRelease(today);
    try {
        startupCheckConfiguration();
        // Being local to the guarded block, the window is already destroyed when a handler opens
        // the log.
        Interface window(nullptr, today);
        window.show();
        return QCoreApplication::exec();
    } catch (const std::exception& e) {
        return runLogOnly(QString::fromUtf8(e.what()));
    } catch (...) {
        return runLogOnly(QObject::tr("Unexpected error"));
    }
}
