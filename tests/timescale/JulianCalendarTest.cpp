/*
 * Checks the Julian calendar: its leap years, month lengths, day numbers and weekdays, and the
 * conversion of dates to and from the Gregorian calendar. Day numbers are compared with published
 * values and with a table from an independent formula, and the table rows must match exactly.
 * julianYMDToJulianDay gives the 0h that opens a date, while julianDayToJulianYMD takes an instant
 * within the day. Refused input goes through expectOutOfRange, which compares both the code and
 * the whole message.
 */
#include "orvel/timescale/JulianCalendar.h"

#include "orvel/engine/OutOfRange.h"
#include "orvel/timescale/CalendarDateHelper.h"
#include "timescale/CsvTable.h"
#include "timescale/RawDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvel::internal {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

using test::date;
// The same six numbers can name different days, so the calendar is spelled out at each call: 29
// February 1900 exists for jdate but not in the Gregorian calendar.
JulianCalendarDateRaw jdate(int y, int mo, int d, int h = 0, int mi = 0, double s = 0.0) {
    return date<JulianCalendarDateRaw>(y, mo, d, h, mi, s);
}
GregorianCalendarDateRaw gdate(int y, int mo, int d, int h = 0, int mi = 0, double s = 0.0) {
    return date<GregorianCalendarDateRaw>(y, mo, d, h, mi, s);
}

// Only OutOfRange is caught. Another exception type escapes to GoogleTest, which reports the test
// as failed, and a plain return is recorded by ADD_FAILURE with the message that was wanted.
template <class F> void expectOutOfRange(F&& f, OutOfRange::Code code, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no error, wanted " << message;
    } catch (const OutOfRange& e) {
        EXPECT_EQ(e.code(), code) << message;
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// Every fourth year is a leap year, with no exception for centuries, so 1900 has a 29 February
// here. The rule also runs through 0 and negative years. julianDaysInYear answers for -5000,
// whereas julianDaysInMonth starts at -4712 and refuses -4713.
TEST(JulianCalendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(julianIsLeapYear(0));
    EXPECT_TRUE(julianIsLeapYear(-4));
    EXPECT_TRUE(julianIsLeapYear(1900));
    EXPECT_FALSE(julianIsLeapYear(-1));
    EXPECT_FALSE(julianIsLeapYear(2001));
    EXPECT_EQ(julianDaysInYear(-5000), 366);
    EXPECT_EQ(julianDaysInYear(-4999), 365);
    EXPECT_EQ(julianDaysInMonth(1900, 2), 29);
    EXPECT_EQ(julianDaysInMonth(-4712, 2), 29);
    EXPECT_EQ(julianDaysInMonth(1500, 2), 29);
    EXPECT_EQ(julianDaysInMonth(2023, 2), 28);
    EXPECT_EQ(julianDaysInMonth(2023, 9), 30);
    expectOutOfRange([] { julianDaysInMonth(-4713, 1); }, OutOfRange::BadYearDaysInMonth,
                     "src/timescale/juliandate (51): bad  year (getDaysInMonth): -4713");
    // The month is checked before the year.
    expectOutOfRange([] { julianDaysInMonth(-5000, 0); }, OutOfRange::Code(10),
                     "src/timescale/juliandate (48): bad  month (getDaysInMonth): 0");
    expectOutOfRange([] { julianDaysInMonth(2000, 13); }, OutOfRange::Code(10),
                     "src/timescale/juliandate (48): bad  month (getDaysInMonth): 13");
}

TEST(JulianCalendar, PublishedJulianDays) {
    // Meeus, Astronomical Algorithms (1991), chapter 7, Julian-calendar
    // examples; the time of day is added to the 0h day here.
    struct Case {
        int y, m, d;
        double dayFraction, jd;
    };
    const Case cases[] = {
        {333, 1, 27, 0.5, 1842713.0},   {-584, 5, 28, 0.63, 1507900.13}, {-4712, 1, 1, 0.5, 0.0},
        {-1000, 7, 12, 0.5, 1356001.0}, {1582, 10, 4, 0.0, 2299159.5},   {-4712, 1, 1, 0.0, -0.5},
    };
    for (const Case& c : cases) {
        const JulianDayRaw jd0 = julianYMDToJulianDay({c.y, c.m, c.d});
        // A date begins at midnight and a Julian day at noon, so the 0h of a date has a fraction
        // of exactly 0.5.
        EXPECT_EQ(jd0[1], 0.5);
        // For 27 January 333 the 0h is {1842712, 0.5}; adding the half day to noon gives
        // 1842713.0.
        EXPECT_NEAR(jd0[0] + jd0[1] + c.dayFraction, c.jd, 1e-9) << c.y << "-" << c.m << "-" << c.d;
        if (c.jd < 0.0)
            continue; // before Julian day 0: refused below
        // The whole instant is passed in the first part, for example {1507900.13, 0.0}, which is
        // not a normalised pair. It must still give the date it falls in, 28 May -584.
        const std::array<int, 3> back = julianDayToJulianYMD({c.jd, 0.0});
        EXPECT_EQ(back[0], c.y);
        EXPECT_EQ(back[1], c.m);
        EXPECT_EQ(back[2], c.d);
    }
    // Day 0 starts at noon of this date, so its midnight is -0.5, stored as -1 plus 0.5 because
    // the fraction may not be negative.
    const JulianDayRaw first = julianYMDToJulianDay({-4712, 1, 1});
    EXPECT_EQ(first[0], -1.0);
    const JulianDayRaw reform = julianYMDToJulianDay({1582, 10, 4});
    EXPECT_EQ(reform[0], 2299159.0);
}

TEST(JulianCalendar, AgainstAnIndependentDayNumberFormula) {
    // Reference: ref/julian_calendar.py (Fliegel and Van Flandern's integer
    // formula, weekdays from it, Gregorian dates from eraJd2cal). Exact.
    const test::CsvTable t = test::readCsv("julian_calendar.csv");
    ASSERT_GT(t.rows.size(), 1000u);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const int y = t.integer(i, 0), m = t.integer(i, 1), d = t.integer(i, 2);
        const double jdn = t.number(i, 3);
        const JulianDayRaw jd0 = julianYMDToJulianDay({y, m, d});
        // Column 3 is the day number at noon, and the 0h of the same date is half a day earlier.
        ASSERT_EQ(jd0[0] + jd0[1], jdn - 0.5) << y << "-" << m << "-" << d;
        // A quarter day after noon is 18h, still the same date; the conversion has to find the
        // date from any time within it.
        const std::array<int, 3> ymd = julianDayToJulianYMD({jdn, 0.25});
        ASSERT_EQ(ymd[0], y);
        ASSERT_EQ(ymd[1], m);
        ASSERT_EQ(ymd[2], d);
        ASSERT_EQ(julianDayOfWeek(y, m, d), t.integer(i, 4)) << y << "-" << m << "-" << d;
        // The odd time of day is there to show that a calendar change moves only the date. Hour,
        // minute and second must come back exactly, with no trip through a day fraction.
        const GregorianCalendarDateRaw g = julianToGregorian(jdate(y, m, d, 7, 8, 9.5));
        ASSERT_EQ(g.year, t.integer(i, 5)) << y << "-" << m << "-" << d;
        ASSERT_EQ(g.month, t.integer(i, 6));
        ASSERT_EQ(g.day, t.integer(i, 7));
        ASSERT_EQ(g.hour, 7);
        ASSERT_EQ(g.minute, 8);
        ASSERT_EQ(g.second, 9.5);
        // Converting back closes the loop, so each row tests both directions with all six fields.
        const JulianCalendarDateRaw j = gregorianToJulian(g);
        ASSERT_TRUE(CalendarDateHelper<JulianCalendarDateRaw>::cmpeq(j, jdate(y, m, d, 7, 8, 9.5))) << j;
    }
}

