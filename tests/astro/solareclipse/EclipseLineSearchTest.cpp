// The line search of solar eclipses on real eclipses: the grid and its
// interpolation, the central line (ends, antimeridian, poles), the width of
// the umbra's path against the published values, the outlines of the shadows
// and the sameness of the lines at any thread count.
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "EclipseLineSuite.h"
#include "SolarEclipseTestUtils.h"
#include "execution/ScopedBudget.h"
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/positions/BodyFigure.h"

namespace orvel::test {
namespace {

using Ev = EclipseEvent;
using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using LineSearch = EclipseLineSearch<SolarEclipseSearch>;
constexpr double kPi = 3.14159265358979323846;

class EclipseLineSearchTest : public EclipseLineSuite {
protected:
    static JulianDay<TT> dateOf(const SolarEclipseGlobal& e, Ev ev) { return std::get<0>(e.events.at(ev)); }
    static LineSearch::DateStampLine centralLine(const SolarEclipseGlobal& e) {
        LineSearch s = lineSearch(e);
        const auto lines = s.computeDateStampLines();
        const auto& pieces = lines.dateStampLines.at({EclipseShadow::Umbra, EclipseLineType::central});
        if (pieces.size() != 1)
            throw std::runtime_error("the central line is not one piece");
        return pieces.front();
    }
};

// The Julian days (TT) of the greatest eclipses used below.
constexpr double k2012_11_13 = 2456245.0, k2014_04_29 = 2456777.0, k2015_03_20 = 2457102.0,
                 k2016_03_09 = 2457457.0, k2017_08_21 = 2457987.0, k2021_06_10 = 2459376.0,
                 k2021_12_04 = 2459553.0, k2022_10_25 = 2459878.0, k2024_04_08 = 2460409.0;

TEST_F(EclipseLineSearchTest, GridHasAtLeast342DatesAndRefusesAnAbsurdStep) {
    const SolarEclipseGlobal& e = eclipseOn(k2024_04_08);
    // A zero or NaN step (the central-limit facade), and a step too coarse to matter, give the floor.
    for (double step : {0.0, std::nan(""), 1.0, 1.0 / 180.0 * kPi}) {
        LineSearch s = lineSearch(e, step);
        s.initializeInterpolationPoints();
        EXPECT_EQ(s.interpolationDates.size(), 342u) << step;
        EXPECT_EQ(s.interpolationPoints.size(), 342u) << step;
    }
    // About 5.5 rad of rotation plus pi at 0.005 rad: ceil gives more than 300.
    LineSearch fine = lineSearch(e, 0.005);
    fine.initializeInterpolationPoints();
    EXPECT_GT(fine.interpolationDates.size(), 342u);
    LineSearch absurd = lineSearch(e, 1e-6);
    EXPECT_THROW(absurd.initializeInterpolationPoints(), std::invalid_argument);
    SolarEclipseGlobal noP4 = e;
    noP4.events.erase(Ev::P4);
    LineSearch broken = lineSearch(noP4);
    EXPECT_THROW(broken.initializeInterpolationPoints(), std::out_of_range);
}

TEST_F(EclipseLineSearchTest, InterpolatedElementsMatchExactOnesBetweenGridDates) {
    for (double jd : {k2024_04_08, k2017_08_21, k2021_12_04}) {
        LineSearch s = lineSearch(eclipseOn(jd));
        s.initializeInterpolationPoints();
        const auto& grid = s.interpolationPoints;
        // The midpoints of every 13th interval, and those of the windows around a wrap of mu through 2 pi.
        std::vector<std::size_t> at;
        for (std::size_t i = 21; i + 22 < grid.size(); i += 13)
            at.push_back(i);
        for (std::size_t i = 1; i < grid.size(); ++i)
            if (std::fabs(grid[i].besselianData.elements.mu - grid[i - 1].besselianData.elements.mu) > kPi)
                for (std::size_t k = i > 5 ? i - 5 : 0; k < std::min(i + 5, grid.size() - 1); ++k)
                    at.push_back(k);
        std::vector<double> scratch(7);
        for (std::size_t i : at) {
            const JulianDay<TT> a = s.interpolationDates[i], b = s.interpolationDates[i + 1];
            const JulianDay<TT> mid = a + ScalarQuantity<double, Day>(0.5 * (b - a).data());
            const auto exact = s.computeBesselianData(mid).elements;
            const auto interp = s.interpolateBesselianElements(mid, scratch);
            EXPECT_NEAR(interp.x, exact.x, 1e-9) << jd << " " << i;
            EXPECT_NEAR(interp.y, exact.y, 1e-9) << jd << " " << i;
            EXPECT_NEAR(interp.l1, exact.l1, 1e-9) << jd << " " << i;
            EXPECT_NEAR(interp.l2, exact.l2, 1e-9) << jd << " " << i;
            EXPECT_NEAR(interp.sinD, exact.sinD, 1e-9) << jd << " " << i;
            EXPECT_NEAR(std::remainder(interp.mu - exact.mu, 2 * kPi), 0.0, 1e-9) << jd << " " << i;
        }
    }
}

TEST_F(EclipseLineSearchTest, SamplesRunFromP1ToP4InDateOrder) {
    const SolarEclipseGlobal& e = eclipseOn(k2024_04_08);
    LineSearch s = lineSearch(e);
    s.initializeInterpolationPoints();
    const auto samples = s.precomputeData();
    // Twice the grid, plus 20 between U1 and U2 and 20 between U3 and U4.
    EXPECT_EQ(samples.size(), 2 * 342u + 40u);
    EXPECT_EQ(samples.front().date.date2(), dateOf(e, Ev::P1).date2());
    EXPECT_EQ(samples.back().date.date2(), dateOf(e, Ev::P4).date2());
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_LE((samples[i - 1].date - samples[i].date).data(), 0.0) << i;
    // A refinement ending on its own last computed date appends nothing.
    EXPECT_EQ(s.refinePrecomputeData(samples[0].date, samples[0].date, 5).size(), 5u);
}

TEST_F(EclipseLineSearchTest, ExactlyAtC1TheCentralPointIsTheContactPoint) {
    const SolarEclipseGlobal& e = eclipseOn(k2024_04_08);
    const LineSearch s = lineSearch(e);
    const JulianDay<TT> c1 = dateOf(e, Ev::C1);
    const auto atC1 = s.computeUmbraCentralPosition(c1);
    const auto& location = std::get<1>(e.events.at(Ev::C1)).location;
    EXPECT_EQ(atC1.lon(), location.lon());
    EXPECT_EQ(atC1.lat(), location.lat());
    // A moment before C1 the axis misses the Earth; a sample there has no central point.
    std::optional<LineSearch::DateStampPosition> p;
    s.computeCentralLine({c1 + Sec(-1.0), s.computeBesselianData(c1 + Sec(-1.0))}, p);
    EXPECT_FALSE(p.has_value());
}

#include "EclipseLineReference.inc"

struct AxisPointRow {
    double jd1, jd2, lonDeg, latDeg;
};
const AxisPointRow kAxisPoints[] = {ORVEL_AXIS_POINT_ROWS};

// The central point at every whole minute between C1 and C2 against Skyfield's intersection of the shadow
// axis with the ellipsoid: within 1 km.
TEST_F(EclipseLineSearchTest, CentralPointsAgreeWithAnIndependentAxisIntersection) {
    const CelestiodeticFrameProperty wgs84 = makeCelestiodeticFramePropertyWGS84();
    for (const AxisPointRow& r : kAxisPoints) {
        const LineSearch s = lineSearch(eclipseOn(r.jd1), 0.0);
        const auto p = s.computeUmbraCentralPosition(JulianDay<TT>(r.jd1, r.jd2));
        const PosCelestiodetic<Radian, Radian, Km> q(
            PosCelestiodeticRaw<Radian, Radian, Km>(r.lonDeg * kDegRad, r.latDeg * kDegRad, 0.0), wgs84);
        const double km = distanceGreatArc(p, q).data();
        EXPECT_LT(km, 1.0) << r.jd1 << " " << r.jd2;
    }
}

#include "ref/central_line_separation_skyfield.out"

struct CentralSeparationRow {
    double eclipseJd, jd1, jd2, lonDeg, latDeg, groundKm, sunAltitudeDeg;
};
const CentralSeparationRow kCentralSeparations[] = {ORVEL_CENTRAL_SEPARATION_ROWS};

// The points of the central lines that ref/central_line_separation_skyfield.py reads: the day of the
// eclipse as eclipseOn takes it, jd1, jd2 (TT), longitude and latitude (rad). Run with
// --gtest_also_run_disabled_tests when the central line changes.
TEST_F(EclipseLineSearchTest, DISABLED_PrintCentralLinePoints) {
    for (double jd :
         {k2012_11_13, k2015_03_20, k2016_03_09, k2017_08_21, k2021_06_10, k2021_12_04, k2024_04_08})
        for (const auto& [date, p] : centralLine(eclipseOn(jd)))
            std::printf("%.1f %.1f %.17g %.17g %.17g\n", jd, date.date1(), date.date2(), p.lon(), p.lat());
}

// At each point of the central lines and its date, Skyfield's topocentric separation of the Sun's and the
// Moon's centres, times the Moon's distance, is below 50 m: the point lies that close to the line through
// the two centres (about 0.01", 10 to 27 m on these lines, everywhere alike: the two computations differ
// by that much in the apparent places). Divided by the sine of the Sun's altitude, this becomes the
// distance on the ground, below 1 km wherever the Sun stands 1.5 degrees or more above the horizon; lower,
// the division magnifies those metres without bound (15 km at 0.07 degree), so the ground distance is not
// the measure there. The two ends are left out: the Sun is on the horizon (their places are checked
// against the contacts). The reference was computed for exactly these points (within 1e-9 deg and 1e-9
// day): when the line changes, it must be computed again.
TEST_F(EclipseLineSearchTest, CentralLinePointsLineUpTheSunAndTheMoon) {
    std::map<double, std::vector<CentralSeparationRow>> reference;
    for (const CentralSeparationRow& r : kCentralSeparations)
        reference[r.eclipseJd].push_back(r);
    ASSERT_EQ(reference.size(), 7u);
    double worstAcross = 0.0, worstGround = 0.0;
    for (const auto& [jd, rows] : reference) {
        const auto line = centralLine(eclipseOn(jd));
        ASSERT_EQ(line.size(), rows.size()) << jd;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto& [date, p] = line[i];
            const CentralSeparationRow& r = rows[i];
            ASSERT_NEAR(date.date1() + date.date2(), r.jd1 + r.jd2, 1e-9) << jd << " " << i;
            ASSERT_NEAR(p.lon() / kDegRad, r.lonDeg, 1e-9) << jd << " " << i;
            ASSERT_NEAR(p.lat() / kDegRad, r.latDeg, 1e-9) << jd << " " << i;
            if (i == 0 || i + 1 == line.size())
                continue;
            const double across = r.groundKm * std::sin(r.sunAltitudeDeg * kDegRad);
            EXPECT_LT(across, 0.05) << jd << " " << i;
            worstAcross = std::max(worstAcross, across);
            if (r.sunAltitudeDeg >= 1.5) {
                EXPECT_LT(r.groundKm, 1.0) << jd << " " << i << " Sun at " << r.sunAltitudeDeg << " deg";
                worstGround = std::max(worstGround, r.groundKm);
            }
        }
    }
    RecordProperty("worstAcrossKm", std::to_string(worstAcross));
    RecordProperty("worstGroundKm", std::to_string(worstGround));
}

int antimeridianCrossings(const std::vector<double>& lonRad) {
    int n = 0;
    for (std::size_t i = 1; i < lonRad.size(); ++i)
        n += std::fabs(lonRad[i] - lonRad[i - 1]) > kPi;
    return n;
}

// The lines run from the C1 to the C2 location in date order without a NaN point, cross the antimeridian
// as often as the minute points of the reference do, and reach the reference's extreme latitudes (they are
// denser, so they may reach beyond). The cases: once across the antimeridian (2012-11-13, 2016-03-09),
// across it near the pole at 88.3 N (2021-06-10), up to the North Pole (2015-03-20), from the South
// Atlantic to 81.5 S in Antarctica (2021-12-04), and 2017-08-21, 2024-04-08.
TEST_F(EclipseLineSearchTest, CentralLinesEndOnTheContactsWithoutNaNPoints) {
    std::map<double, std::vector<AxisPointRow>> reference;
    for (const AxisPointRow& r : kAxisPoints)
        reference[r.jd1].push_back(r);
    ASSERT_EQ(reference.size(), 7u);
    for (const auto& [jd, rows] : reference) {
        const SolarEclipseGlobal& e = eclipseOn(jd);
        const auto line = centralLine(e);
        ASSERT_GT(line.size(), 100u) << jd;
        const auto& c1 = std::get<1>(e.events.at(Ev::C1)).location;
        const auto& c2 = std::get<1>(e.events.at(Ev::C2)).location;
        EXPECT_EQ(std::get<1>(line.front()).lat(), c1.lat()) << jd;
        EXPECT_EQ(std::get<1>(line.back()).lat(), c2.lat()) << jd;
        std::vector<double> lons;
        double lo = 90, hi = -90;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto& p = std::get<1>(line[i]);
            ASSERT_FALSE(std::isnan(p.lat()) || std::isnan(p.lon())) << jd << " " << i;
            lo = std::min(lo, p.lat() / kDegRad);
            hi = std::max(hi, p.lat() / kDegRad);
            lons.push_back(p.lon());
            if (i > 0) {
                EXPECT_LE((std::get<0>(line[i - 1]) - std::get<0>(line[i])).data(), 0.0) << jd << " " << i;
            }
        }
        std::vector<double> refLons;
        double refLo = 90, refHi = -90;
        for (const AxisPointRow& r : rows) {
            refLons.push_back(r.lonDeg * kDegRad);
            refLo = std::min(refLo, r.latDeg);
            refHi = std::max(refHi, r.latDeg);
        }
        EXPECT_EQ(antimeridianCrossings(lons), antimeridianCrossings(refLons)) << jd;
        EXPECT_LE(lo, refLo + 0.01) << jd;
        EXPECT_GE(hi, refHi - 0.01) << jd;
    }
    // 2015-03-20 ends at the North Pole.
    EXPECT_GT(std::get<1>(eclipseOn(k2015_03_20).events.at(Ev::C2)).location.lat() / kDegRad, 89.0);
}

