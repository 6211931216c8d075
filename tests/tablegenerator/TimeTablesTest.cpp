// The time-scale tables ("TimeTransformation", "TimeDifference") and the Earth-orientation tables
// ("CIPXYs", "NutationAngle") through requests, against pyerfa and astropy (ref/time_scales.py, whose
// output is pasted below).
//
// Tolerances: a Julian day printed by the table goes through one double, which resolves 4.7e-10 day near
// JD 2.46e6, so printed Julian days are compared within 3e-10 day; UTC labels are exact; TT-UT1 within
// 1e-4 s (astropy's interpolation of the C04 file against ours); TT-TDB within 1e-9 s (the same SOFA series,
// inverted at the TT date); CIP and nutation within 1 µas (the same IAU series in ERFA). The 2006A model
// takes X, Y from the series (eraXy06), which differ from eraXys06a (X, Y from the matrix) by 0.07 µas in
// 2024 and up to 1.3 µas in 1960 and 2049: it is checked against eraXy06 and eraS06.

#include "KindTablesSupport.h"
#include "execution/ScopedBudget.h"


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::test {
namespace {

/// A request with the given date part, default models and outputs of one table part.
/// `part` goes into the table part (its "frame" and "observer"), `table` into the table (its "id").
std::string request(const std::string& dates, const std::string& models, const std::string& outputs,
                    const std::string& part = "", const std::string& table = "") {
    // The pieces are pasted as raw JSON text, so `part` and `table` must each end with their own
    // comma, as in `"id": [301], `, while `outputs` is a comma-separated list without a trailing
    // one. The closing run `]}]}}` ends, in order, the output list, the table part, the content
    // list, the table and the request.
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "JD"}, "table": {)" + table + R"("content": [{)" + part +
           R"("output": [)" + outputs + "]}]}}";
}

// Ends without a comma, so a test adds a model by appending text that starts with one. It holds no
// UT1 and no Earth-orientation model, which the refusal cases in RequestErrors rely on.
const std::string kTimeModels = R"("TimeScale-TAImUTC-SOFA", "TimeScale-GeocentricTTmTDB-SOFA")";
// 2460310.5 is 2024-01-01T00:00:00 in TT, so in UTC it falls 69.184 s earlier, still in 2023.
const std::string kOneDate2024 = R"("setDate": {"value": ["2460310.5"], "unit": "JD", "timescale": "TT"})";

// Subtracts the whole days first, so the large numbers cancel before the small fraction is added
// and its digits survive. With parts 2457754 and 0.50040509 and day 2457754.5, it gives -0.5 +
// 0.50040509 = 0.00040509.
double fractionAfter(const std::string& text, double day) {
    const auto [whole, fraction] = julianDayParts(text);
    return (whole - day) + fraction;
}

// TAI-UTC steps from 36 s to 37 s at the end of 2016, and TT is TAI + 32.184 s. The first row, one
// second before 23:59:60, is therefore 36 + 32.184 - 1 = 67.184 s of TT after 2457754.5, and
// midnight of 2017-01-01 is at 69.184 s. The uniform scales advance steadily through the leap
// second; the UTC label is what shows it.
TEST(TimeTables, RowsAcrossTheLeapSecondInEveryScale) {
    // TT rows every 0.25 s from 2016-12-31T23:59:59 UTC: the UTC labels pass through second 60.
    struct Row {
        // Label without the trailing blank of the printed cell. It also names the row in a failure
        // and is cut at fixed positions to build the spaced form.
        const char* utc;
        // Kept as offsets from a common day so the expected values do not lose digits to a full
        // Julian day. In the first row tt - tai is 0.0003725 day, which is 32.184 s.
        double tt, tai, tdb, tcb; // days after 2457754.5
        double ttSeconds;
    };
    // Four rows per labelled second, for seconds 59, 60 and 00 in that order. The comparison is by
    // index, so this order has to match the rows of the case "time-leap-second".
    const Row expected[] = {
        {"2016-12-31T23:59:59.000", 0.00077759259147569537, 0.00040509259270038456, 0.00077759201667504385,
         0.0010041237183031626, 67.183999999999997},
        {"2016-12-31T23:59:59.250", 0.00078048610885161906, 0.00040798611007630825, 0.00078048553405096754,
         0.0010070172356790863, 67.433999999999997},
        {"2016-12-31T23:59:59.500", 0.00078337962622754276, 0.00041087962745223194, 0.00078337905142689124,
         0.00100991075305501, 67.683999999999997},
        {"2016-12-31T23:59:59.750", 0.00078627315087942407, 0.00041377315210411325, 0.00078627257607877254,
         0.0010128042777068913, 67.933999999999997},
        {"2016-12-31T23:59:60.000", 0.00078916666825534776, 0.00041666666948003694, 0.00078916609345469624,
         0.001015697795082815, 68.183999999999997},
        {"2016-12-31T23:59:60.250", 0.00079206018563127145, 0.00041956018685596064, 0.00079205961083061993,
         0.0010185913124587387, 68.433999999999997},
        {"2016-12-31T23:59:60.500", 0.00079495370300719514, 0.00042245370423188433, 0.00079495312820654362,
         0.0010214848298346624, 68.683999999999997},
        {"2016-12-31T23:59:60.750", 0.00079784722038311884, 0.00042534722160780802, 0.00079784664558246732,
         0.0010243783472105861, 68.933999999999997},
        {"2017-01-01T00:00:00.000", 0.00080074073775904253, 0.00042824073898373172, 0.00080074016295839101,
         0.0010272718645865098, 69.183999999999997},
        {"2017-01-01T00:00:00.250", 0.00080363426241092384, 0.00043113426363561302, 0.00080363368761027232,
         0.0010301653892383911, 69.433999999999997},
        {"2017-01-01T00:00:00.500", 0.00080652777978684753, 0.00043402778101153672, 0.00080652720498619601,
         0.0010330589066143148, 69.683999999999997},
        {"2017-01-01T00:00:00.750", 0.00080942129716277122, 0.00043692129838746041, 0.0008094207223621197,
         0.0010359524239902385, 69.933999999999997},
    };
    const TableRows table = runCase("time-leap-second");
    // An ASSERT rather than an EXPECT: with more table rows than expected ones, the loop below
    // would read past the end of the array.
    ASSERT_EQ(table.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        SCOPED_TRACE(expected[i].utc);
        const auto& row = table.rows[i];
        // The cell keeps the blank that ends its format, so the blank is appended to the label for
        // an exact match.
        EXPECT_EQ(row.at("Date-2"), std::string(expected[i].utc) + " ");
        // The same label as spaced fields: 2016 12 31 23 59 60.250.
        const std::string utc = expected[i].utc;
        // The longest text built here has 24 characters and the terminating zero, well inside the
        // buffer.
        char spaced[64];
        // The label has fixed positions, with seconds running from character 17 to the end.
        // Converting to numbers turns leading zeros into padding: 2017-01-01T00:00:00.250 becomes
        // "2017  1  1  0  0  0.250 ". Reading second 60 as a plain number avoids any calendar code
        // that might roll it over.
        std::snprintf(spaced, sizeof spaced, "%4d %2d %2d %2d %2d %6.3f ", std::stoi(utc.substr(0, 4)),
                      std::stoi(utc.substr(5, 2)), std::stoi(utc.substr(8, 2)), std::stoi(utc.substr(11, 2)),
                      std::stoi(utc.substr(14, 2)), std::stod(utc.substr(17)));
        EXPECT_EQ(row.at("Date-3"), spaced);
        // Rounding to the nearest double near this date costs up to about 2.3e-10 day, just under
        // the tolerance. 3e-10 day is about 26 µs, while neighbouring rows are 0.25 s, or 2.9e-6
        // day, apart, so a shifted row cannot pass.
        EXPECT_NEAR(fractionAfter(row.at("Date-4"), 2457754.5), expected[i].tai, 3e-10);
        EXPECT_NEAR(fractionAfter(row.at("Date-5"), 2457754.5), expected[i].tdb, 3e-10);
        EXPECT_NEAR(fractionAfter(row.at("Date-6"), 2457754.5), expected[i].tcb, 3e-10);
        EXPECT_NEAR(fractionAfter(row.at("Date-7"), 2457754.5), expected[i].tt, 3e-10);
        EXPECT_EQ(row.at("Date-7"), row.at("Date-1")) << "TT written in TT is the row date itself";
    }
}

// The rows are matched by index, and the list is not in date order: it starts again in the 1960s
// after 2458131. The rows of the case "time-differences" must keep this same sequence, and adding
// a date means adding it at the same place in both.
TEST(TimeTables, DifferencesAtTheReferenceDates) {
    // shared/reference/ut1-tt.csv (astropy with the C04 file), its UTC dates written as TT Julian days.
    struct Row {
        // Kept as text so that julianDayParts can split it into day and fraction for the UT1
        // check, and so that it can name the row in a failure.
        const char* tt;
        // Both are TT minus the other scale, in seconds. A positive ttMinusUt1_s therefore means
        // that UT1 reads earlier than TT, while ttMinusTdb_s changes sign from row to row and
        // stays below 2 ms in size.
        double ttMinusUt1_s, ttMinusTdb_s;
    };
    const Row expected[] = {
        {"2439740.500440841", 38.004815799999996, 0.0014525220102284443},
        {"2440753.500470073", 40.676872500000002, -0.00050153488095023083},
        {"2441249.500484954", 42.007717200000002, 0.001584775428436975},
        {"2441317.500488241", 42.2294859, 8.2314479116671384e-05},
        {"2441737.500511389", 43.549954199999995, -0.0013109967197973468},
        {"2443062.500546111", 47.270240399999999, 0.0016308408239203733},
        {"2443912.500580833", 49.700254199999996, -0.0009663420404240528},
        {"2444563.500592407", 51.278787399999999, 0.0011257820986964602},
        {"2444749.500592407", 51.739252399999998, -0.0010311403659909672},
        {"2448651.500673426", 58.3790312, -0.0007384147687988699},
        {"2450315.500719722", 62.054792499999998, 0.0011922236047294745},
        {"2451444.500742870", 63.706582999999995, 0.0016074038957540674},
        {"2451797.500742870", 63.996635099999999, 0.0014839157362295525},
        {"2452988.500742870", 64.565989500000001, 0.00055028322502348437},
        {"2453656.500742870", 64.796679699999999, 0.0016414767325088103},
        {"2454464.500754444", 65.4549916, 0.0001477758530121119},
        {"2456199.500777592", 66.807876399999998, 0.0016272886239969426},
        {"2457753.500789167", 68.591749199999995, 7.8782094852578109e-05},
        {"2457754.500800741", 68.592702299999999, 4.9496634779700573e-05},
        {"2458131.500800741", 68.975722500000003, -0.00028475791230759423},
        {"2439565.139324469", 37.614748516666673, -0.0015517386939108669},
        {"2441445.250232245", 42.657357909809903, -0.0013806384831973602},
        {"2445784.839659953", 53.93207967450499, -0.0016600091469656738},
        {"2446725.449092222", 55.225693626700071, 0.0016088458005378175},
        {"2446800.526286481", 55.328413202249223, -1.9113858051666315e-05},
        {"2446883.619239525", 55.456539820235399, -0.001654955913999775},
        {"2446959.777768114", 55.566479684229186, -0.00062667299980735528},
        {"2448068.751630567", 57.2143829176362, -0.00024789986823637103},
        {"2448340.217016308", 57.751758084920915, -0.001621647033756437},
        {"2450034.068551366", 61.503345705653317, 0.0013417607632191897},
        {"2450884.413360475", 63.103719725716608, -0.0015251485755513473},
        {"2451448.727589757", 63.711323166961009, 0.0016320547616537264},
        {"2451984.435187963", 64.146408269586985, -0.0015443768724441277},
        {"2452673.737686562", 64.489836872822252, -0.0008400431357895691},
        {"2453871.453923136", 64.965254458648985, -0.0012365881791194572},
        {"2454620.056476123", 65.614049452224833, -0.00086146836233971693},
        {"2455851.001350764", 66.522420755295556, 0.0016246051023576845},
        {"2457754.250789167", 68.592464016726652, 5.6817268058720147e-05},
        {"2457980.132412720", 68.842142807621357, 0.001078501442067961},
        {"2459385.986717558", 69.36025812316673, -0.00041924080093421698},
    };
    const TableRows table = runCase("time-differences");
    ASSERT_EQ(table.rows.size(), std::size(expected));
    // The largest deviations are gathered for the printed line at the end. They decide nothing:
    // the pass or failure comes from the two EXPECT_NEAR checks in the loop.
    double worstUt1 = 0.0;
    double worstTdb = 0.0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        SCOPED_TRACE(expected[i].tt);
        const auto& row = table.rows[i];
        // The number in a column name is the column's place in the row, with the row date as
        // column 1. Inserting an output into the case would therefore rename the columns after it.
        const double ttmut1 = std::stod(row.at("TimeDifference-2"));
        const double ttmtdb = std::stod(row.at("TimeDifference-3"));
        EXPECT_NEAR(ttmut1, expected[i].ttMinusUt1_s, 1e-4);
        EXPECT_NEAR(ttmtdb, expected[i].ttMinusTdb_s, 1e-9);
        worstUt1 = std::max(worstUt1, std::abs(ttmut1 - expected[i].ttMinusUt1_s));
        worstTdb = std::max(worstTdb, std::abs(ttmtdb - expected[i].ttMinusTdb_s));
        // The row date in UT1: TT - (TT-UT1).
        const auto [day, fraction] = julianDayParts(expected[i].tt);
        // The tolerance is the 1e-4 s allowed on TT-UT1 written in days: 1e-4 / 86400 is about
        // 1.16e-9. In the first row 38.0048158 s is 0.000439871 day, so the UT1 date lies
        // 0.000440841 - 0.000439871 = 0.00000097 day after 2439740.5.
        EXPECT_NEAR(fractionAfter(row.at("Date-4"), day), fraction - expected[i].ttMinusUt1_s / 86400.0,
                    1.2e-9);
    }
    // Shows how much of each tolerance is used even when the test passes, which helps to judge a
    // change in the data file or the series.
    std::cout << "largest |TT-UT1| difference " << worstUt1 << " s, |TT-TDB| " << worstTdb << " s\n";
}

// Separates two settings that are easy to confuse: "timescale" says how the request's date texts
// are read, "outputTimescale" says in which scale the resulting instant is written.
TEST(TimeTables, OutputTimescaleOnlyWritesTheRowDates) {
    // A TT request shown in UTC shows the TT instant in UTC, not the request's label again; a JD request
    // in TT can be shown in UTC calendar dates.
    const std::string iso =
        R"("setDate": {"value": ["2024-01-01T00:00:00"], "unit": "Iso8601", "timescale": "TT"})";
    const std::string utcOutput =
        R"({"type": "TimeTransformation", "outputTimescale": "UTC", "unit": ["Iso8601"],
            "format": ["%04dY-%02dM-%02dDT%02dh:%02dm:%06.03fs%cz "]})";
    // The two requests name one instant, once as a calendar label and once as a Julian day, so
    // they must print the same text. Taking 69.184 s from midnight of 2024-01-01 gives
    // 23:58:50.816 on the day before.
    for (const std::string& dates : {iso, kOneDate2024}) {
        SCOPED_TRACE(dates);
        const TableRows table = runRequest(request(dates, kTimeModels, utcOutput));
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0].at("Date-2"), "2023-12-31T23:58:50.816 ");
    }
    // The output's own "timescale" reads the request's texts in UTC; "outputTimescale" TT then writes them
    // 69.184 s later.
    const TableRows own = runRequest(request(
        iso, kTimeModels,
        R"({"type": "TimeTransformation", "timescale": "UTC", "outputTimescale": "TT", "unit": ["Iso8601"],
            "format": ["%04dY-%02dM-%02dDT%02dh:%02dm:%06.03fs%cz "]})"));
    // The label is now read as midnight UTC, and TT is ahead by 37 + 32.184 = 69.184 s, which
    // gives 00:01:09.184. Had the request's own TT been used, the text would be plain midnight.
    EXPECT_EQ(own.rows.at(0).at("Date-2"), "2024-01-01T00:01:09.184 ");
}

