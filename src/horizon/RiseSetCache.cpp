// "RiseSet-Cache": blocks of the range on threads, the two kinds of a pair
// sharing their evaluations.
#include <cmath>
#include <map>

#include "horizon/RiseSetSearchTypes.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForBockVector.h"
#include "orvel/horizon/PhenomenaStatus.h"
#include "orvel/search/SplitRangeJulianDay.h"

namespace orvel {

namespace {

// Degrees to radians, for the depressions of the search table.
constexpr double kDegToRad = 0.017453292519943295;

// The sample of the scan of [t0, t1] at or after t: t0 + k * step formed from
// t0 as the scan forms it, or t1 past the last whole step.
JulianDay<TT> sampleAtOrAfter(const JulianDay<TT>& t0, const JulianDay<TT>& t1, const JulianDay<TT>& t) {
    // Dates outside the range are clamped to its ends, so a block neither starts before t0 nor
    // ends after t1.
    if (!(t0 < t))
        return t0;
    if (!(t < t1))
        return t1;
    auto sample = [&t0](double k) {
        return k == 0 ? t0 : t0 + internal::Days(k * internal::kSampleStep_days);
    };
    // The division can round to either side of a whole number, so ceil is a first guess that the
    // two loops correct against the dates themselves. For t 0.6 days after t0, ceil(2.4) is 3 and
    // the result is t0 + 0.75, or t1 if that comes first.
    double k = std::ceil((t - t0).data() / internal::kSampleStep_days);
    while (k > 0 && !(sample(k - 1) < t))
        k -= 1;
    while (sample(k) < t)
        k += 1;
    const JulianDay<TT> s = sample(k);
    return s < t1 ? s : t1;
}

// splitRangeJulianDay's blocks with every inner end moved onto the scan's
// samples, empty blocks dropped: each block then samples exactly the dates
// that one scan of [t0, t1] samples, whatever the number of blocks.
std::vector<JulianDayTTRange> blocksOnSamples(const JulianDay<TT>& t0, const JulianDay<TT>& t1,
                                              std::uint32_t n) {
    std::vector<JulianDayTTRange> out;
    // The end of the last block kept starts the next one, so the blocks join without gap or
    // overlap. Inner ends 0.1 and 0.2 days after t0 both move to 0.25: the first block is kept,
    // the second is now empty and is dropped.
    JulianDay<TT> start = t0;
    for (const JulianDayTTRange& block : splitRangeJulianDay(t0, t1, n)) {
        const JulianDay<TT> end = std::get<1>(block) == t1 ? t1 : sampleAtOrAfter(t0, t1, std::get<1>(block));
        if (start < end) {
            out.emplace_back(start, end);
            start = end;
        }
    }
    return out;
}

} // namespace

RiseSetCache::~RiseSetCache() = default;

// Searches one block for all kinds and appends the events to writer in no date order. Table,
// search and memo are local, so blocks running at once share the threshold, which they read, and
// the writer.
void RiseSetCache::searchBlock(const Threshold& threshold, JulianDay<TT> b0, JulianDay<TT> b1,
                               const std::vector<RiseSetPhenomena>& kinds, double tolerance_days,
                               execution::ConcurrentWriter<RiseSetEvents>& writer) const {
    const std::vector<SearchEntry> table = buildRiseSetSearch(kinds);
    // Marks the kinds already done, either as the opposite of an earlier one or because the caller
    // listed a kind twice.
    std::map<RiseSetPhenomena, bool> searched;
    for (RiseSetPhenomena kind : RiseSetStatus<JulianDay<TT>>::getAllPhenomena())
        searched[kind] = false;
    const auto toFloat = getFconvToFloat();
    const auto toResult = getFconvToResult();
    auto entryOf = [&table](RiseSetPhenomena kind) -> const SearchEntry& {
        for (const SearchEntry& entry : table)
            if (std::get<0>(entry) == kind)
                return entry;
        return table.front(); // not reached: every kind asked has an entry
    };
    for (RiseSetPhenomena s : kinds) {
        if (searched[s])
            continue;
        searched[s] = true;
        const SearchEntry& first = entryOf(s);
        // The table gives both kinds of a pair the same depression, so one function serves both;
        // they differ in their check, upward or downward.
        const double depression_rad = std::get<1>(first).data() * kDegToRad;
        // The pair's function: both kinds evaluate it with s's depression.
        const internal::RiseSetFunctions::EvaluateFunction f = [&, s, depression_rad](JulianDay<TT> t) {
            return evaluate(threshold, t, s, depression_rad);
        };
        // Made anew for each pair: the memo holds values of this pair's f and would be wrong for
        // another depression.
        internal::RiseSetReusableSearch search(internal::Days(tolerance_days), false);
        const internal::RiseSetFunctions::CheckFunction firstCheck = std::get<2>(first);
        internal::RiseSetReusableSearch::Cache memo =
            search.find(s, b0, b1, internal::Days(internal::kSampleStep_days),
                        internal::RiseSetFunctions(f, toResult, toFloat, firstCheck));
        const RiseSetPhenomena o = getOppositePhenomenon(s);
        // The opposite kind is searched only if it was asked for. It runs over the same range and
        // step as the first, which is what lets it take over the memo.
        if (std::find(kinds.begin(), kinds.end(), o) != kinds.end()) {
            searched[o] = true;
            const internal::RiseSetFunctions::CheckFunction secondCheck = std::get<2>(entryOf(o));
            search.find(o, b0, b1, internal::Days(internal::kSampleStep_days),
                        internal::RiseSetFunctions(f, toResult, toFloat, secondCheck), memo);
        }
        for (RiseSetEvent& event : search.results)
            writer.push_back(std::move(event));
    }
}

// Searches the whole range as one block in the calling thread. The events go to the caller's
// writer unsorted.
void RiseSetCache::computeRiseSetSequential(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                            Observer observer, const std::vector<RiseSetPhenomena>& kindsIn,
                                            RiseSetDisk disk, ScalarQuantity<double, Second> accuracy,
                                            Orvel& engine, const AppliedModel& models,
                                            execution::ConcurrentWriter<RiseSetEvents>& writer) const {
    const std::vector<RiseSetPhenomena> kinds = removeTwilight(kindsIn, target);
    const Threshold threshold = makeThreshold(engine, target, observer, kinds, disk, models);
    searchBlock(threshold, t0, t1, kinds, accuracy.data() / 86400.0, writer);
}

RiseSetEvents RiseSetCache::computeRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                           Observer observer, const std::vector<RiseSetPhenomena>& kindsIn,
                                           RiseSetDisk disk, ScalarQuantity<double, Second> accuracy,
                                           Orvel& engine, const AppliedModel& models) const {
    const std::vector<RiseSetPhenomena> kinds = removeTwilight(kindsIn, target);
    const double tolerance_days = accuracy.data() / 86400.0;
    // Checked before makeThreshold, which may already need the ephemeris provider and the
    // refraction model.
    internal::checkSearchDuration("The tolerance", tolerance_days);
    // Built once, before the blocks, so that refraction and body radius are not computed again in
    // each of them.
    const Threshold threshold = makeThreshold(engine, target, observer, kinds, disk, models);
    RiseSetEvents events;
    execution::ConcurrentWriter<RiseSetEvents> writer(events);
    std::vector<JulianDayTTRange> blocks;
    if (engine.parallelAllowed) {
        const std::uint32_t n = execution::getConcurrency();
        if (n >= 2)
            blocks = blocksOnSamples(t0, t1, n);
    }
    // Also taken when the range is too short to divide: over 0.2 days every inner end moves to t1
    // and one block is left.
    if (blocks.size() < 2) {
        searchBlock(threshold, t0, t1, kinds, tolerance_days, writer);
    } else {
        execution::forBockVector(execution::parallel_policy{}, blocks, [&](const JulianDayTTRange& block) {
            searchBlock(threshold, std::get<0>(block), std::get<1>(block), kinds, tolerance_days, writer);
        });
    }
    // Blocks and pairs deliver their events in any order, so the date order is made here.
    sortByDate(events);
    return events;
}

} // namespace orvel
