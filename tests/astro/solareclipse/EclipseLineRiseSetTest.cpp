// The rise, set and maximum lines and the northern and southern limits of
// solar eclipses.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "EclipseLineSuite.h"
#include "SolarEclipseTestUtils.h"
#include "execution/ScopedBudget.h"
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"

namespace orvel::test {
namespace {

using Ev = EclipseEvent;
using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using LineSearch = EclipseLineSearch<SolarEclipseSearch>;
constexpr double kPi = 3.14159265358979323846;

class EclipseLineRiseSetTest : public EclipseLineSuite {};

constexpr double k2014_04_29 = 2456777.0, k2016_03_09 = 2457457.0, k2017_08_21 = 2457987.0,
                 k2021_06_10 = 2459376.0, k2022_10_25 = 2459878.0, k2023_04_20 = 2460055.0,
                 k2024_04_08 = 2460409.0;
constexpr double kCases[] = {k2017_08_21, k2024_04_08, k2023_04_20, k2014_04_29,
                             k2022_10_25, k2021_06_10, k2016_03_09};

using Key = EclipseLineKey;
using LT = EclipseLineType;
constexpr EclipseShadow kUmbra = EclipseShadow::Umbra, kPenumbra = EclipseShadow::Penumbra;

LineSearch::DateStampPosition at(double jd2, double lonDeg, double latDeg) {
    return {JulianDay<TT>(2460409.0, jd2), LineSearch::Position(PosCelestiodeticRaw<Radian, Radian, Km>(
                                                                    lonDeg * kDegRad, latDeg * kDegRad, 0.0),
                                                                makeCelestiodeticFramePropertyWGS84())};
}

// Which kinds each shadow draws: a kind absent here must be absent from the lines, one present must hold at
// least one point (the maximum kinds are always stored, possibly empty).
struct KindsCase {
    double jd;
    bool umbraLines;    // the umbra touches the Earth: horizon lines and limits of the umbra
    int penumbraLimits; // how many of limitNorth, limitSouth the penumbra has
    bool middle[2];     // [umbra, penumbra]: the lines of a kind fall in two lobes (several pieces)
};

TEST_F(EclipseLineRiseSetTest, EachEclipseDrawsTheKindsItsGeometryGives) {
    const KindsCase cases[] = {
        {k2017_08_21, true, 2, {true, true}},    {k2024_04_08, true, 2, {true, true}},
        {k2023_04_20, true, 2, {true, true}},    {k2014_04_29, true, 1, {false, false}},
        {k2022_10_25, false, 1, {false, false}}, {k2021_06_10, true, 1, {true, false}},
        {k2016_03_09, true, 2, {true, true}},
    };
    for (const KindsCase& c : cases) {
        SCOPED_TRACE(c.jd);
        const SolarEclipseGlobal& e = eclipseOn(c.jd);
        LineSearch s = lineSearch(e);
        const auto lines = s.computeDateStampLines();
        const JulianDay<TT> p1 = std::get<0>(e.events.at(Ev::P1)), p4 = std::get<0>(e.events.at(Ev::P4));
        for (const auto& [key, pieces] : lines.dateStampLines) {
            const LT kind = std::get<1>(key);
            if (kind != LT::maximumSunRise && kind != LT::maximumSunSet) {
                EXPECT_FALSE(pieces.empty()) << int(kind);
            }
            for (const auto& piece : pieces) {
                if (kind != LT::maximumSunRise && kind != LT::maximumSunSet) {
                    EXPECT_FALSE(piece.empty()) << int(kind);
                }
                for (const auto& [d, p] : piece) {
                    ASSERT_FALSE(std::isnan(p.lat()) || std::isnan(p.lon())) << int(kind);
                    // Every point at a date of the eclipse (refined samples included).
                    EXPECT_GE((d - p1).data(), -1e-9) << int(kind);
                    EXPECT_LE((d - p4).data(), 1e-9) << int(kind);
                }
            }
            // The plain copy holds the same pieces.
            ASSERT_TRUE(lines.lines.count(key));
            EXPECT_EQ(lines.lines.at(key).size(), pieces.size());
        }
        auto has = [&](EclipseShadow sh, LT k) { return lines.dateStampLines.count(Key{sh, k}) > 0; };
        for (LT k : {LT::beginSunRiseSet, LT::endSunRiseSet})
            EXPECT_TRUE(has(kPenumbra, k));
        EXPECT_TRUE(has(kPenumbra, LT::maximumSunRise));
        EXPECT_TRUE(has(kPenumbra, LT::maximumSunSet));
        EXPECT_TRUE(has(kUmbra, LT::maximumSunRise));
        EXPECT_TRUE(has(kUmbra, LT::maximumSunSet));
        EXPECT_EQ(int(has(kPenumbra, LT::limitNorth)) + int(has(kPenumbra, LT::limitSouth)),
                  c.penumbraLimits);
        EXPECT_EQ(has(kUmbra, LT::beginSunRiseSet), c.umbraLines);
        EXPECT_EQ(has(kUmbra, LT::limitNorth) || has(kUmbra, LT::limitSouth), c.umbraLines);
        // Two lobes: the begin line of the whole horizon in two pieces, one before and one after the middle.
        for (EclipseShadow sh : {kUmbra, kPenumbra}) {
            if (!has(sh, LT::beginSunRiseSet))
                continue;
            EXPECT_EQ(lines.dateStampLines.at(Key{sh, LT::beginSunRiseSet}).size(),
                      c.middle[sh == kPenumbra] ? 2u : 1u)
                << int(sh);
        }
    }
}

TEST_F(EclipseLineRiseSetTest, UmbralLimitsStandAloneAndPenumbralOnesEndOnTheHorizonLines) {
    for (double jd : {k2017_08_21, k2022_10_25, k2021_06_10}) {
        SCOPED_TRACE(jd);
        LineSearch s = lineSearch(eclipseOn(jd));
        const auto lines = s.computeDateStampLines();
        const auto samples = s.precomputeData();
        for (EclipseShadow sh : {kUmbra, kPenumbra}) {
            std::list<LineSearch::DateStampLine> north, south;
            s.computeTwoLines(samples, sh, north, south,
                              std::mem_fn(&LineSearch::computeLimitNorthSouthPosition));
            const std::list<LineSearch::DateStampLine>* unlinked[2] = {&north, &south};
            const LT kinds[2] = {LT::limitNorth, LT::limitSouth};
            std::vector<LineSearch::DateStampPosition> ends =
                LineSearch::getEndPoints(kPenumbra, LT::beginSunRiseSet, lines);
            const auto endEnds = LineSearch::getEndPoints(kPenumbra, LT::endSunRiseSet, lines);
            ends.insert(ends.end(), endEnds.begin(), endEnds.end());
            for (int side = 0; side < 2; ++side) {
                const auto it = lines.dateStampLines.find(Key{sh, kinds[side]});
                if (unlinked[side]->empty()) {
                    EXPECT_EQ(it, lines.dateStampLines.end());
                    continue;
                }
                ASSERT_NE(it, lines.dateStampLines.end());
                ASSERT_EQ(it->second.size(), 1u);
                const auto& stored = it->second.front();
                const auto& raw = unlinked[side]->front();
                if (sh == kUmbra) {
                    ASSERT_EQ(stored.size(), raw.size());
                    continue;
                }
                // Linked at both ends: the stored line holds the raw one and ends on horizon line ends.
                EXPECT_GT(stored.size(), raw.size());
                for (const auto* end : {&stored.front(), &stored.back()}) {
                    const auto [q, angle] = LineSearch::computeNearestPoint(ends, *end);
                    EXPECT_LT(angle.data(), 1e-7); // the same point, up to the rounding of acos
                }
            }
        }
    }
}

TEST_F(EclipseLineRiseSetTest, RiseSetSampleGivesTwoCrossingsOrNone) {
    const SolarEclipseGlobal& e = eclipseOn(k2024_04_08);
    LineSearch s = lineSearch(e);
    const JulianDay<TT> greatest = std::get<0>(e.events.at(Ev::Greatest));
    const EclipseLinePrecomputedData mid{greatest, s.computeBesselianData(greatest)};
    // At greatest eclipse the umbra lies wholly inside the limb: no crossing, no flag.
    for (double sign : {-1.0, 1.0}) {
        const auto r = s.computeRiseSetPosition(mid, kUmbra, sign);
        EXPECT_TRUE(std::isnan(r.gamma.data()));
        EXPECT_TRUE(std::isnan(r.position.lat()));
        EXPECT_FALSE(r.isBegin);
        EXPECT_FALSE(r.isRise);
    }
    // Twenty minutes after P1 the penumbra crosses the limb twice, 0.01 rad apart at least; both points lie
    // on the penumbra's circle in the fundamental plane, and there the eclipse begins at sunrise.
    const JulianDay<TT> t = std::get<0>(e.events.at(Ev::P1)) + Sec(1200.0);
    const EclipseLinePrecomputedData early{t, s.computeBesselianData(t)};
    const auto a = s.computeRiseSetPosition(early, kPenumbra, -1.0);
    const auto b = s.computeRiseSetPosition(early, kPenumbra, 1.0);
    const auto& el = early.besselianData.elements;
    for (const auto* r : {&a, &b}) {
        ASSERT_FALSE(std::isnan(r->position.lat()));
        const auto pb = BesselPlaneEclipse::toPosBessel(el, r->position);
        EXPECT_NEAR(std::hypot(pb.xi - el.x, pb.eta - el.y), el.l1, 1e-9);
        EXPECT_TRUE(r->isBegin);
        EXPECT_TRUE(r->isRise);
    }
    EXPECT_GT(EclipseLineGeometry::safeAcos(dot(EclipseLineGeometry::unitVectorOfPoint(a.position),
                                                EclipseLineGeometry::unitVectorOfPoint(b.position))),
              0.01);
}

TEST_F(EclipseLineRiseSetTest, JoinPointOrdersScatteredPointsAlongTheirCurve) {
    // Points along a parallel, 1 degree apart, given in several orders; the chain starts from the first
    // point given and grows at the end nearer to each next point.
    auto along = [](std::initializer_list<int> order) {
        std::vector<LineSearch::DateStampPosition> v;
        for (int k : order)
            v.push_back(at(0.01 * k, 10.0 + k, 20.0));
        return v;
    };
    struct Case {
        std::vector<LineSearch::DateStampPosition> in;
        std::vector<int> out; // longitudes - 10 in the order expected
    };
    const Case cases[] = {
        {along({}), {}},
        {along({3}), {3}},
        {along({5, 4, 3, 2, 1, 0}), {5, 4, 3, 2, 1, 0}}, // reverse order stays as given
        {along({0, 3, 1, 2}), {0, 1, 2, 3}},
        {along({2, 0, 4, 1, 3}), {4, 3, 2, 1, 0}}, // from the middle: grows at both ends
    };
    for (const Case& c : cases) {
        const auto line = LineSearch::joinPoint(c.in);
        ASSERT_EQ(line.size(), c.out.size());
        for (std::size_t i = 0; i < line.size(); ++i) {
            EXPECT_NEAR(std::get<1>(line[i]).lon() / kDegRad - 10.0, c.out[i], 1e-9) << i;
            // Dates travel with their points.
            EXPECT_NEAR(std::get<0>(line[i]).date2(), 0.01 * c.out[i], 1e-12) << i;
        }
    }
}

TEST_F(EclipseLineRiseSetTest, LinksRunAlongGreatArcsToTheNearestEnd) {
    const SolarEclipseGlobal& e = eclipseOn(k2024_04_08);
    const double step = 0.002;
    LineSearch s = lineSearch(e, step);
    using Line = LineSearch::DateStampLine;
    const Line limit = {at(0.1, 0.0, 0.0), at(0.2, 1.0, 0.0), at(0.3, 2.0, 0.0)};
    // Ends: one 1.5 degrees west of the start, a farther one, and one 0.3 stepLine east of the end.
    const std::vector<LineSearch::DateStampPosition> ends = {at(0.5, -1.5, 0.0), at(0.6, -20.0, 0.0),
                                                             at(0.7, 2.0 + 0.3 * step / kDegRad, 0.0)};
    std::list<Line> pieces = {limit};
    s.addLinkToNearest(pieces, ends);
    ASSERT_EQ(pieces.size(), 1u);
    const Line& l = pieces.front();
    // Start: the end, then the arc points every stepLine from it (both ends excluded), then the limit.
    const std::size_t arc = static_cast<std::size_t>(std::ceil(1.5 * kDegRad / step)) - 1;
    ASSERT_EQ(l.size(), 1 + arc + limit.size() + 1);
    EXPECT_EQ(std::get<0>(l.front()).date2(), 0.5);
    for (std::size_t i = 1; i <= arc; ++i) {
        EXPECT_EQ(std::get<0>(l[i]).date2(), 0.5) << i; // the date of the end they lead to
        EXPECT_NEAR(std::get<1>(l[i]).lon(), -1.5 * kDegRad + i * step, 1e-9) << i;
        EXPECT_NEAR(std::get<1>(l[i]).lat(), 0.0, 1e-12) << i;
    }
    EXPECT_EQ(std::get<0>(l[arc + 1]).date2(), 0.1);
    // End: within one stepLine, the end point alone.
    EXPECT_EQ(std::get<0>(l[l.size() - 2]).date2(), 0.3);
    EXPECT_EQ(std::get<0>(l.back()).date2(), 0.7);

    // Two pieces: the first extended at its start, the last at its end; nothing without ends or pieces.
    std::list<Line> two = {limit, limit};
    s.addLinkToNearest(two, {at(0.9, 2.0, 0.0)});
    EXPECT_EQ(std::get<0>(two.front().front()).date2(), 0.9);
    EXPECT_EQ(std::get<0>(two.front().back()).date2(), 0.3);
    EXPECT_EQ(std::get<0>(two.back().front()).date2(), 0.1);
    EXPECT_EQ(std::get<0>(two.back().back()).date2(), 0.9);
    std::list<Line> untouched = {limit};
    s.addLinkToNearest(untouched, {});
    EXPECT_EQ(untouched.front().size(), limit.size());
    std::list<Line> none;
    s.addLinkToNearest(none, ends);
    EXPECT_TRUE(none.empty());
}

TEST_F(EclipseLineRiseSetTest, EndPointsOfAStoredKind) {
    LineSearch::EclipseDateStampLines lines;
    lines.dateStampLines[{kPenumbra, LT::beginSunRiseSet}] = {{at(0.1, 0, 0), at(0.2, 1, 0), at(0.3, 2, 0)},
                                                              {at(0.4, 5, 0)}};
    const auto ends = LineSearch::getEndPoints(kPenumbra, LT::beginSunRiseSet, lines);
    ASSERT_EQ(ends.size(), 4u);
    const double dates[] = {0.1, 0.3, 0.4, 0.4};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::get<0>(ends[i]).date2(), dates[i]);
    EXPECT_TRUE(LineSearch::getEndPoints(kUmbra, LT::beginSunRiseSet, lines).empty());
    EXPECT_TRUE(LineSearch::getEndPoints(kPenumbra, LT::endSunRiseSet, lines).empty());
}

TEST_F(EclipseLineRiseSetTest, AShadowEnclosingTheEarthStillHasLimitsInSolarEclipses) {
    // The occultation instance draws no limit then (OccultationLineLimitsTest); the solar one skips the test.
    LineSearch s = lineSearch(eclipseOn(k2024_04_08));
    s.initializeInterpolationPoints();
    std::vector<EclipseLinePrecomputedData> samples = s.precomputeData();
    auto& data = samples[samples.size() / 2].besselianData;
    data.elements.l2 = -(data.auxiliaryElements.m + 1.5);
    LineSearch::EclipseDateStampLines lines;
    s.addLimitNorthSouth(samples, kUmbra, lines);
    EXPECT_TRUE(lines.dateStampLines.count(Key{kUmbra, LT::limitNorth}));
    EXPECT_TRUE(lines.dateStampLines.count(Key{kUmbra, LT::limitSouth}));
}

TEST_F(EclipseLineRiseSetTest, NoSampleIsRefused) {
    const LineSearch s = lineSearch(eclipseOn(k2024_04_08));
    LineSearch::RiseSetLines out;
    EXPECT_THROW(s.getLimitRiseSet({}, kPenumbra, out), std::out_of_range);
}

TEST_F(EclipseLineRiseSetTest, LinesAreTheSameAtAnyThreadBudget) {
    const SolarEclipseGlobal& e = eclipseOn(k2017_08_21);
    const bool parallel = engine->parallelAllowed;
    engine->parallelAllowed = false;
    const auto reference = lineSearch(e).computeDateStampLines().dateStampLines;
    engine->parallelAllowed = true;
    for (int budget : {1, 2, 16}) {
        ScopedBudget scoped(budget);
        const auto lines = lineSearch(e).computeDateStampLines().dateStampLines;
        ASSERT_EQ(lines.size(), reference.size()) << budget;
        for (const auto& [key, pieces] : reference) {
            const auto& other = lines.at(key);
            ASSERT_EQ(other.size(), pieces.size()) << budget;
            auto a = pieces.begin();
            for (auto b = other.begin(); b != other.end(); ++a, ++b) {
                ASSERT_EQ(a->size(), b->size()) << budget;
                for (std::size_t i = 0; i < a->size(); ++i) {
                    EXPECT_EQ(std::get<1>((*a)[i]).lon(), std::get<1>((*b)[i]).lon()) << budget;
                    EXPECT_EQ(std::get<1>((*a)[i]).lat(), std::get<1>((*b)[i]).lat()) << budget;
                    EXPECT_EQ(std::get<0>((*a)[i]).date2(), std::get<0>((*b)[i]).date2()) << budget;
                }
            }
        }
    }
    engine->parallelAllowed = parallel;
}

struct LimitRow {
    double jd1;
    int shadow, kind;
    double lon_deg, lat_deg, jd2;
};
#include "EclipseLimitReference.inc"
constexpr LimitRow kLimitRows[] = {ORVEL_LIMIT_ROWS};

// Kilometres from p to the nearest segment of the polyline, as chords between cartesian positions.
double kmToLine(const LineSearch::Position& p, const LineSearch::DateStampLine& line) {
    auto cart = [](const LineSearch::Position& q) {
        PosCartesian<Km> c;
        convertCelestiodeticToCartesian(q, c);
        return c.vector();
    };
    const auto x = cart(p);
    double best = 1e300;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const VectorND<double, 3> a = cart(std::get<1>(line[i - 1]));
        const VectorND<double, 3> ab = cart(std::get<1>(line[i])) - a;
        const double len2 = dot(ab, ab);
        const double t = len2 > 0.0 ? std::clamp(dot(x - a, ab) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, norm(x - (a + ab * t)));
    }
    return best;
}

