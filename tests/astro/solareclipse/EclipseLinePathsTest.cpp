// The closed paths of the shadows, on hand-made lines: the closing of a
// horizon curve with the ends of a limit, the turning of a curve around a
// reference point, the envelope sweep, the path with one limit (both passes),
// and the assembly with two limits or none around the middle point of
// 2024-04-08.
#include <cmath>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "EclipsePathTestUtils.h"
#include "SolarEclipseTestUtils.h"
#include "execution/ScopedBudget.h"
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using LineSearch = EclipseLineSearch<SolarEclipseSearch>;
using Pos = LineSearch::Position;
using Line = EclipsePolyline;
using Rotated = LineSearch::RotatedPosition;
using Kind = EclipseLineType;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr EclipseShadow kUmbra = EclipseShadow::Umbra, kPenumbra = EclipseShadow::Penumbra;

using LonLat = LonLatDeg;
constexpr auto P = &pointAtDeg;
constexpr auto makeLine = &lineAtDeg;
constexpr auto show = &showLine;

/// The point at `distanceDeg` from (lon0, lat0) along the bearing `bearingDeg` (clockwise from north), on
/// the sphere: near enough to the ellipsoid for shapes of tens of degrees.
LonLat destination(LonLat from, double bearingDeg, double distanceDeg) {
    // The latitude comes from the spherical law of cosines, and atan2 keeps the longitude
    // difference in the right quadrant for western bearings. From (0, 5 S) at bearing 90 over 30
    // degrees the result is about (30.09 E, 4.33 S): a great circle that leaves due east does not
    // stay on its parallel. The sum with from.lon is not wrapped, so a start near the antimeridian
    // can give a longitude beyond 180.
    const double lat0 = from.lat * kDeg, b = bearingDeg * kDeg, d = distanceDeg * kDeg;
    const double lat = std::asin(std::sin(lat0) * std::cos(d) + std::cos(lat0) * std::sin(d) * std::cos(b));
    const double lon =
        std::atan2(std::sin(b) * std::sin(d) * std::cos(lat0), std::cos(d) - std::sin(lat0) * std::sin(lat));
    return {from.lon + lon / kDeg, lat / kDeg};
}

PosCartesian<Km> cartesianOf(const Pos& p) {
    PosCartesian<Km> c;
    convertCelestiodeticToCartesian(p, c);
    return c;
}

} // namespace

// The pieces of the curve are joined into one line, and the two end points of the limit are put
// around it. The limit point nearer to the curve's first end goes in front: a curve that starts at
// (9, 1) is closer to (10, 0) than to (0, 0), so the result starts at (10, 0). The order of the
// curve itself is kept in these cases.
TEST(EclipseLinePathsTest, HorizonCurveIsTiedToTheLimitEnds) {
    const Line limit = makeLine({{0, 0}, {10, 0}});
    struct Case {
        const char* name;
        std::vector<std::vector<LonLat>> pieces;
        std::vector<LonLat> expected;
    };
    // The single point (5, 5) is equally far from (0, 0) and (10, 0); the expected line fixes that
    // such a tie puts the limit's first point in front. A curve without points gives an empty
    // line, not the two limit ends alone, which would look like a curve to a caller.
    const std::vector<Case> cases = {
        {"first end nearer the limit's first point",
         {{{1, 1}, {5, 5}, {9, 1}}},
         {{0, 0}, {1, 1}, {5, 5}, {9, 1}, {10, 0}}},
        {"stored the other way", {{{9, 1}, {5, 5}, {1, 1}}}, {{10, 0}, {9, 1}, {5, 5}, {1, 1}, {0, 0}}},
        {"pieces concatenated in list order",
         {{{1, 1}, {3, 3}}, {{7, 3}, {9, 1}}},
         {{0, 0}, {1, 1}, {3, 3}, {7, 3}, {9, 1}, {10, 0}}},
        {"one point: the tie goes to its first end", {{{5, 5}}}, {{0, 0}, {5, 5}, {10, 0}}},
        {"no point at all gives nothing to tie", {{}}, {}},
    };
    for (const Case& c : cases) {
        EclipseLines lines;
        // operator[] creates the key even when the case has no points, so that case tests an empty
        // curve. A key that is missing altogether is a different situation, tested after the loop.
        auto& list = lines.lines[{kUmbra, Kind::beginSunRiseSet}];
        for (const auto& piece : c.pieces)
            list.push_back(makeLine(piece));
        const Line got = LineSearch::curveWithLimitEnds(lines, kUmbra, limit, Kind::beginSunRiseSet);
        EXPECT_TRUE(sameLine(got, makeLine(c.expected))) << c.name << ": " << show(got);
    }
    EclipseLines none;
    // Only the key (umbra, endSunRiseSet) is looked up here, in lines that hold nothing: an absent
    // kind is an error for the caller, while a stored but empty kind is answered with an empty
    // line.
    EXPECT_THROW(LineSearch::curveWithLimitEnds(none, kUmbra, limit, Kind::endSunRiseSet), std::out_of_range);
}

