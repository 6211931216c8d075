// The bound of a table computed whole counts the cells the table holds: for a
// table that skips its empty lines, the rows of its events, however many row
// dates its searches step through; for the others, at least one row per row
// date and as many as the busiest event column needs. A table past the bound
// is refused before any of its rows is laid out, as a refusal by a bound.
//
// The global allocation functions of this test executable are replaced
// (units/AllocationCounter.h) to see the largest allocation of a refusal.

#include "units/AllocationCounter.h"

#include "orvel/engine/BoundError.h"
#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/IndexedResult.h"
#include "orvel/tablegenerator/TableGenerator.h"

#include "TableRequestDriver.h"
#include "TableTestSupport.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <memory>
#include <sstream>
#include <string>

namespace orvel {
namespace {

using namespace tablegenerator;

// Three row dates, 2000-01-01 to 01-03 at 00:00:30 TT.
ConfigTableGenerator requestWith(std::vector<std::shared_ptr<OutputBase>> outputs,
                                 const std::string& format) {
    const std::string text = R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2000-01-01T00:00:30", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Day"}, "countStep": 3, "table": {"content": [{"output": []}]}})";
    const std::string outputFormat = R"({"outputFormat": )" + format + "}";
    ConfigReader reader = test::readerOf({text.c_str(), outputFormat.c_str()});
    ConfigTableGenerator request;
    reader >> request;
    request.table.content[0].output = std::move(outputs);
    return request;
}

TableGenerator::Result compute(const ConfigTableGenerator& request) {
    NullOstream none;
    return TableGenerator::compute(test::timeScaleEngine(), request, none);
}

// `events` events on one row date, given by their indices alone: the bound counts them before any
// cell is placed, so none is needed.
class CountedEvents : public OutputBase {
public:
    CountedEvents(std::size_t events, std::uint64_t row)
        : OutputBase({"String"}, {"%s"}, {"Event"}), events_(events), row_(row) {
        type = "CountedEvents";
    }
    void vcompute(Orvel&, const OutputDates&, const OutputSpan&, const AppliedModel&,
                  VectorResultComputation& result) const override {
        std::vector<ResultCell> none;
        result.emplaceBackString(none, RowIndices(events_, row_));
    }

private:
    std::size_t events_;
    std::uint64_t row_;
};

// Two columns, computed only when the table was let through after the outputs before it.
class NextOutput : public OutputBase {
public:
    NextOutput() : OutputBase({"String", "String"}, {"%s", "%s"}, {"A", "B"}) {
        type = "NextOutput";
        formatGroups = {1, 1};
    }
    void vcompute(Orvel&, const OutputDates&, const OutputSpan&, const AppliedModel&,
                  VectorResultComputation&) const override {
        throw std::runtime_error("the next output runs");
    }
};

TEST(HeldCellsBound, RowsOfEventsJustUnderAndJustOverTheBound) {
    // The date column, one event column and the two columns of the next output: 4 columns, so that
    // 1,250,000 rows are exactly 5,000,000 cells. Without skipped lines, the two row dates without
    // events add a row each.
    struct Case {
        const char* format;
        std::size_t events;
        std::string outcome;
    };
    const std::string refused = "A table may not hold more than 5000000 cells (requested: 1250001 rows of 4 "
                                "columns)";
    const Case cases[] = {
        {R"({"date": "JD", "skipEmptyLine": true})", 1250000, "the next output runs"},
        {R"({"date": "JD", "skipEmptyLine": true})", 1250001, refused},
        {R"({"date": "JD"})", 1249998, "the next output runs"},
        {R"({"date": "JD"})", 1249999, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.events));
        const ConfigTableGenerator request = requestWith(
            {std::make_shared<CountedEvents>(c.events, 0), std::make_shared<NextOutput>()}, c.format);
        std::string outcome = "no exception";
        bool byBound = false;
        double requested = 0.0;
        const std::size_t largest = test::largestAllocationOf([&] {
            try {
                compute(request);
            } catch (const std::exception& error) {
                outcome = error.what();
                if (const auto* bound = dynamic_cast<const BoundExceeded*>(&error)) {
                    byBound = bound->bound() == BoundExceeded::Bound::TableCells && bound->limit() == 5e6;
                    requested = bound->requested();
                }
            }
        });
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == refused) {
            EXPECT_TRUE(byBound);
            EXPECT_EQ(requested, 1250001.0 * 4);
            // The event column's indices are 8 bytes an event; one column of the refused rows would be
            // 168 bytes a row.
            EXPECT_LT(largest, c.events * sizeof(ResultCell) / 8) << "a column of the refused rows";
        }
    }
}

