// The dates of a table request: the refusals in their order with their exact
// messages, ranges and sets of every kind against ERFA (eraDtf2d, eraUtctai,
// eraTaitt; 1e-9 s, the resolution of the two-part day), leap seconds in UTC
// ranges, the monthly reset, the hours of the first day, the decimals of
// seconds, start hours, UTC offsets and local times, and the re-reading of a
// request's texts in an output's time scale.

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/JulianDayFromText.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UT1mTTModel.h"

#include "config/ThrowMessage.h"
#include "timescale/DiffSeconds.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::tablegenerator {
namespace {

using test::messageOf;
using Dates = GeneratorVectorDate::Dates;
using Texts = std::vector<std::string>;

// Supplies a model for every conversion used here, so a refusal in these tests is not caused by a
// missing one. UT1mTT_noUT1mUTC takes UT1 equal to UTC, which lets ERFA's UTC dates serve as the
// reference for UT1.
AppliedModel allModels() {
    AppliedModel models;
    models.taimUTC = std::make_shared<TAImUTC_SOFA>();
    models.geocentricTTmTDB = std::make_shared<GeocentricTTmTDB_SOFA>();
    models.ut1mTT = std::make_shared<UT1mTT_noUT1mUTC>();
    models.timeZone = std::make_shared<TimeZone_IANA>();
    return models;
}

// TT of a TT or UTC calendar date, by ERFA.
JulianDayRaw erfaTT(const char* scale, int y, int mo, int d, int h, int mi, double s) {
    // ERFA reports problems through status values that are not looked at here, so the caller must
    // pass a valid date. For TT the pair from eraDtf2d is already the result.
    double d1 = 0, d2 = 0;
    eraDtf2d(scale, y, mo, d, h, mi, s, &d1, &d2);
    // ERFA's UTC Julian day stretches over a leap second day and is not a uniform count, so it has
    // to go through TAI to reach TT. The comparison builds a std::string because comparing two
    // const char* would compare addresses.
    if (std::string(scale) == "UTC") {
        double a1 = 0, a2 = 0;
        eraUtctai(d1, d2, &a1, &a2);
        eraTaitt(a1, a2, &d1, &d2);
    }
    return {d1, d2};
}

// Takes the start first, whereas RangeDate holds the step first. A plain integer as end is a
// number of dates, and endAt gives an end date. Leaving reset out differs from passing false:
// Julian days refuse the option as soon as it is set, even to false.
RangeDate range(const char* start, const char* unit, const char* scale, double step, const char* stepUnit,
                RangeDate::End end, std::optional<bool> reset = std::nullopt) {
    return RangeDate{Step{step, stepUnit, reset}, StartDate{start, unit, scale}, std::move(end)};
}

// Names the type explicitly so that the end of the range becomes a date and not a count.
StartDate endAt(const char* value, const char* unit, const char* scale) {
    return StartDate{value, unit, scale};
}

// "YYYY-MM-DD hh:mm:ss" of TT dates, rounded to the second.
Texts labelsTT(const Dates& dates) {
    // Rounding matters for a date computed a hair before midnight, which would otherwise be shown
    // on the previous day. With 0 decimals, the fourth element of ymdhmsf is not needed.
    Texts out;
    for (const JulianDay<TT>& date : dates) {
        int ymdhmsf[4], y = 0, mo = 0, d = 0;
        eraD2dtf("TT", 0, date.date1(), date.date2(), &y, &mo, &d, ymdhmsf);
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, ymdhmsf[0], ymdhmsf[1],
                      ymdhmsf[2]);
        out.push_back(text);
    }
    return out;
}

