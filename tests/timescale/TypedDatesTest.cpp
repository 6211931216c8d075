/*
 * Checks day pairs and calendar dates that carry their time scale as a type: how a pair is
 * normalised, how arithmetic and comparison act on it, how dates convert between calendars, and
 * how rounding carries upwards. Two states recur throughout: a well-formed pair of whole day and
 * fraction, and the undefined value, which is NaN in a day pair and 2147483647 in the integer
 * fields of a date. Numbers are compared with exact equality, so a result that is off by its last
 * bit fails. The tests share no mutable state and can run in any order.
 */
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/RoundCalendarDate.h"
#include "orvel/timescale/TTmTAI.h"

#include "orvel/engine/OutOfRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace orvel {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

static_assert(std::is_same_v<JulianDay<TT>::float_type, double>);
// Trivially copyable means that a value can be copied as plain bytes, so a member with its own
// copy logic, such as a string, would stop the build here.
static_assert(std::is_trivially_copyable_v<JulianDay<TDB>>);
static_assert(std::is_trivially_copyable_v<GregorianCalendarDate<TT>>);

TEST(JulianDay, ConstructionAndAccess) {
    // The two-number constructor moves the whole days into date1 and leaves a fraction in [0, 1)
    // in date2: (0.0, 2451545.25) becomes (2451545.0, 0.25).
    const JulianDay<TT> a(0.0, 2451545.25);
    EXPECT_EQ(a.date1(), 2451545.0);
    EXPECT_EQ(a.date2(), 0.25);
    EXPECT_EQ(static_cast<double>(a), 2451545.25);
    EXPECT_TRUE(a.isFinite());
    EXPECT_EQ(a.cunit<0>().getId(), 30);
    // The raw constructor stores the pair as given. Because 2451545.5 is no whole day, the pair is
    // not well formed, and the addition below throws instead of normalising it silently.
    const JulianDay<TDB> stored(JulianDayRaw{2451545.5, 0.75}, TDB());
    EXPECT_EQ(stored.date1(), 2451545.5); // unchanged, not normalised
    EXPECT_EQ(stored.date2(), 0.75);
    EXPECT_THROW((stored + ScalarQuantity<double, Day>(1.0)), std::logic_error);
    const JulianDay<UT1> inf = makeJulianDay(std::numeric_limits<double>::infinity(), 0.0, UT1());
    EXPECT_FALSE(inf.isFinite());
    EXPECT_FALSE(JulianDay<TAI>().isFinite());
    // The parts add up to 2451546.3, so the fractions together carry one day into date1.
    EXPECT_EQ(JulianDay<TCB>(2451545.7, 0.6).date1(), 2451546.0);
}

TEST(JulianDay, ArithmeticAndOrder) {
    const JulianDay<TT> a(2451545.0, 0.0);
    // A negative step borrows a day to keep the fraction non-negative: 0 - 1/86400 becomes day
    // 2451544 with fraction 86399/86400.
    const JulianDay<TT> b = a + ScalarQuantity<double, Second>(-1.0);
    EXPECT_EQ(b.date1(), 2451544.0);
    EXPECT_EQ(b.date2(), 86399.0 / 86400.0);
    const JulianDay<TT> c = a + ScalarQuantity<double, Day>(1.75);
    EXPECT_EQ(c.date1(), 2451546.0);
    EXPECT_EQ(c.date2(), 0.75);
    // Whole days and fractions are subtracted separately: 1 day plus (0.25 - 0.75) gives 0.5. The
    // typed and the raw operator must agree.
    EXPECT_EQ((JulianDay<TT>(2451546.0, 0.25) - JulianDay<TT>(2451545.0, 0.75)).data(), 0.5);
    EXPECT_EQ((JulianDayRaw{2451546.0, 0.25} - JulianDayRaw{2451545.0, 0.75}).data(), 0.5);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a < c);
    EXPECT_TRUE(a <= a);
    // Equality holds after normalisation: 2451544.5 + 0.5 is stored as (2451545.0, 0.0), the same
    // pair as `a`. Undefined days behave like NaN and are neither equal to themselves nor ordered
    // against a defined day.
    EXPECT_TRUE(a == JulianDay<TT>(2451544.5, 0.5));
    EXPECT_FALSE(JulianDay<TT>() == JulianDay<TT>());
    EXPECT_FALSE(JulianDay<TT>() < a);
    EXPECT_FALSE(a < JulianDay<TT>());
    std::ostringstream os;
    os << JulianDay<TT>(2451545.0, 0.5);
    EXPECT_EQ(os.str(), "[ [ 2451545, 0.5 ] , TT ] ");
}

