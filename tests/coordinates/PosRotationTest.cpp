// Directions and vectors carried by the elementary rotation matrices: our
// active rotations by +a against ERFA's rotation of axes by -a (eraRx, eraRy,
// eraRz on the identity, then eraRxp and eraC2s), for random directions and
// angles. Tolerance 2e-15 rad on the angles (a few ulps after one sin/cos
// pair and one atan2), 1e-15 relative on vectors.

#include "orvel/coordinates/PosConversions.h"
#include "orvel/units/Rotation.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace orvel {
namespace {

using Dir = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;
using Rotation = MatrixMN<double, 3, 3> (*)(ScalarQuantity<double, Radian>) noexcept;
using ErfaRotation = void (*)(double, double[3][3]);

double lonDiff(double a, double b) {
    return std::fabs(std::remainder(a - b, 2 * M_PI));
}

TEST(PosRotation, DirectionsAndVectorsTurnAsErfaRotatesItsAxesTheOtherWay) {
    const std::pair<Rotation, ErfaRotation> pairs[] = {
        {matrixRx, eraRx}, {matrixRy, eraRy}, {matrixRz, eraRz}};
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> lonD(-M_PI, M_PI), latD(-1.5, 1.5), angD(-7, 7);
    for (int axis = 0; axis < 3; ++axis)
        for (int n = 0; n < 100; ++n) {
            const double lon = lonD(g), lat = latD(g), a = angD(g);
            double r[3][3], p[3], q[3];
            eraIr(r);
            pairs[axis].second(-a, r);
            eraS2c(lon, lat, p);
            eraRxp(r, p, q);
            double wantLon, wantLat;
            eraC2s(q, &wantLon, &wantLat);

            const MatrixMN<double, 3, 3> m = pairs[axis].first(ScalarQuantity<double, Radian>(a));
            const Dir d = m * Dir(lon, lat);
            EXPECT_LE(lonDiff(d.lon(), wantLon), 2e-15) << "axis " << axis << " a " << a;
            EXPECT_NEAR(d.lat(), wantLat, 2e-15) << "axis " << axis << " a " << a;

            const PosCartesian<Km> v = m * PosCartesian<Km>(1e8 * p[0], 1e8 * p[1], 1e8 * p[2]);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(v.vector()[i], 1e8 * q[i], 1e8 * 1e-15) << "axis " << axis << " element " << i;
        }
}

TEST(PosRotation, AQuarterTurnAboutZAddsToTheLongitude) {
    const Dir d = matrixRz(ScalarQuantity<double, Radian>(M_PI / 2)) * Dir(0.25, -0.5);
    EXPECT_NEAR(d.lon(), 0.25 + M_PI / 2, 2e-15);
    EXPECT_NEAR(d.lat(), -0.5, 2e-15);
}

} // namespace
} // namespace orvel
