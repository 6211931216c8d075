// The main window's computation of the selected tables: the request of each
// table from its template, the engine of its library configuration, the
// library's table as JSON text, and the results window.
#include "AppMsgXKT.h"
#include "Application.h"
#include "Interface.h"
#include "LogDlg.h"
#include "RequestTags.h"
#include "ResultDlg.h"
#include "ResultsJson.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/FileAccess.h"
#include "orvel/engine/BoundError.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/FormatTableTextJson.h"

#include <json/value.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QRadioButton>
#include <QStatusBar>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

orvel::ConfigReader parseJson(const std::string& text) {
    std::istringstream in(text);
    orvel::ConfigReader reader;
    in >> reader;
    return reader;
}

// Whether a table of the request is one that the library computes only for
// row dates at 12h TT: the integer Julian day. Only a request that names it
// is parsed, so that no other table's request is read twice.
bool asksForDatesAtNoonTT(const std::string& requestText) {
    const std::string noonOnly = "JulianDayInteger";
    if (requestText.find(noonOnly) == std::string::npos)
        return false;
    // The library refuses a request of another shape itself.
    const Json::Value request = parseJson(requestText).getLayers().at(0);
    const Json::Value& table = request.isObject() ? request["table"] : Json::Value::nullSingleton();
    const Json::Value& content = table.isObject() ? table["content"] : Json::Value::nullSingleton();
    if (!content.isArray())
        return false;
    for (const Json::Value& element : content) {
        const Json::Value& outputs = element.isObject() ? element["output"] : Json::Value::nullSingleton();
        if (!outputs.isArray())
            continue;
        for (const Json::Value& output : outputs)
            if (output.isObject() && output["type"].isString() && output["type"].asString() == noonOnly)
                return true;
    }
    return false;
}

} // namespace

// A table the library refused by one of its bounds, with the notice that says so.
class RefusedTable : public std::runtime_error {
public:
    RefusedTable(const std::exception& refusal, QString text, QString informative)
        : std::runtime_error(refusal.what()), text(std::move(text)), informative(std::move(informative)) {}
    QString text;
    QString informative;
};

namespace {

// A count in the interface's language, with its group separators. A
// language that parts the groups with a blank (French: the narrow no-break
// space) gets the no-break space between them: the notices are rich text,
// whose parser turns every other blank into one at which a line may break,
// and a number cut in two misreads.
QString countText(double count) {
    const QLocale locale;
    QString text = std::isfinite(count) && std::fabs(count) < 9e18
                       ? locale.toString(static_cast<qlonglong>(count))
                       : locale.toString(count, 'g', 3);
    if (locale.groupSeparator().isSpace())
        text.replace(locale.groupSeparator(), QChar(QChar::Nbsp));
    return text;
}

} // namespace

QString Interface::refusalText(const EphemerideTreeItemData& item) const {
    const auto table = config_.table.find(item.table);
    QString name = table == config_.table.end() ? QString::fromStdString(item.table)
                                                : QString::fromStdString(table->second.displayedText);
    const auto body = config_.translationTags.find("+" + std::to_string(item.id) + "+");
    if (item.id != -1 && body != config_.translationTags.end())
        name += " (" + QString::fromStdString(body->second) + ")";
    return tr("<b>The table \"%1\" was not computed</b>").arg(name.toHtmlEscaped());
}

QString Interface::refusalInformativeText(const orvel::BoundExceeded& refusal) {
    const QString requested = countText(refusal.requested());
    const QString limit = countText(refusal.limit());
    QString needs;
    switch (refusal.bound()) {
    case orvel::BoundExceeded::Bound::TableCells:
        needs = tr("It would hold %1 cells: a table may hold at most %2.").arg(requested, limit);
        break;
    case orvel::BoundExceeded::Bound::SequenceDates:
        needs = tr("It would need %1 dates: a table may have at most %2.").arg(requested, limit);
        break;
    case orvel::BoundExceeded::Bound::Samples:
        needs = tr("Its search would need %1 samples: a search may take at most %2.").arg(requested, limit);
        break;
    }
    return needs + "<br>" + tr("Please choose a larger time step or a shorter epoch.");
}

void Interface::compute() {
    // A failure has been logged by the steps below (the failure entry, the
    // cursor restored); its own message goes the way of an exception that
    // escapes an event handler, without leaving the slot.
    try {
        computeSelectedTables();
    } catch (...) {
        Application::reportCurrentException();
    }
}

