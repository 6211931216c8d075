/*
 * Finds the dates on which a target is first or last seen near the rising or setting of the Sun.
 * getHeliacalRiseSet looks for conjunctions with the Sun on both sides of the request and hands
 * each pair of neighbouring ones to getDayPhenomena. That method merges the risings and settings
 * of target and Sun into one dated list, walks it from both ends, and has getDayVisibility test
 * the chosen spans minute by minute. The intervals may run in parallel and share the result list
 * through a concurrent writer, so the list is sorted afterwards and cut to the requested dates.
 */
#include "orvel/photometry/HeliacalRiseSet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ConcurrentWriter.h"
#include "orvel/engine/execution/ForBockVector.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

using Kind = HeliacalRiseSetGadre2008::HeliacalRiseSetPhenomena;
using HorizonEvent = HeliacalRiseSetGadre2008::HorizonEvent;

// How far the range is widened on a side, and how often at most when that
// side still lacks a conjunction.
constexpr double kWidening_days = 367.0;
// Counts the extra searches after the first one, so a side reaches at most 11 x 367 = 4037 days
// beyond the request.
constexpr int kMaxWidenings = 10;
constexpr double kMinute_days = 0.0006944444444444445;
constexpr double kDayLessMinute_days = 0.9993055555555556;

JulianDay<TT> shiftDays(const JulianDay<TT>& t, double days) {
    return JulianDay<TT>(t.date1() + days, t.date2());
}

// Whole days go to the first part of the date and the rest to the second, which keeps the added
// fraction in [0, 1): k = 1500 adds 1 day and 0.041667. Each date is computed from t itself, so
// rounding does not build up over a long run of minutes.
JulianDay<TT> plusMinutes(const JulianDay<TT>& t, std::int32_t k) {
    const double d = k / 1440.0;
    const double whole = std::floor(d);
    return JulianDay<TT>(t.date1() + whole, t.date2() + (d - whole));
}

// Steps back one day and forward 1439 minutes, the same split that plusMinutes makes for k = -1,
// so the second part is never reduced.
JulianDay<TT> minuteBefore(const JulianDay<TT>& t) {
    return JulianDay<TT>(t.date1() - 1.0, t.date2() + kDayLessMinute_days);
}

JulianDay<TT> minuteAfter(const JulianDay<TT>& t) {
    return JulianDay<TT>(t.date1(), t.date2() + kMinute_days);
}

// Compares dates only. Events of equal date count as equivalent whatever their kind, which lets
// std::merge keep its own order for ties.
bool earlier(const HeliacalEvent& a, const HeliacalEvent& b) {
    return std::get<0>(a) < std::get<0>(b);
}

/// Whether the target event at `index` of the merged list falls in the evening: nearer the Sun's
/// preceding setting than its following rising. Unknown (nullopt) when the list lacks either.
std::optional<bool> inTheEvening(const std::vector<HorizonEvent>& merged, std::size_t index) {
    const JulianDay<TT>& t = std::get<0>(merged[index]);
    std::optional<double> sinceSunSet, untilSunRise;
    // Other events are passed over until the nearest sunset is met. With a sunset at 18:00, a
    // target setting at 19:30 and a sunrise at 06:00, 1.5 hours is less than 10.5, so the answer
    // is evening; equal distances give false.
    for (std::size_t k = index; k-- > 0;)
        if (std::get<1>(merged[k]) == Kind::SunSet) {
            sinceSunSet = (t - std::get<0>(merged[k])).data();
            break;
        }
    for (std::size_t k = index + 1; k < merged.size(); ++k)
        if (std::get<1>(merged[k]) == Kind::SunRise) {
            untilSunRise = (std::get<0>(merged[k]) - t).data();
            break;
        }
    if (!sinceSunSet || !untilSunRise)
        return std::nullopt;
    return *sinceSunSet < *untilSunRise;
}

// The events of one side in date order (a side finds at most two).
HeliacalEvents putInOrder(HeliacalEvents events) {
    // The backward walk meets the later event first, so its pair can arrive reversed, and
    // std::merge needs sorted input.
    if (events.size() == 2 && earlier(events[1], events[0]))
        std::swap(events[0], events[1]);
    return events;
}

} // namespace

HeliacalRiseSet::~HeliacalRiseSet() = default;
HeliacalRiseSetGadre2008::~HeliacalRiseSetGadre2008() = default;

