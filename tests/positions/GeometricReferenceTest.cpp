// Geometric positions and velocities of body centres against jplephem's
// reading of the same DE405 file (ephem-positions.csv, copied from the shared
// reference set), and the date forms of the facade.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "PositionsTestUtils.h"
#include "orvel/positions/ApparentAngularRadius.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {
namespace {

Orvel& engine() {
    static Orvel* e = [] {
        auto* x = new Orvel;
        test::loadDe405(*x);
        return x;
    }();
    return *e;
}

// Tolerances: 2e-13 relative plus 1e-6 km in position, 1e-9 km/s in velocity
// (two readers of the same Chebyshev records differ only by rounding).
TEST(GeometricReference, BodyCentresAgreeWithJplephem) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ephem-positions.csv");
    std::string line;
    std::getline(in, line);
    const AppliedModel none;
    int checked = 0;
    double maxRel = 0.0;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        double jd0, jd1, p[3], v[3];
        int target, center;
        s >> jd0 >> jd1 >> target >> center >> p[0] >> p[1] >> p[2] >> v[0] >> v[1] >> v[2];
        if (center != 0 && center != 399)
            continue; // 301|3 and 399|3: the Earth-Moon barycentre is no observer of ours
        const JulianDay<TDB> t(jd0, jd1);
        const Observer observer(center, Frame(BCRF{}));
        const PosCartesian<Km> got = engine().getPosGeometric(t, Place(NaifIdBody(target)), observer, none);
        const PosCartesian<Km> vel = engine().getVelGeometric(t, NaifIdBody(target), observer, none);
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got.vector()[i], p[i], 2e-13 * r + 1e-6)
                << target << "|" << center << " at " << jd0 << "+" << jd1;
            EXPECT_NEAR(vel.vector()[i], v[i], 1e-9) << target << "|" << center;
            maxRel = std::max(maxRel, std::fabs(got.vector()[i] - p[i]) / r);
        }
        ++checked;
    }
    EXPECT_GT(checked, 700);
    std::printf("geometric positions: max relative difference %.3e over %d states\n", maxRel, checked);
}

// The UTC form is the TT form at the converted date; the TT velocity is the
// TDB one at the converted date; the apparent radius is asin(R / d) with the
// distance of the airless position (the Moon from the geocentre: about 15').
TEST(GeometricReference, DateFormsAndApparentRadius) {
    const AppliedModel all = test::apparentModels(engine());
    const GregorianCalendarDate<UTC> utc(2020, 3, 20, 3, 50, 0.0, UTC());
    const JulianDay<TT> tt = convertTimeScale(utc, TT(), all.getSafeTAImUTC());
    const Observer geocentre(399, Frame(TrueOfDate{}));
    EXPECT_EQ(engine().getPos(utc, Place(NaifIdBody(301)), geocentre, all).getCartesianKm().vector(),
              engine().getPos(tt, Place(NaifIdBody(301)), geocentre, all).getCartesianKm().vector());
    const JulianDay<TDB> tdb = convertTimeScale(tt, TDB(), all.getSafeGeocentricTTmTDB());
    const Observer bcrf(399, Frame(BCRF{}));
    EXPECT_EQ(engine().getVelGeometric(tt, NaifIdBody(301), bcrf, all).vector(),
              engine().getVelGeometric(tdb, NaifIdBody(301), bcrf, all).vector());
    const ScalarQuantity<double, Km> radius(1737.4);
    const double d = [&] {
        const auto v = engine()
                           .getPos(tt, Place(NaifIdBody(301)), bcrf, all.selectAirlessModels())
                           .getCartesianKm()
                           .vector();
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }();
    const double got =
        internal::getAppAngularRadius(engine(), tt, Place(NaifIdBody(301)), bcrf, radius, all).data();
    EXPECT_DOUBLE_EQ(got, std::asin(1737.4 / d));
    EXPECT_GT(got, 14.0 / 60.0 * 0.017453292519943295);
    EXPECT_LT(got, 17.0 / 60.0 * 0.017453292519943295);
    // Inside the sphere: NaN, no failure.
    EXPECT_TRUE(std::isnan(internal::getAppAngularRadius(engine(), tt, Place(NaifIdBody(301)), bcrf,
                                                         ScalarQuantity<double, Km>(1e6), all)
                               .data()));
}

} // namespace
} // namespace orvel