void Interface::computeSelectedTables() {
    if (!isEpochDefined()) {
        QString informative;
        for (const QString& message : epochMessages_)
            informative += message + "<br>";
        showNotice(tr("<b>Epoch not well defined</b>"), informative);
        return;
    }
    statusBar()->showMessage(tr("Computing ephemerides..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<Results> results;
    try {
        results = getAllResults();
    } catch (const RefusedTable& refused) {
        // The cursor is restored; the tables computed before it are dropped, as for a failure.
        showNotice(refused.text, refused.informative);
        return;
    }
    if (results.isEmpty()) {
        showNotice(tr("<b>No ephemeride selected</b>"),
                   tr("Please select ephemerides you want in the tree."));
    } else {
        try {
            resultDlg()->addResultList(results, getLongitudeText(), getLatitudeText(), getAltitudeText());
            resultDlg()->show();
            resultDlg()->raise();
            resultDlg()->activateWindow();
        } catch (const std::exception&) {
            addLogErrorMsg(tr("An internal error occurred !"));
            restoreCursorAndClearStatusBar();
            throw;
        }
    }
    restoreCursorAndClearStatusBar();
}

QList<Results> Interface::getAllResults() {
    auto [stepValue, stepUnit] = getStep();
    if (!stepUnit.empty())
        stepUnit[0] = static_cast<char>(stepUnit[0] - 32);
    QList<Results> results;
    const QList<EphemerideTreeItemData> selected = tree_->getSelectedEphemerides();
    for (int i = 0; i < selected.size(); ++i) {
        const EphemerideTreeItemData& item = selected[i];
        // Show which table is being computed, and keep the window painted
        // between two tables.
        const auto table = config_.table.find(item.table);
        statusBar()->showMessage(tr("Computing ephemerides...") +
                                 QString(" (%1/%2) %3")
                                     .arg(i + 1)
                                     .arg(selected.size())
                                     .arg(table == config_.table.end()
                                              ? QString()
                                              : QString::fromStdString(table->second.displayedText)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            // Moved in: QList::append copies, and a table may hold millions of cells.
            results.append(Results());
            results.last() = computeSingleResult(item, stepValue, stepUnit);
        } catch (const orvel::BoundExceeded& refusal) {
            // A request the user can change, not a bug to report.
            restoreCursorAndClearStatusBar();
            throw RefusedTable(dynamic_cast<const std::exception&>(refusal), refusalText(item),
                               refusalInformativeText(refusal));
        } catch (const std::exception&) {
            addLogErrorMsg(tr("Compute data error") + ".\n" + "treepath: " + item.path +
                           ", table: " + QString::fromStdString(item.table));
            restoreCursorAndClearStatusBar();
            throw;
        }
    }
    return results;
}

Results Interface::computeSingleResult(const EphemerideTreeItemData& item, double stepValue,
                                       const std::string& stepUnit) {
    const ConfigEphemeris table = config_.table.at(item.table);
    RequestPlaceAndEpoch request;
    request.id = item.id;
    request.longitude_deg = getLongitude();
    request.latitude_deg = getLatitude();
    request.height_km = getAltitude();
    request.start = startDate_;
    request.stop = stopDate_;
    request.stepValue = stepValue;
    request.stepUnit = stepUnit;
    request.timeToZero = table.timetozero.value_or(false);
    RequestTags tags = buildBaseTags(request);
    addTagAccordingToDateAndTableFormats(item.table, tags);

    const std::string templateText = orvel::getDataFromFileAsString(getFilesPath(table.ephFile, config_));
    std::string requestText = templateText;
    replaceJsonTag(requestText, tags);
    if (asksForDatesAtNoonTT(requestText)) {
        // The table holds for 12h TT only, whatever the epoch's time of day
        // and scale: it is asked at noon TT of every day of the range.
        tags = buildBaseTags(atNoonTT(request));
        tags.emplace("+TIMESCALE_DATE+", "TT");
        addTagAccordingToDateAndTableFormats(item.table, tags);
        requestText = templateText;
        replaceJsonTag(requestText, tags);
    }
    const std::string timeScale = getTimeScale(requestText);
    tags.emplace("+TIMESCALE_DATE+", timeScale);
    replaceJsonTag(requestText, tags);

    const std::string libraryPath = getFilesPath(table.libraryFile, config_);
    std::string libraryText = orvel::getDataFromFileAsString(libraryPath);
    // The application folder, JSON-escaped where it lands inside a string.
    replaceJsonTag(libraryText, {{"($SOURCE_DIR)", QCoreApplication::applicationDirPath().toStdString()}});

    orvel::ConfigReader reader = getConfig(requestText, libraryText);
    orvel::ConfigReader library = reader.getConfigReader("library");
    std::shared_ptr<orvel::Orvel> engine = getOrvel(libraryPath, library);
    if (computation_) {
        std::string tableJson = computation_(*engine, reader);
        // Moved on: the text is released as soon as its rows are read.
        return getResult([&](Results& results) { readResultsJson(std::move(tableJson), results); }, item,
                         timeScale, isAdvancedLocation(requestText));
    }
    // The rows are read as the library writes them: the whole text is never held.
    ResultsJsonStream rows;
    std::ostream out(&rows);
    writeTableJson(*engine, reader, out);
    return getResult([&](Results& results) { rows.finish(results); }, item, timeScale,
                     isAdvancedLocation(requestText));
}

void Interface::addTagAccordingToDateAndTableFormats(const std::string& tableKey,
                                                     std::map<std::string, std::string>& tags) {
    orvel::ConfigReader formats;
    formats.loadFromFile(getFilesPath(config_.table.at(tableKey).tavoFile, config_));
    addFormatTags(formats, isFormatDateIso() || utc_->isChecked(), isFormatSexagesimal(), tags);
}

std::string Interface::getTimeScale(const std::string& requestText) const {
    if (requestText.find("+TIMESCALE_DATE+") != std::string::npos)
        return utc_->isChecked() ? "UTC" : "TT";
    std::string scale;
    parseJson(requestText).getConfigReader("startDate").get("timescale", scale);
    return scale;
}

orvel::ConfigReader Interface::getConfig(const std::string& requestText,
                                         const std::string& libraryText) const {
    std::istringstream request(requestText);
    std::istringstream library(libraryText);
    orvel::ConfigReader reader;
    request >> reader;
    library >> reader;
    return reader;
}

std::shared_ptr<orvel::Orvel> Interface::getOrvel(const std::string& libraryPath,
                                                  orvel::ConfigReader& libraryConfig) {
    const auto found = engines_.find(libraryPath);
    if (found != engines_.end())
        return found->second;
    auto engine = std::make_shared<orvel::Orvel>();
    engine->loadConfig(libraryConfig);
    engines_.emplace(libraryPath, engine);
    return engine;
}

void Interface::writeTableJson(orvel::Orvel& engine, orvel::ConfigReader& request, std::ostream& out) {
    orvel::FormatTableTextJsonOptions options;
    options.setStringify(true).setInvalidAsNullValue(false);
    orvel::writeTableJson(out, options, engine, request);
}

std::string Interface::computeTableJson(orvel::Orvel& engine, orvel::ConfigReader& request) {
    std::ostringstream out;
    writeTableJson(engine, request, out);
    return out.str();
}

Results Interface::getResult(const std::function<void(Results&)>& readRows,
                             const EphemerideTreeItemData& item, const std::string& timeScale,
                             bool withLocation) const {
    const ConfigEphemeris& table = config_.table.at(item.table);
    Results results;
    if (item.id != -1)
        results.body = config_.translationTags.at("+" + std::to_string(item.id) + "+");
    results.displayedText = table.displayedText;
    results.info = table.info;
    results.header = table.header;
    results.timeScale = timeScale;
    results.icon = item.icon;
    results.withLocation = withLocation;
    readRows(results);
    if (table.translatecolumn)
        translateColumn(results.names, results.rows, item);
    return results;
}

void Interface::translateColumn(const std::vector<std::string>& names, ResultRows& rows,
                                const EphemerideTreeItemData& item) const {
    for (int n : *config_.table.at(item.table).translatecolumn) {
        if (n < 1 || static_cast<std::size_t>(n) > names.size())
            throw std::out_of_range(
                "The column " + std::to_string(n) + " of 'translatecolumn' is not one of the " +
                std::to_string(names.size()) + " columns of the table '" + item.table + "'");
        const std::string& name = names[n - 1];
        rows.replaceCells(name, [&](const std::string& text) {
            // An empty cell is a row without an event (a day without a moon
            // phase): nothing to translate.
            if (text.empty())
                return text;
            const auto translation = config_.translationTags.find("+" + text + "+");
            if (translation == config_.translationTags.end())
                throw std::out_of_range("No translation of the tag '+" + text + "+' (column '" + name +
                                        "' of the table '" + item.table + "')");
            return translation->second;
        });
    }
}

bool Interface::isAdvancedLocation(const std::string& requestText) const {
    const orvel::ConfigReader content =
        parseJson(requestText).getConfigReader("table").getConfigReader("content");
    const orvel::ConfigReader element = content.getConfigReader(0u);
    const Json::Value& first = element.getLayers().at(0);
    return first.isObject() && first.isMember("observer") && first["observer"].isObject();
}

void Interface::restoreCursorAndClearStatusBar() {
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
}
