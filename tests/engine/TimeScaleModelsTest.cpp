// The computing operations of the time-scale model families.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "EngineTestUtils.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UT1mTTModel.h"

namespace orvel {
namespace {

using test::errorOf;

// A TT-TDB model of the test's own: counts its evaluations and answers with
// the law it is given.
class CountingTTmTDB : public GeocentricTTmTDBModelChild<CountingTTmTDB> {
public:
    explicit CountingTTmTDB(std::function<double(int)> law) : law_(std::move(law)) {}
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>&) const {
        return ScalarQuantity<double, Second>(law_(++evaluations));
    }
    mutable int evaluations = 0;

private:
    std::function<double(int)> law_;
};

const JulianDay<TT> kJ2000TT(JulianDayRaw{2451545.0, 0.0}, TT());

TEST(GeocentricTTmTDB, InversionStopsAtTheFixedPoint) {
    struct Case {
        const char* name;
        std::function<double(int)> law;
        int evaluations;
        double result;
    };
    const std::vector<Case> cases = {
        {"zero", [](int) { return 0.0; }, 1, 0.0},
        {"constant", [](int) { return 1.5e-3; }, 2, 1.5e-3},
        // The change first falls to 2^-52 s at the 11th evaluation.
        {"slow", [](int n) { return n < 11 ? 1e-3 * n : 1e-2; }, 11, 1e-2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingTTmTDB model(c.law);
        EXPECT_EQ(model.compute(kJ2000TT).data(), c.result);
        EXPECT_EQ(model.evaluations, c.evaluations);
    }
}

TEST(GeocentricTTmTDB, InversionThatDoesNotConvergeFailsAfterElevenEvaluations) {
    CountingTTmTDB model([](int n) { return n % 2 ? 1e-3 : -1e-3; });
    const std::string message = errorOf([&] { model.compute(kJ2000TT); });
    EXPECT_EQ(message,
              "src/timescale/ttmtdbmodels (56): no convergence in TT-TDB=f(TT) iterationsLast value: ( [  "
              "1.0000000000000000E-03 , Second ] )Previous value: ( [ -1.0000000000000000E-03 , Second ] )");
    EXPECT_EQ(model.evaluations, 11);
}

TEST(GeocentricTTmTDB, UndefinedDayGivesNaNWithoutError) {
    Orvel engine;
    const auto model = (*engine.modelFactory.find("TimeScale-GeocentricTTmTDB-SOFA"))();
    const auto& sofa = dynamic_cast<const GeocentricTTmTDBModel&>(*model);
    EXPECT_TRUE(std::isnan(sofa.compute(JulianDay<TT>()).data()));
}

// References: ERFA's eraDtdb through python3-erfa, tests/engine/ref/ttmtdb_sofa.py.
TEST(GeocentricTTmTDB, SofaModelAgainstErfa) {
    struct Row {
        double tdb1, tdb2, atTDB_s, tt1, tt2, atTT_s;
    };
    const Row rows[] = {
        {2451545.0, 0.0, 9.9307198943794465e-05, 2451545.0, 0.0, 9.9307198977049521e-05},
        {2451545.0, 0.25, 9.2071392160181044e-05, 2451545.0, 0.25, 9.2071392191034497e-05},
        {2458849.0, 0.5, 0.00010133648961056685, 2458849.0, 0.5, 0.00010133648964526946},
        {2415020.0, 0.125, 2.9606928963844811e-05, 2415020.0, 0.125, 2.9606928974058134e-05},
        {2488070.0, 0.75, 5.4072945459098768e-05, 2488070.0, 0.75, 5.4072945476963865e-05},
    };
    Orvel engine;
    const auto model = (*engine.modelFactory.find("TimeScale-GeocentricTTmTDB-SOFA"))();
    const auto& sofa = dynamic_cast<const GeocentricTTmTDBModel&>(*model);
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.tdb1 << " + " << r.tdb2);
        // Same inputs as the reference: equal to the last bit but for libm rounding (1e-18 s).
        EXPECT_NEAR(sofa.compute(JulianDay<TDB>(JulianDayRaw{r.tdb1, r.tdb2}, TDB())).data(), r.atTDB_s,
                    1e-18);
        // The two inversions split the day differently: 1e-15 s, far below
        // the series' own accuracy of nanoseconds.
        EXPECT_NEAR(sofa.compute(JulianDay<TT>(JulianDayRaw{r.tt1, r.tt2}, TT())).data(), r.atTT_s, 1e-15);
    }
}

