// The reader on the real DE405 files of data/ (SPK, binary PCK, original
// binary format) and the NAIF text kernels, against values computed by other
// libraries on the same files.

#include "orvel/ephemfile/Ephemeris.h"

#include "ephemfile/support/FileWriters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace orvel::ephemfile;
using ephemtest::CapturedErrors;

namespace {

const std::string kData = ORVEL_DATA_DIR;
const std::string kSpk = kData + "/ephem/de405_1960_2060.bsp";
const std::string kPck = kData + "/ephem/de405_1960_2060.bpc";
const std::string kDe = kData + "/ephem/lnxp1960p2060.405";
const std::string kPckText = kData + "/kernels/pck00010.tpc";
const std::string kGm = kData + "/kernels/gm_de431.tpc";
const std::string kLsk = kData + "/kernels/naif0012.tls";

// The reference tolerance: 1e-6 km or 4e-16 of the distance, whichever is
// larger (one double step at Pluto is about 1e-6 km; jplephem itself sits
// within 6e-16 of an extended-precision sum), and 1e-9 km/s.
struct ErrorSummary {
    double maxPos = 0, sumPos2 = 0, maxVel = 0, sumVel2 = 0;
    int n = 0;
};

void expectStateMatches(const std::vector<double>& row, const double* got, const std::string& what,
                        ErrorSummary& summary) {
    const double distance = std::sqrt(row[4] * row[4] + row[5] * row[5] + row[6] * row[6]);
    const double posTol = std::max(1e-6, 4e-16 * distance);
    for (int k = 0; k < 3; ++k) {
        const double dp = got[k] - row[4 + k], dv = got[3 + k] - row[7 + k];
        summary.maxPos = std::max(summary.maxPos, std::fabs(dp));
        summary.maxVel = std::max(summary.maxVel, std::fabs(dv));
        summary.sumPos2 += dp * dp;
        summary.sumVel2 += dv * dv;
        ++summary.n;
        EXPECT_NEAR(got[k], row[4 + k], posTol) << what << " position " << k;
        EXPECT_NEAR(got[3 + k], row[7 + k], 1e-9) << what << " velocity " << k;
    }
}

std::string describe(const std::vector<double>& row) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d wrt %d at %.1f + %.17g", static_cast<int>(row[2]),
                  static_cast<int>(row[3]), row[0], row[1]);
    return buf;
}

} // namespace

// All 900 reference states (60 dates, 15 pairs including chained ones such as
// Moon - Earth through the EMB and the Sun relative to the Earth), from the SPK
// and from the original-format file of the same ephemeris.
TEST(EphemerisRealFiles, StatesMatchJplephemForSpkAndOriginalFormat) {
    const auto rows = ephemtest::readCsv(std::string(ORVEL_TEST_DIR) + "/ephem-positions.csv");
    ASSERT_EQ(rows.size(), 900u);
    for (const std::string& file : {kSpk, kDe}) {
        CapturedErrors errors;
        auto eph = Ephemeris::open({file});
        ASSERT_TRUE(eph) << errors.last();
        ErrorSummary summary;
        for (const auto& row : rows) {
            double v[6];
            ASSERT_EQ(eph->computeOrder(row[0], row[1], static_cast<int>(row[2]), static_cast<int>(row[3]),
                                        UseNaifId + UnitKm + UnitSec, 1, v),
                      1)
                << describe(row) << ": " << errors.last();
            expectStateMatches(row, v, file + ": " + describe(row), summary);
            // Order 0 gives the same position; flags 38 give km/day.
            double p[3], d[6];
            ASSERT_EQ(eph->computeOrder(row[0], row[1], static_cast<int>(row[2]), static_cast<int>(row[3]),
                                        38, 0, p),
                      1);
            ASSERT_EQ(eph->computeOrder(row[0], row[1], static_cast<int>(row[2]), static_cast<int>(row[3]),
                                        38, 1, d),
                      1);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(p[k], v[k]);
                EXPECT_DOUBLE_EQ(d[3 + k], v[3 + k] * 86400.0);
            }
        }
        std::printf("%s against jplephem, %d components: position max %.3g km, rms %.3g km; "
                    "velocity max %.3g km/s, rms %.3g km/s\n",
                    file.c_str(), summary.n, summary.maxPos, std::sqrt(summary.sumPos2 / summary.n),
                    summary.maxVel, std::sqrt(summary.sumVel2 / summary.n));
    }
}