// Neither conversion jumps at the reform: 4 and 5 October 1582 become 14 and 15 October, ten days
// apart on both sides. The distance is 12 days on 29 February 1900, giving 13 March, and 13 days
// by 2000. Second 60.5 is accepted and kept, unlike in gregorianToJulianDayRaw, which refuses 60.
TEST(JulianCalendar, CalendarReform) {
    const GregorianCalendarDateRaw g = julianToGregorian(jdate(1582, 10, 4, 23, 59, 60.5));
    EXPECT_TRUE(CalendarDateHelper<GregorianCalendarDateRaw>::cmpeq(g, gdate(1582, 10, 14, 23, 59, 60.5)));
    const JulianCalendarDateRaw j = gregorianToJulian(gdate(1582, 10, 15, 1, 2, 3.0));
    EXPECT_TRUE(CalendarDateHelper<JulianCalendarDateRaw>::cmpeq(j, jdate(1582, 10, 5, 1, 2, 3.0)));
    const JulianCalendarDateRaw y2k = gregorianToJulian(gdate(2000, 1, 1));
    EXPECT_TRUE(CalendarDateHelper<JulianCalendarDateRaw>::cmpeq(y2k, jdate(1999, 12, 19)));
    const GregorianCalendarDateRaw leap = julianToGregorian(jdate(1900, 2, 29));
    EXPECT_TRUE(CalendarDateHelper<GregorianCalendarDateRaw>::cmpeq(leap, gdate(1900, 3, 13)));
    // Weekdays count from Monday = 0, so 3 is a Thursday. The day number at noon is 2299160, which
    // leaves 3 when divided by 7.
    EXPECT_EQ(julianDayOfWeek(1582, 10, 4), 3);
    // Julian day 0 (noon of 1 January -4712) was a Monday; its 0h is the one
    // negative half day of the calendar.
    EXPECT_EQ(julianDayOfWeek(-4712, 1, 1), 0);
    EXPECT_EQ(julianDayOfWeek(-4712, 1, 2), 1);
}

