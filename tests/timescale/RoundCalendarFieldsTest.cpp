/*
 * Checks the rounding of calendar dates to a day, hour, minute or decimal second, with the carry
 * into higher fields, and the length of the UTC minutes that this carry depends on. The rounding
 * function takes two callbacks, one for the length of a given minute and one for the next calendar
 * day, so the small wrappers pair one rounding algorithm with TT or UTC minutes and with Gregorian
 * or Julian months. Table-driven cases pass through a wrapper or a direct call, and a shared
 * helper compares the fields. The UTC minute length is tested directly against reference data as
 * well as through the rounding.
 */
#include "orvel/timescale/RoundCalendarFields.h"

#include "orvel/timescale/CalendarDateHelper.h"
#include "orvel/timescale/GregorianCalendar.h"
#include "orvel/timescale/JulianCalendar.h"
#include "orvel/timescale/UTCMinuteLength.h"
#include "timescale/CsvTable.h"
#include "timescale/RawDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvel::internal {
namespace {

using G = GregorianCalendarDateRaw;
using J = JulianCalendarDateRaw;

using test::date;

// Binds the generic day step to one calendar's month lengths, giving the one-argument callback
// that the rounding calls when a carry passes midnight. The Julian twin below differs only in its
// month-length function, which is what makes the day after 1900-02-28 March 1 here and February 29
// there.
G gregorianNextDay(const G& r) {
    return CalendarDateHelper<G>::getNextDay(r, gregorianDaysInMonth);
}
J julianNextDay(const J& r) {
    return CalendarDateHelper<J>::getNextDay(r, julianDaysInMonth);
}

// Each minute lasts 60 s here whatever the date, so 2016-12-31 23:59:59.6 rounds to the next
// midnight although that UTC day ends with a leap second.
G roundTT(const G& d, char upper, char field, int n) {
    return roundCalendarFields<G>(d, upper, field, n, constantMinuteLength, gregorianNextDay);
}
// The minute length is looked up per date, so a second that rounds to 60 carries only if that
// minute is no longer than 60 s.
G roundUTC(const G& d, char upper, char field, int n) {
    return roundCalendarFields<G>(d, upper, field, n, getUTCMinuteLength, gregorianNextDay);
}

// Second fields compared to 1e-12 s: they come from round(s 10^n) / 10^n
// and one subtraction of a minute length.
template <class Raw> void expectFields(const Raw& got, const Raw& want, const std::string& what) {
    // The integer fields must match exactly. The checks are non-fatal, so one failing case reports
    // each wrong field, together with the complete date obtained.
    EXPECT_EQ(got.year, want.year) << what << " got " << got;
    EXPECT_EQ(got.month, want.month) << what << " got " << got;
    EXPECT_EQ(got.day, want.day) << what << " got " << got;
    EXPECT_EQ(got.hour, want.hour) << what << " got " << got;
    EXPECT_EQ(got.minute, want.minute) << what << " got " << got;
    EXPECT_NEAR(got.second, want.second, 1e-12) << what << " got " << got;
}

TEST(RoundCalendarFields, CarriesInScalesWithSixtySecondMinutes) {
    struct Case {
        G in;
        // upper is the highest field that a carry may change: with 'Y' it runs through to the
        // year, with 'h' it stops at hour 24 and with 'm' at minute 60. field is the one rounded
        // to, and n counts the decimals kept when field is 's'.
        char upper, field;
        int n;
        G out;
    };
    // The first two rows show what n decides: 59.96 with one decimal gives 599.6, rounded to 600,
    // so 60.0 s fills the minute and the carry reaches the new year; with two decimals it stays
    // 59.96. Ties go up: 12:00 moves to the next day, 10:30 to hour 11 and 12.5 s to 13 s.
    const Case cases[] = {
        {date<G>(2023, 12, 31, 23, 59, 59.96), 'Y', 's', 1, date<G>(2024, 1, 1, 0, 0, 0.0)},
        {date<G>(2023, 12, 31, 23, 59, 59.96), 'Y', 's', 2, date<G>(2023, 12, 31, 23, 59, 59.96)},
        {date<G>(2023, 12, 31, 23, 59, 59.9999999), 'Y', 's', 0, date<G>(2024, 1, 1, 0, 0, 0.0)},
        {date<G>(2024, 2, 28, 23, 59, 59.6), 'Y', 's', 0, date<G>(2024, 2, 29, 0, 0, 0.0)},
        {date<G>(2024, 2, 28, 23, 59, 59.6), 'h', 's', 0, date<G>(2024, 2, 28, 24, 0, 0.0)},
        {date<G>(2024, 2, 28, 23, 59, 59.6), 'm', 's', 0, date<G>(2024, 2, 28, 23, 60, 0.0)},
        {date<G>(2023, 2, 28, 23, 59, 59.6), 'Y', 's', 0, date<G>(2023, 3, 1, 0, 0, 0.0)},
        {date<G>(2016, 12, 31, 23, 59, 59.6), 'Y', 's', 0, date<G>(2017, 1, 1, 0, 0, 0.0)},
        {date<G>(2000, 5, 5, 11, 59, 59.9), 'Y', 'D', 0, date<G>(2000, 5, 5, 0, 0, 0.0)},
        {date<G>(2000, 5, 5, 12, 0, 0.0), 'Y', 'D', 0, date<G>(2000, 5, 6, 0, 0, 0.0)},
        {date<G>(2000, 5, 5, 12, 0, 0.0), 'h', 'D', 0, date<G>(2000, 5, 5, 24, 0, 0.0)},
        {date<G>(2000, 5, 5, 10, 29, 59.9), 'Y', 'h', 0, date<G>(2000, 5, 5, 10, 0, 0.0)},
        {date<G>(2000, 5, 5, 10, 30, 0.0), 'Y', 'h', 0, date<G>(2000, 5, 5, 11, 0, 0.0)},
        {date<G>(2000, 5, 5, 23, 30, 0.0), 'Y', 'h', 0, date<G>(2000, 5, 6, 0, 0, 0.0)},
        {date<G>(2000, 5, 5, 23, 30, 0.0), 'h', 'h', 0, date<G>(2000, 5, 5, 24, 0, 0.0)},
        {date<G>(2000, 5, 5, 10, 15, 29.99), 'Y', 'm', 0, date<G>(2000, 5, 5, 10, 15, 0.0)},
        {date<G>(2000, 5, 5, 10, 15, 30.0), 'Y', 'm', 0, date<G>(2000, 5, 5, 10, 16, 0.0)},
        {date<G>(2000, 5, 5, 10, 59, 30.0), 'Y', 'm', 0, date<G>(2000, 5, 5, 11, 0, 0.0)},
        {date<G>(2000, 5, 5, 10, 59, 30.0), 'm', 'm', 0, date<G>(2000, 5, 5, 10, 60, 0.0)},
        {date<G>(2000, 5, 5, 10, 0, 12.5), 'Y', 's', 0, date<G>(2000, 5, 5, 10, 0, 13.0)},
        {date<G>(2000, 5, 5, 10, 0, 12.345), 'Y', 's', 2, date<G>(2000, 5, 5, 10, 0, 12.35)},
        {date<G>(1999, 12, 31, 23, 59, 59.5), 'Y', 's', 0, date<G>(2000, 1, 1, 0, 0, 0.0)},
        {date<G>(1900, 2, 28, 23, 59, 59.9999), 'Y', 's', 3, date<G>(1900, 3, 1, 0, 0, 0.0)},
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << c.in << " upper " << c.upper << " field " << c.field << " n " << c.n;
        expectFields(roundTT(c.in, c.upper, c.field, c.n), c.out, what.str());
    }
}

TEST(RoundCalendarFields, DecimalsAtTheEdgesOfTheDoubleRange) {
    struct Case {
        double x;
        int n;
        double wanted;
    };
    // Ties go away from zero, so -12.5 gives -13. A negative n rounds left of the point: 12.5 with
    // n = -1 becomes 1.25, then 1, then 10. At n = 400 the power of ten exceeds the double range
    // and at n = -400 it underflows to zero; in both cases the value must come back as it was.
    const Case cases[] = {
        {12.5, 0, 13.0},    {-12.5, 0, -13.0},      {59.96, 1, 60.0},
        {12.345, 2, 12.35}, {12.345, 400, 12.345},  {12.345, 17, 12.345},
        {12.5, -1, 10.0},   {12.345, -400, 12.345}, {std::nan(""), 3, std::nan("")},
    };
    for (const Case& c : cases) {
        const double got = roundToDecimals(c.x, c.n);
        // NaN compares unequal to everything, and a tolerance check against it would fail even for
        // the right result, so it needs its own branch.
        if (std::isnan(c.wanted))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_NEAR(got, c.wanted, 1e-12) << c.x << " " << c.n;
    }
    // Never NaN from a finite second, whatever the decimals.
    for (int n : {-400, -20, 20, 300, 400})
        EXPECT_FALSE(std::isnan(roundTT(date<G>(2000, 1, 1, 0, 0, 12.25), 'Y', 's', n).second)) << n;
}

TEST(RoundCalendarFields, JulianCalendarCarriesIntoItsOwnLeapDays) {
    struct Case {
        J in, out;
    };
    // 1500 and 1900 are leap years in the Julian calendar but not in the Gregorian one. 1500-02-29
    // is therefore a valid input, and 1900-02-28 carries to February 29, where the same Gregorian
    // date carries to March 1.
    const Case cases[] = {
        {date<J>(1500, 2, 29, 23, 59, 59.7), date<J>(1500, 3, 1, 0, 0, 0.0)},
        {date<J>(1900, 2, 28, 23, 59, 59.9999), date<J>(1900, 2, 29, 0, 0, 0.0)},
        {date<J>(1999, 12, 31, 23, 59, 59.5), date<J>(2000, 1, 1, 0, 0, 0.0)},
    };
    for (const Case& c : cases)
        expectFields(roundCalendarFields<J>(c.in, 'Y', 's', 0, constantMinuteLength, julianNextDay), c.out,
                     "");
}

TEST(RoundCalendarFields, InvalidFieldsAndUndefinedDates) {
    struct Case {
        char field;
        const char* message;
    };
    // Field letters are case-sensitive: 'm' is accepted, 'M' is not. The last row expects the code
    // as a signed char, 0xe9 = 233 and 233 - 256 = -23, so it relies on a platform where plain
    // char is signed.
    const Case cases[] = {
        {'Y', "Invalid round field : 'Y' (ascii code : 89)"},
        {'M', "Invalid round field : 'M' (ascii code : 77)"},
        {'S', "Invalid round field : 'S' (ascii code : 83)"},
        {'\xe9', "Invalid round field : '\xe9' (ascii code : -23)"},
    };
    for (const Case& c : cases) {
        try {
            roundTT(date<G>(2000, 1, 1, 0, 0, 1.0), 'Y', c.field, 0);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test too.
            ADD_FAILURE() << c.message;
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The undefined date comes back unchanged at every field, with no minute
    // length asked and no carry (its hour and minute are the largest int).
    int asked = 0;
    const MinuteLengthFunction counting = [&asked](int, int, int, int, int) {
        ++asked;
        return 60.0;
    };
    for (char field : {'D', 'h', 'm', 's'}) {
        const G r = roundCalendarFields<G>(G{}, 'Y', field, 3, counting, gregorianNextDay);
        EXPECT_TRUE(isUndefinedDate(r)) << field;
        // One NaN second is enough to leave the date alone: the hour stays 10 even when rounding
        // to the day.
        const G partly = roundCalendarFields<G>(date<G>(2000, 1, 1, 10, 10, std::nan("")), 'Y', field, 0,
                                                counting, gregorianNextDay);
        EXPECT_TRUE(std::isnan(partly.second)) << field;
        EXPECT_EQ(partly.hour, 10);
        // Only the hour is undefined here. With 45 minutes, rounding to the hour would add 1 to
        // the largest int, a signed overflow, so the date has to be recognised as undefined before
        // any carry.
        const G bigHour = roundCalendarFields<G>(date<G>(2000, 1, 1, kUndefinedCalendarField, 45, 40.0), 'Y',
                                                 field, 0, counting, gregorianNextDay);
        EXPECT_EQ(bigHour.hour, kUndefinedCalendarField);
    }
    EXPECT_EQ(asked, 0);
    // An invalid field is an error even for the undefined date, which must not hide a wrong
    // argument by coming back early.
    EXPECT_THROW(roundTT(G{}, 'Y', 'Y', 0), std::range_error);
}

TEST(UTCMinuteLength, AgainstThePublishedTableOfTAIminusUTC) {
    // Reference: ref/utc_minutes.py (the published TAI-UTC table; each step
    // at midnight added to 60 s). Tolerance 1e-9 s: ERFA evaluates the
    // drift terms before 1972 in doubles (values near 60 s, ulp 7e-15 s).
    const test::CsvTable t = test::readCsv("utc_minutes.csv");
    // Fatal on purpose: with an empty or truncated table the loop would check little or nothing
    // and still pass.
    ASSERT_GE(t.rows.size(), 41u);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const int y = t.integer(i, 0), m = t.integer(i, 1), d = t.integer(i, 2);
        EXPECT_NEAR(getUTCMinuteLength(y, m, d, 23, 59), t.number(i, 3), 1e-9) << y << "-" << m << "-" << d;
        // Only the last minute of the day absorbs a step, so 23:58 and 00:59 last exactly 60 s
        // even on the listed days.
        EXPECT_EQ(getUTCMinuteLength(y, m, d, 23, 58), 60.0);
        EXPECT_EQ(getUTCMinuteLength(y, m, d, 0, 59), 60.0);
    }
    // Steps before 1972 were fractions of a second and could be negative: -0.05 s gives 59.95 and
    // +0.1 s gives 60.1.
    EXPECT_NEAR(getUTCMinuteLength(1961, 7, 31, 23, 59), 59.95, 1e-9);
    EXPECT_NEAR(getUTCMinuteLength(1965, 2, 28, 23, 59), 60.1, 1e-9);
    EXPECT_EQ(getUTCMinuteLength(2016, 12, 31, 23, 59), 61.0);
    EXPECT_EQ(getUTCMinuteLength(2017, 6, 30, 23, 59), 60.0);
    EXPECT_EQ(getUTCMinuteLength(1990, 5, 17, 23, 59), 60.0);
    // Julian 2016-12-18 is Gregorian 2016-12-31.
    EXPECT_EQ(getUTCMinuteLengthJulianCalendar(2016, 12, 18, 23, 59), 61.0);
    // The same fields read as a Julian date are 13 days later in the Gregorian calendar,
    // 2017-01-13, an ordinary day.
    EXPECT_EQ(getUTCMinuteLengthJulianCalendar(2016, 12, 31, 23, 59), 60.0);
    try {
        // Month 13 must raise an error instead of falling back to 60 s.
        getUTCMinuteLength(2000, 13, 1, 23, 59);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Internal error (TAImUTC_SOFA::getSecondLimitModel): vantis::dat(Oh) returns -2");
    }
}

TEST(RoundCalendarFields, UTCMinutesOfEveryLeapSecondDay) {
    // The published list of the days that ended with a positive leap second
    // (IERS Bulletin C), 1972-2016.
    const int days[][3] = {
        {1972, 6, 30},  {1972, 12, 31}, {1973, 12, 31}, {1974, 12, 31}, {1975, 12, 31}, {1976, 12, 31},
        {1977, 12, 31}, {1978, 12, 31}, {1979, 12, 31}, {1981, 6, 30},  {1982, 6, 30},  {1983, 6, 30},
        {1985, 6, 30},  {1987, 12, 31}, {1989, 12, 31}, {1990, 12, 31}, {1992, 6, 30},  {1993, 6, 30},
        {1994, 6, 30},  {1995, 12, 31}, {1997, 6, 30},  {1998, 12, 31}, {2005, 12, 31}, {2008, 12, 31},
        {2012, 6, 30},  {2015, 6, 30},  {2016, 12, 31},
    };
    for (const auto& d : days) {
        const G next = gregorianNextDay(date<G>(d[0], d[1], d[2], 0, 0, 0.0));
        const std::string what =
            std::to_string(d[0]) + "-" + std::to_string(d[1]) + "-" + std::to_string(d[2]);
        // The minute lasts 61 s: 59.6 and 60.4 both round to 60, which is below 61 and stays in
        // the minute, while 60.6 rounds to 61 and carries to the next midnight.
        expectFields(roundUTC(date<G>(d[0], d[1], d[2], 23, 59, 59.6), 'Y', 's', 0),
                     date<G>(d[0], d[1], d[2], 23, 59, 60.0), what);
        expectFields(roundUTC(date<G>(d[0], d[1], d[2], 23, 59, 60.4), 'Y', 's', 0),
                     date<G>(d[0], d[1], d[2], 23, 59, 60.0), what);
        expectFields(roundUTC(date<G>(d[0], d[1], d[2], 23, 59, 60.6), 'Y', 's', 0), next, what);
        // The day after has no leap second.
        expectFields(roundUTC(date<G>(next.year, next.month, next.day, 23, 59, 59.6), 'Y', 's', 0),
                     gregorianNextDay(next), what);
    }
    // Fractional minutes before 1972.
    expectFields(roundUTC(date<G>(1961, 7, 31, 23, 59, 59.96), 'Y', 's', 2), date<G>(1961, 8, 1, 0, 0, 0.01),
                 "1961");
    // This minute lasts 59.95 s, so 59.94 stays while 59.96 above passes the end and keeps its
    // excess, 59.96 - 59.95 = 0.01 s, in the next day. The carry subtracts the minute length; it
    // does not reset the second to zero.
    expectFields(roundUTC(date<G>(1961, 7, 31, 23, 59, 59.94), 'Y', 's', 2),
                 date<G>(1961, 7, 31, 23, 59, 59.94), "1961");
    expectFields(roundUTC(date<G>(1965, 2, 28, 23, 59, 60.05), 'Y', 's', 2),
                 date<G>(1965, 2, 28, 23, 59, 60.05), "1965");
    // Here the minute lasts 60.1 s: 60.05 is still inside it, and 60.1 reaches its end and leaves
    // 0 s.
    expectFields(roundUTC(date<G>(1965, 2, 28, 23, 59, 60.1), 'Y', 's', 2), date<G>(1965, 3, 1, 0, 0, 0.0),
                 "1965");
    // Julian-calendar UTC dates ask the minute of the Gregorian day.
    const J leap = roundCalendarFields<J>(date<J>(2016, 12, 18, 23, 59, 59.6), 'Y', 's', 0,
                                          getUTCMinuteLengthJulianCalendar, julianNextDay);
    // Without the calendar conversion, December 18 would count as an ordinary 60 s minute and the
    // result would be December 19 at 0h.
    expectFields(leap, date<J>(2016, 12, 18, 23, 59, 60.0), "julian");
}

} // namespace
} // namespace orvel::internal
