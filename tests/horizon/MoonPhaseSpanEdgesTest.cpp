// The moon phases over spans that start or end near a phase: the phases
// inside each span are those of a wide span searched on the literal path
// (the Earth model's grid off), whatever the sub-ranges, skips and quiet days
// of the scan.
#include <vector>

#include "horizon/HorizonTestUtils.h"
#include "orvel/horizon/MoonPhase.h"
#include "search/SpanEdges.h"

namespace orvel::test {
namespace {

using Days = ScalarQuantity<double, Day>;

class MoonPhaseSpanEdgesTest : public HorizonSuite {};

TEST_F(MoonPhaseSpanEdgesTest, PhasesNearTheEnds) {
    Orvel literal;
    loadHorizonEngine(literal, R"("OrientationBody-Earth-IAU2006A": {"grid": "off"},)");
    // Refined to 0.01 s; the scans of two spans start at other dates.
    const Days precision(0.01 / 86400.0);
    const auto phasesOf = [precision](Orvel& e) -> EdgeSearch {
        const AppliedModel m = horizonModels(e, {});
        return [&e, m, precision](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
            std::vector<EdgeEvent> events;
            for (const MoonPhaseEvent& p : e.getMoonPhase(t0, t1, precision, m))
                events.push_back({std::get<0>(p), static_cast<int>(std::get<1>(p))});
            return events;
        };
    };
    // Five days on the far side of a phase; every ninth phase of the decade (all four kinds in turn),
    // some fifty of them, keeps the test to some seventeen hundred searches.
    expectSameEventsNearSpanEdges(phasesOf(*engine), 5.0, 0.025, "moon phases 2001-2010", 9,
                                  phasesOf(literal));
}

TEST_F(MoonPhaseSpanEdgesTest, UnboundedSpansAreRefused) {
    const AppliedModel m = horizonModels(*engine, {});
    expectUnboundedSpansRefused([&](const JulianDay<TT>& t0,
                                    const JulianDay<TT>& t1) { engine->getMoonPhase(t0, t1, Days(1e-6), m); },
                                kDailyZeroCrossingBound, "moon phases");
}

} // namespace
} // namespace orvel::test