TEST_F(EclipseLineSearchTest, NonCentralEclipsesHaveNoCentralLine) {
    for (double jd : {k2014_04_29, k2022_10_25}) {
        LineSearch s = lineSearch(eclipseOn(jd));
        const auto lines = s.computeDateStampLines();
        EXPECT_EQ(lines.dateStampLines.count({EclipseShadow::Umbra, EclipseLineType::central}), 0u) << jd;
        EXPECT_EQ(lines.lines.count({EclipseShadow::Umbra, EclipseLineType::central}), 0u) << jd;
    }
}

TEST_F(EclipseLineSearchTest, PathWidthAtGreatestEclipseMatchesThePublishedOne) {
    // Published widths at greatest eclipse; 3 km for the canon's smaller lunar radius of the umbra.
    const std::pair<double, double> cases[] = {{k2017_08_21, 114.7}, {k2024_04_08, 197.5}};
    for (const auto& [jd, width] : cases) {
        const SolarEclipseGlobal& e = eclipseOn(jd);
        const EclipseCentralLimit c = engine->getSolarEclipseCentralLimit(
            dateOf(e, Ev::Greatest), e, makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}), models());
        EXPECT_NEAR(c.width.data(), width, 3.0) << jd;
        ASSERT_TRUE(c.north.has_value() && c.south.has_value()) << jd;
        // The limits lie on either side of the centre, about the width apart; the centre moves at a
        // few hundred metres to a few km per second.
        EXPECT_GT(c.north->lat(), c.centre.lat());
        EXPECT_LT(c.south->lat(), c.centre.lat());
        EXPECT_NEAR(distanceGreatArc(*c.north, *c.south).data(), width, 0.15 * width) << jd;
        EXPECT_GT(c.centreSpeed.data(), 0.3);
        EXPECT_LT(c.centreSpeed.data(), 3.0);
    }
}

