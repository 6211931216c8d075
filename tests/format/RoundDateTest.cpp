// Dates rounded at their last printed field: carries through minutes, hours,
// days and the calendar, 61-second UTC minutes at a leap second, the most
// significant printed field stopping a carry, and the failures.

#include "orvel/format/PrintDate.h"
#include "orvel/format/PrintDateVariant.h"
#include "orvel/format/RoundDate.h"
#include "orvel/format/RoundDateVariant.h"
#include "format/PrintedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

// Selects, in the switch of roundAndPrint, both the calendar type built from the six fields and
// the rounding function under test. The TT Gregorian kind rounds without a model, TTJulian and
// TAIGregorian call the sixty-second function directly, and the UTC and offset kinds also pass the
// TAI-UTC model. A new enumerator needs its own case there, or its rows print an empty string.
enum class Kind { TTGregorian, TTJulian, TAIGregorian, UTCGregorian, UTCJulian, OffsetGregorian };

// One row of kCases. A row with an error must throw; a row with an expected text must print it. A
// row with neither must come back with its seconds unchanged, and only the TTGregorian branch of
// roundAndPrint checks that, so such a row under another kind would test nothing beyond the
// absence of an exception.
struct DateCase {
    Kind kind;
    int year, month, day, hour, minute;
    double second;
    const char* format;
    const char* expected;       // the text printed after rounding
    const char* error = nullptr; // a std::range_error instead
};

// The letter after each conversion is the field key and is not printed, while the dashes, colons
// and spaces are. The decimals of the seconds decide the rounding: 59.96 becomes 60.0 with one
// decimal and carries, but stays 59.96 with the two decimals of kFull2.
const char* const kFull = "%04dY-%02dM-%02dD %02dh:%02dm:%04.1fs";
const char* const kFull2 = "%04dY-%02dM-%02dD %02dh:%02dm:%05.2fs";
const char* const kWhole = "%04dY-%02dM-%02dD %02dh:%02dm:%02.0fs";

