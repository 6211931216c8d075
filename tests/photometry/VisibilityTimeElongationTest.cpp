// "Visibility-Time" and "Visibility-Elongation": every day of 2021 at Paris
// against skyfield (ref/time_elongation_reference.py), the polar day and
// night, the order of the always-above and always-below decisions, the
// per-target entries and the errors.
#include <cmath>

#include "horizon/HorizonTestUtils.h"
#include "orvel/photometry/Visibility.h"
#include "positions/SuiteHelpers.h"

namespace orvel::test {
namespace {

using Time = VisibilityTime;
using Elongation = VisibilityElongation;
using Status = RiseSetStatus<JulianDay<TT>>;

const ScalarQuantity<double, Second> kAccuracy(1.0);
const ScalarQuantity<double, Minute> kDelay(15.0);

class VisibilityTimeElongationTest : public HorizonSuite {
protected:
    // The conventions of the horizon references: 34' of horizontal
    // refraction, the Sun's upper limb 16' above its centre.
    AppliedModel riseSetModels() const {
        return horizonModels(*engine, {"Refraction-Nautical", "RiseSet-FixedSize"});
    }
    Status horizonStatus(JulianDay<TT> t, int body, const Observer& observer) const {
        return engine
            ->getRiseSet({t, t + ScalarQuantity<double, Day>(1.0)}, Place(body), observer,
                         {RiseSetPhenomena::Rise, RiseSetPhenomena::Set},
                         body == 10 ? RiseSetDisk::UpperLimb : RiseSetDisk::Center, kAccuracy,
                         riseSetModels())
            .at(0);
    }
    const Observer paris = siteObserver(48.8566, 2.3522);
    const Observer tromso = siteObserver(69.65, 18.96);
};

// Exact booleans; the script leaves out (-1) the days whose deciding
// elevation or elongation lies within 0.01 degree of its limit. The same
// answers at budgets 1 and 4 (365 dates: four blocks).
TEST_F(VisibilityTimeElongationTest, Paris2021AgainstSkyfield) {
    std::map<int, std::vector<JulianDay<TT>>> dates;
    std::map<int, std::vector<double>> timeRule, elongationRule;
    for (const std::vector<double>& row : readCsv("time-elongation-2021.csv")) {
        const int body = static_cast<int>(row[0]);
        dates[body].push_back(tt(row[1]));
        timeRule[body].push_back(row[2]);
        elongationRule[body].push_back(row[3]);
    }
    const AppliedModel models = riseSetModels();
    const ScalarQuantity<double, Radian> tenDegrees(10.0 * kDeg);
    for (const int body : {299, 199}) {
        SCOPED_TRACE(body);
        ASSERT_EQ(dates[body].size(), 365u);
        std::vector<bool> byTime, byElongation;
        {
            BudgetScope budget(4);
            byTime = Time::isVisible(dates[body], Place(body), paris, kAccuracy, kDelay, *engine, models);
            byElongation =
                Elongation::isVisible(dates[body], Place(body), paris, tenDegrees, *engine, models);
        }
        for (std::size_t i = 0; i < dates[body].size(); ++i) {
            if (timeRule[body][i] >= 0) {
                EXPECT_EQ(byTime[i], timeRule[body][i] == 1.0) << "time rule, day " << i;
            }
            if (elongationRule[body][i] >= 0) {
                EXPECT_EQ(byElongation[i], elongationRule[body][i] == 1.0) << "elongation rule, day " << i;
            }
        }
        BudgetScope sequential(1);
        EXPECT_EQ(Time::isVisible(dates[body], Place(body), paris, kAccuracy, kDelay, *engine, models),
                  byTime);
        EXPECT_EQ(Elongation::isVisible(dates[body], Place(body), paris, tenDegrees, *engine, models),
                  byElongation);
    }
}

// Tromso: the Sun's polar night and day decide before the target's
// crossings; a target always above the horizon is seen whenever the Sun
// rises and sets, one always below never. The days are picked by the
// horizon records themselves (January to March 2025: the Moon circumpolar, then
// never rising).
TEST_F(VisibilityTimeElongationTest, PolarNightAndDayAtTromso) {
    const AppliedModel models = riseSetModels();
    const auto visible = [&](JulianDay<TT> t, int body) {
        return Time::isVisible(t, Place(body), tromso, kAccuracy, kDelay, *engine, models);
    };
    const JulianDay<TT> polarNight = tt(2459569.5); // 2021-12-21
    const JulianDay<TT> polarDay = tt(2459386.5);   // 2021-06-21
    ASSERT_TRUE(
        horizonStatus(polarNight, 10, tromso).getElevationStatus(RiseSetElevation::Horizon).alwaysBelow);
    ASSERT_TRUE(
        horizonStatus(polarDay, 10, tromso).getElevationStatus(RiseSetElevation::Horizon).alwaysAbove);
    for (const int body : {301, 299, 5}) {
        const bool belowAllDay =
            horizonStatus(polarNight, body, tromso).getElevationStatus(RiseSetElevation::Horizon).alwaysBelow;
        EXPECT_EQ(visible(polarNight, body), !belowAllDay) << "polar night, " << body;
        EXPECT_FALSE(visible(polarDay, body)) << "polar day, " << body;
    }

    bool sawAbove = false, sawBelow = false;
    for (double day = 2460676.5; day < 2460766.5; ++day) {
        const ElevationStatus sun =
            horizonStatus(tt(day), 10, tromso).getElevationStatus(RiseSetElevation::Horizon);
        const ElevationStatus moon =
            horizonStatus(tt(day), 301, tromso).getElevationStatus(RiseSetElevation::Horizon);
        if (sun.alwaysAbove || sun.alwaysBelow || !(moon.alwaysAbove || moon.alwaysBelow))
            continue;
        sawAbove = sawAbove || moon.alwaysAbove;
        sawBelow = sawBelow || moon.alwaysBelow;
        EXPECT_EQ(visible(tt(day), 301), moon.alwaysAbove) << std::fixed << day;
    }
    EXPECT_TRUE(sawAbove) << "no circumpolar Moon day";
    EXPECT_TRUE(sawBelow) << "no Moon day below the horizon";
}

// Configured forms: an entry for a target applies to it alone, "default" to
// the others. 2021-11-15 17:00 TT at Paris: Sun down, Venus and the Moon up.
TEST_F(VisibilityTimeElongationTest, PerTargetEntries) {
    const AppliedModel models = horizonModels(*engine, {"Refraction-Bennett-G", "RiseSet-FixedSize"});
    const JulianDay<TT> evening = tt(2459534.5, 17.0 / 24.0); // 17:00 TT
    Visibility::Direction venus, moon, sun;
    engine->getPos(evening, Place(299), paris, models, venus);
    engine->getPos(evening, Place(301), paris, models, moon);
    engine->getPos(evening, Place(10), paris, models.selectAirlessModels(), sun);
    ASSERT_GT(venus.lat(), 3.0);
    ASSERT_GT(moon.lat(), 3.0);
    ASSERT_LT(sun.lat(), -3.0);

    Elongation byElongation;
    ConfigReader elongationConfig =
        readerFrom(R"({"elongationCriterion": {"299": 1}, "default": 179, "minimalElevation": 0})");
    byElongation.loadConfig(elongationConfig);
    EXPECT_TRUE(byElongation.isVisible(evening, Place(299), paris, *engine, models));
    EXPECT_FALSE(byElongation.isVisible(evening, Place(301), paris, *engine, models));
    // The minimal elevation is tested against the apparent elevation: at
    // exactly Venus's, the elongation still decides.
    ConfigReader atVenus = readerFrom(R"({"elongationCriterion": {}, "default": 1, "minimalElevation": )" +
                                      std::to_string(venus.lat() + 1e-9) + "}");
    byElongation.loadConfig(atVenus);
    EXPECT_FALSE(byElongation.isVisible(evening, Place(299), paris, *engine, models));

    // Venus, an evening star setting about three hours after the Sun: seen
    // 15 minutes after sunset, not 10 hours after it nor 10 hours before sunrise.
    const JulianDay<TT> day = tt(2459534.0);
    for (const auto& [config, seen] :
         {std::pair{R"({"accuracy": 1, "delayCriterion": {"299": 15}, "default": 600})", true},
          std::pair{R"({"accuracy": 1, "delayCriterion": {"301": 15}, "default": 600})", false}}) {
        Time byTime;
        ConfigReader reader = readerFrom(config);
        byTime.loadConfig(reader);
        EXPECT_EQ(byTime.isVisible(day, Place(299), paris, *engine, riseSetModels()), seen) << config;
    }

    // The static rule compares absolute values: a negative threshold counts as positive.
    EXPECT_EQ(Elongation::isVisible(evening, Place(299), paris, ScalarQuantity<double, Radian>(-170 * kDeg),
                                    *engine, models),
              false);
    EXPECT_EQ(Elongation::isVisible(evening, Place(299), paris, ScalarQuantity<double, Radian>(-1 * kDeg),
                                    *engine, models),
              true);
    EXPECT_TRUE(
        Time::isVisible(std::vector<JulianDay<TT>>{}, Place(299), paris, kAccuracy, kDelay, *engine, models)
            .empty());
    EXPECT_TRUE(Elongation::isVisible(std::vector<JulianDay<TT>>{}, Place(299), paris,
                                      ScalarQuantity<double, Radian>(0.1), *engine, models)
                    .empty());
}

TEST_F(VisibilityTimeElongationTest, Errors) {
    const JulianDay<TT> t = tt(2459534.0);
    const auto timeRule = [&](const Observer& observer, const AppliedModel& models) {
        return errorOf([&] { Time::isVisible(t, Place(299), observer, kAccuracy, kDelay, *engine, models); });
    };
    EXPECT_EQ(timeRule(Observer(499, Frame(LocalCelestiodeticENU{})), riseSetModels()),
              "The observer should be located on Earth : Orvel::isVisible");
    EXPECT_EQ(timeRule(siteObserver(48.8566, 2.3522, 0.0, Frame(TrueOfDate{})), riseSetModels()),
              "The frame of the observer should be a celestiodetic frame : Orvel::isVisible");
    // No horizontal refraction: the rise and set search refuses, instead of
    // reading the Sun as always below the horizon.
    const std::string sofa =
        timeRule(paris, horizonModels(*engine, {"Refraction-SOFA", "RiseSet-FixedSize"}));
    EXPECT_NE(sofa.find("gives no horizontal refraction"), std::string::npos) << sofa;
}

} // namespace
} // namespace orvel::test