// Several requests break two rules at once, and the expected message tells which check comes
// first. An empty JD set in UTC with a start hour is reported as empty; with one element it is the
// start hour that is refused; without the start hour, JD in UTC.
TEST(DateSequenceRequest, RefusalsInTheirOrder) {
    const AppliedModel models = allModels();
    const std::string notSupported = "orvel does not support this timescale ";
    const std::string noDate =
        "The end date must be after the start date or the number of step must be positive ";
    struct Case {
        const char* what;
        ConfigDate dates;
        std::optional<std::string> startHour;
        std::string message;
    };
    // In the leap second case the start text reads 23:59:59.5, which is acceptable, and the start
    // hour "23 59 60" replaces that time, so the refusal shows that the check runs after the
    // replacement. The local time cases are refused although a time zone model is present.
    const Case cases[] = {
        {"unit Julian",
         range("0", "Julian", "TT", 1, "Day", 3),
         {},
         "Unknown unit date (getVectorDates): Julian"},
        {"empty set of unit Julian",
         SetDate{{}, "Julian", "TT"},
         {},
         "Unknown unit date (getVectorDates): Julian"},
        {"end in another scale",
         range("2451545.0", "JD", "TT", 1, "Day", endAt("2451546.0", "JD", "UTC")),
         {},
         "start and stop date should be in the same timescale (TT, UTC)"},
        {"Iso8601 to GregorianCalendarDate",
         range("2024-01-01T00:00:00", "Iso8601", "TT", 1, "Day",
               endAt("2024-01-02T00:00:00", "GregorianCalendarDate", "TT")),
         {},
         "start and stop date should have the same unit (gregorian date or julian day)"},
        {"JD in UTC", range("2451545.0", "JD", "UTC", 1, "Day", 3), {}, "JD is not supported in UTC"},
        {"JD at UTC+01:00",
         range("2451545.0", "JD", "UTC+01:00", 1, "Day", 3),
         {},
         notSupported + "UTC+01:00 with the calendar system JD"},
        {"Iso8601 in TAI",
         range("2024-01-01T00:00:00", "Iso8601", "TAI", 1, "Day", 3),
         {},
         notSupported + "TAI with the calendar system Iso8601"},
        {"count 0", range("2024-01-01T00:00:00", "Iso8601", "UTC", 1, "Day", 0), {}, noDate},
        {"count -3", range("2451545.0", "JD", "TDB", 1, "Day", -3), {}, noDate},
        {"end before start",
         range("2024-01-02T00:00:00", "JulianCalendarDate", "UT1", 1, "Hour",
               endAt("2024-01-01T00:00:00", "JulianCalendarDate", "UT1")),
         {},
         noDate},
        {"JD with a start hour", range("2451545.0", "JD", "TT", 1, "Day", 3), "6 0 0",
         "startHour should not be set with JulianDay"},
        {"JD with resetEachMonth false",
         range("2451545.0", "JD", "TT", 1, "Day", 3, false),
         {},
         "resetEachMonth should not be set with JulianDay"},
        {"empty JD set with a start hour", SetDate{{}, "JD", "UTC"}, "6 0 0",
         "The set of dates should have least one element"},
        {"JD set with a start hour", SetDate{{"2451545.0"}, "JD", "UTC"}, "6 0 0",
         "set of dates cannot be combined with 'startHour' "},
        {"JD set in UTC", SetDate{{"2451545.0"}, "JD", "UTC"}, {}, "JD is not supported in UTC"},
        {"empty Iso8601 set", SetDate{{}, "Iso8601", "TAI"}, "6",
         "The set of dates should have least one element"},
        {"Iso8601 set in TAI",
         SetDate{{"2024-01-01T00:00:00"}, "Iso8601", "TAI"},
         {},
         notSupported + "TAI with the calendar system Iso8601"},
        {"unknown step unit",
         range("2024-01-01T00:00:00", "Iso8601", "TT", 1, "Month", 3),
         {},
         "In Unit::getUnitFromName : Unknown unit 'Month'"},
        {"HMS step",
         range("2451545.0", "JD", "TT", 1, "HMS", 3),
         {},
         "makeVectorDates supports only a floating-point step"},
        {"UTC start on a leap second", range("2016-12-31T23:59:59.5", "Iso8601", "UTC+00:00", 1, "Second", 2),
         "23 59 60", "The starting date of a sequence should not be at a leap second"},
        {"missing TT-TDB model",
         range("2451545.0", "JD", "TDB", 1, "Day", 2),
         {},
         "A TimeScale-GeocentricTTmTDB model should be provided."},
        {"local time",
         range("2024-01-01T00:00:00", "Iso8601", "LocalTime:Europe/Paris", 1, "Day", 2),
         {},
         "Time zone or local calendar dates are not available"},
        {"local-time set",
         SetDate{{"2024-01-01T00:00:00"}, "GregorianCalendarDate", "LocalTime:Europe/Paris"},
         {},
         "Time zone or local calendar dates are not available"},
    };
    // Works on a copy because models is const and serves the other cases. Resetting the copied
    // pointer leaves the original model in place.
    AppliedModel withoutTDB = models;
    withoutTDB.geocentricTTmTDB.reset();
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        // The model set is chosen by the text of the case, so renaming "missing TT-TDB model" in
        // the table would put the full set back and the case would fail.
        const AppliedModel& m = std::string(c.what) == "missing TT-TDB model" ? withoutTDB : models;
        // Catching std::exception accepts every standard type, since the refusals are a mix of
        // runtime and logic errors.
        const std::string message =
            messageOf<std::exception>([&] { generator.getVectorDates(c.dates, m, c.startHour); });
        // Only the beginning is compared, so a message may carry further details after the
        // expected text.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what;
    }
    // The two kinds of refusal of the request itself are logic errors.
    GeneratorVectorDate generator;
    // The type matters here because the loop above does not check it: an unknown date unit and an
    // unsupported time scale are both std::logic_error.
    EXPECT_THROW(generator.getVectorDates(ConfigDate(range("0", "Julian", "TT", 1, "Day", 3)), models),
                 std::logic_error);
    EXPECT_THROW(generator.getVectorDates(SetDate{{"0"}, "Iso8601", "TCB"}, models), std::logic_error);
}