// The order function must return its list sorted by date, since both results go straight into
// std::merge. The inputs are left unchanged.
HeliacalEvents sortDayPhenomena(const std::function<HeliacalEvents(HeliacalEvents)>& order,
                                const HeliacalEvents& forward, const HeliacalEvents& backward) {
    const HeliacalEvents f = order(forward);
    const HeliacalEvents b = order(backward);
    HeliacalEvents merged;
    merged.reserve(f.size() + b.size());
    // std::merge takes from its first range at equal keys: the backward list goes first.
    std::merge(b.begin(), b.end(), f.begin(), f.end(), std::back_inserter(merged), earlier);
    return merged;
}

// Keeps the order of the events, on which the merge that follows depends. Whatever is not a Rise
// is given kindForSet.
std::vector<HorizonEvent> HeliacalRiseSetGadre2008::transform(const RiseSetEvents& events, Kind kindForRise,
                                                              Kind kindForSet) const {
    std::vector<HorizonEvent> out;
    out.reserve(events.size());
    for (const RiseSetEvent& e : events)
        out.emplace_back(std::get<0>(e), std::get<1>(e) == RiseSetPhenomena::Rise ? kindForRise : kindForSet);
    return out;
}

// Both inputs must already be in date order. At equal dates the Sun's event comes first, so a
// target that rises at the very instant of sunrise is not paired with that sunrise in the forward
// walk.
std::vector<HorizonEvent> HeliacalRiseSetGadre2008::mergeSortPhenomena(const RiseSetEvents& targetEvents,
                                                                       const RiseSetEvents& sunEvents) const {
    const std::vector<HorizonEvent> target = transform(targetEvents, Kind::TargetRise, Kind::TargetSet);
    const std::vector<HorizonEvent> sun = transform(sunEvents, Kind::SunRise, Kind::SunSet);
    std::vector<HorizonEvent> merged;
    merged.reserve(target.size() + sun.size());
    std::merge(sun.begin(), sun.end(), target.begin(), target.end(), std::back_inserter(merged),
               [](const HorizonEvent& a, const HorizonEvent& b) { return std::get<0>(a) < std::get<0>(b); });
    return merged;
}

HeliacalRiseSetGadre2008::DayVisibility
HeliacalRiseSetGadre2008::getDayVisibility(JulianDay<TT> ta, JulianDay<TT> tb, const Place& target,
                                           Observer observer, bool first, Orvel& engine,
                                           const AppliedModel& models) const {
    // One sample per minute from ta, with tb included if it falls on a whole minute: 05:00:00 to
    // 05:30:40 gives 31 samples, the last at 05:30:00. The index of a sample is thus its offset in
    // minutes.
    std::vector<JulianDay<TT>> samples;
    for (std::int32_t k = 0;; ++k) {
        const JulianDay<TT> t = plusMinutes(ta, k);
        if (tb < t)
            break;
        samples.push_back(t);
    }
    DayVisibility answer;
    // Happens when tb is before ta; the answer is then returned as constructed.
    if (samples.empty())
        return answer;
    const std::vector<bool> visible = engine.isVisible(samples, target, observer, models);
    const std::int32_t n = static_cast<std::int32_t>(visible.size());
    for (std::int32_t i = 0; i < n; ++i) {
        // The direction decides between the first and the last visible minute, but k counts from
        // ta either way, so callers add offset_min to the start of their span.
        const std::int32_t k = first ? i : n - 1 - i;
        if (visible[static_cast<std::size_t>(k)]) {
            answer.offset_min = k;
            answer.found = true;
            break;
        }
    }
    return answer;
}

