// The refraction family's observer check and its apparent-from-true inversion,
// with refraction laws of the test's own.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EngineTestUtils.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/horizon/RefractionModels.h"

namespace orvel {
namespace {

using test::errorOf;

// 648000 is 180 * 3600, the number of arcseconds in pi radians, so multiplying by this constant
// turns arcseconds into radians.
constexpr double kArcsec = 3.141592653589793 / 648000.0;

// R(z) given by `law` (radians), valid up to 90 degrees; counts its evaluations.
class LawRefraction : public RefractionChild<LawRefraction> {
public:
    // A null section leaves the model unconfigured (maxIteration 0).
    LawRefraction(std::function<double(double)> law, const char* section) : law_(std::move(law)) {
        if (section == nullptr)
            return;
        ConfigReader reader = test::readerFrom(section);
        loadConfig(reader);
    }
    // The inversion takes its starting estimate from this limit when the true distance lies beyond
    // it, so the cases around halfPi depend on the 90 degrees returned here.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override {
        return ScalarQuantity<double, DegreeRaw<7>>(90.0);
    }
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z, const Observer&,
                                                     Orvel&, const AppliedModel&) const {
        // Counted before the law runs, and mutable because this method is const. The tests read
        // the counter to see when the family code called the model and how often.
        ++evaluations;
        return ScalarQuantity<double, Radian>(law_(z.data()));
    }
    mutable int evaluations = 0;

private:
    std::function<double(double)> law_;
};

// 399 is the NAIF number of the Earth. Together with the celestiodetic frame it passes both
// observer checks, so the inversion cases cannot stop there.
const Observer kGround(399, Frame(LocalCelestiodeticENU{}));

TEST(RefractionFamily, EveryModelChecksTheObserverFirst) {
    Orvel engine;
    const AppliedModel models;
    LawRefraction law([](double) { return 0.0; }, R"({"maxIteration": 10, "tolerance": 1})");
    const ScalarQuantity<double, Radian> z(0.5);
    EXPECT_EQ(errorOf([&] { law.compute(z, Observer(301, Frame(LocalCelestiodeticENU{})), engine, models); }),
              "The observer should be located on Earth : computeRefraction");
    EXPECT_EQ(errorOf([&] { law.compute(z, Observer(399, Frame(GCRF{})), engine, models); }),
              "The frame of the observer should be a celestiodetic frame : computeRefraction");
    // Both refusals above must come before the law is asked. A zero count shows that the check
    // belongs to compute and not to the model's own computeRefraction.
    EXPECT_EQ(law.evaluations, 0);

    engine.loadConfig(test::readerFrom(R"({"data": {}, "use": "2022.0"})"));
    const auto& radau = dynamic_cast<const Refraction&>(*engine.getModel("Refraction-Radau"));
    EXPECT_EQ(errorOf([&] { radau.compute(z, Observer(399, Frame(GCRF{})), engine, models); }),
              "The frame of the observer should be a celestiodetic frame : computeRefraction");
}

// The inversion solves za = zt - R(za) by repeated substitution. With the constant law and zt = 1,
// the first evaluation moves the estimate by c and the second leaves it at 1 - c, hence a count of
// 2. Beyond the limit, one more evaluation gives R(zmax), and a true distance above zmax + R(zmax)
// ends there with NaN. The law 0.5 z yields 0.5, 0.75 and 0.625, still far from its fixed point
// 2/3.
TEST(RefractionFamily, ApparentFromTrueInversion) {
    Orvel engine;
    const AppliedModel models;
    const double halfPi = 1.5707963267948966;
    struct Case {
        const char* name;
        std::function<double(double)> law;
        const char* section;
        double trueZ;
        double expected; // NaN: no apparent position
        int evaluations;
    };
    const double c = 600.0 * kArcsec; // a constant 10 arcminutes
    const std::vector<Case> cases = {
        {"constant law", [c](double) { return c; }, R"({"maxIteration": 10, "tolerance": 1e-6})", 1.0,
         1.0 - c, 2},
        // Beyond the limit: the estimate starts at zmax; zt = zmax + R(zmax) / 2 is reached.
        {"below the limit", [c](double) { return c; }, R"({"maxIteration": 10, "tolerance": 1e-6})",
         halfPi + c / 2.0, halfPi - c / 2.0, 3},
        {"below the apparent horizon", [c](double) { return c; },
         R"({"maxIteration": 10, "tolerance": 1e-6})", halfPi + 2.0 * c, NAN, 1},
        {"never configured: no iteration allowed", [c](double) { return c; }, nullptr, 1.0, NAN, 0},
        // R(z) = 0.5 z contracts slowly: 3 evaluations cannot reach 1e-6 arcsec.
        {"no convergence", [](double z) { return 0.5 * z; }, R"({"maxIteration": 3, "tolerance": 1e-6})", 1.0,
         NAN, 3},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // A new model for each case starts the evaluation count at zero.
        LawRefraction law(t.law, t.section);
        const double za =
            law.computeApparentFromTrue(ScalarQuantity<double, Radian>(t.trueZ), kGround, engine, models)
                .data();
        // NaN compares unequal to everything, itself included, so EXPECT_NEAR could not accept it
        // and these cases need their own test.
        if (std::isnan(t.expected))
            EXPECT_TRUE(std::isnan(za)) << za;
        else
            EXPECT_NEAR(za, t.expected, 1e-15);
        EXPECT_EQ(law.evaluations, t.evaluations);
    }
}

} // namespace
} // namespace orvel
