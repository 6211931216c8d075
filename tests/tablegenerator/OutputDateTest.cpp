// The date column: which cell every date key gives in every time scale (or the
// exact message), the converted values against ERFA and astropy, the time of
// day of "HM", the undefined date, the leap second as printed, and the
// column's flag and format.
//
// References (ref/calendar_tables.py, output pasted below): eraTttai,
// eraTttdb with the engine's eraDtdb arguments (0, 0, 0, 0), eraTdbtcb,
// astropy UT1 from the repository's EOP C04 file, eraD2dtf for UTC.

#include "orvel/tablegenerator/OutputDate.h"

#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/DateToString.h"
#include "orvel/tablegenerator/TableGenerator.h"

#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace orvel::tablegenerator {
namespace {

using test::anyErrorOf;
using test::timeScaleModels;
using test::tt;

OutputDate column(const std::string& key, const std::string& timescale) {
    OutputFormat format;
    format.date = key;
    return OutputDate(format, timescale);
}

/// "Gregorian:UTC", "Julian:UTCOffset", "JD:TDB", "HM-angle", ...
std::string kindOf(const ResultCell& cell) {
    if (std::holds_alternative<Angle>(cell))
        return std::get<Angle>(cell).cunit<0>().getUnit() == Unit::Id::HM ? "HM-angle" : "angle";
    static const char* const names[] = {"JD:TDB",
                                        "JD:TT",
                                        "JD:UT1",
                                        "JD:TCB",
                                        "JD:TAI",
                                        "Gregorian:TDB",
                                        "Gregorian:TCB",
                                        "Gregorian:TAI",
                                        "Gregorian:TT",
                                        "Gregorian:UTC",
                                        "Gregorian:UT1",
                                        "Gregorian:UTCOffset",
                                        "Gregorian:LocalTime",
                                        "Julian:TDB",
                                        "Julian:TCB",
                                        "Julian:TAI",
                                        "Julian:TT",
                                        "Julian:UTC",
                                        "Julian:UT1",
                                        "Julian:UTCOffset"};
    return names[std::get<Date>(cell).value().index()];
}

TEST(OutputDate, OutcomeMatrix) {
    const char* const scales[] = {
        "TT", "TAI", "TDB", "TCB", "UT1", "UTC", "UTC+01:00", "UTC+1:00", "LocalTime:Europe/Berlin", "TCG"};
    struct Row {
        const char* key;
        std::vector<std::string> outcomes;
    };
    const std::string badOffset = "'UTC+1:00' is not a valid UTC offset : UTC+hh:mm or UTC-hh:mm";
    const std::string noZone = "Time zone or local calendar dates are not available";
    const std::string unknown = "Unkown time scale in OutputDate::compute : ";
    auto gregorian = [&](const char* kind) {
        std::vector<std::string> row;
        for (const char* scale : {"TT", "TAI", "TDB", "TCB", "UT1", "UTC", "UTCOffset"})
            row.push_back(*kind ? std::string(kind) + ":" + scale : "HM-angle");
        row.insert(row.end(), {badOffset, noZone, unknown + "TCG"});
        return row;
    };
    std::vector<std::string> julian = gregorian("Julian");
    julian[8] = "LocalTime:Europe/Berlin is not supported with JulianCalendarDate";
    const std::vector<Row> rows{
        {"YMD", gregorian("Gregorian")},
        {"YMDh", gregorian("Gregorian")},
        {"YMDhm", gregorian("Gregorian")},
        {"YMDhms", gregorian("Gregorian")},
        {"GregorianDate", gregorian("Gregorian")},
        {"Iso8601", gregorian("Gregorian")},
        {"GregorianCalendarDate", gregorian("Gregorian")},
        {"HMS", gregorian("Gregorian")},
        {"HM", gregorian("")},
        {"JulianCalendarDate", julian},
        {"JD",
         {"JD:TT", "JD:TAI", "JD:TDB", "JD:TCB", "JD:UT1",
          "Julian Date may not be expressed in UTC (leap-second problem) ", unknown + "UTC+01:00",
          unknown + "UTC+1:00", unknown + "LocalTime:Europe/Berlin", unknown + "TCG"}},
    };
    for (const Row& row : rows)
        for (std::size_t i = 0; i < std::size(scales); ++i) {
            SCOPED_TRACE(std::string(row.key) + " in " + scales[i]);
            const OutputDate date = column(row.key, scales[i]);
            std::string got;
            try {
                got = kindOf(date.compute(tt(2451545.0), timeScaleModels()));
                // The list form agrees, and a refused scale is refused for an empty list too.
                EXPECT_TRUE(date.compute(std::vector<JulianDay<TT>>{}, timeScaleModels()).empty());
            } catch (const std::exception& error) {
                got = error.what();
                EXPECT_EQ(anyErrorOf([&] { date.compute(std::vector<JulianDay<TT>>{}, timeScaleModels()); }),
                          got);
            }
            EXPECT_EQ(got, row.outcomes[i]);
        }
}

TEST(OutputDate, KeysAndFormats) {
    EXPECT_EQ(anyErrorOf([] { column("jd", "TT"); }),
              "Format for the Date could only be : [ 'GregorianCalendarDate', 'GregorianDate', 'HM', 'HMS', "
              "'Iso8601', 'JD', 'JulianCalendarDate', 'YMD', 'YMDh', 'YMDhm', 'YMDhms' ] (received : 'jd')");
    const OutputDate gregorianDate = column("GregorianDate", "TT");
    EXPECT_EQ(gregorianDate.getUnits(), std::vector<std::string>{"YMDhms"});
    EXPECT_EQ(gregorianDate.getFormats(), std::vector<std::string>{"%4dY %2dM %2dD %2dh %2dm %5.2fs "});
    EXPECT_EQ(gregorianDate.getNames(), std::vector<std::string>{"Date"});
    EXPECT_TRUE(gregorianDate.roundEventDates());
    EXPECT_FALSE(column("YMD", "TT").roundEventDates());

    OutputFormat own;
    own.date = "JD";
    own.formatDate = "%10.2fT";
    own.roundDate = false;
    const OutputDate jd(own, "TT");
    EXPECT_EQ(jd.getFormats(), std::vector<std::string>{"%10.2fT"});
    VectorResultComputation result;
    jd.vcompute(test::timeScaleEngine(), {}, {}, timeScaleModels(), result);
    ASSERT_EQ(result.results.size(), 1u);
    EXPECT_TRUE(result.results[0].values.empty());
    EXPECT_FALSE(result.results[0].round);
    column("YMD", "TT").vcompute(test::timeScaleEngine(), {tt(2451545.0)}, {}, timeScaleModels(), result);
    EXPECT_TRUE(result.results[1].round);
    EXPECT_EQ(result.results[1].values.size(), 1u);
}

TEST(OutputDate, JulianDaysInOtherScales) {
    // TT pair, then the Julian-day sums in TAI, TDB, TCB, UT1 (calendar_tables.py).
    struct Row {
        double tt1, tt2, tai, tdb, tcb, ut1;
    };
    const Row rows[] = {
        {2451545, 0, 2451544.9996274998, 2451544.9999999991, 2451545.000130251, 2451544.9992612377},
        {2455197.5, 0.25, 2455197.7496274998, 2455197.7499999991, 2455197.7501868876, 2455197.7492352994},
        {2457754.5, 0.49998842592592591, 2457754.9996159258, 2457754.9999884255, 2457755.0002149651,
         2457754.9991945224},
        {2457000.5, 0.020833333333333301, 2457000.5204608333, 2457000.5208333251, 2457000.5210481663,
         2457000.5200507352},
    };
    auto sumOf = [](const ResultCell& cell) {
        return std::visit(
            [](const auto& jd) -> double {
                if constexpr (std::is_same_v<decltype(jd.data()), JulianDayRaw>)
                    return jd.date1() + jd.date2();
                else
                    return std::nan("");
            },
            std::get<Date>(cell).value());
    };
    // The sums carry about 4.7e-10 day (40 us) of rounding; TAI, TDB and TCB use the same ERFA
    // routines as the reference, so 1e-9 day (86 us) holds them. UT1: astropy interpolates the C04
    // UT1-UTC linearly, the engine with 4-point Lagrange; 2e-9 day (0.17 ms) bounds the difference.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tt1 + row.tt2);
        const JulianDay<TT> date = tt(row.tt1, row.tt2);
        EXPECT_NEAR(sumOf(column("JD", "TAI").compute(date, timeScaleModels())), row.tai, 1e-9);
        EXPECT_NEAR(sumOf(column("JD", "TDB").compute(date, timeScaleModels())), row.tdb, 1e-9);
        EXPECT_NEAR(sumOf(column("JD", "TCB").compute(date, timeScaleModels())), row.tcb, 1e-9);
        EXPECT_NEAR(sumOf(column("JD", "UT1").compute(date, timeScaleModels())), row.ut1, 2e-9);
    }
}