// The models are chosen so that the answers can be worked out by hand: with UT1 equal to UTC,
// TT-UT1 is 37 + 32.184 s, whatever an Earth-orientation file holds.
TEST(TimeTables, DifferenceUnitsModelsAndTargets) {
    // With UT1 = UTC (no UT1-UTC) TT-UT1 is TT-UTC, 69.184 s in 2024; the zero TT-TDB model gives 0.
    const std::string models = R"("TimeScale-TAImUTC-SOFA", "TimeScale-GeocentricTTmTDB-Zero",
                                  "TimeScale-UT1mTT-noUT1mUTC")";
    // The same difference is asked twice in different units, which checks that each output
    // converts its own cell. The third output gives no unit, so it exercises the default.
    const std::string outputs = R"({"type": "TimeDifference", "difference": "TT-UT1", "unit": ["HMS"]},
                                   {"type": "TimeDifference", "difference": "TT-UT1", "unit": ["Minute"]},
                                   {"type": "TimeDifference", "difference": "TT-TDB"})";
    const TableRows alone = runRequest(request(kOneDate2024, models, outputs));
    ASSERT_EQ(alone.rows.size(), 1u);
    // The last entry, "Second", is the default filled in for the output without a unit; the first
    // belongs to the row date.
    EXPECT_EQ(alone.units, (std::vector<std::string>{"JD", "HMS", "Minute", "Second"}));
    EXPECT_EQ(alone.rows[0].at("TimeDifference-2"), " 0  1  9.18 "); // "%2dh %2dm %5.2fs "
    // 69.184 s is about 1.1530667 minutes, and the tolerance of 1e-7 minute is 6 µs.
    EXPECT_NEAR(std::stod(alone.rows[0].at("TimeDifference-3")), 69.184 / 60.0, 1e-7);
    EXPECT_EQ(alone.rows[0].at("TimeDifference-4"), "  0.0000000");
    // A body target with an observer changes nothing.
    const TableRows withTarget = runRequest(
        request(kOneDate2024, models, outputs, R"("frame": "GCRF", "observer": 399, )", R"("id": [301], )"));
    // Compares the complete rows, so a changed column name fails the test as well as a changed
    // text.
    EXPECT_EQ(withTarget.rows, alone.rows);
}

