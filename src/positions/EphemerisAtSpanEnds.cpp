#include "positions/EphemerisAtSpanEnds.h"

#include <cmath>
#include <exception>

#include "orvel/coordinates/Frame.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "positions/PositionMemo.h"

namespace orvel::internal {

namespace {

// True when the files hold every body, seen from the observer, at the TT date `t` read as TDB.
bool holdsAll(PosEphProvider& provider, const JulianDay<TT>& t, const std::vector<NaifIdBody>& bodies,
              NaifIdBody observer) {
    const JulianDay<TDB> date(t.data(), TDB());
    const Frame bcrf{BCRF{}};
    try {
        for (const NaifIdBody body : bodies)
            provider.getPos(date, body, observer, bcrf, Km());
    } catch (const std::exception&) {
        return false; // the evaluation itself decides
    }
    return true;
}

} // namespace

void requireEphemerisAtSpanEnds(Orvel& engine, const JulianDay<TT>& t0, const JulianDay<TT>& t1,
                                double step_days, const std::vector<NaifIdBody>& bodies, NaifIdBody observer,
                                const std::function<void(const JulianDay<TT>&)>& evaluate) {
    using Days = ScalarQuantity<double, Day>;
    // The scan's own bound on its steps, which it checks before any evaluation.
    if (!(t0 < t1) || !(std::ceil((t1 - t0).data() / step_days) <= maxSampleCount))
        return;
    const double reach_days = step_days / derivativeStepDivisor;
    PosEphProvider& provider = ephemerisProvider(engine.dataManager);
    const JulianDay<TT> first = t0 + Days(-reach_days);
    const JulianDay<TT> last = t1 + Days(reach_days);
    // Near a limit of the files, the end itself first: its failure names the date of the span.
    if (!holdsAll(provider, first + Days(-kEphemerisEndMargin_days), bodies, observer)) {
        evaluate(t0);
        evaluate(first);
    }
    if (!holdsAll(provider, last + Days(kEphemerisEndMargin_days), bodies, observer)) {
        evaluate(t1);
        evaluate(last);
    }
}

} // namespace orvel::internal
