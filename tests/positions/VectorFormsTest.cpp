// The vector forms over dates: element by element equal to the single-date
// forms for date counts on both sides of the 30-dates-per-block threshold and
// several thread budgets; a failing date rethrown after the join with the
// budget given back.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SuiteHelpers.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/ProjTan.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/positions/EquationOfTime.h"

#include <erfa.h>

namespace orvel {
namespace {

// Runs the engine's calls on whole vectors of TT dates and checks each result against a reference:
// the matching single-date call, an ERFA routine called here, or a plain numeric bound. The
// fixture builds one engine and one model selection per suite, and the tests share both through
// static pointers. Dates come from one generator, so a failing index can be reproduced from its
// number alone. The thread budget lives outside the engine, so the tests that vary it hold it in a
// scoped guard and read it back after the calls.
constexpr double kPi = 3.141592653589793;

// Sets the thread budget for the scope of a test and gives the old one back.
class Budget {
public:
    // The count is changed by differences, so the whole current value is taken off before n is
    // added; the budget then reads n whatever it was before.
    explicit Budget(std::uint32_t n) : saved_(execution::getConcurrency()) {
        execution::decreaseConcurrency(saved_);
        execution::increaseConcurrency(n);
    }
    // Takes off what is current now, not the n of the constructor, so the old value comes back
    // even if the scope left a different count.
    ~Budget() {
        execution::decreaseConcurrency(execution::getConcurrency());
        execution::increaseConcurrency(saved_);
    }

private:
    std::uint32_t saved_;
};

// Date i is 2455197.5 + 0.37 i, with the whole offset in the second part: i = 120 gives 44.4 days.
// The step is not a divisor of a day, so the time of day changes from one date to the next. n = 0
// gives an empty vector.
std::vector<JulianDay<TT>> datesOf(std::size_t n) {
    std::vector<JulianDay<TT>> dates;
    for (std::size_t i = 0; i < n; ++i)
        dates.emplace_back(2455197.5, 0.37 * i);
    return dates;
}

class VectorFormsTest : public test::De405Suite {
protected:
    // Hides the base's static function of the same name, so the base must be called explicitly,
    // and first: getModels needs the engine it creates.
    static void SetUpTestSuite() {
        De405Suite::SetUpTestSuite();
        models = new AppliedModel(
            engine->getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                               "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                               "OrientationBody-Collection", "TimeScale-UT1mTT-noUT1mUTC",
                               "EquationOfTime-Hughes1989", "SubObserverPoint-Surface",
                               "SubSolarPoint-Center", "AirMass-Pickering2002", "Refraction-Radau"}));
    }
    // Reverse order of the set-up: the models go before the engine they were obtained from.
    static void TearDownTestSuite() {
        delete models;
        models = nullptr;
        De405Suite::TearDownTestSuite();
    }
    // Owned by the fixture; valid only between the suite's set-up and tear-down.
    static AppliedModel* models;
};
AppliedModel* VectorFormsTest::models = nullptr;