double kmApart(const LineSearch::Position& a, const LineSearch::Position& b) {
    return LineSearch::safeAcos(dot(LineSearch::unitVectorOfPoint(a), LineSearch::unitVectorOfPoint(b))) *
           6371.0;
}

// The places where an independent computation finds the shadow just grazing (the smallest separation over
// time equal to the sum or the difference of the radii) lie on the limits within 1 km;
// and the limit points at the date of that grazing are those places.
TEST_F(EclipseLineRiseSetTest, LimitsPassWhereTheShadowJustGrazes) {
    std::map<double, LineSearch::EclipseDateStampLines> lines;
    for (const LimitRow& r : kLimitRows) {
        SCOPED_TRACE(testing::Message() << r.jd1 << " " << r.shadow << " " << r.kind << " " << r.lon_deg);
        const SolarEclipseGlobal& e = eclipseOn(r.jd1);
        LineSearch s = lineSearch(e);
        if (!lines.count(r.jd1))
            lines.emplace(r.jd1, s.computeDateStampLines());
        const EclipseShadow shadow = r.shadow == 0 ? kUmbra : kPenumbra;
        const LT kind = r.kind == 9 ? LT::limitNorth : LT::limitSouth;
        const LineSearch::Position place(
            PosCelestiodeticRaw<Radian, Radian, Km>(r.lon_deg * kDegRad, r.lat_deg * kDegRad, 0.0),
            makeCelestiodeticFramePropertyWGS84());
        const auto& pieces = lines.at(r.jd1).dateStampLines.at(Key{shadow, kind});
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_LT(kmToLine(place, pieces.front()), 1.0);

        const JulianDay<TT> t(r.jd1, r.jd2);
        if (shadow == kUmbra) {
            const auto [north, south] = s.computeUmbraNorthSouthPosition(t);
            const auto& side = r.kind == 9 ? north : south;
            ASSERT_TRUE(side);
            EXPECT_LT(kmApart(*side, place), 1.0);
        } else {
            LineSearch::LimitSlots slots;
            s.computeLimitNorthSouthPosition({t, s.computeBesselianData(t)}, shadow, slots);
            const auto& side = slots[r.kind == 9 ? 0 : 1][0];
            ASSERT_TRUE(side);
            EXPECT_LT(kmApart(std::get<1>(*side), place), 1.0);
        }
    }
}