// Each carry is worked out by hand. For 2024-02-28 23:59:59.6 with kWhole, the seconds round to
// 60, the minute becomes 60, the hour 24, and the day moves to the 29th because 2024 is a leap
// year; the same time in 2023 gives March 1.
const DateCase kCases[] = {
    // Carries up to the year, in every calendar field.
    {Kind::TTGregorian, 2020, 12, 31, 23, 59, 59.96, kFull, "2021-01-01 00:00:00.0"},
    {Kind::TTGregorian, 2023, 12, 31, 23, 59, 59.96, kFull2, "2023-12-31 23:59:59.96"},
    {Kind::TTGregorian, 2024, 2, 28, 23, 59, 59.6, kWhole, "2024-02-29 00:00:00"},
    {Kind::TTGregorian, 2023, 2, 28, 23, 59, 59.6, kWhole, "2023-03-01 00:00:00"},
    {Kind::TTGregorian, 2024, 4, 30, 23, 59, 59.5, kWhole, "2024-05-01 00:00:00"},
    {Kind::TTGregorian, 2024, 3, 5, 23, 59, 59.6, "%4dY %02dM %02dD %02dh %02dm %02.0fs", "2024 03 06 00 00 00"},
    {Kind::TTGregorian, 2016, 12, 31, 23, 59, 59.6, kWhole, "2017-01-01 00:00:00"},  // no leap second in TT
    {Kind::TTGregorian, 2024, 3, 5, 7, 8, 12.5, kWhole, "2024-03-05 07:08:13"},      // halves away from zero
    // The most significant printed field stops the carry into fields it does not print.
    {Kind::TTGregorian, 2024, 2, 28, 23, 59, 59.6, "%02dh:%02dm:%02.0fs", "24:00:00"},
    {Kind::TTGregorian, 2024, 2, 28, 23, 59, 59.6, "%02dm:%02.0fs", "60:00"},
    {Kind::TTGregorian, 2024, 2, 28, 23, 59, 45.0, "%02dh:%02dm", "24:00"},
    // Rounding at the minute, the hour and the day.
    {Kind::TTGregorian, 2024, 3, 5, 10, 15, 29.99, "%02dh:%02dm", "10:15"},
    {Kind::TTGregorian, 2024, 3, 5, 10, 15, 30.0, "%02dh:%02dm", "10:16"},
    {Kind::TTGregorian, 2024, 3, 5, 10, 59, 30.0, "%04dY-%02dM-%02dD %02dh:%02dm", "2024-03-05 11:00"},
    {Kind::TTGregorian, 2024, 3, 5, 10, 29, 59.9, "%02dD %02dh", "05 10"},
    {Kind::TTGregorian, 2024, 3, 5, 10, 30, 0.0, "%02dD %02dh", "05 11"},
    {Kind::TTGregorian, 2024, 3, 5, 23, 30, 0.0, "%02dD %02dh", "06 00"},
    {Kind::TTGregorian, 2024, 3, 5, 11, 59, 59.9, "%4dY %2dM %2dD", "2024  3  5"},
    {Kind::TTGregorian, 2024, 3, 5, 12, 0, 0.0, "%4dY %2dM %2dD", "2024  3  6"},
    {Kind::TTGregorian, 2024, 12, 31, 12, 0, 0.0, "%4dY %2dM %2dD", "2025  1  1"},
    // Nothing of the priority printed: unchanged.
    {Kind::TTGregorian, 2024, 3, 5, 23, 59, 59.96, "%cZ %cz", "TT "},
    // More decimals than a double can scale: unrounded, never NaN.
    {Kind::TTGregorian, 2024, 3, 5, 23, 59, 59.5, "%02dm %.400fs", nullptr},
    // Julian calendar: 1500 is a leap year there.
    {Kind::TTJulian, 1500, 2, 28, 23, 59, 59.7, kWhole, "1500-02-29 00:00:00"},
    {Kind::TTJulian, 1500, 2, 29, 23, 59, 59.7, kWhole, "1500-03-01 00:00:00"},
    {Kind::TAIGregorian, 1999, 12, 31, 23, 59, 59.9996, kFull2, "2000-01-01 00:00:00.00"},
    // UTC: the minute that ends with a leap second has 61 seconds.
    {Kind::UTCGregorian, 2016, 12, 31, 23, 59, 59.9996, kFull2, "2016-12-31 23:59:60.00"},
    {Kind::UTCGregorian, 2016, 12, 31, 23, 59, 60.9996, kFull2, "2017-01-01 00:00:00.00"},
    {Kind::UTCGregorian, 2016, 12, 31, 23, 59, 59.6, kWhole, "2016-12-31 23:59:60"},
    {Kind::UTCGregorian, 2016, 12, 31, 23, 59, 60.4, kWhole, "2016-12-31 23:59:60"},
    {Kind::UTCGregorian, 2016, 12, 31, 23, 59, 60.6, kWhole, "2017-01-01 00:00:00"},
    {Kind::UTCGregorian, 2016, 12, 30, 23, 59, 59.6, kWhole, "2016-12-31 00:00:00"},
    {Kind::UTCGregorian, 2015, 6, 30, 23, 59, 59.96, kFull, "2015-06-30 23:59:60.0"},
    {Kind::UTCJulian, 2016, 12, 18, 23, 59, 59.6, kWhole, "2016-12-18 23:59:60"},  // Gregorian 2016-12-31
    // A date at a UTC offset takes the length of the UTC minute it designates, and keeps its offset.
    {Kind::OffsetGregorian, 2017, 1, 1, 0, 59, 59.6, "%04dY-%02dM-%02dD %02dh:%02dm:%02.0fs%cz",
     "2017-01-01 00:59:60+01:00"},
    {Kind::OffsetGregorian, 2017, 1, 1, 0, 59, 60.6, "%04dY-%02dM-%02dD %02dh:%02dm:%02.0fs%cz",
     "2017-01-01 01:00:00+01:00"},
    // A format whose finest field is the month or the year.
    {Kind::TTGregorian, 2024, 3, 5, 0, 0, 0.0, "%4dY %2dM", nullptr, "Invalid round field : 'M' (ascii code : 77)"},
    {Kind::UTCGregorian, 2024, 3, 5, 0, 0, 0.0, "%4dY", nullptr, "Invalid round field : 'Y' (ascii code : 89)"},
};

using test::text;

