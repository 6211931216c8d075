// Plane-of-sky positions and the parallactic angle.
//
// The plane coordinates are checked against the gnomonic standard
// coordinates (the formulas of ERFA's eraTpxes) of the reference apparent
// places of date (skyfield, the CSV beside this file): 2 mas on each place
// gives at most 4 mas on xi and eta for these separations (under 60 deg, where
// the gnomonic scale is at most 4).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "SuiteHelpers.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/ProjTan.h"

namespace orvel {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
constexpr double kMas = kDeg / 3.6e6;

using PlaneXY = TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>;
using PlanePolar =
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>>;

class SkyPlaneTest : public test::De405Suite {};

TEST_F(SkyPlaneTest, GnomonicCoordinatesOfReferencePlaces) {
    const AppliedModel models = test::apparentModels(*engine);
    const ProjTan tan;
    const std::vector<std::vector<double>> rows = test::readCsv("apparent-geocentric.csv");
    int compared = 0;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const std::vector<double>& c = rows[i];
        const std::vector<double>& t = rows[i + 1];
        if (c[0] != t[0] || c[1] != t[1])
            continue;
        const double a0 = c[6] * kDeg, d0 = c[7] * kDeg, a = t[6] * kDeg, d = t[7] * kDeg;
        const double denom = std::sin(d) * std::sin(d0) + std::cos(d) * std::cos(d0) * std::cos(a - a0);
        if (denom < 0.5) // beyond 60 degrees the tangent plane magnifies the reference's own errors
            continue;
        const double xi = std::cos(d) * std::sin(a - a0) / denom;
        const double eta =
            (std::sin(d) * std::cos(d0) - std::cos(d) * std::sin(d0) * std::cos(a - a0)) / denom;
        const JulianDay<TT> date(c[0], c[1]);
        const NaifIdBody target(static_cast<int>(t[2]));
        const NaifIdBody centre(static_cast<int>(c[2]));
        const Observer geocentre(399, Frame(TrueOfDate{}));
        PlaneXY q;
        engine->getPosPlane(date, target, centre, geocentre, tan, models, q);
        EXPECT_NEAR(q.first(), xi, 4 * kMas) << i;
        EXPECT_NEAR(q.second(), eta, 4 * kMas) << i;
        PlanePolar polar;
        engine->getPosPlane(date, target, centre, geocentre, tan, models, polar);
        EXPECT_NEAR(polar.first(), std::hypot(xi, eta), 8 * kMas);
        EXPECT_EQ(polar.second(), std::atan2(q.first(), q.second()));
        const Pos p = engine->getPosPlane(date, target, centre, geocentre, tan, models);
        EXPECT_TRUE(p.frame == Frame(TrueOfDate{}));
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

TEST_F(SkyPlaneTest, CentreItselfAndUnprojectableTargets) {
    const AppliedModel models = test::apparentModels(*engine);
    const ProjTan tan;
    const JulianDay<TT> date(2451545.0, 0.0);
    const Observer geocentre(399, Frame(BCRF{}));
    PlanePolar self;
    engine->getPosPlane(date, NaifIdBody(4), NaifIdBody(4), geocentre, tan, models, self);
    EXPECT_EQ(self.first(), 0.0);
    EXPECT_EQ(self.second(), 0.0);
    // Find a date where the Moon is more than 90 degrees from the Sun: no plane point, and no exception.
    for (double day = 0.0; day < 30.0; day += 1.0) {
        const JulianDay<TT> t(2451545.0, day);
        if (engine->getElongation(t, Place(NaifIdBody(301)), Place(NaifIdBody(10)), geocentre, models)
                .data() < 2.0)
            continue;
        PlanePolar far;
        engine->getPosPlane(t, NaifIdBody(301), NaifIdBody(10), geocentre, tan, models, far);
        EXPECT_EQ(far.first(), std::numeric_limits<double>::infinity());
        EXPECT_EQ(far.second(), kPi / 4);
        return;
    }
    ADD_FAILURE() << "no date with the Moon beyond 115 degrees from the Sun";
}

// The sub-solar point lies along the body-to-Sun vector, so its position angle is that of the Sun's
// direction from the body, here from the reference astrometric places (BCRF) of the Sun and Mars: the
// library adds the aberration by the body's motion and its own light times, 1e-4 rad at most, so 1e-3.
TEST_F(SkyPlaneTest, SubSolarPositionAngleFollowsTheSunDirection) {
    AppliedModel models = test::apparentModels(*engine);
    models.subSolarPoint = AppliedModel(engine->getModels({"SubSolarPoint-Center"})).subSolarPoint;
    models.orientationBody = AppliedModel(engine->getModels({"OrientationBody-Collection"})).orientationBody;
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/apparent-geocentric.csv");
    std::string line;
    std::getline(in, line);
    std::vector<double> sunRow;
    int compared = 0;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        std::vector<double> r;
        for (double x; s >> x;)
            r.push_back(x);
        if (r[2] == 10)
            sunRow = r;
        if (r[2] != 4 || sunRow.empty() || sunRow[0] != r[0] || sunRow[1] != r[1])
            continue;
        const auto unit = [](double ra, double dec) {
            return VectorND<double, 3>(std::cos(dec * kDeg) * std::cos(ra * kDeg),
                                       std::cos(dec * kDeg) * std::sin(ra * kDeg), std::sin(dec * kDeg));
        };
        const VectorND<double, 3> mars = unit(r[3], r[4]) * r[5];
        const VectorND<double, 3> toSun = unit(sunRow[3], sunRow[4]) * sunRow[5] - mars;
        const VectorND<double, 3> s_ = mars * (1.0 / norm(mars));
        const VectorND<double, 3> east(-s_[1], s_[0], 0.0);
        const VectorND<double, 3> north(-s_[0] * s_[2], -s_[1] * s_[2], s_[0] * s_[0] + s_[1] * s_[1]);
        const double wanted = std::atan2(dot(toSun, east), dot(toSun, north));
        const double got = engine
                               ->getSubSolarPointPositionAngle(JulianDay<TT>(r[0], r[1]), NaifIdBody(499),
                                                               Observer(399, Frame(BCRF{})), models)
                               .data();
        EXPECT_NEAR(std::remainder(got - wanted, 2 * kPi), 0.0, 1e-3) << r[0] << "+" << r[1];
        EXPECT_GT(got, -kPi);
        EXPECT_LE(got, kPi);
        ++compared;
    }
    EXPECT_EQ(compared, 30);
}

// The classical form atan2(sin H, tan phi cos dec - sin dec cos H) fixes the sign: positive west of the
// meridian, negative east, for a northern observer and the Sun.
TEST_F(SkyPlaneTest, ParallacticAngleSignsAndFrame) {
    const AppliedModel models = test::apparentModels(*engine);
    const PosCelestiodetic<Radian, Radian, Km> site(
        PosCelestiodeticRaw<Radian, Radian, Km>(0.0, 45.0 * kDeg, 0.0),
        makeCelestiodeticFramePropertyWGS84());
    Place place;
    place.value = std::get<Pos::Celestiodetic>(Pos(site).coordinates);
    // 2000 March 20 at 09 h and 15 h TT (Sun near the equinox, near the Greenwich meridian at noon).
    const double morning = engine
                               ->getParallacticAngle(JulianDay<TT>(2451623.5, 0.375), Place(NaifIdBody(10)),
                                                     Observer(place, Frame(TrueOfDate{})), models)
                               .data();
    const double afternoon = engine
                                 ->getParallacticAngle(JulianDay<TT>(2451623.5, 0.625), Place(NaifIdBody(10)),
                                                       Observer(place, Frame(TrueOfDate{})), models)
                                 .data();
    EXPECT_LT(morning, 0.0);
    EXPECT_GT(afternoon, 0.0);
    // H = -+45 deg, phi = 45 deg, dec = 0: atan2(sin 45, tan 45 cos 0) = 35.26 deg either way, to the
    // equation of time (-7.5 min, 1.9 deg of H) and the Sun's declination of 0.1 deg.
    EXPECT_NEAR(morning, -std::atan2(std::sin(kPi / 4), 1.0), 1.5 * kDeg);
    EXPECT_NEAR(afternoon, std::atan2(std::sin(kPi / 4), 1.0), 1.5 * kDeg);
    for (const Frame& frame : {Frame(LocalCelestiodeticENU{}), Frame(GCRF{}), Frame(BCRF{})})
        EXPECT_EQ(
            test::runtimeMessage([&] {
                engine->getParallacticAngle(JulianDay<TT>(2451623.5, 0.5), Place(NaifIdBody(10)),
                                            Observer(place, frame), models);
            }),
            "Computation of the parallactic angle requires that the frame of the terrestrial observer is the "
            "frame TrueOfDate");
}

} // namespace
} // namespace orvel