// Each case is built around one mistake in an otherwise ordinary request for the same date, so
// that the message checked is the one for that mistake. When adding a case, keep the rest of the
// request acceptable, or another refusal may come first.
TEST(TimeTables, RequestErrors) {
    // Only TAI-UTC, with no UT1 model, so a TT-UT1 request has nothing to take UT1 from.
    const std::string ut1 = R"("TimeScale-TAImUTC-SOFA")";
    struct Case {
        const char* what;
        std::string models, output, message;
    };
    // In the "JD in UTC" case the unit and the scale are each accepted elsewhere in these tests;
    // it is their combination that is refused. The orientation outputs are refused although the
    // time models are present, because they also need an Earth model.
    const Case cases[] = {
        {"difference in small letters", kTimeModels, R"({"type": "TimeDifference", "difference": "TT-ut1"})",
         "Unknown difference of time :[ 'TT-TDB', 'TT-UT1' ]"},
        {"no difference", kTimeModels, R"({"type": "TimeDifference"})",
         "ConfigReader::get(): missing key 'difference'"},
        {"no outputTimescale", kTimeModels, R"({"type": "TimeTransformation"})",
         "ConfigReader::get(): missing key 'outputTimescale'"},
        {"JD in UTC", kTimeModels,
         R"({"type": "TimeTransformation", "outputTimescale": "UTC", "unit": ["JD"]})",
         "Julian Date may not be expressed in UTC (leap-second problem) "},
        {"unknown date key", kTimeModels,
         R"({"type": "TimeTransformation", "outputTimescale": "TT", "unit": ["Km"]})",
         "Format for the Date could only be : [ 'GregorianCalendarDate', 'GregorianDate', 'HM', 'HMS', "
         "'Iso8601', "
         "'JD', 'JulianCalendarDate', 'YMD', 'YMDh', 'YMDhm', 'YMDhms' ] (received : 'Km')"},
        {"no UT1 model", ut1, R"({"type": "TimeDifference", "difference": "TT-UT1"})",
         "A TimeScale-UT1mTT model should be provided."},
        {"not a duration", kTimeModels,
         R"({"type": "TimeDifference", "difference": "TT-TDB", "unit": ["Deg"]})",
         "Unit Deg is not in the list HMS, HM, Day, Hour, Minute, Second"},
        {"no Earth model", kTimeModels, R"({"type": "CIPXYs"})",
         "A OrientationBody model should be provided."},
        {"no Earth model", kTimeModels, R"({"type": "NutationAngle"})",
         "A OrientationBody model should be provided."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = requestError(request(kOneDate2024, c.models, c.output));
        // Compares the beginning alone, so the engine may add details after the expected text. The
        // full message is printed on failure, and a shorter message than expected also fails.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
}

// One row per date: X, Y, s, dpsi, deps in arcseconds by 2006A, 2000A and 2000B.
struct OrientationRow {
    // The dates used here end in .5 or .0, so a double holds them exactly and the six decimals of
    // std::to_string lose nothing when the request is built.
    double jd;
    double iau2006a[5], iau2000a[5], iau2000b[5];
};
// The dates run from 1960 to 2050. The models differ by more than the 1e-6 arcsecond tolerance in
// enough columns to reveal a mix-up: in 1960 dpsi is 0.299455 by 2006A and 0.297822 by 2000B. At
// 2451545.0 X differs by just 1.3e-7 between 2006A and 2000A, so there dpsi, 6.5e-6 apart, has to
// tell them apart.
const OrientationRow kOrientation[] = {
    {2460310.5,
     {478.84618892316934, 6.7752123719713273, -0.0088254247966774255, -5.3590915217289972,
      8.0674297924749681},
     {478.84629781755029, 6.775341577966163, -0.0088254949973990381, -5.3590925766019515, 8.067435169726906},
     {478.84631543245382, 6.775336252700515, -0.0088254891053690544, -5.3590482206687176,
      8.0674299386457271}},
    {2436934.5,
     {-801.56951787742662, -13.445954237923669, -0.023004996081770666, 0.29945514209511759,
      -9.8654517843143186},
     {-801.56904824504215, -13.446142030978411, -0.023004796030646351, 0.29945466874771548,
      -9.8654408238290916},
     {-801.56969706340351, -13.446217734591361, -0.023004964275116169, 0.29782207160119456,
      -9.8655107227540704}},
    {2451545.0,
     {-5.5580897607726394, -5.7763887270511232, -0.0020902803667962899, -13.932002874818741,
      -5.7693980764652908},
     {-5.5580898870051092, -5.7763885865102447, -0.0020902803666703082, -13.931996330960065,
      -5.7693980764652908},
     {-5.5579576565312934, -5.7764075791560847, -0.0020902787710169093, -13.931663888969783,
      -5.7694170772928466}},
    {2455197.5,
     {206.94713508410436, 2.5756736404489677, 0.0016020423067092168, 16.44866347116195, 2.8240298859383124},
     {206.947146941375, 2.5757255498097686, 0.0016020152503851564, 16.448660313677117, 2.8240306702845905},
     {206.94704003028258, 2.5754476385086611, 0.0016021553331647613, 16.448393150814976, 2.8237525128344774}},
    {2469807.5,
     {1007.9199399540731, -11.018319404636646, 0.021830369097015818, 15.171478224136445, -5.3297134463389373},
     {1007.9205079028476, -11.01807245966295, 0.021830306479960811, 15.171492166737746, -5.3297208477222782},
     {1007.920457450919, -11.018461639110511, 0.021831256002205875, 15.171376307618344, -5.3301105701038303}},
};

// All dates go into one request, which is then repeated with each Earth model, so the same rows
// are compared with three different sets of expected values.
TEST(OrientationTables, CipAndNutationOfEachModel) {
    std::string dates = R"("setDate": {"value": [)";
    // The first element is recognised by its address, which equals the start of the array, and
    // gets no comma before it.
    for (const OrientationRow& row : kOrientation)
        dates += std::string(&row == kOrientation ? "" : ", ") + "\"" + std::to_string(row.jd) + "\"";
    dates += R"(], "unit": "JD", "timescale": "TT"})";
    const std::string outputs =
        R"({"type": "CIPXYs", "format": ["%.9fN", "%.9fN", "%.9fN"]},
           {"type": "NutationAngle", "unit": ["Arcsec", "Arcsec"], "format": ["%.9fN", "%.9fN"]})";
    // The number selects the array of OrientationRow to compare with; it has to agree with the
    // choice made in the loop below.
    const std::pair<const char*, int> models[] = {{"OrientationBody-Earth-IAU2006A", 0},
                                                  {"OrientationBody-Earth-IAU2000A", 1},
                                                  {"OrientationBody-Earth-IAU2000B", 2}};
    // Listed in the order of the five values in each OrientationRow array, since one index k walks
    // through both.
    const char* columns[] = {"CIP-X-2", "CIP-Y-3", "CIP-s-4", "Nutation-dpsi-5", "Nutation-deps-6"};
    for (const auto& [model, which] : models) {
        SCOPED_TRACE(model);
        const TableRows table = runRequest(request(dates, kTimeModels + ", \"" + model + "\"", outputs));
        ASSERT_EQ(table.rows.size(), std::size(kOrientation));
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const double* wanted = which == 0   ? kOrientation[i].iau2006a
                                   : which == 1 ? kOrientation[i].iau2000a
                                                : kOrientation[i].iau2000b;
            for (int k = 0; k < 5; ++k)
                EXPECT_NEAR(std::stod(table.rows[i].at(columns[k])), wanted[k], 1e-6)
                    << "JD " << kOrientation[i].jd << " column " << columns[k];
        }
    }
}

