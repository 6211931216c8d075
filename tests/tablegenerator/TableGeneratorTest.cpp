// The table computation: progress text, the table without date column, the
// outputs' own time scales and start hours, the dates of events and the
// outputs computed on them, targets, the defaults put in force, and the check
// of the columns an output appends.

#include "orvel/tablegenerator/TableGenerator.h"

#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/GeneratorBase.h"

#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvel {
namespace {

using namespace tablegenerator;
using test::anyErrorOf;
using test::readerOf;

std::string requestText(const std::string& table, const std::string& extra = "") {
    return R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2000-01-01T00:00:30", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Day"}, "countStep": 3, )" +
           extra + R"("table": )" + table + "}";
}

ConfigTableGenerator readRequest(const std::string& text, const char* outputFormat = R"({"date": "JD"})") {
    const std::string format = std::string(R"({"outputFormat": )") + outputFormat + "}";
    ConfigReader reader = readerOf({text.c_str(), format.c_str()});
    ConfigTableGenerator request;
    reader >> request;
    return request;
}

TableGenerator::Result computeRequest(const ConfigTableGenerator& request, std::ostream* messages = nullptr) {
    NullOstream none;
    return TableGenerator::compute(test::timeScaleEngine(), request, messages ? *messages : none);
}

std::int32_t intAt(const TableGenerator::Result& result, std::size_t column, std::size_t row) {
    return std::get<std::int32_t>(result.columns.at(column).at(row));
}

/// A fake event table: events at given TT dates, one text cell each, beside the last row date before them.
class FakeEvents : public OutputBase {
public:
    explicit FakeEvents(std::vector<JulianDay<TT>> events)
        : OutputBase({"String"}, {"%s"}, {"Event"}), events_(std::move(events)) {
        type = "FakeEvents";
    }
    void vcompute(Orvel&, const OutputDates& dates, const OutputSpan&, const AppliedModel&,
                  VectorResultComputation& result) const override {
        std::vector<ResultCell> cells;
        RowIndices indices;
        for (std::size_t i = 0; i < events_.size(); ++i) {
            cells.emplace_back("e" + std::to_string(i));
            const std::uint64_t row = findIndexOfTime(dates, events_[i]);
            indices.push_back(row == ~std::uint64_t{0} ? 0 : row);
        }
        result.setDateOfEvents(events_);
        result.emplaceBackString(cells, indices);
    }

private:
    std::vector<JulianDay<TT>> events_;
};

/// One double per date it is given (the date's Julian day), optionally on the dates of events; records
/// whether it was given a target.
class FakeValues : public OutputBase {
public:
    FakeValues(bool onEvents, int columns = 1)
        : OutputBase({"Scalar"}, {"%5.3fN"}, {"Value"}), columns_(columns) {
        type = "FakeValues";
        onDatesOfEvents = onEvents;
    }
    void vcompute(Orvel&, const OutputDates& dates, const OutputSpan&, const AppliedModel&,
                  VectorResultComputation& result) const override {
        for (int c = 0; c < columns_; ++c) {
            std::vector<ResultCell> cells;
            for (const JulianDay<TT>& date : dates)
                cells.emplace_back(date.date1() + date.date2());
            result.emplaceBackScalar<double>(cells, std::nullopt);
        }
    }
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer&, const AppliedModel& models,
                     VectorResultComputation& result) const override {
        lastTarget = target.id;
        vcompute(engine, dates, span, models, result);
    }
    mutable int lastTarget = 0;

private:
    int columns_;
};