// The sweep walks two curves by rising azimuth and keeps a vertex when it lies farther from the
// reference point than the other curve does at that azimuth. Since the second number is a
// closeness, the outer vertex is the one with the smaller value.
TEST(EclipseLinePathsTest, SweepKeepsTheOuterVertexAtEachAzimuth) {
    // Records (azimuth, closeness to the reference point); the position carries the record's label in its
    // longitude so that the output can be read back.
    struct R {
        // Both values are in radians, unlike the degrees used for the other hand-made points,
        // which is why they are divided by kDeg before they go through the helper that takes
        // degrees.
        double az, lat;
        int label;
    };
    auto records = [](const std::vector<R>& v) {
        std::vector<Rotated> out;
        for (const R& r : v)
            out.push_back({P(r.label, 0), P(r.az / kDeg, r.lat / kDeg)});
        // The azimuth is written a second time, straight into the rotated position, so that values
        // such as 3.5 or an undefined one reach the sweep exactly as listed and not by way of
        // degrees.
        for (std::size_t k = 0; k < v.size(); ++k)
            out[k].rotated.lon() = v[k].az; // beyond pi when asked
        return out;
    };
    // Each ordered comparison with NaN is false, so a record with this azimuth counts neither as
    // before nor as after the other curve's record. That is how the last case reaches the branch
    // otherwise meant for equal azimuths.
    const double nan = std::nan("");
    struct Case {
        const char* name;
        std::vector<R> a, b;
        std::vector<int> expected;
    };
    // In the first case vertex 101 (azimuth 0.2, closeness 0.5) faces the other curve between 1.0
    // and 1.2 and is kept; 201 (1.2 against 0.5) is dropped; 102 is kept; 202 and 103 fall inside;
    // 203 (0.5 against 1.2) is kept. Vertex 204 at 0.9 lies past the last azimuth of the first
    // curve, 0.8, so it is not reached. The records that open the curves, 100 and 200, share an
    // azimuth and are expected in no output: they mark the start of the sweep.
    const std::vector<Case> cases = {
        {"interleaved curves: each vertex outside the other curve",
         {{0.0, 1.0, 100}, {0.2, 0.5, 101}, {0.4, 0.5, 102}, {0.6, 1.2, 103}, {0.8, 1.2, 104}},
         {{0.0, 1.0, 200}, {0.3, 1.2, 201}, {0.5, 1.2, 202}, {0.7, 0.5, 203}, {0.9, 0.5, 204}},
         {101, 102, 203}},
        {"vertices at equal azimuth: the farther one once",
         {{0.0, 1.0, 100}, {0.5, 0.7, 101}, {1.0, 1.0, 102}},
         {{0.0, 1.0, 200}, {0.5, 0.9, 201}, {1.0, 0.8, 202}},
         {101, 202}},
        {"curves crossing between vertices add no crossing point",
         {{0.0, 1.0, 100}, {1.0, 0.5, 101}},
         {{0.0, 1.0, 200}, {0.4, 0.7, 201}, {0.6, 0.9, 202}, {1.0, 1.2, 203}},
         {201, 101}},
        {"only the common azimuths: the sweep stops with the shorter curve",
         {{0.0, 1.0, 100}, {0.5, 0.5, 101}, {1.0, 0.5, 102}, {1.5, 0.5, 103}},
         {{0.0, 1.0, 200}, {0.4, 1.2, 201}, {0.8, 1.2, 202}},
         {101}},
        {"azimuths decreasing: nothing",
         {{0.0, 1.0, 100}, {-0.5, 0.5, 101}, {-1.0, 0.5, 102}},
         {{0.0, 1.0, 200}, {-0.4, 0.8, 201}, {-0.8, 0.8, 202}},
         {}},
        {"azimuths unwrapped beyond pi",
         {{3.0, 1.0, 100}, {3.5, 0.5, 101}, {4.0, 1.0, 102}},
         {{3.0, 1.0, 200}, {3.6, 1.0, 201}, {4.0, 0.9, 202}},
         {101, 202}},
        {"a curve of one record", {{0.0, 1.0, 100}}, {{0.0, 1.0, 200}, {0.5, 0.5, 201}}, {}},
        {"an undefined azimuth takes the third branch and outputs nothing for it",
         {{0.0, 1.0, 100}, {0.5, 0.5, 101}, {1.0, 0.5, 102}},
         {{0.0, 1.0, 200}, {nan, 0.2, 201}},
         {}},
    };
    for (const Case& c : cases) {
        const Line got = LineSearch::sweepEnvelope(records(c.a), records(c.b));
        std::vector<int> labels;
        // The label went from degrees to radians and comes back with a rounding error, so it is
        // rounded to the nearest integer; plain truncation could turn 101 into 100.
        for (const Pos& p : got)
            labels.push_back(static_cast<int>(std::lround(p.lon() / kDeg)));
        EXPECT_EQ(labels, c.expected) << c.name;
    }
}

