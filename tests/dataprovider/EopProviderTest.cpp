/*
 * Checks the loading of Earth orientation tables and the interpolation in them. Most tests chain
 * three helpers: rows makes table text, section makes the configuration naming the file, and load
 * returns a configured provider, whose evaluator is then queried. The made-up columns are constant
 * or linear in the row number, so expected values can be worked out by hand. The last test uses
 * the real C04 file and a reference CSV instead.
 */
#include "orvel/dataprovider/EopC04Provider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dataprovider/TempFile.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {
namespace {

// Five lines precede the first row: title, blank, column names, time note, blank. The row counts
// checked below hold only if none of them is taken for data.
const std::string kHeader =
    "  EOP (IERS) 14 C04 TIME SERIES\n\n"
    "      Date      MJD      x          y        UT1-UTC       LOD         dX        dY"
    "        x Err     y Err   UT1-UTC Err  LOD Err     dX Err       dY Err\n"
    "     (0h UTC)\n\n";

/// Rows from 2017-01-01 on, one a day: x = 0.1 + 0.001 i, y = 0.3, UT1-UTC =
/// 0.1 + 0.0005 i, dX = i * 1e-4, dY = -dX.
std::string rows(int first, int count, int columns = 16) {
    // February has 28 days and the year column is fixed at 2017, so the calendar dates agree with
    // the MJD column for i up to 364.
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string text;
    int month = 0;
    int day = 1;
    // Counts from 0 even when first is larger, so that month and day advance through the rows left
    // out: rows(7, 8) writes i = 7 to 14, which is 8 to 15 January.
    for (int i = 0; i < first + count; ++i) {
        if (i >= first) {
            char line[300];
            // The order is year, month, day, MJD, x, y, UT1-UTC, LOD, dX, dY, then six errors. A
            // smaller columns argument cuts the row off from the right.
            const double values[16] = {2017.0,
                                       month + 1.0,
                                       double(day),
                                       57754.0 + i,
                                       0.1 + 0.001 * i,
                                       0.3,
                                       0.1 + 0.0005 * i,
                                       0.001,
                                       i * 1e-4,
                                       -i * 1e-4,
                                       0.03,
                                       0.03,
                                       0.002,
                                       0.001,
                                       0.004,
                                       0.002};
            std::string row;
            for (int c = 0; c < columns; ++c) {
                // Seven decimals hold the steps of 1e-4 and 5e-4 in full, so writing the table as
                // text costs no accuracy against the 1e-12 tolerances.
                std::snprintf(line, sizeof line, c < 3 ? "%4.0f " : "%12.7f ", values[c]);
                row += line;
            }
            text += row + "\n";
        }
        // After i = 30, 31 January, day becomes 32 and wraps, so i = 31 is 1 February.
        if (++day > monthDays[month]) {
            day = 1;
            month = (month + 1) % 12;
        }
    }
    return text;
}

Json::Value section(const std::string& solution, const std::string& prediction, unsigned points,
                    const std::string& method = "Lagrange") {
    Json::Value value(Json::objectValue);
    value["fileSolution"] = solution;
    value["filePrediction"] = prediction;
    value["interpolationPoints"] = points;
    value["interpolationMethod"] = method;
    return value;
}

// Exceptions from loadConfig pass through to the caller, which the tests of refused files and
// settings rely on.
std::unique_ptr<EopC04Provider> load(const Json::Value& value) {
    ConfigReader reader(value);
    auto provider = std::make_unique<EopC04Provider>();
    provider->loadConfig(reader);
    return provider;
}

TEST(EopProvider, ValuesAtRecordsAndBetween) {
    const std::string solution = test::writeFixture("eop-sol.txt", kHeader + rows(0, 20));
    const auto provider = load(section(solution, "", 4));
    const auto& eval = *provider->getEvaluator();
    ASSERT_EQ(eval.datesTT.size(), 20u);
    // 2017 on: TAI-UTC = 37 s, so UT1-TT = UT1-UTC - 69.184 s.
    EXPECT_NEAR(eval.ut1MinusTt[0].data(), 0.1 - 69.184, 1e-12);
    EXPECT_NEAR(eval.taiMinusUtc[0].data(), 37.0, 0.0);
    // TT-UT1 has the opposite sign to ut1MinusTt: 69.184 - 0.1 = 69.084 s, with the difference in
    // days turned into seconds.
    EXPECT_NEAR((eval.datesTT[0].data() - eval.datesUT1[0].data()).data() * 86400.0, 69.084, 1e-9);

    const JulianDay<TT> first = eval.datesTT.front();
    const JulianDay<TT> last = eval.datesTT.back();
    // Linear columns: the cubic through any 4 rows is the line itself.
    struct Case {
        const char* name;
        JulianDay<TT> date;
        double ut1mtt_s, x_as, dY_as;
    };
    // Expected values follow from the row number. The last row has i = 19: UT1-TT = 0.1095 -
    // 69.184 = -69.0745 s and x = 0.119. Half a day after index 5 acts as i = 5.5: x = 0.1055 and
    // dY = -0.00055.
    const Case cases[] = {
        {"first record", first, 0.1 - 69.184, 0.1, 0.0},
        {"last record", last, 0.1 + 0.0005 * 19 - 69.184, 0.1 + 0.019, -19e-4},
        {"half a day after record 5", eval.datesTT[5] + ScalarQuantity<double, Day>(0.5),
         0.1 + 0.0005 * 5.5 - 69.184, 0.1 + 0.0055, -5.5e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(eval.interpolate(eval.datesTT, eval.ut1MinusTt, c.date, EopEvaluator::EdgeValue).data(),
                    c.ut1mtt_s, 1e-12);
        // Starts with one element, so that appending instead of replacing would show as a size of
        // 3.
        std::vector<ScalarQuantity<double, Arcsecond>> out{ScalarQuantity<double, Arcsecond>(99.0)};
        eval.interpolate<TT>(c.date, {EOPPoleX, EOPdY}, out);
        ASSERT_EQ(out.size(), 2u) << "the output is replaced";
        EXPECT_NEAR(out[0].data(), c.x_as, 1e-12);
        EXPECT_NEAR(out[1].data(), c.dY_as, 1e-12);
    }
    // Outside: the edge value for UT1-TT, 0 for the angles (not NaN).
    const JulianDay<TT> after = last + ScalarQuantity<double, Day>(1.0);
    const JulianDay<TT> before = first + ScalarQuantity<double, Day>(-1.0);
    EXPECT_EQ(eval.interpolate(eval.datesTT, eval.ut1MinusTt, after, EopEvaluator::EdgeValue).data(),
              eval.ut1MinusTt.back().data());
    EXPECT_EQ(eval.interpolate(eval.datesTT, eval.ut1MinusTt, before, EopEvaluator::EdgeValue).data(),
              eval.ut1MinusTt.front().data());
    EXPECT_EQ(eval.interpolate(eval.datesTT, eval.ut1MinusTt, after, EopEvaluator::Zero).data(), 0.0);
    // A default-constructed date gives the last value, whereas the date one day before the table
    // gives the first.
    EXPECT_EQ(
        eval.interpolate(eval.datesTT, eval.ut1MinusTt, JulianDay<TT>(), EopEvaluator::EdgeValue).data(),
        eval.ut1MinusTt.back().data());
    std::vector<ScalarQuantity<double, Arcsecond>> out;
    eval.interpolate<TT>(after, {EOPPoleX, EOPPoleY, EOPdX, EOPdY}, out);
    for (const auto& v : out)
        EXPECT_EQ(v.data(), 0.0);
    std::vector<ScalarQuantity<double, Arcsecond>> edge;
    // With EdgeValue asked for, the pole too keeps its last row, 0.1 + 0.001 * 19 = 0.119, instead
    // of the 0 above.
    eval.interpolate(eval.datesTT, {EOPPoleX, EOPLOD}, after, EopEvaluator::EdgeValue, edge);
    EXPECT_NEAR(edge[0].data(), 0.119, 1e-12);
    // Columns are numbered 0 to 15, so 16 is the first invalid one. It is refused even though the
    // date lies outside the table.
    EXPECT_THROW(eval.interpolate(eval.datesTT, {EOPColumn(16)}, after, EopEvaluator::Zero, edge),
                 std::out_of_range);
    // The text is compared because std::out_of_range is also a std::logic_error: the type alone
    // would not tell this refusal from a bad column index.
    try {
        eval.interpolate<TT>(first, {EOPPoleX, EOPUT1mUTC}, out);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The interpolated data of the EOP ephemerids can't be converted to an angle");
    }
    // UT1 dates: the same values on the UT1 abscissae.
    EXPECT_NEAR(eval.interpolate(eval.datesUT1, eval.ut1MinusTt, eval.datesUT1[3], 1).data(),
                eval.ut1MinusTt[3].data(), 1e-12);
}

TEST(EopProvider, CentredRows) {
    struct Case {
        int rows;
        unsigned points;
        std::size_t first, last;
    };
    // The first index is points / 2 in integer division. In the first three cases the last is rows
    // - points / 2 - 1: 100 - 4 - 1 = 95, and 20 - 2 - 1 = 17. With 100 points in 100 rows the
    // last, 49, falls below the first, 50. A single row gives 1, one past its only index, so
    // getLastDateUT1 throws.
    const Case cases[] = {{100, 8, 4, 95}, {100, 100, 50, 49}, {20, 5, 2, 17}, {1, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const auto provider =
            load(section(test::writeFixture("eop-n.txt", kHeader + rows(0, c.rows)), "", c.points));
        const auto& eval = *provider->getEvaluator();
        const auto [first, last] = eval.getFirstLastCenteredPoint();
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        if (last < eval.datesUT1.size())
            EXPECT_EQ(*eval.getLastDateUT1(), eval.datesUT1[last]);
        else
            EXPECT_THROW(eval.getLastDateUT1(), std::out_of_range);
    }
    // Fewer rows than one interpolation takes once loaded and failed only in
    // the computations, without naming the file: refused at load now.
    const std::string path = test::writeFixture("eop-few.txt", kHeader + rows(0, 3));
    try {
        load(section(path, "", 4));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "In the file '" + path +
                                             "' : the table holds 3 rows, fewer than the 4 points of one "
                                             "interpolation (\"interpolationPoints\")");
    }
}

TEST(EopProvider, Prediction) {
    const std::string solution = test::writeFixture("eop-sol10.txt", kHeader + rows(0, 10));
    struct Case {
        const char* name;
        std::string prediction;
        std::size_t rows;
    };
    // The solution holds i = 0 to 9. A prediction of 7 to 14 adds 10 to 14, giving 15 rows; one of
    // 2 to 6 adds none; one of 10 and 11 adds both, and its trailing blank line adds no row.
    const Case cases[] = {
        {"overlapping prediction: rows after the solution only", kHeader + rows(7, 8), 15},
        {"prediction ending before the solution ends", kHeader + rows(2, 5), 10},
        {"prediction from the day after", kHeader + rows(10, 2) + "\n", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto provider = load(section(solution, test::writeFixture("eop-pred.txt", c.prediction), 4));
        EXPECT_EQ(provider->eopData.dates.size(), c.rows);
        EXPECT_EQ(provider->eopData.reader.columns[EOPUT1mUTC].size(), c.rows);
        EXPECT_EQ(provider->getEvaluator()->datesTT.size(), c.rows);
        // Strict order also rules out a day taken from both files, which would show as two equal
        // dates.
        for (std::size_t i = 1; i < c.rows; ++i)
            EXPECT_LT(provider->eopData.dates[i - 1], provider->eopData.dates[i]);
    }
}

TEST(EopProvider, ConfigurationErrors) {
    const std::string solution = test::writeFixture("eop-sol5.txt", kHeader + rows(0, 5));
    try {
        // The file is readable and its 5 rows suffice for 4 points, so the method name is the only
        // thing to refuse.
        load(section(solution, "", 4, "Spline"));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unknown interpolation method 'Spline'. Possible values : [ 'Lagrange' ]");
    }
    // The files are read before the method is checked.
    EXPECT_THROW(load(section("/nonexistent/eop", "", 4, "Spline")), std::ios_base::failure);
    // One key is removed at a time, so the message must name that key. ADD_FAILURE, unlike FAIL,
    // lets the loop go on to the remaining keys.
    for (const char* key : {"fileSolution", "filePrediction", "interpolationPoints", "interpolationMethod"}) {
        Json::Value value = section(solution, "", 4);
        value.removeMember(key);
        try {
            load(value);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("ConfigReader::get(): missing key '") + key + "'");
        }
    }
    // Six columns end at y, just before UT1-UTC at index 6.
    const std::string narrow = test::writeFixture("eop-narrow.txt", kHeader + rows(0, 5, 6));
    EXPECT_THROW(load(section(narrow, "", 4)), std::out_of_range) << "fewer than 7 columns";

    const auto provider = load(section(solution, "", 4));
    ConfigWriter writer;
    provider->saveConfig(writer);
    // The whole text is compared, so key order and layout count as well: the keys come out
    // alphabetically, not in the order section sets them.
    std::ostringstream text;
    text << writer;
    EXPECT_EQ(text.str(),
              "{\n  \"filePrediction\" : \"\",\n  \"fileSolution\" : \"" + solution +
                  "\",\n  \"interpolationMethod\" : \"Lagrange\",\n  \"interpolationPoints\" : 4\n}\n");
}

TEST(EopProvider, SharedEvaluatorOutlivesItsProvider) {
    // Once the inner block ends the provider is destroyed, and this pointer alone keeps the
    // evaluator alive. Its interpolation must therefore not reach back into the provider. Row 4
    // gives x = 0.1 + 0.004 = 0.104.
    std::shared_ptr<const EopEvaluator> kept;
    {
        const auto provider = load(section(test::writeFixture("eop-life.txt", kHeader + rows(0, 10)), "", 4));
        kept = provider->getEopEvaluator();
    }
    std::vector<ScalarQuantity<double, Arcsecond>> out;
    kept->interpolate<TT>(kept->getDatesTT()[4], {EOPPoleX}, out);
    EXPECT_NEAR(out[0].data(), 0.104, 1e-12);
}

/// "YYYY-MM-DDThh:mm:ss.sss" as a UTC calendar date.
GregorianCalendarDate<UTC> parseUtc(const std::string& iso) {
    int y, mo, d, h, mi;
    double s;
    // Seconds are read as a double to keep their fraction.
    std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &s);
    return GregorianCalendarDate<UTC>(y, mo, d, h, mi, s, UTC());
}

TEST(EopProvider, RealC04AgainstAstropy) {
    // Reference: astropy 5.2.1 / pyerfa on the same C04 file
    // (tests/dataprovider/ut1-tt.csv). At 0 h of a table date the table's own
    // values (1e-9 s, 1e-9 arcsec); between dates astropy interpolates
    // linearly and we by Lagrange over 4 rows: 1e-4 s and 1e-3 arcsec.
    const auto provider = load(section(test::dataPath("eop/eopc04_IAU2000.62-now"), "", 4));
    const auto& eval = *provider->getEvaluator();
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ut1-tt.csv");
    ASSERT_TRUE(in);
    std::string line;
    // Drops the heading line, which would otherwise be parsed as a date.
    std::getline(in, line);
    const TAImUTC_SOFA sofa;
    int count = 0;
    double worst_s = 0.0, worstPole_as = 0.0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iso, jd1, jd2, ut1utc, ut1tt, xp, yp;
        std::getline(fields, iso, ',');
        std::getline(fields, jd1, ',');
        std::getline(fields, jd2, ',');
        std::getline(fields, ut1utc, ',');
        std::getline(fields, ut1tt, ',');
        std::getline(fields, xp, ',');
        std::getline(fields, yp, ',');
        // A zero second part of the Julian date marks a date on a table row and selects the tight
        // tolerances below.
        const bool atRecord = std::stod(jd2) == 0.0;
        const JulianDay<TT> tt = convertTimeScale(parseUtc(iso), TT(), sofa);
        const double got_s =
            eval.interpolate(eval.datesTT, eval.ut1MinusTt, tt, EopEvaluator::EdgeValue).data();
        std::vector<ScalarQuantity<double, Arcsecond>> pole;
        eval.interpolate<TT>(tt, {EOPPoleX, EOPPoleY}, pole);
        const double tolS = atRecord ? 1e-9 : 1e-4;
        const double tolAs = atRecord ? 1e-9 : 1e-3;
        EXPECT_NEAR(got_s, std::stod(ut1tt), tolS) << iso;
        EXPECT_NEAR(pole[0].data(), std::stod(xp), tolAs) << iso;
        EXPECT_NEAR(pole[1].data(), std::stod(yp), tolAs) << iso;
        // These maxima are only printed at the end; the checks above decide the result.
        if (!atRecord) {
            worst_s = std::max(worst_s, std::fabs(got_s - std::stod(ut1tt)));
            worstPole_as = std::max({worstPole_as, std::fabs(pole[0].data() - std::stod(xp)),
                                     std::fabs(pole[1].data() - std::stod(yp))});
        }
        ++count;
    }
    // Guards against a shortened reference file, whose absent lines would otherwise go unnoticed.
    EXPECT_EQ(count, 40);
    // At every 997th record the interpolation returns the file's own values.
    const auto& table = provider->eopData.reader.columns;
    for (std::size_t i = 0; i < eval.datesTT.size(); i += 997) {
        std::vector<ScalarQuantity<double, Arcsecond>> values;
        eval.interpolate<TT>(eval.datesTT[i], {EOPPoleX, EOPPoleY, EOPdX, EOPdY}, values);
        EXPECT_NEAR(values[0].data(), table[EOPPoleX][i], 1e-12) << i;
        EXPECT_NEAR(values[1].data(), table[EOPPoleY][i], 1e-12) << i;
        EXPECT_NEAR(values[2].data(), table[EOPdX][i], 1e-12) << i;
        EXPECT_NEAR(values[3].data(), table[EOPdY][i], 1e-12) << i;
        // Adding TT-UTC turns UT1-TT back into the UT1-UTC of the file; with the 2017 offset,
        // -69.084 + 69.184 = 0.1 s.
        const double ut1mtt_s =
            eval.interpolate(eval.datesTT, eval.ut1MinusTt, eval.datesTT[i], EopEvaluator::EdgeValue).data();
        EXPECT_NEAR(ut1mtt_s + eval.ttMinusUtc[i].data(), table[EOPUT1mUTC][i], 1e-12) << i;
    }
    std::printf("C04 between records: max |UT1-TT| difference %.3g s, pole %.3g arcsec\n", worst_s,
                worstPole_as);
}

} // namespace
} // namespace orvel