namespace {

ephemtest::Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ephemtest::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void swapWord(ephemtest::Bytes& b, std::size_t at, std::size_t size) {
    std::reverse(b.begin() + at, b.begin() + at + size);
}

// A big-endian copy of a little-endian SPK or PCK: every int32 and double of
// the file record, the summaries and the arrays swapped, characters kept.
ephemtest::Bytes toBigEndian(ephemtest::Bytes b, int ni) {
    auto int32At = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto doubleAt = [&](std::size_t at) {
        double v;
        std::memcpy(&v, b.data() + at, 8);
        return v;
    };
    std::memcpy(b.data() + 88, "BIG-IEEE", 8);
    int rec = int32At(76);
    for (std::size_t at : {8, 12, 76, 80, 84})
        swapWord(b, at, 4);
    const int ss = 2 + (ni + 1) / 2;
    while (rec != 0) {
        const std::size_t base = static_cast<std::size_t>(rec - 1) * 1024;
        const int next = static_cast<int>(doubleAt(base));
        const int nsum = static_cast<int>(doubleAt(base + 16));
        for (int k = 0; k < nsum; ++k) {
            const std::size_t at = base + 24 + static_cast<std::size_t>(k) * ss * 8;
            const std::int32_t begin = int32At(at + 16 + 4 * (ni - 2)), end = int32At(at + 16 + 4 * (ni - 1));
            for (std::size_t w = static_cast<std::size_t>(begin - 1); w < static_cast<std::size_t>(end); ++w)
                swapWord(b, 8 * w, 8);
            swapWord(b, at, 8);
            swapWord(b, at + 8, 8);
            for (int j = 0; j < ni; ++j)
                swapWord(b, at + 16 + 4 * static_cast<std::size_t>(j), 4);
        }
        for (int w = 0; w < 3; ++w)
            swapWord(b, base + 8 * static_cast<std::size_t>(w), 8);
        rec = next;
    }
    return b;
}

} // namespace

// Big-endian copies of the real SPK and PCK give bit-identical results.
TEST(EphemerisRealFiles, BigEndianCopiesGiveIdenticalResults) {
    ephemtest::TempFile spkBig("de405_big.bsp", toBigEndian(readBytes(kSpk), 6));
    ephemtest::TempFile pckBig("de405_big.bpc", toBigEndian(readBytes(kPck), 5));
    CapturedErrors errors;
    auto little = Ephemeris::open({kSpk, kPck});
    auto big = Ephemeris::open({spkBig.path(), pckBig.path()});
    ASSERT_TRUE(little && big) << errors.last();
    for (int i = 0; i < 200; ++i) {
        const double jd0 = 2436912.5 + 182.5 * i, jd1 = (i % 10) / 10.0;
        for (int target : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 301, 399, 199, 299, 499}) {
            double a[6], b[6];
            ASSERT_EQ(little->computeOrder(jd0, jd1, target, 0, 42, 1, a), 1);
            ASSERT_EQ(big->computeOrder(jd0, jd1, target, 0, 42, 1, b), 1) << errors.last();
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(std::memcmp(&a[k], &b[k], sizeof(double)), 0) << target << " at " << jd0;
        }
        double a[6], b[6];
        ASSERT_EQ(little->orientOrder(jd0, jd1, 301, 52, 1, a), 1);
        ASSERT_EQ(big->orientOrder(jd0, jd1, 301, 52, 1, b), 1);
        for (int k = 0; k < 6; ++k)
            ASSERT_EQ(std::memcmp(&a[k], &b[k], sizeof(double)), 0);
    }
}

