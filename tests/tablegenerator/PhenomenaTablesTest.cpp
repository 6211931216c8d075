// The event tables of one target with or without a reference body
// ("Opposition", "Quadrature", "Conjunction", "MaxElongation", "Stationary",
// "Node") over canned searches: requests accepted and refused, columns and
// units, row placement, missing-value cells, the dates of events,
// "skipEmptyLine", unit overrides, and what each table asks of its search.

#include "PhenomenaTablesSupport.h"

#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/phenomena/OutputConjunctionEqPlanet.h"
#include "orvel/tablegenerator/phenomena/OutputMaxElongation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>

namespace orvel {
namespace {

using namespace tablegenerator;
using test::anyErrorOf;
using test::CannedSearches;
using test::computeCanned;
using test::tt;

constexpr double kPi = 3.14159265358979323846;

// Rows 2024-01-01, 01-11 and 01-21 at 0h TT.
const JulianDay<TT> d0 = tt(2460310.5), d1 = tt(2460320.5), d2 = tt(2460330.5);

std::string request(const std::string& outputs, const std::string& target = R"("id": [499], )") {
    return R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 10, "unit": "Day"}, "countStep": 3,
        "table": {)" +
           target + R"("content": [{)" + (target.empty() ? "" : R"("observer": 399, "frame": "GCRF", )") +
           R"("output": [)" + outputs + "]}]}}";
}

/// The cell's value of type T; a cell of another kind fails with the kind it holds.
template <class T> T cellAs(const ResultCell& cell) {
    if (!std::holds_alternative<T>(cell))
        throw std::logic_error("the cell holds alternative " + std::to_string(cell.index()));
    return std::get<T>(cell);
}

double jdOf(const ResultCell& cell) {
    const JulianDay<TT> t = std::get<JulianDay<TT>>(cellAs<Date>(cell).value());
    return t.date1() + t.date2();
}

double angleOf(const ResultCell& cell) {
    return static_cast<double>(cellAs<Angle>(cell));
}

/// One table key: its output element, how its search is canned with events at given dates, and what
/// the table then shows.
struct TableCase {
    const char* key;
    const char* search;
    bool hasReference;
    bool handsDates;
    const char* extraName; // nullptr: the three shared columns only
    const char* extraUnit;
    std::function<void(CannedSearches&, const std::vector<JulianDay<TT>>&)> can;
    std::vector<std::string> texts;
    std::vector<double> extraValues; // in the default unit
    const char* keys = "";           // the table's keys besides "reference"
};

std::string element(const TableCase& c, const std::string& more = "") {
    return std::string(R"({"type": ")") + c.key + '"' + (c.hasReference ? R"(, "reference": 10)" : "") +
           c.keys + more + "}";
}

std::vector<TableCase> tableCases() {
    const auto bare = [](CannedSearches& s, const std::vector<JulianDay<TT>>& at) { s.dates = at; };
    const std::vector<std::string> five(5, "");
    const auto same = [](const char* text) { return std::vector<std::string>(5, text); };
    return {
        {"Opposition", "opposition", true, true, nullptr, nullptr, bare, same("Opposition"), {}},
        {"Quadrature", "quadrature", true, true, nullptr, nullptr, bare, same("Quadrature"), {}},
        {"Stationary", "stationary", false, true, nullptr, nullptr, bare, same("Stationary"), {}},
        {"Conjunction",
         "conjunction",
         true,
         true,
         nullptr,
         nullptr,
         [](CannedSearches& s, const std::vector<JulianDay<TT>>& at) {
             const ConjunctionPhenomena kinds[] = {
                 ConjunctionPhenomena::Inferior, ConjunctionPhenomena::Superior,
                 ConjunctionPhenomena::Unclassed, ConjunctionPhenomena::Inferior,
                 ConjunctionPhenomena::Superior};
             for (std::size_t i = 0; i < at.size(); ++i)
                 s.conjunctions.emplace_back(at[i], kinds[i]);
         },
         {"InferiorConjunction", "SuperiorConjunction", "Conjunction", "InferiorConjunction",
          "SuperiorConjunction"},
         {}},
        {"Node",
         "node",
         false,
         false,
         "Longitude",
         "Deg360",
         [](CannedSearches& s, const std::vector<JulianDay<TT>>& at) {
             const double longitudes[] = {0.5, -1.0, 3.0, -3.0, 0.0};
             for (std::size_t i = 0; i < at.size(); ++i)
                 s.nodes.emplace_back(at[i],
                                      i % 2 ? NodePhenomena::DescendingNode : NodePhenomena::AscendingNode,
                                      ScalarQuantity<double, Radian>(longitudes[i]));
         },
         {"AscendingNode", "DescendingNode", "AscendingNode", "DescendingNode", "AscendingNode"},
         // Deg360 brings the longitudes of (-pi, pi] into [0, 360).
         {0.5 * 180 / kPi, 360 - 180 / kPi, 3.0 * 180 / kPi, 360 - 3.0 * 180 / kPi, 0.0}},
        {"MaxElongation",
         "elongation",
         true,
         true,
         "Elongation",
         "Deg",
         [](CannedSearches& s, const std::vector<JulianDay<TT>>& at) {
             const double elongations[] = {10, 20, 30, 40, 45};
             for (std::size_t i = 0; i < at.size(); ++i)
                 s.elongations.emplace_back(at[i], ElongationPhenomena::Maximal,
                                            ScalarQuantity<double, DegreeRaw<7>>(elongations[i]));
             // Longitude differences 0 (east), -0.1 rad, 190 and -190 degrees (taken as -170 and 170).
             const std::vector<double> differences{0.0, -0.1, 190 * kPi / 180, 0.2, -190 * kPi / 180};
             s.longitudeDifference_rad = [at, differences](const JulianDay<TT>& t) {
                 for (std::size_t i = 0; i < at.size(); ++i)
                     if (t.date1() == at[i].date1() && t.date2() == at[i].date2())
                         return differences[i];
                 return std::nan("");
             };
         },
         {"EastMaximalElongation", "WestMaximalElongation", "WestMaximalElongation", "EastMaximalElongation",
          "EastMaximalElongation"},
         {10, 20, 30, 40, 45}},
        {"ConjunctionEqPlanet",
         "conjunctionEqPlanet",
         true,
         true,
         "Elongation",
         "Arcsec",
         [](CannedSearches& s, const std::vector<JulianDay<TT>>& at) {
             for (std::size_t i = 0; i < at.size(); ++i)
                 s.conjunctions.emplace_back(at[i], i % 2 ? ConjunctionPhenomena::Superior
                                                          : ConjunctionPhenomena::Inferior);
             // The separation at each date, 1e-5 rad a day from the first event.
             const double first = at[0].date1() + at[0].date2();
             s.elongationAt_rad = [first](const JulianDay<TT>& t) {
                 return (t.date1() + t.date2() - first) * 1e-5;
             };
         },
         {"InferiorConjunction", "SuperiorConjunction", "InferiorConjunction", "SuperiorConjunction",
          "InferiorConjunction"},
         {0.0, 1.25e-5 * 648000 / kPi, 2.5e-5 * 648000 / kPi, 10e-5 * 648000 / kPi, 23e-5 * 648000 / kPi},
         R"(, "planet": 599)"},
    };
}

// At the first row date, twice between the first two row dates, at the second row date (which belongs to
// the first row), after the last row date.
const std::vector<JulianDay<TT>> kEvents{d0, tt(2460311.5, 0.25), tt(2460312.5, 0.5), d1, tt(2460333.5)};

TEST(PhenomenaTables, ColumnsRowsMissingCellsAndDatesOfEvents) {
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(c.key);
        const std::size_t extra = c.extraName ? 1 : 0;
        auto searches = std::make_shared<CannedSearches>();
        c.can(*searches, kEvents);

        // Default columns and units; formats from the units' defaults.
        const TableGeneratorResult plain = computeCanned(request(element(c)), searches);
        std::vector<std::string> names{"Date", "Date", "Body", "Phenomena"},
            units{"JD", "YMDhms", "Integer", "String"};
        if (extra) {
            names.push_back(c.extraName);
            units.push_back(c.extraUnit);
        }
        EXPECT_EQ(plain.names, names);
        EXPECT_EQ(plain.units, units);
        EXPECT_EQ(plain.formats.at(1), std::vector<std::string>{"%4dY %2dM %2dD %2dh %2dm %5.2fs "});
        EXPECT_EQ(searches->last.search, c.search);
        EXPECT_EQ(searches->last.t0.date1() + searches->last.t0.date2(), d0.date1() + d0.date2())
            << std::setprecision(17) << searches->last.t0.date1() << " " << searches->last.t0.date2() << " "
            << searches->last.t1.date1() << " " << searches->last.t1.date2();
        EXPECT_EQ(searches->last.body, 499);
        if (c.hasReference) {
            EXPECT_EQ(searches->last.reference, 10);
        }
        if (*c.keys) {
            EXPECT_EQ(searches->last.planet, 599);
        }
        // Two decimals of seconds in the default date format: a precision of 1 ms.
        EXPECT_DOUBLE_EQ(searches->last.precision_s, 1e-3);

        // Dates as Julian days, beside an output computed on the dates of events.
        std::string units4 = R"(, "unit": ["JD", "Integer", "String")" + std::string(extra ? R"(, ")" : "") +
                             (extra ? c.extraUnit : "") + (extra ? "\"" : "") + "]";
        const TableGeneratorResult table = computeCanned(
            request(element(c, units4) + R"(, {"type": "DayOfYear", "onDatesOfEvents": true})"), searches);
        // Rows: four events under the first row date, the second row date empty, one event under the last.
        EXPECT_EQ(table.rowsPerTime, (std::vector<std::uint64_t>{4, 1, 1}));
        const std::vector<std::size_t> rowOf{0, 1, 2, 3, 5};
        const std::size_t dayOfYear = 4 + extra;
        ASSERT_EQ(table.columns.size(), dayOfYear + 1);
        const std::vector<std::int32_t> eventDays{1, 2, 3, 11, 24};
        for (std::size_t k = 0; k < kEvents.size(); ++k) {
            SCOPED_TRACE(k);
            const std::size_t row = rowOf[k];
            EXPECT_EQ(jdOf(table.columns[1][row]), kEvents[k].date1() + kEvents[k].date2());
            EXPECT_EQ(cellAs<std::int32_t>(table.columns[2][row]), 499);
            EXPECT_EQ(cellAs<std::string>(table.columns[3][row]), c.texts[k]);
            if (extra) {
                EXPECT_NEAR(angleOf(table.columns[4][row]), c.extraValues[k], 1e-9);
            }
            // An output "onDatesOfEvents" stands beside the events, unless the table hands no dates.
            if (c.handsDates) {
                EXPECT_EQ(cellAs<std::int32_t>(table.columns[dayOfYear][row]), eventDays[k]);
            }
        }
        if (!c.handsDates) {
            // Then it is computed at the row dates, one cell on the first row of each row date.
            for (std::size_t row : {1u, 2u, 3u})
                EXPECT_EQ(table.columns[dayOfYear][row].index(), 0u);
            EXPECT_EQ(cellAs<std::int32_t>(table.columns[dayOfYear][0]), 1);
            EXPECT_EQ(cellAs<std::int32_t>(table.columns[dayOfYear][4]), 11);
            EXPECT_EQ(cellAs<std::int32_t>(table.columns[dayOfYear][5]), 21);
        }
        // The empty row date: a row of empty cells, printed as the missing-value cell of each column.
        for (std::size_t col = 1; col < dayOfYear + (c.handsDates ? 1 : 0); ++col)
            EXPECT_EQ(table.columns[col][4].index(), 0u) << col;
        EXPECT_TRUE(std::isnan(jdOf(table.invalidCells[1])));
        EXPECT_EQ(cellAs<std::int32_t>(table.invalidCells[2]), 2147483647);
        EXPECT_EQ(cellAs<std::string>(table.invalidCells[3]), "...");
        if (extra) {
            const Angle missing = cellAs<Angle>(table.invalidCells[4]);
            EXPECT_TRUE(std::isnan(static_cast<double>(missing)));
            EXPECT_EQ(missing.cunit<0>().getUnit(), Unit::getUnitFromName(c.extraUnit));
        }
        // The Julian-day date column gives the precision "accuracy", 1 s by default.
        EXPECT_EQ(searches->last.precision_s, 1.0);

        // Empty lines skipped; then a span without events.
        const TableGeneratorResult skipped =
            computeCanned(request(element(c)), searches, R"({"date": "JD", "skipEmptyLine": true})");
        EXPECT_EQ(skipped.rowsPerTime, (std::vector<std::uint64_t>{4, 1}));
        auto none = std::make_shared<CannedSearches>();
        EXPECT_EQ(computeCanned(request(element(c)), none).rowsPerTime,
                  (std::vector<std::uint64_t>{1, 1, 1}));
        EXPECT_TRUE(computeCanned(request(element(c)), none, R"({"date": "JD", "skipEmptyLine": true})")
                        .rowsPerTime.empty());
    }
}