TEST(TableGenerator, ProgressTextAndDefaultsInForce) {
    const ConfigTableGenerator request = readRequest(requestText(
        R"({"content": [{"output": [{"type": "DayOfWeek"}]}, {"output": [{"type": "DayOfYear", "timescale": "UTC",
            "models": ["TimeScale-TAImUTC-SOFA"]}]}]})"));
    std::ostringstream messages;
    const TableGenerator::Result result = computeRequest(request, &messages);
    EXPECT_EQ(messages.str(), "    processing the output 'DayOfWeek' ...\n\n\n"
                              "    processing the output 'DayOfYear' ...\n\n\n");
    // The caller's request shares the outputs: the defaults stay in force in them; own values are kept.
    const OutputBase& first = *request.table.content[0].output[0];
    EXPECT_EQ(first.getTimeScaleInForce(), "TT");
    EXPECT_EQ(first.getModelsInForce(), std::vector<std::string>{"TimeScale-TAImUTC-SOFA"});
    EXPECT_EQ(request.table.content[1].output[0]->getTimeScaleInForce(), "UTC");
    EXPECT_EQ(result.timescales, (std::vector<std::string>{"TT", "TT", "UTC"}));
    EXPECT_EQ(result.types, (std::vector<std::string>{"JD", "DayOfWeek", "DayOfYear"}));
    EXPECT_EQ(result.names, (std::vector<std::string>{"Date", "DayOfWeek", "DayOfYear"}));
    EXPECT_EQ(result.modelNames, std::vector<std::string>{"TimeScale-TAImUTC-SOFA"});
    EXPECT_TRUE(result.hasDate);
    EXPECT_EQ(result.rowsPerTime, (std::vector<std::uint64_t>{1, 1, 1}));
}

TEST(TableGenerator, OutputsReadTheDatesInTheirOwnScaleAndStartHour) {
    // Rows at 00:00:30 TT. The DayOfYear in UTC reads "2000-01-01T00:00:30" as UTC: day 1, while the
    // TT row date seen in UTC falls on 1999-12-31 (day 365).
    const TableGenerator::Result result = computeRequest(readRequest(requestText(
        R"({"content": [{"output": [{"type": "DayOfYear", "timescale": "UTC"},
            {"type": "JulianDayInteger", "startHour": "12 0 0"}]}]})")));
    EXPECT_EQ(intAt(result, 1, 0), 1);
    EXPECT_EQ(std::get<std::int64_t>(result.columns.at(2).at(0)), 2451545);
    // The date column never takes the start hour: the rows stay at 00:00:30.
    const JulianDay<TT> row = std::get<JulianDay<TT>>(std::get<Date>(result.columns[0][0]).value());
    EXPECT_NEAR(row.date1() + row.date2(), 2451544.5 + 30.0 / 86400, 1e-9);
    EXPECT_EQ(anyErrorOf([] {
                  computeRequest(readRequest(
                      requestText(R"({"content": [{"output": [{"type": "JulianDayInteger"}]}]})")));
              }).find("'type' :'JulianDayInteger' should be called at time 12h"),
              0u);
}

TEST(TableGenerator, WithoutDateColumn) {
    const TableGenerator::Result result =
        computeRequest(readRequest(requestText(R"({"content": [{"output": [{"type": "DayOfWeek"}]}]})"),
                                   R"({"date": "JD", "formatDate": ""})"));
    EXPECT_FALSE(result.hasDate);
    ASSERT_EQ(result.columns.size(), 1u);
    EXPECT_EQ(intAt(result, 0, 0), 5); // 2000-01-01 is a Saturday
    EXPECT_TRUE(result.rowsPerTime.empty());
    EXPECT_EQ(result.types, std::vector<std::string>{"DayOfWeek"});
}

ConfigTableGenerator withOutputs(std::vector<std::shared_ptr<OutputBase>> outputs, const char* format,
                                 const std::string& table = R"({"content": [{"output": []}]})") {
    ConfigTableGenerator request = readRequest(requestText(table), format);
    request.table.content[0].output = std::move(outputs);
    return request;
}