TEST(JulianDay, TTminusTAIIsOneConstant) {
    // TT = TAI + 32.184 s exactly for an instant on the nanosecond grid, and
    // back again; the offset in days is the one that the seconds make.
    const JulianDay<TAI> tai(2457754.0, 0.5 + 36.5 / 86400.0);
    // The input is noon plus 36.5 s, or 43236.5 s into the day pair; adding 32.184 s gives
    // 43268.684 s. The expected fraction divides whole nanoseconds by the nanoseconds of a day, so
    // it is rounded once, where a sum of two rounded fractions could differ in the last bit.
    const JulianDay<TT> tt = addTTmTAI(tai);
    EXPECT_EQ(tt.date1(), 2457754.0);
    EXPECT_EQ(tt.date2(), 43268684000000.0 / 86400e9); // 43268.684 s, rounded once
    const JulianDay<TAI> back = subtractTTmTAI(tt);
    EXPECT_EQ(back.date1(), tai.date1());
    EXPECT_EQ(back.date2(), tai.date2());
    // From a zero fraction the subtraction has to borrow: 86400 - 32.184 = 86367.816 s of the
    // previous day.
    const JulianDay<TAI> midnight = subtractTTmTAI(JulianDay<TT>(2451545.0, 0.0));
    EXPECT_EQ(midnight.date1(), 2451544.0);
    EXPECT_EQ(midnight.date2(), 86367816000000.0 / 86400e9); // 86367.816 s, rounded once
    EXPECT_EQ(getTTmTAI().data(), 32.184);
}

TEST(CalendarDates, ConversionsKeepTheScale) {
    JulianDay<TT> jd;
    // Julian days begin at noon, so 12:00 gives fraction 0, and the fraction 0.25 further down is
    // six hours later, 18:00.
    convertGregorianCalendarDateToJulianDay(GregorianCalendarDate<TT>(2000, 1, 1, 12, 0, 0.0, TT()), jd);
    EXPECT_EQ(jd.date1(), 2451545.0);
    EXPECT_EQ(jd.date2(), 0.0);
    GregorianCalendarDate<TDB> g;
    convertJulianDayToGregorianCalendarDate(JulianDay<TDB>(2451545.0, 0.25), g);
    EXPECT_EQ(g, GregorianCalendarDate<TDB>(2000, 1, 1, 18, 0, 0.0, TDB()));
    EXPECT_EQ(g.cunit<0>().getId(), 33);

    // A failed conversion leaves the output as it was.
    JulianDay<TAI> untouched;
    EXPECT_THROW(convertGregorianCalendarDateToJulianDay(
                     GregorianCalendarDate<TAI>(2023, 2, 29, 10, 0, 0.0, TAI()), untouched),
                 OutOfRange);
    EXPECT_TRUE(std::isnan(untouched.date1()));

    // The output starts longer than the input to show that it is resized to match, down to empty
    // for an empty input. In this direction a NaN day gives an undefined date in its own slot and
    // does not stop the other elements from converting.
    std::vector<GregorianCalendarDate<UT1>> out(5);
    convertJulianDayToGregorianCalendarDate(
        std::vector<JulianDay<UT1>>{JulianDay<UT1>(2451545.0, 0.0), JulianDay<UT1>(kNaN, kNaN)}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], GregorianCalendarDate<UT1>(2000, 1, 1, 12, 0, 0.0, UT1()));
    EXPECT_TRUE(isUndefinedDate(out[1].data()));
    convertJulianDayToGregorianCalendarDate(std::vector<JulianDay<UT1>>{}, out);
    EXPECT_TRUE(out.empty());

    const std::vector<JulianCalendarDate<TT>> j =
        toJulianCalendarDate(std::vector<JulianDay<TT>>{JulianDay<TT>(2299160.0, 0.0)});
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0], JulianCalendarDate<TT>(1582, 10, 4, 12, 0, 0.0, TT())); // Gregorian 1582-10-14 noon
}

