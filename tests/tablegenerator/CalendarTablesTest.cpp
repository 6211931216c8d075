// The calendar tables: day of the week and of the year of every row date in
// TT, UTC and at UTC offsets, daily from 1999 to 2031, against Python's
// weekday() and tm_yday (ref/calendar_tables.py, ref/calendar_tables_ref.inc);
// the integer Julian day at 12h TT against eraCal2jd; the refused time scales.

#include "orvel/tablegenerator/OutputCalendarBase.h"
#include "orvel/tablegenerator/OutputRawType.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include "TableTestSupport.h"

#include <gtest/gtest.h>

namespace orvel::tablegenerator {
namespace {

using test::anyErrorOf;
using test::timeScaleEngine;
using test::timeScaleModels;
using test::tt;

struct DailyReference {
    const char* timescale;
    const char* dayOfWeek; // one digit per row
    const char* dayOfYear; // three digits per row
};

const DailyReference kDaily[] = {
#include "ref/calendar_tables_ref.inc"
};

/// A table kind made by the registry and configured as the request element {"type": key}.
std::shared_ptr<OutputBase> outputOf(const char* key) {
    const std::shared_ptr<OutputBase> output = TableGeneratorFactory().creators.at(key)();
    const std::string element = std::string("{\"type\": \"") + key + "\"}";
    ConfigReader reader = test::readerOf({element.c_str()});
    output->loadConfig(reader);
    return output;
}

/// Its column, with `timescale` in force.
std::vector<ResultCell> columnOf(const char* key, const std::string& timescale,
                                 const std::vector<JulianDay<TT>>& dates) {
    const std::shared_ptr<OutputBase> output = outputOf(key);
    output->setTimeScaleInForce(timescale);
    VectorResultComputation result;
    output->vcompute(timeScaleEngine(), dates, {}, timeScaleModels(), result);
    EXPECT_EQ(result.results.size(), 1u);
    EXPECT_FALSE(result.results.at(0).indices.has_value());
    EXPECT_TRUE(result.results.at(0).round);
    return std::move(result.results.at(0).values);
}

TEST(CalendarTables, DailyDayOfWeekAndOfYear) {
    // Rows at 00:00:30 TT: the UTC date is the day before, UTC+05:30 the same day, UTC-10:00 the day before.
    const std::size_t rows = std::string(kDaily[0].dayOfWeek).size();
    std::vector<JulianDay<TT>> dates;
    for (std::size_t i = 0; i < rows; ++i)
        dates.push_back(tt(2451179.5 + static_cast<double>(i), 30.0 / 86400.0));
    for (const DailyReference& reference : kDaily) {
        SCOPED_TRACE(reference.timescale);
        const std::vector<ResultCell> week = columnOf("DayOfWeek", reference.timescale, dates);
        const std::vector<ResultCell> year = columnOf("DayOfYear", reference.timescale, dates);
        ASSERT_EQ(week.size(), rows);
        ASSERT_EQ(year.size(), rows);
        int failures = 0;
        for (std::size_t i = 0; i < rows && failures < 5; ++i) {
            const int wantWeek = reference.dayOfWeek[i] - '0';
            const int wantYear = std::stoi(std::string(reference.dayOfYear + 3 * i, 3));
            if (std::get<std::int32_t>(week[i]) != wantWeek || std::get<std::int32_t>(year[i]) != wantYear) {
                ++failures;
                ADD_FAILURE() << "row " << i << ": wanted " << wantWeek << " " << wantYear << ", got "
                              << std::get<std::int32_t>(week[i]) << " " << std::get<std::int32_t>(year[i]);
            }
        }
    }
    // 2000-01-01 12h TT: a Saturday, the first day.
    EXPECT_EQ(std::get<std::int32_t>(columnOf("DayOfWeek", "TT", {tt(2451545.0)}).at(0)), 5);
    EXPECT_EQ(std::get<std::int32_t>(columnOf("DayOfYear", "TT", {tt(2451545.0)}).at(0)), 1);
}

TEST(CalendarTables, RefusedTimeScales) {
    struct Row {
        const char* key;
        const char* timescale;
        const char* message;
    };
    const Row rows[] = {
        {"DayOfYear", "UT1", "UT1 is not supported with DayOfYear"},
        {"DayOfWeek", "TDB", "TDB is not supported with DayOfWeek"},
        {"DayOfWeek", "UTC+1:00", "'UTC+1:00' is not a valid UTC offset : UTC+hh:mm or UTC-hh:mm"},
        {"DayOfWeek", "LocalTime:Europe/Berlin", "Time zone or local calendar dates are not available"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.timescale);
        // Checked before any date: also with no row date.
        EXPECT_EQ(anyErrorOf([&] { columnOf(row.key, row.timescale, {}); }), row.message);
    }
    const std::shared_ptr<OutputBase> output = outputOf("DayOfWeek");
    output->setTimeScaleInForce("LocalTime:Europe/Berlin");
    VectorResultComputation result;
    EXPECT_EQ(anyErrorOf([&] { output->vcompute(timeScaleEngine(), {}, {}, AppliedModel(), result); }),
              "A TimeScale-TimeZone model should be provided.");
    EXPECT_EQ(anyErrorOf([] { OutputDayOfYear().eval(Date(JulianDay<TT>())); }),
              "OutputDayOfYear get an unknown calendar date");
}

TEST(CalendarTables, JulianDayIntegerAtNoon) {
    // eraCal2jd(2000, 1, 1) + 0.5 = 2451545 at 12h TT.
    const std::vector<ResultCell> cells =
        columnOf("JulianDayInteger", "TT",
                 {tt(2451545.0), tt(2451545.0, 199.0 / 86400.0), tt(2451545.0, -1.0 / 86400)});
    for (const ResultCell& cell : cells)
        EXPECT_EQ(std::get<std::int64_t>(cell), 2451545);
    struct Row {
        double offset_s;
        const char* message;
    };
    for (const Row& row : {Row{201.0, "201.000000"}, Row{-201.0, "-201.000000"}}) {
        EXPECT_EQ(
            anyErrorOf([&] { columnOf("JulianDayInteger", "TT", {tt(2451545.0, row.offset_s / 86400.0)}); }),
            std::string("'type' :'JulianDayInteger' should be called at time 12h - Difference to 12h :") +
                row.message + " seconds");
    }
    const std::shared_ptr<OutputBase> output = outputOf("JulianDayInteger");
    EXPECT_EQ(output->getUnits(), std::vector<std::string>{"JD"});
    EXPECT_EQ(output->getFormats(), std::vector<std::string>{" %8dN"});
    VectorResultComputation result;
    output->vcompute(timeScaleEngine(), {}, {}, timeScaleModels(), result);
    EXPECT_EQ(std::get<std::int64_t>(result.results.at(0).invalid), 2147483647);
}

} // namespace
} // namespace orvel::tablegenerator
