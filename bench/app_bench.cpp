// The desktop program's start-up text work: the translation tags of a large
// desktop configuration replaced before its second reading. And a big table
// in the results window: a year of the Moon's apparent place by the minute
// read back from the table writer's JSON text, shown, then closed, with the
// process's peak and remaining memory; the same table computed by the library
// and read as the program reads it, and as it read it before (the whole
// table, its whole text, then its rows), with the memory it held at its peak
// against its TXT form; and millions of rows of a narrow and of a wide table
// from the computation to the page and saved as TXT and CSV.
#include "ConfigData.h"
#include "Interface.h"
#include "ResultDlg.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "ResultsJson.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/TableGenerator.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

// The program's icons, linked in from its static library (outside any
// namespace, where the resource's initialiser is declared).
static void loadTavoResources() {
    Q_INIT_RESOURCE(tavo);
}

namespace {

// A configuration text of `tables` tables, each title and header a tag, and
// the map of their translations (one with a quote to escape).
std::pair<std::string, std::map<std::string, std::string>> document(int tables) {
    std::string text = "{\n  \"table\": {\n";
    std::map<std::string, std::string> tags;
    for (int i = 0; i < tables; ++i) {
        const std::string n = std::to_string(i);
        text += "    \"T" + n + "\": {\"ephFile\": \"($JSON_EPH_DIR)t" + n +
                ".json\", \"displayedText\": \"+TEXT_" + n + "+\", \"header\": [\"+H_" + n +
                "+\", \"Dec\"]},\n";
        tags["+TEXT_" + n + "+"] = "Table \"" + n + "\" of positions";
        tags["+H_" + n + "+"] = "Right ascension";
    }
    text += "  }\n}\n";
    return {text, tags};
}

void BM_ReplaceJsonTag(benchmark::State& state) {
    const auto [text, tags] = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy = text;
        replaceJsonTag(copy, tags);
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReplaceJsonTag)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
double statusMB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

// Lets VmHWM restart from the current resident size.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_app";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    loadTavoResources();
    return app;
}

// The table writer's JSON text of the Moon's apparent place by the minute over
// `rows` minutes, in its layout, with its column names and cell texts of the
// printed lengths (about 197 bytes a row, as the program's own table).
std::string moonTableJson(int rows) {
    std::string text =
        "{ \n  \"timescale\" : \"UTC\",\n  \"types\" : [ \"Iso8601\", \"PosLonLatDist\" ],\n"
        "  \"unit\" : [ \"Iso8601\", \"HMS24\", \"DMS180\", \"Km\" ],\n"
        "  \"name\" : [ \"Date-1\", \"PosLonLatDist-Longitude-2\", \"PosLonLatDist-Latitude-3\", "
        "\"PosLonLatDist-Distance-4\" ],\n  \"table\" : [\n";
    char cell[320];
    for (int r = 0; r < rows; ++r) {
        const int day = r / 1440, minute = r % 1440;
        std::snprintf(
            cell, sizeof cell,
            "%s    { \"Date-1\" : \"2027-%02d-%02dT%02d:%02d:00.00 \", \"PosLonLatDist-Longitude-2\" : "
            "\" %02d %02d %05.2f    \", \"PosLonLatDist-Latitude-3\" : \"- %02d %02d %05.2f    \", "
            "\"PosLonLatDist-Distance-4\" : \"    %6d.%04d \"  }",
            r ? ", \n" : "", day / 28 % 12 + 1, day % 28 + 1, minute / 60, minute % 60, r % 24, r % 60,
            (r % 6000) / 100.0, r % 29, r % 60, (r % 6000) / 100.0, 356000 + r % 50000, r % 10000);
        text += cell;
    }
    return text + "\n  ]\n}\n";
}

// The record of the Moon's table around its rows.
Results moonResults() {
    Results results;
    results.body = "Moon";
    results.displayedText = "Apparent geocentric position";
    results.header = {"Right ascension", "Declination", "Distance"};
    results.timeScale = "UTC";
    return results;
}

