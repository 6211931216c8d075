/*
 * Checks the Gregorian conversions in both directions, date fields to a two-part Julian day and
 * back, then the day stepping, comparisons and printing of raw dates. The references are published
 * days, two CSV tables and the full text and code of the errors. Differences between two-part days
 * go through secondsBetween, so that a tolerance of picoseconds still means something on a day
 * number in the millions. The two table tests collect their errors in an ErrorStats and print it
 * after the loop. The tests share no mutable state and can run in any order.
 */
#include "orvel/timescale/GregorianCalendar.h"

#include "orvel/engine/OutOfRange.h"
#include "orvel/timescale/CalendarDateHelper.h"
#include "timescale/CsvTable.h"
#include "timescale/RawDate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvel::internal {
namespace {

// NaN compares unequal to everything, itself included, so results built from it are tested with
// isnan, isfinite or isUndefinedDate and not with EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using test::date;

// A two-part day in failure messages (std::array is found by no ADL).
std::string show(const JulianDayRaw& jd) {
    std::ostringstream os;
    // The qualified name is needed: lookup through the argument searches std, and an operator<<
    // declared in a nearer namespace would hide the one in orvel.
    orvel::operator<<(os, jd);
    return os.str();
}

// Maximum and RMS of the errors of a reference set, printed with the test.
struct ErrorStats {
    // Errors are kept by size, without sign, so 0 is a valid start for both the maximum and the
    // sum.
    double max = 0.0, sumSquares = 0.0;
    std::size_t n = 0;
    void add(double e) {
        // std::max returns its first argument when the comparison is false, so a NaN error leaves
        // max unchanged; it still shows, because sumSquares and with it the RMS become NaN.
        max = std::max(max, std::fabs(e));
        sumSquares += e * e;
        ++n;
    }
    void report(const char* what) const {
        // With no cases the RMS is printed as 0 instead of dividing 0 by 0. Errors of 3 and -4
        // give max 4 and RMS sqrt(25 / 2) = 3.54.
        std::printf("%s: %zu cases, max %.3g, RMS %.3g\n", what, n, max, n ? std::sqrt(sumSquares / n) : 0.0);
    }
};

// The exact difference a - b in seconds (both pairs are well formed).
double secondsBetween(const JulianDayRaw& a, const JulianDayRaw& b) {
    // Like parts are subtracted first, which keeps the small fractions away from the large day
    // numbers. Adding a[0] + a[1] first would round to steps of 4.7e-10 day near 2451545, about
    // 4e-5 s. Example: {2451545, 0.25} minus {2451544, 0.75} is 1 - 0.5 day, or 43200 s.
    return ((a[0] - b[0]) + (a[1] - b[1])) * 86400.0;
}

// The century rule holds backwards through year 0 too: 1900 and -100 have 28 days in February,
// while 1600, 2000 and 0 have 29. March of -4800 and -5000 still has an answer; February of -4800
// is an error, tested below.
TEST(GregorianCalendar, DaysInMonth) {
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {{2000, 2, 29},  {1900, 2, 28},  {2024, 2, 29}, {2023, 2, 28}, {-4799, 2, 28},
                          {-4800, 3, 31}, {-5000, 3, 31}, {0, 2, 29},    {-4, 2, 29},   {-100, 2, 28},
                          {2023, 4, 30},  {2023, 12, 31}, {1600, 2, 29}};
    for (const Case& c : cases)
        EXPECT_EQ(gregorianDaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// Try blocks are used where the text matters, since EXPECT_THROW sees only the type. ADD_FAILURE
// is reached only if the call returns. The second handler names std::logic_error, a base of
// std::out_of_range, so it accepts either type.
TEST(GregorianCalendar, DaysInMonthErrors) {
    try {
        gregorianDaysInMonth(2023, 13);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "src/timescale/gregoriandate (50): bad month (getDaysInMonth) :13");
    }
    EXPECT_THROW(gregorianDaysInMonth(2023, 0), std::out_of_range);
    try {
        gregorianDaysInMonth(-4800, 2);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "src/timescale/gregoriandate (66): bad year (Cal2jd): -4800");
    }
}

TEST(GregorianCalendar, PublishedJulianDays) {
    // Meeus, Astronomical Algorithms (1991), chapter 7; exact to the last bit
    // of the fraction except 1957-10-04.81, whose 0.81 day is decimal.
    struct Case {
        GregorianCalendarDateRaw date;
        double jd, tolerance_s;
    };
    const Case cases[] = {
        {date(2000, 1, 1, 12), 2451545.0, 0.0},  {date(1987, 1, 27), 2446822.5, 0.0},
        {date(1988, 6, 19, 12), 2447332.0, 0.0}, {date(1900, 1, 1), 2415020.5, 0.0},
        {date(1600, 12, 31), 2305812.5, 0.0},    {date(1957, 10, 4, 19, 26, 24.0), 2436116.31, 1e-5},
        {date(2000, 1, 1), 2451544.5, 0.0},      {date(1999, 1, 1), 2451179.5, 0.0},
        {date(1582, 10, 15), 2299160.5, 0.0},
    };
    for (const Case& c : cases) {
        const JulianDayRaw jd = gregorianToJulianDayRaw(c.date);
        // The table gives seconds, the comparison is in days. A tolerance of 0 asks for equal
        // doubles. So in effect does 1e-5 s: it is 1.2e-10 day, less than the 4.7e-10 day between
        // neighbouring doubles of this size.
        EXPECT_NEAR(jd[0] + jd[1], c.jd, c.tolerance_s / 86400.0) << c.date;
        // The first part must be a whole number; the sum above would not reveal a half day left in
        // it.
        EXPECT_EQ(jd[0], std::floor(jd[0]));
        const GregorianCalendarDateRaw back = julianDayRawToGregorian(jd);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
        // The time is compared as one number of seconds. A result of 11:59:59.9999999999 for
        // 12:00:00 differs in all three fields but by only 1e-10 s.
        EXPECT_NEAR(back.hour * 3600.0 + back.minute * 60.0 + back.second,
                    c.date.hour * 3600.0 + c.date.minute * 60.0 + c.date.second, 1e-9);
    }
    // Julian days begin at noon, so noon has fraction 0, a fraction of 0.25 is 18h of the same
    // date, and midnight has fraction 0.5.
    const JulianDayRaw noon = gregorianToJulianDayRaw(date(2000, 1, 1, 12));
    EXPECT_EQ(noon[0], 2451545.0);
    EXPECT_EQ(noon[1], 0.0);
    const GregorianCalendarDateRaw q = julianDayRawToGregorian({2451545.0, 0.25});
    EXPECT_EQ(q.hour, 18);
    EXPECT_EQ(q.minute, 0);
    EXPECT_EQ(q.second, 0.0);
    const GregorianCalendarDateRaw n = julianDayRawToGregorian({2451545.0, 0.0});
    EXPECT_EQ(n.hour, 12);
    EXPECT_EQ(n.minute, 0);
    EXPECT_EQ(n.second, 0.0);
}

TEST(GregorianCalendar, CalendarToJulianDayAgainstErfa) {
    // Reference: ref/calendar_jd.py (eraCal2jd plus the exact time of day,
    // rounded once). Tolerance 3e-11 s: three roundings, of the time of day
    // in seconds (half an ulp near 86400 s is 7.3e-12 s), of its value in
    // days and of the fraction (each 4.8e-12 s).
    const test::CsvTable t = test::readCsv("gregorian_to_jd.csv");
    // Guards against an empty or cut-off table, with which the loop would pass while checking
    // little or nothing.
    ASSERT_GT(t.rows.size(), 1000u);
    ErrorStats stats;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        // Columns 0 to 5 are the date and time, 6 and 7 the two parts of the expected day, stored
        // apart so that the fraction keeps its digits.
        const GregorianCalendarDateRaw d = date(t.integer(i, 0), t.integer(i, 1), t.integer(i, 2),
                                                t.integer(i, 3), t.integer(i, 4), t.number(i, 5));
        const JulianDayRaw expected{t.number(i, 6), t.number(i, 7)};
        const JulianDayRaw got = gregorianToJulianDayRaw(d);
        const double error = secondsBetween(got, expected);
        stats.add(error);
        // A failed ASSERT leaves the test at once, so the summary after the loop is printed only
        // when every row has passed.
        ASSERT_NEAR(error, 0.0, 3e-11) << d << " wanted " << show(expected) << " got " << show(got);
        // The difference alone cannot check the form of the pair: {2451544, 1.0} is 0 s away from
        // {2451545, 0.0}, yet its fraction is outside [0, 1).
        ASSERT_NO_THROW(ensureWellFormated(got));
    }
    stats.report("calendar to Julian day against ERFA, s");
}