// The second may go up to but not including 61, which leaves room for a leap second. The day is
// checked against the length of its month, so 30 February fails even in a leap year. A bad month
// or year is reported with the message of julianDaysInMonth.
TEST(JulianCalendar, ConversionErrors) {
    expectOutOfRange([] { julianToGregorian(jdate(2000, 1, 1, 24)); }, OutOfRange::BadJulianHour,
                     "src/timescale/juliandate (209): bad hour: 24");
    expectOutOfRange([] { julianToGregorian(jdate(2000, 1, 1, 0, 60)); }, OutOfRange::BadJulianMinute,
                     "src/timescale/juliandate (212): bad minute: 60");
    expectOutOfRange([] { julianToGregorian(jdate(2000, 1, 1, 0, 0, 61.0)); }, OutOfRange::BadJulianSecond,
                     "src/timescale/juliandate (215): bad second: 61.000000");
    expectOutOfRange([] { julianToGregorian(jdate(2000, 1, 1, 0, 0, -1e-3)); }, OutOfRange::BadJulianSecond,
                     "src/timescale/juliandate (215): bad second: -0.001000");
    expectOutOfRange([] { julianToGregorian(jdate(1900, 2, 30)); }, OutOfRange::BadJulianDay,
                     "src/timescale/juliandate (218): bad day: 30");
    expectOutOfRange([] { julianToGregorian(jdate(1900, 2, 0)); }, OutOfRange::BadJulianDay,
                     "src/timescale/juliandate (218): bad day: 0");
    expectOutOfRange([] { julianToGregorian(jdate(1900, 13, 1)); }, OutOfRange::Code(10),
                     "src/timescale/juliandate (48): bad  month (getDaysInMonth): 13");
    expectOutOfRange([] { julianToGregorian(jdate(-4713, 12, 1)); }, OutOfRange::BadYearDaysInMonth,
                     "src/timescale/juliandate (51): bad  year (getDaysInMonth): -4713");
    // This pair is well formed and is the very 0h that julianYMDToJulianDay returns for 1 January
    // -4712. The way back refuses it, because it lies before Julian day 0.
    expectOutOfRange(
        [] {
            julianDayToJulianYMD({-1.0, 0.5});
        },
        OutOfRange::UnacceptableDate,
        "src/timescale/juliandate (149): unacceptable date (julian day to julian YMD): "
        "-1.000000,0.500000");
    // No defined answer exists for these: a clear error instead of a value
    // converted out of the int range.
    EXPECT_THROW(julianDayToJulianYMD({kNaN, kNaN}), OutOfRange);
    EXPECT_THROW(julianDayToJulianYMD({1e300, 0.0}), OutOfRange);
    // The Gregorian errors of the noon conversion pass through.
    expectOutOfRange([] { gregorianToJulian(gdate(2023, 2, 29)); }, OutOfRange::BadDayCal2jd,
                     "include/orvel/timescale/julianday (136): bad day (Cal2jd): 29");
    // A NaN second passes the checks and is copied.
    EXPECT_TRUE(std::isnan(julianToGregorian(jdate(2000, 1, 1, 0, 0, kNaN)).second));
}

TEST(JulianCalendar, FieldsFarOutOfRangeDoNotOverflow) {
    // Fields far out of range give some weekday, without overflow.
    const int w = julianDayOfWeek(internal::kUndefinedCalendarField, internal::kUndefinedCalendarField,
                                  internal::kUndefinedCalendarField);
    // The remainder of a negative number is negative or zero in C++, so the lower bound matters as
    // much as the upper one.
    EXPECT_GE(w, 0);
    EXPECT_LE(w, 6);
    const JulianDayRaw jd = julianYMDToJulianDay(
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min()});
    // Only finiteness is asked for: with every field at the smallest int the day number itself has
    // no meaning.
    EXPECT_TRUE(std::isfinite(jd[0]));
}

// With julianDaysInMonth as the rule, the shared helper steps from 28 to 29 February 1900, where
// the Gregorian rule goes to 1 March. The 5h of the first date is dropped, and the day before year
// 1 belongs to year 0.
TEST(JulianCalendar, NextAndPreviousDay) {
    using H = CalendarDateHelper<JulianCalendarDateRaw>;
    EXPECT_TRUE(H::cmpeq(H::getNextDay(jdate(1900, 2, 28, 5), julianDaysInMonth), jdate(1900, 2, 29)));
    EXPECT_TRUE(H::cmpeq(H::getNextDay(jdate(1900, 2, 29), julianDaysInMonth), jdate(1900, 3, 1)));
    EXPECT_TRUE(H::cmpeq(H::getPreviousDay(jdate(1900, 3, 1), julianDaysInMonth), jdate(1900, 2, 29)));
    EXPECT_TRUE(H::cmpeq(H::getPreviousDay(jdate(1, 1, 1), julianDaysInMonth), jdate(0, 12, 31)));
    EXPECT_EQ(H::getDaysInYear(1900, julianDaysInMonth), 366);
    // The month of a default date is out of range, so the error raised by julianDaysInMonth comes
    // out of getNextDay instead of a made-up date.
    expectOutOfRange([] { H::getNextDay(JulianCalendarDateRaw{}, julianDaysInMonth); }, OutOfRange::Code(10),
                     "src/timescale/juliandate (48): bad  month (getDaysInMonth): 2147483647");
}

} // namespace
} // namespace orvel::internal
