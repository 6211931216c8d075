// The main window's menu bar. It owns the results window and the log window
// for the whole run, creates the date converter, the manual and the About
// window on first use, runs the preferences and the locations manager, lists
// the places of the locations file in use, and holds the two display choices
// that computing reads (ISO dates or Julian days, sexagesimal or decimal
// coordinates), which start from the settings and are never written back.
#pragma once

#include <QMenuBar>
#include <QString>
#include <memory>

class AboutDlg;
class DateConverterDlg;
class LogDlg;
class QAction;
class QActionGroup;
class QMenu;
class ResultDlg;
class UsersManualDlg;

class Menu : public QMenuBar {
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);
    ~Menu() override;

    QWidget* logDlg() const;
    QWidget* resultDlg() const;
    LogDlg* logWindow() const { return logDlg_.get(); }
    ResultDlg* resultWindow() const { return resultDlg_.get(); }

    // "Format Dates in ISO" is checked.
    bool isFormatDateChecked() const;
    // "Format Coordinates in Sexagesimal" is checked.
    bool isFormatResultChecked() const;

    QAction* isoDateAction() const { return isoDate_; }
    QAction* julianDayAction() const { return julianDay_; }
    QAction* sexagesimalAction() const { return sexagesimal_; }
    QAction* decimalAction() const { return decimal_; }
    QAction* resultsAction() const { return results_; }
    QAction* logsAction() const { return logs_; }
    QMenu* locationsMenu() const { return locations_; }
    DateConverterDlg* dateConverter() const { return dateConverter_.get(); }
    UsersManualDlg* usersManual() const { return manual_.get(); }
    AboutDlg* about() const { return about_.get(); }

    // The web pages of "Tavo Website" and "&Halden Website".
    static QString tavoWebsiteUrl();
    static QString makerWebsiteUrl();

Q_SIGNALS:
    void locationChanged(const QString& placeName);
    void epochPreferencesChanged(const QString& timeScale, const QString& stepValue, const QString& stepUnit);
    void logsReaded();

public Q_SLOTS:
    void quit();
    void showPreferences();
    void showDateConverter();
    void showUsersManual();
    void showAbout();
    void showHelpContents();
    void showLumet();
    void showLocationManager();
    void toggleResults();
    void showLogs();
    void toggleLogs();
    void setLocation(QAction* action);
    void populateLocationMenu();
    void checkLogAction();
    void uncheckLogAction();
    void checkResultAction();
    void uncheckResultAction();
    void updateMenuPreference();

private:
    void openWebPage(const QString& url);

    QAction* isoDate_;
    QAction* julianDay_;
    QAction* sexagesimal_;
    QAction* decimal_;
    QAction* results_;
    QAction* logs_;
    QMenu* locations_;
    QActionGroup* locationGroup_ = nullptr;
    std::unique_ptr<ResultDlg> resultDlg_;
    std::unique_ptr<LogDlg> logDlg_;
    std::unique_ptr<DateConverterDlg> dateConverter_;
    std::unique_ptr<UsersManualDlg> manual_;
    std::unique_ptr<AboutDlg> about_;
};