// Regression: the undefined date (fields 2147483647, NaN second) went through
// these conversions as an undefined result; callers rely on the field checks'
// errors and codes instead.
TEST(CalendarDates, UndefinedDatesFailTheFieldChecks) {
    // The conversions have different types, so each is wrapped in a function without arguments to
    // let one loop run them all.
    struct Case {
        const char* name;
        std::function<void()> convert;
        OutOfRange::Code code;
        const char* message;
    };
    // All integer fields of the undefined date hold the same number, so the field named in the
    // message shows which check came first: the month on the way to the Julian calendar, the hour
    // when a date becomes a Julian day or leaves the Julian calendar.
    const char* badMonth = "include/orvel/timescale/julianday (132): bad month (Cal2jd): 2147483647";
    const Case cases[] = {
        {"toJulianCalendarDate of an undefined Julian day",
         [] {
             toJulianCalendarDate(std::vector<JulianDay<TT>>{JulianDay<TT>(2451545.0, 0.0), JulianDay<TT>()});
         },
         OutOfRange::BadMonthCal2jd, badMonth},
        {"fromGregorianCalendarDate of the undefined date",
         [] { JulianCalendarDate<TDB>::fromGregorianCalendarDate(GregorianCalendarDate<TDB>()); },
         OutOfRange::BadMonthCal2jd, badMonth},
        {"undefined Gregorian date to a Julian day",
         [] {
             JulianDay<UT1> out;
             convertGregorianCalendarDateToJulianDay(GregorianCalendarDate<UT1>(), out);
         },
         OutOfRange::BadHour, "include/orvel/timescale/julianday (111): bad hour: 2147483647"},
        {"undefined Julian-calendar date to Gregorian",
         [] { JulianCalendarDate<TT>().toGregorianCalendarDate(); }, OutOfRange::BadJulianHour,
         "src/timescale/juliandate (209): bad hour: 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exception is caught by hand because both its code and its exact text are compared,
        // which EXPECT_THROW does not do.
        try {
            c.convert();
            ADD_FAILURE() << "no exception";
        } catch (const OutOfRange& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A failed conversion leaves the output as the caller set it.
    JulianDay<TT> untouched;
    EXPECT_THROW(convertGregorianCalendarDateToJulianDay(GregorianCalendarDate<TT>(), untouched), OutOfRange);
    EXPECT_TRUE(std::isnan(untouched.date1()) && std::isnan(untouched.date2()));
}

TEST(CalendarDates, MembersAndTags) {
    using GTT = GregorianCalendarDate<TT>;
    EXPECT_EQ(GTT::getDaysInMonth(2024, 2), 29);
    // 1900 is divisible by 100 but not by 400, so it is a common year in the Gregorian calendar,
    // while the Julian calendar below makes it a leap year.
    EXPECT_EQ(GTT::getDaysInYear(1900), 365);
    EXPECT_EQ(GTT::getWeeksInYear(2026), 53);
    // Stepping by a day discards the time: 13:45:30.5 becomes midnight of the next day.
    EXPECT_EQ(GTT(2024, 2, 28, 13, 45, 30.5, TT()).getNextDay(), GTT(2024, 2, 29, 0, 0, 0.0, TT()));
    EXPECT_EQ(GTT(2024, 3, 1, 0, 0, 0.0, TT()).getPreviousDay(), GTT(2024, 2, 29, 0, 0, 0.0, TT()));
    // ISO weeks can belong to the neighbouring year: Sunday 2021-01-03 still lies in week 53 of
    // 2020. Weekdays count from Monday as 0, so Saturday 2000-01-01 is 5.
    EXPECT_EQ(GTT(2021, 1, 3, 0, 0, 0.0, TT()).getWeekOfYear(), 53);
    EXPECT_EQ(GTT(2024, 12, 31, 0, 0, 0.0, TT()).getDayOfYear(), 366);
    EXPECT_EQ(GTT(2000, 1, 1, 23, 0, 0.0, TT()).getDayOfWeek(), 5);
    EXPECT_EQ(makeJulianDayTTFromGregorianCalendarDate(2000, 1, 1), 2451545);

    using JUTC = JulianCalendarDate<UTC>;
    EXPECT_TRUE(JUTC::isLeapYear(1900));
    EXPECT_EQ(JUTC::getDaysInYear(-5000), 366);
    EXPECT_EQ(JUTC(1900, 2, 28, 3, 0, 0.0, UTC()).getNextDay(), JUTC(1900, 2, 29, 0, 0, 0.0, UTC()));
    EXPECT_EQ(JUTC(1582, 10, 4, 0, 0, 0.0, UTC()).getDayOfWeek(), 3);
    // The calendar change moves the date by ten days and leaves the time alone, so a second of
    // 60.5 passes through unchanged.
    EXPECT_EQ(JUTC(1582, 10, 4, 1, 2, 60.5, UTC()).toGregorianCalendarDate(),
              GregorianCalendarDate<UTC>(1582, 10, 14, 1, 2, 60.5, UTC()));
    EXPECT_EQ(JUTC::convertJulianYMDToJulianDay({1582, 10, 4})[0], 2299159.0);
    EXPECT_EQ(JUTC::convertJulianDayToJulianYMD({0.0, 0.0})[0], -4712);

    // The UTC-offset tag travels whole through the calendar changes.
    const GregorianCalendarDate<UTCOffset> local(1582, 10, 15, 8, 0, 0.0, UTCOffset(1, 30));
    // Gregorian 1582-10-15 is Julian 1582-10-05. The offset of 1 h 30 min is held as 5400 seconds
    // and must survive each step.
    const JulianCalendarDate<UTCOffset> jl = JulianCalendarDate<UTCOffset>::fromGregorianCalendarDate(local);
    EXPECT_EQ(jl.data().day, 5);
    EXPECT_EQ(jl.cunit<0>().offset, 5400);
    EXPECT_EQ(jl.getNextDay().cunit<0>().offset, 5400);
    EXPECT_EQ(jl.toGregorianCalendarDate().cunit<0>().offset, 5400);

    // Comparisons look at the fields only.
    const GregorianCalendarDate<UTC> undefined;
    EXPECT_FALSE(undefined == undefined);
    EXPECT_TRUE(undefined != undefined);
    EXPECT_FALSE(undefined < undefined);
    EXPECT_TRUE(GregorianCalendarDate<UTC>(2016, 12, 31, 23, 59, 60.5, UTC()) <=
                GregorianCalendarDate<UTC>(2017, 1, 1, 0, 0, 0.0, UTC()));
}

TEST(CalendarDates, TypedRounding) {
    using GTT = GregorianCalendarDate<TT>;
    // The first unit is the highest one that a carry may reach. Without it, 59.9999999 s runs
    // through minute, hour, day and month into the new year; with 'h' the carry stops at the hour
    // and leaves 24:00 on the same day.
    EXPECT_EQ(round(GTT(2023, 12, 31, 23, 59, 59.9999999, TT()), 's', 0), GTT(2024, 1, 1, 0, 0, 0.0, TT()));
    EXPECT_EQ(round(GTT(2024, 2, 28, 23, 59, 59.6, TT()), 'h', 's', 0), GTT(2024, 2, 28, 24, 0, 0.0, TT()));
    const GregorianCalendarDateRaw raw =
        round(GregorianCalendarDateRaw{2023, 2, 28, 23, 59, 59.6}, TAI(), 'Y', 's', 0);
    EXPECT_EQ(raw.month, 3);
    EXPECT_EQ(raw.day, 1);
    EXPECT_EQ(round(JulianCalendarDate<TDB>(1900, 2, 28, 23, 59, 59.9999, TDB()), 'Y', 's', 3),
              JulianCalendarDate<TDB>(1900, 2, 29, 0, 0, 0.0, TDB()));
    // 1500 is a leap year in the Julian calendar, so 29 February is a valid day and the carry goes
    // on to 1 March.
    const JulianCalendarDateRaw jraw =
        round(JulianCalendarDateRaw{1500, 2, 29, 23, 59, 59.7}, UT1(), 'Y', 's', 0);
    EXPECT_EQ(jraw.month, 3);
    EXPECT_EQ(jraw.day, 1);
    // A caller-given minute length with a scale of 60-second minutes.
    EXPECT_EQ(
        round(GTT(2000, 1, 1, 10, 0, 59.6, TT()), 'Y', 's', 0, [](int, int, int, int, int) { return 61.0; }),
        GTT(2000, 1, 1, 10, 0, 60.0, TT()));

    using GUTC = GregorianCalendarDate<UTC>;
    // The last minute of 2016 has 61 seconds in UTC, so 59.6 rounds to 60.0 and stays there, while
    // 60.6 rounds to 61 and carries into 2017.
    EXPECT_EQ(roundUTC(GUTC(2016, 12, 31, 23, 59, 59.6, UTC()), 'Y', 's', 0),
              GUTC(2016, 12, 31, 23, 59, 60.0, UTC()));
    EXPECT_EQ(roundUTC(GUTC(2016, 12, 31, 23, 59, 60.6, UTC()), 'Y', 's', 0),
              GUTC(2017, 1, 1, 0, 0, 0.0, UTC()));
    using JUTC = JulianCalendarDate<UTC>;
    // Julian 2016-12-18 is Gregorian 2016-12-31, so the leap second is found under the other
    // calendar's date. Julian 2016-12-31 is Gregorian 2017-01-13, a day without one, and there the
    // second carries.
    EXPECT_EQ(roundUTC(JUTC(2016, 12, 18, 23, 59, 59.6, UTC()), 'Y', 's', 0),
              JUTC(2016, 12, 18, 23, 59, 60.0, UTC()));
    EXPECT_EQ(roundUTC(JUTC(2016, 12, 31, 23, 59, 59.6, UTC()), 'Y', 's', 0),
              JUTC(2017, 1, 1, 0, 0, 0.0, UTC()));
}

TEST(CalendarDates, RoundedJulianDayFractionsStayWellFormed) {
    struct Case {
        JulianDay<TT> in;
        int n;
        double day, fraction;
    };
    // A fraction that rounds up to 1 must become a whole day, since a fraction of 1.0 is not well
    // formed: 0.96 to one decimal gives the next day and 0.0. A half rounds up, so 0.5 to no
    // decimals also moves on a day.
    const Case cases[] = {
        {JulianDay<TT>(2451545.0, 0.123456), 2, 2451545.0, 0.12},
        {JulianDay<TT>(2451545.0, 0.9999996), 6, 2451546.0, 0.0},
        {JulianDay<TT>(2451545.0, 0.96), 1, 2451546.0, 0.0},
        {JulianDay<TT>(2451545.0, 0.5), 0, 2451546.0, 0.0},
        {JulianDay<TT>(2451545.0, 0.49), 0, 2451545.0, 0.0},
    };
    for (const Case& c : cases) {
        const JulianDay<TT> r = roundJulianDayFraction(c.in, c.n);
        EXPECT_EQ(r.date1(), c.day) << c.in;
        EXPECT_EQ(r.date2(), c.fraction) << c.in;
        EXPECT_NO_THROW(ensureWellFormated(r.data()));
    }
    EXPECT_TRUE(std::isnan(roundJulianDayFraction(JulianDay<TT>(), 3).date2()));
}

} // namespace
} // namespace orvel
