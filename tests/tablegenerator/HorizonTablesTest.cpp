// The horizon tables through whole requests (the desktop's road: the test
// driver, the DE405 library with UT1 - TT fixed at -69.184 s and the Sun's
// radius 16' for "RiseSet-FixedSize"), checked against the skyfield
// references of tests/horizon/ (same SPK, same definitions) and against
// layouts written by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "TableTestSupport.h"
#include "orvel/tablegenerator/horizon/OutputRTS.h"
#include "orvel/tablegenerator/horizon/OutputRiseSet.h"
#include "orvel/tablegenerator/horizon/OutputTransit.h"
#include "orvel/tablegenerator/horizon/OutputTwilightDuration.h"

namespace orvel::test {
namespace {

const std::string& libraryText() {
    static const std::string text =
        readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405-horizon.json");
    return text;
}

Orvel& horizonEngine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", libraryText(), sourceDir()));
    return *engine;
}

Json::Value horizonTable(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, libraryText(), sourceDir());
    return parseJson(computeTableJson(horizonEngine(), reader));
}

std::string horizonError(const std::string& request) {
    return anyErrorOf([&] { horizonTable(request); });
}

/// The message without the context the request reader appends ("-> in array: ...").
std::string messageOf(const std::string& request) {
    const std::string text = horizonError(request);
    return text.substr(0, text.find("-> in array:"));
}

/// The Julian day at 0h of a "YYYY MM DD ..." label (Fliegel and Van Flandern 1968).
double julianDayOfLabel(const std::string& label) {
    int y = 0, m = 0, d = 0;
    std::sscanf(label.c_str(), "%d %d %d", &y, &m, &d);
    const int a = (m - 14) / 12;
    const long jdn = (1461L * (y + 4800 + a)) / 4 + (367L * (m - 2 - 12 * a)) / 12 -
                     (3L * ((y + 4900 + a) / 100)) / 4 + d - 32075;
    return static_cast<double>(jdn) - 0.5;
}

const std::string kBase = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
    "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA")";
// The references' sunrises: 34' of refraction and the upper limb at 16'.
const std::string kRiseSetModels =
    kBase + R"(, "Refraction-Nautical", "RiseSet-FixedSize", "Transit-SearchZero")";
const std::string kMoonModels =
    kBase + R"(, "Refraction-Nautical", "RiseSet-SearchZero", "Transit-SearchZero")";
const std::string kAirless = kBase + R"(, "Transit-SearchZero")";

std::string site(double lat_deg, double lon_deg) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"("frame": "LocalCelestiodeticENU", "observer": {"body": 399, "longitude": "%.6f",
                  "latitude": "%.6f", "altitude": "0", "celestiodeticFrame": "WGS84"}, )",
                  lon_deg, lat_deg);
    return text;
}
const std::string kParis = site(48.8566, 2.3522);
const std::string kTromso = site(69.65, 18.96);

std::string range(const std::string& start, const std::string& scale, double step, const std::string& unit,
                  int count) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"("startDate": {"value": "%s", "unit": "Iso8601", "timescale": "%s"},
                  "step": {"value": %.17g, "unit": "%s"}, "countStep": %d)",
                  start.c_str(), scale.c_str(), step, unit.c_str(), count);
    return text;
}

std::string tableRequest(const std::string& models, const std::string& dates, int target,
                         const std::string& location, const std::string& outputs, bool skipEmpty = false,
                         const std::string& dateUnit = "JD") {
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": ")" + dateUnit + R"(", "skipEmptyLine": )" +
           (skipEmpty ? "true" : "false") + R"(}, "table": {"id": [)" + std::to_string(target) +
           R"(], "content": [{)" + location + R"("output": [)" + outputs + "]}]}}";
}