// Expects c0 and c1 to be neighbouring conjunctions. The forward walk starts at c0 and looks for
// the first sights before sunrise, the backward walk starts at c1 and looks for the last sights
// after sunset. Each walk has two flags and stops once both are set, so an interval yields at most
// four events.
HeliacalEvents HeliacalRiseSetGadre2008::getDayPhenomena(JulianDay<TT> c0, JulianDay<TT> c1,
                                                         const Place& target, Observer observer,
                                                         Orvel& engine,
                                                         ScalarQuantity<double, Second> accuracy,
                                                         const AppliedModel& models) const {
    const std::vector<RiseSetPhenomena> kinds{RiseSetPhenomena::Rise, RiseSetPhenomena::Set};
    const RiseSetEvents targetEvents =
        engine.getRiseSet(c0, c1, target, observer, kinds, RiseSetDisk::Center, accuracy, models);
    const RiseSetEvents sunEvents = engine.getRiseSet(c0, c1, Place(NaifIdBody(10)), observer, kinds,
                                                      RiseSetDisk::Center, accuracy, models);
    const std::vector<HorizonEvent> merged = mergeSortPhenomena(targetEvents, sunEvents);
    const std::size_t m = merged.size();
    const auto isTarget = [](Kind k) { return k == Kind::TargetRise || k == Kind::TargetSet; };

    // The two sides keep their own state: their interleaving changes nothing.
    HeliacalEvents forward;
    bool morningRising = false, morningSetting = false;
    // latest holds the index of the last target event passed, and m means none yet, so a sunrise
    // before the first target event is skipped. It is not cleared at a sunrise: the same target
    // event serves again if no other comes before the next one.
    for (std::size_t j = 0, latest = m; j < m && !(morningRising && morningSetting); ++j) {
        const auto& [date, kind] = merged[j];
        if (isTarget(kind)) {
            latest = j;
            continue;
        }
        if (kind != Kind::SunRise || latest == m)
            continue;
        const auto& [targetDate, targetKind] = merged[latest];
        // Scans from the target's rising to the sunrise for the first visible minute: a rising at
        // 04:10 with offset 25 gives 04:35. If nothing is visible the flag stays false and a later
        // sunrise is tried.
        if (targetKind == Kind::TargetRise && !morningRising) {
            const DayVisibility v =
                getDayVisibility(targetDate, date, target, observer, true, engine, models);
            if (v.found) {
                forward.emplace_back(plusMinutes(targetDate, v.offset_min),
                                     HeliacalPhenomena::ApparentMorningRising);
                morningRising = true;
            }
        } else if (targetKind == Kind::TargetSet && !morningSetting) {
            // Only the minute that ends at the setting is tested. The offset counts from this
            // start, so the event's date must be built on start and not on targetDate.
            const JulianDay<TT> start = minuteBefore(targetDate);
            const DayVisibility v =
                getDayVisibility(start, targetDate, target, observer, true, engine, models);
            if (v.found) {
                // Seen just before a setting that follows a sunset (an inner planet after its superior
                // conjunction): its first sight in the evening sky, not a morning setting.
                const bool evening = inTheEvening(merged, latest).value_or(false);
                // If no sunset precedes the setting in the list, value_or(false) makes it a
                // morning setting. Either name sets the same flag, so this branch adds one event
                // at most.
                forward.emplace_back(plusMinutes(start, v.offset_min),
                                     evening ? HeliacalPhenomena::ApparentEveningRising
                                             : HeliacalPhenomena::ApparentMorningSetting);
                morningSetting = true;
            }
        }
    }

    HeliacalEvents backward;
    bool eveningSetting = false, eveningRising = false;
    // The first event of the list is never examined from this side.
    for (std::size_t i = m, nearest = m; i > 1 && !(eveningSetting && eveningRising);) {
        --i;
        const auto& [date, kind] = merged[i];
        if (isTarget(kind)) {
            nearest = i;
            continue;
        }
        if (kind != Kind::SunSet || nearest == m)
            continue;
        const auto& [targetDate, targetKind] = merged[nearest];
        // Scans from sunset to the target's setting, from the end, for the last visible minute: a
        // sunset at 18:00 with offset 45 gives 18:45. The offset is added to the date of the
        // sunset, where the span starts.
        if (targetKind == Kind::TargetSet && !eveningSetting) {
            const DayVisibility v =
                getDayVisibility(date, targetDate, target, observer, false, engine, models);
            if (v.found) {
                backward.emplace_back(plusMinutes(date, v.offset_min),
                                      HeliacalPhenomena::ApparentEveningSetting);
                eveningSetting = true;
            }
        } else if (targetKind == Kind::TargetRise && !eveningRising) {
            // Mirrors the forward setting case: the span is the one minute that follows the
            // rising, and its last visible sample is taken.
            const DayVisibility v = getDayVisibility(targetDate, minuteAfter(targetDate), target, observer,
                                                     false, engine, models);
            if (v.found) {
                // Seen just after a rising that precedes a sunrise (an inner planet before its
                // superior conjunction): its last sight in the morning sky, not an evening rising.
                const bool evening = inTheEvening(merged, nearest).value_or(true);
                // If no sunrise follows the rising in the list, value_or(true) makes it an evening
                // rising.
                backward.emplace_back(plusMinutes(targetDate, v.offset_min),
                                      evening ? HeliacalPhenomena::ApparentEveningRising
                                              : HeliacalPhenomena::ApparentMorningSetting);
                eveningRising = true;
            }
        }
    }
    return sortDayPhenomena(putInOrder, forward, backward);
}

