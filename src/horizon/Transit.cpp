/*
 * Finds the dates at which the longitude of a direction, given as a function of time, passes
 * through zero, and reports the latitude there. TransitSearchZero samples the range and refines
 * each change of sign. TransitRecurrence instead steps from one transit to the next by the Earth's
 * rotation period and corrects each guess, in blocks on several threads if the engine allows it.
 * Both return their events sorted by date.
 */
#include "orvel/horizon/Transit.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForBockVector.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/search/SplitRangeJulianDay.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

using Days = ScalarQuantity<double, Day>;
using Direction = Transit::Direction;
using TransitFunctions =
    SearchEventFunctions<double, TransitPhenomena, Direction, TransitEvent, JulianDay<TT>>;
using TransitZeroSearch =
    SearchEventLocalZero<double, TransitPhenomena, Direction, TransitEvent, Days, JulianDay<TT>>;

constexpr double kPi = 3.141592653589793;
constexpr double kRadToDeg = 57.29577951308232;
// A target that turns about once a day moves about pi / 2 between samples, well below the pi at
// which transitStatus sees a wrap.
constexpr double kSampleStep_days = 0.25;
constexpr int kRefinementEvaluations = 10;

// A crossing of zero between two samples; a jump of pi or more is the wrap
// from -pi to pi, half a turn from the transit.
int transitStatus(Direction a, Direction b) {
    const double la = a.lon();
    const double lb = b.lon();
    if (la == 0.0)
        return 2;
    // Rising and falling angles are both accepted, in this test and the next.
    if (lb >= la && lb - la < kPi && la * lb < 0.0)
        return 1;
    if (la >= lb && la - lb < kPi && la * lb < 0.0)
        return 1;
    return 0;
}

} // namespace

Transit::~Transit() = default;
TransitSearchZero::~TransitSearchZero() = default;
TransitRecurrence::~TransitRecurrence() = default;

TransitEvents TransitSearchZero::computeTransit(JulianDay<TT> t0, JulianDay<TT> t1,
                                                const PositionFunction& position, TransitPhenomena kind,
                                                ScalarQuantity<double, Second> accuracy, Orvel& engine,
                                                const AppliedModel&) const {
    // Seconds to days, the unit of the search.
    TransitZeroSearch search(Days(accuracy.data() / 86400.0), engine.parallelAllowed);
    const TransitFunctions::ConvertToResultFunction toResult = [](JulianDay<TT> t, TransitPhenomena k,
                                                                  Direction d) {
        return TransitEvent(t, k, ScalarQuantity<double, Radian>(d.lat()));
    };
    const TransitFunctions::ConvertToFloatFunction toFloat = [](Direction d) { return d.lon(); };
    const TransitFunctions::CheckFunction check = transitStatus;
    search.find(kind, t0, t1, Days(kSampleStep_days), Days(0.0),
                TransitFunctions(position, toResult, toFloat, check));
    TransitEvents events = std::move(search.results);
    sortByDate(events);
    return events;
}

// Measures how far the sidereal time turns in one hour and scales that to a full turn: the
// constant is 2 pi times 3600 s, so 0.262516 rad per hour gives about 86164 s.
ScalarQuantity<double, Second>
TransitRecurrence::getApproximateRotationPeriodOfEarth(Orvel& engine, JulianDay<TT> t,
                                                       const AppliedModel& models) {
    const double g1 = engine.getGreenwichApparentSiderealTime(t, models).data();
    // The hour, 1/24 day, goes to the second part of the date and leaves the first as it is.
    const JulianDay<TT> later(t.date1(), t.date2() + 0.041666666666666664);
    const double g2 = engine.getGreenwichApparentSiderealTime(later, models).data();
    double d = g2 - g1;
    // The angle may pass a full turn within the hour: 6.2 then 0.179 gives -6.021, and adding 2 pi
    // restores about 0.262.
    if (d < 0.0)
        d += 2.0 * kPi;
    return ScalarQuantity<double, Second>(22619.46710584651 / d);
}

