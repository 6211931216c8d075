// The sequence makers under every table range: Julian days computed from the
// start and their index (no drift), the end included when reached, the unit
// refusals, the length and step refusals; calendar dates through leap days of
// both calendars; UTC labels stepped across leap seconds.

#include "orvel/tablegenerator/dates/CalendarDateSequence.h"
#include "orvel/tablegenerator/dates/JulianDaySequence.h"

#include "config/ThrowMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

using test::messageOf;

// Whole-day part shared by the Julian-day tests. Sums such as kN + 1 are exact in a double, so the
// whole-day part can be compared with EXPECT_EQ.
const double kN = 2460310.0; // any integral whole day

// The two parts are passed on as given. That lets the refusal test build a start with the fraction
// 1.0 and see it rejected by the sequence maker, not here.
JulianDay<TT> jd(double day, double fraction) {
    return JulianDay<TT>(JulianDayRaw{day, fraction}, TT());
}

TEST(JulianDaySequence, EveryDateFromTheStartWithoutDrift) {
    // 86401 dates by 1 s make 86400 steps, exactly one day. Adding 1/86400 day that many times
    // would collect rounding errors, so the exact checks below hold only if each date comes from
    // the start and its index.
    const auto dates = makeVectorDates(jd(kN, 0.0), 86401, ScalarQuantity<double, Second>(1.0));
    ASSERT_EQ(dates.size(), 86401u);
    EXPECT_EQ(dates.back().date1(), kN + 1);
    EXPECT_EQ(dates.back().date2(), 0.0);
    // Midway the date is the one step of the same length would give.
    EXPECT_EQ(dates[43200].date1(), kN);
    // Index 43200 at 1 s is 43200/86400 = 0.5 day, which a double holds exactly, hence no
    // tolerance.
    EXPECT_EQ(dates[43200].date2(), 0.5);
    EXPECT_EQ(dates[1].date2(), 1.0 / 86400.0);
}