// An end date needs a step that moves towards it, so zero, negative and NaN steps are refused.
// With a count the sequence ends anyway, and an infinite step gets its own message, which asks
// only for a finite value.
TEST(DateSequenceRequest, StepsThatNeverEndAndRangesTooLong) {
    const AppliedModel models = allModels();
    struct Case {
        RangeDate dates;
        std::string message;
    };
    const double nan = std::nan("");
    // The count 2147483647 is the largest 32-bit signed integer and must come back unchanged in
    // the message. In the last case 3 h are 10800 s, and at 0.001 s that makes 10800000 steps plus
    // the start.
    const Case cases[] = {
        {range("2451545.0", "JD", "TT", 0, "Day", endAt("2451546.0", "JD", "TT")),
         "The step of a range of dates must be strictly positive and finite (received: 0 Day)"},
        {range("2024-01-01T00:00:00", "Iso8601", "UTC", -1, "Hour",
               endAt("2024-01-02T00:00:00", "Iso8601", "UTC")),
         "The step of a range of dates must be strictly positive and finite (received: -1 Hour)"},
        {range("2451545.0", "JD", "TT", nan, "Second", endAt("2451546.0", "JD", "TT")),
         "The step of a range of dates must be strictly positive and finite (received: nan Second)"},
        {range("2451545.0", "JD", "TT", INFINITY, "Day", 3),
         "The step of a range of dates must be finite (received: inf Day)"},
        {range("2451545.0", "JD", "TT", 1, "Second", 2147483647),
         "A sequence of dates may not hold more than 10000000 dates (requested: 2147483647)"},
        {range("2024-01-01T00:00:00", "Iso8601", "UTC", 0.001, "Second",
               endAt("2024-01-01T03:00:00", "Iso8601", "UTC")),
         "A sequence of dates may not hold more than 10000000 dates (requested: 10800001)"},
    };
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        EXPECT_EQ(
            messageOf<std::runtime_error>([&] { generator.getVectorDates(ConfigDate(c.dates), models); }),
            c.message);
    }
    // A step of zero is still a valid count form: the start repeated.
    GeneratorVectorDate generator;
    EXPECT_EQ(
        generator.getVectorDates(ConfigDate(range("2451545.0", "JD", "TT", 0, "Day", 2)), models).size(), 2u);
}

// Checks the three results of getVectorBoundDates: the dates, the first bound and the end bound.
// The end bound is the end date that was given, even when no step reaches it; with a count or the
// monthly reset it is the last date made.
TEST(DateSequenceRequest, RangesAgainstERFA) {
    const AppliedModel models = allModels();
    struct Case {
        const char* what;
        RangeDate dates;
        const char* scale; // of the expected fields
        std::vector<std::array<double, 6>> want;
        JulianDayRaw end;
    };
    using F = std::array<double, 6>;
    // For UTC-01:00 the start 22:59:59.5 is 23:59:59.5 UTC, and the leap second of June 2015 falls
    // within the next half second, so the stepping has to be done on UTC labels. In the last case
    // 0.00001 Day is 0.864 s; rounded to whole seconds the labels would be 0, 1, 2, 3, 3 s, with a
    // duplicate at the end.
    const Case cases[] = {
        {"UTC by 1 s across the leap second of 2016",
         range("2016-12-31T23:59:58", "Iso8601", "UTC", 1, "Second", 4),
         "UTC",
         {F{2016, 12, 31, 23, 59, 58}, F{2016, 12, 31, 23, 59, 59}, F{2017, 1, 1, 0, 0, 0},
          F{2017, 1, 1, 0, 0, 1}},
         erfaTT("UTC", 2017, 1, 1, 0, 0, 1)},
        {"UTC 22:00 to 02:00 by 1 h",
         range("2016-12-31T22:00:00", "Iso8601", "UTC", 1, "Hour",
               endAt("2017-01-01T02:00:00", "Iso8601", "UTC")),
         "UTC",
         {F{2016, 12, 31, 22, 0, 0}, F{2016, 12, 31, 23, 0, 0}, F{2017, 1, 1, 0, 0, 0},
          F{2017, 1, 1, 1, 0, 0}, F{2017, 1, 1, 2, 0, 0}},
         erfaTT("UTC", 2017, 1, 1, 2, 0, 0)},
        {"spaced Gregorian at UTC-01:00 by 0.25 s",
         range("2015 6 30 22 59 59.5", "GregorianDate", "UTC-01:00", 0.25, "Second", 3),
         "UTC",
         {F{2015, 6, 30, 23, 59, 59.5}, F{2015, 6, 30, 23, 59, 59.75}, F{2015, 7, 1, 0, 0, 0}},
         erfaTT("UTC", 2015, 7, 1, 0, 0, 0)},
        {"TT 00:00 to 10:00 by 6 h: the end date is the given one",
         range("2024-01-01T00:00:00", "GregorianCalendarDate", "TT", 6, "Hour",
               endAt("2024-01-01T10:00:00", "GregorianCalendarDate", "TT")),
         "TT",
         {F{2024, 1, 1, 0, 0, 0}, F{2024, 1, 1, 6, 0, 0}},
         erfaTT("TT", 2024, 1, 1, 10, 0, 0)},
        {"the same with the monthly reset: the end date is the last",
         range("2024-01-01T00:00:00", "GregorianCalendarDate", "TT", 6, "Hour",
               endAt("2024-01-01T10:00:00", "GregorianCalendarDate", "TT"), true),
         "TT",
         {F{2024, 1, 1, 0, 0, 0}, F{2024, 1, 1, 6, 0, 0}},
         erfaTT("TT", 2024, 1, 1, 6, 0, 0)},
        {"Julian days in TT by 0.25 Day",
         range("2460310.5", "JD", "TT", 0.25, "Day", endAt("2460311.5", "JD", "TT")),
         "TT",
         {F{2024, 1, 1, 0, 0, 0}, F{2024, 1, 1, 6, 0, 0}, F{2024, 1, 1, 12, 0, 0}, F{2024, 1, 1, 18, 0, 0},
          F{2024, 1, 2, 0, 0, 0}},
         erfaTT("TT", 2024, 1, 2, 0, 0, 0)},
        {"Julian days in TT, 3 by 12 h",
         range("2460310.5", "JD", "TT", 12, "Hour", 3),
         "TT",
         {F{2024, 1, 1, 0, 0, 0}, F{2024, 1, 1, 12, 0, 0}, F{2024, 1, 2, 0, 0, 0}},
         erfaTT("TT", 2024, 1, 2, 0, 0, 0)},
        {"Julian calendar 1582-10-05 is Gregorian 1582-10-15",
         range("1582-10-05T00:00:00", "JulianCalendarDate", "TT", 1, "Day", 2),
         "TT",
         {F{1582, 10, 15, 0, 0, 0}, F{1582, 10, 16, 0, 0, 0}},
         erfaTT("TT", 1582, 10, 16, 0, 0, 0)},
        {"a 0.00001 Day step keeps distinct labels of 0.864 s",
         range("2024-01-01T00:00:00", "Iso8601", "TT", 0.00001, "Day", 5),
         "TT",
         {F{2024, 1, 1, 0, 0, 0}, F{2024, 1, 1, 0, 0, 0.864}, F{2024, 1, 1, 0, 0, 1.728},
          F{2024, 1, 1, 0, 0, 2.592}, F{2024, 1, 1, 0, 0, 3.456}},
         erfaTT("TT", 2024, 1, 1, 0, 0, 3.456)},
    };
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        // From 00:00 to 10:00 by 6 h only 00:00 and 06:00 are made, so end is 10:00 without the
        // reset and 06:00 with it.
        const auto [dates, first, end] =
            generator.getVectorBoundDates(c.dates.startDate, c.dates.step, c.dates.end, models);
        ASSERT_EQ(dates.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            const F& w = c.want[i];
            // The fields are stored as doubles so that one array holds them all; only the seconds
            // can have a fraction, and the casts lose nothing.
            const JulianDayRaw expected =
                erfaTT(c.scale, int(w[0]), int(w[1]), int(w[2]), int(w[3]), int(w[4]), w[5]);
            // ERFA and the library may split the same instant differently between the two parts,
            // so the dates are compared as a difference in seconds and not part by part.
            EXPECT_NEAR(test::diffSeconds(dates[i].data(), expected), 0.0, 1e-9) << c.what << ", date " << i;
        }
        EXPECT_EQ(first, dates.front()) << c.what;
        EXPECT_NEAR(test::diffSeconds(end.data(), c.end), 0.0, 1e-9) << c.what;
        // After a whole request this field is 0 even for the start 59.5 or the step 0.00001 Day.
        // The decimals of a start text are found in it only after getStartDate is called directly,
        // as in StartDatesStartHoursAndOffsets.
        EXPECT_EQ(generator.precisionSecond, 0) << c.what;
    }
}

