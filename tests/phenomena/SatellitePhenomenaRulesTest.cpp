// The pieces of the satellite-planet phenomena that need no ephemeris: the
// quadric conditions on hand-worked vectors, the normal-plane difference and
// look-up, the status rules and the visibility state machine.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "orvel/phenomena/SatelliteEquations.h"
#include "orvel/phenomena/SatellitePhenomena.h"

namespace orvel {
namespace {

using P = PosCartesian<Km>;
using T = SatPlanetPhenomenaType;
const MatrixMN<double, 3, 3> kSphere = MatrixMN<double, 3, 3>::identity();

TEST(SatelliteQuadric, DeltaTellsWhetherTheLineMeetsTheSpheroid) {
    // Lines parallel to x at height h past the unit sphere: G(x, y) = -9 + h^2 - 1.
    struct Case {
        double h;
        double delta;
    };
    for (const Case c : {Case{1.0, 0.0}, Case{0.5, 27.0}, Case{2.0, 36.0 - 144.0}}) {
        const P x(-3, c.h, 0);
        const P y(3, c.h, 0);
        EXPECT_DOUBLE_EQ(internal::quadricG(kSphere, 1.0, x, y), -10.0 + c.h * c.h) << c.h;
        EXPECT_NEAR(internal::quadricDelta(kSphere, 1.0, x, y), c.delta, 1e-12) << c.h;
    }
    // Oblate (c = a/2, Q_zz = 4): the vertical line at x = 0.9 misses the sphere's
    // tangent at 1 but meets the spheroid; a line along z at x = 1.0 is tangent.
    const MatrixMN<double, 3, 3> oblate(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 4.0);
    EXPECT_GT(internal::quadricDelta(oblate, 1.0, P(0.9, 0, -3), P(0.9, 0, 3)), 0.0);
    EXPECT_NEAR(internal::quadricDelta(oblate, 1.0, P(1.0, 0, -3), P(1.0, 0, 3)), 0.0, 1e-12);
    // Polar point: a line through the pole's axis at height 0.5 + eps misses.
    EXPECT_LT(internal::quadricDelta(oblate, 1.0, P(-3, 0, 0.51), P(3, 0, 0.51)), 0.0);
}

TEST(SatelliteQuadric, PiIsTheSurfaceSignOnThePolarPlane) {
    // z = (0, 0, 2): its polar plane is z = 1/2; the vertical line at x = rho
    // meets it at (rho, 0, 1/2), on the sphere when rho^2 = 3/4.
    const P z(0, 0, 2);
    const auto pi = [&](double rho) {
        return internal::quadricPi(kSphere, 1.0, P(rho, 0, -3), P(rho, 0, 3), z);
    };
    EXPECT_NEAR(pi(std::sqrt(0.75)), 0.0, 1e-9);
    EXPECT_LT(pi(0.5), 0.0);
    EXPECT_GT(pi(1.0), 0.0);
    // The value is (F + F')^2 times the sphere's equation at that point.
    const double f = -internal::quadricG(kSphere, 1.0, z, P(0.5, 0, 3));
    const double fp = internal::quadricG(kSphere, 1.0, z, P(0.5, 0, -3));
    EXPECT_NEAR(pi(0.5), (f + fp) * (f + fp) * (0.25 + 0.25 - 1.0), 1e-9);
}

TEST(SatelliteNormalPlane, DifferenceAndLookUp) {
    // Line from B = (10, 0, 0) through A = (5, 1, 0): it crosses x = 0 (B's
    // normal plane) at 2 |A - B| from B and y = 0 (N's) at B itself.
    EXPECT_NEAR(EqEvalPhPredSat::getDifferenceNormalPlaneQS(P(5, 1, 0), P(10, 0, 0), P(0, 1, 0)).data(),
                2.0 * std::sqrt(26.0), 1e-12);
    EXPECT_EQ(EqEvalPhPredSat::getDifferenceNormalPlaneQS(P(5, 1, 0), P(10, 0, 0), P(10, 0, 0)).data(), 0.0);

    const EqEvalPhPredSat::NormalPlane plane{{JulianDay<TT>(2460000.0, 0.0), true},
                                             {JulianDay<TT>(2460010.0, 0.0), false}};
    struct Case {
        double jd;
        bool flag;
    };
    // At an element's own date the previous element holds; before the first, the first.
    for (const Case c : {Case{2459999.0, true}, Case{2460000.0, true}, Case{2460005.0, true},
                         Case{2460010.0, true}, Case{2460010.5, false}})
        EXPECT_EQ(EqEvalPhPredSat::isNormalPlaneFirstSun(JulianDay<TT>(c.jd, 0.0), plane), c.flag) << c.jd;
}

TEST(SatelliteStatusRules, CheckFunctionsAsATable) {
    using Lt = std::less<double>;
    using Gt = std::greater<double>;
    const auto rising = PredictionData::getCheckFunction<Lt, Lt, Gt>();  // eclipse disappearance
    const auto falling = PredictionData::getCheckFunction<Gt, Gt, Lt>(); // shadow ingress on the limb
    struct Case {
        const std::function<int(PredictionData, PredictionData)>* rule;
        PredictionData p, q;
        int status;
    };
    const Case cases[] = {
        {&rising, {-1, -5, true}, {1, -5, true}, 1},  // rise behind the planet
        {&rising, {-1, 5, true}, {1, 5, true}, 0},    // rise on the near side: not an eclipse
        {&rising, {0, -5, true}, {1, -5, true}, 2},   // exactly at the earlier sample
        {&rising, {0, -5, false}, {1, -5, true}, 0},  // ...not where that equation does not apply
        {&rising, {1, -5, true}, {-1, -5, true}, 0},  // a fall
        {&rising, {-1, -5, false}, {1, -5, true}, 1}, // the later sample's flag decides
        {&rising, {-1, -5, false}, {1, -5, false}, 0}, {&falling, {1, 5, true}, {-1, 5, true}, 1},
        {&falling, {1, -5, true}, {-1, -5, true}, 0},  {&falling, {NAN, 5, true}, {-1, 5, true}, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ((*cases[i].rule)(cases[i].p, cases[i].q), cases[i].status) << i;
}

std::vector<T> afterRemoval(const std::vector<T>& kinds) {
    SearchPhenomenaPredictionSat store(ScalarQuantity<double, Day>(1e-6));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SatPlanetPhenomena d;
        d.type = kinds[i];
        d.satellite = NaifIdBody(501);
        d.greatest.date = JulianDay<TT>(2460000.0, 0.01 * static_cast<double>(i));
        store.results.push_back(d);
    }
    store.RemoveInvisiblePhenomenaPrediction();
    std::vector<T> out;
    for (const auto& d : store.results)
        out.push_back(d.type);
    return out;
}

TEST(SatelliteVisibility, RemovalOfHiddenEventsAsATable) {
    using K = T;
    struct Case {
        const char* what;
        std::vector<K> in, kept;
    };
    const Case cases[] = {
        {"separate",
         {K::EclipseDisappearance, K::EclipseReappearance, K::OccultationDisappearance,
          K::OccultationReappearance},
         {K::EclipseDisappearance, K::EclipseReappearance, K::OccultationDisappearance,
          K::OccultationReappearance}},
        {"into the shadow while behind the planet",
         {K::OccultationDisappearance, K::EclipseDisappearance, K::OccultationReappearance,
          K::EclipseReappearance},
         {K::OccultationDisappearance, K::EclipseReappearance}},
        {"behind the planet while in the shadow",
         {K::EclipseDisappearance, K::OccultationDisappearance, K::EclipseReappearance,
          K::OccultationReappearance},
         {K::EclipseDisappearance, K::OccultationReappearance}},
        {"eclipse in progress at the start",
         {K::OccultationDisappearance, K::EclipseReappearance, K::OccultationReappearance},
         {K::OccultationReappearance}},
        {"both causes at the start, eclipse first",
         {K::EclipseReappearance, K::OccultationReappearance, K::EclipseDisappearance},
         {K::OccultationReappearance, K::EclipseDisappearance}},
        {"shadow transit while hidden is kept",
         {K::OccultationDisappearance, K::ShadowIngress, K::ShadowEgress, K::OccultationReappearance},
         {K::OccultationDisappearance, K::ShadowIngress, K::ShadowEgress, K::OccultationReappearance}},
        {"transit while in the shadow is kept",
         {K::EclipseDisappearance, K::TransitIngress, K::EclipseReappearance},
         {K::EclipseDisappearance, K::TransitIngress, K::EclipseReappearance}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afterRemoval(c.in), c.kept) << c.what;

    struct Failure {
        std::vector<K> in;
        const char* message;
    };
    const Failure failures[] = {
        {{K::EclipseDisappearance, K::EclipseDisappearance},
         "Internal Error : RemoveInvisiblePhenomenaPrediction - invalid phenomena with EC status"},
        {{K::OccultationDisappearance, K::OccultationDisappearance},
         "Internal Error : RemoveInvisiblePhenomenaPrediction - invalid phenomena with OC status"},
    };
    for (const Failure& f : failures) {
        try {
            afterRemoval(f.in);
            ADD_FAILURE() << f.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), f.message);
        }
    }
}

TEST(SatelliteVisibility, EqualDatesSortBySatelliteThenKind) {
    SearchPhenomenaPredictionSat store(ScalarQuantity<double, Day>(1e-6));
    for (auto [id, kind] : {std::pair{502, T::TransitEgress}, std::pair{501, T::ShadowEgress},
                            std::pair{501, T::TransitIngress}}) {
        SatPlanetPhenomena d;
        d.type = kind;
        d.satellite = NaifIdBody(id);
        d.greatest.date = JulianDay<TT>(2460000.0, 0.5);
        store.results.push_back(d);
    }
    store.sortResult();
    EXPECT_EQ(store.results[0].type, T::TransitIngress);
    EXPECT_EQ(store.results[1].type, T::ShadowEgress);
    EXPECT_EQ(static_cast<std::int32_t>(store.results[2].satellite), 502);
    EXPECT_STREQ(satPlanetPhenomenaCode(T::ShadowEgress), "SHE");
}

} // namespace
} // namespace orvel