// The pole offsets are switched on through the request's own "library" entry, which goes with the
// model name listed among the default models.
TEST(OrientationTables, CipWithTheC04PoleOffsets) {
    // The 2006A model applying dX, dY of the C04 file (ref/time_scales.py part 4) at two UTC midnights, where
    // the file tabulates them, so that no interpolation enters: X + dX, Y + dY and s of them (eraS06).
    struct Row {
        // Twelve decimals are kept as text. The fractions beyond .5 are about 68.184 s and 69.184
        // s, the TT-UTC of the two dates, which is what puts both at midnight UTC.
        const char* tt;
        double x, y, s;
    };
    const Row expected[] = {
        {"2457723.500789166894", 335.90778717202193, -9.7473143488277678, 0.0074023966417503147},
        {"2459015.500800740905", 402.94131735763347, -1.2045529100040413, -0.0011871459368270226},
    };
    const std::string dates = std::string(R"("setDate": {"value": [")") + expected[0].tt + R"(", ")" +
                              expected[1].tt + R"("], "unit": "JD", "timescale": "TT"})";
    // request() returns a complete object, so its opening brace is cut off with substr(1) and the
    // text is joined after the "library" entry to form a single object. The substr applies to the
    // result of request() alone, not to the whole sum.
    const std::string text =
        R"({"library": {"OrientationBody-Earth-IAU2006A": {"celestialPoleOffset": true, "polarMotion": false}}, )" +
        request(dates, kTimeModels + R"(, "TimeScale-UT1mTT-EOPUT1mUTC", "OrientationBody-Earth-IAU2006A")",
                R"({"type": "CIPXYs", "format": ["%.9fN", "%.9fN", "%.9fN"]})")
            .substr(1);
    const TableRows table = runRequest(text);
    ASSERT_EQ(table.rows.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].tt);
        EXPECT_NEAR(std::stod(table.rows[i].at("CIP-X-2")), expected[i].x, 1e-6);
        EXPECT_NEAR(std::stod(table.rows[i].at("CIP-Y-3")), expected[i].y, 1e-6);
        EXPECT_NEAR(std::stod(table.rows[i].at("CIP-s-4")), expected[i].s, 1e-6);
    }
}