/// The JD (TT) cells of a column (its full name, or its name before "-<index>"), NaN for an empty cell.
std::vector<double> jd(const Json::Value& t, const std::string& name) {
    std::vector<std::string> texts;
    bool exact = false;
    for (const Json::Value& n : t["name"])
        exact = exact || n.asString() == name;
    if (exact) {
        for (const Json::Value& row : t["table"])
            texts.push_back(row[name].isNull() ? "" : row[name].asString());
    } else {
        texts = columnTexts(t, name);
    }
    std::vector<double> out;
    for (const std::string& text : texts)
        out.push_back(text.empty() || text == "null" ? std::nan("") : std::strtod(text.c_str(), nullptr));
    return out;
}

/// The numeric rows of a CSV file of tests/horizon (header skipped).
std::vector<std::vector<double>> horizonCsv(const std::string& name) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/../horizon/" + name);
    if (!in)
        throw std::runtime_error("cannot open " + name);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        std::vector<double> row;
        for (double x; fields >> x;)
            row.push_back(x);
        rows.push_back(row);
    }
    return rows;
}

struct Event {
    double jd_tt;
    int kind;
};

/// The reference events of `body` with one of `kinds` in (t0, t1] from a CSV of tests/horizon.
std::vector<Event> reference(const std::string& file, int body, const std::vector<int>& kinds, double t0,
                             double t1) {
    std::vector<Event> out;
    for (const std::vector<double>& row : horizonCsv("" + file)) {
        const double t = row[0] + row[1];
        const int k = static_cast<int>(row[3]);
        if (static_cast<int>(row[2]) == body && t > t0 && t <= t1 &&
            std::find(kinds.begin(), kinds.end(), k) != kinds.end())
            out.push_back({t, k});
    }
    return out;
}

// The JD cell (%23.16f, TT) of each reference event on the row of the last
// table date before it, within 1 s (the references' own agreement) plus the
// search's 0.1 s accuracy.
void expectEventsOnRows(const std::vector<double>& rowDates, const std::vector<double>& cells,
                        const std::vector<Event>& wanted, const std::string& what) {
    std::size_t filled = 0;
    for (double c : cells)
        filled += std::isnan(c) ? 0 : 1;
    EXPECT_EQ(filled, wanted.size()) << what;
    for (const Event& e : wanted) {
        bool seen = false;
        for (std::size_t r = 0; r < cells.size(); ++r)
            if (!std::isnan(cells[r]) && std::fabs(cells[r] - e.jd_tt) * 86400.0 < 1.1) {
                seen = true;
                EXPECT_LT(rowDates[r], cells[r]) << what << " row " << r;
                if (r + 1 < rowDates.size() && rowDates[r + 1] != rowDates[r]) {
                    EXPECT_LE(cells[r], rowDates[r + 1]) << what << " row " << r;
                }
            }
        EXPECT_TRUE(seen) << what << " missing " << e.jd_tt;
    }
}

// ---- RiseSet at Paris: one known week, against skyfield ------------------------------------------------