TEST(PhenomenaTables, RefusedRequests) {
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(c.key);
        auto searches = std::make_shared<CannedSearches>();
        const auto errorOf = [&](const std::string& text, const std::string& format = R"({"date": "JD"})") {
            return anyErrorOf([&] { computeCanned(text, searches, format); });
        };
        const std::string key = c.key;
        EXPECT_EQ(errorOf(request(element(c), "")), "type '" + key + "' should be related to an observer");
        EXPECT_EQ(errorOf(request(element(c), R"("starid": ["HIP-32349"], )")),
                  "type '" + key + "' should be not have a star as target");
        if (c.hasReference) {
            EXPECT_EQ(errorOf(request(R"({"type": ")" + key + R"("})"))
                          .rfind("ConfigReader::get(): missing key 'reference'", 0),
                      0u);
        }
        if (*c.keys) {
            EXPECT_EQ(errorOf(request(R"({"type": ")" + key + R"(", "reference": 10})"))
                          .rfind("ConfigReader::get(): missing key 'planet'", 0),
                      0u);
        }
        // Two outputs handing dates of events.
        if (c.handsDates) {
            EXPECT_EQ(errorOf(request(element(c) + ", " + element(c))),
                      "Date of events are already produced by another content");
        } else
            EXPECT_EQ(errorOf(request(element(c) + ", " + element(c))), "no exception");
        // The search's failure passes unchanged.
        searches->failure = "search failed";
        EXPECT_EQ(errorOf(request(element(c))), "search failed");
        searches->failure.clear();
        if (!c.extraName)
            continue;
        // An unknown unit name fails before the search; a unit that is no angle at the first event only.
        searches->last = {};
        EXPECT_NE(errorOf(request(element(c, R"(, "unit": ["YMDhms", "Integer", "String", "Foo"])")))
                      .find("Unknown unit 'Foo'"),
                  std::string::npos);
        EXPECT_EQ(searches->last.search, "");
        // A unit that is no angle fails also without events, when the column's missing cell is made.
        const std::string km = R"(, "unit": ["YMDhms", "Integer", "String", "Km"])";
        const std::string notAngle = "Unit Km is not in the list Rad, Deg, Deg360";
        EXPECT_EQ(errorOf(request(element(c, km))).rfind(notAngle, 0), 0u);
        c.can(*searches, kEvents);
        EXPECT_EQ(errorOf(request(element(c, km))).rfind(notAngle, 0), 0u);
    }
}

