// The eclipse and occultation searches over spans that start or end near an
// event: the events inside each span are those of a wide span. The searches
// scan the Moon-Sun elongation every 3.5 days; a span ending up to half a scan
// step after a full moon lost its eclipse when the scan sample nearest to it
// lay past the end.
#include <utility>
#include <vector>

#include "LunarEclipseTestUtils.h"
#include "OccultationTestUtils.h"
#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/astro/solareclipse/SolarEclipseSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/Pos.h"
#include "search/SpanEdges.h"

namespace orvel::test {
namespace {

using Sec = ScalarQuantity<double, Second>;

/// Ten days on the far side of each event: at most one full or new moon besides it. A scan every
/// 3.5 days from ten days before an eclipse has a sample half a day after it, nearer than the one
/// before it: the spans ending within that half day lost the eclipse.
constexpr double kReach_days = 10.0;
/// The searches refine the greatest eclipse to 0.1 s; the scans of two spans start at other dates, so
/// their refinements may end 0.1 s apart.
const Sec kPrecision(0.1);
constexpr double kTolerance_s = 0.25;

class EclipseSpanEdgesTest : public LunarEclipseSuite {};

TEST_F(EclipseSpanEdgesTest, LunarEclipsesNearTheEnds) {
    const AppliedModel m = models();
    const EdgeSearch search = [&](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
        std::vector<EdgeEvent> events;
        for (const auto& e : engine->getLunarEclipse(t0, t1, kPrecision, Frame(TrueOfDate{}), m))
            events.push_back(
                {std::get<0>(e.events.at(LunarEclipseEvent::maximumEclipse)), static_cast<int>(e.type)});
        return events;
    };
    expectSameEventsNearSpanEdges(search, kReach_days, kTolerance_s, "lunar eclipses 2001-2010");
    // The span of a table from 2035-02-13 14:50 to 2035-02-23 23:30 TT: it ends 38.4 h after the
    // penumbral eclipse of 2035-02-22 09:06 TT, which was lost.
    const std::vector<EdgeEvent> found = search(ttFromJd(2464372.1192), ttFromJd(2464382.4792));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(secondsAfter(2464380.5 + 9.1 / 24.0, found[0].date), 0.0, 60.0); // to the minute
    EXPECT_EQ(found[0].kind, static_cast<int>(LunarEclipseType::PenumbralEclipse));
}

TEST_F(EclipseSpanEdgesTest, SolarEclipsesNearTheEnds) {
    const AppliedModel m = fullModels(*engine, {"SolarEclipse-VEXA2021-CenterOfMass"});
    const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    const EdgeSearch search = [&](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
        std::vector<EdgeEvent> events;
        for (const auto& e : engine->getSolarEclipse(t0, t1, earth, kPrecision, Frame(TrueOfDate{}), m))
            events.push_back({std::get<0>(e.events.at(EclipseEvent::Greatest)), static_cast<int>(e.type)});
        return events;
    };
    // Every other eclipse: each span costs a whole eclipse (ten contacts and their data).
    expectSameEventsNearSpanEdges(search, kReach_days, kTolerance_s, "solar eclipses 2001-2010", 2);
}

// The occultations of eta Psc by the Moon, a series from 2007 to 2011.
TEST_F(EclipseSpanEdgesTest, OccultationsNearTheEnds) {
    const AppliedModel m = fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    const Place star(etaPsc()), moon(NaifIdBody(301));
    const auto step = engine->getOccultationDefaultInitialStep(star, moon);
    const EdgeSearch search = [&](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
        std::vector<EdgeEvent> events;
        for (const auto& o :
             engine->getOccultation(t0, t1, star, moon, earth, step, kPrecision, Frame(TrueOfDate{}), m))
            events.push_back({std::get<0>(o.events.at(EclipseEvent::Greatest)), static_cast<int>(o.type)});
        return events;
    };
    // Every fourth occultation: each span costs a whole occultation.
    expectSameEventsNearSpanEdges(search, kReach_days, kTolerance_s, "occultations of eta Psc 2001-2010", 4);
}

TEST_F(EclipseSpanEdgesTest, UnboundedSpansAreRefused) {
    const AppliedModel m =
        fullModels(*engine, {"SolarEclipse-VEXA2021-CenterOfMass", "Occultation-VEXA2021-CenterOfMass"});
    const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    const Place star(etaPsc()), moon(NaifIdBody(301));
    const Observer paris = parisTrueOfDate();
    const auto step = engine->getOccultationDefaultInitialStep(star, moon);
    const Frame frame(TrueOfDate{});
    using JD = JulianDay<TT>;
    // Every search scans the Moon-Sun (or Moon-star) elongation every 3.5 days.
    const std::pair<const char*, SpanCall> cases[] = {
        {"lunar eclipses",
         [&](const JD& t0, const JD& t1) { engine->getLunarEclipse(t0, t1, kPrecision, frame, m); }},
        {"solar eclipses",
         [&](const JD& t0, const JD& t1) { engine->getSolarEclipse(t0, t1, earth, kPrecision, frame, m); }},
        {"occultations",
         [&](const JD& t0, const JD& t1) {
             engine->getOccultation(t0, t1, star, moon, earth, step, kPrecision, frame, m);
         }},
        {"solar eclipses seen from Paris",
         [&](const JD& t0, const JD& t1) { engine->getSolarEclipse(t0, t1, paris, kPrecision, frame, m); }},
        {"occultations seen from Paris",
         [&](const JD& t0, const JD& t1) {
             engine->getOccultation(t0, t1, star, moon, paris, step, kPrecision, frame, m);
         }},
    };
    for (const auto& [name, call] : cases)
        expectUnboundedSpansRefused(call, kExtremumBound, name);
}

} // namespace
} // namespace orvel::test
