// Elongation, coordinate differences, light time and zenith distance.
//
// References: the apparent geocentric places of the CSV beside this file
// (skyfield 1.45 on the same DE405 file; the angle between two of its places
// is an independent elongation), the greatest elongations of Venus of
// 2020-2023 (venus-elongation.csv, ref/venus_elongation.py: skyfield's
// separation of the apparent Sun and Venus, which also match the almanacs'
// rounded 46.1, 45.8, 47.0, 46.6, 45.4 and 46.4 degrees), and skyfield's
// light-time distances for the light time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SuiteHelpers.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/PosDirLonLat.h"

namespace orvel {
namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kMas = kDeg / 3.6e6;
constexpr double kC_kms = 299792.458;

VectorND<double, 3> unitRaDec(double ra_deg, double dec_deg) {
    return VectorND<double, 3>(std::cos(dec_deg * kDeg) * std::cos(ra_deg * kDeg),
                               std::cos(dec_deg * kDeg) * std::sin(ra_deg * kDeg), std::sin(dec_deg * kDeg));
}

double angle(const VectorND<double, 3>& a, const VectorND<double, 3>& b) {
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

class ElongationTest : public test::De405Suite {};

// Two apparent places good to 2 mas each (ApparentReferenceTest) give angles good to 4 mas.
TEST_F(ElongationTest, AgreesWithTheAngleBetweenReferencePlaces) {
    const AppliedModel models = test::apparentModels(*engine);
    const std::vector<std::vector<double>> rows = test::readCsv("apparent-geocentric.csv");
    ASSERT_EQ(rows.size(), 300u);
    double worst = 0.0;
    for (std::size_t i = 0; i < rows.size(); i += 10) {
        const JulianDay<TT> t(rows[i][0], rows[i][1]);
        const auto find = [&](int body) {
            for (std::size_t j = i; j < i + 10; ++j)
                if (static_cast<int>(rows[j][2]) == body && rows[j][0] == rows[i][0])
                    return unitRaDec(rows[j][6], rows[j][7]);
            ADD_FAILURE() << "body " << body << " missing";
            return VectorND<double, 3>();
        };
        for (int body : {1, 2, 301, 5}) {
            const double wanted = angle(find(10), find(body));
            for (const Frame& frame : {Frame(BCRF{}), Frame(TrueOfDate{}), Frame(EclipticJ2000{})}) {
                const double got = engine
                                       ->getElongation(t, Place(NaifIdBody(10)), Place(NaifIdBody(body)),
                                                       Observer(399, frame), models)
                                       .data();
                EXPECT_NEAR(got, wanted, 4 * kMas) << "body " << body << " at row " << i;
                worst = std::max(worst, std::fabs(got - wanted) / kMas);
            }
        }
    }
    std::printf("elongation against the reference places: max %.4f mas\n", worst);
}

TEST_F(ElongationTest, VenusAtGreatestElongations) {
    const AppliedModel models = test::apparentModels(*engine);
    for (const std::vector<double>& r : test::readCsv("venus-elongation.csv")) {
        const JulianDay<TT> t(r[0], r[1]);
        const double got = engine
                               ->getElongation(t, Place(NaifIdBody(2)), Place(NaifIdBody(10)),
                                               Observer(399, Frame(GCRF{})), models)
                               .data();
        EXPECT_NEAR(got / kDeg, r[2], 4 * kMas / kDeg) << r[0] << "+" << r[1];
    }
}

TEST_F(ElongationTest, EqualPlacesAndSymmetry) {
    // Equal places give exactly 0 without consulting anything, even an engine without data.
    Orvel empty;
    const AppliedModel none;
    const JulianDay<TT> t(2451545.0, 0.0);
    EXPECT_EQ(empty
                  .getElongation(t, Place(NaifIdBody(499)), Place(NaifIdBody(499)),
                                 Observer(399, Frame(BCRF{})), none)
                  .data(),
              0.0);

    const AppliedModel models = test::apparentModels(*engine);
    const Observer geocentre(399, Frame(TrueOfDate{}));
    const Place mars(NaifIdBody(4));
    const Place moon(NaifIdBody(301));
    EXPECT_EQ(engine->getElongation(t, mars, moon, geocentre, models).data(),
              engine->getElongation(t, moon, mars, geocentre, models).data());
    const auto ab = engine->getPosDiffDelta(t, mars, moon, geocentre, models);
    const auto ba = engine->getPosDiffDelta(t, moon, mars, geocentre, models);
    EXPECT_EQ(ab.first(), -ba.first());
    EXPECT_EQ(ab.second(), -ba.second());

    // Two constant vectors cannot be compared.
    const PosCelestiodetic<Radian, Radian, Km> site(PosCelestiodeticRaw<Radian, Radian, Km>(0.1, 0.7, 0.0),
                                                    makeCelestiodeticFramePropertyWGS84());
    const Place s(Pos{site}, NaifIdBody(399));
    EXPECT_NE(test::runtimeMessage([&] { engine->getElongation(t, s, s, geocentre, models); }),
              "no exception");
}

// The differences are those of the reference places' right ascensions and declinations of date, neither
// reduced nor scaled: across 0h the raw RA difference stays near +-360 degrees.
TEST_F(ElongationTest, CoordinateDifferencesAreBareDifferences) {
    const AppliedModel models = test::apparentModels(*engine);
    const std::vector<std::vector<double>> rows = test::readCsv("apparent-geocentric.csv");
    const auto wrap = [](double deg) { return deg > 180.0 ? deg - 360.0 : deg; };
    for (std::size_t group = 0; group < rows.size(); group += 10) {
        const std::size_t i = group + (group / 10) % 9; // a different pair of bodies at each date
        const std::vector<double>& a = rows[i];
        const std::vector<double>& b = rows[i + 1];
        ASSERT_EQ(a[0], b[0]);
        const JulianDay<TT> t(a[0], a[1]);
        const auto d = engine->getPosDiffDelta(t, Place(NaifIdBody(static_cast<int>(a[2]))),
                                               Place(NaifIdBody(static_cast<int>(b[2]))),
                                               Observer(399, Frame(TrueOfDate{})), models);
        EXPECT_NEAR(d.first() / kDeg, wrap(a[6]) - wrap(b[6]), 3e-6) << i;
        EXPECT_NEAR(d.second() / kDeg, a[7] - b[7], 3e-6) << i;
    }
}

// skyfield's astrometric distance is c times its light time; 1e-7 s is 30 m, far above both iterations'
// residuals and the 0.01 km distance agreement.
TEST_F(ElongationTest, LightTimeFromTheLightTimeDistance) {
    const AppliedModel models = test::apparentModels(*engine);
    const std::vector<std::vector<double>> rows = test::readCsv("apparent-geocentric.csv");
    for (std::size_t i = 0; i < rows.size(); i += 7) {
        const JulianDay<TT> t(rows[i][0], rows[i][1]);
        const NaifIdBody body(static_cast<int>(rows[i][2]));
        const double wanted = rows[i][5] / kC_kms;
        EXPECT_NEAR(engine->getLightTimeFrom(t, body, Observer(399, Frame(BCRF{})), models).data(), wanted,
                    1e-7);
        EXPECT_EQ(engine->getLightTimeFrom(t, body, Observer(399, Frame(EclipticJ2000{})), models).data(),
                  engine->getLightTimeFrom(t, body, Observer(399, Frame(BCRF{})), models).data());
    }
    AppliedModel noLightTime = models;
    noLightTime.lightTimeTravel.reset();
    EXPECT_EQ(test::runtimeMessage([&] {
                  engine->getLightTimeFrom(JulianDay<TT>(2451545.0, 0.0), NaifIdBody(301),
                                           Observer(399, Frame(BCRF{})), noLightTime);
              }),
              "A Aberration-LightTime model should be provided.");
}

// Seen from the geocentre in the true equator of date the "elevation" is the declination of date.
TEST_F(ElongationTest, ZenithDistanceIsTheComplementOfTheElevation) {
    const AppliedModel models = test::apparentModels(*engine);
    const std::vector<std::vector<double>> rows = test::readCsv("apparent-geocentric.csv");
    for (std::size_t i = 3; i < rows.size(); i += 41) {
        const JulianDay<TT> t(rows[i][0], rows[i][1]);
        const double z = engine
                             ->getZenithDistance(t, Place(NaifIdBody(static_cast<int>(rows[i][2]))),
                                                 Observer(399, Frame(TrueOfDate{})), models)
                             .data();
        EXPECT_NEAR(z, (90.0 - rows[i][7]) * kDeg, 2 * kMas) << i;
    }
}

} // namespace
} // namespace orvel