// Covers both ways to bound a sequence, by an end date and by a number of dates, with steps typed
// at compile time or given as a number and a unit. Each sequence is made while the table is
// initialised, so an exception there ends the test before the loop can name the case.
TEST(JulianDaySequence, EndAndCountForms) {
    struct Case {
        const char* what;
        std::vector<JulianDay<TT>> got;
        std::vector<JulianDayRaw> want;
    };
    const ScalarQuantity<double, HourRaw<24>> sixHours(6.0), twelveHours(12.0), minusTwelve(-12.0);
    // In the end form the length is the number of whole steps that fit, plus the start: 0 to 0.99
    // by 0.25 is 3.96 steps, so 4 dates. For .1 to .3 by 0.1 the doubles give (0.3 - 0.1) / 0.1 =
    // 1.9999999999999998; cutting that to 1 would lose the third date, so the count has to
    // tolerate rounding. A backward step borrows from the whole day: 0.25 - 0.5 becomes day kN -
    // 1, fraction 0.75.
    const Case cases[] = {
        {"6 h to the next day, reached exactly",
         makeVectorDates(jd(kN, 0), jd(kN + 1, 0), sixHours),
         {{kN, 0}, {kN, 0.25}, {kN, 0.5}, {kN, 0.75}, {kN + 1, 0}}},
        {"6 h to fraction 0.99",
         makeVectorDates(jd(kN, 0), jd(kN, 0.99), sixHours),
         {{kN, 0}, {kN, 0.25}, {kN, 0.5}, {kN, 0.75}}},
        {"end equal to the start", makeVectorDates(jd(kN, 0.3), jd(kN, 0.3), sixHours), {{kN, 0.3}}},
        {"end before the start", makeVectorDates(jd(kN, 0.3), jd(kN, 0.2), sixHours), {}},
        {"0.1 Day from .1 to .3: the end is reached although 0.1 + 0.2 is not 0.3",
         makeVectorDates(jd(kN, 0.1), jd(kN, 0.3), ScalarQuantity<double, Day>(0.1)),
         {{kN, 0.1}, {kN, 0.2}, {kN, 0.30000000000000004}}},
        {"count 0", makeVectorDates(jd(kN, 0), 0, sixHours), {}},
        {"count -5", makeVectorDates(jd(kN, 0), -5, sixHours), {}},
        {"count 1", makeVectorDates(jd(kN, 0.5), 1, sixHours), {{kN, 0.5}}},
        {"step 0 repeats the start",
         makeVectorDates(jd(kN, 0.5), 3, ScalarQuantity<double, Day>(0.0)),
         {{kN, 0.5}, {kN, 0.5}, {kN, 0.5}}},
        {"step -12 h", makeVectorDates(jd(kN, 0.25), 2, minusTwelve), {{kN, 0.25}, {kN - 1, 0.75}}},
        {"carry into the whole day",
         makeVectorDates(jd(kN, 0.75), 2, twelveHours),
         {{kN, 0.75}, {kN + 1, 0.25}}},
        {"run-time Minute",
         makeVectorDates(jd(kN, 0), 3, 720.0, Unit::Id::Minute),
         {{kN, 0}, {kN, 0.5}, {kN + 1, 0}}},
        {"run-time end form",
         makeVectorDates(jd(kN, 0), jd(kN, 0.5), 43200.0, Unit::Id::Second),
         {{kN, 0}, {kN, 0.5}}},
    };
    for (const Case& c : cases) {
        // A wrong length must stop the test here, since the loop below indexes got by the size of
        // want.
        ASSERT_EQ(c.got.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(c.got[i].date1(), c.want[i][0]) << c.what << ", date " << i;
            // Doubles from 0.5 up to 1 lie about 1.1e-16 apart, so this tolerance demands the
            // exact value there. It leaves room for a last-digit difference in smaller fractions
            // such as 0.3.
            EXPECT_NEAR(c.got[i].date2(), c.want[i][1], 1e-16) << c.what << ", date " << i;
        }
    }
}

// An undefined date or step is not refused. The count form keeps its length and fills it with
// undefined dates, while the end form, where no number of steps can be computed, gives an empty
// sequence.
TEST(JulianDaySequence, UndefinedStartsAndSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto undefinedStart = makeVectorDates(JulianDay<TT>(), 2, ScalarQuantity<double, Day>(1.0));
    ASSERT_EQ(undefinedStart.size(), 2u);
    EXPECT_TRUE(std::isnan(undefinedStart[1].date2()));
    EXPECT_TRUE(makeVectorDates(JulianDay<TT>(), jd(kN, 0), ScalarQuantity<double, Day>(1.0)).empty());
    EXPECT_TRUE(makeVectorDates(jd(kN, 0), JulianDay<TT>(), ScalarQuantity<double, Day>(1.0)).empty());
    const auto nanStep = makeVectorDates(jd(kN, 0), 2, ScalarQuantity<double, Day>(nan));
    ASSERT_EQ(nanStep.size(), 2u);
    // Even the first date is undefined: 0 times NaN is NaN, and index 0 does not simply copy the
    // start.
    EXPECT_TRUE(std::isnan(nanStep[0].date2()));
    EXPECT_TRUE(makeVectorDates(jd(kN, 0), jd(kN + 1, 0), ScalarQuantity<double, Day>(nan)).empty());
}