TEST(HorizonTables, RiseSetWeekAtParisMatchesSkyfieldInEveryLayout) {
    const std::string jdUnits16 = R"("unit": ["JD", "Deg360", "JD", "Deg360", "JD", "Deg360", "JD", "Deg360",
        "JD", "Deg360", "JD", "Deg360", "JD", "Deg360", "JD", "Deg360"])";
    struct Case {
        const char* what;
        double step_days; // of the table dates
        std::string grab;
        std::size_t rowsPerDate; // 0: not checked
        bool keepEvening;        // "step" 0.5 drops the events 12 h after 0 h
    };
    const Case cases[] = {
        {"daily", 1.0, "", 1, true},
        {"2-day dates", 2.0, "", 2, true},
        {"2-day dates firstOnly", 2.0, R"("grabEvent": {"firstOnly": true}, )", 1, true},
        {"daily step 0.5", 1.0, R"("grabEvent": {"step": 0.5}, )", 1, false},
        {"12-hour dates", 0.5, "", 1, true},
    };
    const double t0 = 2459385.5; // 2021-06-20 0h TT
    const int days = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = static_cast<int>(days / c.step_days);
        const Json::Value t = horizonTable(tableRequest(
            kRiseSetModels, range("2021-06-20T00:00:00", "TT", c.step_days, "Day", count), 10, kParis,
            R"({"type": "RiseSet", "twilight": true, "diskLocation": "UpperLimb", )" + c.grab + jdUnits16 +
                "}"));
        const std::vector<double> rows = jd(t, "Date-1");
        if (c.rowsPerDate == 2) {
            ASSERT_EQ(rows.size(), 2u * count);
        } else {
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(count));
        }
        const double end = t0 + count * c.step_days;
        // Without a grab the last window closes one spacing after the last date.
        const struct {
            const char* column;
            int kind;
            bool morning;
        } columns[] = {{"Rising-Date", 0, true},     {"Setting-Date", 1, false},
                       {"CivilDawn-Date", 2, true},  {"NauticalDawn-Date", 3, true},
                       {"CivilDusk-Date", 5, false}, {"NauticalDusk-Date", 6, false}};
        for (const auto& col : columns) {
            std::vector<Event> wanted = reference("paris-2021-events.csv", 10, {col.kind}, t0, end);
            if (std::string(c.what).find("firstOnly") != std::string::npos) {
                // One event of the kind per 2-day window: the first.
                std::vector<Event> first;
                for (const Event& e : wanted)
                    if (first.empty() ||
                        std::floor((e.jd_tt - t0) / 2.0) != std::floor((first.back().jd_tt - t0) / 2.0))
                        first.push_back(e);
                wanted = first;
            }
            if (!c.keepEvening && !col.morning)
                wanted.clear();
            expectEventsOnRows(rows, jd(t, col.column), wanted, col.column);
        }
        // June at Paris: the Sun never reaches 18 degrees below the horizon.
        for (double v : jd(t, "AstronomicalDusk-Date"))
            EXPECT_TRUE(std::isnan(v));
    }
}

