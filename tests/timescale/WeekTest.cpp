/*
 * Checks the Gregorian day number, weekday, ISO week and day of year in three ways: against fixed
 * examples, against tables made with Python for the years 1 to 9999, and, for years up to 0 that
 * Python lacks, against the function's own results a multiple of 400 years later. The third check
 * leans on the second, which establishes the years it compares with.
 */
#include "orvel/timescale/GregorianCalendar.h"

#include "orvel/engine/OutOfRange.h"
#include "timescale/CsvTable.h"

#include <gtest/gtest.h>

namespace orvel::internal {
namespace {

TEST(GregorianWeeks, PublishedExamples) {
    EXPECT_EQ(gregorianDayNumber(2000, 1, 1), 2451545);
    EXPECT_EQ(gregorianDayNumber(-4799, 1, 1), -31738);
    struct Case {
        int y, m, d, weekday, week, dayOfYear;
    };
    // Weekdays run from Monday 0 to Sunday 6. Several dates have a week of the neighbouring year:
    // 2024-12-30 is in week 1 of 2025, and 2027-01-01 in week 53 of 2026.
    const Case cases[] = {
        {1999, 12, 27, 0, 52, 361}, {2000, 1, 1, 5, 52, 1},     {1582, 10, 15, 4, 41, 288},
        {2021, 1, 3, 6, 53, 3},     {2024, 12, 30, 0, 1, 365},  {2026, 1, 1, 3, 1, 1},
        {2027, 1, 1, 4, 53, 1},     {2020, 12, 31, 3, 53, 366}, {2024, 12, 31, 1, 1, 366},
        {2023, 12, 31, 6, 52, 365},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gregorianDayOfWeek(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(gregorianWeekOfYear(c.y, c.m, c.d), c.week) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(gregorianDayOfYear(c.y, c.m, c.d), c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
    }
    for (int y : {2015, 2020, 2026})
        EXPECT_EQ(gregorianWeeksInYear(y), 53) << y;
    EXPECT_EQ(gregorianWeeksInYear(2021), 52);
    try {
        // The date is validated before the weekday is computed, so a day that does not exist
        // throws.
        gregorianDayOfWeek(2023, 2, 29);
        ADD_FAILURE();
    } catch (const OutOfRange& e) {
        EXPECT_STREQ(e.what(), "include/orvel/timescale/julianday (136): bad day (Cal2jd): 29");
    }
}

TEST(GregorianWeeks, AgainstPythonIsocalendarOverYears1To9999) {
    // Reference: ref/iso_weeks.py (datetime.isocalendar). Exact.
    const test::CsvTable years = test::readCsv("iso_weeks.csv");
    ASSERT_EQ(years.rows.size(), 9999u);
    // These days surround the year boundary, where the ISO week can change year: 4 January is
    // always in week 1, and 28 December always in the last week.
    const int januaryDays[] = {1, 2, 3, 4};
    const int decemberDays[] = {28, 29, 30, 31};
    for (std::size_t i = 0; i < years.rows.size(); ++i) {
        const int y = years.integer(i, 0);
        ASSERT_EQ(gregorianDayOfWeek(y, 1, 1), years.integer(i, 1)) << y;
        ASSERT_EQ(gregorianWeeksInYear(y), years.integer(i, 2)) << y;
        ASSERT_EQ(gregorianDayOfYear(y, 12, 31), years.integer(i, 3)) << y;
        for (int k = 0; k < 4; ++k) {
            // Columns 4 to 7 hold the weeks of the January days and columns 8 to 11 those of the
            // December days.
            ASSERT_EQ(gregorianWeekOfYear(y, 1, januaryDays[k]), years.integer(i, 4 + k)) << y;
            ASSERT_EQ(gregorianWeekOfYear(y, 12, decemberDays[k]), years.integer(i, 8 + k)) << y;
        }
    }
    const test::CsvTable dates = test::readCsv("iso_dates.csv");
    for (std::size_t i = 0; i < dates.rows.size(); ++i) {
        const int y = dates.integer(i, 0), m = dates.integer(i, 1), d = dates.integer(i, 2);
        ASSERT_EQ(gregorianDayOfWeek(y, m, d), dates.integer(i, 3)) << y << "-" << m << "-" << d;
        ASSERT_EQ(gregorianWeekOfYear(y, m, d), dates.integer(i, 4)) << y << "-" << m << "-" << d;
        ASSERT_EQ(gregorianDayOfYear(y, m, d), dates.integer(i, 5)) << y << "-" << m << "-" << d;
    }
}

TEST(GregorianWeeks, NegativeYearsFollowTheFourHundredYearCycle) {
    // 400 Gregorian years are exactly 20871 weeks, so the proleptic years
    // -4799..0 have the weekdays and ISO weeks of the years 400 k later that
    // Python's table covers; a truncating division breaks this below 0.
    for (int y = -4799; y <= 0; ++y) {
        // Maps y into 1 to 400 by whole cycles: -4799 gives 4799 / 400 + 1 = 12 cycles and year 1,
        // while 0 gives one cycle and year 400.
        const int shifted = y + 400 * ((-y) / 400 + 1);
        ASSERT_EQ(gregorianWeeksInYear(y), gregorianWeeksInYear(shifted)) << y;
        for (int d : {1, 2, 3, 4}) {
            ASSERT_EQ(gregorianDayOfWeek(y, 1, d), gregorianDayOfWeek(shifted, 1, d)) << y;
            ASSERT_EQ(gregorianWeekOfYear(y, 1, d), gregorianWeekOfYear(shifted, 1, d)) << y;
        }
        for (int d : {28, 29, 30, 31})
            ASSERT_EQ(gregorianWeekOfYear(y, 12, d), gregorianWeekOfYear(shifted, 12, d)) << y;
    }
}

} // namespace
} // namespace orvel::internal
