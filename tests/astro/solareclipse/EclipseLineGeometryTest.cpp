// The joining of line pieces, the nearest point of a line, the crossing of arcs,
// the winding of a run of points and the crossing of a shadow circle with the limb.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "EclipsePathTestUtils.h"
#include "orvel/astro/solareclipse/EclipseLineGeometry.h"
#include "orvel/coordinates/CelestiodeticConversion.h"

using namespace orvel;

namespace {

using G = EclipseLineGeometry;
using Pos = G::Position;
using Line = std::vector<Pos>;
constexpr double kDeg = 3.14159265358979323846 / 180.0;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using orvel::test::lineAtDeg;
using orvel::test::LonLatDeg;
using orvel::test::pointAtDeg;
using orvel::test::showLine;
using LonLat = LonLatDeg;
constexpr auto P = &pointAtDeg;
constexpr auto makeLine = &lineAtDeg;
constexpr auto show = &showLine;

struct JoinCase {
    const char* name;
    std::vector<std::vector<LonLat>> pieces;
    std::vector<LonLat> border;
    std::vector<LonLat> expected;
};

} // namespace

TEST(EclipseLineJoinTest, AttachesEachPieceAtItsNearestEnd) {
    const std::vector<JoinCase> cases = {
        {"one piece ignores the border", {{{0, 0}, {1, 0}}}, {{5, 5}, {6, 6}}, {{0, 0}, {1, 0}}},
        {"shared point kept twice",
         {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}},
         {},
         {{0, 0}, {1, 0}, {1, 0}, {2, 0}}},
        {"last end near line start: placed before, unreversed",
         {{{0, 0}, {1, 0}}, {{-2, 0}, {-1, 0}}},
         {},
         {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}},
        {"first end near line start: reversed before",
         {{{0, 0}, {1, 0}}, {{-1, 0}, {-2, 0}}},
         {},
         {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}},
        {"last end near line end: reversed after",
         {{{0, 0}, {1, 0}}, {{3, 0}, {2, 0}}},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"tie at the line start goes to index 0",
         {{{0, 0}, {10, 0}}, {{0, 1}, {0, -1}}},
         {},
         {{0, -1}, {0, 1}, {0, 0}, {10, 0}}},
        {"tie at the line end goes to index 2",
         {{{10, 0}, {0, 0}}, {{0, 1}, {0, -1}}},
         {},
         {{10, 0}, {0, 0}, {0, 1}, {0, -1}}},
        {"nearest piece first, whatever the list order",
         {{{0, 0}, {1, 0}}, {{5, 0}, {4, 0}}, {{2, 0}, {3, 0}}},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"pieces without points are dropped",
         {{}, {{0, 0}, {1, 0}}, {}, {{2, 0}, {3, 0}}},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"only empty pieces give an empty line", {{}, {}}, {}, {}},
        {"plain join of the two limits",
         {{{0, 10}, {10, 10}}, {{0, -10}, {11, -10}}},
         {},
         {{11, -10}, {0, -10}, {0, 10}, {10, 10}}},
        // The same two limits with a border: the best plain join (index 0) would cross the arc that closes
        // the ring from the border's first point, and so would index 3 from its last point; index 2 wins.
        // The result runs from the line's last end back to its first, then along the border.
        {"border crossings are penalised",
         {{{0, 10}, {10, 10}}, {{0, -10}, {11, -10}}},
         {{-5, -5}, {15, -5}},
         {{11, -10}, {0, -10}, {10, 10}, {0, 10}, {-5, -5}, {15, -5}}},
    };
    for (const JoinCase& c : cases) {
        std::list<Line> pieces;
        for (const auto& p : c.pieces)
            pieces.push_back(makeLine(p));
        const Line joined = G::joinLine(pieces, makeLine(c.border));
        EXPECT_EQ(show(joined), show(makeLine(c.expected))) << c.name;
        EXPECT_EQ(pieces.size(), c.pieces.size()) << c.name;
    }
}

TEST(EclipseLineJoinTest, MovesPiecesOutButKeepsTheNodes) {
    std::list<Line> pieces = {makeLine({{0, 0}, {1, 0}}), makeLine({{2, 0}, {3, 0}}),
                              makeLine({{5, 0}, {4, 0}})};
    EXPECT_EQ(G::joinLine(pieces, Line()).size(), 6u);
    ASSERT_EQ(pieces.size(), 3u);
    for (const Line& p : pieces)
        EXPECT_TRUE(p.empty());
}