TEST(HorizonTables, RiseSetUnitArraysAndSkippedKinds) {
    const std::string dates = range("2021-06-20T00:00:00", "TT", 1.0, "Day", 2);
    auto request = [&](const std::string& keys) {
        return tableRequest(kRiseSetModels, dates, 10, kParis,
                            R"({"type": "RiseSet", "diskLocation": "UpperLimb", )" + keys + "}");
    };
    std::string sixteen = R"("unit": [)";
    for (int i = 0; i < 8; ++i)
        sixteen += std::string(i ? ", " : "") + R"("JD", "Deg180")";
    sixteen += "]";
    // Without twilight, 16 entries are cut to 4, 4 are taken, 6 refused.
    const Json::Value cut = horizonTable(request(R"("twilight": false, )" + sixteen));
    EXPECT_EQ(cut["unit"].size(), 5u);
    EXPECT_EQ(cut["unit"][2].asString(), "Deg180");
    EXPECT_NO_THROW(horizonTable(request(R"("twilight": false, "unit": ["JD", "Deg360", "JD", "Deg360"])")));
    EXPECT_EQ(
        messageOf(request(R"("twilight": false, "unit": ["JD", "Deg360", "JD", "Deg360", "JD", "Deg"])")),
        "For output: RiseSet, unit must be an array of 4 elements");
    EXPECT_EQ(messageOf(request(R"("twilight": true, "unit": ["JD", "Deg360", "JD", "Deg360"])")),
              "For output: RiseSet, unit must be an array of 16 elements");
    // An empty date format skips the kind: the settings are not searched.
    const Json::Value skipped =
        horizonTable(request(R"("twilight": false, "unit": ["JD", "Deg360", "JD", "Deg360"],
                   "format": ["%23.16fT ", "%23.16fN ", "", "%23.16fN "])"));
    for (double v : jd(skipped, "Setting-Azimuth"))
        EXPECT_TRUE(std::isnan(v));
    for (double v : jd(skipped, "Rising-Date"))
        EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(messageOf(request(R"("twilight": false, "diskLocation": "center")")),
              "Possible values for 'diskLocation' are : [ 'Center', 'UpperLimb' ]");
    EXPECT_EQ(messageOf(request(R"("diskLocation": "Center")")),
              "ConfigReader::get(): missing key 'twilight'");
}

// ---- Tromso: the circumpolar Moon, a Moon that never rises, polar night -------------------------------

TEST(HorizonTables, RiseTransitSetOfTheMoonAtTromso) {
    struct Case {
        const char* what;
        const char* start;
        bool onlyAbove;
        bool transitsShown;
    };
    const Case cases[] = {
        {"circumpolar 2025-01-09..14", "2025-01-09T00:00:00", false, true},
        {"never rising 2025-01-23..29", "2025-01-23T00:00:00", false, true},
        {"never rising, transitOnlyAboveHorizon", "2025-01-23T00:00:00", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json::Value t = horizonTable(tableRequest(
            kMoonModels, range(c.start, "TT", 1.0, "Day", 6), 301, kTromso,
            std::string(R"({"type": "RiseTransitSet", "diskLocation": "Center", "unit": ["JD", "Deg360", "JD",
                "Deg180", "JD", "Deg360"], "transitOnlyAboveHorizon": )") +
                (c.onlyAbove ? "true" : "false") + "}"));
        ASSERT_EQ(t["table"].size(), 6u);
        for (double v : jd(t, "Rising-Date"))
            EXPECT_TRUE(std::isnan(v));
        for (double v : jd(t, "Setting-Date"))
            EXPECT_TRUE(std::isnan(v));
        const std::vector<double> elevations = jd(t, "UpperTransit-Elevation");
        for (double e : elevations)
            EXPECT_EQ(std::isnan(e), !c.transitsShown) << e;
    }
}

TEST(HorizonTables, TwilightDurationsAtTheEdgeOfThePolarNight) {
    // Tromso 2021-11-24..30: the last sunrises before the polar night (the
    // Sun's upper limb, 34'), then no sunrise and no duration of any kind.
    const Json::Value t =
        horizonTable(tableRequest(kRiseSetModels, range("2021-11-24T00:00:00", "TT", 1.0, "Day", 7), 10,
                                  kTromso, R"({"type": "TwilightDuration", "diskLocation": "UpperLimb"})"));
    const std::vector<double> rows = jd(t, "Date-1");
    ASSERT_EQ(rows.size(), 7u);
    const std::vector<std::vector<double>> polar = horizonCsv("tromso-days.csv");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int state = 2;
        for (const std::vector<double>& p : polar)
            if (static_cast<int>(p[1]) == 10 && p[0] == rows[r])
                state = static_cast<int>(p[2]);
        ASSERT_NE(state, 2) << rows[r];
        const bool polarNight = state == -1;
        for (const char* col : {"TwilightDuration-CivilDawn", "TwilightDuration-CivilDusk"}) {
            const double v = jd(t, col)[r];
            EXPECT_EQ(std::isnan(v), polarNight) << col << " row " << r;
            if (!polarNight) { // at most the night between two days
                EXPECT_LT(v, 24.0 * 60.0) << col << " row " << r;
            }
        }
    }
}

// ---- MoonPhase and MoonAge ------------------------------------------------------------------------------

struct Phase {
    double jd_tt;
    int kind;
};

std::vector<Phase> phasesBetween(double t0, double t1) {
    std::vector<Phase> out;
    for (const std::vector<double>& row : horizonCsv("moon-phases-2000-2030.csv"))
        if (row[1] + row[2] > t0 && row[1] + row[2] <= t1)
            out.push_back({row[1] + row[2], static_cast<int>(row[0])});
    return out;
}

