// The limits of an occultation's shadows: a shadow circle that encloses the
// whole Earth disk at some date gives no limits (the solar instance keeps
// computing them for the same geometry: EclipseLineRiseSetTest). Mars behind
// the Moon on 2022-12-08.
#include <functional>

#include "LunarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/astro/solareclipse/OccultationLineSearch.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using Key = EclipseLineKey;
using LT = EclipseLineType;

class OccultationLineLimitsTest : public LunarEclipseSuite {};

// Makes the umbra of the middle sample enclose the whole disk of the Earth.
void encloseTheEarthAtOneSample(std::vector<EclipseLinePrecomputedData>& samples) {
    auto& data = samples[samples.size() / 2].besselianData;
    data.elements.l2 = -(data.auxiliaryElements.m + 1.5);
}

bool hasUmbralLimits(const OccultationLineSearch& s, const std::vector<EclipseLinePrecomputedData>& samples) {
    OccultationLineSearch::EclipseDateStampLines lines;
    s.addLimitNorthSouth(samples, EclipseShadow::Umbra, lines);
    return lines.dateStampLines.count(Key{EclipseShadow::Umbra, LT::limitNorth}) ||
           lines.dateStampLines.count(Key{EclipseShadow::Umbra, LT::limitSouth});
}

TEST_F(OccultationLineLimitsTest, AShadowEnclosingTheEarthAtOneDateHasNoLimits) {
    const Place mars(NaifIdBody(499)), moon(NaifIdBody(301));
    const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    const AppliedModel models = fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    const auto found = engine->getOccultation(ttFromJd(2459914.5), ttFromJd(2459928.5), mars, moon, earth,
                                              engine->getOccultationDefaultInitialStep(mars, moon), Sec(0.1),
                                              Frame(TrueOfDate{}), models);
    ASSERT_EQ(found.size(), 1u);
    OccultationLineSearch occultation = createInstanceOccultationLineSearch(
        *engine, mars, moon, found[0], Rad(0.017453292519943295), earth, Frame(TrueOfDate{}), models);
    occultation.initializeInterpolationPoints();
    std::vector<EclipseLinePrecomputedData> samples = occultation.precomputeData();
    EXPECT_TRUE(hasUmbralLimits(occultation, samples));
    encloseTheEarthAtOneSample(samples);
    EXPECT_FALSE(hasUmbralLimits(occultation, samples));
}

} // namespace
} // namespace orvel::test