TEST(HeldCellsBound, ATableSkippingEmptyLinesIsNotBoundedByItsRowDates) {
    // 1,666,667 row dates by a minute and two event columns: 5,000,001 cells of row dates, but two rows.
    const std::string text = R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"},
        "step": {"value": 1, "unit": "Minute"}, "countStep": 1666667, "table": {"content": [{"output": []}]}})";
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        const std::string format = std::string(R"({"outputFormat": {"date": "JD", "skipEmptyLine": )") +
                                   (skip ? "true" : "false") + "}}";
        ConfigReader reader = test::readerOf({text.c_str(), format.c_str()});
        ConfigTableGenerator request;
        reader >> request;
        request.table.content[0].output = {std::make_shared<CountedEvents>(0, 0),
                                           std::make_shared<CountedEvents>(0, 0)};
        const std::string outcome = test::anyErrorOf([&] {
            const TableGenerator::Result result = compute(request);
            EXPECT_EQ(result.columns.at(0).size(), 0u);
        });
        EXPECT_EQ(outcome, skip
                               ? "no exception"
                               : "A table may not hold more than 5000000 cells (requested: 1666667 rows of 3 "
                                 "columns)");
    }
}

TEST(HeldCellsBound, ADateColumnThatCannotBeWrittenFailsBeforeTheOutputs) {
    // Only the row dates with rows get date cells, once known; the first is written at once.
    const ConfigTableGenerator request =
        requestWith({std::make_shared<NextOutput>()}, R"({"date": "JD", "skipEmptyLine": true})");
    ConfigTableGenerator inUtc = request;
    inUtc.dates.setTimeScale("UTC");
    EXPECT_EQ(test::anyErrorOf([&] { compute(inUtc); }),
              "Julian Date may not be expressed in UTC (leap-second problem) ");
}

// Column 0 the dates, then columns given by their indices (none: one cell per row date).
IndexedResult columnsOf(const std::vector<std::optional<RowIndices>>& columns, std::uint64_t numberOfDates) {
    IndexedResult indexed;
    indexed.result.hasDate = true;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::vector<ResultCell> cells;
        const std::size_t count = columns[c] ? columns[c]->size() : numberOfDates;
        for (std::size_t k = 0; k < count; ++k)
            cells.emplace_back(std::to_string(c) + "." + std::to_string(k));
        indexed.computation.emplaceBackString(cells, columns[c]);
        indexed.result.formats.push_back({"%s"});
    }
    return indexed;
}

std::vector<std::vector<std::string>> rowsOf(const TableGenerator::Result& result) {
    std::vector<std::vector<std::string>> rows(result.columns.at(0).size());
    for (const auto& column : result.columns)
        for (std::size_t r = 0; r < rows.size(); ++r)
            rows[r].push_back(std::holds_alternative<std::string>(column.at(r))
                                  ? std::get<std::string>(column.at(r))
                                  : "-");
    return rows;
}

// Columns given by their indices (none: one cell per row date) of a number of row dates.
using Columns = std::vector<std::optional<RowIndices>>;
struct LayoutCase {
    const char* what;
    Columns columns;
    std::uint64_t dates;
};