TEST_F(VectorFormsTest, EqualToTheSingleDateFormsForEveryBudget) {
    ASSERT_TRUE(engine->parallelAllowed);
    const AppliedModel& m = *models;
    const Observer geocentre(399, Frame(TrueOfDate{}));
    const Place mars(NaifIdBody(4));
    const Place sun(NaifIdBody(10));
    const ProjTan tan;
    for (std::uint32_t budget : {1u, 2u, 3u, 4u}) {
        // Built anew for each budget, so the old value is back before the next one is saved.
        const Budget scoped(budget);
        // In groups of 30, 59 dates hold one full group, 60 hold two, and 121 hold four with one
        // date over. For 0 the element loop does not run, leaving the size and budget checks.
        for (std::size_t n : {0u, 29u, 59u, 60u, 61u, 121u}) {
            const std::vector<JulianDay<TT>> dates = datesOf(n);
            const auto elong = engine->getElongation(dates, mars, sun, geocentre, m);
            const auto eot = engine->getEquationOfTime(dates, geocentre, m);
            const auto sop = engine->getSubObserverPoint(dates, NaifIdBody(499), geocentre, m);
            const auto defect =
                engine->getDefectIlluminationPositionAngle(dates, NaifIdBody(499), geocentre, m);
            const auto diff = engine->getPosDiffDelta(dates, mars, sun, geocentre, m);
            const auto plane = engine->getPosPlane(dates, NaifIdBody(301), NaifIdBody(10), geocentre, tan, m);
            const auto era = engine->getEarthRotationAngle(dates, m);
            const auto eo = engine->getEquationOfTheOrigins(dates, m);
            const auto nut = engine->getNutationAngle(dates, m);
            // ASSERT, not EXPECT: the loop below indexes up to n, and a short vector would be read
            // past its end.
            ASSERT_EQ(elong.size(), n);
            ASSERT_EQ(eot.size(), n);
            ASSERT_EQ(sop.size(), n);
            ASSERT_EQ(nut.size(), n);
            // Threads taken by the vector calls must have been handed back by the time they
            // return.
            EXPECT_EQ(execution::getConcurrency(), budget);
            for (std::size_t i = 0; i < n; ++i) {
                const JulianDay<TT>& t = dates[i];
                EXPECT_EQ(elong[i].data(), engine->getElongation(t, mars, sun, geocentre, m).data()) << i;
                // The single-date reference here is the model's own compute, not an engine call.
                EXPECT_EQ(eot[i].data(), m.getSafeEquationOfTime().compute(t, geocentre, *engine, m).data())
                    << i;
                EXPECT_EQ(sop[i].getLonLatDistRadianKm().lon(),
                          engine->getSubObserverPoint(t, NaifIdBody(499), geocentre, m)
                              .getLonLatDistRadianKm()
                              .lon());
                const double p =
                    engine->getSubSolarPointPositionAngle(t, NaifIdBody(499), geocentre, m).data();
                // The reference is the single-date subsolar angle moved by pi away from zero,
                // without a wrap: 0.5 gives 3.64 and -0.5 gives -3.64.
                EXPECT_EQ(defect[i].data(), p < 0 ? p - kPi : p + kPi) << i;
                const auto d = engine->getPosDiffDelta(t, mars, sun, geocentre, m);
                EXPECT_EQ(diff[i].first(), d.first());
                EXPECT_EQ(diff[i].second(), d.second());
                const Pos one = engine->getPosPlane(t, NaifIdBody(301), NaifIdBody(10), geocentre, tan, m);
                // std::get throws if the result holds another coordinate kind, so these lines also
                // check the kind.
                const auto& a = std::get<Pos::PlaneCartesian>(plane[i].coordinates);
                const auto& b = std::get<Pos::PlaneCartesian>(one.coordinates);
                EXPECT_EQ(std::get<double>(a.first()), std::get<double>(b.first())) << i;
                EXPECT_EQ(std::get<double>(a.second()), std::get<double>(b.second())) << i;
                EXPECT_TRUE(plane[i].frame == Frame(TrueOfDate{}));
                // The origins equation and the rotation angle are only bounded here; their values
                // are compared with ERFA in EarthAnglesAgreeWithErfa.
                EXPECT_LE(std::fabs(eo[i].data()), 2 * kPi);
                EXPECT_GE(era[i].data(), 0.0);
                EXPECT_LT(era[i].data(), 2 * kPi);
            }
        }
    }
}

// A date outside the ephemeris (2100) fails; the failure reaches the caller after the blocks are joined.
TEST_F(VectorFormsTest, FailureAtOneDateIsRethrownAndTheBudgetRestored) {
    const AppliedModel& m = *models;
    const Observer geocentre(399, Frame(BCRF{}));
    for (std::uint32_t budget : {1u, 3u}) {
        const Budget scoped(budget);
        // The first, an inner and the last index of 121 dates; the other dates stay valid.
        for (std::size_t bad : {0u, 45u, 120u}) {
            std::vector<JulianDay<TT>> dates = datesOf(121);
            dates[bad] = JulianDay<TT>(2488069.5, 0.0);
            std::string message;
            try {
                engine->getElongation(dates, Place(NaifIdBody(4)), Place(NaifIdBody(10)), geocentre, m);
            } catch (const std::exception& e) {
                message = e.what();
            }
            // The string stays empty if nothing is thrown, so this line detects a missing
            // exception.
            EXPECT_FALSE(message.empty()) << bad;
            std::string single;
            try {
                engine->getElongation(dates[bad], Place(NaifIdBody(4)), Place(NaifIdBody(10)), geocentre, m);
            } catch (const std::exception& e) {
                single = e.what();
            }
            // The caller must see the same text as from the single-date call, not a message about
            // the parallel run.
            EXPECT_EQ(message, single);
            EXPECT_EQ(execution::getConcurrency(), budget);
        }
    }
}