// From the computed table's JSON text to the shown page, as a computation
// does, then "Close All". Figures: the time to show, the peak resident size
// while showing, and the resident size before and after closing.
void BM_ShowAndCloseBigTable(benchmark::State& state) {
    QApplication& app = application();
    const int rows = static_cast<int>(state.range(0));
    ResultDlg dlg;
    dlg.show();
    app.processEvents();
    double textMB = 0, start = 0, peak = 0, shown = 0, closed = 0, seconds = 0;
    for (auto _ : state) {
        // The computed text, which the reading takes over.
        std::string text = moonTableJson(rows);
        textMB = static_cast<double>(text.size()) / (1024.0 * 1024.0);
        start = statusMB("VmRSS");
        resetPeak();
        const auto begin = std::chrono::steady_clock::now();
        {
            Results results = moonResults();
            readResultsJson(std::move(text), results);
            dlg.addResult(results, "", "", "");
        }
        app.processEvents();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        peak = statusMB("VmHWM");
        shown = statusMB("VmRSS");
        dlg.closeTabs();
        app.processEvents();
        closed = statusMB("VmRSS");
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = rows;
    state.counters["text_MB"] = textMB;
    state.counters["start_MB"] = start;
    state.counters["peak_MB"] = peak;
    state.counters["shown_MB"] = shown;
    state.counters["closed_MB"] = closed;
    state.counters["show_s"] = seconds;
}
BENCHMARK(BM_ShowAndCloseBigTable)->Arg(524161)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The desktop's table of the Moon's apparent place (its template with the
// sexagesimal units and the ISO dates in UTC) over 2027 by the minute.
const char* const kMoonYearRequest = R"({"defaultModels": ["Aberration-LightTime-Newton",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
    "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC",
    "TimeScale-TAImUTC-SOFA"], "aliasModels": {},
  "startDate": {"value": "2027 1 1 0 0 0", "unit": "GregorianDate", "timescale": "UTC"},
  "endDate": {"value": "2027 12 31 23 59 0", "unit": "GregorianDate", "timescale": "UTC"},
  "step": {"value": 1, "unit": "Minute"}, "outputFormat": {"date": "Iso8601"},
  "table": {"id": [301], "content": [{"frame": "TrueOfDate", "observer": 399,
    "output": [{"type": "PosLonLatDist", "unit": ["HMS24", "DMS180", "AU"],
                "format": ["%3dh %2dm %5.2fs    ", "%+4dd %2dm %5.2fs    ", "%16.13fN "]}]}]}})";

// The request text read with the library configuration of the tests (DE405).
orvel::ConfigReader libraryRequest(const std::string& requestText) {
    std::ifstream file(std::string(ORVEL_DATA_DIR) + "/../tests/tablegenerator/cases/library-de405.json");
    std::stringstream library;
    library << file.rdbuf();
    std::string text = library.str();
    const std::string tag = "($SOURCE_DIR)", root = std::string(ORVEL_DATA_DIR) + "/..";
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + root.size()))
        text.replace(at, tag.size(), root);
    orvel::ConfigReader reader;
    std::istringstream requestStream(requestText), libraryStream(text);
    requestStream >> reader;
    libraryStream >> reader;
    return reader;
}

orvel::ConfigReader moonYearRequest() {
    return libraryRequest(kMoonYearRequest);
}

// The results window shown and the engine configured with its data read,
// before a computation is measured.
void showAndConfigure(QApplication& app, ResultDlg& dlg, orvel::Orvel& engine) {
    dlg.show();
    app.processEvents();
    orvel::ConfigReader warm = moonYearRequest();
    engine.loadConfig(warm.getConfigReader("library"));
}

// From the request to the shown page. Figures: the time, the memory held at
// the peak above the resident size before the computation (the engine made
// and its data read), the size of the page's TXT form and their ratio.
void desktopMoonYear(benchmark::State& state, bool streamed) {
    QApplication& app = application();
    ResultDlg dlg;
    orvel::Orvel engine;
    showAndConfigure(app, dlg, engine);
    double start = 0, peak = 0, seconds = 0, txtMB = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        orvel::ConfigReader request = moonYearRequest();
        start = statusMB("VmRSS");
        resetPeak();
        const auto begin = std::chrono::steady_clock::now();
        {
            Results results = moonResults();
            if (streamed) {
                ResultsJsonStream reading;
                std::ostream out(&reading);
                Interface::writeTableJson(engine, request, out);
                reading.finish(results);
            } else {
                std::string text;
                {
                    const orvel::TableGenerator::Result table =
                        orvel::TableGenerator::compute(engine, request);
                    orvel::FormatTableTextJsonOptions options;
                    options.setStringify(true).setInvalidAsNullValue(false);
                    std::ostringstream json;
                    json << orvel::FormatTableTextJson(options, table);
                    text = json.str();
                }
                readResultsJson(std::move(text), results);
            }
            rows = results.rows.size();
            dlg.addResult(results, "", "", "");
        }
        app.processEvents();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        peak = statusMB("VmHWM");
        txtMB =
            static_cast<double>(dlg.tabs()->page(0)->getContent(TableContent::TxtFormat).toUtf8().size()) /
            (1024.0 * 1024.0);
        dlg.closeTabs();
        app.processEvents();
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["txt_MB"] = txtMB;
    state.counters["start_MB"] = start;
    state.counters["peak_MB"] = peak;
    state.counters["held_MB"] = peak - start;
    state.counters["held_per_txt"] = (peak - start) / txtMB;
    state.counters["seconds"] = seconds;
}