TEST(GeocentricTTmTDB, CalcephModelNeedsAnEphemerisProvider) {
    Orvel engine;
    const auto model = (*engine.modelFactory.find("TimeScale-GeocentricTTmTDB-Calcephprovider"))();
    EXPECT_EQ(errorOf([&] { dynamic_cast<const GeocentricTTmTDBModel&>(*model).compute(kJ2000TT); }),
              "No available provider  (DataManager::getProvider)");
}

// UT1 = UTC: UT1-TT = -(TAI-UTC) - 32.184 s, with TAI-UTC = 37 s from
// 2017-01-01, 36 s on 2016-12-30 and 32 s on 2000-01-01 (IERS Bulletin C).
// Days that end with a leap second are left out: UTC quasi Julian days
// stretch them by one second.
TEST(UT1mTT, NoUT1mUTCFollowsTheLeapSeconds) {
    struct Case {
        double utc1, utc2, ut1mtt_s;
    };
    const Case cases[] = {{2457754.5, 0.0, -69.184},
                          {2451544.5, 0.25, -64.184},
                          {2457755.0, 0.49, -69.184},
                          {2457752.5, 0.25, -68.184}};
    Orvel engine;
    const auto model = (*engine.modelFactory.find("TimeScale-UT1mTT-noUT1mUTC"))();
    const auto& noUT1 = dynamic_cast<const UT1mTTModel&>(*model);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.utc1 << " + " << c.utc2);
        // The UT1 form reads the pair as a UTC date.
        const JulianDay<UT1> ut1(JulianDayRaw{c.utc1, c.utc2}, UT1());
        const double atUT1 = noUT1.compute(ut1).data();
        EXPECT_NEAR(atUT1, c.ut1mtt_s, 1e-9); // the day fraction carries ~1e-11 day of rounding
        // The TT instant of that UTC date gives the same difference.
        const JulianDay<TT> tt(makeJulianDayRaw(c.utc1, c.utc2 - c.ut1mtt_s / 86400.0), TT());
        EXPECT_NEAR(noUT1.compute(tt).data(), c.ut1mtt_s, 1e-9);
    }
}

TEST(UT1mTT, FixedDifferenceAndTheModelsWithoutTheirData) {
    Orvel engine;
    engine.loadConfig(test::readerFrom(R"({"data": {}, "use": "2022.0",
        "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.0}})"));
    const JulianDay<UT1> ut1(JulianDayRaw{2451545.0, 0.0}, UT1());
    const auto& fixed =
        dynamic_cast<const UT1mTTModel&>(*engine.getModel("TimeScale-UT1mTT-FixedDifference"));
    EXPECT_EQ(fixed.compute(kJ2000TT).data(), -69.0);
    EXPECT_EQ(fixed.compute(ut1).data(), -69.0);

    const auto& eop = dynamic_cast<const UT1mTTModel&>(*engine.getModel("TimeScale-UT1mTT-EOPUT1mUTC"));
    EXPECT_EQ(errorOf([&] { eop.compute(kJ2000TT); }),
              "No EOP ephemeris is provided : : missing 'eopprovider'");
    EXPECT_EQ(errorOf([&] { eop.compute(ut1); }), "No EOP ephemeris is provided");

    const auto& spline =
        dynamic_cast<const UT1mTTModel&>(*engine.getModel("TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm"));
    for (const std::string& message :
         {errorOf([&] { spline.compute(kJ2000TT); }), errorOf([&] { spline.compute(ut1); })})
        EXPECT_EQ(message, "No Spline/Parabola ephemeris is provided : missing 'ut1mttsplineprovider'");
}

TEST(TAImUTC, UndefinedTAIGivesTheUndefinedUTCDate) {
    Orvel engine;
    const auto model = (*engine.modelFactory.find("TimeScale-TAImUTC-SOFA"))();
    const auto& taimutc = dynamic_cast<const TAImUTCModel&>(*model);
    GregorianCalendarDate<UTC> utc(2000, 1, 1, 0, 0, 0.0, UTC());
    taimutc.compute(JulianDay<TAI>(), utc);
    EXPECT_EQ(utc.data().year, 2147483647);
    EXPECT_EQ(utc.data().minute, 2147483647);
    EXPECT_TRUE(std::isnan(utc.data().second));
}

TEST(TimeZone, IanaModelHasNoZones) {
    Orvel engine;
    const auto model = (*engine.modelFactory.find("TimeScale-TimeZone-IANA"))();
    const auto& zones = dynamic_cast<const TimeZoneModel&>(*model);
    for (const char* name : {"Europe/Paris", "", "UTC"}) {
        EXPECT_FALSE(zones.isTimeZoneSupported(name));
        EXPECT_EQ(errorOf([&] { zones.parseTimeZone(name); }),
                  "Time zone or local calendar dates are not available");
    }
}

} // namespace
} // namespace orvel
