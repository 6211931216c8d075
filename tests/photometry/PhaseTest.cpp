// Phase angle and illuminated fraction against an independent computation
// on the same DE405 states (ref/photometry_reference.py, section 1).
#include <cmath>
#include <variant>

#include "orvel/engine/RuntimeError.h"
#include "photometry/PhotometryTestUtils.h"
#include "positions/FakeEphemeris.h"

namespace orvel::test {
namespace {

struct PhaseRow {
    int body;
    double tt1, tt2;
    double lightTimeOnly_rad, apparent_rad;
};

// Pasted from ref/photometry_reference.txt, section 1.
const PhaseRow kPhases[] = {
    {301, 2451545.0, 0.00, 2.1408408224817426, 2.1408852803761196},
    {301, 2455000.0, 0.25, 1.9482298859781189, 1.9482891592476477},
    {301, 2458000.0, 0.50, 0.47519963540671711, 0.47501138279770183},
    {301, 2460000.0, 0.75, 1.9948221081920789, 1.9947636865277327},
    {301, 2447000.0, 0.10, 2.7016516674602045, 2.7016580635576197},
    {199, 2451545.0, 0.00, 0.31831118963037208, 0.3183386386446988},
    {199, 2455000.0, 0.25, 1.6473225236737912, 1.6473849990508154},
    {199, 2458000.0, 0.50, 2.405046930015196, 2.4051237802981893},
    {199, 2460000.0, 0.75, 0.6398745993725421, 0.6399100957714009},
    {199, 2447000.0, 0.10, 1.9263542832145713, 1.926425855491176},
    {299, 2451545.0, 0.00, 1.0283825351075633, 1.028421363386947},
    {299, 2455000.0, 0.25, 1.4567119997221842, 1.4567591108800864},
    {299, 2458000.0, 0.50, 0.80931595229092768, 0.80934954849459573},
    {299, 2460000.0, 0.75, 0.74568385336676735, 0.74565374833164944},
    {299, 2447000.0, 0.10, 0.20910985167225926, 0.20912998292644461},
    {499, 2451545.0, 0.00, 0.54915741550811015, 0.54913785893111655},
    {499, 2455000.0, 0.25, 0.52859787768298472, 0.52861431241820278},
    {499, 2458000.0, 0.50, 0.1329314053338996, 0.13290917689967729},
    {499, 2460000.0, 0.75, 0.64112259612692579, 0.64102657308046007},
    {499, 2447000.0, 0.10, 0.11329924638995004, 0.11332142432826507},
    {699, 2451545.0, 0.00, 0.092870340691731001, NAN},
    {699, 2455000.0, 0.25, 0.10615245770939638, NAN},
    {699, 2458000.0, 0.50, 0.098993095406052015, NAN},
    {699, 2460000.0, 0.75, 0.013488544473578735, NAN},
    {699, 2447000.0, 0.10, 0.071859379669181711, NAN},
};

class PhaseTest : public PhotometrySuite {};

// Light time only: the same states and the same iteration, 1e-9 rad (the
// light-time iterations stop at 1e-9 relative of tau). With deflection and
// aberration against Skyfield's apparent vectors, 1e-7 rad (Skyfield also
// deflects by the planets, a few 1e-9 rad, and converts TT to TDB by its own
// series).
TEST_F(PhaseTest, MatchesTheIndependentGeometry) {
    const AppliedModel lightTime = lightTimeModels(*engine);
    const AppliedModel apparent = fullModels(*engine);
    const Observer geocentre(399, Frame(BCRF{}));
    for (const PhaseRow& row : kPhases) {
        SCOPED_TRACE(::testing::Message() << row.body << " at " << row.tt1 << " + " << row.tt2);
        const JulianDay<TT> t = tt(row.tt1, row.tt2);
        EXPECT_NEAR(engine->getPhase(t, row.body, geocentre, lightTime).data(), row.lightTimeOnly_rad, 1e-9);
        if (!std::isnan(row.apparent_rad)) {
            EXPECT_NEAR(engine->getPhase(t, row.body, geocentre, apparent).data(), row.apparent_rad, 1e-7);
        }
    }
}

TEST_F(PhaseTest, TheObserverCountsByItsBodyOnly) {
    const AppliedModel models = fullModels(*engine);
    const JulianDay<TT> t = tt(2458000.0, 0.5);
    const double geocentric = engine->getPhase(t, 499, Observer(399, Frame(BCRF{})), models).data();
    EXPECT_EQ(engine->getPhase(t, 499, siteObserver(48.8, 2.3, 100.0), models).data(), geocentric);
    EXPECT_EQ(engine->getPhase(t, 499, Observer(399, Frame(TrueOfDate{})), models).data(), geocentric);
    // At the Sun the disk is fully lit, without any position.
    const Observer sun(10, Frame(BCRF{}));
    EXPECT_EQ(engine->getPhase(t, 499, sun, AppliedModel()).data(), 0.0);
    EXPECT_EQ(engine->getIlluminatedFraction(t, 499, sun, AppliedModel()), 1.0);
}

// New Moon 2000-01-06 18:14 UT and the total lunar eclipse of 2000-01-21
// (greatest 04:44 UT): the disk nearly dark, nearly full.
TEST_F(PhaseTest, NewAndFullMoon) {
    const AppliedModel models = fullModels(*engine);
    const Observer geocentre(399, Frame(BCRF{}));
    EXPECT_LT(engine->getIlluminatedFraction(tt(2451550.0, 0.26), 301, geocentre, models), 5e-4);
    EXPECT_GT(engine->getPhase(tt(2451550.0, 0.26), 301, geocentre, models).data(), 3.1);
    EXPECT_GT(engine->getIlluminatedFraction(tt(2451564.0, 0.698), 301, geocentre, models), 0.9999);
}

// The Sun, the Earth and the target on one line, the Earth between: full
// phase. Along (1.1, 2.2, 3.3) the cosine of the unit vectors rounds to
// 1 + 2^-52, where acos gives NaN (and the magnitude laws NaN with it).
TEST(PhaseCollinear, FullPhaseIsExactlyZero) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"use": "2022.0", "data": {}})"));
    const std::shared_ptr<FakeEphemeris> fake = installFake(engine);
    const VectorND<double, 3> d(1.1, 2.2, 3.3);
    fake->bodies[10] = {VectorND<double, 3>(0.0, 0.0, 0.0), {}};
    fake->bodies[399] = {d * 2.0, {}};
    fake->bodies[499] = {d * 3.0, {}};
    const AppliedModel models(engine.getModels({"TimeScale-GeocentricTTmTDB-SOFA"}));
    const Observer earth(399, Frame(BCRF{}));
    EXPECT_EQ(engine.getPhase(tt(kEpochDay), 499, earth, models).data(), 0.0);
    EXPECT_EQ(engine.getIlluminatedFraction(tt(kEpochDay), 499, earth, models), 1.0);
}

TEST_F(PhaseTest, Failures) {
    const AppliedModel models = fullModels(*engine);
    const JulianDay<TT> t = tt(2451545.0);
    for (const Observer& observer : {Observer(399, Frame(BCRF{})), Observer(10, Frame(BCRF{}))}) {
        try {
            engine->getIlluminatedFraction(t, 10, observer, models);
            ADD_FAILURE() << "the phase of the Sun was computed";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), RuntimeError::Code::PhaseOfTheSun);
            EXPECT_STREQ(e.what(), "Phase of the Sun is not computable");
        }
    }
    StarPosData star;
    EXPECT_THROW(engine->getPhase(t, 499, Observer(Place(star), Frame(BCRF{})), models),
                 std::bad_variant_access);
    const AppliedModel withoutTTmTDB(engine->getModels({"Aberration-LightTime-Newton"}));
    EXPECT_EQ(errorOf([&] { engine->getPhase(t, 499, Observer(399, Frame(BCRF{})), withoutTTmTDB); }),
              "A TimeScale-GeocentricTTmTDB model should be provided.");
}

} // namespace
} // namespace orvel::test