// Bodies of one file relative to bodies of another: the Moon from the
// original-format file relative to the Sun from the SPK equals the same
// difference taken from the SPK alone.
TEST(EphemerisRealFiles, ChainsAcrossFiles) {
    CapturedErrors errors;
    auto spk = Ephemeris::open({kSpk});
    ASSERT_TRUE(spk);
    // The DE file opened last wins for every body it holds; 199 and 499
    // (zero offsets from the barycentres) come only from the SPK.
    auto both = Ephemeris::open({kSpk, kDe});
    ASSERT_TRUE(both) << errors.last();
    const double jd0 = 2458849.5, jd1 = 0.3125;
    for (auto [target, centre] : {std::pair{499, 301}, {199, 399}, {301, 499}}) {
        double a[6], b[6];
        ASSERT_EQ(spk->computeOrder(jd0, jd1, target, centre, 42, 1, a), 1);
        ASSERT_EQ(both->computeOrder(jd0, jd1, target, centre, 42, 1, b), 1) << errors.last();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b[k], a[k], 2e-6) << target << " wrt " << centre;
            EXPECT_NEAR(b[3 + k], a[3 + k], 1e-12);
        }
    }
}

TEST(EphemerisRealFiles, PositionRecordsListTheSegments) {
    auto eph = Ephemeris::open({kSpk, kDe});
    ASSERT_TRUE(eph);
    ASSERT_EQ(eph->getPositionRecordCount(), 15 + 12);
    const int spkOrder[15][2] = {{1, 0}, {2, 0},  {3, 0},   {4, 0},   {5, 0},   {6, 0},   {7, 0},  {8, 0},
                                 {9, 0}, {10, 0}, {301, 3}, {399, 3}, {199, 1}, {299, 2}, {499, 4}};
    for (int i = 0; i < 15; ++i) {
        PositionRecord r;
        ASSERT_EQ(eph->getPositionRecordIndex(i + 1, &r), 1);
        EXPECT_EQ(r.target, spkOrder[i][0]);
        EXPECT_EQ(r.centre, spkOrder[i][1]);
        EXPECT_EQ(r.firstJD, 2436912.5);
        EXPECT_EQ(r.lastJD, 2473488.5);
        EXPECT_EQ(r.frame, 1);
    }
    const int deOrder[12][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0},   {5, 0},   {6, 0},
                                {7, 0}, {8, 0}, {9, 0}, {301, 3}, {399, 3}, {10, 0}};
    for (int i = 0; i < 12; ++i) {
        PositionRecord r;
        ASSERT_EQ(eph->getPositionRecordIndex(16 + i, &r), 1);
        EXPECT_EQ(r.target, deOrder[i][0]);
        EXPECT_EQ(r.centre, deOrder[i][1]);
        EXPECT_EQ(r.firstJD, 2436912.5);
        EXPECT_EQ(r.lastJD, 2473488.5);
    }
    OrientationRecord o;
    ASSERT_EQ(eph->getOrientRecordCount(), 1); // the DE librations
    ASSERT_EQ(eph->getOrientRecordIndex(1, &o), 1);
    EXPECT_EQ(o.target, 301);
    EXPECT_EQ(o.frame, 1);
}

// Libration angles of the binary PCK and of the original-format file against
// jplephem's PCK reader (ref/pck_angles.py): 1e-12 rad (psi reaches 7611 rad,
// where one double step is 9e-13 rad) and 1e-18 rad/s on the rates.
TEST(EphemerisRealFiles, LibrationsMatchJplephem) {
    const auto rows = ephemtest::readCsv(std::string(ORVEL_TEST_DIR) + "/pck-angles.csv");
    ASSERT_GE(rows.size(), 25u);
    for (const std::string& file : {kPck, kDe}) {
        CapturedErrors errors;
        auto eph = Ephemeris::open({file});
        ASSERT_TRUE(eph) << errors.last();
        ErrorSummary summary;
        for (const auto& row : rows) {
            double v[6];
            for (int target : {301, 31006}) {
                if (target == 31006 && file == kDe)
                    continue;
                ASSERT_EQ(eph->orientOrder(row[0], row[1], target, UseNaifId + UnitRad + UnitSec, 1, v), 1)
                    << errors.last();
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(v[k], row[2 + k], 1e-12) << file << " angle " << k << " at " << row[0];
                    EXPECT_NEAR(v[3 + k], row[5 + k], 1e-18) << file << " rate " << k << " at " << row[0];
                }
            }
            double perDay[6];
            ASSERT_EQ(eph->orientOrder(row[0], row[1], 301, 52, 1, perDay), 1);
            EXPECT_NEAR(perDay[5], row[7] * 86400.0, 1e-13);
        }
        OrientationRecord o;
        ASSERT_EQ(eph->getOrientRecordIndex(1, &o), 1);
        EXPECT_EQ(o.target, file == kPck ? 31006 : 301);
        EXPECT_EQ(o.firstJD, 2436912.5);
        EXPECT_EQ(o.lastJD, 2473488.5);
    }
}

