/*
 * Builds the menu bar and carries out its items, keeping the check marks in step with the settings
 * and with the results and log windows. Settings flow in through updateMenuPreference, which also
 * refills the list of places; a picked place and accepted preferences flow out as signals. The
 * results and log windows are made in the constructor and signal back to their menu items, while
 * the other side windows wait for their first use. Errors reported by the application are routed
 * to the log window, which then comes to the front.
 */
#include "Menu.h"

#include "AboutDlg.h"
#include "AppMsgXKT.h"
#include "Application.h"
#include "DateConverterDlg.h"
#include "LocationManagerDlg.h"
#include "LogDlg.h"
#include "MakerWebsite.h"
#include "PreferencesDlg.h"
#include "ResultDlg.h"
#include "Startup.h"
#include "TavoDataPath.h"
#include "TavoMessage.h"
#include "UsersManualDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QUrl>

namespace {

// The menu owns the new action, so clearing the menu deletes it. Actions in one group exclude each
// other; with a null group the item is checked and unchecked on its own, as for Results and Logs.
QAction* checkable(QMenu* menu, const QString& text, QActionGroup* group) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    if (group)
        group->addAction(action);
    return action;
}

// Shows, raises and activates a side window.
void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

QString Menu::tavoWebsiteUrl() {
    return tavoWebsite();
}

QString Menu::makerWebsiteUrl() {
    return makerWebsite();
}

Menu::Menu(QWidget* parent) : QMenuBar(parent) {
    QMenu* tavo = addMenu(tr("T&avo"));
    QAction* quitAction = tavo->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("&Quit"));
    quitAction->setShortcut(QKeySequence::Quit);

    QMenu* edit = addMenu(tr("&Edit"));
    auto* dates = new QActionGroup(this);
    isoDate_ = checkable(edit, tr("Format Dates in ISO"), dates);
    julianDay_ = checkable(edit, tr("Format Dates in Julian Day"), dates);
    edit->addSeparator();
    auto* coordinates = new QActionGroup(this);
    sexagesimal_ = checkable(edit, tr("Format Coordinates in Sexagesimal"), coordinates);
    decimal_ = checkable(edit, tr("Format Coordinates in Decimal"), coordinates);
    edit->addSeparator();
    locations_ = edit->addMenu(tr("Locations"));
    edit->addSeparator();
    QAction* preferences = edit->addAction(QIcon(":/intf/preferences.svg"), tr("&Preferences..."));
    preferences->setShortcut(QKeySequence::Preferences);

    QMenu* tools = addMenu(tr("&Tools"));
    QAction* converter = tools->addAction(QIcon(":/intf/calendar.svg"), tr("&Date Converter..."));

    QMenu* windows = addMenu(tr("&Windows"));
    results_ = checkable(windows, tr("&Results..."), nullptr);
    logs_ = checkable(windows, tr("&Logs..."), nullptr);

    QMenu* help = addMenu(tr("&Help"));
    QAction* manual = help->addAction(QIcon(":/intf/help.svg"), tr("User's Manual"));
    manual->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    QAction* website = help->addAction(AppMsgXKT::replace(tr("Tavo Website")));
    QAction* maker = help->addAction(tr("&Halden Website"));
    help->addSeparator();
    QAction* about = help->addAction(QIcon(":/intf/star.svg"), AppMsgXKT::replace(tr("&About Tavo")));

    // Sets the format actions and fills the Locations submenu, so it must come after all of them
    // are created.
    updateMenuPreference();

    connect(quitAction, &QAction::triggered, this, &Menu::quit);
    connect(preferences, &QAction::triggered, this, &Menu::showPreferences);
    connect(converter, &QAction::triggered, this, &Menu::showDateConverter);
    connect(results_, &QAction::triggered, this, &Menu::toggleResults);
    connect(logs_, &QAction::triggered, this, &Menu::toggleLogs);
    connect(manual, &QAction::triggered, this, &Menu::showUsersManual);
    connect(website, &QAction::triggered, this, &Menu::showHelpContents);
    connect(maker, &QAction::triggered, this, &Menu::showLumet);
    connect(about, &QAction::triggered, this, &Menu::showAbout);

    // Neither window gets a parent, so the unique_ptr members are their only owners.
    resultDlg_ = std::make_unique<ResultDlg>();
    logDlg_ = std::make_unique<LogDlg>();
    connect(resultDlg_.get(), &ResultDlg::resultClosed, this, &Menu::uncheckResultAction);
    connect(resultDlg_.get(), &ResultDlg::resultShown, this, &Menu::checkResultAction);
    connect(logDlg_.get(), &LogDlg::logClosed, this, &Menu::uncheckLogAction);

    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance())) {
        // Slots run in the order they were connected, so the line is in the log before the window
        // appears. showLogs leaves the menu item alone, hence the third connection that checks it.
        connect(app, &Application::exceptionThrown, logDlg_.get(), &LogDlg::addLog);
        connect(app, &Application::exceptionThrown, this, &Menu::showLogs);
        connect(app, &Application::exceptionThrown, this, &Menu::checkLogAction);
    }
}

// Defined here because destroying the unique_ptr members needs the complete window types, which
// the header only forward-declares.
Menu::~Menu() = default;

QWidget* Menu::logDlg() const {
    return logDlg_.get();
}

QWidget* Menu::resultDlg() const {
    return resultDlg_.get();
}