TEST(GregorianCalendar, JulianDayToCalendarAgainstErfa) {
    // Reference: ref/calendar_jd.py (eraJd2cal for the day, the exact seconds
    // since its 0h). Tolerance 1e-9 s on the time of day.
    const test::CsvTable t = test::readCsv("jd_to_gregorian.csv");
    ASSERT_GT(t.rows.size(), 1000u);
    ErrorStats stats;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const JulianDayRaw jd{t.number(i, 0), t.number(i, 1)};
        const GregorianCalendarDateRaw got = julianDayRawToGregorian(jd);
        // The date has to match exactly before the time is looked at, so the seconds of the day
        // below need no allowance for a wrap at midnight.
        ASSERT_EQ(got.year, t.integer(i, 2)) << show(jd);
        ASSERT_EQ(got.month, t.integer(i, 3)) << show(jd);
        ASSERT_EQ(got.day, t.integer(i, 4)) << show(jd);
        const double sod = got.hour * 3600.0 + got.minute * 60.0 + got.second;
        stats.add(sod - t.number(i, 5));
        ASSERT_NEAR(sod, t.number(i, 5), 1e-9) << show(jd) << " got " << got;
    }
    stats.report("Julian day to calendar time of day against ERFA, s");
}

TEST(GregorianCalendar, TimeOfDayStaysInRangeAtMidnight) {
    // Instants within a few ulps of a midnight, where eraJd2cal and the exact
    // difference to 0h may pick different days: the fields stay in range, and
    // converting back gives the instant within 1e-9 s.
    std::mt19937_64 rng(2103);
    // The lower end lies about 82 years before Julian day 0, still within the accepted years; day
    // -40000 is refused in ConversionErrors below.
    std::uniform_int_distribution<int> days(-30000, 3000000);
    std::uniform_int_distribution<int> ulps(-64, 64);
    for (int i = 0; i < 20000; ++i) {
        // A fraction of 0.5 is midnight. It is moved by |k| neighbouring doubles, down for
        // negative k and up for positive k. The largest move up, 64 steps of 1.1e-16 day, is about
        // 6e-10 s.
        double f = 0.5;
        const int k = ulps(rng);
        for (int j = 0; j < std::abs(k); ++j)
            f = std::nextafter(f, k < 0 ? 0.0 : 1.0);
        // Also the form (N + 0.5, -tiny): the pair is normalised first.
        const JulianDayRaw jd = (i % 2) ? JulianDayRaw{static_cast<double>(days(rng)), f}
                                        : makeJulianDayRaw(days(rng) + 0.5, (f - 0.5) * 1e-3);
        const GregorianCalendarDateRaw g = julianDayRawToGregorian(jd);
        ASSERT_GE(g.hour, 0) << show(jd);
        ASSERT_LE(g.hour, 23) << show(jd);
        ASSERT_GE(g.minute, 0) << show(jd);
        ASSERT_LE(g.minute, 59) << show(jd);
        ASSERT_GE(g.second, 0.0) << show(jd);
        // The limit is strict because gregorianToJulianDayRaw refuses a second of 60.0: a value
        // rounded up to it would make the conversion back throw.
        ASSERT_LT(g.second, 60.0) << show(jd);
        const JulianDayRaw back = gregorianToJulianDayRaw(g);
        ASSERT_NEAR(secondsBetween(back, jd), 0.0, 1e-9) << show(jd) << " " << g;
    }
    // 5e-12 s before the midnight that opens 2000: eraJd2cal already gives
    // 1 January, the exact difference a hair below 0, and the day before
    // cannot hold the instant either (its difference rounds to 1): the
    // instant is that midnight within rounding.
    const GregorianCalendarDateRaw g = julianDayRawToGregorian({2451544.0, std::nextafter(0.5, 0.0)});
    EXPECT_EQ(g.year, 2000);
    EXPECT_EQ(g.month, 1);
    EXPECT_EQ(g.day, 1);
    EXPECT_EQ(g.hour, 0);
    EXPECT_EQ(g.minute, 0);
    EXPECT_EQ(g.second, 0.0);
    // 1e-10 s before it, the day before holds the instant.
    const GregorianCalendarDateRaw h = julianDayRawToGregorian({2451544.0, 0.5 - 1e-10 / 86400.0});
    EXPECT_EQ(h.day, 31);
    EXPECT_EQ(h.hour, 23);
    EXPECT_EQ(h.minute, 59);
    // Just below 0.5 the fraction moves in steps of 5.6e-17 day, or 4.8e-12 s, so 1e-10 s before
    // midnight cannot be stored exactly. The tolerance leaves room for about four such steps.
    EXPECT_NEAR(h.second, 60.0 - 1e-10, 2e-11);
}