TEST(DateSequenceRequest, LeapSecondStepLastsOneSecondMoreInTT) {
    GeneratorVectorDate generator;
    const Dates dates =
        generator.getVectorDates(ConfigDate(range("2016-12-31T22:00:00", "Iso8601", "UTC", 1, "Hour",
                                                  endAt("2017-01-01T02:00:00", "Iso8601", "UTC"))),
                                 allModels());
    ASSERT_EQ(dates.size(), 5u);
    // The second step, from 23:00 to 00:00, contains 23:59:60 and lasts 3601 s. The labels stay
    // one hour apart, the instants do not.
    const double lengths_s[] = {3600, 3601, 3600, 3600};
    // Written as i + 1 < size so that the last date has no step to check and the unsigned size is
    // not reduced below zero.
    for (std::size_t i = 0; i + 1 < dates.size(); ++i)
        EXPECT_NEAR(test::diffSeconds(dates[i + 1].data(), dates[i].data()), lengths_s[i], 1e-6)
            << "step " << i;

    // In TT the four one-second labels of 2016-12-31T23:59:58 are 2457754.5 + 66.184, 67.184, 69.184, 70.184
    // s.
    const Dates seconds = generator.getVectorDates(
        ConfigDate(range("2016-12-31T23:59:58", "Iso8601", "UTC", 1, "Second", 4)), allModels());
    // Counted from 2017-01-01 00:00 on the TT scale. TT - UTC is 36 + 32.184 = 68.184 s before the
    // leap second and 69.184 s after it: 23:59:58 gives -2 + 68.184 = 66.184, and 00:00:00 gives
    // 69.184. The gap of 2 s in the middle is the leap second that the labels skip.
    const double after_s[] = {66.184, 67.184, 69.184, 70.184};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(test::diffSeconds(seconds[i].data(), 2457754.0, 0.5), after_s[i], 1e-9) << i;
}

