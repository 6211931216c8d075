// Astrometric and apparent geocentric places against an independent
// computation on the same DE405 file (skyfield 1.45; the CSV and its notes
// in this folder). Skyfield also deflects light by Jupiter and Saturn (at
// most 0.05 mas for these rows), which this library does not.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PositionsTestUtils.h"
#include "orvel/timescale/JulianDay.h"

namespace orvel {
namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kMas = kDeg / 3.6e6;

struct Row {
    double jd1, jd2;
    int body;
    double astroRa, astroDec, dist, appRa, appDec;
};

std::vector<Row> readRows() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/apparent-geocentric.csv");
    std::string line;
    std::getline(in, line);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        Row r{};
        s >> r.jd1 >> r.jd2 >> r.body >> r.astroRa >> r.astroDec >> r.dist >> r.appRa >> r.appDec;
        rows.push_back(r);
    }
    return rows;
}

// The angle between two directions given by RA and Dec in degrees.
double separation(double ra1, double dec1, double ra2, double dec2) {
    const double a[3] = {std::cos(dec1 * kDeg) * std::cos(ra1 * kDeg),
                         std::cos(dec1 * kDeg) * std::sin(ra1 * kDeg), std::sin(dec1 * kDeg)};
    const double b[3] = {std::cos(dec2 * kDeg) * std::cos(ra2 * kDeg),
                         std::cos(dec2 * kDeg) * std::sin(ra2 * kDeg), std::sin(dec2 * kDeg)};
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]),
                      a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

void raDec(const PosCartesian<Km>& p, double& ra_deg, double& dec_deg, double& d_km) {
    d_km = std::sqrt(p.x() * p.x() + p.y() * p.y() + p.z() * p.z());
    ra_deg = std::atan2(p.y(), p.x()) / kDeg;
    dec_deg = std::asin(p.z() / d_km) / kDeg;
}

// Tolerances: 0.5 mas astrometric (the two chains differ by 0.004 mas), 2 mas
// apparent of date (Jupiter and Saturn deflection, up to 0.05 mas, and the
// precession-nutation variants), 0.01 km in distance.
TEST(ApparentReference, GeocentricPlacesAgreeWithIndependentChain) {
    Orvel engine;
    test::loadDe405(engine);
    const AppliedModel all = test::apparentModels(engine);
    const AppliedModel astrometric = all.selectAstrometricModels();
    const std::vector<Row> rows = readRows();
    ASSERT_EQ(rows.size(), 300u);
    double maxAstro = 0, maxApp = 0, maxDist = 0, sumAstro2 = 0, sumApp2 = 0;
    for (const Row& r : rows) {
        const JulianDay<TT> t(r.jd1, r.jd2);
        PosCartesian<Km> a, b;
        engine.getPos(t, Place(NaifIdBody(r.body)), Observer(399, Frame(BCRF{})), astrometric, a);
        engine.getPos(t, Place(NaifIdBody(r.body)), Observer(399, Frame(TrueOfDate{})), all, b);
        double ra, dec, d, appRa, appDec, appD;
        raDec(a, ra, dec, d);
        raDec(b, appRa, appDec, appD);
        const double sepAstro = separation(ra, dec, r.astroRa, r.astroDec) / kMas;
        const double sepApp = separation(appRa, appDec, r.appRa, r.appDec) / kMas;
        EXPECT_LT(sepAstro, 0.5) << "astrometric, body " << r.body << " at " << r.jd1 << "+" << r.jd2;
        EXPECT_LT(sepApp, 2.0) << "apparent, body " << r.body << " at " << r.jd1 << "+" << r.jd2;
        EXPECT_NEAR(d, r.dist, 0.01) << "distance, body " << r.body;
        maxAstro = std::max(maxAstro, sepAstro);
        maxApp = std::max(maxApp, sepApp);
        maxDist = std::max(maxDist, std::fabs(d - r.dist));
        sumAstro2 += sepAstro * sepAstro;
        sumApp2 += sepApp * sepApp;
    }
    std::printf("astrometric: max %.4f mas, rms %.4f mas; apparent of date: max %.4f mas, rms %.4f mas; "
                "distance max %.2e km\n",
                maxAstro, std::sqrt(sumAstro2 / rows.size()), maxApp, std::sqrt(sumApp2 / rows.size()),
                maxDist);
}

} // namespace
} // namespace orvel