TEST(HeldCellsBound, RowsCountedBeforeTheLayoutAreThoseOfTheLayout) {
    // The worked example of the layout (events 0 0 2 of three row dates), a second event column busier
    // on another date, events past the last row date, and a column at every date.
    const LayoutCase cases[] = {
        {"worked example", {std::nullopt, RowIndices{0, 0, 2}}, 3},
        {"two event columns", {std::nullopt, RowIndices{0, 0, 2}, RowIndices{2, 2, 2, 4}}, 6},
        {"no event", {std::nullopt, RowIndices{}}, 4},
        {"a column at every date", {std::nullopt, RowIndices{1, 1}, std::nullopt}, 3},
    };
    for (const auto& c : cases) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (skip ? ", skipping empty lines" : ""));
            IndexedResult whole = columnsOf(c.columns, c.dates);
            const std::uint64_t counted = whole.countRows(skip, c.dates);
            whole.scatter(skip, c.dates);
            EXPECT_EQ(counted, whole.result.columns.at(0).size());
            if (!skip)
                continue;
            // The layout of the row dates with rows alone is the layout of all row dates.
            IndexedResult kept = columnsOf(c.columns, c.dates);
            const std::vector<std::uint64_t> dates = kept.keepRowDatesWithRows(c.dates);
            std::vector<ResultCell> dateCells;
            for (std::uint64_t t : dates)
                dateCells.emplace_back("0." + std::to_string(t));
            kept.computation.results.at(0).values = std::move(dateCells);
            kept.scatter(true, dates.size());
            EXPECT_EQ(rowsOf(kept.result), rowsOf(whole.result));
            EXPECT_EQ(kept.result.rowsPerTime, whole.result.rowsPerTime);
        }
    }
    // An event past the row dates is refused as the layout refuses it.
    const IndexedResult past = columnsOf({std::nullopt, RowIndices{0, 3}}, 3);
    EXPECT_THROW(past.countRows(true, 3), std::out_of_range);
}

TEST(HeldCellsBound, RowsCountedOutputByOutputAreThoseOfTheLayout) {
    // The rows are counted from the columns each output adds: after every column, the count is that of
    // the layout of the columns so far. A later column busier on a date already counted, a column at
    // every date after events, and a date column that gives no row when empty lines are skipped.
    const LayoutCase cases[] = {
        {"busier later", {std::nullopt, RowIndices{0, 2}, RowIndices{2, 2, 2}, RowIndices{0, 0, 2}}, 4},
        {"every date after events",
         {std::nullopt, RowIndices{1, 1, 3}, std::nullopt, RowIndices{1, 1, 1}},
         5},
        {"no events", {std::nullopt, RowIndices{}, RowIndices{}}, 3},
    };
    for (const auto& c : cases) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (skip ? ", skipping empty lines" : ""));
            const IndexedResult all = columnsOf(c.columns, c.dates);
            HeldRows held(skip, skip, c.dates);
            VectorResultComputation growing;
            for (std::size_t n = 1; n <= c.columns.size(); ++n) {
                const ResultComputation& column = all.computation.results[n - 1];
                std::vector<ResultCell> cells = column.values;
                growing.emplaceBackString(cells, column.indices);
                held.add(growing);
                IndexedResult laidOut = columnsOf(Columns(c.columns.begin(), c.columns.begin() + n), c.dates);
                laidOut.scatter(skip, c.dates);
                EXPECT_EQ(held.rows(), laidOut.result.columns.at(0).size()) << n << " columns";
            }
        }
    }
    // An event past the row dates is refused when its column is taken in.
    VectorResultComputation past;
    std::vector<ResultCell> cells(2);
    past.emplaceBackString(cells, RowIndices{0, 3});
    HeldRows held(true, true, 3);
    EXPECT_THROW(held.add(past), std::out_of_range);
}