// A limit point is where the umbra's edge grazes a place: seen from that fixed place on the turning Earth,
// the distance from the axis minus the umbra's radius there has its minimum, zero, at the date. Checked
// over +-5 minutes in steps of 10 s, within 1 km (in Earth radii) as the Skyfield elements allow.
TEST_F(EclipseLineSearchTest, UmbralLimitsGrazeTheirPlaces) {
    const double tolerance = 1.0 / 6378.137;
    for (double jd : {k2017_08_21, k2024_04_08}) {
        const SolarEclipseGlobal& e = eclipseOn(jd);
        const LineSearch s = lineSearch(e, 0.0);
        for (double minutes : {-40.0, 0.0, 40.0}) {
            const JulianDay<TT> t = dateOf(e, Ev::Greatest) + Sec(60.0 * minutes);
            const auto [north, south] = s.computeUmbraNorthSouthPosition(t);
            ASSERT_TRUE(north && south) << jd << " " << minutes;
            for (const auto& place : {*north, *south}) {
                double least = 1e9, atDate = 0.0;
                for (int k = -30; k <= 30; ++k) {
                    const auto el = s.search.computeBesselianElements(t + Sec(10.0 * k));
                    const auto b = BesselPlaneEclipse::toPosBessel(el, place);
                    const double f =
                        std::hypot(b.xi - el.x, b.eta - el.y) - std::fabs(el.l2 - el.tanF2 * b.zeta);
                    least = std::min(least, f);
                    if (k == 0)
                        atDate = f;
                }
                EXPECT_NEAR(atDate, 0.0, tolerance) << jd << " " << minutes;
                EXPECT_NEAR(least, 0.0, tolerance) << jd << " " << minutes;
            }
        }
    }
}