// Constants of the three NAIF text kernels together; check values read from
// the files by an independent parser (511 + 69 + 5 variables, no name shared).
TEST(EphemerisRealFiles, TextKernelConstants) {
    CapturedErrors errors;
    auto eph = Ephemeris::open({kPckText, kGm, kLsk});
    ASSERT_TRUE(eph) << errors.last();
    EXPECT_EQ(eph->getConstantCount(), 511 + 69 + 5);
    double radii[4] = {0, 0, 0, -1};
    EXPECT_EQ(eph->getConstantValues("BODY399_RADII", radii, 3), 3);
    EXPECT_EQ(radii[0], 6378.1366);
    EXPECT_EQ(radii[1], 6378.1366);
    EXPECT_EQ(radii[2], 6356.7519);
    EXPECT_EQ(radii[3], -1); // never written past the count asked
    double gm = 0;
    EXPECT_EQ(eph->getConstant("BODY10_GM", &gm), 1);
    EXPECT_EQ(gm, 1.3271244004193938E+11);
    double pm[3];
    EXPECT_EQ(eph->getConstantValues("BODY499_PM", pm, 3), 3);
    EXPECT_EQ(pm[1], 350.89198226);
    double k = 0;
    EXPECT_EQ(eph->getConstant("DELTET/K", &k), 1);
    EXPECT_EQ(k, 1.657e-3);
    double m[2];
    EXPECT_EQ(eph->getConstantValues("DELTET/M", m, 2), 2);
    EXPECT_EQ(m[1], 1.99096871e-7);
    double leap[2];
    EXPECT_EQ(eph->getConstantValues("DELTET/DELTA_AT", leap, 2), 56);
    EXPECT_EQ(leap[0], 10);
    EXPECT_EQ(leap[1], -883656000.0); // @1972-JAN-1
    std::vector<double> all(56);
    eph->getConstantValues("DELTET/DELTA_AT", all.data(), 56);
    EXPECT_EQ(all[54], 37);
    EXPECT_EQ(all[55], 536500800.0); // @2017-JAN-1
    EXPECT_TRUE(errors.messages().empty());
}

// The original-format header constants by their own names.
TEST(EphemerisRealFiles, OriginalFormatConstants) {
    auto eph = Ephemeris::open({kDe});
    ASSERT_TRUE(eph);
    EXPECT_EQ(eph->getConstantCount(), 156);
    const std::pair<const char*, double> expected[] = {{"DENUM", 405},
                                                       {"CLIGHT", 299792.458},
                                                       {"AU", 149597870.691},
                                                       {"EMRAT", 81.30056},
                                                       {"GMS", 2.959122082855911e-4},
                                                       {"GMB", 8.997011346712499e-10},
                                                       {"JDEPOC", 2440400.5},
                                                       {"AM", 1738},
                                                       {"TDATEB", 1.19970525194723e16}};
    for (const auto& [name, value] : expected) {
        double v = 0;
        EXPECT_EQ(eph->getConstant(name, &v), 1) << name;
        EXPECT_EQ(v, value) << name;
    }
    std::string name;
    double first = 0;
    EXPECT_EQ(eph->getConstantIndex(1, &name, &first), 1);
    EXPECT_EQ(name, "DENUM");
    EXPECT_EQ(first, 405);
    EXPECT_EQ(eph->getConstantIndex(156, &name, nullptr), 1);
    EXPECT_EQ(name, "ROTEY");
}