TEST(HeldCellsBound, AnOutputWithACellAtEveryRowDateIsBoundedBeforeAnyIsComputed) {
    // 1,666,667 row dates by a minute, empty lines skipped, an output of events that finds none and one
    // more output: 5,000,001 cells of three columns when every row date has a row. The number of row
    // dates is given: the refusal comes before any of them is built, whatever the order of the outputs.
    const struct {
        const char* output;
        bool eventsFirst;
    } cases[] = {
        // On the dates of events, before any output that gives them: computed on the row dates.
        {R"({"type": "DayOfYear", "onDatesOfEvents": true})", false},
        {R"({"type": "DayOfYear"})", true},
        // A table kind of a cell at every date that is not computed by pieces of rows.
        {R"({"type": "TimeTransformation", "outputTimescale": "TT", "unit": ["JD"], "format": ["%.2fT"]})",
         false},
        {R"({"type": "TimeTransformation", "outputTimescale": "TT", "unit": ["JD"], "format": ["%.2fT"]})",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.output) + (c.eventsFirst ? " after the events" : ""));
        const std::string text = R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
            "startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"},
            "step": {"value": 1, "unit": "Minute"}, "countStep": 1666667,
            "outputFormat": {"date": "JD", "skipEmptyLine": true}, "table": {"content": [{"output": [)" +
                                 std::string(c.output) + "]}]}}";
        ConfigReader reader = test::readerOf({text.c_str()});
        ConfigTableGenerator request;
        reader >> request;
        std::vector<std::shared_ptr<OutputBase>>& outputs = request.table.content.at(0).output;
        outputs.insert(c.eventsFirst ? outputs.begin() : outputs.end(),
                       std::make_shared<CountedEvents>(0, 0));
        std::string outcome;
        const std::size_t largest =
            test::largestAllocationOf([&] { outcome = test::anyErrorOf([&] { compute(request); }); });
        EXPECT_EQ(outcome,
                  "A table may not hold more than 5000000 cells (requested: 1666667 rows of 3 columns)");
        EXPECT_LT(largest, std::size_t{1666667}) << "something in proportion to the row dates";
    }
}

// The desktop's seasons over its whole epoch by 10 minutes (3,418,561 row dates, empty lines skipped),
// with the day of the year (UTC) of each event computed "onDatesOfEvents" before or after the seasons.
std::string seasonsWithDayOfYear(bool dayOfYearFirst) {
    const std::string cases = std::string(ORVEL_TEST_DIR) + "/cases/";
    Json::Value request;
    std::istringstream(test::readTextFile(cases + "listing-seasons/request.json")) >> request;
    Json::Value& outputs = request["table"]["content"][0]["output"];
    Json::Value dayOfYear;
    dayOfYear["type"] = "DayOfYear";
    dayOfYear["timescale"] = "UTC";
    dayOfYear["onDatesOfEvents"] = true;
    Json::Value ordered(Json::arrayValue);
    if (dayOfYearFirst)
        ordered.append(dayOfYear);
    ordered.append(outputs[0]);
    if (!dayOfYearFirst)
        ordered.append(dayOfYear);
    outputs = ordered;
    ConfigReader reader = test::makeRequestReader(Json::writeString(Json::StreamWriterBuilder(), request),
                                                  test::readTextFile(cases + "library-de405.json"),
                                                  std::string(ORVEL_TEST_DIR) + "/../..");
    const std::unique_ptr<Orvel> engine = test::makeEngine(reader);
    return test::computeTableJson(*engine, reader);
}

// The day of the year of "YYYY-MM-DD ..." in the proleptic Gregorian calendar.
int dayOfYearOf(const std::string& date) {
    const int year = std::stoi(date.substr(0, 4)), month = std::stoi(date.substr(5, 2)),
              day = std::stoi(date.substr(8, 2));
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return before[month - 1] + day + (leap && month > 2 ? 1 : 0);
}

TEST(HeldCellsBound, SeasonsWithAnOutputOnTheirDatesInEitherOrder) {
    // After the seasons, the day of the year stands beside each of them: the listing of the release
    // before, cell for cell, with one column more.
    const test::TableRows listing = test::readTableRows(seasonsWithDayOfYear(false));
    const test::TableRows expected = test::readTableRows(
        test::readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/listing-seasons/expected.json"));
    ASSERT_EQ(listing.rows.size(), expected.rows.size());
    for (std::size_t r = 0; r < listing.rows.size(); ++r) {
        SCOPED_TRACE(r);
        const auto& row = listing.rows[r];
        for (const char* name : {"Date-1", "Date-2", "EquinoxSolstice-3"})
            EXPECT_EQ(row.at(name), expected.rows[r].at(name));
        EXPECT_EQ(std::stoi(row.at("DayOfYear-4")), dayOfYearOf(row.at("Date-2")));
    }
    // Before them, it is computed at every row date: the table holds every row date, and is refused
    // once the row dates are built (16 bytes a date), before any output computes (168 bytes a cell).
    std::string outcome;
    const std::size_t largest =
        test::largestAllocationOf([&] { outcome = test::anyErrorOf([&] { seasonsWithDayOfYear(true); }); });
    EXPECT_EQ(outcome, "A table may not hold more than 5000000 cells (requested: 3418561 rows of 4 columns)");
    EXPECT_LT(largest, 3418561 * sizeof(ResultCell) / 4) << "a column of the row dates' cells";
}

TEST(HeldCellsBound, ASetPastTheBoundIsRefusedBeforeItsTextsAreRead) {
    // 50,001 dates of 101 columns (the date column and 100 calendar outputs): 5,050,101 cells. The
    // request's reader would copy every text; the refusal comes from their number alone.
    const std::size_t texts = 50001;
    std::string set;
    for (std::size_t i = 0; i < texts; ++i)
        set += std::string(i ? ", " : "") + "\"" + std::to_string(2451545 + i) + ".0\"";
    std::string outputs;
    for (int i = 0; i < 100; ++i)
        outputs += std::string(i ? ", " : "") + R"({"type": "DayOfWeek"})";
    const std::string text = R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "setDate": {"value": [)" +
                             set + R"(], "unit": "JD", "timescale": "TT"},
        "outputFormat": {"date": "JD"}, "table": {"content": [{"output": [)" +
                             outputs + "]}]}}";
    ConfigReader reader = test::readerOf({text.c_str()});
    std::string outcome;
    const std::size_t largest = test::largestAllocationOf([&] {
        outcome = test::anyErrorOf([&] { TableGenerator::compute(test::timeScaleEngine(), reader); });
    });
    EXPECT_EQ(outcome, "A table may not hold more than 5000000 cells (requested: 50001 rows of 101 columns)");
    EXPECT_LT(largest, texts * sizeof(std::string)) << "the texts of the set were copied";
}

TEST(HeldCellsBound, TheDatesBoundIsARefusalByABound) {
    const std::string text = R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"},
        "step": {"value": 1, "unit": "Second"}, "countStep": 10000001, "outputFormat": {"date": "JD"},
        "table": {"content": [{"output": [{"type": "DayOfWeek"}]}]}})";
    // A per-date table, computed by pieces: no bound on its cells, the bound on its dates.
    ConfigReader reader = test::readerOf({text.c_str()});
    try {
        TableGenerator::computeByRows(test::timeScaleEngine(), reader, TableGenerator::kRowsPerPiece,
                                      [](const TableGenerator::Result&, std::size_t, std::size_t) {});
        ADD_FAILURE() << "no exception";
    } catch (const BoundRuntimeError& error) {
        EXPECT_STREQ(error.what(), "A sequence of dates may not hold more than 10000000 dates (requested: "
                                   "10000001)");
        EXPECT_EQ(error.bound(), BoundExceeded::Bound::SequenceDates);
        EXPECT_EQ(error.limit(), 1e7);
        EXPECT_EQ(error.requested(), 10000001.0);
    }
}

} // namespace
} // namespace orvel
