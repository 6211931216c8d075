// The computation the phenomena tables share: row placement of events,
// the "Date" cells and flag, the missing-value cells of each column, and the
// hand-over of the event dates.

#include "orvel/tablegenerator/phenomena/EventTable.h"

#include "orvel/tablegenerator/TableGeneratorResult.h"

#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel {
namespace {

using namespace tablegenerator;
using test::tt;

/// An output with the three shared columns and an angle column, dates in the unit given.
class EventOutput : public OutputObserver {
public:
    // The date unit is the only part that varies, since the tests use it to change the default
    // rounding flag of the "Date" column.
    explicit EventOutput(const std::string& dateUnit)
        : OutputObserver({dateUnit, "Integer", "String", "Deg"}, {},
                         {"Date", "Body", "Phenomena", "Elongation"}) {
        // Set by hand because no configuration is loaded; the message about a wrong number of
        // cells quotes it.
        type = "EventOutput";
        // One format for each of the four columns.
        formatGroups = {1, 1, 1, 1};
        // TT is the scale of the event dates, so the "JD" cells hold them unconverted and can be
        // compared exactly.
        setTimeScaleInForce("TT");
    }
};

// The missing-value cells cover the columns after "Date", and their number is also the number of
// cells an event must have. The dates are handed over, and the rounding flag is left to the date
// unit.
EventColumns sharedColumns() {
    return {{missingInteger(), missingText(), missingAngle(Unit::Id::Deg)}, true, std::nullopt};
}

// The cells follow the order of the columns after "Date". The date is kept apart, because
// fileEvents makes the "Date" cell from it.
TableEvent event(const JulianDay<TT>& date, const char* text) {
    return {date,
            {bodyCell(NaifIdBody(499)), ResultCell(std::string(text)),
             angleCell(1.0, Unit::Id::Deg, Unit::Id::Deg)}};
}

// Works only for a Julian day in TT; std::get throws for any other kind of cell.
double julianDay(const ResultCell& cell) {
    const JulianDay<TT> t = std::get<JulianDay<TT>>(std::get<Date>(cell).value());
    return t.date1() + t.date2();
}

TEST(EventTable, PlacesEventsUnderTheLastRowDateBeforeThem) {
    // Rows on three days at 0h TT.
    const OutputDates rows{tt(2460000.5), tt(2460001.5), tt(2460002.5)};
    struct Case {
        const char* what;
        JulianDay<TT> date;
        std::uint64_t row;
    };
    // An event goes under the last row strictly before it, so one exactly at the second row date
    // still belongs to row 0, and 1e-9 day later it moves to row 1. An event with no row before it
    // goes to row 0 too, where findIndexOfTime would answer that there is none.
    const std::vector<Case> cases{
        {"before the first row date", tt(2459999.5, 0.25), 0},
        {"at the first row date", tt(2460000.5), 0},
        {"first of two between two row dates", tt(2460000.5, 0.25), 0},
        {"second of two between two row dates", tt(2460000.5, 0.75), 0},
        {"at the second row date", tt(2460001.5), 0},
        {"just after the second row date", tt(2460001.5, 1e-9), 1},
        {"at the last row date", tt(2460002.5), 1},
        {"after the last row date", tt(2460010.5), 2},
    };
    std::vector<TableEvent> events;
    for (const Case& c : cases)
        events.push_back(event(c.date, c.what));
    const EventOutput output("JD");
    VectorResultComputation result;
    fileEvents(output, sharedColumns(), rows, events, test::timeScaleModels(), result);

    // "Date" and the three columns of the event cells. The checks are ASSERTs because the code
    // below indexes these lists and dereferences the indices.
    ASSERT_EQ(result.results.size(), 4u);
    for (const ResultComputation& column : result.results) {
        ASSERT_TRUE(column.indices);
        ASSERT_EQ(column.values.size(), cases.size());
        EXPECT_TRUE(column.round);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ((*result.results[0].indices)[i], cases[i].row);
        EXPECT_EQ(julianDay(result.results[0].values[i]), cases[i].date.date1() + cases[i].date.date2());
        // The text is unique to each case, so this also shows that the cells stayed with their own
        // event.
        EXPECT_EQ(std::get<std::string>(result.results[2].values[i]), cases[i].what);
    }
    ASSERT_TRUE(result.dateOfEvents);
    ASSERT_EQ(result.dateOfEvents->size(), cases.size());
    EXPECT_EQ((*result.dateOfEvents)[3].date2(), 0.25);

    // Missing-value cells: the date format's missing entry, 2147483647, "...", a NaN angle in the unit.
    EXPECT_TRUE(std::isnan(julianDay(result.results[0].invalid)));
    EXPECT_EQ(std::get<std::int32_t>(result.results[1].invalid), 2147483647);
    EXPECT_EQ(std::get<std::string>(result.results[2].invalid), "...");
    const Angle missing = std::get<Angle>(result.results[3].invalid);
    EXPECT_TRUE(std::isnan(static_cast<double>(missing)));
    EXPECT_EQ(missing.cunit<0>().getUnit(), Unit::Id::Deg);
}

TEST(EventTable, DateFlagAndHandOverOfDates) {
    const OutputDates rows{tt(2460000.5)};
    const std::vector<TableEvent> events{event(tt(2460000.5, 0.5), "e")};
    // The "Date" flag is false for "YMD" only, unless the table sets it.
    for (const auto& [unit, flag] :
         std::vector<std::pair<std::string, bool>>{{"YMD", false}, {"YMDhms", true}, {"JD", true}}) {
        // A new result for each unit, since a second hand-over of dates into the same one would be
        // refused.
        VectorResultComputation result;
        fileEvents(EventOutput(unit), sharedColumns(), rows, events, test::timeScaleModels(), result);
        EXPECT_EQ(result.results[0].round, flag) << unit;
    }
    // The table's own false overrides the true that "YMDhms" gives by default, and with handDates
    // off the list of dates stays unset.
    EventColumns fixed = sharedColumns();
    fixed.dateRounding = false;
    fixed.handDates = false;
    VectorResultComputation kept;
    fileEvents(EventOutput("YMDhms"), fixed, rows, events, test::timeScaleModels(), kept);
    EXPECT_FALSE(kept.results[0].round);
    EXPECT_FALSE(kept.dateOfEvents);

    // No event: empty columns, an empty list of dates handed all the same.
    VectorResultComputation none;
    fileEvents(EventOutput("JD"), sharedColumns(), rows, {}, test::timeScaleModels(), none);
    ASSERT_EQ(none.results.size(), 4u);
    EXPECT_TRUE(none.results[1].values.empty());
    EXPECT_TRUE(none.results[1].indices->empty());
    // Set but empty, which is not the same as unset: the next check depends on it.
    ASSERT_TRUE(none.dateOfEvents);
    EXPECT_TRUE(none.dateOfEvents->empty());

    // A second output handing dates in the same table computation.
    EXPECT_EQ(test::anyErrorOf([&] {
                  // The result is reused on purpose. The empty list handed over before already
                  // counts as produced, so a second output is refused even though the first had no
                  // events.
                  fileEvents(EventOutput("JD"), sharedColumns(), rows, events, test::timeScaleModels(), none);
              }),
              "Date of events are already produced by another content");
}

TEST(EventTable, RefusesEventsWithTheWrongNumberOfCellsBeforeHandingAnything) {
    std::vector<TableEvent> events{event(tt(2460000.5), "e")};
    // Leaves two cells for the three columns after "Date".
    events[0].cells.pop_back();
    VectorResultComputation result;
    EXPECT_EQ(test::anyErrorOf([&] {
                  fileEvents(EventOutput("JD"), sharedColumns(), {tt(2460000.5)}, events,
                             test::timeScaleModels(), result);
              }),
              "The output 'EventOutput' gave an event 2 cells for 3 columns");
    // The count is checked before anything is stored, so a refused call leaves neither columns nor
    // dates in the result.
    EXPECT_TRUE(result.results.empty());
    EXPECT_FALSE(result.dateOfEvents);
}

} // namespace
} // namespace orvel