// With the reset, a step that would enter a new month is replaced by the starting day of that
// month, and stepping goes on from there. By 10 days from 1 January, the date after the 31st is 1
// February and not the 10th.
TEST(DateSequenceRequest, MonthlyReset) {
    const AppliedModel models = allModels();
    struct Case {
        const char* what;
        RangeDate dates;
        Texts days;
    };
    // The reset is on unless a case turns it off, and the step is in days, so a case shows only
    // what varies.
    const auto tt = [](const char* start, double step, RangeDate::End end, bool reset = true) {
        return range(start, "Iso8601", "TT", step, "Day", std::move(end), reset);
    };
    const auto until = [](const char* end) { return endAt(end, "Iso8601", "TT"); };
    // From the 20th by 10 days, the step after 30 January would be 9 February and becomes 20
    // February. A count runs across the months and does not start again with each. A step of 365
    // days is left alone: 2023-01-15, 2024-01-15, then 2025-01-14, as 2024 has 366 days. From the
    // 29th by 15 days, each step leaves the month, so there is one date a month.
    const Case cases[] = {
        {"by 10 days to March 15",
         tt("2024-01-01T00:00:00", 10, until("2024-03-15T00:00:00")),
         {"01-01", "01-11", "01-21", "01-31", "02-01", "02-11", "02-21", "03-01", "03-11"}},
        {"the same without reset",
         tt("2024-01-01T00:00:00", 10, until("2024-03-15T00:00:00"), false),
         {"01-01", "01-11", "01-21", "01-31", "02-10", "02-20", "03-01", "03-11"}},
        {"count 6", tt("2024-01-01T00:00:00", 10, 6), {"01-01", "01-11", "01-21", "01-31", "02-01", "02-11"}},
        {"from the 20th",
         tt("2024-01-20T00:00:00", 10, until("2024-03-31T00:00:00")),
         {"01-20", "01-30", "02-20", "03-20", "03-30"}},
        {"by 7 days, count 12",
         tt("2024-01-01T00:00:00", 7, 12),
         {"01-01", "01-08", "01-15", "01-22", "01-29", "02-01", "02-08", "02-15", "02-22", "02-29", "03-01",
          "03-08"}},
        {"365 days never reset", tt("2023-01-15T00:00:00", 365, 3), {"01-15", "01-15", "01-14"}},
        {"December to January, end form",
         tt("2023-12-21T00:00:00", 5, until("2024-01-31T00:00:00")),
         {"12-21", "12-26", "12-31", "01-21", "01-26", "01-31"}},
        {"December to January, count form",
         tt("2023-12-25T00:00:00", 5, 4),
         {"12-25", "12-30", "01-25", "01-30"}},
        {"the 29th through February of a leap year",
         tt("2024-01-29T00:00:00", 15, 5),
         {"01-29", "02-29", "03-29", "04-29", "05-29"}},
        {"count 1", tt("2024-01-31T00:00:00", 1, 1), {"01-31"}},
    };
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        Texts days;
        for (const std::string& label : labelsTT(generator.getVectorDates(ConfigDate(c.dates), models)))
            days.push_back(label.substr(5, 5));
        EXPECT_EQ(days, c.days) << c.what;
    }
    // A start on the 31st meets February: the calendar's "bad day".
    GeneratorVectorDate generator;
    // The first range asks for 31 February as soon as January ends. The second asks for 29
    // February 2023, while the same day and step work in 2024 in the table above. The count of 1
    // from 31 January passes there because no February date is needed.
    for (const RangeDate& dates :
         {tt("2024-01-31T00:00:00", 1, until("2024-03-05T00:00:00")), tt("2023-01-29T00:00:00", 15, 5)})
        EXPECT_NE(messageOf<std::out_of_range>([&] {
                      generator.getVectorDates(ConfigDate(dates), models);
                  }).find(": bad day (Cal2jd): "),
                  std::string::npos);
}

// firstDayHours collects the hours of the dates on the first day of a calendar range, and the
// fields of the generator are results that a later caller can read.
TEST(DateSequenceRequest, HoursOfTheFirstDayAndDecimalsOfSeconds) {
    const AppliedModel models = allModels();
    struct Case {
        RangeDate dates;
        std::vector<std::int32_t> hours;
    };
    // At 18:00 by 6 h the second date is already the next day, so only 18 is kept. Eight dates by
    // 6 h fill two days, but the hours are listed once. With the monthly reset, three dates in
    // three months give three entries. Julian days leave the list empty.
    const Case cases[] = {
        {range("2024-01-01T18:00:00", "Iso8601", "TT", 6, "Hour", 4), {18}},
        {range("2024-01-01T00:00:00", "Iso8601", "UTC", 6, "Hour", 8), {0, 6, 12, 18}},
        {range("2024-01-15T12:00:00", "Iso8601", "TT", 31, "Day", 3, true), {12, 12, 12}},
        {range("2460310.5", "JD", "TT", 6, "Hour", 8), {}},
    };
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        // A value that no date can produce shows that a range replaces the old content, and that a
        // Julian-day range clears it.
        generator.firstDayHours = {99};
        generator.getVectorDates(ConfigDate(c.dates), models);
        EXPECT_EQ(generator.firstDayHours, c.hours) << c.dates.startDate.value;
        EXPECT_EQ(generator.precisionSecond, 0);
    }
    // A set leaves both fields as they were.
    GeneratorVectorDate generator;
    // The 7 has to survive the call, so a caller reusing a generator for a set still finds the
    // hours of an earlier range.
    generator.firstDayHours = {7};
    generator.getVectorDates(SetDate{{"2024-01-01T00:00:00.125"}, "Iso8601", "TT"}, models);
    EXPECT_EQ(generator.firstDayHours, std::vector<std::int32_t>{7});
    EXPECT_EQ(generator.precisionSecond, 0);

    // The step's decimals count: 1.5 s from whole seconds keeps one decimal
    // (00:00:01.5, not 00:00:02), while typed decimals win over fewer of the step.
    struct Rounded {
        const char* start;
        double step;
        double second;
    };
    // The number of decimals kept is the larger of those of the start and of the step. For 0.04 +
    // 1.5 = 1.54 the start needs two; keeping only the step's one would give 1.5.
    for (const Rounded& c :
         {Rounded{"2024-01-01T00:00:00", 1.5, 1.5}, Rounded{"2024-01-01T00:00:00.04", 1.5, 1.54}}) {
        GeneratorVectorDate rounding;
        // The labels are read before their conversion to TT, where the rounding of the seconds can
        // be seen directly. They are the first member of the returned pair.
        const auto labels = rounding.getProcessedCalendarDates<GregorianCalendarDate<TT>>(
            StartDate{c.start, "Iso8601", "TT"}, Step{c.step, "Second", std::nullopt}, 2, std::nullopt,
            models);
        // Index 1 is the first date that has a step added. The comparison is exact, so rounding
        // has to give the double closest to the decimal value.
        EXPECT_EQ(labels.first[1].data().second, c.second) << c.start;
    }
}

