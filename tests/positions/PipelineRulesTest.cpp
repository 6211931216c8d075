// The light-time iteration, the model-selection rules of the apparent
// position and the two correction models, over a recording ephemeris of
// bodies in uniform motion, where the light times have closed forms, and
// against ERFA's eraLd and eraAb.

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "FakeEphemeris.h"
#include "SuiteHelpers.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/positions/LightDeflection.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/positions/ProperDirection.h"

namespace orvel {
namespace {

using test::FakeEphemeris;
using test::kC;
using V3 = VectorND<double, 3>;

std::shared_ptr<LightTimeTravelNewton> newton(int maxIteration, double tolerance_days) {
    auto model = std::make_shared<LightTimeTravelNewton>();
    if (maxIteration < 0)
        return model; // never configured (a negative limit is refused by loadConfig)
    // std::to_string would write 1e-20 as 0.000000.
    char tolerance[32];
    std::snprintf(tolerance, sizeof tolerance, "%.17g", tolerance_days);
    ConfigReader reader = test::readerFrom(R"({"maxIteration": )" + std::to_string(maxIteration) +
                                           R"(, "tolerance": )" + tolerance + "}");
    model->loadConfig(reader);
    return model;
}

const Observer kEarthBCRF(399, Frame(BCRF{}));
const JulianDay<TDB> kDate(test::kEpochDay, 0.25);

struct LightTimeFixture : ::testing::Test {
    Orvel engine;
    std::shared_ptr<FakeEphemeris> fake = test::installFake(engine);
    const double d_km = 2.0e8;
    const double v_kmps = 30.0;
    LightTimeFixture() {
        fake->bodies[399] = {V3(1.0e8, 0, 0), V3(0, 0, 0)};
        // The target recedes from the observer along x; its position at kDate is d_km away.
        const double dt_s = 0.25 * 86400.0;
        fake->bodies[499] = {V3(1.0e8 + d_km - v_kmps * dt_s, 0, 0), V3(v_kmps, 0, 0)};
        fake->bodies[599] = {V3(1.0e8 + d_km, 0, 0), V3(0, 0, 0)};
    }
    double lightTime(const LightTimeTravel& model, const Place& target, LightTimeTravel::Mode mode) {
        return model.compute(kDate, target, kEarthBCRF, engine, AppliedModel(), mode).data();
    }
};

// Closed forms for a target receding at v from an observer at rest:
// received light left at distance d - v tau = c tau, emitted light arrives
// at d + v tau = c tau. With 4 evaluations the residual is (v/c)^4 tau.
TEST_F(LightTimeFixture, ClosedFormsAndEvaluationCounts) {
    struct Case {
        const char* what;
        int maxIteration;
        double tolerance_days;
        int body;
        LightTimeTravel::Mode mode;
        double expected_s;
        int targetEvaluations;
    };
    const double d = d_km;
    const Case cases[] = {
        {"receives, converged", 4, 1e-20, 499, LightTimeTravel::ObserverReceives, d / (kC + v_kmps), 4},
        {"emits, converged", 4, 1e-20, 499, LightTimeTravel::ObserverEmits, d / (kC - v_kmps), 4},
        {"one evaluation is the geometric light time", 1, 1e-20, 499, LightTimeTravel::ObserverReceives,
         d / kC, 1},
        {"never configured: one evaluation", -1, 1e-20, 499, LightTimeTravel::ObserverReceives, d / kC, 1},
        {"a tolerance above the first value stops at once", 10, 1.0, 499, LightTimeTravel::ObserverReceives,
         d / kC, 1},
        {"a target at rest converges on the second evaluation", 4, 1e-20, 599,
         LightTimeTravel::ObserverReceives, d / kC, 2},
        {"a target at rest, emitting", 4, 1e-20, 599, LightTimeTravel::ObserverEmits, d / kC, 2},
    };
    for (const Case& c : cases) {
        auto model = newton(c.maxIteration, c.tolerance_days);
        fake->calls.clear();
        const double tau_days = lightTime(*model, Place(NaifIdBody(c.body)), c.mode);
        EXPECT_NEAR(tau_days * 86400.0, c.expected_s, 1e-9) << c.what; // 1e-9 s: 0.3 mm of light path
        EXPECT_EQ(fake->callsFor(c.body), c.targetEvaluations) << c.what;
        EXPECT_EQ(fake->callsFor(399), 1) << c.what << ": the fixed end is evaluated once";
        for (const auto& call : fake->calls) {
            EXPECT_GE(call.date[1], 0.0) << c.what;
            EXPECT_LT(call.date[1], 1.0) << c.what;
            EXPECT_EQ(call.observer, 0) << c.what << ": both ends from the barycentre";
        }
    }
}

// The target fixed: the observer moves instead; an Observer target is its place.
TEST_F(LightTimeFixture, TargetModesAndObserverTargets) {
    fake->bodies[399].v_kmps = V3(-v_kmps, 0, 0); // the observer recedes from body 599
    fake->bodies[399].p_km = V3(1.0e8 + v_kmps * 0.25 * 86400.0, 0, 0);
    auto model = newton(4, 1e-20);
    EXPECT_NEAR(lightTime(*model, Place(NaifIdBody(599)), LightTimeTravel::TargetEmits) * 86400.0,
                d_km / (kC - v_kmps), 1e-9);
    EXPECT_NEAR(lightTime(*model, Place(NaifIdBody(599)), LightTimeTravel::TargetReceives) * 86400.0,
                d_km / (kC + v_kmps), 1e-9);
    const Observer targetObserver(599, Frame(TrueOfDate{}));
    for (auto mode : {LightTimeTravel::ObserverReceives, LightTimeTravel::TargetEmits})
        EXPECT_EQ(model->compute(kDate, targetObserver, kEarthBCRF, engine, AppliedModel(), mode).data(),
                  lightTime(*model, Place(NaifIdBody(599)), mode));
}

// The emission date is split on floor(-tau): across a day boundary its fraction stays in [0, 1).
TEST_F(LightTimeFixture, EmissionDateAcrossADayBoundary) {
    AppliedModel models;
    models.lightTimeTravel = newton(4, 1e-20);
    const JulianDay<TDB> justAfterNoon(test::kEpochDay + 1.0, 1e-6);
    fake->bodies[599].p_km = V3(1.0e8 + 1.0e9, 0, 0); // about 0.0386 days away
    fake->calls.clear();
    engine.getPos(justAfterNoon, Place(NaifIdBody(599)), kEarthBCRF, models);
    const auto& last = fake->calls.back();
    EXPECT_EQ(last.target, 599);
    EXPECT_EQ(last.date[0], test::kEpochDay);
    EXPECT_NEAR(last.date[1], 1.0 + 1e-6 - 1.0e9 / kC / 86400.0, 1e-12);
    // The pipeline: the light-time model's observer and its 2 evaluations of a target at rest (the second
    // changes nothing), then the observer and the target at the emission date once more.
    EXPECT_EQ(fake->callsFor(599), 3);
    EXPECT_EQ(fake->callsFor(399), 2);
}

// Which models each form needs and what it drops, with the messages.
TEST_F(LightTimeFixture, ModelSelectionRules) {
    AppliedModel none;
    const Place target(NaifIdBody(599));
    const PosCartesian<Km> geometric = engine.getPosGeometric(kDate, target, kEarthBCRF, none);
    EXPECT_EQ(engine.getPos(kDate, target, kEarthBCRF, none).getCartesianKm().vector(), geometric.vector());
    EXPECT_EQ(test::errorOf([&] { engine.getPos(kDate, target, Observer(399, Frame(GCRF{})), none); }),
              "The observer in the function getPos (TDB...) should be in the frame BCRF");
    AppliedModel aberrationOnly;
    aberrationOnly.properDirection = std::make_shared<ProperDirectionRelativity1>();
    EXPECT_EQ(test::errorOf([&] { engine.getPos(kDate, target, kEarthBCRF, aberrationOnly); }),
              "A light-Time Model is required for the Light Aberration model");
    // From the barycentre there is no aberration step, hence no light-time model needed.
    EXPECT_NO_THROW(engine.getPos(kDate, target, Observer(0, Frame(BCRF{})), aberrationOnly));
    EXPECT_EQ(
        test::errorOf([&] { engine.getPos(JulianDay<TT>(test::kEpochDay, 0.25), target, kEarthBCRF, none); }),
        "A TimeScale-GeocentricTTmTDB model should be provided.");
    EXPECT_EQ(test::errorOf([&] {
                  engine.getPosGeometric(JulianDay<TT>(test::kEpochDay, 0.25), target, kEarthBCRF, none);
              }),
              "A TimeScale-GeocentricTTmTDB model should be provided.");
    EXPECT_EQ(
        test::errorOf([&] { engine.getPosGeometric(kDate, target, Observer(399, Frame(GCRF{})), none); }),
        "Observer must be in the BCRF");
    // Stars come from a star catalogue provider; the light-time model is not consulted for them.
    AppliedModel withLightTime;
    withLightTime.lightTimeTravel = newton(4, 1e-20);
    fake->calls.clear();
    EXPECT_EQ(test::errorOf(
                  [&] { engine.getPos(kDate, Place(StarId(HIPStar{32349})), kEarthBCRF, withLightTime); }),
              "No available provider  (DataManager::getProvider)");
    EXPECT_TRUE(fake->calls.empty());
}

// Deflection against eraLd, with the Sun's GM chosen so that 2 GM / c^2 is
// ERFA's Schwarzschild radius of the Sun; tolerance 1e-15 rad (rounding).
TEST(CorrectionModels, DeflectionAgreesWithEraLd) {
    Orvel engine;
    auto fake = test::installFake(engine);
    const double au_km = ERFA_DAU / 1000.0;
    fake->gm_sun = ERFA_SRS * au_km * kC * kC / 2.0;
    fake->bodies[10] = {V3(0, 0, 0), V3(0, 0, 0)};
    fake->bodies[399] = {V3(au_km, 0, 0), V3(0, 0, 0)};
    const LightDeflectionRelativity1 model;
    struct Case {
        double elongation_deg, targetDistance_au;
    };
    for (Case c : {Case{5.0, 1.5}, Case{1.0, 40.0}, Case{90.0, 0.5}, Case{170.0, 1e6}, Case{0.5, 5.0}}) {
        const double el = c.elongation_deg * ERFA_DD2R;
        // The target at the given elongation from the Sun as seen from the Earth.
        const V3 p(-std::cos(el) * c.targetDistance_au * au_km, std::sin(el) * c.targetDistance_au * au_km,
                   0.0);
        fake->bodies[499] = {fake->bodies[399].p_km + p, V3(0, 0, 0)};
        const PosCartesian<Km> got = model.computeModel(kDate, PosCartesian<Km>(p), Place(NaifIdBody(499)),
                                                        kEarthBCRF, engine, AppliedModel());
        const double d = std::sqrt(p[0] * p[0] + p[1] * p[1]);
        double pu[3] = {p[0] / d, p[1] / d, 0.0};
        const V3 q = p + fake->bodies[399].p_km;
        const double qn = std::sqrt(q[0] * q[0] + q[1] * q[1]);
        double qu[3] = {q[0] / qn, q[1] / qn, 0.0}, eu[3] = {1.0, 0.0, 0.0}, p1[3];
        eraLd(1.0, pu, qu, eu, 1.0, 0.0, p1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got.vector()[i] / d, p1[i], 1e-15) << c.elongation_deg << " deg, component " << i;
    }
    // Inside the solar disk (0.1 deg from the centre, radius about 0.27 deg) nothing is deflected.
    const double el = 0.1 * ERFA_DD2R;
    const V3 behind(-std::cos(el) * 2.0 * au_km, std::sin(el) * 2.0 * au_km, 0.0);
    fake->bodies[499] = {fake->bodies[399].p_km + behind, V3(0, 0, 0)};
    EXPECT_EQ(model
                  .computeModel(kDate, PosCartesian<Km>(behind), Place(NaifIdBody(499)), kEarthBCRF, engine,
                                AppliedModel())
                  .vector(),
              behind);
    // At the edge of the disk (radius asin(696000 km / 1 au)), 0.3 % of the radius inside and outside:
    // light bent by 0.9" there decides with the disk's radius, not with a shortcut's margin.
    const double edge = std::asin(696000.0 / au_km);
    for (double f : {0.997, 1.003}) {
        const V3 near(-std::cos(f * edge) * 2.0 * au_km, std::sin(f * edge) * 2.0 * au_km, 0.0);
        fake->bodies[499] = {fake->bodies[399].p_km + near, V3(0, 0, 0)};
        const V3 got = model
                           .computeModel(kDate, PosCartesian<Km>(near), Place(NaifIdBody(499)), kEarthBCRF,
                                         engine, AppliedModel())
                           .vector();
        if (f < 1.0)
            EXPECT_EQ(got, near) << "inside the disk";
        else
            EXPECT_GT(std::atan2(got[1], -got[0]), f * edge + 0.5 / 206264.8) << "bent away from the Sun";
    }
    // The Sun as target, an observer on the Sun and a zero vector come back unchanged.
    EXPECT_EQ(model
                  .computeModel(kDate, PosCartesian<Km>(behind), Place(NaifIdBody(10)), kEarthBCRF, engine,
                                AppliedModel())
                  .vector(),
              behind);
    EXPECT_EQ(model
                  .computeModel(kDate, PosCartesian<Km>(behind), Place(NaifIdBody(499)),
                                Observer(10, Frame(BCRF{})), engine, AppliedModel())
                  .vector(),
              behind);
    EXPECT_EQ(model
                  .computeModel(kDate, PosCartesian<Km>(), Place(NaifIdBody(499)), kEarthBCRF, engine,
                                AppliedModel())
                  .vector(),
              V3());
}

// Aberration against eraAb without its gravitational term (s taken huge);
// the direction to 1e-15 rad, the length kept to 1e-15 relative.
TEST(CorrectionModels, AberrationAgreesWithEraAb) {
    Orvel engine;
    auto fake = test::installFake(engine);
    const ProperDirectionRelativity1 model;
    for (V3 velocity : {V3(30.0, 0, 0), V3(-12.0, 25.0, 8.0), V3(0.0, 0.0, 0.5)}) {
        fake->bodies[399] = {V3(1.0e8, 2.0e7, 0.0), velocity};
        for (V3 p : {V3(0.0, 1.0e9, 0.0), V3(3.0e5, -2.0e5, 1.0e5), V3(-1.0, -1.0, 1.0)}) {
            const PosCartesian<Km> got =
                model.computeModel(kDate, PosCartesian<Km>(p), kEarthBCRF, engine, AppliedModel());
            const double d = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            double pn[3] = {p[0] / d, p[1] / d, p[2] / d};
            double v[3] = {velocity[0] / kC, velocity[1] / kC, velocity[2] / kC};
            const double bm1 = std::sqrt(1.0 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
            double ppr[3];
            eraAb(pn, v, 1e300, bm1, ppr);
            const V3& g = got.vector();
            const double gn = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
            EXPECT_NEAR(gn / d, 1.0, 1e-15);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(g[i] / gn, ppr[i], 1e-15) << "component " << i;
        }
    }
    // 30 km/s across the line of sight turns it by asin(v/c), 20.64".
    fake->bodies[399] = {V3(1.0e8, 0, 0), V3(30.0, 0, 0)};
    const PosCartesian<Km> turned =
        model.computeModel(kDate, PosCartesian<Km>(V3(0, 1.0e9, 0)), kEarthBCRF, engine, AppliedModel());
    EXPECT_NEAR(std::atan2(turned.vector()[0], turned.vector()[1]), std::asin(30.0 / kC), 1e-15);
}

} // namespace
} // namespace orvel