const char* const kPhaseNames[] = {"NewMoon", "FirstQuarter", "FullMoon", "LastQuarter"};

std::string phaseRequest(const std::string& dates, const std::string& scale, bool skipEmpty,
                         const std::string& extra = "") {
    return R"({"defaultModels": [)" + kAirless + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "YMDhms", "skipEmptyLine": )" + (skipEmpty ? "true" : "false") +
           R"(}, "table": {"content": [{"output": [{"type": "MoonPhase", "timescale": ")" + scale +
           R"(", "unit": ["JD", "String"], "format": ["%23.16fT ", "%s"]})" + extra + "]}]}}";
}

TEST(HorizonTables, MoonPhasesAcrossTheLeapSecondLabelledAsSkyfield) {
    // Daily UTC dates 2016-12-01..2017-01-31 (the leap second at the end of 2016-12-31), and the same
    // dates at UTC+01:00: each phase on the row of the last date before it, with skyfield's label.
    for (const char* scale : {"UTC", "UTC+01:00"}) {
        SCOPED_TRACE(scale);
        const Json::Value t =
            horizonTable(phaseRequest(range("2016-12-01T00:00:00", scale, 1.0, "Day", 62), "TT", true));
        std::vector<std::string> labels;
        std::vector<double> dates;
        std::vector<std::string> names;
        for (const Json::Value& row : t["table"]) {
            labels.push_back(row["Date-1"].asString());
            dates.push_back(std::strtod(row["Date-2"].asString().c_str(), nullptr));
            names.push_back(row["MoonPhase-3"].asString());
        }
        const double offset = std::string(scale) == "UTC" ? 0.0 : -1.0 / 24.0; // the dates' 0h, in UTC
        // 2016-12-01 0h UTC is 68.184 s TT later; 2017 dates 69.184 s.
        const std::vector<Phase> wanted = phasesBetween(2457723.5 + offset, 2457785.5 + offset);
        ASSERT_EQ(names.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(names[i], kPhaseNames[wanted[i].kind]) << i;
            EXPECT_NEAR((dates[i] - wanted[i].jd_tt) * 86400.0, 0.0, 1.0) << i;
            // The row's civil day holds the event: TT - UTC is 68.184 s before 2017, 69.184 s after.
            const double ttmutc_s = wanted[i].jd_tt < 2457754.5 ? 68.184 : 69.184;
            const double civil = wanted[i].jd_tt - ttmutc_s / 86400.0 - offset;
            EXPECT_EQ(julianDayOfLabel(labels[i]), std::floor(civil + 0.5) - 0.5) << i << " " << labels[i];
        }
    }
}