// The Earth angles against ERFA called here directly: IAU 2006A (eraEra00, eraGmst06, eraGst06a,
// eraNut06a) with UT1 = UTC (eraTttai, eraTaiutc), as the models of the fixture. The same routines and
// the same UT1, so agreement to 1e-15 rad beside the wrap of the origins equation.
TEST_F(VectorFormsTest, EarthAnglesAgreeWithErfa) {
    const AppliedModel& m = *models;
    const std::vector<JulianDay<TT>> dates = datesOf(61);
    const auto era = engine->getEarthRotationAngle(dates, m);
    const auto gmst = engine->getGreenwichMeanSiderealTime(dates, m);
    const auto gast = engine->getGreenwichApparentSiderealTime(dates, m);
    const auto eo = engine->getEquationOfTheOrigins(dates, m);
    const auto nut = engine->getNutationAngle(dates, m);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const double tt1 = dates[i].date1(), tt2 = dates[i].date2();
        double tai1, tai2, utc1, utc2;
        ASSERT_EQ(eraTttai(tt1, tt2, &tai1, &tai2), 0);
        // The resulting UTC pair is passed below wherever ERFA expects UT1.
        ASSERT_EQ(eraTaiutc(tai1, tai2, &utc1, &utc2), 0);
        EXPECT_NEAR(era[i].data(), eraEra00(utc1, utc2), 1e-12) << i;
        EXPECT_NEAR(gmst[i].data(), eraGmst06(utc1, utc2, tt1, tt2), 1e-12) << i;
        EXPECT_NEAR(gast[i].data(), eraGst06a(utc1, utc2, tt1, tt2), 1e-12) << i;
        // Both angles lie in [0, 2 pi) and their difference is not wrapped. Just after GAST passes
        // zero it jumps by a turn: ERA 6.282 and GAST 0.001 give 6.281 instead of about -0.002,
        // and the engine must return that same value.
        EXPECT_NEAR(eo[i].data(), eraEra00(utc1, utc2) - eraGst06a(utc1, utc2, tt1, tt2), 1e-12) << i;
        double dpsi, deps;
        eraNut06a(tt1, tt2, &dpsi, &deps);
        EXPECT_NEAR(std::get<0>(nut[i]).data(), dpsi, 1e-15) << i;
        EXPECT_NEAR(std::get<1>(nut[i]).data(), deps, 1e-15) << i;
    }
}

TEST_F(VectorFormsTest, LocalSiderealTimeNeedsASite) {
    const AppliedModel& m = *models;
    const std::vector<JulianDay<TT>> dates = datesOf(3);
    try {
        engine->getLocalApparentSiderealTime(dates, Observer(399, Frame(BCRF{})), m);
        // Reached only if the call above did not throw.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The observer should have a celestiodetic position");
    }
    // A site at longitude 0 has GAST itself: LAST - GMST is the equation of the equinoxes (about 1 s).
    const PosCelestiodetic<Radian, Radian, Km> site(PosCelestiodeticRaw<Radian, Radian, Km>(0.0, 0.5, 0.0),
                                                    makeCelestiodeticFramePropertyWGS84());
    Place place;
    place.value = std::get<Pos::Celestiodetic>(Pos(site).coordinates);
    const auto last = engine->getLocalApparentSiderealTime(dates, Observer(place, Frame(BCRF{})), m);
    const auto gmst = engine->getGreenwichMeanSiderealTime(dates, m);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        EXPECT_GE(last[i].data(), 0.0);
        EXPECT_LT(last[i].data(), 2 * kPi);
        // The remainder brings the difference into [-pi, pi], so a pair on either side of the
        // wrap, such as 0.00003 and 6.28316, still compares as close. The limit of 1e-4 rad is
        // about 1.4 s of time.
        EXPECT_LT(std::fabs(std::remainder(last[i].data() - gmst[i].data(), 2 * kPi)), 1e-4);
    }
}

} // namespace
} // namespace orvel