// A request of the desktop's form over `rows` dates from 2027 January 1 at
// 0h by `step`, for "DayOfYear" or for the Moon's apparent place.
std::string bigRequest(const std::string& content, const std::string& dateFormat, int rows, int stepSeconds) {
    const QDateTime first(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime last = first.addSecs(static_cast<qint64>(stepSeconds) * (rows - 1));
    const QString end = last.toString("yyyy M d h m s");
    // The desktop asks for Julian days in TT only.
    const std::string scale = dateFormat == "JD" ? "TT" : "UTC";
    return R"({"defaultModels": ["Aberration-LightTime-Newton",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
    "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC",
    "TimeScale-TAImUTC-SOFA"], "aliasModels": {},
  "startDate": {"value": "2027 1 1 0 0 0", "unit": "GregorianDate", "timescale": ")" +
           scale + R"("},
  "endDate": {"value": ")" +
           end.toStdString() + R"(", "unit": "GregorianDate", "timescale": ")" + scale + R"("},
  "step": {"value": )" +
           std::to_string(stepSeconds) + R"(, "unit": "Second"}, "outputFormat": {"date": ")" + dateFormat +
           R"("},
  "table": )" +
           content + "}";
}

const char* const kDayOfYearTable = R"({"content": [{"output": [{"type": "DayOfYear"}]}]})";
const char* const kMoonTable = R"({"id": [301], "content": [{"frame": "TrueOfDate", "observer": 399,
    "output": [{"type": "PosLonLatDist", "unit": ["HMS24", "DMS180", "AU"],
                "format": ["%3dh %2dm %5.2fs    ", "%+4dd %2dm %5.2fs    ", "%16.13fN "]}]}]})";

double fileMB(const QString& name) {
    return static_cast<double>(QFileInfo(name).size()) / (1024.0 * 1024.0);
}

// The whole desktop road of a big table, one stage after the other: the
// computation read into the shown page, then "Save As..." to TXT and to CSV.
// Figures per stage: its time and the process's peak resident size during it
// (MB), with the resident size before the computation (the engine made and
// its data read) and the sizes of the two files; the peaks above that start
// against the TXT size.
void BM_DesktopBigTable(benchmark::State& state, const char* table, const char* dateFormat, int stepSeconds) {
    QApplication& app = application();
    const int rowsAsked = static_cast<int>(state.range(0));
    ResultDlg dlg;
    orvel::Orvel engine;
    showAndConfigure(app, dlg, engine);
    const QString txt = QDir::temp().filePath("orvel_app_bench.txt");
    const QString csv = QDir::temp().filePath("orvel_app_bench.csv");
    double start = 0, peak = 0, seconds = 0;
    std::size_t rows = 0;
    // One stage: its time and peak as counters "<name>_s" and "<name>_peak_MB".
    const auto stage = [&](const std::string& name, const std::function<void()>& run) {
        resetPeak();
        const auto begin = std::chrono::steady_clock::now();
        run();
        const double stageSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double stagePeak = statusMB("VmHWM");
        state.counters[name + "_s"] = stageSeconds;
        state.counters[name + "_peak_MB"] = stagePeak;
        seconds += stageSeconds;
        peak = std::max(peak, stagePeak);
    };
    for (auto _ : state) {
        orvel::ConfigReader request = libraryRequest(bigRequest(table, dateFormat, rowsAsked, stepSeconds));
        start = statusMB("VmRSS");
        stage("show", [&] {
            {
                Results results = moonResults();
                results.header.resize(std::string(table) == kDayOfYearTable ? 1 : 3);
                ResultsJsonStream reading;
                std::ostream out(&reading);
                Interface::writeTableJson(engine, request, out);
                reading.finish(results);
                rows = results.rows.size();
                dlg.addResult(results, "", "", "");
            }
            app.processEvents();
        });
        stage("txt", [&] { dlg.tabs()->saveTo(txt, TableContent::TxtFormat); });
        stage("csv", [&] { dlg.tabs()->saveTo(csv, TableContent::CsvFormat); });
        dlg.closeTabs();
        app.processEvents();
        state.SetIterationTime(seconds);
    }
    const double txtMB = fileMB(txt);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["txt_MB"] = txtMB;
    state.counters["csv_MB"] = fileMB(csv);
    state.counters["start_MB"] = start;
    state.counters["peak_per_txt"] = peak / txtMB;
    state.counters["held_per_txt"] = (peak - start) / txtMB;
    QFile::remove(txt);
    QFile::remove(csv);
}
// Narrow: the day of the year by the second over 3 million dates, with ISO
// dates and with the shorter Julian days; wide: the Moon's apparent place by
// the minute over 2 million. Run one at a time
// (--benchmark_filter): they need about a gigabyte each.
BENCHMARK_CAPTURE(BM_DesktopBigTable, DayOfYearBySecond, kDayOfYearTable, "Iso8601", 1)
    ->Arg(3000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DesktopBigTable, DayOfYearJulianDayBySecond, kDayOfYearTable, "JD", 1)
    ->Arg(3000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DesktopBigTable, MoonByMinute, kMoonTable, "Iso8601", 60)
    ->Arg(2000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_DesktopMoonYearByMinute(benchmark::State& state) {
    desktopMoonYear(state, true);
}
BENCHMARK(BM_DesktopMoonYearByMinute)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The road before the rows were read as written, for comparison.
void BM_DesktopMoonYearByMinuteWholeText(benchmark::State& state) {
    desktopMoonYear(state, false);
}
BENCHMARK(BM_DesktopMoonYearByMinuteWholeText)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