bool Menu::isFormatDateChecked() const {
    return isoDate_->isChecked();
}

bool Menu::isFormatResultChecked() const {
    return sexagesimal_->isChecked();
}

void Menu::updateMenuPreference() {
    QSettings settings;
    // A missing key counts as true, so fresh settings give sexagesimal coordinates and ISO dates.
    // With "Format/Date" false, Julian Day is checked and ISO unchecked.
    const bool sexagesimal = settings.value("Format/Result", true).toBool();
    sexagesimal_->setChecked(sexagesimal);
    decimal_->setChecked(!sexagesimal);
    const bool iso = settings.value("Format/Date", true).toBool();
    julianDay_->setChecked(!iso);
    isoDate_->setChecked(iso);
    populateLocationMenu();
}

void Menu::populateLocationMenu() {
    const QStringList places =
        QSettings(TavoDataPath::resolveLocationPath(), QSettings::IniFormat).childGroups();
    const QString current = QSettings().value("Ephemerides/Place", "Valmont, Observatory").toString();
    // Deletes the old place actions and the manager action but keeps the submenu itself. Deleting
    // the group also ends its connection to setLocation; on the first call it is null, which
    // delete accepts.
    locations_->clear();
    delete locationGroup_;
    locationGroup_ = new QActionGroup(this);
    for (const QString& place : places) {
        QAction* action = checkable(locations_, place, locationGroup_);
        // No item is checked when the current place is not in the file. setChecked does not raise
        // triggered, so marking the place emits no locationChanged.
        action->setChecked(place == current);
    }
    locations_->addSeparator();
    // Stays outside the group, otherwise choosing it would reach setLocation and be sent out as a
    // place name.
    QAction* manager = locations_->addAction(QIcon(":/intf/location.svg"), tr("Location &Manager..."));
    connect(manager, &QAction::triggered, this, &Menu::showLocationManager);
    connect(locationGroup_, &QActionGroup::triggered, this, &Menu::setLocation);
}

void Menu::setLocation(QAction* action) {
    Q_EMIT locationChanged(action->text());
}

void Menu::showPreferences() {
    PreferencesDlg dialog(parentWidget());
    // Cancelling leaves the menu as it is; accepting replaces display choices made in the menu
    // with those in the settings.
    if (dialog.exec() != QDialog::Accepted)
        return;
    updateMenuPreference();
    QSettings settings;
    // Sent after every accepted dialog, whether or not the values changed. The step goes out as
    // text, so the default 1 arrives as "1".
    Q_EMIT locationChanged(settings.value("Ephemerides/Place", "Valmont, Observatory").toString());
    Q_EMIT epochPreferencesChanged(settings.value("Ephemerides/TimeScale", "UTC").toString(),
                                   settings.value("Ephemerides/StepValue", 1).toString(),
                                   settings.value("Ephemerides/StepUnit", "day").toString());
}

void Menu::showLocationManager() {
    {
        LocationManagerDlg dialog(parentWidget());
        dialog.exec();
    }
    // Done whatever way the dialog ended, because the list may have been saved, or another file
    // put in use, before it closed.
    populateLocationMenu();
}

void Menu::showDateConverter() {
    // Created once; later calls bring the same window back to the front.
    if (!dateConverter_)
        dateConverter_ = std::make_unique<DateConverterDlg>();
    bringToFront(dateConverter_.get());
}

void Menu::showUsersManual() {
    if (!manual_)
        manual_ = std::make_unique<UsersManualDlg>();
    bringToFront(manual_.get());
}

void Menu::showAbout() {
    if (!about_)
        about_ = std::make_unique<AboutDlg>();
    bringToFront(about_.get());
}

void Menu::openWebPage(const QString& url) {
    // openUrl returns false when the desktop could not open the address, and the notice then shows
    // it to the user.
    if (!QDesktopServices::openUrl(QUrl(url)))
        showTavoNotice(parentWidget(), tr("<b>Cannot open <a>%1</a></b>").arg(url));
}

void Menu::showHelpContents() {
    openWebPage(tavoWebsiteUrl());
}

void Menu::showLumet() {
    openWebPage(makerWebsiteUrl());
}

void Menu::toggleResults() {
    if (resultDlg_->isVisible())
        resultDlg_->hide();
    else
        bringToFront(resultDlg_.get());
    // Qt has already flipped the check mark when triggered arrives, so it is set again from what
    // the window really shows.
    results_->setChecked(resultDlg_->isVisible());
}

void Menu::showLogs() {
    bringToFront(logDlg_.get());
    // Also emitted when an error, not the user, brings the log up.
    Q_EMIT logsReaded();
}

void Menu::toggleLogs() {
    if (logDlg_->isVisible())
        logDlg_->hide();
    else
        showLogs();
    // Needed because hide() sends no close event, so logClosed does not uncheck the item on this
    // path.
    logs_->setChecked(logDlg_->isVisible());
}

void Menu::checkLogAction() {
    // Cannot loop back into toggleLogs, which listens to triggered and not to toggled.
    logs_->setChecked(true);
}

void Menu::uncheckLogAction() {
    logs_->setChecked(false);
}

void Menu::checkResultAction() {
    // Keeps the item right when the results window is shown by something other than this menu.
    results_->setChecked(true);
}

void Menu::uncheckResultAction() {
    results_->setChecked(false);
}

void Menu::quit() {
    QCoreApplication::quit();
}