// Messages are compared in full, so a change of wording in the sequence makers has to be repeated
// here.
TEST(JulianDaySequence, Refusals) {
    const std::string notInList = " is not in the list HMS, HM, Day, Hour, Minute, Second";
    struct Case {
        Unit::eUnit unit;
        std::string message;
    };
    // Raw identifiers are used because 0 and 46 belong to no unit. The table separates three
    // answers: a unit that is listed but has no floating-point step, an identifier that is
    // invalid, and a valid unit that is not in the list.
    const Case units[] = {
        {19, "makeVectorDates supports only a floating-point step"},
        {16, "makeVectorDates supports only a floating-point step"},
        {0, "Invalid unit identifier  0"},
        {46, "Invalid unit identifier  46"},
        {1, "Unit Km" + notInList},
    };
    for (const Case& c : units) {
        EXPECT_EQ(messageOf<std::runtime_error>([&] { makeVectorDates(jd(kN, 0), 3, 1.0, c.unit); }),
                  c.message);
        // The end here has the fraction 1, which is malformed for a start, yet the expected
        // message is still the one about the unit.
        EXPECT_EQ(messageOf<std::runtime_error>([&] { makeVectorDates(jd(kN, 0), jd(kN, 1), 1.0, c.unit); }),
                  c.message);
    }

    // A malformed start fails at its first date, not when no date is made.
    EXPECT_THROW(makeVectorDates(jd(kN, 1.0), 1, ScalarQuantity<double, Day>(1.0)), std::logic_error);
    // With a count of 0 no date is computed, so the same malformed start goes unnoticed.
    EXPECT_TRUE(makeVectorDates(jd(kN, 1.0), 0, ScalarQuantity<double, Day>(1.0)).empty());

    // An end form that would never end, and sequences too long to hold.
    for (double step : {0.0, -1.0})
        EXPECT_EQ(messageOf<std::runtime_error>(
                      [&] { makeVectorDates(jd(kN, 0), jd(kN + 1, 0), ScalarQuantity<double, Day>(step)); }),
                  "The step of a sequence of dates up to an end date must be strictly positive (received: " +
                      std::string(step == 0.0 ? "0" : "-1") + ")");
    // One more than the limit of 10000000, so the boundary itself is what is tested.
    EXPECT_EQ(messageOf<std::runtime_error>(
                  [] { makeVectorDates(jd(kN, 0), 10000001, ScalarQuantity<double, Second>(1.0)); }),
              "A sequence of dates may not hold more than 10000000 dates (requested: 10000001)");
    // The end form counts the start as well: 200 days of 86400 s are 17280000 steps, hence
    // 17280001 dates.
    EXPECT_EQ(messageOf<std::runtime_error>(
                  [] { makeVectorDates(jd(kN, 0), jd(kN + 200, 0), ScalarQuantity<double, Second>(1.0)); }),
              "A sequence of dates may not hold more than 10000000 dates (requested: 17280001)");
}

// Turns calendar dates into text so that a whole sequence is compared at once and a failure prints
// readable labels. It serves either calendar and any time scale, as it uses only the fields of
// data().
template <class D> std::vector<std::string> fieldsOf(const std::vector<D>& dates) {
    std::vector<std::string> out;
    for (const D& d : dates) {
        const auto r = d.data();
        char text[64];
        // Seconds are rounded to the millisecond without a carry, so an unrounded 59.9999999 would
        // show as 60.000 and fail the comparison.
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%06.3f", r.year, r.month, r.day, r.hour,
                      r.minute, r.second);
        out.push_back(text);
    }
    return out;
}

using Labels = std::vector<std::string>;

