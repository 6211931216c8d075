// Body orientation from the Euler angles of the ephemeris files, through the
// engine's ephemeris provider: a synthetic binary PCK segment of constant
// angles, and the DE405 lunar librations in their two file formats.

#include <erfa.h>
#include <gtest/gtest.h>

#include <string>

#include "FrameEngineFixture.h"
#include "FrameTestUtils.h"
#include "ephemfile/support/FileWriters.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/units/Rotation.h"

namespace orvel {
namespace {

using test::errorOf;
using test::exactlyEqual;
using test::exactTranspose;
using test::matrixNear;
using Radians = ScalarQuantity<double, Radian>;

std::string engineWith(const std::string& files) {
    return R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "files": [)" + files +
           R"(], "planetcenter": []}}})";
}

const OrientationBody& calceph(const Orvel& engine) {
    return dynamic_cast<const OrientationBody&>(*engine.getModel("OrientationBody-Calcephprovider"));
}

TEST(OrientationBodyCalceph, ConstantAnglesGiveTheThreeOneThreeRotation) {
    const double phi = 0.3, theta = 0.4, psi = -2.5; // radians
    ephemtest::DafSegment segment;
    segment.target = 2000433; // a body no other kernel orients
    segment.frame = 1;
    segment.type = 2;
    segment.startSec = -100 * 86400.0;
    segment.endSec = 100 * 86400.0;
    // One record of degree 0: each angle is its constant coefficient, exactly.
    segment.array = ephemtest::chebyshevArray(segment.startSec, 200 * 86400.0, 1, 1, 3, [&](int, int k, int) {
        return k == 0 ? phi : k == 1 ? theta : psi;
    });
    ephemtest::DafSpec daf;
    daf.pck = true;
    daf.segments = {segment};
    ephemtest::TempFile file("frames_constant_angles.bpc", ephemtest::writeDaf(daf));

    Orvel engine;
    engine.loadConfig(test::readerFrom(engineWith("\"" + file.path() + "\"")));
    const AppliedModel none;
    for (double fraction : {0.0, 0.25, 0.75}) {
        const JulianDay<TDB> date(JulianDayRaw{2451545.0 + 10 * fraction, fraction}, TDB());
        const Matrix33 toBody = calceph(engine).computeCoordinateTransformationMatrix(
            BCRF{}, BodyFixed{}, date, 2000433, engine, none);
        EXPECT_TRUE(exactlyEqual(
            matrixRz(Radians(-psi)) * matrixRx(Radians(-theta)) * matrixRz(Radians(-phi)), toBody));
        // ERFA's rotations of axes R3(psi) R1(theta) R3(phi): the same matrix to rounding.
        double r[3][3];
        eraIr(r);
        eraRz(phi, r);
        eraRx(theta, r);
        eraRz(psi, r);
        EXPECT_TRUE(matrixNear(test::fromRows(r), toBody, 2e-16));
        EXPECT_TRUE(exactTranspose(toBody, calceph(engine).computeCoordinateTransformationMatrix(
                                               BodyFixed{}, BCRF{}, date, 2000433, engine, none)));
    }
    // A body the file does not orient: the provider's failure passes through.
    const JulianDay<TDB> j2000(JulianDayRaw{2451545.0, 0.0}, TDB());
    EXPECT_NE(errorOf([&] {
                  calceph(engine).computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, j2000, 499,
                                                                        engine, none);
              }),
              "no exception");
}

TEST(OrientationBodyCalceph, LunarLibrationsOfBothDe405FormatsAgree) {
    const std::string dir = std::string(ORVEL_DATA_DIR) + "/ephem/";
    Orvel pck, de;
    pck.loadConfig(test::readerFrom(engineWith("\"" + dir + "de405_1960_2060.bpc\"")));
    de.loadConfig(test::readerFrom(engineWith("\"" + dir + "lnxp1960p2060.405\"")));
    const AppliedModel none;
    const double dates[][2] = {
        {2437300.0, 0.5}, {2444000.0, 0.0}, {2451545.0, 0.0}, {2458849.0, 0.623456789}, {2469000.0, 0.9}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d[0] + d[1]);
        const JulianDay<TDB> date(JulianDayRaw{d[0], d[1]}, TDB());
        const Matrix33 a =
            calceph(pck).computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date, 301, pck, none);
        const Matrix33 b =
            calceph(de).computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date, 301, de, none);
        // The same Chebyshev coefficients in two containers: 1e-14 covers the
        // rounding of the time arguments (a 1e-14 rad turn is 0.02 mm on the Moon).
        EXPECT_TRUE(matrixNear(a, b, 1e-14));
        EXPECT_TRUE(matrixNear(Matrix33::identity(), a * transpose(a), 1e-15));
        // The built-in collection orients the Moon by the ephemeris angles.
        const OrientationBody& collection =
            dynamic_cast<const OrientationBody&>(*pck.getModel("OrientationBody-Collection"));
        EXPECT_TRUE(exactlyEqual(
            a, collection.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date, 301, pck, none)));
    }
}

TEST(OrientationBodyCalceph, NeedsAnEphemerisProvider) {
    Orvel engine;
    engine.loadConfig(test::readerFrom(R"({"use": "2022.0", "data": {}})"));
    const JulianDay<TDB> date(JulianDayRaw{2451545.0, 0.0}, TDB());
    for (int direction = 0; direction < 2; ++direction)
        EXPECT_EQ(errorOf([&] {
                      if (direction == 0)
                          calceph(engine).computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date,
                                                                                301, engine, AppliedModel());
                      else
                          calceph(engine).computeCoordinateTransformationMatrix(BodyFixed{}, BCRF{}, date,
                                                                                301, engine, AppliedModel());
                  }),
                  "No available provider  (DataManager::getProvider)");
    EXPECT_EQ(calceph(engine).getOrientationBodyEarth(), nullptr);
}

} // namespace
} // namespace orvel
