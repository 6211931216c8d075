// The paths of an occultation share the assembly of the solar umbra for both
// shadows: with two limits the southern limit is turned to meet the northern
// one and closes the ring as its border. Mars behind the Moon, 2022-12-08.
#include <cmath>
#include <stdexcept>

#include "EclipsePathTestUtils.h"
#include "LunarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/astro/solareclipse/OccultationLineSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using Pos = OccultationLineSearch::Position;
using Kind = EclipseLineType;
constexpr double kDeg = 0.017453292519943295;

Pos P(double lonDeg, double latDeg) {
    return Pos(PosCelestiodeticRaw<Radian, Radian, Km>(lonDeg * kDeg, latDeg * kDeg, 0.0),
               makeCelestiodeticFramePropertyWGS84());
}

class OccultationLinePathsTest : public LunarEclipseSuite {
protected:
    static AppliedModel occultationModels() {
        return fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    }
    static OccultationLineSearch marsBehindTheMoon() {
        const Place mars(NaifIdBody(499)), moon(NaifIdBody(301));
        const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
        const auto found = engine->getOccultation(ttFromJd(2459914.5), ttFromJd(2459928.5), mars, moon, earth,
                                                  engine->getOccultationDefaultInitialStep(mars, moon),
                                                  Sec(0.1), Frame(TrueOfDate{}), occultationModels());
        if (found.size() != 1)
            throw std::runtime_error("not one occultation of Mars");
        return createInstanceOccultationLineSearch(*engine, mars, moon, found[0], Rad(kDeg), earth,
                                                   Frame(TrueOfDate{}), occultationModels());
    }
};

TEST_F(OccultationLinePathsTest, BothShadowsTurnTheSouthernLimitAndCloseOneRing) {
    const OccultationLineSearch s = marsBehindTheMoon();
    const auto el =
        s.search.computeBesselianElements(std::get<0>(s.eclipse.events.at(EclipseEvent::Greatest)));
    for (EclipseShadow shadow : {EclipseShadow::Penumbra, EclipseShadow::Umbra}) {
        const PosCartesian<Km> middle =
            s.computeMiddlePoint(shadow, el, s.search.computeAuxiliaryElements(el));
        Pos m;
        convertCartesianToCelestiodetic(middle, makeCelestiodeticFramePropertyWGS84(), m);
        const double lon = m.lon() / kDeg, lat = m.lat() / kDeg;
        // A box of 4 degrees around the middle point; the southern limit stored east to west.
        const EclipsePolyline north{P(lon - 4, lat + 4), P(lon, lat + 4), P(lon + 4, lat + 4)};
        const EclipsePolyline southEastWest{P(lon + 4, lat - 4), P(lon, lat - 4), P(lon - 4, lat - 4)};
        EclipseLines lines;
        lines.lines[{shadow, Kind::limitNorth}] = {north};
        lines.lines[{shadow, Kind::limitSouth}] = {southEastWest};
        lines.lines[{shadow, Kind::endSunRise}] = {{P(lon - 4, lat + 3), P(lon - 4, lat - 3)}};
        lines.lines[{shadow, Kind::beginSunSet}] = {{P(lon + 4, lat - 3), P(lon + 4, lat + 3)}};
        s.addArea(shadow, lines);
        const auto& stored = lines.lines.at({shadow, Kind::limitSouth}).front();
        EXPECT_EQ(stored.front().lon(), southEastWest.back().lon()) << toText(shadow);
        ASSERT_EQ(lines.paths.count(shadow), 1u) << toText(shadow);
        const EclipsePolyline& path = lines.paths.at(shadow);
        ASSERT_EQ(path.size(), 10u);
        // The ring ends with the border, the southern limit from west to east, and winds counter-clockwise.
        EXPECT_EQ(path.back().lon(), southEastWest.front().lon()) << toText(shadow);
        EXPECT_EQ(OccultationLineSearch::computeWinding<Pos>(middle.vector() / norm(middle.vector()), path,
                                                             [](const Pos& p) { return p; }),
                  std::optional<bool>(true))
            << toText(shadow);
    }
}

// The whole line search of the occultation: each shadow's path a simple counter-clockwise ring around its
// middle point, the central line inside the umbra's path and the umbra's inside the penumbra's.
TEST_F(OccultationLinePathsTest, PathsOfMarsBehindTheMoonNest) {
    OccultationLineSearch s = marsBehindTheMoon();
    const auto lines = s.computeDateStampLines();
    const auto el =
        s.search.computeBesselianElements(std::get<0>(s.eclipse.events.at(EclipseEvent::Greatest)));
    for (EclipseShadow shadow : {EclipseShadow::Penumbra, EclipseShadow::Umbra}) {
        ASSERT_EQ(lines.paths.count(shadow), 1u) << toText(shadow);
        const EclipsePolyline& path = lines.paths.at(shadow);
        ASSERT_GE(path.size(), 3u);
        EXPECT_FALSE(selfIntersects(path)) << toText(shadow);
        EXPECT_EQ(
            windingAround(path, s.computeMiddlePoint(shadow, el, s.search.computeAuxiliaryElements(el))),
            std::optional<bool>(true))
            << toText(shadow);
    }
    std::size_t outside = 0;
    for (const Pos& p : lines.paths.at(EclipseShadow::Umbra))
        outside +=
            !insideRing(EclipseLineGeometry::unitVectorOfPoint(p), lines.paths.at(EclipseShadow::Penumbra));
    EXPECT_EQ(outside, 0u) << "umbral vertices outside the penumbral path";
    outside = 0;
    for (const auto& piece : lines.lines.at({EclipseShadow::Umbra, Kind::central}))
        for (const Pos& p : piece)
            outside +=
                !insideRing(EclipseLineGeometry::unitVectorOfPoint(p), lines.paths.at(EclipseShadow::Umbra));
    EXPECT_EQ(outside, 0u) << "central points outside the umbral path";
}

} // namespace
} // namespace orvel::test