TEST(HorizonTables, MoonPhaseWithinASecondOfATableDate) {
    // The full moon of 2024-01-25 (skyfield); table dates half a second and 2 s either side of it.
    double full = 0.0;
    for (const Phase& p : phasesBetween(2460334.5, 2460335.5))
        if (p.kind == 2)
            full = p.jd_tt;
    ASSERT_GT(full, 0.0);
    auto jdText = [](double jd) {
        char text[64];
        std::snprintf(text, sizeof text, "\"%.10f\"", jd);
        return std::string(text);
    };
    struct Case {
        const char* what;
        std::vector<double> offsets_s; // table dates around the event
        std::size_t row;               // the row (among the dates) that holds the event
    };
    const Case cases[] = {
        {"0.5 s before the second date", {-86400.0, 0.5}, 0},
        {"0.5 s after the first date", {-0.5, 86400.0}, 0},
        {"2 s after the second date", {-86400.0, -2.0, 86400.0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string list;
        for (double o : c.offsets_s)
            list += (list.empty() ? "" : ", ") + jdText(full + o / 86400.0);
        // The search's own 1-s accuracy moves the event by up to 0.1 s of these offsets at most.
        const Json::Value t = horizonTable(phaseRequest(
            R"("setDate": {"value": [)" + list + R"(], "unit": "JD", "timescale": "TT"})", "TT", false));
        std::size_t at = 99;
        std::size_t dateRow = 0;
        std::string lastDate;
        for (const Json::Value& row : t["table"]) {
            const std::string d = row["Date-1"].asString();
            if (d != lastDate && !lastDate.empty())
                ++dateRow;
            lastDate = d;
            if (row["MoonPhase-3"].asString() == "FullMoon")
                at = dateRow;
        }
        EXPECT_EQ(at, c.row);
    }
}

// The windows and the keep rule of the event tables, on a transit table object.
TEST(HorizonTables, GrabWindowsAndKeepRule) {
    using tablegenerator::OutputTransit;
    auto withGrab = [](const std::string& grab) {
        OutputTransit table(TransitPhenomena::UpperTransit, "UpperTransit-Elevation");
        const std::string text = R"({"type": "UpperTransit")" + grab + "}";
        ConfigReader reader = readerOf({text.c_str()});
        table.loadConfig(reader);
        return table;
    };
    const JulianDay<TT> d0(2460000.5, 0.0);
    struct Case {
        std::string grab;
        std::vector<double> dates; // fractions after d0, days
        double endAfterLast_days;
    };
    const Case cases[] = {
        {"", {0.0}, 1.0},
        {"", {0.0, 0.25, 0.5}, 0.25},
        {"", {0.0, 0.25, 0.75}, 0.5},
        {R"(, "grabEvent": {"step": 1.75})", {0.0, 1.0}, 1.75},
        {R"(, "grabEvent": {"step": 0.5})", {0.0, 1.0}, 0.5},
    };
    for (const Case& c : cases) {
        std::vector<JulianDay<TT>> dates;
        for (double f : c.dates)
            dates.push_back(d0 + ScalarQuantity<double, Day>(f));
        const std::vector<JulianDay<TT>> windows = withGrab(c.grab).generateGrab(dates);
        ASSERT_EQ(windows.size(), dates.size() + 1) << c.grab;
        EXPECT_NEAR((windows.back() - dates.back()).data(), c.endAfterLast_days, 1e-12) << c.grab;
    }
    EXPECT_TRUE(withGrab("").generateGrab({}).empty());
    // An event at or before the first date is filed under it; one at the second date under the first.
    const std::vector<JulianDay<TT>> windows{d0, d0 + ScalarQuantity<double, Day>(1.0),
                                             d0 + ScalarQuantity<double, Day>(2.0)};
    EXPECT_EQ(OutputTransit::windowOf(windows, d0), 0u);
    EXPECT_EQ(OutputTransit::windowOf(windows, d0 + ScalarQuantity<double, Day>(-1e-6)), 0u);
    EXPECT_EQ(OutputTransit::windowOf(windows, windows[1]), 0u);
    EXPECT_EQ(OutputTransit::windowOf(windows, windows[1] + ScalarQuantity<double, Second>(1.0)), 1u);
    // "step" 0.5: 13 h after the window start is dropped; "firstOnly": ordinal 0 only.
    const OutputTransit half = withGrab(R"(, "grabEvent": {"step": 0.5})");
    EXPECT_TRUE(half.shouldKeepEvent(d0 + ScalarQuantity<double, Day>(11.0 / 24.0), d0, 3));
    EXPECT_FALSE(half.shouldKeepEvent(d0 + ScalarQuantity<double, Day>(13.0 / 24.0), d0, 0));
    const OutputTransit first = withGrab(R"(, "grabEvent": {"firstOnly": true})");
    EXPECT_TRUE(first.shouldKeepEvent(d0 + ScalarQuantity<double, Day>(0.9), d0, 0));
    EXPECT_FALSE(first.shouldKeepEvent(d0 + ScalarQuantity<double, Day>(0.1), d0, 1));
    // The object of the highest layer is read whole: "step" of a lower layer does not survive.
    OutputTransit layered(TransitPhenomena::UpperTransit, "UpperTransit-Elevation");
    ConfigReader layers = readerOf(
        {R"({"type": "UpperTransit", "grabEvent": {"step": 0.5}})", R"({"grabEvent": {"firstOnly": true}})"});
    layered.loadConfig(layers);
    EXPECT_FALSE(layered.getGrab().step.has_value());
    EXPECT_TRUE(layered.getGrab().firstOnly.value_or(false));
    EXPECT_EQ(anyErrorOf([&] {
                  withGrab(R"(, "grabEvent": 3)");
              }).rfind("invalid type in the Json (should be: json object)", 0),
              0u);
    EXPECT_NE(anyErrorOf([&] { withGrab(R"(, "grabEvent": {"step": "x"})"); }).find("key = grabEvent"),
              std::string::npos);
}

// A table without dates is empty and runs no search: the models are empty, so any search would throw.
TEST(HorizonTables, NoDatesGiveEmptyColumnsWithoutASearch) {
    const Observer paris(NaifIdBody(399), Frame(LocalCelestiodeticENU{}));
    const AppliedModel none;
    const tablegenerator::OutputSpan span{JulianDay<TT>(2451545.0, 0.0), JulianDay<TT>(2451545.0, 0.0)};
    struct Case {
        std::shared_ptr<tablegenerator::OutputBase> output;
        const char* element;
        std::size_t columns;
    };
    const Case cases[] = {
        {std::make_shared<tablegenerator::OutputTwilightDuration>(),
         R"({"type": "TwilightDuration", "diskLocation": "UpperLimb"})", 6},
        {std::make_shared<tablegenerator::OutputRiseSet>(),
         R"({"type": "RiseSet", "twilight": true, "diskLocation": "UpperLimb"})", 16},
        {std::make_shared<tablegenerator::OutputRTS>(),
         R"({"type": "RiseTransitSet", "diskLocation": "Center"})", 6},
        {std::make_shared<tablegenerator::OutputTransit>(TransitPhenomena::LowerTransit,
                                                         "LowerTransit-Elevation"),
         R"({"type": "LowerTransit"})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ConfigReader reader = readerOf({c.element});
        c.output->loadConfig(reader);
        tablegenerator::VectorResultComputation result;
        c.output->vcomputeobs(horizonEngine(), {}, span, Place(NaifIdBody(10)), paris, none, result);
        ASSERT_EQ(result.results.size(), c.columns);
        for (const auto& column : result.results)
            EXPECT_TRUE(column.values.empty());
    }
}

TEST(HorizonTables, TwoOutputsPublishingEventDatesAreRefused) {
    EXPECT_EQ(messageOf(phaseRequest(range("2024-01-01T00:00:00", "TT", 1.0, "Day", 3), "TT", false,
                                     R"(, {"type": "MoonPhase"})")),
              "Date of events are already produced by another content");
}

TEST(HorizonTables, MoonAgeTableValuesRoundingAndMessages) {
    // 2024-01-12 11:57:25 UTC, one day after the new moon of 2024-01-11 11:57 UTC: 1.0000 d.
    const std::string date =
        R"("setDate": {"value": ["2024-01-12T11:57:25"], "unit": "Iso8601", "timescale": "UTC"})";
    auto request = [&](int target, const std::string& location, const std::string& keys) {
        return tableRequest(kAirless, date, target, location, R"({"type": "MoonAge")" + keys + "}", false,
                            "YMDhms");
    };
    const std::string geocentre = R"("frame": "GCRF", "observer": 399, )";
    EXPECT_NEAR(jd(horizonTable(request(301, geocentre, "")), "MoonAge")[0], 1.0, 0.5e-4);
    // An observer on the surface gives the same age.
    EXPECT_EQ(columnTexts(horizonTable(request(301, kParis, "")), "MoonAge"),
              columnTexts(horizonTable(request(301, geocentre, "")), "MoonAge"));
    EXPECT_EQ(columnTexts(horizonTable(request(301, geocentre, R"(, "round": "none")")), "MoonAge"),
              columnTexts(horizonTable(request(301, geocentre, "")), "MoonAge"));
    // ceil(1.0000x) + 1 = 3, or 2 for an age just under a day.
    const double plusOne = jd(horizonTable(request(301, geocentre, R"(, "round": "plusone")")), "MoonAge")[0];
    EXPECT_TRUE(plusOne == 2.0 || plusOne == 3.0) << plusOne;
    struct Case {
        int target;
        std::string location;
        std::string keys;
        std::string message;
    };
    const Case cases[] = {
        {301, geocentre, R"(, "round": "PlusOne")",
         "The value of the key 'round' for the type: MoonAge, is unknown. Possible value are [ 'none', "
         "'plusone' ]"},
        {301, geocentre, R"(, "unit": ["Hour"])", "The unit for the Age of the Moon must be in day"},
        {10, geocentre, "", "The target for the Age of the Moon should be 301 (Moon)"},
        {301, R"("frame": "GCRF", "observer": 499, )", "",
         "The observer for the Age of the Moon should be 399 (Earth)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf(request(c.target, c.location, c.keys)), c.message) << c.keys;
}

TEST(HorizonTables, TwilightAndTransitRefusals) {
    const std::string dates = range("2021-06-20T00:00:00", "TT", 1.0, "Day", 2);
    EXPECT_EQ(messageOf(tableRequest(kRiseSetModels, dates, 301, kParis,
                                     R"({"type": "TwilightDuration", "diskLocation": "UpperLimb"})")),
              "Twilight could be only computed for the Sun");
    EXPECT_EQ(
        messageOf(tableRequest(kAirless, dates, 10, R"("frame": "GCRF", "observer": 399, )",
                               R"({"type": "UpperTransit"})")),
        "The observer must be located by a geodetic position or by the prime meridian of a body (BodyFixed "
        "Frame)");
    EXPECT_EQ(messageOf(tableRequest(kRiseSetModels, dates, 10, kParis,
                                     R"({"type": "TwilightDuration", "diskLocation": "UpperLimb",
                                            "unit": ["Deg", "Minute", "Minute", "Minute", "Minute", "Minute"]})"))
                  .rfind("Unit Deg is not in the list", 0),
              0u);
}

TEST(HorizonTables, UpperAndLowerTransitsOfTheSunAtParis) {
    // Daily 0h TT dates: one transit per row, the upper near 11:52 UTC with the Sun high, the lower near
    // midnight below the horizon; against skyfield's meridian transits within 1 s.
    const double t0 = 2459385.5;
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const Json::Value t = horizonTable(
            tableRequest(kAirless, range("2021-06-20T00:00:00", "TT", 1.0, "Day", 5), 10, kParis,
                         std::string(R"({"type": ")") + (kind == 0 ? "UpperTransit" : "LowerTransit") +
                             R"(", "unit": ["JD", "Deg"]})"));
        const std::vector<double> rows = jd(t, "Date-1");
        std::vector<Event> wanted;
        for (const std::vector<double>& row : horizonCsv("paris-2021-transits.csv"))
            if (static_cast<int>(row[2]) == 10 && static_cast<int>(row[3]) == kind && row[0] + row[1] > t0 &&
                row[0] + row[1] <= t0 + 5.0)
                wanted.push_back({row[0] + row[1], kind});
        expectEventsOnRows(rows, jd(t, "Date-2"), wanted, kind == 0 ? "upper" : "lower");
        for (double e : jd(t, kind == 0 ? "UpperTransit-Elevation" : "LowerTransit-Elevation"))
            EXPECT_EQ(e > 0.0, kind == 0) << e;
    }
}

} // namespace
} // namespace orvel::test