TEST(OutputDate, PrintedUtcDatesAndTheLeapSecond) {
    const std::string format = "%04dY-%02dM-%02dD %02dh:%02dm:%05.2fs";
    const AppliedModel& models = timeScaleModels();
    // eraD2dtf to 0.01 s of the TT dates of JulianDaysInOtherScales.
    EXPECT_EQ(roundToString(format, "YMDhms", "UTC", tt(2451545, 0), models), "2000-01-01 11:58:55.82");
    EXPECT_EQ(roundToString(format, "YMDhms", "UTC", tt(2455197.5, 0.25), models), "2010-01-01 05:58:53.82");
    EXPECT_EQ(roundToString(format, "YMDhms", "UTC", tt(2457000.5, 0.020833333333333301), models),
              "2014-12-09 00:28:52.82");
    // TT dates of UTC 2016-12-31 23:59:59.75 + k 0.25 s, and of 23:59:60.996 (eraDtf2d, eraUtctai, eraTaitt).
    const std::vector<JulianDay<TT>> leap{
        tt(2457753.5, 1.0007862731481483), tt(2457753.5, 1.0007891666666668),
        tt(2457753.5, 1.0007920601851854), tt(2457753.5, 1.0007949537037037),
        tt(2457753.5, 1.0007978472222223), tt(2457753.5, 1.0008006944444445)};
    EXPECT_EQ(roundToString(format, "YMDhms", "UTC", leap, models),
              (std::vector<std::string>{"2016-12-31 23:59:59.75", "2016-12-31 23:59:60.00",
                                        "2016-12-31 23:59:60.25", "2016-12-31 23:59:60.50",
                                        "2016-12-31 23:59:60.75", "2017-01-01 00:00:00.00"}));
    // Unrounded, printf rounds the seconds alone into an impossible :61, which the rounding prevents.
    EXPECT_EQ(toString(format, "YMDhms", "UTC", leap.back(), models), "2016-12-31 23:59:61.00");
}