std::vector<JulianDay<TT>> HeliacalRiseSetGadre2008::getConjonction(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                    const Place& target, Observer observer,
                                                                    Orvel& engine,
                                                                    ScalarQuantity<double, Second> accuracy,
                                                                    const AppliedModel& models) const {
    // Only the observer's place is kept; the frame is replaced by the true one of date, whatever
    // the caller chose, so conjunctions do not depend on the requested frame.
    const Observer ofDate(observer.place, Frame(TrueOfDate{}));
    std::vector<JulianDay<TT>> dates;
    for (const ConjunctionEvent& e :
         engine.getConjunctionPhenomena(t0, t1, target, NaifIdBody(10), ofDate, accuracy, models))
        dates.push_back(std::get<0>(e));
    return dates;
}

HeliacalEvents HeliacalRiseSetGadre2008::getHeliacalRiseSet(JulianDay<TT> t0, JulianDay<TT> t1,
                                                            const Place& target, Observer observer,
                                                            Orvel& engine,
                                                            ScalarQuantity<double, Second> accuracy,
                                                            const AppliedModel& models) const {
    // The conjunctions with the Sun would refuse these in their own name.
    const char* search = "heliacal risings and settings";
    internal::refuseSeenFromItself(target, observer, search);
    internal::refuseAgainstItself(target, Place(NaifIdBody(10)), "reference body", search);
    // With a fixed margin a target whose synodic period exceeds the request plus the margins finds
    // fewer than two conjunctions, and the interval around t0 or t1 is lost: widen the side that
    // lacks a conjunction until it has one.
    JulianDay<TT> ta = shiftDays(t0, -kWidening_days);
    JulianDay<TT> tb = shiftDays(t1, kWidening_days);
    std::vector<JulianDay<TT>> c = getConjonction(ta, tb, target, observer, engine, accuracy, models);
    // A side is complete once a conjunction lies at or beyond its end of the request. For days
    // 1000 to 1100 the first range is 633 to 1467; with conjunctions at 700 and 1480 only the
    // later side is widened, to 1834, and the second search finds both. An empty list widens both
    // sides. Each pass searches the whole range again, and after the last one the work goes on
    // with what was found.
    for (int n = 0; n < kMaxWidenings; ++n) {
        const bool before = !c.empty() && c.front() <= t0;
        const bool after = !c.empty() && t1 <= c.back();
        if (before && after)
            break;
        if (!before)
            ta = shiftDays(ta, -kWidening_days);
        if (!after)
            tb = shiftDays(tb, kWidening_days);
        c = getConjonction(ta, tb, target, observer, engine, accuracy, models);
    }

    HeliacalEvents result;
    // Number of intervals between neighbouring conjunctions: 3 dates give 2. The test for fewer
    // than two keeps the unsigned subtraction from wrapping on an empty list.
    const std::size_t starts = c.size() < 2 ? 0 : c.size() - 1;
    {
        // The inner scope ends the writer's life before result is sorted and read.
        execution::ConcurrentWriter<HeliacalEvents> writer(result);
        // Blocks are half-open ranges of interval indices. As the upper bound is at most starts,
        // c[i + 1] stays inside the list.
        const auto runBlock = [&](const std::pair<std::size_t, std::size_t>& block) {
            for (std::size_t i = block.first; i < block.second; ++i)
                for (HeliacalEvent& e :
                     getDayPhenomena(c[i], c[i + 1], target, observer, engine, accuracy, models))
                    writer.push_back(std::move(e));
        };
        const std::uint32_t b = execution::getConcurrency();
        std::vector<std::pair<std::size_t, std::size_t>> blocks;
        if (engine.parallelAllowed && b > 1 && starts > 2) {
            // Rounds up so that there are at most b blocks: 10 intervals with b = 4 give 3 per
            // block, thus 0-3, 3-6, 6-9 and 9-10.
            const std::size_t per = (starts + b - 1) / b;
            for (std::size_t i = 0; i < starts; i += per)
                blocks.emplace_back(i, std::min(starts, i + per));
        }
        if (blocks.size() > 1)
            execution::forBockVector(execution::parallel_policy{}, blocks, runBlock);
        else
            runBlock({0, starts});
    }
    // Date, then kind: the same list whatever the blocks' order of appending.
    std::sort(result.begin(), result.end());
    // The outer intervals reach beyond the request, so their events may too. Those dated exactly
    // t0 or t1 are kept, and the removal preserves the sorted order.
    result.erase(std::remove_if(result.begin(), result.end(),
                                [&](const HeliacalEvent& e) {
                                    const JulianDay<TT>& t = std::get<0>(e);
                                    return t < t0 || t1 < t;
                                }),
                 result.end());
    return result;
}

} // namespace orvel