TEST(PhenomenaTables, ExtraColumnsInOtherAngleUnits) {
    // The same angle in radians and in degrees, minutes and seconds.
    for (const TableCase& c : tableCases()) {
        if (!c.extraName)
            continue;
        SCOPED_TRACE(c.key);
        auto searches = std::make_shared<CannedSearches>();
        c.can(*searches, kEvents);
        const TableGeneratorResult rad =
            computeCanned(request(element(c, R"(, "unit": ["JD", "Integer", "String", "Rad"])")), searches);
        const TableGeneratorResult dms = computeCanned(
            request(element(c, R"(, "unit": ["JD", "Integer", "String", "DMS360"])")), searches);
        for (std::size_t row : {0u, 1u, 2u, 3u, 5u}) {
            const Angle r = std::get<Angle>(rad.columns[4][row]);
            const Angle s = std::get<Angle>(dms.columns[4][row]);
            EXPECT_EQ(s.cunit<0>().getUnit(), Unit::Id::DMS360);
            // DMS360 holds the angle in [0, 360).
            EXPECT_NEAR(
                std::remainder(static_cast<double>(s.convertTo(Unit::Id::Rad)) - static_cast<double>(r),
                               2 * kPi),
                0.0, 1e-12);
        }
        EXPECT_NEAR(angleOf(rad.columns[4][0]), c.extraValues[0] * kPi / 180, 1e-12);
    }
}