TEST(OutputDate, TimeOfDayAndTheUndefinedDate) {
    const OutputDate hm = column("HM", "TT");
    const ResultCell cell =
        hm.compute(tt(2451544.5, (12 * 3600 + 30 * 60 + 45) / 86400.0), timeScaleModels());
    const AngleXMRaw value = std::get<AngleXMRaw>(std::get<Angle>(cell).data());
    EXPECT_EQ(value.units, 12);
    EXPECT_NEAR(value.minutes, 30.75, 1e-9); // 1e-9 min: the fraction of the day carries 1e-11 day
    const AngleXMRaw undefined =
        std::get<AngleXMRaw>(std::get<Angle>(hm.compute(JulianDay<TT>(), timeScaleModels())).data());
    EXPECT_EQ(undefined.units, 2147483647);
    EXPECT_TRUE(std::isnan(undefined.minutes));

    // The missing-value cells are TT dates whatever the scale; "HM"'s is a date, not an angle.
    EXPECT_EQ(kindOf(column("JD", "UT1").getInvalidEntry()), "JD:TT");
    EXPECT_EQ(kindOf(hm.getInvalidEntry()), "Gregorian:TT");
    const Date invalid = std::get<Date>(column("YMDhms", "UTC").getInvalidEntry());
    EXPECT_EQ(std::get<GregorianCalendarDate<TT>>(invalid.value()).data().year, 2147483647);
}

// The undefined date prints as a cell without value in every date key, also with rounding asked, never
// as "2147483647-...": a regression test of the writer, which printed the undefined fields.
TEST(OutputDate, UndefinedDatesPrintWithoutValue) {
    for (const char* key : {"YMD", "YMDhms", "Iso8601", "JulianCalendarDate", "JD", "HM", "HMS"}) {
        SCOPED_TRACE(key);
        const OutputDate date = column(key, "TT");
        TableGenerator::Result result;
        result.hasDate = true;
        result.columns = {date.compute({tt(2451545.0), JulianDay<TT>()}, timeScaleModels()), {}};
        result.columns.back() = {date.getInvalidEntry(), date.getInvalidEntry()};
        result.formats = {date.getFormats(), date.getFormats()};
        result.names = {"Date", "Missing"};
        result.units = {date.getUnits()[0], date.getUnits()[0]};
        result.timescales = {"TT"};
        result.types = {key, key};
        result.roundFlags = {1, 1};
        result.invalidCells = {date.getInvalidEntry(), date.getInvalidEntry()};
        result.appliedModel = timeScaleModels();
        for (bool asNull : {false, true}) {
            FormatTableTextJsonOptions options;
            options.setInvalidAsNullValue(asNull);
            std::ostringstream text;
            text << FormatTableTextJson(options, result);
            EXPECT_EQ(text.str().find("2147483647"), std::string::npos) << text.str();
            EXPECT_EQ(text.str().find("nan"), std::string::npos) << text.str();
            const std::string empty = asNull ? "null" : "\"\"";
            EXPECT_NE(text.str().find("\"Missing-2\" : " + empty), std::string::npos) << text.str();
        }
    }
}

TEST(OutputDate, OneDateJulianDayFollowsTheColumnScale) {
    // An event date in UT1 is that instant read in UT1, not the TT value relabelled.
    const ResultCell ut1 = column("JD", "UT1").compute(tt(2451545.0), timeScaleModels());
    EXPECT_EQ(kindOf(ut1), "JD:UT1");
    EXPECT_NEAR(std::get<JulianDay<UT1>>(std::get<Date>(ut1).value()).date1() +
                    std::get<JulianDay<UT1>>(std::get<Date>(ut1).value()).date2(),
                2451544.9992612377, 2e-9);
    EXPECT_EQ(anyErrorOf([] { column("JD", "UTC").compute(tt(2451545.0), timeScaleModels()); }),
              "Julian Date may not be expressed in UTC (leap-second problem) ");
}

} // namespace
} // namespace orvel::tablegenerator