// Rounds and prints the case's date; checks that the input is not changed.
std::string roundAndPrint(const DateCase& c, const TAImUTCModel& model) {
    const FormatDataSpecifier spec(c.format);
    // Both raw forms are filled for every row, before the kind is looked at. The Julian row of
    // 1500-02-29 therefore also goes through the Gregorian raw form, where that day does not
    // exist, so the table relies on the raw form accepting it.
    const GregorianCalendarDateRaw g{c.year, c.month, c.day, c.hour, c.minute, c.second};
    const JulianCalendarDateRaw j{c.year, c.month, c.day, c.hour, c.minute, c.second};
    switch (c.kind) {
    case Kind::TTGregorian: {
        const GregorianCalendarDate<TT> date(g, TT{});
        const auto rounded = roundFormatData(spec, date);
        // Read after the rounding call, so it shows that the result is a separate date. Exact
        // comparison is right here, as both sides come from the same double.
        EXPECT_EQ(date.data().second, c.second);
        // Rows without an expected text compare the stored seconds instead of several hundred
        // printed digits. The empty string returned here is ignored by the caller.
        if (c.expected == nullptr) {
            EXPECT_EQ(rounded.getValue().data().second, c.second);
            return "";
        }
        return text(rounded);
    }
    case Kind::TTJulian:
        // TT minutes have 60 seconds in every case, so no model is needed and the sixty-second
        // function is called by its own name rather than through roundFormatData.
        return text(roundFormatDataSixtySecondMinutes(spec, JulianCalendarDate<TT>(j, TT{})));
    case Kind::TAIGregorian:
        return text(roundFormatDataSixtySecondMinutes(spec, GregorianCalendarDate<TAI>(g, TAI{})));
    case Kind::UTCGregorian:
        // The model gives the length of the minute. 2016-12-31 23:59 lasts 61 seconds, so 59.6
        // rounds to 60 and stays in that minute, while 60.6 rounds to 61 and carries to 2017-01-01
        // 00:00:00.
        return text(roundFormatData(spec, GregorianCalendarDate<UTC>(g, UTC{}), model));
    case Kind::UTCJulian:
        return text(roundFormatData(spec, JulianCalendarDate<UTC>(j, UTC{}), model));
    case Kind::OffsetGregorian: {
        // The offset is one hour, so local 2017-01-01 00:59 is UTC 2016-12-31 23:59, the minute
        // with the leap second. The check of 3600 seconds below makes sure that the result has not
        // been moved to UTC.
        const auto rounded = roundFormatData(spec, GregorianCalendarDate<UTCOffset>(g, UTCOffset(1, 0)), model);
        EXPECT_EQ(rounded.getValue().cunit<0>().offset, 3600);
        return text(rounded);
    }
    }
    // Every enumerator returns inside the switch; this keeps control from running off the end of a
    // function that must return a value.
    return "";
}