// A set is converted text by text: it is not sorted, and a date given twice appears twice.
TEST(DateSequenceRequest, SetsKeepTheirOrder) {
    const AppliedModel models = allModels();
    struct Case {
        SetDate set;
        std::vector<JulianDayRaw> want;
    };
    // "12:30:" ends with a colon and no seconds, and is read as 12:30:00. At UTC+01:00, 00:10 on
    // 11 March is 23:10 UTC on the 10th, so the conversion can move a date to another day.
    const Case cases[] = {
        {SetDate{{"2024-01-01T00:00:00", "2023-12-31T12:00:30.5"}, "Iso8601", "TT"},
         {erfaTT("TT", 2024, 1, 1, 0, 0, 0), erfaTT("TT", 2023, 12, 31, 12, 0, 30.5)}},
        {SetDate{{"2024 1 1 0 0 30"}, "GregorianDate", "TT"}, {erfaTT("TT", 2024, 1, 1, 0, 0, 30)}},
        {SetDate{{"2024-01-01T12:30:"}, "Iso8601", "UTC"}, {erfaTT("UTC", 2024, 1, 1, 12, 30, 0)}},
        {SetDate{{"2451546.0", "2451545.0", "2451546.0"}, "JD", "TT"},
         {{2451546.0, 0.0}, {2451545.0, 0.0}, {2451546.0, 0.0}}},
        // A set at a UTC offset is converted from it, as a start date is.
        {SetDate{{"2024-03-10T23:30:00", "2024-03-11T00:10:00"}, "GregorianCalendarDate", "UTC+01:00"},
         {erfaTT("UTC", 2024, 3, 10, 22, 30, 0), erfaTT("UTC", 2024, 3, 10, 23, 10, 0)}},
        {SetDate{{"1582-10-05T00:00:00"}, "JulianCalendarDate", "TT"}, {erfaTT("TT", 1582, 10, 15, 0, 0, 0)}},
    };
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        const Dates dates = generator.getVectorDates(c.set, models);
        ASSERT_EQ(dates.size(), c.want.size()) << c.set.value.front();
        for (std::size_t i = 0; i < dates.size(); ++i)
            EXPECT_NEAR(test::diffSeconds(dates[i].data(), c.want[i]), 0.0, 1e-9) << c.set.value[i];
    }
    // Julian days in UT1, the later first: each moved to TT by the UT1-TT model (UT1 = UTC here).
    GeneratorVectorDate generator;
    // The order is tested with distinct days, so exchanging the two results would be an error of a
    // whole day. The tolerance is wider than for the other sets.
    const Dates ut1 = generator.getVectorDates(SetDate{{"2457755.5", "2457754.5"}, "JD", "UT1"}, models);
    EXPECT_NEAR(test::diffSeconds(ut1[0].data(), erfaTT("UTC", 2017, 1, 2, 0, 0, 0)), 0.0, 1e-6);
    EXPECT_NEAR(test::diffSeconds(ut1[1].data(), erfaTT("UTC", 2017, 1, 1, 0, 0, 0)), 0.0, 1e-6);
}

