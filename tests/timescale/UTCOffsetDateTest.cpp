// Civil dates at a fixed UTC offset and local calendar dates: the clock
// shift to and from UTC, the carry of minutes and hours across days, months
// and years of both calendars, the comparison through UTC, and the
// time-zone model that has no zones.
#include "orvel/timescale/UTCOffsetDate.h"
#include "orvel/timescale/LocalCalendarDate.h"
#include "orvel/timescale/TimeZoneModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

using GU = GregorianCalendarDate<UTC>;
using GO = GregorianCalendarDate<UTCOffset>;
using JU = JulianCalendarDate<UTC>;
using JO = JulianCalendarDate<UTCOffset>;

// Sets the offset directly in seconds, because the constructor from hours and minutes cannot
// express a value such as 3659 s.
UTCOffset offsetSeconds(int s) {
    UTCOffset o;
    o.offset = s;
    return o;
}

// Turns the date and time fields into text so that a failure prints them and the comparison
// ignores the offset tag. The equality of offset dates works on UTC instants and would accept
// different fields. std::to_string writes six decimals, so seconds are compared to the
// microsecond.
template <class Raw> std::string fields(const Raw& r) {
    return std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day) + " " +
           std::to_string(r.hour) + ":" + std::to_string(r.minute) + ":" + std::to_string(r.second);
}