// Writes the points of the lines of the seven eclipses, the penumbral limits without their links, for
// ref/eclipse_horizon_limit_check_skyfield.py: jd shadow kind piece jd1 jd2 lon lat; piece 100 holds the
// umbral limits at single dates.
TEST_F(EclipseLineRiseSetTest, DISABLED_DumpLines) {
    std::ofstream out("eclipse_lines_points.txt");
    out.precision(17);
    for (double jd : kCases) {
        const SolarEclipseGlobal& e = eclipseOn(jd);
        LineSearch s = lineSearch(e);
        auto lines = s.computeDateStampLines();
        const auto samples = s.precomputeData();
        auto& north = lines.dateStampLines[{EclipseShadow::Penumbra, EclipseLineType::limitNorth}];
        auto& south = lines.dateStampLines[{EclipseShadow::Penumbra, EclipseLineType::limitSouth}];
        north.clear();
        south.clear();
        s.computeTwoLines(samples, EclipseShadow::Penumbra, north, south,
                          std::mem_fn(&LineSearch::computeLimitNorthSouthPosition));
        // The umbral limits at every tenth minute of the central phase, as piece 100.
        if (e.events.count(Ev::C1) && e.events.count(Ev::C2)) {
            const JulianDay<TT> c1 = std::get<0>(e.events.at(Ev::C1)), c2 = std::get<0>(e.events.at(Ev::C2));
            for (JulianDay<TT> t = c1 + Sec(60.0); (c2 - t).data() > 0.0; t = t + Sec(600.0)) {
                const auto [n, so] = s.computeUmbraNorthSouthPosition(t);
                const std::optional<LineSearch::Position> both[2] = {n, so};
                for (int side = 0; side < 2; ++side)
                    if (both[side])
                        out << jd << " 0 " << 9 + side << " 100 " << t.date1() << ' ' << t.date2() << ' '
                            << both[side]->lon() << ' ' << both[side]->lat() << '\n';
            }
        }
        for (const auto& [key, pieces] : lines.dateStampLines) {
            int p = 0;
            for (const auto& piece : pieces) {
                for (const auto& [d, q] : piece)
                    out << jd << ' ' << int(std::get<0>(key)) << ' ' << int(std::get<1>(key)) << ' ' << p
                        << ' ' << d.date1() << ' ' << d.date2() << ' ' << q.lon() << ' ' << q.lat() << '\n';
                ++p;
            }
        }
    }
}

} // namespace
} // namespace orvel::test