// Calls getStartDate directly, the step that reads the text, applies the start hour and removes
// the UTC offset. It is also where the number of decimals of the seconds can be observed.
TEST(DateSequenceRequest, StartDatesStartHoursAndOffsets) {
    const AppliedModel models = allModels();
    struct Case {
        const char* value;
        const char* scale;
        std::optional<std::string> startHour;
        std::array<double, 6> utc;
        int precision;
    };
    // The offset is subtracted: 23:30 at UTC+01:00 is 22:30 UTC, and 00:10 at UTC+00:30 falls on
    // the last day of the previous year. A start hour replaces the time in the text, and fields
    // left out count as zero, so "6" is 06:00:00. The decimals are then those of the start hour:
    // "6 30 15.25" gives 2.
    const Case cases[] = {
        {"2024-03-10T23:30:00", "UTC+01:00", {}, {2024, 3, 10, 22, 30, 0}, 0},
        {"2024-03-10T23:30:00", "UTC-01:00", {}, {2024, 3, 11, 0, 30, 0}, 0},
        {"2024-03-10T23:30:00", "UTC", {}, {2024, 3, 10, 23, 30, 0}, 0},
        {"2024-01-01T00:10:00", "UTC+00:30", {}, {2023, 12, 31, 23, 40, 0}, 0},
        {"2024-01-01T00:00:00", "UTC", "6 30 15.25", {2024, 1, 1, 6, 30, 15.25}, 2},
        {"2024-01-01T00:00:00", "UTC", "6", {2024, 1, 1, 6, 0, 0}, 0},
        {"2024-01-01T00:00:05.1234", "UTC", {}, {2024, 1, 1, 0, 0, 5.1234}, 4},
    };
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        const auto date = generator.getStartDate<GregorianCalendarDate<UTC>>(
            models, StartDate{c.value, "Iso8601", c.scale}, c.startHour);
        const auto r = date.data();
        // The whole array is compared without tolerance, seconds included, so the conversion from
        // an offset must not leave rounding noise in the fields.
        EXPECT_EQ((std::array<double, 6>{double(r.year), double(r.month), double(r.day), double(r.hour),
                                         double(r.minute), r.second}),
                  c.utc)
            << c.value << " " << c.scale;
        EXPECT_EQ(generator.precisionSecond, c.precision) << c.value;
    }
    GeneratorVectorDate generator;
    // Hours and minutes are both required, each with two digits; a short form such as UTC+1 is
    // refused and not completed.
    EXPECT_EQ(messageOf<std::runtime_error>([&] {
                  generator.getStartDate<GregorianCalendarDate<UTC>>(
                      models, StartDate{"2024-01-01T00:00:00", "Iso8601", "UTC+1"}, std::nullopt);
              }),
              "'UTC+1' is not a valid UTC offset : UTC+hh:mm or UTC-hh:mm");
    // The template argument has to match the unit of the request. The text "x" is no date at all,
    // yet the error is about the type, so this check comes before the text is read. The message
    // gives the unit as GregorianCalendarDate although the request says GregorianDate.
    EXPECT_EQ(messageOf<std::logic_error>([&] {
                  generator.getProcessedCalendarDates<JulianCalendarDate<TT>>(
                      SetDate{{"x"}, "GregorianDate", "TT"}, models);
              }),
              "Internal error in   GeneratorVectorDate::getProcessedCalendarDates : unit "
              "'GregorianCalendarDate' is "
              "not compatible with the type JulianCalendarDate");
}

// The overload that takes a time scale reads the same texts again as if they were written in that
// scale. It does not convert the dates already found.
TEST(DateSequenceRequest, OutputsReadTheTextsInTheirOwnScale) {
    const AppliedModel models = allModels();
    const ConfigDate request = range("2024-01-01T00:00:00", "Iso8601", "TT", 1, "Hour",
                                     endAt("2024-01-01T03:30:00", "Iso8601", "TT"));
    GeneratorVectorDate generator;
    const Dates rows = generator.getVectorDates(request, models);
    const auto [dates, first, end] = generator.getVectorBoundDates(request, "UTC", models);
    ASSERT_EQ(dates.size(), rows.size());
    // Midnight written in UTC is 37 + 32.184 = 69.184 s later than midnight written in TT. A true
    // conversion would give a difference of 0.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(test::diffSeconds(dates[i].data(), rows[i].data()), 69.184, 1e-9) << i;
    EXPECT_EQ(first, dates.front());
    // The end bound stays at the 03:30 of the request, though the last hourly date is 03:00.
    EXPECT_NEAR(test::diffSeconds(end.data(), erfaTT("UTC", 2024, 1, 1, 3, 30, 0)), 0.0, 1e-9);

    // A set's bounds are its first and last texts' dates; an output's start hour fails on a set.
    const ConfigDate set =
        SetDate{{"2024-01-03T00:00:00", "2024-01-02T00:00:00", "2024-01-01T00:00:00"}, "Iso8601", "UTC"};
    // The set is written in UTC and read here in TT, and its dates run backwards on purpose.
    const auto [setDates, setFirst, setLast] = generator.getVectorBoundDates(set, "TT", models);
    EXPECT_EQ(setFirst, setDates.front());
    EXPECT_EQ(setLast, setDates.back());
    // The bounds follow the order of the texts, so the first may be later than the last; code that
    // needs a time interval cannot take them as minimum and maximum.
    EXPECT_GT(setFirst, setLast);
    EXPECT_EQ(
        messageOf<std::runtime_error>([&] { generator.getVectorBoundDates(set, "TT", models, "6 0 0"); }),
        "set of dates cannot be combined with 'startHour' ");

    // An output's start hour replaces the time of day of both ends of a calendar range.
    const auto [hourDates, hourFirst, hourEnd] =
        generator.getVectorBoundDates(request, "TT", models, "1 30 0");
    EXPECT_NEAR(test::diffSeconds(hourFirst.data(), erfaTT("TT", 2024, 1, 1, 1, 30, 0)), 0.0, 1e-9);
    EXPECT_NEAR(test::diffSeconds(hourEnd.data(), erfaTT("TT", 2024, 1, 1, 1, 30, 0)), 0.0, 1e-9);
    EXPECT_EQ(hourDates.size(), 1u);
}

