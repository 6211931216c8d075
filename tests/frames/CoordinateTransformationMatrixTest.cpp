// The elementary frame steps: the local east-north-up geometry, the identity
// between BCRF and GCRF, and the exact transposes and base forms of every
// step, at several dates and for the three IAU models.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestUtils.h"
#include "orvel/frames/CoordinateTransformationMatrix.h"

namespace orvel {
namespace {

using test::exactlyEqual;
using test::exactTranspose;
using test::matrixNear;

// Angles are in radians. The rows of wanted are the east, north and up axes in body-fixed
// coordinates, so at the origin they read +y, +z, +x.
struct EnuCase {
    const char* name;
    double lon, lat;
    Matrix33 wanted;
    double tol; // the rounding of sin and cos at the double multiples of pi/2
};

// At a pole the longitude still settles which way east points. For the south pole at longitude 180
// degrees, east is (-sin lon, cos lon, 0) = (0, -1, 0) and north is (-1, 0, 0). That row has the
// wider tolerance because the sine of the double nearest pi is about 1.2e-16, already above the
// 1e-16 that covers the cosine of halfPi (about 6e-17).
TEST(FrameSteps, EastNorthUpRowsAtTheCardinalPoints) {
    const double halfPi = 1.5707963267948966;
    const std::vector<EnuCase> cases = {
        {"origin", 0.0, 0.0, Matrix33(0., 1., 0., 0., 0., 1., 1., 0., 0.), 1e-16},
        {"north pole", 0.0, halfPi, Matrix33(0., 1., 0., -1., 0., 0., 0., 0., 1.), 1e-16},
        {"90 E on the equator", halfPi, 0.0, Matrix33(-1., 0., 0., 0., 0., 1., 0., 1., 0.), 1e-16},
        {"south pole, 180", 2 * halfPi, -halfPi, Matrix33(0., -1., 0., -1., 0., 0., 0., 0., -1.), 2e-16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(matrixNear(c.wanted,
                               computeCoordinateTransformationMatrix(BodyFixed{}, LocalCelestiodeticENU{},
                                                                     Radians(c.lon), Radians(c.lat)),
                               c.tol));
    }
}

TEST(FrameSteps, EastNorthUpRowsAtAnySite) {
    // The longitudes include negative values and one beyond pi, so neither the -pi..pi nor the
    // 0..2pi convention is presumed. Latitudes stay inside +-pi/2.
    for (double lon : {-3.0, -1.2, 0.3, 2.0, 6.1})
        for (double lat : {-1.4, -0.5, 0.0, 0.7, 1.5}) {
            const Matrix33 m = computeCoordinateTransformationMatrix(BodyFixed{}, LocalCelestiodeticENU{},
                                                                     Radians(lon), Radians(lat));
            const double sl = std::sin(lon), cl = std::cos(lon), sp = std::sin(lat), cp = std::cos(lat);
            // East, North and Up written out; 1e-16 covers the cos(pi/2) terms and rounding.
            const Matrix33 wanted(-sl, cl, 0.0, -sp * cl, -sp * sl, cp, cp * cl, cp * sl, sp);
            EXPECT_TRUE(matrixNear(wanted, m, 2e-16)) << lon << " " << lat;
        }
    // Element (0, 0) is -sin(lon) and depends on the longitude alone, so a NaN longitude has to
    // show up there even though the latitude is valid.
    const Matrix33 nan = computeCoordinateTransformationMatrix(BodyFixed{}, LocalCelestiodeticENU{},
                                                               Radians(std::nan("")), Radians(0.5));
    EXPECT_TRUE(std::isnan(nan(0, 0)));
}

TEST(FrameSteps, BcrfAndGcrfShareTheirAxes) {
    // The model set is passed only because the signature asks for it. The comparison is exact,
    // without a tolerance, so the step may not pick up even a rounding error.
    const ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A> base;
    EXPECT_TRUE(
        exactlyEqual(Matrix33::identity(), computeCoordinateTransformationMatrix(BCRF{}, GCRF{}, base)));
    EXPECT_TRUE(
        exactlyEqual(Matrix33::identity(), computeCoordinateTransformationMatrix(GCRF{}, BCRF{}, base)));
}

using Step =
    std::function<Matrix33(const JulianDay<TT>&, const JulianDay<UT1>&, const ReferenceFrameBaseFunctions&)>;
// One signature for all steps lets a single loop run them; a step that needs no UT1, or no date at
// all, ignores those arguments. The two base forms are given together or left out together,
// because the loop tests only baseForward before it calls both, and calling an empty std::function
// throws std::bad_function_call.
struct StepPair {
    const char* name;
    Step forward, reverse;
    Step baseForward, baseReverse; // empty where no base form exists
};

const Radians xp(1.2e-6), yp(2.1e-6), dX(3e-10), dY(-2e-10);

std::vector<StepPair> stepPairs() {
    using TTd = const JulianDay<TT>&;
    using UTd = const JulianDay<UT1>&;
    using B = const ReferenceFrameBaseFunctions&;
    // An empty {} in the third and fourth place becomes an empty Step, which marks a pair without
    // base forms. The lambdas need no capture, since xp, yp, dX and dY live at namespace scope.
    return {
        {"GCRF-TrueOfDate",
         [](TTd t, UTd, B b) { return computeCoordinateTransformationMatrix(GCRF{}, TrueOfDate{}, t, b); },
         [](TTd t, UTd, B b) { return computeCoordinateTransformationMatrix(TrueOfDate{}, GCRF{}, t, b); },
         [](TTd t, UTd, B b) { return computeBaseTransformationMatrix(GCRF{}, TrueOfDate{}, t, b); },
         [](TTd t, UTd, B b) { return computeBaseTransformationMatrix(TrueOfDate{}, GCRF{}, t, b); }},
        {"BCRF-TrueOfDate",
         [](TTd t, UTd, B b) { return computeCoordinateTransformationMatrix(BCRF{}, TrueOfDate{}, t, b); },
         [](TTd t, UTd, B b) { return computeCoordinateTransformationMatrix(TrueOfDate{}, BCRF{}, t, b); },
         {},
         {}},
        {"BCRF-MeanJ2000",
         [](TTd, UTd, B b) { return computeCoordinateTransformationMatrix(BCRF{}, MeanJ2000{}, b); },
         [](TTd, UTd, B b) { return computeCoordinateTransformationMatrix(MeanJ2000{}, BCRF{}, b); },
         [](TTd, UTd, B b) { return computeBaseTransformationMatrix(BCRF{}, MeanJ2000{}, b); },
         [](TTd, UTd, B b) { return computeBaseTransformationMatrix(MeanJ2000{}, BCRF{}, b); }},
        {"MeanJ2000-EclipticJ2000",
         [](TTd, UTd, B b) { return computeCoordinateTransformationMatrix(MeanJ2000{}, EclipticJ2000{}, b); },
         [](TTd, UTd, B b) { return computeCoordinateTransformationMatrix(EclipticJ2000{}, MeanJ2000{}, b); },
         [](TTd, UTd, B b) { return computeBaseTransformationMatrix(MeanJ2000{}, EclipticJ2000{}, b); },
         [](TTd, UTd, B b) { return computeBaseTransformationMatrix(EclipticJ2000{}, MeanJ2000{}, b); }},
        {"BCRF-EclipticJ2000",
         [](TTd, UTd, B b) { return computeCoordinateTransformationMatrix(BCRF{}, EclipticJ2000{}, b); },
         [](TTd, UTd, B b) { return computeCoordinateTransformationMatrix(EclipticJ2000{}, BCRF{}, b); },
         [](TTd, UTd, B b) { return computeBaseTransformationMatrix(BCRF{}, EclipticJ2000{}, b); },
         [](TTd, UTd, B b) { return computeBaseTransformationMatrix(EclipticJ2000{}, BCRF{}, b); }},
        {"GCRF-EclipticJ2000",
         [](TTd t, UTd, B b) { return computeCoordinateTransformationMatrix(GCRF{}, EclipticJ2000{}, t, b); },
         [](TTd t, UTd, B b) { return computeCoordinateTransformationMatrix(EclipticJ2000{}, GCRF{}, t, b); },
         {},
         {}},
        {"BCRF-EclipticMeanOfDate",
         [](TTd t, UTd, B b) {
             return computeCoordinateTransformationMatrix(BCRF{}, EclipticMeanOfDate{}, t, b);
         },
         [](TTd t, UTd, B b) {
             return computeCoordinateTransformationMatrix(EclipticMeanOfDate{}, BCRF{}, t, b);
         },
         {},
         {}},
        {"BCRF-EclipticTrueOfDate",
         [](TTd t, UTd, B b) {
             return computeCoordinateTransformationMatrix(BCRF{}, EclipticTrueOfDate{}, t, b);
         },
         [](TTd t, UTd, B b) {
             return computeCoordinateTransformationMatrix(EclipticTrueOfDate{}, BCRF{}, t, b);
         },
         {},
         {}},
        {"BCRF-BodyFixed",
         [](TTd t, UTd u, B b) {
             return computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, t, u, xp, yp, dX, dY, b);
         },
         [](TTd t, UTd u, B b) {
             return computeCoordinateTransformationMatrix(BodyFixed{}, BCRF{}, t, u, xp, yp, dX, dY, b);
         },
         [](TTd t, UTd u, B b) {
             // The base form takes the same frames and arguments as the forward step, yet the test
             // below expects the matrix of the reverse one. A new entry has to keep baseForward
             // and baseReverse in this order.
             return computeBaseTransformationMatrix(BCRF{}, BodyFixed{}, t, u, xp, yp, dX, dY, b);
         },
         [](TTd t, UTd u, B b) {
             return computeBaseTransformationMatrix(BodyFixed{}, BCRF{}, t, u, xp, yp, dX, dY, b);
         }},
    };
}

// Built once on the first call and shared by the tests through the reference. The order matters:
// one test takes the IAU 2006A set by its index 2, so a new set belongs at the end.
const std::vector<std::shared_ptr<ReferenceFrameBaseFunctions>>& baseSets() {
    static const std::vector<std::shared_ptr<ReferenceFrameBaseFunctions>> sets = {
        std::make_shared<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>(),
        std::make_shared<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>(),
        std::make_shared<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>(),
    };
    return sets;
}

// Each model set is combined with each test date and each pair, the pairs without a date
// dependence included.
TEST(FrameSteps, ReverseIsTheExactTransposeAndBaseFormsAreTheReverseSteps) {
    const Matrix33 identity = Matrix33::identity();
    for (const auto& base : baseSets())
        for (const auto& d : test::testDates())
            for (const auto& pair : stepPairs()) {
                SCOPED_TRACE(pair.name);
                const JulianDay<TT> tt = test::ttOf(d);
                const JulianDay<UT1> ut1 = test::ut1Of(d);
                const Matrix33 f = pair.forward(tt, ut1, *base);
                const Matrix33 r = pair.reverse(tt, ut1, *base);
                // Once r is exactly the transpose of f, the product f * r below is f times its own
                // transpose, so it checks that the rows of f are orthogonal and of unit length.
                EXPECT_TRUE(exactTranspose(f, r));
                // A rotation: M M^T = I to 1e-15.
                EXPECT_TRUE(matrixNear(identity, f * r, 1e-15));
                // The comparison is crossed on purpose: the base form from A to B equals the
                // coordinate step from B to A. Both go through the same arithmetic or a plain
                // transpose, so equality is exact.
                if (pair.baseForward) {
                    EXPECT_TRUE(exactlyEqual(r, pair.baseForward(tt, ut1, *base)));
                    EXPECT_TRUE(exactlyEqual(f, pair.baseReverse(tt, ut1, *base)));
                }
            }
}

TEST(FrameSteps, GcrfStepsEqualTheirBcrfCounterparts) {
    for (const auto& base : baseSets())
        for (const auto& d : test::testDates()) {
            const JulianDay<TT> tt = test::ttOf(d);
            EXPECT_TRUE(exactlyEqual(computeCoordinateTransformationMatrix(BCRF{}, TrueOfDate{}, tt, *base),
                                     computeCoordinateTransformationMatrix(GCRF{}, TrueOfDate{}, tt, *base)));
            // The GCRF step takes a date and the BCRF step does not. Exact equality at every test
            // date therefore also shows that the date leaves the result unchanged.
            EXPECT_TRUE(
                exactlyEqual(computeCoordinateTransformationMatrix(BCRF{}, EclipticJ2000{}, *base),
                             computeCoordinateTransformationMatrix(GCRF{}, EclipticJ2000{}, tt, *base)));
        }
}

TEST(FrameSteps, TrueEclipticOfDateTurnsTheMeanOneByTheNutationInLongitude) {
    const auto& base = *baseSets()[2];
    // The two parts add up to JD 2458849.5, which is 2020-01-01 0h in TT.
    const JulianDay<TT> tt(JulianDayRaw{2458849.0, 0.5}, TT());
    const Matrix33 mean = computeCoordinateTransformationMatrix(BCRF{}, EclipticMeanOfDate{}, tt, base);
    const Matrix33 tru = computeCoordinateTransformationMatrix(BCRF{}, EclipticTrueOfDate{}, tt, base);
    // Both matrices start from BCRF, so the transpose of the mean one leads back to BCRF and the
    // true one leads on from there. What BCRF contributes cancels, and only the turn between the
    // two ecliptic frames is left.
    const Matrix33 d = tru * transpose(mean); // mean ecliptic of date -> true
    // Taken from the same model set and instant as the matrices, so the comparison is with the
    // model's own angle and not with a tabulated one.
    const double dpsi = std::get<0>(base.computeNutationAngle(tt));
    // An active rotation about the ecliptic pole by +dpsi (about -17").
    EXPECT_NEAR(d(1, 0), std::sin(dpsi), 1e-15);
    EXPECT_NEAR(d(0, 1), -std::sin(dpsi), 1e-15);
    // The third axis stays where it is: both frames share the ecliptic pole, so nutation changes
    // longitudes here and leaves latitudes alone.
    EXPECT_NEAR(d(2, 2), 1.0, 1e-15);
    EXPECT_NEAR(d(0, 2), 0.0, 1e-15);
}

} // namespace
} // namespace orvel
