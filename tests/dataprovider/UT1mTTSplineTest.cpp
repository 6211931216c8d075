/*
 * Writes small text tables to disk, loads them through a JSON section and compares the
 * interpolated UT1-TT with values worked out by hand. The rows hold TT-UT1, so expected values
 * carry a minus sign. load writes the file before configuring the provider, ut1mtt evaluates it at
 * a UT1 date, and parabola supplies the reference for the outer pieces. The error tests also pin
 * down whether a bad table fails at load or at the first evaluation.
 */
#include "orvel/dataprovider/UT1mTTSplineLongTermFileProvider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dataprovider/TempFile.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {
namespace {

// Rows marked 999 are the outer parabolas, rows marked 1 the cubic segments; two dates and the
// coefficients follow. The past parabola lists its later date first, so 2300000.5 is where it
// meets the first segment.
const std::string kRows = "999 2300000.5 2000000.5 10 20 30 0\n"
                          "1 2300000.5 2400000.5 1 2 3 4\n"
                          "1 2400000.5 2450000.5 5 6 7 8\n"
                          "999 2450000.5 2500000.5 40 50 60 0\n";

// Errors in the file or section leave through loadConfig, so the load-error tests can catch them
// around this call.
std::unique_ptr<UT1mTTSplineLongTermFileProvider> load(const std::string& name, const std::string& content) {
    Json::Value section(Json::objectValue);
    section["fileTTmUT"] = test::writeFixture(name, content);
    ConfigReader reader(section);
    auto provider = std::make_unique<UT1mTTSplineLongTermFileProvider>();
    provider->loadConfig(reader);
    return provider;
}

// Starting from NaN makes an evaluation that leaves out untouched fail, since NaN is neither near
// nor equal to any number.
double ut1mtt(const UT1mTTSplineLongTermFileProvider& provider, double jd0, double jd1 = 0.0) {
    ScalarQuantity<double, Second> out(std::nan(""));
    provider.getSplineEvaluator()->interpolate(JulianDay<UT1>(jd0, jd1), out);
    return out.data();
}

// t is in Julian centuries. At 2450000.5 with reference 2451545.0 it is -1544.5 / 36525, about
// -0.0423, so 40, 50, 60 give about 37.99.
double parabola(double c0, double c1, double c2, double jd, double reference) {
    const double t = (jd - reference) / 36525.0;
    return c0 + c1 * t + c2 * t * t;
}

TEST(UT1mTTSpline, PiecesAndTheirLimits) {
    const auto provider = load("spline1.txt", "# TT-UT1 long term\n#FORMAT=1\n" + kRows);
    struct Case {
        const char* name;
        double jd0, jd1, expected_s;
    };
    // Inside a segment x = (jd - start) / (end - start): 2350000.5 gives x = 0.5 and 1 + 1 + 0.75
    // + 0.5 = 3.25. At 1e-6 day before the second segment's end, x is 2e-11 below 1 and the sum
    // about 8.8e-10 below 26, just within the tolerance.
    const Case cases[] = {
        {"before the past parabola", 2100000.5, 0.0, -parabola(10, 20, 30, 2100000.5, 2451545.0)},
        {"start of the past parabola: the parabola", 2300000.5, 0.0, -parabola(10, 20, 30, 2300000.5, 2451545.0)},
        {"inside the first segment", 2350000.5, 0.0, -(1 + 2 * 0.5 + 3 * 0.25 + 4 * 0.125)},
        {"end of one segment is the next one's start", 2400000.5, 0.0, -5.0},
        {"just before a segment's end", 2450000.5, -1e-6, -(5.0 + 6 + 7 + 8)},
        {"start of the future parabola", 2450000.5, 0.0, -parabola(40, 50, 60, 2450000.5, 2451545.0)},
        {"J2000 in format 1: -c0", 2451545.0, 0.0, -40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Polynomials of order-1 coefficients: 1e-9 s covers the rounding of x and T.
        EXPECT_NEAR(ut1mtt(*provider, c.jd0, c.jd1), c.expected_s, 1e-9);
    }
}

TEST(UT1mTTSpline, FormatLines) {
    struct Case {
        const char* name;
        std::string header;
        double atOwnStart_s; // at the future parabola's start
        std::string error;
    };
    // With the row's own start as reference, t is 0 and the result -40; format 1 gives about
    // -37.99, so the two readings cannot be confused.
    const double fmt1 = -parabola(40, 50, 60, 2450000.5, 2451545.0);
    const Case cases[] = {
        {"no format line: reference is the row's start", "# no format\n", -40.0, ""},
        {"no blank after #", "#FORMAT=1\n", fmt1, ""},
        {"blanks after #", "#   FORMAT=1  \n", fmt1, ""},
        {"a blank before # is no format line", " #FORMAT=1\n", -40.0, ""},
        {"format 2", "#FORMAT=2\n", 0, "#FORMAT=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::writeFixture("format.txt", c.header + kRows);
        if (!c.error.empty()) {
            try {
                load("format.txt", c.header + kRows);
                ADD_FAILURE();
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "File '" + path + "': Unsupported format " + c.error);
            }
            continue;
        }
        EXPECT_NEAR(ut1mtt(*load("format.txt", c.header + kRows), 2450000.5), c.atOwnStart_s, 1e-9);
    }
}

TEST(UT1mTTSpline, EvaluationErrors) {
    // No row covers 2350000.5 to 2360000.5, and a date in there must raise an error instead of
    // extending a neighbouring segment.
    const auto gap = load("gap.txt", "999 2000000.5 2300000.5 10 0 0 0\n1 2300000.5 2350000.5 1 0 0 0\n"
                                     "1 2360000.5 2450000.5 2 0 0 0\n999 2450000.5 2500000.5 3 0 0 0\n");
    EXPECT_EQ(ut1mtt(*gap, 2340000.5), -1.0);
    try {
        ut1mtt(*gap, 2355000.5);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The long-term UT1-TT series has no segment at the UT1 date 2355000 + 0.5");
    }
    // One table has a single 999 row, the other has two around a row marked 0. Both load; the
    // mismatch shows at evaluation, as a logic_error that a runtime_error handler would miss.
    for (const std::string& rows : {std::string("999 1 2 3 4 5 6\n1 2 3 4 5 6 7\n"),
                                    std::string("999 1 2 3 4 5 6\n0 2 3 4 5 6 7\n999 3 4 5 6 7 8\n")}) {
        const auto provider = load("parabolas.txt", rows); // loads
        try {
            ut1mtt(*provider, 2.5);
            ADD_FAILURE();
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'ut1mttsplineprovider' supports only 2 parabola (one in the past and one in the future");
        }
    }
}

TEST(UT1mTTSpline, LoadErrorsAndSave) {
    const std::string path = test::writeFixture("six.txt", "999 1 2 3 4 5\n");
    try {
        load("six.txt", "999 1 2 3 4 5\n");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "In the file '" + path + "' : fileReader: Numbers of column asked too big");
    }
    EXPECT_THROW(load("header-only.txt", "# nothing\n"), std::out_of_range);
    UT1mTTSplineLongTermFileProvider provider;
    EXPECT_FALSE(provider.getSplineEvaluator());
    ConfigReader empty{Json::Value(Json::objectValue)};
    try {
        provider.loadConfig(empty);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "ConfigReader::get(): missing key 'fileTTmUT'");
    }
    const auto loaded = load("spline1.txt", kRows);
    ConfigWriter writer;
    loaded->saveConfig(writer);
    // writeFixture is called again for the path it returns; it rewrites the same content.
    EXPECT_EQ(writer["fileTTmUT"].asString(), test::writeFixture("spline1.txt", kRows));
}

} // namespace
} // namespace orvel