TEST(EclipseLinePathsTest, LoopsOfARingAreCut) {
    // A box whose north-eastern corner overshoots: up past the corner, across to the east, and back west
    // across the overshoot.
    const std::vector<LonLat> fishTail = {{0, 0}, {10, 0}, {10, 10}, {10, 12}, {12, 11}, {8, 11}, {0, 10}};
    const std::vector<LonLat> box = {{0, 0}, {10, 0}, {10, 10}, {8, 11}, {0, 10}};
    const std::vector<LonLat> box4 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* name;
        std::vector<LonLat> ring, expected;
    };
    // A ring has no real beginning, so a crossing splits it into two sides and one of them has to
    // be chosen. In the second case, the same fish tail stored from (12, 11), the sides hold five
    // vertices and two, and the two go although they include the first and the last stored point.
    // In the last case both loops must go: the second is the crossing at (-1, 10), which removes
    // (-2, 10) and (-1, 12).
    std::vector<Case> cases = {
        {"the loop between the crossing segments goes", fishTail, box},
        {"a loop across the closing segment: the longer side is kept",
         {{12, 11}, {8, 11}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {10, 12}},
         {{8, 11}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}},
        {"a simple ring stays", box, box},
        {"a spike that runs to a point and back goes",
         {{0, 0}, {10, 0}, {10, 10}, {11, 11}, {10, 10}, {0, 10}},
         box4},
        {"repeated points are one vertex, the closing one too",
         {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}, {0, 0}},
         box4},
        {"a ring touching itself at a point: the shorter loop goes",
         {{0, 0}, {10, 0}, {10, 10}, {12, 12}, {14, 10}, {10, 10}, {0, 10}},
         box4},
        {"two loops, both cut",
         {{0, 0}, {10, 0}, {10, 10}, {10, 12}, {12, 11}, {8, 11}, {0, 10}, {-2, 10}, {-1, 12}, {-1, 8}},
         {{0, 0}, {10, 0}, {10, 10}, {8, 11}, {0, 10}, {-1, 8}}},
    };
    // The same overshoot a few hundred metres across near 78 N.
    auto small = [](std::vector<LonLat> v) {
        // The two factors differ because a degree of longitude shrinks with the cosine of the
        // latitude: at 78 N, 0.001 degrees of longitude are about 0.00021 degrees of arc, close to
        // the 0.0002 used for latitude. One unit is thus some 22 m both ways, the shape keeps its
        // proportions, and the whole box is under 300 m across. This guards against tolerances too
        // coarse for small loops.
        for (LonLat& p : v)
            p = {90.0 + 0.001 * p.lon, 78.0 + 0.0002 * p.lat};
        return v;
    };
    const std::vector<LonLat> smallTail = small(fishTail);
    cases.push_back({"a loop of a few hundred metres", smallTail, small(box)});
    for (const Case& c : cases) {
        Line ring = makeLine(c.ring);
        // The ring is changed in place, so each case works on its own line.
        LineSearch::cutLoops(ring);
        EXPECT_TRUE(sameLine(ring, makeLine(c.expected))) << c.name << ": " << show(ring);
        // This holds independently of the expected vertices: whatever is cut, the remaining ring
        // must not cross itself.
        EXPECT_FALSE(selfIntersects(ring)) << c.name;
    }
}

class EclipseLinePathsSearchTest : public SolarEclipseSuite {
protected:
    static const SolarEclipseGlobal& eclipse2024() {
        // The eclipse is searched once, at the first call, and then shared by the tests of this
        // class as a constant. The search uses the suite's engine, so the first call has to come
        // after that engine is set up. If the lambda throws, the static stays uninitialised and
        // the next call searches again.
        static const SolarEclipseGlobal e = [] {
            // The window runs from noon of 7 April to noon of 9 April 2024, since Julian dates
            // change at noon; it is wide enough for the whole eclipse and holds no other one.
            const auto found = engine->getSolarEclipse(
                JulianDay<TT>(2460408.0, 0.0), JulianDay<TT>(2460410.0, 0.0),
                makeCelestiodeticFramePropertyWGS84(), Sec(0.1), Frame(TrueOfDate{}), models());
            if (found.size() != 1)
                throw std::runtime_error("not one eclipse near 2024-04-08");
            return found.front();
        }();
        return e;
    }
    // Each call builds a new search object, so a test may change its own, as the one on assembly
    // errors does, without an effect on the others.
    static LineSearch lineSearch() {
        return createInstanceSolarEclipseLineSearch(*engine, eclipse2024(), Rad(kDeg),
                                                    makeCelestiodeticFramePropertyWGS84(),
                                                    Frame(TrueOfDate{}), models());
    }
    /// The shadow's middle point at the greatest eclipse, as longitude and latitude in degrees.
    static LonLat middleOf(const LineSearch& s, EclipseShadow shadow) {
        // The order matters: the auxiliary elements are derived from the Besselian ones, and the
        // middle point needs both at the same date. The tests place their lines relative to this
        // point, because the assembly turns a path around it; lines at fixed coordinates could
        // leave it outside.
        const auto el =
            s.search.computeBesselianElements(std::get<0>(eclipse2024().events.at(EclipseEvent::Greatest)));
        const PosCartesian<Km> m = s.computeMiddlePoint(shadow, el, s.search.computeAuxiliaryElements(el));
        Pos p;
        convertCartesianToCelestiodetic(m, makeCelestiodeticFramePropertyWGS84(), p);
        return {p.lon() / kDeg, p.lat() / kDeg};
    }
};