TEST(CalendarDateSequence, LeapDaysOfBothCalendars) {
    // 2024 is a leap year, so the day after 28 February is the 29th. The steps are made in the
    // date's own scale, and no time scale model is passed.
    EXPECT_EQ(fieldsOf(makeVectorDates(GregorianCalendarDate<TT>(2024, 2, 28, 12, 0, 0.0, TT()), 3, 1.0,
                                       Unit::Id::Day)),
              (Labels{"2024-02-28 12:00:00.000", "2024-02-29 12:00:00.000", "2024-03-01 12:00:00.000"}));
    // 2100 is divisible by 100 but not by 400, so the Gregorian calendar goes straight from 28
    // February to 1 March.
    EXPECT_EQ(fieldsOf(makeVectorDates(GregorianCalendarDate<UT1>(2100, 2, 28, 12, 0, 0.0, UT1()), 3, 1.0,
                                       Unit::Id::Day)),
              (Labels{"2100-02-28 12:00:00.000", "2100-03-01 12:00:00.000", "2100-03-02 12:00:00.000"}));
    // 1900 has no 29 February in the Gregorian calendar but has one in the Julian, where every
    // fourth year is a leap year. The result must therefore come back in the calendar of the
    // start.
    EXPECT_EQ(fieldsOf(makeVectorDates(JulianCalendarDate<TDB>(1900, 2, 28, 0, 0, 0.0, TDB()), 2, 1.0,
                                       Unit::Id::Day)),
              (Labels{"1900-02-28 00:00:00.000", "1900-02-29 00:00:00.000"}));
    // One day by 6 h is 4 steps and 5 dates, the end included because it is reached exactly.
    EXPECT_EQ(fieldsOf(makeVectorDates(GregorianCalendarDate<TT>(2024, 1, 1, 0, 0, 0.0, TT()),
                                       GregorianCalendarDate<TT>(2024, 1, 2, 0, 0, 0.0, TT()), 6.0,
                                       Unit::Id::Hour)),
              (Labels{"2024-01-01 00:00:00.000", "2024-01-01 06:00:00.000", "2024-01-01 12:00:00.000",
                      "2024-01-01 18:00:00.000", "2024-01-02 00:00:00.000"}));
}

TEST(CalendarDateSequence, Refusals) {
    // The unit is settled before the (here invalid) start is converted.
    const GregorianCalendarDate<TT> hour24(2024, 1, 1, 24, 0, 0.0, TT());
    EXPECT_EQ(messageOf<std::runtime_error>([&] { makeVectorDates(hour24, 2, 1.0, Unit::Id::HMS); }),
              "makeVectorDates supports only a floating-point step");
    EXPECT_EQ(messageOf<std::runtime_error>([&] { makeVectorDates(hour24, 2, 1.0, Unit::Id::Km); }),
              "Unit Km is not in the list HMS, HM, Day, Hour, Minute, Second");
    // Only the fragment naming the bad field is looked for; the rest of the message is left open.
    EXPECT_NE(messageOf<std::out_of_range>([&] {
                  makeVectorDates(hour24, 2, 1.0, Unit::Id::Day);
              }).find(": bad hour: "),
              std::string::npos);
    // The Julian calendar takes a second of 60.5, the Gregorian conversion then refuses it.
    EXPECT_NE(messageOf<std::out_of_range>([] {
                  makeVectorDates(JulianCalendarDate<TT>(2024, 1, 1, 0, 0, 60.5, TT()), 2, 1.0,
                                  Unit::Id::Day);
              }).find(": bad second: "),
              std::string::npos);
}