TEST(EclipseLineJoinTest, DatesTravelWithTheirPointsThroughReversal) {
    using Dated = G::DateStampPosition;
    auto D = [](double jd, double lon) { return Dated(JulianDay<TT>(2460000.0, jd), P(lon, 0)); };
    std::list<std::vector<Dated>> pieces = {{D(0.1, 0), D(0.2, 1)}, {D(0.4, -1), D(0.3, -2)}};
    const std::vector<Dated> joined = G::joinLine(pieces, std::vector<Dated>());
    ASSERT_EQ(joined.size(), 4u);
    const double fractions[] = {0.3, 0.4, 0.1, 0.2};
    const double lons[] = {-2, -1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(std::get<0>(joined[i]).date2(), fractions[i]) << i;
        EXPECT_NEAR(std::get<1>(joined[i]).lon(), lons[i] * kDeg, 1e-15) << i;
    }
}

TEST(EclipseLineJoinTest, AnEmptyListIsRefused) {
    std::list<Line> none;
    EXPECT_THROW(G::joinLine(none, Line()), std::out_of_range);
}

TEST(EclipseLineNearestPointTest, PicksTheNearestAndTheEarliestOnATie) {
    struct Case {
        const char* name;
        std::vector<LonLat> line;
        LonLat target;
        LonLat expected;
        double angleDeg;
    };
    const std::vector<Case> cases = {
        {"one point", {{10, 0}}, {0, 0}, {10, 0}, 10.0},
        {"earlier of two at the same angle", {{1, 0}, {-1, 0}, {5, 0}}, {0, 0}, {1, 0}, 1.0},
        {"nearest in the middle", {{-3, 0}, {1, 0}, {4, 0}}, {0.5, 0}, {1, 0}, 0.5},
    };
    for (const Case& c : cases) {
        const auto [p, angle] = G::computeNearestPoint(makeLine(c.line), P(c.target.lon, c.target.lat));
        EXPECT_EQ(show({p}), show({P(c.expected.lon, c.expected.lat)})) << c.name;
        EXPECT_NEAR(angle.data(), c.angleDeg * kDeg, 1e-9) << c.name;
    }
}

TEST(EclipseLineNearestPointTest, ATargetOnTheLineIsAtAngleZeroNotNaN) {
    // The dot product of a unit vector with itself may round above 1; the angle must still be about 0 so that
    // the snapping of line ends to contact points works.
    for (double lat = -89.5; lat < 90; lat += 7.3)
        for (double lon = -179.0; lon < 180; lon += 23.9) {
            const Line line = {P(lon + 3, lat * 0.5), P(lon, lat)};
            const auto [p, angle] = G::computeNearestPoint(line, P(lon, lat));
            // Below 1e-7 rad: acos loses half the digits near 1, but never gives NaN.
            EXPECT_LT(angle.data(), 1e-7) << lon << " " << lat;
            EXPECT_EQ(p.lat(), lat * kDeg);
        }
}

TEST(EclipseLineNearestPointTest, AnEmptyLineIsRefused) {
    EXPECT_THROW(G::computeNearestPoint(Line(), P(0, 0)), std::out_of_range);
}

TEST(EclipseLineArcsTest, CrossOnlyWhereBothArcsMeet) {
    struct Case {
        const char* name;
        LonLat a1, a2, b1, b2;
        bool crosses;
    };
    const std::vector<Case> cases = {
        {"an X", {-5, 0}, {5, 0}, {0, -5}, {0, 5}, true},
        {"an X near the antipode of P", {175, 0}, {-175, 0}, {180, -5}, {180, 5}, true},
        {"circles meet beyond one arc", {-5, 0}, {5, 0}, {10, -5}, {10, 5}, false},
        {"disjoint", {-5, 10}, {5, 10}, {0, -5}, {0, 5}, false},
        {"same great circle, overlapping", {-5, 0}, {5, 0}, {0, 0}, {10, 0}, false},
        {"an arc with equal ends", {-5, 0}, {5, 0}, {0, 0}, {0, 0}, false},
        // Short arcs (a few 1e-4 rad) of a shadow path near 91 E, 78 N, where acos of their ends' dot
        // products keeps about 1e-12 rad: the crossing must not hang on rounding.
        {"short arcs that cross",
         {90.48788253282716, 78.11092298995615},
         {91.17115334697364, 78.1169134578916},
         {90.38276634294168, 78.12419087294597},
         {91.61006507731132, 78.11026858159455},
         true},
        {"short arcs that miss",
         {90.48788253282716, 78.11092298995615},
         {91.17115334697364, 78.1169134578916},
         {90.38276634294168, 78.12419087294597},
         {90.8, 78.1200},
         false},
        {"a tiny X", {10.0, 60.0}, {10.00001, 60.0}, {10.000005, 59.999995}, {10.000005, 60.000005}, true},
        {"touching at an end", {-5, 0}, {5, 0}, {5, 0}, {5, 5}, false},
    };
    for (const Case& c : cases) {
        auto u = [](LonLat p) { return G::unitVectorOfPoint(P(p.lon, p.lat)); };
        EXPECT_EQ(G::arcsCross(u(c.a1), u(c.a2), u(c.b1), u(c.b2)), c.crosses) << c.name;
    }
}

