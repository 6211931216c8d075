// SPICE text kernels: the syntax the reader accepts, the pool of variables
// shared by the text kernels of a handle, the constant operations, and the
// IAU rotation terms that the real kernels do not exercise.

#include "orvel/ephemfile/Ephemeris.h"

#include "ephemfile/support/FileWriters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvel::ephemfile;
using ephemtest::CapturedErrors;
using ephemtest::TempFile;

namespace {

std::vector<double> values(const Ephemeris& eph, const std::string& name) {
    std::vector<double> v(64);
    const int n = eph.getConstantValues(name, v.data(), 64);
    v.resize(static_cast<std::size_t>(std::min(n, 64)));
    return v;
}

const char* const kSyntax =
    "KPL/PCK\r\n"
    "Prose mentions \\begindata inside a sentence, and an example:\r\n"
    "   BODY1_FAKE = ( 99 )\r\n"
    "  \\begindata  \r\n"
    "A = 1\r\n"
    "B = ( 1.5D3 -2.5d-1 +7 0. .5E1 )\r\n"
    "C = ( 1, 2,\r\n"
    "      3\r\n"
    "      4 )\r\n"
    "DELTET/DELTA_AT = ( 10, @1972-JAN-1 11 @1972-07-01 12 @2000-JAN-01T12:00:00 )\r\n"
    "S = ( 'text' 'it''s' )\r\n"
    "M = ( 1 'mixed' 2 )\r\n"
    "E = ()\r\n"
    "P = ( 1 )\r\n"
    "P += ( 2 3 )\r\n"
    "Q += 4\r\n"
    "R=5\r\n"
    "\\begintext\r\n"
    "IGNORED = ( 1 )\r\n"
    "\\begindata\r\n"
    "A = 2\r\n"
    "LONG_NAME_OF_EXACTLY_32_CHARS_XY = 1\r\n";

} // namespace

TEST(EphemerisTextKernel, SyntaxAndValues) {
    TempFile file("syntax.tpc", std::string(kSyntax));
    CapturedErrors errors;
    auto eph = Ephemeris::open({file.path()});
    ASSERT_TRUE(eph) << errors.last();
    struct Case {
        const char* name;
        std::vector<double> want;
    };
    const Case cases[] = {
        {"A", {2}},
        {"B", {1500, -0.25, 7, 0, 5}},
        {"C", {1, 2, 3, 4}},
        {"DELTET/DELTA_AT", {10, -883656000.0, 11, -867931200.0, 12, 0.0}},
        {"M", {1, 2}},
        {"P", {1, 2, 3}},
        {"Q", {4}},
        {"R", {5}},
        {"LONG_NAME_OF_EXACTLY_32_CHARS_XY", {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values(*eph, c.name), c.want) << c.name;
    double v = -1;
    for (const char* absent : {"S", "E", "IGNORED", "BODY1_FAKE", "a"}) {
        EXPECT_EQ(eph->getConstant(absent, &v), 0) << absent;
        EXPECT_EQ(eph->getConstantValues(absent, &v, 1), 0) << absent;
    }
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(errors.messages().empty()); // absent constants are silent
    EXPECT_EQ(eph->getConstantCount(), 9);
}

TEST(EphemerisTextKernel, SyntaxErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"\\begindata\nA = ( 1 2\n\\begintext\n", "line 3: the values of 'A' are not closed"},
        {"\\begindata\nA = ( 1 2\n", "line 3: the values of 'A' are not closed"},
        {"\\begindata\n\nA = ( 1 x2 )\n", "line 4: 'x2' is not a number"},
        {"\\begindata\nA = 0x10\n", "line 3: '0x10' is not a number"},
        {"\\begindata\nA = nan\n", "'nan' is not a number"},
        {"\\begindata\nA ( 1 )\n", "line 3: '=' or '+=' is expected"},
        {"\\begindata\nA =\n", "line 3: the value of 'A' is missing"},
        {"\\begindata\nA = ( 'open )\n", "string value of 'A' is not closed"},
        {"\\begindata\nA = @1972-FOO-1\n", "is not a date"},
        {"\\begindata\nA = @1972-JAN-41\n", "is not a date"},
        {"\\begindata\nNAME_LONGER_THAN_32_CHARACTERS_XYZ = 1\n", "longer than 32 characters"},
        {"\\begindata\n= 1\n", "a variable name is expected"},
    };
    for (const Case& c : cases) {
        TempFile file("bad.tpc", "KPL/PCK\n" + std::string(c.text));
        CapturedErrors errors;
        EXPECT_FALSE(Ephemeris::open({file.path()})) << c.text;
        EXPECT_NE(errors.last().find("In the file '" + file.path() + "'"), std::string::npos)
            << errors.last();
        EXPECT_NE(errors.last().find(c.message), std::string::npos) << c.text << " -> " << errors.last();
    }
}

