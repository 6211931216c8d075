// The arcus-visionis and Belokrylov criteria: their decisions on the cases
// that tell the rules apart, against a second transcription at 200 random
// points (ref/visibility_criteria_reference.py), and the per-target arcus
// visionis end to end.
#include <cmath>
#include <limits>

#include "orvel/photometry/Visibility.h"
#include "photometry/PhotometryTestUtils.h"
#include "positions/SuiteHelpers.h"

namespace orvel::test {
namespace {

using Fixed = VisibilityFixedArcusVisionis;
using ByMagnitude = VisibilityMagnitudeArcusVisionis;
using Belokrylov = VisibilityBelokrylov2011;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const std::array<double, 2> kDefaultAB{-2.47, -1.23};

TEST(VisibilityCriteriaTest, FixedArcusVisionisDecisions) {
    const struct {
        const char* what;
        double h, s, E, A, minElev, minElong;
        bool visible;
    } cases[] = {
        {"twilight, 5 - (-10) = 15 >= 8", 5, -10, NaN, 8, 0, 0, true},
        {"twilight, 15 < 16", 5, -10, NaN, 16, 0, 0, false},
        {"exactly the arcus visionis", 5, -3, NaN, 8, 0, 0, true},
        {"below the minimal elevation", -1, -10, NaN, 8, 0, 0, false},
        {"dark sky", 3, -20, NaN, 50, 0, 0, true},
        {"dark sky at exactly -18", 3, -18, NaN, 50, 0, 0, true},
        // The sound form: a target below the horizon is not seen, however dark the sky.
        {"dark sky, target 5 below the horizon", -5, -20, NaN, 8, 0, 0, false},
        {"dark sky, below a raised minimal elevation", 4, -30, NaN, 8, 5, 0, false},
        {"Sun on the horizon", 30, 0, NaN, 8, 0, 0, false},
        {"Sun's elevation NaN", 30, NaN, NaN, 8, 0, 0, false},
        {"target's elevation NaN", NaN, -30, NaN, 8, 0, 0, false},
        {"elongation test off: E never read", 5, -10, NaN, 8, 0, 0, true},
        {"elongation below the minimum", 5, -10, 4, 8, 0, 5, false},
        {"elongation at the minimum", 5, -10, 5, 8, 0, 5, true},
        {"elongation NaN", 5, -10, NaN, 8, 0, 5, false},
        {"elongation test precedes the dark sky", 5, -30, 4, 8, 0, 5, false},
        {"angles wrapped: A of 368 is 8", 5, -10, NaN, 368, 0, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed::decide(c.h, c.s, c.E, c.A, c.minElev, c.minElong), c.visible) << c.what;
}

TEST(VisibilityCriteriaTest, MagnitudeArcusVisionisDecisions) {
    const struct {
        const char* what;
        double h, s, m, minElev;
        bool visible;
    } cases[] = {
        {"magnitude 1: A = -3.7 <= 4", 3, -1, 1, 0, true},
        {"magnitude -4: A = 2.45 > 2.4", 2, -0.4, -4, 0, false},
        {"magnitude -4: A = 2.45 <= 2.5", 2.1, -0.4, -4, 0, true},
        // The default [-2.47, -1.23] (kept for the 2022.0 document) gives a
        // negative arcus visionis beyond magnitude -2.008: such a target is
        // visible as soon as the Sun is down, even just below it.
        {"magnitude 3 with the Sun just down", 0.5, -0.1, 3, 0, true},
        {"magnitude -1.9: A = -0.133 still negative", 0.01, -0.001, -1.9, 0, true},
        {"Sun on the horizon", 20, 0, 1, 0, false},
        {"below the minimal elevation", 1, -10, 1, 2, false},
        {"no test at -18: A = 11.06 <= 4 - (-20)", 4, -20, -11, 0, true},
        {"no test at -18, A = 34.43 beyond h - s", 4, -20, -30, 0, false},
        {"magnitude NaN", 20, -10, NaN, 0, false},
        {"elevation NaN", NaN, -10, 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ByMagnitude::decide(c.h, c.s, c.m, kDefaultAB, c.minElev), c.visible) << c.what;
}

TEST(VisibilityCriteriaTest, BelokrylovLimitsAndDecisions) {
    // Limiting altitude: -2.47 - 1.23 m up to magnitude 4.2, 15.62 - 6.61 m
    // above it (the laws jump by 4.5 degrees there), and -0.0338 (58 - E).
    EXPECT_NEAR(Belokrylov::limitingSunElevation_deg(4.2, 90), -7.636, 1e-12);
    EXPECT_NEAR(Belokrylov::limitingSunElevation_deg(4.2 + 1e-9, 90), -12.142, 1e-6);
    EXPECT_NEAR(Belokrylov::limitingSunElevation_deg(0, 48), -2.47 - 0.338, 1e-12);
    EXPECT_NEAR(Belokrylov::limitingSunElevation_deg(0, 58), -2.47, 1e-12);
    EXPECT_NEAR(Belokrylov::correctedMagnitude(1, 3, 0.25), 1.5, 1e-15);
    EXPECT_NEAR(Belokrylov::correctedMagnitude(1, 3, 0.4), 1 + 0.8 + 0.15, 1e-15);

    const double k = 0.25;
    const struct {
        const char* what;
        double h, s, E, m, X;
        bool visible;
    } cases[] = {
        {"Sun exactly on the horizon: the limit decides (2.45 > 0)", 50, 0, 90, -4, NaN, true},
        {"Sun exactly on the horizon, limit below it", 50, 0, 90, 1, NaN, false},
        {"Sun above the horizon", 50, 0.1, 90, -10, NaN, false},
        {"target on the horizon", 0, -10, 90, -4, 1, false},
        {"target's elevation NaN", NaN, -10, 90, -4, 1, false},
        {"Sun at -18: magnitude not needed", 10, -18, 90, NaN, NaN, true},
        {"h = 40: no extinction, -3.7 > -3.8", 40, -3.8, 90, 1, 2, true},
        {"h = 39.9: m + 0.25 (X - 1) = 1.25, -4.0075 > -3.8 false", 39.9, -3.8, 90, 1, 2, false},
        {"E = 48: -2.808 > -2.7 false", 50, -2.7, 48, 0, NaN, false},
        {"E = 58: -2.47 > -2.7", 50, -2.7, 58, 0, NaN, true},
        {"strictly above the Sun's elevation", 50, -2.47, 58, 0, NaN, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Belokrylov::decide(c.h, c.s, c.E, c.m, c.X, k), c.visible) << c.what;
}

// Random (elevation, Sun elevation, elongation, magnitude, air mass, k, arcus
// visionis, minimal elevation and elongation) points; exact answers (ties
// have probability zero).
TEST(VisibilityCriteriaTest, DecisionsMatchTheSecondTranscription) {
    const std::vector<std::vector<double>> rows = readCsv("visibility-criteria.csv");
    ASSERT_EQ(rows.size(), 200u);
    for (const std::vector<double>& r : rows) {
        const double h = r[0], s = r[1], E = r[2], m = r[3], X = r[4], k = r[5], A = r[6];
        SCOPED_TRACE(testing::Message() << "h " << h << " s " << s << " E " << E << " m " << m);
        EXPECT_EQ(Fixed::decide(h, s, E, A, r[7], r[8]), r[9] != 0.0);
        EXPECT_EQ(ByMagnitude::decide(h, s, m, kDefaultAB, r[7]), r[10] != 0.0);
        EXPECT_EQ(Belokrylov::decide(h, s, E, m, X, k), r[11] != 0.0);
    }
}

class VisibilityCriteriaEngineTest : public PhotometrySuite {};

// A per-target arcus visionis reaches the body of its key only: at a
// nautical twilight of Paris with Mars and the Moon up, an entry "499" of
// -179 degrees shows Mars (the Sun's elevation taken without refraction, as
// the model gives none there) while the default of 179 hides the Moon.
TEST_F(VisibilityCriteriaEngineTest, ArcusVisionisPerTarget) {
    const AppliedModel models = fullModels(*engine, {"Refraction-Bennett-G"});
    const Observer paris = siteObserver(48.8566, 2.3522);
    const JulianDay<TT> date = tt(2459295.0, 0.3); // 2021-03-20 19:12 TT
    Visibility::Direction mars, moon, sun;
    engine->getPos(date, Place(499), paris, models, mars);
    engine->getPos(date, Place(301), paris, models, moon);
    // Below the refraction model's limit: the airless elevation stands in.
    engine->getPos(date, Place(10), paris, models, sun);
    ASSERT_TRUE(std::isnan(sun.lat()));
    engine->getPos(date, Place(10), paris, models.selectAirlessModels(), sun);
    ASSERT_GT(mars.lat(), 10.0);
    ASSERT_GT(moon.lat(), 10.0);
    ASSERT_LT(sun.lat(), 0.0);
    ASSERT_GT(sun.lat(), -18.0);

    Fixed model;
    ConfigReader reader = readerFrom(
        R"({"minimalElevation": 0, "minimalElongation": 0, "arcusVisionis": {"499": -179}, "default": 179})");
    model.loadConfig(reader);
    EXPECT_TRUE(model.isVisible(date, Place(499), paris, *engine, models));
    EXPECT_FALSE(model.isVisible(date, Place(301), paris, *engine, models));
    EXPECT_FALSE(model.isVisible(date, Place(4), paris, *engine, models))
        << "the barycentre is another target";
}

} // namespace
} // namespace orvel::test