// Orientation from the IAU rotational elements of pck00010, for bodies no
// binary data cover. Expected RA, Dec and W (deg, 10 decimals) come from an
// independent evaluation of the same elements (Mars: no trigonometric terms;
// Moon: 13 nutation-precession angles); tolerance 2e-12 rad, the rounding of
// the 10th decimal. The third row of the rotation is the pole vector.
TEST(EphemerisRealFiles, IauRotationFromTextKernel) {
    CapturedErrors errors;
    auto eph = Ephemeris::open({kPckText});
    ASSERT_TRUE(eph) << errors.last();
    struct Case {
        int body;
        double jd0, jd1, ra, dec, w;
    };
    const Case cases[] = {
        {499, 2451545.0, 0.0, 317.6814300000, 52.8865000000, 176.6300000000},
        {499, 2460000.0, 0.5, 317.6568679589, 52.8724017125, 23.7859994299},
        {301, 2451544.5, 0.5, 266.8577334450, 65.6411027478, 41.1952639807},
        {301, 2460000.5, 0.0, 267.6206849926, 67.7971486202, 213.2268065062},
    };
    const double deg = M_PI / 180;
    for (const Case& c : cases) {
        double v[6];
        ASSERT_EQ(eph->orientOrder(c.jd0, c.jd1, c.body, 52, 1, v), 1) << errors.last();
        EXPECT_NEAR(v[0], (c.ra + 90) * deg, 2e-12) << c.body;
        EXPECT_NEAR(v[1], (90 - c.dec) * deg, 2e-12) << c.body;
        EXPECT_NEAR(v[2], c.w * deg, 2e-12) << c.body;
        if (c.body == 499) { // W1 of Mars, deg/day (no trigonometric terms)
            EXPECT_NEAR(v[5], 350.89198226 * deg, 1e-12);
        }
    }
    // The matrix of Mars at JD 2460000.5, rows given to 12 decimals.
    double v[3];
    ASSERT_EQ(eph->orientOrder(2460000.5, 0.0, 499, 52, 0, v), 1);
    const double a = v[0], b = v[1], c = v[2];
    const double row3[3] = {std::sin(b) * std::sin(a), -std::sin(b) * std::cos(a), std::cos(b)};
    const double row1[3] = {std::cos(c) * std::cos(a) - std::sin(c) * std::cos(b) * std::sin(a),
                            std::cos(c) * std::sin(a) + std::sin(c) * std::cos(b) * std::cos(a),
                            std::sin(c) * std::sin(b)};
    const double want1[3] = {0.378677977695, 0.892938453061, 0.243441796440};
    const double want3[3] = {0.446129553827, -0.406560995294, 0.797293282493};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(row1[k], want1[k], 1e-11);
        EXPECT_NEAR(row3[k], want3[k], 1e-11);
    }
}

// Binary data win over the text elements where both exist; outside the
// binary span the text elements answer.
TEST(EphemerisRealFiles, BinaryOrientationWinsOverTextKernel) {
    auto binary = Ephemeris::open({kPck});
    auto both = Ephemeris::open({kPck, kPckText});
    auto text = Ephemeris::open({kPckText});
    ASSERT_TRUE(binary && both && text);
    double a[3], b[3], c[3];
    ASSERT_EQ(binary->orientOrder(2451545.0, 0.0, 301, 52, 0, a), 1);
    ASSERT_EQ(both->orientOrder(2451545.0, 0.0, 301, 52, 0, b), 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a[k], b[k]);
    ASSERT_EQ(both->orientOrder(2480000.5, 0.0, 301, 52, 0, b), 1);
    ASSERT_EQ(text->orientOrder(2480000.5, 0.0, 301, 52, 0, c), 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(b[k], c[k]);
}
