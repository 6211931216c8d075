// The equation of time against an independent computation (ERFA's eraGst06a
// and skyfield's apparent Sun on the same DE405 file, UT1 = UTC as the
// model's UT1-TT here; ref/equation_of_time.py). The Sun's apparent place
// agrees to 2 mas (ApparentReferenceTest), 0.13 ms of time: the tolerance is
// 1 ms. The figures match the almanacs' mean-minus-apparent values, about
// -16 min 27 s on 2026 November 3 and +14 min 10 s on 2026 February 11.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "SuiteHelpers.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/positions/EquationOfTime.h"

namespace orvel {
namespace {

constexpr double kSecondsPerRadian = 86400.0 / 6.283185307179586;

class EquationOfTimeTest : public test::De405Suite {
protected:
    static AppliedModel models() {
        return AppliedModel(engine->getModels(
            {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
             "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
             "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC", "EquationOfTime-Hughes1989"}));
    }
};

TEST_F(EquationOfTimeTest, AgreesWithIndependentComputation) {
    const AppliedModel m = models();
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/equation-of-time.csv");
    std::string line;
    std::getline(in, line);
    int rows = 0;
    double worst = 0.0;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        double jd1, jd2, wanted_s;
        s >> jd1 >> jd2 >> wanted_s;
        const JulianDay<TT> t(jd1, jd2);
        // The frame of the observer plays no part.
        for (const Frame& frame : {Frame(BCRF{}), Frame(EclipticJ2000{})}) {
            const double e = m.getSafeEquationOfTime().compute(t, Observer(399, frame), *engine, m).data();
            EXPECT_GE(e, -3.141592653589793);
            EXPECT_LT(e, 3.141592653589793);
            EXPECT_NEAR(e * kSecondsPerRadian, wanted_s, 1e-3) << jd1 << "+" << jd2;
            worst = std::max(worst, std::fabs(e * kSecondsPerRadian - wanted_s));
        }
        ++rows;
    }
    EXPECT_EQ(rows, 7);
    std::printf("equation of time: max difference %.3g s\n", worst);
}

// A site on the Earth sees the Sun displaced by its parallax (8.8" at most, 0.6 s of RA).
TEST_F(EquationOfTimeTest, TopocentricDiffersByTheSolarParallaxOnly) {
    const AppliedModel m = models();
    const JulianDay<TT> t(2461347.5, 0.25);
    const PosCelestiodetic<Radian, Radian, Km> site(PosCelestiodeticRaw<Radian, Radian, Km>(1.5, 0.3, 0.0),
                                                    makeCelestiodeticFramePropertyWGS84());
    Place place;
    place.value = std::get<Pos::Celestiodetic>(Pos(site).coordinates);
    const Observer topocentric(place, Frame(LocalCelestiodeticENU{}));
    const double geo = m.getSafeEquationOfTime().compute(t, Observer(399, Frame(BCRF{})), *engine, m).data();
    const double topo = m.getSafeEquationOfTime().compute(t, topocentric, *engine, m).data();
    EXPECT_NE(geo, topo);
    EXPECT_LT(std::fabs(geo - topo) * kSecondsPerRadian, 0.6);
}

TEST_F(EquationOfTimeTest, MissingModels) {
    const AppliedModel m = models();
    const JulianDay<TT> t(2461347.5, 0.0);
    const Observer geocentre(399, Frame(BCRF{}));
    const EquationOfTime& model = m.getSafeEquationOfTime();
    for (const AppliedModel& reduced : {m.selectAstrometricModels(), m.selectGeometricModels()})
        EXPECT_EQ(test::runtimeMessage([&] { model.compute(t, geocentre, *engine, reduced); }),
                  "A Light Aberration model is required for the equation of time.");
    // The sidereal time comes first: its models are reported before the aberration model.
    AppliedModel noUT1 = m.selectGeometricModels();
    noUT1.ut1mTT.reset();
    EXPECT_EQ(test::runtimeMessage([&] { model.compute(t, geocentre, *engine, noUT1); }),
              "A TimeScale-UT1mTT model should be provided.");
    AppliedModel noEarth = m;
    noEarth.orientationBody.reset();
    EXPECT_EQ(test::runtimeMessage([&] { model.compute(t, geocentre, *engine, noEarth); }),
              "A OrientationBody model should be provided.");
}

} // namespace
} // namespace orvel