TEST(PhenomenaTables, ElongationSearchStepAndKinds) {
    struct StepCase {
        int target, reference;
        const char* stepSearch;
        double step_day;
    };
    const StepCase cases[] = {
        {301, 399, nullptr, 0.05}, {399, 301, nullptr, 0.05}, {301, 399, "2", 2.0},
        {299, 10, nullptr, 1.0},   {501, 599, nullptr, 0.05}, {599, 501, nullptr, 0.05},
        {501, 502, nullptr, 0.05}, // two satellites
        {501, 601, nullptr, 1.0},  {499, 10, "0.5", 0.5},
    };
    auto searches = std::make_shared<CannedSearches>();
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.reference));
        std::string output = R"({"type": "MaxElongation", "reference": )" + std::to_string(c.reference);
        if (c.stepSearch)
            output += std::string(R"(, "stepSearch": )") + c.stepSearch;
        computeCanned(request(output + "}", R"("id": [)" + std::to_string(c.target) + "], "), searches);
        EXPECT_EQ(searches->last.step_day, c.step_day);
        EXPECT_EQ(searches->last.kinds, std::vector<std::int32_t>{1}); // greatest elongations only
    }
    // Node passages of both kinds, ascending first.
    computeCanned(request(R"({"type": "Node"})"), searches);
    EXPECT_EQ(searches->last.kinds, (std::vector<std::int32_t>{0, 1}));
}