// Text kernels of one handle share a pool: a later = replaces, += appends.
// Constants of original-format files keep their own entries, and the first
// entry of a name answers getConstant.
TEST(EphemerisTextKernel, PoolAcrossFilesAndConstantOperations) {
    TempFile first("first.tpc", std::string("KPL/PCK\n\\begindata\nX = ( 1 2 3 )\nY = 1\nZ = ( 5 6 )\n"));
    TempFile second("second.tpc", std::string("KPL/PCK\n\\begindata\nX += ( 4 )\nY = ( 7 8 )\n"));
    CapturedErrors errors;
    auto eph = Ephemeris::open({first.path(), second.path()});
    ASSERT_TRUE(eph) << errors.last();
    EXPECT_EQ(values(*eph, "X"), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(values(*eph, "Y"), (std::vector<double>{7, 8}));
    ASSERT_EQ(eph->getConstantCount(), 3);

    // getConstantValues: the total count, at most count values stored.
    double buf[3] = {-1, -1, -1};
    EXPECT_EQ(eph->getConstantValues("X", buf, 2), 4);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(buf[2], -1);
    EXPECT_EQ(eph->getConstantValues("X", buf, 0), 4);
    double first1 = 0;
    EXPECT_EQ(eph->getConstant("Z", &first1), 2);
    EXPECT_EQ(first1, 5);

    // By index: names in order of first definition, with their counts.
    const std::pair<const char*, int> listed[] = {{"X", 4}, {"Y", 2}, {"Z", 2}};
    for (int i = 0; i < 3; ++i) {
        std::string name;
        double value = 0;
        EXPECT_EQ(eph->getConstantIndex(i + 1, &name, &value), listed[i].second);
        EXPECT_EQ(name, listed[i].first);
    }
    EXPECT_TRUE(errors.messages().empty());
    for (int bad : {0, 4, -1}) {
        std::string name = "kept";
        EXPECT_EQ(eph->getConstantIndex(bad, &name, nullptr), 0);
        EXPECT_EQ(name, "kept");
    }
    EXPECT_EQ(errors.messages().size(), 3u);

    // A text kernel after an original-format file: both entries of "AU" are
    // listed, the first answers by name.
    TempFile au("au.tpc", std::string("KPL/PCK\n\\begindata\nAU = 1\n"));
    auto mixed = Ephemeris::open({std::string(ORVEL_DATA_DIR) + "/ephem/lnxp1960p2060.405", au.path()});
    ASSERT_TRUE(mixed) << errors.last();
    EXPECT_EQ(mixed->getConstantCount(), 157);
    double value = 0;
    EXPECT_EQ(mixed->getConstant("AU", &value), 1);
    EXPECT_EQ(value, 149597870.691);
    std::string name;
    EXPECT_EQ(mixed->getConstantIndex(157, &name, &value), 1);
    EXPECT_EQ(name, "AU");
    EXPECT_EQ(value, 1);
}

// IAU elements with nutation-precession terms, a quadratic phase angle
// (BODYbbb_MAX_PHASE_DEGREE) and a negative W reduced into [0, 360): the
// expected values are the formulas evaluated by hand; the rates are checked
// against a central difference of the angles over +-1 day: 1e-17 rad/s, the
// rounding of W (1.8e5 deg before its reduction) over the step; the
// truncation of the difference is below 1e-20 rad/s.
TEST(EphemerisTextKernel, IauElementsWithPhaseAngles) {
    TempFile file("iau.tpc", std::string("KPL/PCK\n\\begindata\n"
                                         "BODY9_MAX_PHASE_DEGREE = 2\n"
                                         "BODY9_NUT_PREC_ANGLES = ( 10 20 30   40 50 0 )\n"
                                         "BODY901_POLE_RA = ( 100 1 )\n"
                                         "BODY901_POLE_DEC = ( 45 -2 0.5 )\n"
                                         "BODY901_PM = ( -30 -10 )\n"
                                         "BODY901_NUT_PREC_RA = ( 1 2 )\n"
                                         "BODY901_NUT_PREC_DEC = ( 0.5 )\n"
                                         "BODY901_NUT_PREC_PM = ( 0 0.25 0 0 )\n"
                                         "BODY902_POLE_RA = ( 1 )\n"
                                         "BODY902_POLE_DEC = ( 1 )\n"
                                         "BODY902_PM = ( 1 )\n"
                                         "BODY902_NUT_PREC_RA = ( 1 2 3 )\n"));
    CapturedErrors errors;
    auto eph = Ephemeris::open({file.path()});
    ASSERT_TRUE(eph) << errors.last();
    const double deg = M_PI / 180;
    const double jd0 = 2451545.0 + 36525.0 / 2, jd1 = 0.25;
    const double d = 36525.0 / 2 + 0.25, T = d / 36525;
    const double th1 = (10 + 20 * T + 30 * T * T) * deg, th2 = (40 + 50 * T) * deg;
    const double ra = 100 + T + std::sin(th1) + 2 * std::sin(th2);
    const double dec = 45 - 2 * T + 0.5 * T * T + 0.5 * std::cos(th1);
    double w = std::fmod(-30 - 10 * d + 0.25 * std::sin(th2), 360.0);
    w += 360.0;
    double v[6];
    ASSERT_EQ(eph->orientOrder(jd0, jd1, 901, 56, 1, v), 1) << errors.last();
    EXPECT_NEAR(v[0], (ra + 90) * deg, 1e-14);
    EXPECT_NEAR(v[1], (90 - dec) * deg, 1e-14);
    EXPECT_NEAR(v[2], w * deg, 1e-12);
    for (int k = 0; k < 3; ++k) {
        double before[3], after[3];
        ASSERT_EQ(eph->orientOrder(jd0 - 1, jd1, 901, 52, 0, before), 1);
        ASSERT_EQ(eph->orientOrder(jd0 + 1, jd1, 901, 52, 0, after), 1);
        double step = after[k] - before[k];
        if (k == 2) // W wraps at 360 deg
            step = std::remainder(step, 2 * M_PI);
        EXPECT_NEAR(v[3 + k], step / (2 * 86400.0), 1e-17) << k;
    }
    errors.clear();
    EXPECT_EQ(eph->orientOrder(jd0, jd1, 902, 52, 0, v), 0);
    EXPECT_NE(errors.last().find("outnumber the angles"), std::string::npos) << errors.last();
}