TEST(UTCDateSequence, LabelsSteppedAcrossLeapSeconds) {
    using GU = GregorianCalendarDate<UTC>;
    // The leap second 23:59:60 lies between the second and third labels and is stepped over: the
    // arithmetic is on labels, as if each day had 86400 s. The last two arguments are the field to
    // round to and its number of decimals.
    EXPECT_EQ(fieldsOf(makeSequenceRoundedDates(GU(2016, 12, 31, 23, 59, 58.0, UTC()), 4, 1.0,
                                                Unit::Id::Second, 's', 0)),
              (Labels{"2016-12-31 23:59:58.000", "2016-12-31 23:59:59.000", "2017-01-01 00:00:00.000",
                      "2017-01-01 00:00:01.000"}));
    // Counted in elapsed time, two hours after 22:00:00 would be 23:59:60, because this day has
    // 86401 s. Stepping the labels keeps them on the hour.
    EXPECT_EQ(fieldsOf(makeSequenceRoundedDates(GU(2016, 12, 31, 22, 0, 0.0, UTC()), 4, 1.0, Unit::Id::Hour,
                                                's', 0)),
              (Labels{"2016-12-31 22:00:00.000", "2016-12-31 23:00:00.000", "2017-01-01 00:00:00.000",
                      "2017-01-01 01:00:00.000"}));
    // Julian-calendar UTC labels: 2016-12-18 Julian is 2016-12-31 Gregorian.
    EXPECT_EQ(fieldsOf(makeSequenceRoundedDates(JulianCalendarDate<UTC>(2016, 12, 18, 23, 59, 59.0, UTC()),
                                                JulianCalendarDate<UTC>(2016, 12, 19, 0, 0, 0.0, UTC()), 0.5,
                                                Unit::Id::Second, 's', 1)),
              (Labels{"2016-12-18 23:59:59.000", "2016-12-18 23:59:59.500", "2016-12-19 00:00:00.000"}));
    // A label that computes to 23:59:59.9999999 rounds into the next day.
    EXPECT_EQ(fieldsOf(makeSequenceRoundedDates(GU(2016, 12, 31, 23, 59, 59.9999999, UTC()), 1, 1.0,
                                                Unit::Id::Second, 's', 0)),
              (Labels{"2017-01-01 00:00:00.000"}));
    // As with Julian days, an end before the start gives an empty sequence and no exception.
    EXPECT_TRUE(makeSequenceRoundedDates(GU(2017, 1, 2, 0, 0, 0.0, UTC()), GU(2017, 1, 1, 0, 0, 0.0, UTC()),
                                         1.0, Unit::Id::Day, 's', 0)
                    .empty());
}

TEST(UTCDateSequence, Refusals) {
    using GU = GregorianCalendarDate<UTC>;
    // A second of 60 or more can be held by a UTC date; it is the sequence maker that refuses to
    // start or end there. The second value, 60.5, shows that the whole leap second is refused and
    // not just its first instant.
    const GU leap(2016, 12, 31, 23, 59, 60.0, UTC());
    const GU leapEnd(2016, 12, 31, 23, 59, 60.5, UTC());
    const GU before(2016, 12, 31, 23, 0, 0.0, UTC());
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The calls are stored and run later, inside messageOf, so that their exceptions are caught
    // there. The count form names only the starting date, while the end form has one message for
    // both ends.
    const Case cases[] = {
        {[&] { makeSequenceRoundedDates(leap, 2, 1.0, Unit::Id::Second, 's', 0); },
         "The starting date of a sequence should not be at a leap second"},
        {[&] { makeSequenceRoundedDates(before, leapEnd, 1.0, Unit::Id::Second, 's', 0); },
         "The starting or ending date of a sequence should not be at a leap second"},
        {[&] { makeSequenceRoundedDates(leap, leapEnd, 1.0, Unit::Id::Second, 's', 0); },
         "The starting or ending date of a sequence should not be at a leap second"},
        {[&] { makeSequenceRoundedDates(before, 2, 1.0, Unit::Id::HMS, 's', 0); },
         "makeSequenceRoundedDates supports only a floating-point step"},
        {[&] { makeSequenceRoundedDates(before, before, 1.0, Unit::Id::HM, 's', 0); },
         "makeSequenceRoundedDates supports only a floating-point step"},
        {[&] { makeSequenceRoundedDates(before, 2, 1.0, Unit::Id::Deg, 's', 0); },
         "Unit Deg is not in the list HMS, HM, Day, Hour, Minute, Second"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf<std::runtime_error>(c.call), c.message);
    // An unknown rounding field is a std::range_error, unlike the refusals in the table, so it is
    // checked apart. 120 is the character code of 'x'.
    EXPECT_EQ(messageOf<std::range_error>(
                  [&] { makeSequenceRoundedDates(before, 2, 1.0, Unit::Id::Second, 'x', 0); }),
              "Invalid round field : 'x' (ascii code : 120)");
}

} // namespace
} // namespace orvel
