// Position conversions against ERFA on 200 random vectors (ref/pos_conversions.py
// wrote ref/pos_conversions.csv with python3-erfa: eraP2s, eraAnp, eraC2s,
// eraS2p). Tolerances, each against ERFA's own rounding:
//   angles      2e-15 rad or 1e-12 deg (a few ulps of pi; our azimuth is
//               pi/2 - atan2(n, e), ERFA's atan2(e, n): they differ in the last bits)
//   distances   4 ulps (the same sqrt of the same sum)
//   back to xyz 1e-15 of the distance
// The test reports the largest error of each quantity (and the RMS of the azimuth's).

#include "PosTestUtil.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace orvel {
namespace {

using namespace orvel::test;

struct Row {
    double x, y, z, lon, lat, dist, lon360, az, el, distAu, bx, by, bz;
};

std::vector<Row> readRows() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/pos_conversions.csv");
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        double v[13];
        char comma;
        for (int i = 0; i < 13; ++i) {
            ss >> v[i];
            if (i < 12)
                ss >> comma;
        }
        rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12]});
    }
    return rows;
}

double angleDiffDeg(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 360.0 - d); // 359.9999... and 0 are the same azimuth
}

TEST(PosReference, AgreesWithErfaOnRandomVectors) {
    const std::vector<Row> rows = readRows();
    ASSERT_EQ(rows.size(), 200u);
    double maxLon = 0, maxAz = 0, maxBack = 0, sumAz2 = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.x << ", " << r.y << ", " << r.z);
        const Pos p = cartesian(r.x, r.y, r.z, UnitSignedDistance(Km()), LocalCelestiodeticENU{});

        const auto s = std::get<Pos::LonLatDist>(
            p.convertToLonLatDist({Unit::Id::Rad, Unit::Id::Rad, Unit::Id::Km}).coordinates);
        EXPECT_NEAR(dbl(s.lon()), r.lon, 2e-15);
        EXPECT_NEAR(dbl(s.lat()), r.lat, 2e-15);
        EXPECT_DOUBLE_EQ(s.dist(), r.dist);
        maxLon = std::max(maxLon, std::fabs(dbl(s.lon()) - r.lon));

        const auto au = std::get<Pos::LonLatDist>(
            p.convertToLonLatDist({Unit::Id::Deg360, Unit::Id::Deg, Unit::Id::AU}).coordinates);
        EXPECT_LE(angleDiffDeg(dbl(au.lon()), r.lon360), 1e-12);
        EXPECT_GE(dbl(au.lon()), 0.0);
        EXPECT_LT(dbl(au.lon()), 360.0);
        EXPECT_DOUBLE_EQ(au.dist(), r.distAu);

        const auto ae = std::get<Pos::AzEl>(p.convertToAzEl({Unit::Id::Deg360, Unit::Id::Deg}).coordinates);
        EXPECT_LE(angleDiffDeg(dbl(ae.lon()), r.az), 1e-12);
        EXPECT_NEAR(dbl(ae.lat()), r.el, 1e-12);
        maxAz = std::max(maxAz, angleDiffDeg(dbl(ae.lon()), r.az));
        sumAz2 += angleDiffDeg(dbl(ae.lon()), r.az) * angleDiffDeg(dbl(ae.lon()), r.az);

        const Pos sph(Pos::LonLatDist(rad(r.lon), rad(r.lat), km(r.dist)), GCRF{});
        const auto c = std::get<Pos::Cartesian>(sph.convertToCartesian(Unit::Id::Km).coordinates);
        const double tol = 1e-15 * r.dist;
        EXPECT_NEAR(c.x(), r.bx, tol);
        EXPECT_NEAR(c.y(), r.by, tol);
        EXPECT_NEAR(c.z(), r.bz, tol);
        maxBack = std::max({maxBack, std::fabs(c.x() - r.bx) / r.dist, std::fabs(c.y() - r.by) / r.dist,
                            std::fabs(c.z() - r.bz) / r.dist});
    }
    std::cout << "max |lon - eraP2s| " << maxLon << " rad; |az - eraC2s| max " << maxAz << " deg, rms "
              << std::sqrt(sumAz2 / rows.size()) << " deg; max |xyz - eraS2p| / d " << maxBack << "\n";
}

} // namespace
} // namespace orvel