// Three units within one output check that each column is converted by its own factor, and the
// second output that a missing unit falls back to degrees.
TEST(OrientationTables, ColumnsKeepTheirOwnUnits) {
    // X in arcseconds, Y in degrees, s in radians; the nutation's default unit is the degree.
    const TableRows table = runRequest(request(
        kOneDate2024, kTimeModels + R"(, "OrientationBody-Earth-IAU2006A")",
        R"({"type": "CIPXYs", "unit": ["Arcsec", "Deg", "Rad"], "format": ["%.9fN", "%.12fN", "%.15fN"]},
           {"type": "NutationAngle"})"));
    EXPECT_EQ(table.units, (std::vector<std::string>{"JD", "Arcsec", "Deg", "Rad", "Deg", "Deg"}));
    const auto& row = table.rows.at(0);
    EXPECT_NEAR(std::stod(row.at("CIP-X-2")), 478.846188923, 1e-6);
    // An arcsecond is 1/3600 degree, so the expected Y is about 0.001882 degree. The tolerance of
    // 1e-12 degree is 3.6e-9 arcsecond, which is why the format needs twelve decimals.
    EXPECT_NEAR(std::stod(row.at("CIP-Y-3")), 6.775212372 / 3600.0, 1e-12);
    // 206264.806 is the number of arcseconds in a radian, so s is only about -4.28e-8 rad. With
    // fewer decimals in the format, little of it would be left to compare.
    EXPECT_NEAR(std::stod(row.at("CIP-s-4")), -0.008825425 / 206264.80624709636, 1e-14);
    // -5.359091522 / 3600 rounds to -0.001489, padded to eleven characters. The exact text also
    // checks the default format, which a numeric comparison would not.
    EXPECT_EQ(row.at("Nutation-dpsi-5"), std::string("  -0.001489")); // -5.359091522" in "%11.6fN"
    EXPECT_EQ(row.at("Nutation-deps-6"), std::string("   0.002241")); // 8.067429792"
}

TEST(OrientationTables, NutationIsTheSameAtEveryThreadBudget) {
    // 100 dates go through the parallel transform in blocks at a budget of 8, in order on one thread at 1.
    const std::string dates = R"("startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"},
                                 "step": {"value": 36.5, "unit": "Day"}, "countStep": 100)";
    // "%.17e" writes 18 significant digits, more than the 17 needed to tell any two doubles apart.
    // Equal texts therefore mean equal results, and a difference in the last bit between the two
    // budgets would show.
    const std::string text = request(dates, kTimeModels + R"(, "OrientationBody-Earth-IAU2006A")",
                                     R"({"type": "NutationAngle", "unit": ["Rad", "Rad"],
                                         "format": ["%.17eN", "%.17eN"]})");
    // Declared outside the blocks so that the results outlive them. The braces end the first
    // budget object before the second is made, so the two settings never overlap.
    TableRows one, eight;
    {
        const ScopedBudget budget(1);
        one = runRequest(text);
    }
    {
        const ScopedBudget budget(8);
        eight = runRequest(text);
    }
    // Without this check two empty tables would pass as equal. The comparison that follows then
    // also fixes the size of the second table.
    ASSERT_EQ(one.rows.size(), 100u);
    EXPECT_EQ(one.rows, eight.rows);
}

} // namespace
} // namespace orvel::test