TEST(TableGenerator, OutputsOnTheDatesOfEvents) {
    // Rows 2000-01-01, 01-02, 01-03 at 00:00:30 TT; events before the first row, on 01-01 12h and twice on
    // 01-03: more events than rows.
    const std::vector<JulianDay<TT>> events{test::tt(2451543.5, 0.5), test::tt(2451544.5, 0.5),
                                            test::tt(2451546.5, 0.25), test::tt(2451546.5, 0.75)};
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        const TableGenerator::Result result = computeRequest(
            withOutputs({std::make_shared<FakeEvents>(events), std::make_shared<FakeValues>(true)},
                        skip ? R"({"date": "JD", "skipEmptyLine": true})" : R"({"date": "JD"})"));
        // Each value stands beside its event: rows (d0 e0 e1) (d1 -) (d2 e2) (d2 e3), or without d1.
        const std::vector<double> days{2451544.0, 2451545.0, 2451546.75, 2451547.25};
        const std::vector<std::size_t> rowsOfEvents =
            skip ? std::vector<std::size_t>{0, 1, 2, 3} : std::vector<std::size_t>{0, 1, 3, 4};
        EXPECT_EQ(result.rowsPerTime,
                  skip ? (std::vector<std::uint64_t>{2, 2}) : (std::vector<std::uint64_t>{2, 1, 2}));
        for (std::size_t k = 0; k < events.size(); ++k) {
            EXPECT_EQ(std::get<std::string>(result.columns.at(1).at(rowsOfEvents[k])),
                      "e" + std::to_string(k));
            EXPECT_EQ(std::get<double>(result.columns.at(2).at(rowsOfEvents[k])), days[k]) << k;
        }
    }
    // Placed first, an output on the dates of events computes on its own dates (the rows).
    const TableGenerator::Result first =
        computeRequest(withOutputs({std::make_shared<FakeValues>(true)}, R"({"date": "JD"})"));
    EXPECT_NEAR(std::get<double>(first.columns.at(1).at(2)), 2451546.5 + 30.0 / 86400, 1e-9);
    // Two outputs giving dates of events.
    EXPECT_EQ(anyErrorOf([&] {
                  computeRequest(withOutputs(
                      {std::make_shared<FakeEvents>(events), std::make_shared<FakeEvents>(events)},
                      R"({"date": "JD"})"));
              }),
              "Date of events are already produced by another content");
}

TEST(TableGenerator, ColumnsMustMatchTheFormatLists) {
    // An output that appends two columns for its one format list would shift every later column's formats.
    EXPECT_EQ(anyErrorOf([] {
                  computeRequest(withOutputs({std::make_shared<FakeValues>(false, 2)}, R"({"date": "JD"})"));
              }),
              "The output 'FakeValues' appended 2 columns for 1 format lists");
}

TEST(TableGenerator, TargetsAndObservers) {
    auto values = std::make_shared<FakeValues>(false);
    const TableGenerator::Result result = computeRequest(
        withOutputs({values}, R"({"date": "JD"})",
                    R"({"id": [301, 10], "content": [{"frame": "GCRF", "observer": 399, "output": []}]})"));
    EXPECT_EQ(values->lastTarget, 301);
    EXPECT_EQ(result.columns.size(), 2u);

    const std::string withTarget =
        requestText(R"({"id": [10], "content": [{"output": [{"type": "DayOfWeek"}]}]})");
    EXPECT_EQ(anyErrorOf([&] { computeRequest(readRequest(withTarget)); }),
              "In the section\n{\n  \"output\" : \n  [\n    {\n      \"format\" : \n      [\n        \" "
              "%1dN\"\n      ],\n"
              "      \"type\" : \"DayOfWeek\",\n      \"unit\" : \n      [\n        \"DayOfWeek\"\n      ]\n "
              "   }\n  ]\n}\n"
              "\n'frame' and 'observer' are missing. 'id' is present\n");
    const std::string withoutTarget =
        requestText(R"({"content": [{"frame": "GCRF", "observer": 399, "output": []}]})");
    const std::string message = anyErrorOf([&] { computeRequest(readRequest(withoutTarget)); });
    EXPECT_EQ(message.rfind("In the section\n", 0), 0u);
    EXPECT_NE(message.find("\n'id' is missing. An observer is present \n"), std::string::npos) << message;
}

TEST(TableGenerator, ThroughTheReader) {
    ConfigReader reader = readerOf({requestText(R"({"content": [{"output": [{"type": "DayOfYear"}]}]})",
                                                R"("outputFormat": {"date": "YMD"}, )")
                                        .c_str()});
    const TableGenerator::Result result = TableGenerator::compute(test::timeScaleEngine(), reader);
    ASSERT_EQ(result.columns.size(), 2u);
    EXPECT_EQ(intAt(result, 1, 2), 3);
    EXPECT_EQ(result.units, (std::vector<std::string>{"YMD", "DayOfYear"}));
}

} // namespace
} // namespace orvel