// toJulianDay and GeneratorVectorDate::getDate must agree for the same value, unit and scale, here
// down to the last digit.
TEST(DateSequenceRequest, OneDateFromThreeTexts) {
    const AppliedModel models = allModels();
    const JulianDay<TT> tt = toJulianDay("2451545.5", "JD", "TT", models);
    // The text is split into whole day and fraction, so the fraction keeps the full resolution of
    // a double.
    EXPECT_EQ(tt.date1(), 2451545.0);
    EXPECT_EQ(tt.date2(), 0.5);
    GeneratorVectorDate generator;
    EXPECT_EQ(generator.getDate(StartDate{"2451545.5", "JD", "TT"}, models), tt);
    const JulianDay<TT> fromTDB = toJulianDay("2451545.0", "JD", "TDB", models);
    // eraDtdb gives TDB - TT, and going from TDB to TT subtracts it, hence the minus sign. The
    // zeros place the observer at the centre of the Earth, to match the geocentric model.
    EXPECT_NEAR(test::diffSeconds(fromTDB.data(), 2451545.0, 0.0), -eraDtdb(2451545.0, 0.0, 0, 0, 0, 0),
                1e-8);
    EXPECT_NEAR(test::diffSeconds(toJulianDay("2024-01-01T00:00:00", "Iso8601", "UTC", models).data(),
                                  erfaTT("UTC", 2024, 1, 1, 0, 0, 0)),
                0.0, 1e-9);
    // A single date follows the same rule as ranges and sets: Julian days are not accepted in UTC.
    EXPECT_EQ(messageOf<std::runtime_error>([&] { toJulianDay("2451545.5", "JD", "UTC", models); }),
              "JD is not supported in UTC");
}

} // namespace
} // namespace orvel::tablegenerator

namespace orvel::tablegenerator {
namespace {

// Regression: a month 13 ("2024 13 45 99 99 99.") was reported as a date "at a
// leap second" in UTC and as a bad hour in TT; the first field out of its
// range is named, in ranges and sets alike, and a true leap second keeps its
// own message.
TEST(DateSequenceRequest, TheFirstFieldOutOfItsRangeIsNamed) {
    const AppliedModel models = allModels();
    struct Case {
        const char *text, *unit, *scale, *message;
    };
    // The fields are checked from the largest to the smallest, so with month 13, day 45 and hour
    // 99 it is the month that is named. The day limit depends on month, year and calendar:
    // February 1900 has 29 days in the Julian calendar. The seconds run up to 61 in UTC, to leave
    // room for a leap second, and up to 60 in TT. The value is quoted as typed, as in "61.".
    const Case cases[] = {
        {"2024 13 45 99 99 99.", "GregorianDate", "UTC", "its month 13 is not in [1, 12]"},
        {"2024 13 45 99 99 99.", "GregorianDate", "TT", "its month 13 is not in [1, 12]"},
        {"2024 0 1 0 0 0", "GregorianDate", "UTC+01:00", "its month 0 is not in [1, 12]"},
        {"2023 02 29 12 00 00", "GregorianDate", "TDB", "its day 29 is not in [1, 28]"},
        {"2023-02-29T00:00:00", "Iso8601", "UTC", "its day 29 is not in [1, 28]"},
        {"1900-02-30T00:00:00", "JulianCalendarDate", "TT", "its day 30 is not in [1, 29]"},
        {"2024 01 01 24 00 00", "GregorianDate", "UT1", "its hour 24 is not in [0, 23]"},
        {"2024 01 01 23 60 00", "GregorianDate", "UTC", "its minute 60 is not in [0, 59]"},
        {"2024 01 01 23 59 61.", "GregorianDate", "UTC", "its second 61. is not in [0, 61["},
        {"2024 01 01 23 59 60", "GregorianDate", "TT", "its second 60 is not in [0, 60["},
    };
    for (const Case& c : cases) {
        // The text is quoted unchanged, so the user can find it in the request.
        const std::string message = "'" + std::string(c.text) + "' is not a valid date : " + c.message;
        GeneratorVectorDate generator;
        EXPECT_EQ(messageOf<std::runtime_error>([&] {
                      generator.getVectorDates(ConfigDate(range(c.text, c.unit, c.scale, 1, "Day", 2)),
                                               models);
                  }),
                  message)
            << c.text << " " << c.scale;
        // A set with the same text must give the identical message, so both kinds of request share
        // one wording.
        EXPECT_EQ(messageOf<std::runtime_error>([&] {
                      generator.getVectorDates(ConfigDate(SetDate{{c.text}, c.unit, c.scale}), models);
                  }),
                  message)
            << c.text << " " << c.scale << " (set)";
    }
    GeneratorVectorDate generator;
    // 60.5 is within [0, 61[ and passes the check of the fields; it is then refused as a start on
    // a leap second, with a message of its own.
    EXPECT_EQ(messageOf<std::runtime_error>([&] {
                  generator.getVectorDates(
                      ConfigDate(range("2016 12 31 23 59 60.5", "GregorianDate", "UTC", 1, "Second", 2)),
                      models);
              }),
              "The starting date of a sequence should not be at a leap second");
    // The last day of February of a leap year and of the Julian calendar's 1900 are dates.
    EXPECT_EQ(generator
                  .getVectorDates(
                      ConfigDate(range("2024 02 29 00 00 00", "GregorianDate", "UTC", 1, "Day", 1)), models)
                  .size(),
              1u);
    // Gregorian rules would refuse this text, so the number of days in February has to come from
    // the calendar of the request.
    EXPECT_EQ(
        generator
            .getVectorDates(ConfigDate(range("1900-02-29T00:00:00", "JulianCalendarDate", "TT", 1, "Day", 1)),
                            models)
            .size(),
        1u);
}

} // namespace
} // namespace orvel::tablegenerator