TEST_F(EclipseLinePathsSearchTest, RotatedCurvesStartAtMinusHalfPiAndRunOn) {
    const LineSearch s = lineSearch();
    // With the identity as rotation the azimuth of a point is its longitude, so the expected
    // values can be read off the input: only the rebasing, the order and the sign are tested here.
    const auto identity = MatrixMN<double, 3, 3>::identity();
    auto azimuths = [&](const Line& line, bool secondPass, bool isNorth) {
        std::vector<double> out;
        for (const Rotated& r : s.rotateCurve(identity, line, secondPass, isNorth))
            out.push_back(r.rotated.lon());
        return out;
    };
    struct Case {
        const char* name;
        std::vector<LonLat> line;
        bool secondPass, isNorth;
        std::vector<double> expected;
    };
    // The point stored first is given the azimuth -pi/2 and the others follow by their
    // differences. For longitudes 0 and 45 this gives (-pi/2, -pi/4). The second pass reverses the
    // order but keeps that base, hence (-pi/4, -pi/2), where the base comes last. The mirror
    // negates and reverses, hence (pi/4, pi/2), and both flags together undo the reversal, leaving
    // (pi/2, pi/4). From 170 to -170 the raw difference is -340 degrees and has to be taken as
    // +20, or the sweep would see the curve jump backwards.
    const std::vector<Case> cases = {
        {"one point, plain", {{30, 10}}, false, false, {-kPi / 2}},
        {"one point, both flags", {{30, 10}}, true, true, {kPi / 2}},
        {"rebased on the first point",
         {{30, 10}, {75, 10}, {120, 10}},
         false,
         false,
         {-kPi / 2, -kPi / 4, 0.0}},
        {"mirrored: negated, then reversed", {{0, 10}, {45, 10}}, false, true, {kPi / 4, kPi / 2}},
        {"second pass reverses first", {{0, 10}, {45, 10}}, true, false, {-kPi / 4, -kPi / 2}},
        {"second pass and mirror: negated in the original order",
         {{0, 10}, {45, 10}},
         true,
         true,
         {kPi / 2, kPi / 4}},
        {"across the antimeridian: no jump of 2 pi",
         {{170, 10}, {-170, 10}, {-150, 10}},
         false,
         false,
         {-kPi / 2, -kPi / 2 + 20 * kDeg, -kPi / 2 + 40 * kDeg}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = azimuths(makeLine(c.line), c.secondPass, c.isNorth);
        // The sizes must agree before the loop below reads the expected values by index.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], c.expected[k], 1e-12) << c.name << " " << k;
    }
    // The rotated record keeps the point as stored.
    const auto r = s.rotateCurve(identity, makeLine({{30, 10}, {40, 20}}), true, false);
    EXPECT_TRUE(same(r.front().position, P(40, 20)));
}

// A southern limit along 10 S from 20 E to 20 W, the region north of it around (0, 5 S), the middle point at
// (0, 0). The curve where the eclipse begins is far (30 degrees) on the eastern half and near (15) on the
// western half; the one where it ends the other way round, so the envelope is the begin curve's eastern
// vertices, then the end curve's western ones, then the western end of the limit (a vertex of both).
TEST_F(EclipseLinePathsSearchTest, OneLimitOutlineIsTheOuterEnvelopeOfTheHorizonCurves) {
    const LineSearch s = lineSearch();
    const LonLat centre{0, -5};
    auto curve = [&](std::vector<double> bearings, double eastDistance, double westDistance) {
        std::vector<LonLat> out;
        // Bearing 0 counts as eastern, so the begin curve's vertex due north lies at 30 degrees
        // and belongs to the envelope.
        for (double b : bearings)
            out.push_back(destination(centre, b, b >= 0 ? eastDistance : westDistance));
        return out;
    };
    // The bearings of the two curves interleave and never coincide, so no vertex depends on how
    // equal azimuths are resolved; only the ends of the limit are common to both curves.
    const std::vector<LonLat> begin = curve({90, 60, 30, 0, -30, -60, -90}, 30, 15);
    const std::vector<LonLat> end = curve({75, 45, 15, -15, -45, -75}, 15, 30);
    const std::vector<LonLat> limitEastWest = {{20, -10}, {10, -10}, {0, -10}, {-10, -10}, {-20, -10}};
    // Down to bearing 0 the begin curve is the outer one; from -15 on the end curve is, and
    // begin's vertices at -30, -60 and -90, only 15 degrees away, fall inside it. The eastern end
    // (20, -10) is not listed, because it is the common start of both tied curves and already
    // stands in the limit, which is returned as a separate piece.
    const std::vector<LonLat> expected = {begin[0], begin[1], begin[2], begin[3],
                                          end[3],   end[4],   end[5],   {-20, -10}};
    // Flipping the latitudes turns a southern limit into a northern one while the middle point (0,
    // 0) stays where it is, so the same numbers serve for both sides.
    auto mirrored = [](std::vector<LonLat> v) {
        for (LonLat& p : v)
            p.lat = -p.lat;
        return v;
    };
    auto reversed = [](std::vector<LonLat> v) { return std::vector<LonLat>(v.rbegin(), v.rend()); };
    struct Case {
        const char* name;
        bool isNorth;
        std::vector<LonLat> limit, begin, end, expected;
    };
    // The expected outline is the same in each row, up to the mirror: neither the stored direction
    // of a curve nor the pass that succeeds may show in the result. Reversing the limit together
    // with both curves makes the azimuths fall, so the first pass finds nothing and the second has
    // to do the work.
    const std::vector<Case> cases = {
        {"southern limit, azimuth rising along the curves", false, limitEastWest, begin, end, expected},
        {"southern limit, the end curve stored the other way", false, limitEastWest, begin, reversed(end),
         expected},
        {"southern limit, both curves falling: the second pass", false, reversed(limitEastWest),
         reversed(begin), reversed(end), expected},
        // Mirrored, the walk runs from the limit's last point.
        {"northern limit, the mirror image: the second pass", true, mirrored(limitEastWest), mirrored(begin),
         mirrored(end), mirrored(expected)},
        {"northern limit stored the other way: the first pass", true, mirrored(reversed(limitEastWest)),
         mirrored(reversed(begin)), mirrored(reversed(end)), mirrored(expected)},
    };
    for (const Case& c : cases) {
        EclipseLines lines;
        const Kind kind = c.isNorth ? Kind::limitNorth : Kind::limitSouth;
        lines.lines[{kUmbra, kind}] = {makeLine(c.limit)};
        lines.lines[{kUmbra, Kind::beginSunRiseSet}] = {makeLine(c.begin)};
        lines.lines[{kUmbra, Kind::endSunRiseSet}] = {makeLine(c.end)};
        // The limit that does not exist is passed as the end iterator of the same map, and the
        // flag says which of the two iterators is real. Exactly one of them is in each row.
        const auto limit = lines.lines.find({kUmbra, kind});
        const auto north = c.isNorth ? limit : lines.lines.end();
        const auto south = c.isNorth ? lines.lines.end() : limit;
        const auto pieces =
            s.addAreaNorthXorSouth(kUmbra, cartesianOf(P(0, 0)), north, c.isNorth, south, lines);
        // The first piece is the limit as stored, the second the envelope that closes it.
        ASSERT_EQ(pieces.size(), 2u) << c.name;
        EXPECT_TRUE(sameLine(pieces.front(), makeLine(c.limit))) << c.name;
        const std::vector<LonLat>& want = c.expected;
        const Line got = pieces.back();
        ASSERT_EQ(got.size(), want.size()) << c.name << ": " << show(got);
        // The tolerance of 1e-9 degrees is about 0.1 mm on the ground, so a neighbouring or
        // interpolated point cannot pass for the expected vertex.
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].lon() / kDeg, want[k].lon, 1e-9) << c.name << " " << k;
            EXPECT_NEAR(got[k].lat() / kDeg, want[k].lat, 1e-9) << c.name << " " << k;
        }
    }
}