// Walks from transit to transit, starting at the block's own t0, so blocks need nothing from each
// other. Events outside the block are left to its neighbours.
void TransitRecurrence::searchBlock(JulianDay<TT> t0, JulianDay<TT> t1, const PositionFunction& position,
                                    TransitPhenomena kind, double accuracy_s, bool ownsStart, Orvel& engine,
                                    const AppliedModel& models,
                                    execution::ConcurrentWriter<TransitEvents>& writer) const {
    const double period_s = std::fabs(getApproximateRotationPeriodOfEarth(engine, t0, models).data());
    const double P = period_s / 86400.0;
    // The loop advances by P per transit: it ends only for a sane period.
    if (!(P > 0.5 && P < 2.0)) {
        std::ostringstream text;
        text.precision(17);
        text << "The rotation period of the Earth estimated from the Earth orientation model (" << period_s
             << " s) is not between 0.5 and 2 days: transits cannot be searched by recurrence";
        throw std::runtime_error(text.str());
    }
    const double half_days = accuracy_s / 2.0 / 86400.0;
    auto angle = [&position](const JulianDay<TT>& t) { return position(t).lon(); };
    auto emit = [&](const JulianDay<TT>& t) {
        writer.push_back(TransitEvent(t, kind, ScalarQuantity<double, Radian>(position(t).lat())));
    };
    // A guess can lie after t1 and still be corrected back into the range, so the loop runs half a
    // period further.
    const JulianDay<TT> stop = t1 + Days(P / 2.0);
    JulianDay<TT> c = t0;
    while (c < stop) {
        JulianDay<TT> t = c;
        for (int i = 1; i <= kRefinementEvaluations; ++i) {
            // Normalizing picks the nearest transit, and 360 degrees count as one day. An angle of
            // 90 degrees moves the guess 0.25 days ahead; for a sidereal turn that is about 59 s
            // too far, and the next round removes most of it.
            const double delta = normalizeAngle(angle(c) * kRadToDeg, {-180.0, 180.0}) / 360.0;
            t = c + Days(delta);
            // Stops once the last correction is within half the accuracy, or at the last round.
            // The test below then decides whether t is good enough.
            if (std::fabs((t - c).data()) * 86400.0 <= accuracy_s / 2.0 || i == kRefinementEvaluations)
                break;
            c = t;
        }
        const JulianDay<TT> tA = t + Days(-half_days);
        const JulianDay<TT> tB = t + Days(half_days);
        const double lA = angle(tA);
        const double lB = angle(tB);
        // The angle must change sign within half the accuracy on either side of t. If not, t is
        // not centred on a transit and the search fails instead of reporting a wrong date.
        if (!(lA * lB < 0.0))
            throw std::logic_error(
                "TransitAngle::computeTransit reports an invalid state (not centered time)");
        if (t0 <= tA && tB <= t1) {
            emit(t);
        } else {
            // The bracket reaches over an end of the block. It is cut to the block, and the event
            // is reported, at the start of the cut piece, only if the zero lies in that piece. The
            // neighbour tests the other piece, so the transit is not counted twice.
            const JulianDay<TT> s = tA < t0 ? t0 : tA;
            const JulianDay<TT> e = tB < t1 ? tB : t1;
            if (s < t1 && t0 < e) {
                const double ls = angle(s);
                const double le = angle(e);
                // A zero exactly at a block's end belongs to that block, and
                // exactly at its start only to the first block.
                if (ls * le < 0.0 || le == 0.0 || (ownsStart && ls == 0.0))
                    emit(s);
            }
        }
        // The next guess, one rotation on, needs just a small correction.
        c = t + Days(P);
    }
}

// One block over the whole range, so it owns its start. The events are not sorted here.
void TransitRecurrence::computeTransitSequential(JulianDay<TT> t0, JulianDay<TT> t1,
                                                 const PositionFunction& position, TransitPhenomena kind,
                                                 ScalarQuantity<double, Second> accuracy, Orvel& engine,
                                                 const AppliedModel& models,
                                                 execution::ConcurrentWriter<TransitEvents>& writer) const {
    searchBlock(t0, t1, position, kind, accuracy.data(), true, engine, models, writer);
}

TransitEvents TransitRecurrence::computeTransit(JulianDay<TT> t0, JulianDay<TT> t1,
                                                const PositionFunction& position, TransitPhenomena kind,
                                                ScalarQuantity<double, Second> accuracy, Orvel& engine,
                                                const AppliedModel& models) const {
    internal::checkSearchDuration("The tolerance", accuracy.data() / 86400.0);
    TransitEvents events;
    execution::ConcurrentWriter<TransitEvents> writer(events);
    std::vector<JulianDayTTRange> blocks;
    if (engine.parallelAllowed) {
        const std::uint32_t n = execution::getConcurrency();
        // The blocks need no shared sample dates, since the recurrence has no fixed grid.
        if (n >= 2)
            blocks = splitRangeJulianDay(t0, t1, n);
    }
    if (blocks.size() < 2) {
        searchBlock(t0, t1, position, kind, accuracy.data(), true, engine, models, writer);
    } else {
        execution::forBockVector(execution::parallel_policy{}, blocks, [&](const JulianDayTTRange& block) {
            // Just the block that starts at t0 may report a transit exactly on its start;
            // elsewhere it belongs to the block before.
            const bool first = std::get<0>(block) == t0;
            searchBlock(std::get<0>(block), std::get<1>(block), position, kind, accuracy.data(), first,
                        engine, models, writer);
        });
    }
    sortByDate(events);
    return events;
}

} // namespace orvel