TEST(EclipseLineWindingTest, MeasuresTheFirstRunOfValidPoints) {
    struct Case {
        const char* name;
        std::vector<LonLat> points;
        std::optional<bool> expected;
    };
    // Seen from above the north pole, increasing longitude turns counter-clockwise.
    const std::vector<Case> cases = {
        {"counter-clockwise", {{0, 80}, {90, 80}, {180, 80}, {270, 80}}, true},
        {"clockwise", {{270, 80}, {180, 80}, {90, 80}, {0, 80}}, false},
        {"leading NaN points skipped", {{kNaN, kNaN}, {kNaN, kNaN}, {0, 80}, {120, 80}, {240, 80}}, true},
        {"a NaN point ends the run", {{0, 80}, {120, 80}, {kNaN, kNaN}, {240, 80}, {300, 80}}, std::nullopt},
        {"run after the first not measured",
         {{270, 80}, {180, 80}, {90, 80}, {kNaN, kNaN}, {0, 80}, {90, 80}, {180, 80}},
         false},
        {"two points", {{0, 80}, {90, 80}}, std::nullopt},
        {"no valid point", {{kNaN, kNaN}}, std::nullopt},
    };
    const G::Direction north(0.0, 0.0, 1.0);
    const std::function<Pos(const Pos&)> identity = [](const Pos& p) { return p; };
    for (const Case& c : cases)
        EXPECT_EQ(G::computeWinding(north, makeLine(c.points), identity), c.expected) << c.name;
}

namespace {

// The crossings of the limb (sin g, rho1 cos g) with the circle of radius l around (m sin M, m cos M), by
// a scan of the parametric angle and bisection; each root with the side of the axis direction it lies on.
std::vector<std::pair<double, double>> bruteForceCrossings(double l, double m, double M, double rho1) {
    auto F = [&](double g) {
        const double dx = std::sin(g) - m * std::sin(M), dy = rho1 * std::cos(g) - m * std::cos(M);
        return dx * dx + dy * dy - l * l;
    };
    std::vector<std::pair<double, double>> roots;
    const int n = 20000;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < n; ++i) {
        double a = -pi + 2 * pi * i / n, b = -pi + 2 * pi * (i + 1) / n;
        if (F(a) * F(b) > 0)
            continue;
        for (int k = 0; k < 200; ++k) {
            const double c = 0.5 * (a + b);
            (F(a) * F(c) <= 0 ? b : a) = c;
        }
        const double g = 0.5 * (a + b);
        const double theta = std::atan2(std::sin(g), rho1 * std::cos(g));
        const double side = std::remainder(theta - M, 2 * pi) > 0 ? 1.0 : -1.0;
        roots.emplace_back(g, side);
    }
    return roots;
}

} // namespace

TEST(EclipseLineGammapTest, AgreesWithABruteForceCrossing) {
    struct Case {
        double l, m, M, rho1;
    };
    const std::vector<Case> cases = {{0.5, 0.8, 0.3, 0.9973},
                                     {0.55, 0.9, -2.5, 0.9968},
                                     {0.57, 1.2, 3.0, 0.9990},
                                     {0.01, 0.995, 1.2, 0.9975}};
    for (const Case& c : cases) {
        const auto roots = bruteForceCrossings(c.l, c.m, c.M, c.rho1);
        ASSERT_EQ(roots.size(), 2u) << c.m;
        for (const auto& [g, side] : roots) {
            const double gp = G::computeGammap(c.l, c.m, c.M, c.rho1, side).data();
            EXPECT_NEAR(std::remainder(gp - g, 2 * 3.14159265358979323846), 0.0, 1e-10)
                << c.l << " " << c.m << " side " << side;
        }
    }
}

TEST(EclipseLineGammapTest, NoCrossingGivesNaNAndTangencyStaysOnTheLimb) {
    const double rho1 = 0.9973;
    // The axis through the centre, a circle enclosing the whole disk, and one far outside it.
    EXPECT_TRUE(std::isnan(G::computeGammap(0.5, 0.0, 0.0, rho1, 1.0).data()));
    EXPECT_TRUE(std::isnan(G::computeGammap(3.0, 0.5, 0.4, rho1, 1.0).data()));
    EXPECT_TRUE(std::isnan(G::computeGammap(0.3, 1.6, 0.4, rho1, -1.0).data()));
    // Tangent from outside on the x axis (where the limb's radius is 1): NaN, or the point of contact.
    for (double sign : {-1.0, 1.0}) {
        const double gp = G::computeGammap(0.3, 1.3, 3.14159265358979323846 / 2, rho1, sign).data();
        if (!std::isnan(gp)) {
            EXPECT_NEAR(gp, 3.14159265358979323846 / 2, 1e-4) << sign;
        }
    }
}
