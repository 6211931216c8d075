/*
 * Checks that rounding a calendar date with a TAI-UTC model carries seconds at the true length of
 * the UTC minute: 61 s where a leap second falls, 60 s in the ordinary minutes. Most tests ask a
 * small counting table for that length, while the local-date test asks the SOFA model. A date at
 * an offset is judged by the UTC minute it falls in, not by its own clock reading, and that step
 * from local to UTC minute has its own test at the end.
 */
#include "orvel/timescale/RoundCalendarDate.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/UTCMinuteLength.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace orvel {
namespace {

// A stand-in for the TAI-UTC model: the minute lengths of ERFA's table, and
// a count of the questions asked.
struct LeapSecondTable {
    // Mutable because the tests hold the model const while getSecondLimit counts; the test that
    // reads it sets it to zero first.
    mutable int asked = 0;
    void getSecondLimit(int y, int mo, int d, int h, int mi, double& seconds) const {
        ++asked;
        seconds = getUTCMinuteLength(y, mo, d, h, mi);
    }
};

TEST(RoundWithModel, UTCDates) {
    const LeapSecondTable model;
    using G = GregorianCalendarDate<UTC>;
    // 59.6 rounds to 60, which is below this minute's 61 s, so it stays as second 60 instead of
    // carrying.
    EXPECT_EQ(round(G(2016, 12, 31, 23, 59, 59.6, UTC()), 'Y', 's', 0, model),
              G(2016, 12, 31, 23, 59, 60.0, UTC()));
    EXPECT_EQ(round(G(2016, 12, 31, 23, 59, 60.4, UTC()), 's', 0, model),
              G(2016, 12, 31, 23, 59, 60.0, UTC()));
    // 60.6 rounds to 61, the full length of the minute, so the carry runs through to the new year.
    EXPECT_EQ(round(G(2016, 12, 31, 23, 59, 60.6, UTC()), 's', 0, model), G(2017, 1, 1, 0, 0, 0.0, UTC()));
    EXPECT_EQ(round(G(2017, 6, 30, 23, 59, 59.6, UTC()), 's', 0, model), G(2017, 7, 1, 0, 0, 0.0, UTC()));
    using J = JulianCalendarDate<UTC>;
    // Julian 18 December is Gregorian 31 December, 13 days later, so the leap second belongs to
    // this date and not to the Julian 31 December tested next.
    EXPECT_EQ(round(J(2016, 12, 18, 23, 59, 59.6, UTC()), 's', 0, model),
              J(2016, 12, 18, 23, 59, 60.0, UTC()));
    EXPECT_EQ(round(J(2016, 12, 31, 23, 59, 59.6, UTC()), 's', 0, model), J(2017, 1, 1, 0, 0, 0.0, UTC()));
    // Only a positive second after rounding asks for a minute length.
    model.asked = 0;
    round(G(2016, 12, 31, 23, 59, 0.2, UTC()), 's', 0, model);
    // Rounding to minutes leaves second 0, whichever way the 40 s go, so no length is needed.
    round(G(2016, 12, 31, 23, 59, 40.0, UTC()), 'm', 0, model);
    round(G(), 's', 3, model);
    EXPECT_EQ(model.asked, 0);
    EXPECT_THROW(round(G(2016, 12, 31, 23, 59, 1.0, UTC()), 'M', 0, model), std::range_error);
}

TEST(RoundWithModel, CivilTimeAtAnOffsetUsesTheUTCMinute) {
    const LeapSecondTable model;
    using G = GregorianCalendarDate<UTCOffset>;
    const UTCOffset plusOne(1, 0);
    // 00:59 at +01:00 is 23:59 UTC on 31 December, so the limit is 61 s although the local date is
    // already in January.
    const G r = round(G(2017, 1, 1, 0, 59, 59.6, plusOne), 's', 0, model);
    EXPECT_EQ(r, G(2017, 1, 1, 0, 59, 60.0, plusOne));
    EXPECT_EQ(r.cunit<0>().offset, 3600);
    EXPECT_EQ(round(G(2017, 1, 1, 0, 59, 60.6, plusOne), 's', 0, model), G(2017, 1, 1, 1, 0, 0.0, plusOne));
    // The same local minute at UTC+00:00 is an ordinary one.
    EXPECT_EQ(round(G(2017, 1, 1, 0, 59, 59.6, UTCOffset(0, 0)), 's', 0, model),
              G(2017, 1, 1, 1, 0, 0.0, UTCOffset(0, 0)));
    // West of Greenwich the leap second falls on the local evening before.
    const UTCOffset minusFiveThirty(-5, -30);
    // 18:29 plus 5 h 30 min is 23:59 UTC. The offset's hours and minutes both carry the minus
    // sign.
    EXPECT_EQ(round(G(2016, 12, 31, 18, 29, 59.6, minusFiveThirty), 's', 0, model),
              G(2016, 12, 31, 18, 29, 60.0, minusFiveThirty));
    using J = JulianCalendarDate<UTCOffset>;
    EXPECT_EQ(round(J(2016, 12, 19, 0, 59, 59.6, plusOne), 's', 0, model),
              J(2016, 12, 19, 0, 59, 60.0, plusOne));
}

// Regression: these forms did not exist (a call did not compile).
TEST(RoundWithModel, LocalDatesRoundAtTheirOffsetAndKeepTheirZone) {
    const TAImUTC_SOFA model;
    using L = GregorianCalendarDate<LocalTime>;
    // The pointer is just a distinct value to recognise after the rounding. No object lives at
    // that address, so code on this path must not dereference it.
    const LocalTime zone(reinterpret_cast<const void*>(0x10));
    const auto local = [&](int d, int h, int mi, double s, int offsetHours) {
        return L(GregorianCalendarDateRaw{2017, 1, d, h, mi, s}, zone, UTCOffset(offsetHours, 0), "Zone");
    };
    // upper is the highest field a carry may change: with 'm', 59.6 s becomes minute 60 and the
    // hour stays 0, while 'Y' lets the carry run through all fields.
    struct Case {
        const char* name;
        L date;
        char upper;
        char field;
        int n;
        GregorianCalendarDateRaw want;
    };
    const Case cases[] = {
        // The UTC minute 2016-12-31 23:59 holds a leap second: 61 s long.
        {"within the leap second at +01:00",
         local(1, 0, 59, 59.6, 1),
         'Y',
         's',
         0,
         {2017, 1, 1, 0, 59, 60.0}},
        {"past the leap second", local(1, 0, 59, 60.6, 1), 'Y', 's', 0, {2017, 1, 1, 1, 0, 0.0}},
        {"the same local minute at +02:00 is ordinary",
         local(1, 0, 59, 59.6, 2),
         'Y',
         's',
         0,
         {2017, 1, 1, 1, 0, 0.0}},
        {"upper field 'm' keeps a minute of 60",
         local(1, 0, 59, 59.6, 2),
         'm',
         's',
         0,
         {2017, 1, 1, 0, 60, 0.0}},
        {"carry into the next day", local(1, 23, 59, 59.96, 1), 'Y', 's', 1, {2017, 1, 2, 0, 0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const L r = round(c.date, c.upper, c.field, c.n, model);
        EXPECT_TRUE(internal::CalendarDateHelper<GregorianCalendarDateRaw>::cmpeq(r.data(), c.want))
            << r.data();
        EXPECT_EQ(r.getZone().zone, zone.zone);
        EXPECT_EQ(r.getOffset(), c.date.getOffset());
        EXPECT_EQ(r.getZoneName(), "Zone");
        if (c.upper == 'Y') { // the form without the upper field takes 'Y'
            EXPECT_TRUE(internal::CalendarDateHelper<GregorianCalendarDateRaw>::cmpeq(
                round(c.date, c.field, c.n, model).data(), c.want));
        }
    }
}

TEST(RoundWithModel, UTCMinuteOfACivilMinute) {
    struct Case {
        int offset_s, y, mo, d, h, mi;
        int uy, umo, ud, uh, umi;
    };
    // The offset is subtracted from the local time: -19800 s is -5 h 30 min, so 18:29 becomes
    // 23:59. The three-day offset crosses 29 February: 27 February 2024 plus three days is 1
    // March.
    const Case cases[] = {
        {3600, 2017, 1, 1, 0, 59, 2016, 12, 31, 23, 59},
        {-19800, 2016, 12, 31, 18, 29, 2016, 12, 31, 23, 59},
        {0, 2000, 2, 29, 12, 0, 2000, 2, 29, 12, 0},
        {-3600, 2023, 12, 31, 23, 30, 2024, 1, 1, 0, 30},
        {45, 2000, 1, 1, 0, 0, 2000, 1, 1, 0, 0}, // seconds of an offset below a minute are dropped
        {-86400 * 3, 2024, 2, 27, 10, 0, 2024, 3, 1, 10, 0},
    };
    for (const Case& c : cases) {
        const GregorianCalendarDateRaw u =
            internal::utcMinuteOfCivilMinute(c.offset_s, c.y, c.mo, c.d, c.h, c.mi);
        EXPECT_EQ(u.year, c.uy) << c.offset_s;
        EXPECT_EQ(u.month, c.umo) << c.offset_s;
        EXPECT_EQ(u.day, c.ud) << c.offset_s;
        EXPECT_EQ(u.hour, c.uh) << c.offset_s;
        EXPECT_EQ(u.minute, c.umi) << c.offset_s;
    }
    // An offset that is not set (2147483647 s, about 68 years) is no loop.
    const GregorianCalendarDateRaw far = internal::utcMinuteOfCivilMinute(INT_MAX, 2000, 1, 1, 0, 0);
    // 2147483647 s is 24855 days and about 3 hours, which counted back from 2000-01-01 ends in
    // mid-December 1931.
    EXPECT_EQ(far.year, 1931);
}

} // namespace
} // namespace orvel
