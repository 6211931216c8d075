// The start-up steps that come before the main window: the settings written
// on the first run, the global style sheet, the interface language and its
// translators, and the new-release notice.
#pragma once

#include <QDate>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

class Application;
class QApplication;

// The year the program was built; bounds the new-release check and the
// year range of the epoch.
constexpr int tavoBuildYear = 2026;
inline const char* tavoBuildYearText() {
    return "2026";
}

// The program's web page (new-release notice, menu bar).
inline const char* tavoWebsite() {
    return "https://lumet.org/tavo";
}

// Writes the eleven first-run settings, "General/AcceptLicense" = true first.
void setDefaultSettings();

// Start-up step 7: first-run settings when "General/AcceptLicense" is false;
// otherwise "Data/Place" is pointed at the installed locations file again as
// long as "Data/defaultLocationChanged" is false.
void prepareSettings();

// The global style sheet of the application (tree branches, headers, buttons).
QString tavoStyleSheet();

// Start-up steps 4-6: the language of "Interface/Language" (default "fr")
// becomes the default locale; unless it is "en", the translators qtbase_,
// qt_ and tavo_ of that language found in `localeDir` are installed on
// `app`. The returned translators must outlive their use.
std::vector<std::unique_ptr<QTranslator>> installTranslations(QApplication& app, const QString& localeDir);

// True when the notice of a new release is due on `today`.
bool isNewReleaseDue(const QDate& today);

// Shows the new-release notice modally when it is due.
void checkNewRelease(const QDate& today = QDate::currentDate());

// Start-up step 9.1: the check that every file named by the desktop
// configuration exists; throws std::runtime_error listing the missing ones.
void startupCheckConfiguration();

// Start-up from step 2 on: names, style, language, settings, the
// new-release notice, then, within one guard, the configuration check, the
// main window and the event loop. When the guarded part fails, only a log
// window with the reason opens. Returns the event loop's result.
int runTavo(Application& app, const QDate& today = QDate::currentDate());