// Each row breaks one field and leaves the others valid, so the error shows which check fired.
// Hour 24 is refused, so the end of a day has to be written as 0h of the next. The day limit
// depends on the month and year: 29 February is bad in 2023.
TEST(GregorianCalendar, ConversionErrors) {
    struct Case {
        GregorianCalendarDateRaw date;
        OutOfRange::Code code;
        const char* message;
    };
    const Case cases[] = {
        {date(2000, 1, 1, 24), OutOfRange::BadHour, "include/orvel/timescale/julianday (111): bad hour: 24"},
        {date(2000, 1, 1, -1), OutOfRange::BadHour, "include/orvel/timescale/julianday (111): bad hour: -1"},
        {date(2000, 1, 1, 0, -1), OutOfRange::BadMinute,
         "include/orvel/timescale/julianday (114): bad minute: -1"},
        {date(2000, 1, 1, 0, 60), OutOfRange::BadMinute,
         "include/orvel/timescale/julianday (114): bad minute: 60"},
        {date(2000, 1, 1, 0, 0, 60.0), OutOfRange::BadSecond,
         "include/orvel/timescale/julianday (117): bad second: 60.000000"},
        {date(2000, 1, 1, 0, 0, -0.5), OutOfRange::BadSecond,
         "include/orvel/timescale/julianday (117): bad second: -0.500000"},
        {date(-4800, 1, 1), OutOfRange::BadYearCal2jd,
         "include/orvel/timescale/julianday (128): bad year (Cal2jd): -4800"},
        {date(2000, 13, 1), OutOfRange::BadMonthCal2jd,
         "include/orvel/timescale/julianday (132): bad month (Cal2jd): 13"},
        {date(2023, 2, 29, 10), OutOfRange::BadDayCal2jd,
         "include/orvel/timescale/julianday (136): bad day (Cal2jd): 29"},
        {date(2023, 1, 0), OutOfRange::BadDayCal2jd,
         "include/orvel/timescale/julianday (136): bad day (Cal2jd): 0"},
    };
    for (const Case& c : cases) {
        try {
            gregorianToJulianDayRaw(c.date);
            ADD_FAILURE() << c.message;
        } catch (const OutOfRange& e) {
            // Code and text are compared separately, as callers may depend on either; the text
            // includes the refused value, printed with six decimals when it is a second.
            EXPECT_EQ(e.code(), c.code);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The largest allowed second is just under 60, so together with the rows above the accepted
    // range is 0 <= second < 60.
    EXPECT_NO_THROW(gregorianToJulianDayRaw(date(2000, 1, 1, 0, 0, 59.999)));

    struct JdCase {
        JulianDayRaw jd;
        OutOfRange::Code code;
        const char* message;
    };
    const JdCase jdCases[] = {
        {{-68570.0, 0.0},
         OutOfRange::UnacceptableDate,
         "include/orvel/timescale/julianday (182): unacceptable date (Jd2cal): -68570.000000,0.000000"},
        {{1e9 + 1.0, 0.0},
         OutOfRange::UnacceptableDate,
         "include/orvel/timescale/julianday (182): unacceptable date (Jd2cal): 1000000001.000000,0.000000"},
        // Accepted by eraJd2cal, but its 0h lies before -4799.
        {{-40000.0, 0.0},
         OutOfRange::BadYearCal2jd,
         "include/orvel/timescale/julianday (128): bad year (Cal2jd): -4822"},
    };
    // The first two rows lie beyond the two ends of the accepted range of days. The last fails on
    // its year instead, with the same code and text form as the year check of
    // gregorianToJulianDayRaw above.
    for (const JdCase& c : jdCases) {
        try {
            julianDayRawToGregorian(c.jd);
            ADD_FAILURE() << c.message;
        } catch (const OutOfRange& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(GregorianCalendar, NonFiniteJulianDaysGiveTheUndefinedDate) {
    const double kInf = std::numeric_limits<double>::infinity();
    for (double f : {kNaN, kInf, -kInf}) {
        // A non-finite fraction produces the undefined date and no exception, so callers have to
        // test the result.
        const GregorianCalendarDateRaw g = julianDayRawToGregorian({2451545.0, f});
        EXPECT_TRUE(isUndefinedDate(g));
    }
    // A NaN second is not rejected as a bad second. It travels into the result, where the fraction
    // at least must be non-finite.
    const JulianDayRaw n = gregorianToJulianDayRaw(date(2000, 1, 1, 0, 0, kNaN));
    EXPECT_TRUE(std::isnan(n[0]) || std::isnan(n[1]));
    EXPECT_FALSE(std::isfinite(n[1]));
}

// The helper is given the month lengths as a function, so the calendar rule comes from the caller.
// Stepping drops the time of day: 28 February 2024, 13:45:30.5, leads to 29 February at 0h. Year
// -1 is followed by year 0.
TEST(CalendarDateHelper, NextAndPreviousDay) {
    using H = CalendarDateHelper<GregorianCalendarDateRaw>;
    struct Case {
        GregorianCalendarDateRaw from, next;
    };
    const Case cases[] = {
        {date(2024, 2, 28, 13, 45, 30.5), date(2024, 2, 29)},
        {date(2023, 2, 28), date(2023, 3, 1)},
        {date(2023, 12, 31, 23), date(2024, 1, 1)},
        {date(-1, 12, 31), date(0, 1, 1)},
        {date(1900, 2, 28), date(1900, 3, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(H::cmpeq(H::getNextDay(c.from, gregorianDaysInMonth), c.next)) << c.from;
        // Going back from next yields from at 0h, so the expected date is built from its year,
        // month and day alone.
        const GregorianCalendarDateRaw prev = H::getPreviousDay(c.next, gregorianDaysInMonth);
        EXPECT_TRUE(H::cmpeq(prev, date(c.from.year, c.from.month, c.from.day))) << c.next;
    }
    EXPECT_TRUE(H::cmpeq(H::getPreviousDay(date(2024, 1, 1, 6), gregorianDaysInMonth), date(2023, 12, 31)));
    // The month of a default date is 2147483647. The message is that of gregorianDaysInMonth, so
    // its exception passes through the helper unchanged.
    try {
        H::getNextDay(GregorianCalendarDateRaw{}, gregorianDaysInMonth);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "src/timescale/gregoriandate (50): bad month (getDaysInMonth) :2147483647");
    }
    // No signed overflow past the last representable year.
    EXPECT_THROW(H::getNextDay(date(std::numeric_limits<int>::max(), 12, 31), gregorianDaysInMonth),
                 std::out_of_range);
    // The braces make an empty std::function, and calling one throws std::bad_function_call.
    EXPECT_THROW(H::getNextDay(date(2000, 1, 1), {}), std::bad_function_call);
    EXPECT_EQ(H::getDaysInYear(2024, gregorianDaysInMonth), 366);
    EXPECT_EQ(H::getDaysInYear(2100, gregorianDaysInMonth), 365);
}

TEST(CalendarDateHelper, Comparisons) {
    using H = CalendarDateHelper<GregorianCalendarDateRaw>;
    // A default date behaves like NaN and is not equal even to itself, so cmpeq cannot be used to
    // look for it; isUndefinedDate does that.
    const GregorianCalendarDateRaw undefined{};
    EXPECT_FALSE(H::cmpeq(undefined, undefined));
    EXPECT_TRUE(H::cmpne(undefined, undefined));
    EXPECT_FALSE(H::cmplt(undefined, undefined));
    // The two zeros have different bits but are equal as numbers, so a bytewise comparison would
    // fail here.
    EXPECT_TRUE(H::cmpeq(date(2000, 1, 1, 0, 0, 0.0), date(2000, 1, 1, 0, 0, -0.0)));
    EXPECT_TRUE(H::cmplt(date(2000, 1, 1, 12), date(2000, 1, 1, 12, 0, 0.5)));
    EXPECT_FALSE(H::cmplt(date(2000, 1, 1, 12, 0, 0.5), date(2000, 1, 1, 12)));
    // Inside a leap second, 23:59:60.5 is before the next day's 00:00:00.
    EXPECT_TRUE(H::cmplt(date(2016, 12, 31, 23, 59, 60.5), date(2017, 1, 1)));
    EXPECT_FALSE(H::cmplt(date(2017, 1, 1), date(2016, 12, 31, 23, 59, 60.5)));
    EXPECT_TRUE(H::cmplt(date(2000, 5, 1), date(2000, 6, 1)));
    // A NaN second makes the order false although all the other fields agree.
    EXPECT_FALSE(H::cmplt(date(2000, 1, 1, 0, 0, kNaN), date(2000, 1, 1, 0, 0, 1.0)));
}

TEST(CalendarDateRaw, Printing) {
    std::ostringstream os;
    os << date(2024, 1, 15, 12, 30, 45.5);
    EXPECT_EQ(os.str(), "Gregorian calendar [ 2024, 1, 15, 12, 30, 45.5 ]");
    JulianCalendarDateRaw j;
    j.year = 1582;
    j.month = 10;
    j.day = 4;
    j.hour = 0;
    j.minute = 0;
    j.second = 0.0;
    std::ostringstream oj;
    oj << j;
    // The stream's default format drops trailing zeros, so the second 0.0 appears as 0.
    EXPECT_EQ(oj.str(), "Julian calendar [ 1582, 10, 4, 0, 0, 0 ]");
}

} // namespace
} // namespace orvel::internal