TEST_F(EclipseLineSearchTest, OutlinesLieOnTheirConesAndTurnCounterClockwise) {
    const SolarEclipseGlobal& e = eclipseOn(k2024_04_08);
    const LineSearch s = lineSearch(e, 0.5 * kDegRad);
    const JulianDay<TT> date = dateOf(e, Ev::Greatest);
    const BesselianData data = s.computeBesselianData(date);
    const auto& el = data.elements;
    const std::function<LineSearch::Position(const LineSearch::Position&)> identity =
        [](const LineSearch::Position& p) { return p; };
    for (EclipseShadow shadow : {EclipseShadow::Penumbra, EclipseShadow::Umbra}) {
        const auto [l, tanF, rates] = s.shadowParameters(shadow, data);
        const auto [points, values] = s.getShadowOutline(shadow, data, false);
        ASSERT_GT(points.size(), 20u);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto b = BesselPlaneEclipse::toPosBessel(el, points[i]);
            const double L = l - tanF * b.zeta;
            EXPECT_NEAR(std::hypot(b.xi - el.x, b.eta - el.y), std::fabs(L), 1e-9) << i;
            EXPECT_GE(b.zeta, 0.0) << i;
            // The value stored with the point is the rate P at its own position angle.
            const double Q = std::atan2((el.x - b.xi) / L, (el.y - b.eta) / L);
            EXPECT_NEAR(values[i], BesselPlaneEclipse::computeDerivativeP(el, rates, b.zeta, Q), 1e-9) << i;
        }
        const PosCartesian<Km> middle = s.computeMiddlePoint(shadow, el, data.auxiliaryElements);
        EXPECT_EQ(LineSearch::computeWinding(middle.vector() / norm(middle.vector()), points, identity),
                  std::optional<bool>(true));
    }
    // Half an hour after P1 the penumbra crosses the limb: closed, its outline gains the limb points, all
    // on the hemisphere facing the Sun.
    const JulianDay<TT> early = dateOf(e, Ev::P1) + Sec(1800.0);
    const BesselianData earlyData = s.computeBesselianData(early);
    const auto closed = engine->getSolarEclipseShadowOutline(
        early, e, Rad(0.5 * kDegRad), makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}), models());
    const auto open = s.getShadowOutline(EclipseShadow::Penumbra, earlyData, false).first;
    EXPECT_GT(closed.at(EclipseShadow::Penumbra).size(), open.size() + 20);
    // Facing the Sun: zeta1 >= 0 on the unit sphere turned by d1, whose great circle zeta1 = 0 is the limb.
    const auto& ax = earlyData.auxiliaryElements;
    for (const auto& p : closed.at(EclipseShadow::Penumbra)) {
        const auto b = BesselPlaneEclipse::toPosBessel(earlyData.elements, p);
        const double zeta1 = (b.zeta / ax.rho2 + b.eta / ax.rho1 * ax.sinD1MinusD2) / ax.cosD1MinusD2;
        EXPECT_GT(zeta1, -1e-9);
    }
    // Split: the arriving side (P <= 0) under beginSunRiseSet, the leaving side under endSunRiseSet.
    const auto split = engine->getSolarEclipseSplitShadowOutline(
        date, e, Rad(0.5 * kDegRad), makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}), models());
    ASSERT_EQ(split.size(), 4u);
    for (EclipseShadow shadow : {EclipseShadow::Penumbra, EclipseShadow::Umbra}) {
        const auto [l, tanF, rates] = s.shadowParameters(shadow, data);
        for (EclipseLineType kind : {EclipseLineType::beginSunRiseSet, EclipseLineType::endSunRiseSet}) {
            const auto& pieces = split.at({shadow, kind});
            EXPECT_FALSE(pieces.empty());
            for (const auto& piece : pieces)
                for (const auto& p : piece) {
                    const auto b = BesselPlaneEclipse::toPosBessel(el, p);
                    const double L = l - tanF * b.zeta;
                    const double P = BesselPlaneEclipse::computeDerivativeP(
                        el, rates, b.zeta, std::atan2((el.x - b.xi) / L, (el.y - b.eta) / L));
                    if (kind == EclipseLineType::beginSunRiseSet)
                        EXPECT_LE(P, 1e-9);
                    else
                        EXPECT_GT(P, -1e-9);
                }
        }
    }
    // A step that would not advance the angles is refused.
    for (double step : {0.0, -0.01, std::nan("")})
        EXPECT_THROW(lineSearch(e, step).getShadowOutline(EclipseShadow::Umbra, data, true),
                     std::invalid_argument);
}

