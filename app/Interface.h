// The main window: the observing place ("Local Coordinates"), the epoch
// (start and stop dates, time scale, step), the tree of tables
// ("Ephemerides") and "Compute Ephemerides", which computes every selected
// table through the library and shows the results window.
#pragma once

#include "ConfigData.h"
#include "EphemerideTree.h"
#include "GregorianCalendarDateTT.h"
#include "Results.h"
#include "Startup.h"

#include "orvel/tablegenerator/TableGenerator.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

class DateConverterDlg;
class LogDlg;
class Menu;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class ResultDlg;

namespace orvel {
class BoundExceeded;
class ConfigReader;
class Orvel;
} // namespace orvel

class Interface : public QMainWindow {
    Q_OBJECT
public:
    // `today` sets the initial epoch (today at 00:00:00, or 31 December of the
    // last year when today is later).
    explicit Interface(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~Interface() override;

    // The four failure lines at error level: dashes, the message, the
    // contact line, dashes.
    void addLogErrorMsg(const QString& message);

    QString getFormatedDate(const orvel::GregorianCalendarDate<orvel::TT>& date) const;
    // Validates the epoch and the typed numbers; fills epochMessages().
    bool isEpochDefined();
    const QStringList& epochMessages() const { return epochMessages_; }

    double getLongitude() const;                    // degrees, east positive
    double getLatitude() const;                     // degrees, north positive
    double getAltitude() const;                     // kilometres
    std::pair<double, std::string> getStep() const; // value and "day", "hour", "minute" or "second"
    QString getLongitudeText() const;
    QString getLatitudeText() const;
    QString getAltitudeText() const;

    // The results of every selected table, in the tree's order. A table that
    // the library refuses by one of its bounds (cells, dates, samples of a
    // search) is no failure: nothing is logged, and the refusal goes on as a
    // std::runtime_error with the library's message, which compute() shows
    // as a notice (refusalText, refusalInformativeText).
    QList<Results> getAllResults();
    // The notice of a refused table, in the interface's language: the table,
    // what it would need against the bound, and what to change.
    QString refusalText(const EphemerideTreeItemData& item) const;
    static QString refusalInformativeText(const orvel::BoundExceeded& refusal);
    Results computeSingleResult(const EphemerideTreeItemData& item, double stepValue,
                                const std::string& stepUnit);
    void addTagAccordingToDateAndTableFormats(const std::string& tableKey,
                                              std::map<std::string, std::string>& tags);
    std::string getTimeScale(const std::string& requestText) const;
    orvel::ConfigReader getConfig(const std::string& requestText, const std::string& libraryText) const;
    std::shared_ptr<orvel::Orvel> getOrvel(const std::string& libraryPath,
                                           orvel::ConfigReader& libraryConfig);
    // The table's record, its units, names and rows filled by readRows.
    Results getResult(const std::function<void(Results&)>& readRows, const EphemerideTreeItemData& item,
                      const std::string& timeScale, bool withLocation) const;
    void translateColumn(const std::vector<std::string>& names, ResultRows& rows,
                         const EphemerideTreeItemData& item) const;
    bool isAdvancedLocation(const std::string& requestText) const;
    void restoreCursorAndClearStatusBar();

    // The computation of one table as the JSON text of the table writer;
    // tests replace it to run without the library's table kinds. Without one,
    // the library's rows are read as they are written (writeTableJson).
    using TableComputation = std::function<std::string(orvel::Orvel&, orvel::ConfigReader&)>;
    void setTableComputation(TableComputation computation) { computation_ = std::move(computation); }
    static std::string computeTableJson(orvel::Orvel& engine, orvel::ConfigReader& request);
    // The JSON text of the table writer written to `out` as the table is computed.
    static void writeTableJson(orvel::Orvel& engine, orvel::ConfigReader& request, std::ostream& out);

    // Widgets and windows, for the menu bar and the tests.
    const ConfigData& configData() const { return config_; }
    const std::map<std::string, std::shared_ptr<orvel::Orvel>>& engineCache() const { return engines_; }
    EphemerideTree* tree() const { return tree_; }
    Menu* menu() const { return menu_; }
    LogDlg* logDlg() const;
    ResultDlg* resultDlg() const;
    QSpinBox* longitudeDegrees() const { return lonDeg_; }
    QSpinBox* longitudeMinutes() const { return lonMin_; }
    QSpinBox* longitudeSeconds() const { return lonSec_; }
    QComboBox* longitudeSide() const { return lonSide_; }
    QSpinBox* latitudeDegrees() const { return latDeg_; }
    QSpinBox* latitudeMinutes() const { return latMin_; }
    QSpinBox* latitudeSeconds() const { return latSec_; }
    QComboBox* latitudeSide() const { return latSide_; }
    QLineEdit* altitudeField() const { return altitude_; }
    QLineEdit* stepValueField() const { return stepValue_; }
    QComboBox* stepUnitBox() const { return stepUnit_; }
    QRadioButton* utcButton() const { return utc_; }
    QRadioButton* ttButton() const { return tt_; }
    QPushButton* startDateButton() const { return startButton_; }
    QPushButton* stopDateButton() const { return stopButton_; }
    QPushButton* computeButton() const { return computeButton_; }
    QLabel* logIndicator() const { return logIndicator_; }
    QGroupBox* coordinateBox() const { return coordinateBox_; }
    QGroupBox* epochBox() const { return epochBox_; }
    QGroupBox* ephemerideBox() const { return ephemerideBox_; }
    const orvel::GregorianCalendarDate<orvel::TT>& startDate() const { return startDate_; }
    const orvel::GregorianCalendarDate<orvel::TT>& stopDate() const { return stopDate_; }
    bool isHorizontalLayout() const { return horizontalLayout_; }

    // The configuration in the interface language (translation tags replaced).
    void getConfigData();

public Q_SLOTS:
    void setCoordinate(const QString& name);
    void setEpochPreferences(const QString& timeScale, const QString& stepValue, const QString& stepUnit);
    void selectStartDate();
    void selectStopDate();
    void setStartDate(const GregorianCalendarDateTT& date);
    void setStopDate(const GregorianCalendarDateTT& date);
    void compute();
    void updateStatusBar(int count);
    void clearStatusBar();

private:
    QGroupBox* createCoordinateGroupBox();
    QGroupBox* createEpochGroupBox(const QDate& today);
    QGroupBox* createEphemerideGroupBox();
    void readSettings();
    // compute() without its guard: throws after logging a failed table.
    void computeSelectedTables();
    bool isFormatDateIso() const;
    bool isFormatSexagesimal() const;
    void showNotice(const QString& text, const QString& informative);

    ConfigData config_;
    std::map<std::string, std::shared_ptr<orvel::Orvel>> engines_;
    orvel::GregorianCalendarDate<orvel::TT> startDate_;
    orvel::GregorianCalendarDate<orvel::TT> stopDate_;
    int firstYear_ = 1963;
    int lastYear_ = 1963;
    bool horizontalLayout_ = false;
    Menu* menu_ = nullptr;
    EphemerideTree* tree_ = nullptr;
    QGroupBox* coordinateBox_ = nullptr;
    QGroupBox* epochBox_ = nullptr;
    QGroupBox* ephemerideBox_ = nullptr;
    QLineEdit* altitude_ = nullptr;
    QSpinBox* lonDeg_ = nullptr;
    QSpinBox* lonMin_ = nullptr;
    QSpinBox* lonSec_ = nullptr;
    QSpinBox* latDeg_ = nullptr;
    QSpinBox* latMin_ = nullptr;
    QSpinBox* latSec_ = nullptr;
    QComboBox* lonSide_ = nullptr;
    QComboBox* latSide_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QButtonGroup* timeScaleGroup_ = nullptr;
    QRadioButton* utc_ = nullptr;
    QRadioButton* tt_ = nullptr;
    QComboBox* stepUnit_ = nullptr;
    QLineEdit* stepValue_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* logIndicator_ = nullptr;
    QStringList epochMessages_;
    DateConverterDlg* startPicker_ = nullptr;
    DateConverterDlg* stopPicker_ = nullptr;
    QPushButton* computeButton_ = nullptr;
    TableComputation computation_;
};

// The maintainers' address of the failure log's contact line.
inline const char* tavoContactAddress() {
    return "tavo-bugs@lumet.org";
}
