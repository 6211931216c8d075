// The equatorial horizontal parallax and the angle-valued status callback of
// the contact searches.
#include <cmath>
#include <limits>

#include "LunarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/CheckSolutionRadian.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;

class EquatorialHorizontalParallaxTest : public LunarEclipseSuite {};

// asin(a / d) with Skyfield's light-time distance of the Earth seen from the body
// (ref/parallax_skyfield.py). Within 1e-12 rad (0.2 uas): both sides use the same
// radius and DE405, the light-time iterations differ far below that.
TEST_F(EquatorialHorizontalParallaxTest, MatchesSkyfieldForTheMoonAndTheSun) {
    struct Case {
        NaifIdBody body;
        double jd, parallax_rad;
    };
    const Case cases[] = {
        {301, 2451545.0, 0.015847648842198657},    {10, 2451545.0, 4.335808588056249e-05},
        {301, 2459360.9743, 0.017843603413821196}, {10, 2459360.9743, 4.208524370940136e-05},
        {301, 2462000.25, 0.017049212760433204},   {10, 2462000.25, 4.2109483130557695e-05},
    };
    const AppliedModel m = models();
    for (const Case& c : cases) {
        const Rad p = engine->getEquatorialHorizontalParallax(ttFromJd(c.jd), Place(c.body), m);
        EXPECT_NEAR(p.data(), c.parallax_rad, 1e-12) << c.body << " at " << c.jd;
    }
}

TEST(CheckSolutionRadianTest, StatusOfConsecutiveValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double previous, next;
        int status;
    };
    const Case cases[] = {
        {0.0, 5.0, 2},  {0.0, nan, 2},   {-0.0, -1.0, 2}, // an exact zero is itself the contact
        {-1.0, 2.0, 1}, {1.0, -0.5, 1},                   // a strict sign change
        {-1.0, 0.0, 0}, {1.0, 0.0, 0},                    // the later zero belongs to the next step
        {1.0, 2.0, 0},  {-1.0, -2.0, 0},                  // one side
        {nan, 1.0, 0},  {nan, -1.0, 0},  {1.0, nan, 0},   {-1.0, nan, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkSolutionRadian(Rad(c.previous), Rad(c.next)), c.status) << c.previous << " " << c.next;
    }
}

} // namespace
} // namespace orvel::test