TEST(RoundDate, CarriesAtTheLastPrintedField) {
    const TAImUTC_SOFA model;
    for (const DateCase& c : kCases) {
        // Names the row in a failure message, since all rows share the same assertions.
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second << " with " << c.format);
        // Only std::range_error is caught. Another exception type would leave the loop and fail
        // the test without running the later rows.
        if (c.error != nullptr) {
            try {
                roundAndPrint(c, model);
                ADD_FAILURE() << "no exception";
            } catch (const std::range_error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            continue;
        }
        const std::string got = roundAndPrint(c, model);
        // With no expected text, roundAndPrint has already made the check on the value itself.
        if (c.expected != nullptr) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(RoundDate, TextFormsParseThenRound) {
    const GregorianCalendarDate<TT> date(2024, 3, 5, 23, 59, 59.6, TT{});
    EXPECT_EQ(text(roundFormatData("%4dY %02dM %02dD %02dh %02dm %02.0fs", date)), "2024 03 06 00 00 00");
    // The hour is the highest printed field: 59.6 seconds make the minute 60 and the hour 24, and
    // with no day printed the hour stays at 24.
    EXPECT_EQ(text(roundFormatData(std::vector<std::string>{"%02dh:%02dm"}, date)), "24:00");
    // Binding without rounding keeps the calendar day (the desktop's date-only format).
    EXPECT_EQ(text(FormatData<GregorianCalendarDate<TT>>("%4dY %02dM %02dD 00 00 00.", date)),
              "2024 03 05 00 00 00.");
    // A precision dot without digits is refused, unlike a conversion with no dot at all, which the
    // formats above use freely.
    EXPECT_THROW(roundFormatData("%5.fs", date), std::runtime_error);
}

TEST(RoundDate, LocalDateRoundsAtItsOffsetAndKeepsItsZone) {
    const TAImUTC_SOFA model;
    const GregorianCalendarDate<LocalTime> date(GregorianCalendarDateRaw{2017, 1, 1, 0, 59, 59.6}, LocalTime(),
                                                UTCOffset(1, 0), "Europe/Paris");
    const auto rounded = roundFormatData(
        FormatDataSpecifier("%04dY-%02dM-%02dD %02dh:%02dm:%02.0fs %cZ"), date, model);
    EXPECT_EQ(text(rounded), "2017-01-01 00:59:60 Europe/Paris");  // the UTC minute 2016-12-31 23:59
    EXPECT_EQ(rounded.getValue().getOffset().offset, 3600);
    const GregorianCalendarDate<LocalTime> evening(GregorianCalendarDateRaw{2024, 3, 5, 23, 59, 59.6}, LocalTime(),
                                                   UTCOffset(1, 0), "CET");
    // The day is the highest field printed, so it takes the carry from 5 to 6. For a local date
    // %cz prints the zone name, where the offset dates of kCases print +01:00.
    EXPECT_EQ(text(roundFormatData(FormatDataSpecifier("%02dD %02dh:%02dm:%02.0fs%cz"), evening, model)),
              "06 00:00:00CET");
}

TEST(RoundDate, DateVariantRoundsTheAlternativeItHolds) {
    AppliedModel withModel;
    withModel.taimUTC = std::make_shared<TAImUTC_SOFA>();
    // Its taimUTC stays unset, so it serves both the dates that need no model and the failures of
    // those that do.
    const AppliedModel without;
    const FormatDataSpecifier whole(kWhole);

    const Date utc(GregorianCalendarDate<UTC>(2016, 12, 31, 23, 59, 59.6, UTC{}));
    const FormatData<Date> rounded = roundFormatData(whole, utc, withModel);
    // The alternatives are addressed by number here and in the std::get calls below, so reordering
    // the variant behind Date breaks this test.
    EXPECT_EQ(rounded.getValue().value().index(), 9u);
    EXPECT_EQ(text(rounded), "2016-12-31 23:59:60");
    EXPECT_EQ(std::get<9>(utc.value()).data().second, 59.6) << "the input is not changed";

    const Date tt(GregorianCalendarDate<TT>(2016, 12, 31, 23, 59, 59.6, TT{}));
    EXPECT_EQ(text(roundFormatData(whole, tt, without)), "2017-01-01 00:00:00");  // needs no model
    const Date julian(JulianCalendarDate<TDB>(1500, 2, 29, 23, 59, 59.7, TDB{}));
    EXPECT_EQ(text(roundFormatData(whole, julian, without)), "1500-03-01 00:00:00");
    const Date offset(JulianCalendarDate<UTCOffset>(2016, 12, 19, 0, 59, 59.6, UTCOffset(1, 0)));
    EXPECT_EQ(text(roundFormatData(whole, offset, withModel)), "2016-12-19 00:59:60");  // Gregorian 2017-01-01

    const Date jd(JulianDay<TT>(JulianDayRaw{2451545.0, 0.123456}, TT{}));
    const auto fraction = std::get<1>(roundFormatData(FormatDataSpecifier("%.2fs"), jd, without).getValue().value());
    // The sum is compared, so the check does not depend on how the rounded day is split between
    // its two parts. The two decimals of the s key apply to the day fraction: 0.123456 becomes
    // 0.12.
    EXPECT_EQ(fraction.date1() + fraction.date2(), 2451545.12);
    const auto onlyT = std::get<1>(roundFormatData(FormatDataSpecifier("%.2fT"), jd, without).getValue().value());
    EXPECT_EQ(onlyT.date2(), 0.123456);

    // The UTC kinds ask for the model even when the format prints none of their fields.
    const Date local(GregorianCalendarDate<LocalTime>(GregorianCalendarDateRaw{2024, 3, 5, 4, 5, 6.7}, LocalTime(),
                                                      UTCOffset(1, 0), "CET"));
    for (const Date* d : {&utc, &offset, &local}) {
        try {
            roundFormatData(FormatDataSpecifier("%cZ"), *d, without);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "A TimeScale-TAImUTC model should be provided.");
        }
    }
    // The missing model plays no part for a TT date; the failure comes from the year being the
    // finest field.
    EXPECT_THROW(roundFormatData(FormatDataSpecifier("%4dY"), tt, without), std::range_error);
}

TEST(RoundDate, RoundSingleTakesAnOptionalTarget) {
    const GregorianCalendarDate<TT> date(2023, 2, 28, 23, 59, 59.6, TT{});
    EXPECT_EQ(roundSingle(date, std::nullopt).data().second, 59.6);
    // The target names the highest field, the last field and its decimals. Rounding 59.6 to 60
    // carries through minute, hour and day, and 2023 has no February 29, so the date becomes March
    // 1.
    const GregorianCalendarDateRaw r = roundSingle(date, UnitPrecision{'Y', 's', 0}).data();
    EXPECT_EQ(r.month, 3);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(r.hour, 0);
    EXPECT_EQ(r.second, 0.0);
}

TEST(RoundDate, JulianDayFractionRoundsOnlyForCalendarKeys) {
    const JulianDay<TT> day(JulianDayRaw{2451545.0, 0.123456}, TT{});
    const auto seconds = roundFormatData(FormatDataSpecifier("%.2fs"), day).getValue();
    EXPECT_EQ(seconds.date1() + seconds.date2(), 2451545.12);
    const auto onlyT = roundFormatData(FormatDataSpecifier("%.2fT"), day).getValue();
    EXPECT_EQ(onlyT.date2(), 0.123456);
    // Scaling by ten to the power 400 exceeds the range of a double, so the fraction must come
    // back as it was, not as infinity or NaN.
    const auto huge = roundFormatData(FormatDataSpecifier("%.400fs"), day).getValue();
    EXPECT_EQ(huge.date2(), 0.123456);
    // A default-constructed day holds NaN, which rounding must pass through without an exception.
    const JulianDay<TAI> undefined;
    EXPECT_TRUE(std::isnan(roundFormatData(FormatDataSpecifier("%.2fs"), undefined).getValue().date2()));
}

} // namespace
} // namespace orvel