TEST(PhenomenaTables, OwnKeysAreReadCheckedAndSaved) {
    const auto text = [](const ConfigWriter& writer) {
        std::ostringstream out;
        out << writer;
        return out.str();
    };
    const auto load = [](const std::string& element) {
        OutputMaxElongation table;
        ConfigReader reader = test::readerOf({element.c_str()});
        table.loadConfig(reader);
        return table;
    };
    const OutputMaxElongation without = load(R"({"type": "MaxElongation", "reference": 10})");
    EXPECT_FALSE(without.getStepSearch());
    ConfigWriter saved;
    without.saveConfig(saved);
    const OutputMaxElongation again = load(text(saved));
    EXPECT_EQ(again.getReference().id, 10);
    EXPECT_FALSE(again.getStepSearch());
    EXPECT_EQ(text(saved).find("stepSearch"), std::string::npos);

    const OutputMaxElongation with =
        load(R"({"type": "MaxElongation", "reference": 301, "stepSearch": 0.25})");
    ConfigWriter savedWith;
    with.saveConfig(savedWith);
    EXPECT_EQ(load(text(savedWith)).getStepSearch(), 0.25);

    OutputConjunctionEqPlanet eqPlanet;
    ConfigReader eqReader =
        test::readerOf({R"({"type": "ConjunctionEqPlanet", "reference": 502, "planet": 599})"});
    eqPlanet.loadConfig(eqReader);
    ConfigWriter eqSaved;
    eqPlanet.saveConfig(eqSaved);
    OutputConjunctionEqPlanet eqAgain;
    ConfigReader eqAgainReader = test::readerOf({text(eqSaved).c_str()});
    eqAgain.loadConfig(eqAgainReader);
    EXPECT_EQ(eqAgain.getReference().id, 502);
    EXPECT_EQ(eqAgain.getPlanet().id, 599);

    // A step that is not a positive number would never end the search or find nothing.
    for (const char* step : {"0", "-0.5"})
        EXPECT_EQ(
            anyErrorOf([&] {
                load(std::string(R"({"type": "MaxElongation", "reference": 10, "stepSearch": )") + step +
                     "}");
            }),
            std::string("The key 'stepSearch' of 'MaxElongation' should be a positive number of days, not ") +
                step);
    EXPECT_NE(anyErrorOf([&] {
                  load(R"({"type": "MaxElongation", "reference": 10, "stepSearch": "x"})");
              }).find("stepSearch"),
              std::string::npos);
}

} // namespace
} // namespace orvel
