// The Earth orientation models with the EOP options, on the IERS C04 file of
// data/eop: the four combinations of "polarMotion" and "celestialPoleOffset"
// at a record of the file, against the values printed in the file and
// ERFA's CIO-based composite; and a date outside the table.

#include <erfa.h>
#include <gtest/gtest.h>

#include <string>

#include "FrameEngineFixture.h"
#include "FrameTestUtils.h"
#include "orvel/dataprovider/DefaultDataProviders.h"
#include "orvel/frames/OrientationBodyEarthIAU.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {
namespace {

using test::errorOf;
using Rad = ScalarQuantity<double, Radian>;

constexpr double kAs = 4.84813681109536e-6;

// The row of 2020-01-01 (0h UTC) of eopc04_IAU2000.62-now, arcseconds:
// 2020   1   1  58849   0.076609   0.282358  -0.1771222   0.0004455   0.000348   0.000003 ...
constexpr double kX = 0.076609, kY = 0.282358, kDX = 0.000348, kDY = 0.000003;

std::string engineConfig(bool pole, bool offset) {
    const std::string data = ORVEL_DATA_DIR;
    return R"({"use": "2022.0", "data": {"eopprovider": {"fileSolution": ")" + data +
           R"(/eop/eopc04_IAU2000.62-now", "filePrediction": "", "interpolationPoints": 4,
           "interpolationMethod": "Lagrange"}},
           "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
           "OrientationBody-Earth-IAU2006A": {"polarMotion": )" +
           (pole ? "true" : "false") + R"(, "celestialPoleOffset": )" + (offset ? "true" : "false") + "}}";
}

// Every provider key of the library, the Earth-orientation one included.
void configure(Orvel& engine, bool pole, bool offset) {
    checkInDefaultDataProviders(engine.dataManager.providerFactory);
    engine.loadConfig(test::readerFrom(engineConfig(pole, offset)));
}

TEST(EarthOrientationEop, FourOptionCombinationsOnTheC04File) {
    // The TT instant of 2020-01-01 0h UTC (TAI - UTC = 37 s).
    const JulianDay<TT> tt(JulianDayRaw{2458849.0, 0.5 + 69.184 / 86400.0}, TT());
    for (int combination = 0; combination < 4; ++combination) {
        const bool pole = combination & 1, offset = combination & 2;
        SCOPED_TRACE("polarMotion " + std::to_string(pole) + ", celestialPoleOffset " +
                     std::to_string(offset));
        Orvel engine;
        configure(engine, pole, offset);
        const auto& earth = dynamic_cast<const OrientationBodyEarthIAU2006A&>(
            *engine.getModel("OrientationBody-Earth-IAU2006A"));
        EXPECT_EQ(static_cast<bool>(earth.getEopEvaluator()), pole || offset);

        Rad xp, yp, dX, dY;
        earth.computeEOP(tt, xp, yp, dX, dY);
        // At a record the interpolation gives the printed value; 1e-9" is far
        // below the file's last digit (1e-6").
        EXPECT_NEAR(xp.data(), pole ? kX * kAs : 0.0, 1e-9 * kAs);
        EXPECT_NEAR(yp.data(), pole ? kY * kAs : 0.0, 1e-9 * kAs);
        EXPECT_NEAR(dX.data(), offset ? kDX * kAs : 0.0, 1e-9 * kAs);
        EXPECT_NEAR(dY.data(), offset ? kDY * kAs : 0.0, 1e-9 * kAs);

        // The CIP carries the offsets, the CIO locator of given X, Y does not depend on them.
        double X, Y, bX, bY;
        earth.computeCIP(tt, X, Y);
        earth.getEarthFrameBaseFunctions().computeCIP(tt, bX, bY);
        EXPECT_EQ(X, bX + dX.data());
        EXPECT_EQ(Y, bY + dY.data());
        EXPECT_EQ(earth.computeCIO(tt, bX, bY), eraS06(tt.date1(), tt.date2(), bX, bY));

        // The rotation at the TDB instant against eraC2tcio with the printed values.
        const AppliedModel models(
            engine.getModels({"TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-UT1mTT-FixedDifference"}));
        const JulianDay<TDB> tdb = convertTimeScale(tt, TDB(), models.getSafeGeocentricTTmTDB());
        const Matrix33 m =
            earth.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, tdb, 399, engine, models);
        double x, y, rc2i[3][3], rpom[3][3], rc2t[3][3];
        eraXy06(tt.date1(), tt.date2(), &x, &y);
        x += offset ? kDX * kAs : 0.0;
        y += offset ? kDY * kAs : 0.0;
        eraC2ixys(x, y, eraS06(tt.date1(), tt.date2(), x, y), rc2i);
        eraPom00(pole ? kX * kAs : 0.0, pole ? kY * kAs : 0.0, eraSp00(tt.date1(), tt.date2()), rpom);
        eraC2tcio(rc2i, eraEra00(tt.date1(), tt.date2() - 69.184 / 86400.0), rpom, rc2t);
        // 1e-12 rad: the TT - TDB round trip and the interpolation at the record.
        EXPECT_TRUE(test::matrixNear(test::fromRows(rc2t), m, 1e-12));
    }
}

TEST(EarthOrientationEop, OutsideTheTableTheCorrectionsVanish) {
    Orvel with, without;
    configure(with, true, true);
    configure(without, false, false);
    const AppliedModel models(
        with.getModels({"TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-UT1mTT-FixedDifference"}));
    const JulianDay<TDB> after(JulianDayRaw{2462502.0, 0.5}, TDB()); // 2030, past the file's last record
    auto matrix = [&](Orvel& engine) {
        return dynamic_cast<const OrientationBody&>(*engine.getModel("OrientationBody-Earth-IAU2006A"))
            .computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, after, 399, engine, models);
    };
    EXPECT_TRUE(test::exactlyEqual(matrix(without), matrix(with)));
}

TEST(EarthOrientationEop, OptionsWithoutProviderAreRefusedAtConfiguration) {
    for (const char* section : {R"({"polarMotion": true})", R"({"celestialPoleOffset": true})"}) {
        Orvel engine;
        EXPECT_EQ(errorOf([&] {
                      engine.loadConfig(test::readerFrom(
                          std::string(R"({"data": {}, "OrientationBody-Earth-IAU2000B": )") + section + "}"));
                  }),
                  "No available provider  (DataManager::getProvider)");
    }
}

} // namespace
} // namespace orvel