TEST(UTCOffsetDate, GregorianShifts) {
    struct Case {
        const char* name;
        GU utc;
        UTCOffset offset;
        GO civil;
    };
    // The shift works on minutes and leaves the seconds alone, which keeps 60.5 intact: 23:59 plus
    // 120 minutes is 1:59 of the next day. With -05:30, 0:10 less 330 minutes is -320 minutes, or
    // 18:40 of the day before.
    const Case cases[] = {
        {"back across the year", GU(1999, 12, 31, 23, 30, 0.0, UTC()), UTCOffset(1, 0),
         GO(2000, 1, 1, 0, 30, 0.0, UTCOffset(1, 0))},
        {"a leap second stays at 60.x", GU(2016, 12, 31, 23, 59, 60.5, UTC()), UTCOffset(2, 0),
         GO(2017, 1, 1, 1, 59, 60.5, UTCOffset(2, 0))},
        {"-05:30 to the previous day", GU(2021, 3, 1, 0, 10, 12.25, UTC()), UTCOffset(-5, -30),
         GO(2021, 2, 28, 18, 40, 12.25, UTCOffset(-5, -30))},
        {"zero offset copies", GU(2021, 3, 1, 0, 10, 1.0, UTC()), UTCOffset(0, 0),
         GO(2021, 3, 1, 0, 10, 1.0, UTCOffset(0, 0))},
        {"+14:00 across a leap day", GU(2024, 2, 28, 12, 0, 0.0, UTC()), UTCOffset(14, 0),
         GO(2024, 2, 29, 2, 0, 0.0, UTCOffset(14, 0))},
        // Seconds of an offset are dropped: 3659 s is 60 whole minutes.
        {"seconds of the offset", GU(2024, 5, 1, 10, 0, 0.0, UTC()), offsetSeconds(3659),
         GO(2024, 5, 1, 11, 0, 0.0, offsetSeconds(3659))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GO civil = convertTimeScale(c.utc, c.offset);
        EXPECT_EQ(fields(civil.data()), fields(c.civil.data()));
        // The tag keeps the offset exactly as it was given, so 3659 stays 3659 although the clock
        // moved by just 60 minutes.
        EXPECT_EQ(civil.cunit<0>().offset, c.offset.offset);
        EXPECT_EQ(civil.cunit<0>().getId(), 34);
        // Converting back must restore the UTC fields, which works because both directions drop
        // the same seconds of the offset.
        const GU back = convertTimeScale(civil, UTC());
        EXPECT_EQ(fields(back.data()), fields(c.utc.data()));
    }
}

TEST(UTCOffsetDate, JulianCalendarShifts) {
    // 0:20 on 1 March at +01:00 of a year divisible by 4 is 23:20 on 29 February UTC
    // (1900 is a leap year of the Julian calendar).
    for (int year : {1900, 2024, -4}) {
        SCOPED_TRACE(year);
        // Going to UTC subtracts the offset: 0:20 less 60 minutes is -40 minutes, so the day steps
        // back over the end of February. The way back must then cross the leap day forwards.
        const JU utc = convertTimeScale(JO(year, 3, 1, 0, 20, 5.0, UTCOffset(1, 0)), UTC());
        EXPECT_EQ(fields(utc.data()), fields(JU(year, 2, 29, 23, 20, 5.0, UTC()).data()));
        EXPECT_EQ(fields(convertTimeScale(utc, UTCOffset(1, 0)).data()),
                  fields(JO(year, 3, 1, 0, 20, 5.0, UTCOffset(1, 0)).data()));
    }
    // 2023 is not divisible by 4, so the same step lands on 28 February.
    EXPECT_EQ(fields(convertTimeScale(JO(2023, 3, 1, 0, 20, 0.0, UTCOffset(1, 0)), UTC()).data()),
              fields(JU(2023, 2, 28, 23, 20, 0.0, UTC()).data()));
}

TEST(UTCOffsetDate, NormalizeMinutesAndHours) {
    struct Case {
        GU in, want;
    };
    // Minutes carry into hours and hours into days, rounding towards the lower value for
    // negatives. 23:125 is 25:05, so 1:05 on the next day. Minute -61 is -2 hours and 59 minutes,
    // so 22:59 on the day before. Hour -49 is -3 days and 23 hours. Seconds are no part of the
    // carry, so 60.25 stays.
    const Case cases[] = {
        {GU(2021, 12, 31, 23, 125, 1.5, UTC()), GU(2022, 1, 1, 1, 5, 1.5, UTC())},
        {GU(2021, 3, 1, 0, -1, 0.0, UTC()), GU(2021, 2, 28, 23, 59, 0.0, UTC())},
        {GU(2020, 3, 1, 0, -61, 0.0, UTC()), GU(2020, 2, 29, 22, 59, 0.0, UTC())},
        {GU(2021, 1, 1, 47, 60, 0.0, UTC()), GU(2021, 1, 3, 0, 0, 0.0, UTC())},
        {GU(2021, 1, 3, -49, 0, 0.0, UTC()), GU(2020, 12, 31, 23, 0, 0.0, UTC())},
        {GU(2021, 6, 15, 12, 30, 60.25, UTC()), GU(2021, 6, 15, 12, 30, 60.25, UTC())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields(normalizeMinuteCalendarDate(c.in).data()), fields(c.want.data()))
            << fields(c.in.data());
    // The Julian calendar steps by its own month lengths.
    EXPECT_EQ(fields(normalizeMinuteCalendarDate(JU(1900, 2, 28, 23, 60, 0.0, UTC())).data()),
              fields(JU(1900, 2, 29, 0, 0, 0.0, UTC()).data()));
    // The tag and its offset are kept.
    EXPECT_EQ(normalizeMinuteCalendarDate(GO(2021, 1, 1, 0, -5, 0.0, UTCOffset(3, 0))).cunit<0>().offset,
              10800);
}

// An undefined date converts to the undefined date at once: no overflow of
// the 2147483647 fields, no walk over millions of days.
TEST(UTCOffsetDate, UndefinedDatesStayUndefined) {
    const auto start = std::chrono::steady_clock::now();
    // The undefined fields must be recognised before any arithmetic on them. The tag is still set
    // from the argument: -(5 * 3600 + 30 * 60) = -19800.
    const GO civil = convertTimeScale(GU(), UTCOffset(-5, -30));
    EXPECT_TRUE(isUndefinedDate(civil.data()));
    EXPECT_EQ(civil.cunit<0>().offset, -19800);
    // A value-initialised raw date is the undefined date, so this covers the direction to UTC with
    // a known offset.
    EXPECT_TRUE(
        isUndefinedDate(convertTimeScale(GO(GregorianCalendarDateRaw{}, UTCOffset(2, 0)), UTC()).data()));
    EXPECT_TRUE(isUndefinedDate(convertTimeScale(JU(), UTCOffset(2, 0)).data()));
    EXPECT_TRUE(
        isUndefinedDate(convertTimeScale(JO(JulianCalendarDateRaw{}, UTCOffset(2, 0)), UTC()).data()));
    EXPECT_TRUE(isUndefinedDate(normalizeMinuteCalendarDate(GU()).data()));
    // Not a timing assertion: a loop over the fields would take minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(UTCOffsetDate, ComparedAsUtcInstants) {
    // Both sides are reduced to UTC first: 10:30 at +01:00 is 9:30 UTC. Equal fields under
    // different offsets are therefore different instants, and the larger offset is the earlier
    // one.
    EXPECT_TRUE(GO(2021, 5, 1, 10, 30, 0.0, UTCOffset(1, 0)) == GO(2021, 5, 1, 9, 30, 0.0, UTCOffset(0, 0)));
    EXPECT_FALSE(GO(2021, 5, 1, 10, 30, 0.0, UTCOffset(1, 0)) ==
                 GO(2021, 5, 1, 10, 30, 0.0, UTCOffset(0, 0)));
    EXPECT_TRUE(GO(2021, 5, 1, 10, 30, 0.0, UTCOffset(1, 0)) < GO(2021, 5, 1, 10, 30, 0.0, UTCOffset(0, 0)));
    // 1:30 at +01:00 is 0:30 UTC, the same instant as the left side, so a strict comparison is
    // false.
    EXPECT_FALSE(GO(2021, 5, 1, 0, 30, 0.0, UTCOffset(0, 0)) < GO(2021, 5, 1, 1, 30, 0.0, UTCOffset(1, 0)));
    EXPECT_TRUE(JO(2021, 5, 1, 0, 30, 0.0, UTCOffset(1, 0)) == JO(2021, 4, 30, 23, 30, 0.0, UTCOffset(0, 0)));
    // 0:30 at +02:00 is 22:30 UTC on 30 April, an hour before the right side although its local
    // date is later.
    EXPECT_TRUE(JO(2021, 5, 1, 0, 30, 0.0, UTCOffset(2, 0)) < JO(2021, 4, 30, 23, 30, 0.0, UTCOffset(0, 0)));
    // Offsets compare by their total: one hour and sixty minutes are both 3600 s.
    EXPECT_FALSE(UTCOffset(1, 0) != UTCOffset(0, 60));
}

TEST(LocalCalendarDate, FieldsAndDays) {
    // The zone is an opaque pointer. This made-up address is just compared for identity here and
    // must not be dereferenced.
    const LocalTime zone(reinterpret_cast<const void*>(0x10));
    // The overload with a leading nullptr makes a date whose offset is not yet known: the offset
    // reads as notSet and the zone name is empty, but the fields and the zone are kept.
    const GregorianCalendarDate<LocalTime> marker(nullptr, GregorianCalendarDateRaw{2021, 12, 31, 22, 0, 0.0},
                                                  zone);
    EXPECT_EQ(marker.getOffset().offset, UTCOffset::notSet);
    EXPECT_TRUE(marker.getZoneName().empty());
    EXPECT_EQ(marker.getZone().zone, zone.zone);

    const GregorianCalendarDate<LocalTime> d(GregorianCalendarDateRaw{2021, 12, 31, 22, 0, 0.0}, zone,
                                             UTCOffset(1, 0), "Europe/Paris");
    // A day step changes the fields to midnight and copies offset, zone and name as they are; the
    // offset is not determined anew for the new day.
    const auto next = d.getNextDay();
    EXPECT_EQ(fields(next.data()), fields(GregorianCalendarDateRaw{2022, 1, 1, 0, 0, 0.0}));
    EXPECT_EQ(next.getOffset().offset, 3600);
    EXPECT_EQ(next.getZoneName(), "Europe/Paris");
    EXPECT_EQ(next.getZone().zone, zone.zone);
    const GregorianCalendarDate<LocalTime> march(GregorianCalendarDateRaw{2024, 3, 1, 12, 30, 0.0}, zone,
                                                 UTCOffset(1, 0), "CET");
    EXPECT_EQ(fields(march.getPreviousDay().data()),
              fields(GregorianCalendarDateRaw{2024, 2, 29, 0, 0, 0.0}));
    // 2024-03-01 is a Friday (4), day 61, ISO week 9.
    EXPECT_EQ(march.getDayOfWeek(), 4);
    EXPECT_EQ(march.getDayOfYear(), 61);
    EXPECT_EQ(march.getWeekOfYear(), 9);
    EXPECT_EQ(GregorianCalendarDate<LocalTime>::getDaysInMonth(2100, 2), 28);
    EXPECT_EQ(GregorianCalendarDate<LocalTime>::getDaysInYear(2000), 366);
    EXPECT_EQ(GregorianCalendarDate<LocalTime>::getWeeksInYear(2020), 53);
    // A month outside 1 to 12 is reported as an exception, not as a length of 0.
    EXPECT_THROW(GregorianCalendarDate<LocalTime>::getDaysInMonth(2020, 13), std::out_of_range);
    // Copies own their zone name.
    GregorianCalendarDate<LocalTime> copy = d;
    EXPECT_EQ(copy.getZoneName(), "Europe/Paris");
}

TEST(TimeZoneIana, EveryZoneLookUpFails) {
    const TimeZone_IANA model;
    // The calls go through the base class, as a caller that holds just the interface would make
    // them.
    const TimeZoneModel& zones = model;
    const std::string message = "Time zone or local calendar dates are not available";
    for (const char* name : {"Europe/Paris", "", "UTC", "Etc/GMT+5"}) {
        SCOPED_TRACE(name);
        // Even "UTC" counts as unsupported, so callers can ask first and avoid the exception that
        // parsing throws.
        EXPECT_FALSE(zones.isTimeZoneSupported(name));
        try {
            zones.parseLocalTime(GregorianCalendarDateRaw{2021, 1, 1, 0, 0, 0.0}, name);
            ADD_FAILURE() << "parseLocalTime succeeded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // The output starts undefined and must still be undefined after compute has thrown.
    GregorianCalendarDate<LocalTime> local(nullptr, GregorianCalendarDateRaw{}, LocalTime());
    try {
        zones.compute(JulianDay<TAI>(JulianDayRaw{2451545.0, 0.0}, TAI()), local);
        ADD_FAILURE() << "compute succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), message);
    }
    EXPECT_TRUE(isUndefinedDate(local.data()));
}

} // namespace
} // namespace orvel