// Synthetic shadows on the elements of a real date: the axis point, the radius and a cone without slope.
TEST_F(EclipseLineSearchTest, OutlineRangesAndMiddlePointsFollowTheCircleAndTheLimb) {
    const LineSearch s = lineSearch(eclipseOn(k2024_04_08));
    const BesselianData real = s.computeBesselianData(dateOf(eclipseOn(k2024_04_08), Ev::Greatest));
    auto shadow = [&](double x, double y, double l1) {
        BesselianData d = real;
        d.elements.x = x;
        d.elements.y = y;
        d.elements.l1 = l1;
        d.elements.tanF1 = 0.0;
        d.auxiliaryElements = s.search.computeAuxiliaryElements(d.elements);
        return d;
    };
    struct Case {
        const char* name;
        double x, y, l1;
        bool encloses;
        double visibleLength; // NaN: the visible range is NaN; -1: a partial range
    };
    const Case cases[] = {
        {"axis through the centre, wide circle", 0.0, 0.0, 1.2, true, std::nan("")},
        {"disk inside the circle", 0.3, 0.1, 1.5, true, std::nan("")},
        {"axis through the centre, small circle", 0.0, 0.0, 0.5, false, 2 * kPi},
        {"circle wholly on the disk", 0.2, 0.1, 0.3, false, 2 * kPi},
        {"circle across the limb", 0.9, 0.2, 0.5, false, -1.0},
    };
    for (const Case& c : cases) {
        const BesselianData d = shadow(c.x, c.y, c.l1);
        const auto r = s.getOutlineQrange(EclipseShadow::Penumbra, d);
        EXPECT_EQ(r.enclosesEarth, c.encloses) << c.name;
        const double visible = r.visibleEnd.data() - r.visibleBegin.data();
        if (std::isnan(c.visibleLength)) {
            EXPECT_TRUE(std::isnan(visible)) << c.name;
            EXPECT_EQ(r.hiddenEnd.data() - r.hiddenBegin.data(), 2 * kPi) << c.name;
        } else if (c.visibleLength > 0) {
            EXPECT_EQ(visible, c.visibleLength) << c.name;
            EXPECT_LT(r.hiddenEnd.data(), r.hiddenBegin.data()) << c.name;
        } else {
            EXPECT_GT(visible, 0.0) << c.name;
            EXPECT_LT(visible, 2 * kPi) << c.name;
            EXPECT_NEAR(visible + r.hiddenEnd.data() - r.hiddenBegin.data(), 2 * kPi, 1e-12) << c.name;
            const auto params = s.shadowParameters(EclipseShadow::Penumbra, d);
            const double mid = 0.5 * (r.visibleBegin.data() + r.visibleEnd.data());
            const double hidden = 0.5 * (r.hiddenBegin.data() + r.hiddenEnd.data());
            EXPECT_TRUE(std::get<0>(s.computeOutlinePosition(d, params, Rad(mid)))) << c.name;
            EXPECT_FALSE(std::get<0>(s.computeOutlinePosition(d, params, Rad(hidden)))) << c.name;
        }
    }
    // The middle point: under the axis when it meets the disk; halfway between the circle's near edge and
    // the limb; on the limb for a circle wholly beyond it; at the centre for one reaching past the centre.
    struct Middle {
        const char* name;
        double x, y, l1, r;
    };
    const Middle middles[] = {
        {"axis on the disk", 0.3, 0.4, 0.5, 0.5},
        {"axis off the disk", 1.2, 0.0, 0.6, 0.8},
        {"circle beyond the limb", 2.0, 0.0, 0.5, 1.0},
        {"circle past the centre", 1.5, 0.0, 3.0, 0.0},
    };
    for (const Middle& m : middles) {
        const BesselianData d = shadow(m.x, m.y, m.l1);
        const PosCartesian<Km> c =
            s.computeMiddlePoint(EclipseShadow::Penumbra, d.elements, d.auxiliaryElements);
        PosCelestiodetic<Radian, Radian, Km> p;
        convertCartesianToCelestiodetic(c, makeCelestiodeticFramePropertyWGS84(), p);
        const auto b = BesselPlaneEclipse::toPosBessel(d.elements, p);
        const double mAngle = std::atan2(m.x, m.y);
        EXPECT_NEAR(b.xi, m.r * std::sin(mAngle), 1e-9) << m.name;
        EXPECT_NEAR(b.eta, m.r * std::cos(mAngle), 1e-9) << m.name;
    }
}