TEST_F(EclipseLinePathsSearchTest, OneLimitFailures) {
    const LineSearch s = lineSearch();
    const Line limit = makeLine({{20, -10}, {0, -10}, {-20, -10}});
    // The begin curve runs round the north (azimuth rising), the end curve round the south through the
    // limit (falling): no common azimuth in either pass.
    const Line north = makeLine({{15, 0}, {0, 10}, {-15, 0}});
    const Line south = makeLine({{15, -20}, {0, -25}, {-15, -20}});
    // The lines are taken by reference because the iterator passed on points into them.
    auto run = [&](EclipseLines& lines) {
        const auto it = lines.lines.find({kUmbra, Kind::limitSouth});
        return s.addAreaNorthXorSouth(kUmbra, cartesianOf(P(0, 0)), lines.lines.end(), false, it, lines);
    };
    // The lines are taken by value, so a call leaves the caller's set as it was. std::out_of_range
    // is itself a std::logic_error and would come back here as mere text, which is why the test of
    // the missing curve calls run directly. An empty string means that nothing was thrown.
    auto message = [&](EclipseLines lines) -> std::string {
        try {
            run(lines);
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "";
    };
    EclipseLines split;
    split.lines[{kUmbra, Kind::limitSouth}] = {limit, limit};
    split.lines[{kUmbra, Kind::beginSunRiseSet}] = {north};
    split.lines[{kUmbra, Kind::endSunRiseSet}] = {south};
    EXPECT_EQ(message(split),
              "EclipseLineSearch::addArea assumes that the north or south limit is a single line");

    // With the limit reduced to one piece, the check on the number of pieces passes and the
    // failure comes from the envelope itself, once neither pass has found a vertex.
    EclipseLines opposite = split;
    opposite.lines[{kUmbra, Kind::limitSouth}] = {limit};
    // The messages are compared exactly, including the space at the end of this one.
    EXPECT_EQ(
        message(opposite),
        "Algorithm to compute the limits of a solar eclipse with a single northern or southern limit fails ");

    EclipseLines noEnd = opposite;
    noEnd.lines.erase({kUmbra, Kind::endSunRiseSet});
    EXPECT_THROW(run(noEnd), std::out_of_range);

    // A limit or curve without points leaves the shadow without a path.
    for (Kind emptied : {Kind::limitSouth, Kind::beginSunRiseSet, Kind::endSunRiseSet}) {
        EclipseLines lines = opposite;
        lines.lines[{kUmbra, emptied}] = {Line()};
        EXPECT_TRUE(run(lines).empty()) << static_cast<int>(emptied);
    }
}

// Lines around the middle point of the umbra of 2024-04-08 (about 104 W, 25 N): a box of 4 degrees each
// side, the limits running west to east along its top and bottom, the curve where the eclipse ends at
// sunrise down its western side and the one where it begins at sunset down its eastern side.
TEST_F(EclipseLinePathsSearchTest, PathOfTwoLimitsIsOneSimpleRingAroundTheMiddle) {
    const LineSearch s = lineSearch();
    for (EclipseShadow shadow : {kUmbra, kPenumbra}) {
        // The two shadows have their own middle points, so the box is built anew around each.
        const LonLat m = middleOf(s, shadow);
        auto at = [&m](double dLon, double dLat) { return LonLat{m.lon + dLon, m.lat + dLat}; };
        const Line north = makeLine({at(-4, 4), at(-2, 4), at(0, 4), at(2, 4), at(4, 4)});
        const Line southWestEast = makeLine({at(-4, -4), at(-2, -4), at(0, -4), at(2, -4), at(4, -4)});
        const Line southEastWest(southWestEast.rbegin(), southWestEast.rend());
        const Line west = makeLine({at(-4, 3), at(-4, 0), at(-4, -3)});
        const Line east = makeLine({at(4, -3), at(4, 0), at(4, 3)});
        // The southern limit is given in both directions, since joining it end to start without
        // looking would make the ring cross itself. The lines are rebuilt for each run because
        // addArea may turn a stored limit.
        for (const Line* south : {&southWestEast, &southEastWest}) {
            EclipseLines lines;
            lines.lines[{shadow, Kind::limitNorth}] = {north};
            lines.lines[{shadow, Kind::limitSouth}] = {*south};
            lines.lines[{shadow, Kind::endSunRise}] = {west};
            lines.lines[{shadow, Kind::beginSunSet}] = {east};
            s.addArea(shadow, lines);
            const std::string name =
                std::string(toText(shadow)) + (south == &southWestEast ? " W-E" : " E-W");
            ASSERT_EQ(lines.paths.count(shadow), 1u) << name;
            const Line& path = lines.paths.at(shadow);
            // Five points for each limit and three for each horizon curve: no vertex is lost or
            // added where the four lines meet.
            EXPECT_EQ(path.size(), 16u) << name;
            EXPECT_FALSE(selfIntersects(path)) << name << ": " << show(path);
            EXPECT_EQ(windingAround(path, cartesianOf(P(m.lon, m.lat))), std::optional<bool>(true)) << name;
            // The first point lies half a degree inside the south-eastern corner and the next one
            // half a degree beyond the eastern side, so a ring with that corner cut off or with a
            // bulge there is caught.
            EXPECT_TRUE(insideRing(LineSearch::unitVectorOfPoint(P(m.lon + 3.5, m.lat - 3.5)), path)) << name;
            EXPECT_FALSE(insideRing(LineSearch::unitVectorOfPoint(P(m.lon + 4.5, m.lat)), path)) << name;
            // The umbra's southern limit is turned to start at the end nearest the northern limit's first
            // point (the west end); the penumbra's is left as stored.
            const Line& stored = lines.lines.at({shadow, Kind::limitSouth}).front();
            const Line& want = shadow == kUmbra ? southWestEast : *south;
            EXPECT_TRUE(sameLine(stored, want)) << name << ": " << show(stored);
        }
    }
}

TEST_F(EclipseLinePathsSearchTest, PathAssemblyCases) {
    const LineSearch s = lineSearch();
    const LonLat mu = middleOf(s, kUmbra), mp = middleOf(s, kPenumbra);
    auto near = [](LonLat m) {
        return [m](double dLon, double dLat) { return LonLat{m.lon + dLon, m.lat + dLat}; };
    };
    const auto u = near(mu), p = near(mp);
    auto reversed = [](Line v) { return Line(v.rbegin(), v.rend()); };
    auto concat = [](Line a, const Line& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Line northU = makeLine({u(-4, 4), u(0, 4), u(4, 4)}),
               southU = makeLine({u(-4, -4), u(0, -4), u(4, -4)});
    // The western ends of the limits are the nearer pair.
    const Line northP = makeLine({p(-4, 4), p(0, 4), p(4, 4)}),
               southP = makeLine({p(-4, -4), p(0, -4), p(3, -4)});
    // Clockwise on the map: north, east, south, west of the middle point.
    const Line clockwise = makeLine({u(0, 3), u(3, 0), u(0, -3), u(-3, 0)});
    struct Case {
        const char* name;
        EclipseShadow shadow;
        std::map<Kind, std::list<Line>> lines;
        std::optional<Line> expected; // empty: no path
        // The default lets a row leave this out; only the last one starts with a path already
        // stored.
        std::optional<Line> existing = std::nullopt;
    };
    // In the case with two curves the nearest ends are (3, 0) and (1, 3), so both lines are turned
    // to meet there: (0, -3), (3, 0), (1, 3), (-3, 0), which already runs counter-clockwise. Two
    // points enclose nothing and have no sense of turning, so they keep their order. In the last
    // row the curve alone would give a path, yet the stored one must not be replaced.
    const std::vector<Case> cases = {
        {"umbra with both limits and no horizon curve: the northern limit alone",
         kUmbra,
         {{Kind::limitNorth, {northU}}, {Kind::limitSouth, {southU}}},
         northU},
        {"penumbra with both limits and no horizon curve: the limits joined at their nearest ends",
         kPenumbra,
         {{Kind::limitNorth, {northP}}, {Kind::limitSouth, {southP}}},
         concat(reversed(northP), southP)},
        {"no limit: the curve where the eclipse begins at sunset, turned counter-clockwise",
         kUmbra,
         {{Kind::beginSunSet, {clockwise}}},
         reversed(clockwise)},
        {"no limit: the curves where it begins at sunset and ends at sunrise joined",
         kUmbra,
         {{Kind::beginSunSet, {makeLine({u(3, 0), u(0, -3)})}},
          {Kind::endSunRise, {makeLine({u(-3, 0), u(1, 3)})}}},
         makeLine({u(0, -3), u(3, 0), u(1, 3), u(-3, 0)})},
        {"fewer than three points: kept in joined order",
         kUmbra,
         {{Kind::beginSunSet, {makeLine({u(3, 0), u(-3, 0)})}}},
         makeLine({u(3, 0), u(-3, 0)})},
        {"no usable line: no path",
         kUmbra,
         {{Kind::maximumSunRise, {clockwise}}, {Kind::endSunSet, {clockwise}}},
         std::nullopt},
        {"an empty northern limit: no path",
         kUmbra,
         {{Kind::limitNorth, {Line()}}, {Kind::limitSouth, {southU}}},
         std::nullopt},
        {"a path already there stays", kUmbra, {{Kind::beginSunSet, {clockwise}}}, northU, northU},
    };
    for (const Case& c : cases) {
        // Only the kinds listed in the row are stored, which keeps a kind that is absent apart
        // from one that is present with an empty line.
        EclipseLines lines;
        for (const auto& [kind, pieces] : c.lines)
            lines.lines[{c.shadow, kind}] = pieces;
        if (c.existing)
            lines.paths[c.shadow] = *c.existing;
        s.addArea(c.shadow, lines);
        // No path means that the shadow has no entry at all; an empty line stored under it would
        // fail here.
        if (!c.expected) {
            EXPECT_EQ(lines.paths.count(c.shadow), 0u) << c.name;
            continue;
        }
        ASSERT_EQ(lines.paths.count(c.shadow), 1u) << c.name;
        EXPECT_TRUE(sameLine(lines.paths.at(c.shadow), *c.expected))
            << c.name << ": " << show(lines.paths.at(c.shadow));
    }
}

TEST_F(EclipseLinePathsSearchTest, PathAssemblyErrors) {
    LineSearch s = lineSearch();
    const Line a = makeLine({{-100, 30}, {-95, 30}}), b = makeLine({{-100, 20}, {-95, 20}});
    auto message = [&](const LineSearch& search, std::map<Kind, std::list<Line>> kinds) -> std::string {
        EclipseLines lines;
        for (const auto& [kind, pieces] : kinds)
            lines.lines[{kUmbra, kind}] = pieces;
        try {
            search.addArea(kUmbra, lines);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    };
    // With both limits in two pieces the northern one is reported, so it is checked first; the
    // southern check is reached only when the northern limit is single. A lone limit in two pieces
    // goes through the one-limit assembly, which has its own wording.
    EXPECT_EQ(message(s, {{Kind::limitNorth, {a, a}}, {Kind::limitSouth, {b, b}}}),
              "EclipseLineSearch::addArea assumes that the north limit is a single line");
    EXPECT_EQ(message(s, {{Kind::limitNorth, {a}}, {Kind::limitSouth, {b, b}}}),
              "EclipseLineSearch::addArea assumes that the south limit is a single line");
    EXPECT_EQ(message(s, {{Kind::limitNorth, {a, a}}}),
              "EclipseLineSearch::addArea assumes that the north or south limit is a single line");
    // The date of the middle point comes from the Greatest event. Without it the assembly throws
    // even though there are no lines to assemble.
    s.eclipse.events.erase(EclipseEvent::Greatest);
    EclipseLines lines;
    EXPECT_THROW(s.addArea(kUmbra, lines), std::out_of_range);
}

class EclipseLinePathsRealTest : public SolarEclipseSuite {
protected:
    // The argument is the Julian date at noon of the eclipse day, for instance 2460409.0 for
    // 2024-04-08, and the search covers one day on either side. Nothing is cached, so each call
    // costs a full search.
    static SolarEclipseGlobal eclipseOn(double jd) {
        const auto found = engine->getSolarEclipse(JulianDay<TT>(jd - 1.0, 0.0), JulianDay<TT>(jd + 1.0, 0.0),
                                                   makeCelestiodeticFramePropertyWGS84(), Sec(0.1),
                                                   Frame(TrueOfDate{}), models());
        if (found.size() != 1)
            throw std::runtime_error("not one eclipse near the date");
        return found.front();
    }
    static LineSearch::EclipseDateStampLines linesOf(const SolarEclipseGlobal& e) {
        LineSearch s = createInstanceSolarEclipseLineSearch(
            *engine, e, Rad(kDeg), makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}), models());
        return s.computeDateStampLines();
    }
};

// Every path of the listed eclipses: closed (a ring of at least three defined points), with no two segments
// crossing, counter-clockwise around the shadow's middle point; the umbra's path holds every central point
// and lies inside the penumbra's.
TEST_F(EclipseLinePathsRealTest, PathsAreSimpleCounterClockwiseRingsThatNest) {
    struct Case {
        const char* name;
        double jd;
        bool umbraPath;
    };
    // The flag is false only for the partial eclipse, whose umbral path must be absent and not
    // merely empty; the checks on nesting are skipped for it.
    const std::vector<Case> cases = {
        {"2017-08-21 total", 2457987.0, true},    {"2024-04-08 total", 2460409.0, true},
        {"2023-04-20 hybrid", 2460055.0, true},   {"2014-04-29 non-central annular", 2456777.0, true},
        {"2022-10-25 partial", 2459878.0, false}, {"2021-06-10 annular near the pole", 2459376.0, true},
        {"2016-03-09 total", 2457457.0, true},
    };
    for (const Case& c : cases) {
        const SolarEclipseGlobal e = eclipseOn(c.jd);
        const auto lines = linesOf(e);
        // linesOf keeps its search to itself, so another one with the same settings is made here
        // for the middle points.
        LineSearch s = createInstanceSolarEclipseLineSearch(
            *engine, e, Rad(kDeg), makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}), models());
        const auto el = s.search.computeBesselianElements(std::get<0>(e.events.at(EclipseEvent::Greatest)));
        for (EclipseShadow shadow : {kPenumbra, kUmbra}) {
            const std::string name = std::string(c.name) + " " + toText(shadow);
            if (shadow == kUmbra && !c.umbraPath) {
                EXPECT_EQ(lines.paths.count(shadow), 0u) << name;
                continue;
            }
            ASSERT_EQ(lines.paths.count(shadow), 1u) << name;
            const Line& path = lines.paths.at(shadow);
            ASSERT_GE(path.size(), 3u) << name;
            // Undefined coordinates are ruled out first, because comparisons with NaN are false
            // and the geometric checks below would then say nothing about the path.
            for (const Pos& p : path)
                ASSERT_FALSE(std::isnan(p.lat()) || std::isnan(p.lon())) << name;
            EXPECT_FALSE(selfIntersects(path)) << name;
            const PosCartesian<Km> middle =
                s.computeMiddlePoint(shadow, el, s.search.computeAuxiliaryElements(el));
            EXPECT_EQ(windingAround(path, middle), std::optional<bool>(true)) << name;
        }
        if (!c.umbraPath)
            continue;
        const Line& umbra = lines.paths.at(kUmbra);
        const Line& penumbra = lines.paths.at(kPenumbra);
        std::size_t outside = 0;
        // The vertices outside are counted and the count is tested once, so that a misplaced path
        // gives one message with its extent instead of one per vertex.
        for (const Pos& p : umbra)
            outside += !insideRing(LineSearch::unitVectorOfPoint(p), penumbra);
        EXPECT_EQ(outside, 0u) << c.name << ": umbral vertices outside the penumbral path";
        const auto central = lines.lines.find({kUmbra, Kind::central});
        // An umbral path can exist without a central line, as the umbra may touch the Earth while
        // its axis misses it; there is then nothing more to compare.
        if (central == lines.lines.end())
            continue;
        outside = 0;
        for (const Line& piece : central->second)
            for (const Pos& p : piece)
                outside += !insideRing(LineSearch::unitVectorOfPoint(p), umbra);
        EXPECT_EQ(outside, 0u) << c.name << ": central points outside the umbral path";
    }
}

TEST_F(EclipseLinePathsRealTest, PathsAreTheSameAtAnyThreadBudget) {
    const SolarEclipseGlobal e = eclipseOn(2460409.0);
    // The engine is shared by the suite, so its setting is kept here and put back after the last
    // budget. The reference is computed with parallel work switched off, and each budget, 1
    // included, is compared with that serial result.
    const bool parallel = engine->parallelAllowed;
    engine->parallelAllowed = false;
    const auto reference = linesOf(e).paths;
    engine->parallelAllowed = true;
    for (int budget : {1, 2, 16}) {
        ScopedBudget scoped(budget);
        const auto paths = linesOf(e).paths;
        // Equal sizes together with the lookup of each reference shadow below mean that both
        // results hold the same shadows.
        ASSERT_EQ(paths.size(), reference.size()) << budget;
        for (const auto& [shadow, path] : reference)
            EXPECT_TRUE(sameLine(paths.at(shadow), path)) << budget << " " << toText(shadow);
    }
    engine->parallelAllowed = parallel;
}

} // namespace orvel::test
