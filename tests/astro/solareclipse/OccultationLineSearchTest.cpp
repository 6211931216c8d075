// The line search on an occultation: the same code as for solar eclipses,
// with the Moon's place of the occultation model. Mars behind the Moon on
// 2022-12-08 (central and total).
#include <cmath>

#include "LunarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/OccultationLineSearch.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using E = EclipseEvent;

class OccultationLineSearchTest : public LunarEclipseSuite {
protected:
    static AppliedModel occultationModels() {
        return fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    }
};

TEST_F(OccultationLineSearchTest, CentralLineAndWidthOfMarsBehindTheMoon) {
    const Place mars(NaifIdBody(499)), moon(NaifIdBody(301));
    const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    const auto found = engine->getOccultation(ttFromJd(2459914.5), ttFromJd(2459928.5), mars, moon, earth,
                                              engine->getOccultationDefaultInitialStep(mars, moon), Sec(0.1),
                                              Frame(TrueOfDate{}), occultationModels());
    ASSERT_EQ(found.size(), 1u);
    const auto& o = found[0];
    OccultationLineSearch search = createInstanceOccultationLineSearch(
        *engine, mars, moon, o, Rad(0.017453292519943295), earth, Frame(TrueOfDate{}), occultationModels());
    const auto lines = search.computeDateStampLines();
    const auto& pieces = lines.dateStampLines.at({EclipseShadow::Umbra, EclipseLineType::central});
    ASSERT_EQ(pieces.size(), 1u);
    const auto& line = pieces.front();
    ASSERT_GT(line.size(), 100u);
    EXPECT_EQ(std::get<1>(line.front()).lat(), std::get<1>(o.events.at(E::C1)).location.lat());
    EXPECT_EQ(std::get<1>(line.back()).lat(), std::get<1>(o.events.at(E::C2)).location.lat());
    for (const auto& p : line)
        ASSERT_FALSE(std::isnan(std::get<1>(p).lat()));
    // Mars's disc is tiny: the umbra is about as wide as the Moon (l2 about 0.27 Earth radii). Across the
    // path on the ground the width lies between 2 |L| and 2 |L| / zeta (the ground is tilted by the
    // Moon's altitude), L the umbra's radius at the central point.
    const JulianDay<TT> greatest = std::get<0>(o.events.at(E::Greatest));
    const EclipseCentralLimit c = engine->getOccultationCentralLimit(
        greatest, mars, moon, o, earth, Frame(TrueOfDate{}), occultationModels());
    const auto el = search.computeBesselianData(greatest).elements;
    const auto b = BesselPlaneEclipse::toPosBessel(el, c.centre);
    const double across = 2.0 * std::fabs(el.l2 - el.tanF2 * b.zeta) * o.physicalData.radiusReceiving.data();
    EXPECT_GT(across, 3300.0);
    EXPECT_LT(across, 3700.0);
    EXPECT_GE(c.width.data(), across);
    EXPECT_LE(c.width.data(), across / b.zeta);
}

} // namespace
} // namespace orvel::test