// Within a second of C2 the point one second later has left the Earth: the speed is taken against the
// point one second earlier and stays a number.
TEST_F(EclipseLineSearchTest, CentralSpeedJustBeforeC2LooksBackwards) {
    const SolarEclipseGlobal& e = eclipseOn(k2017_08_21);
    const JulianDay<TT> t = dateOf(e, Ev::C2) + Sec(-0.5);
    const EclipseCentralLimit c = engine->getSolarEclipseCentralLimit(
        t, e, makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}), models());
    EXPECT_FALSE(std::isnan(c.centre.lat()));
    EXPECT_TRUE(std::isfinite(c.centreSpeed.data()));
    EXPECT_GT(c.centreSpeed.data(), 0.0);
}

TEST_F(EclipseLineSearchTest, LinesAreTheSameAtAnyThreadBudget) {
    const SolarEclipseGlobal& e = eclipseOn(k2024_04_08);
    const bool parallel = engine->parallelAllowed;
    engine->parallelAllowed = false;
    const auto reference = centralLine(e);
    engine->parallelAllowed = true;
    for (int budget : {1, 2, 16}) {
        ScopedBudget scoped(budget);
        const auto line = centralLine(e);
        ASSERT_EQ(line.size(), reference.size()) << budget;
        for (std::size_t i = 0; i < line.size(); ++i) {
            EXPECT_EQ(std::get<1>(line[i]).lon(), std::get<1>(reference[i]).lon()) << budget << " " << i;
            EXPECT_EQ(std::get<1>(line[i]).lat(), std::get<1>(reference[i]).lat()) << budget << " " << i;
        }
    }
    engine->parallelAllowed = parallel;
}

} // namespace
} // namespace orvel::test
