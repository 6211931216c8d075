// The facade operations of the mutual phenomena of satellites.

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "MutualScreen.h"
#include "orvel/astro/solareclipse/MutualEclipseSearch.h"
#include "orvel/astro/solareclipse/MutualOccultationSearch.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

/// The geometric positions of the Sun, the observer's body and every satellite of the pairs on the
/// candidates' grid, widened beyond the light times of the Sun to the planet and of the planet to the
/// observer's body (the delays of the candidates' elongations), with a minute to spare.
std::shared_ptr<const internal::GeometricScreen>
mutualScreen(Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1,
             const std::vector<std::array<NaifIdBody, 2>>& pairs, NaifIdBody planet, const Observer& observer,
             const AppliedModel& models) {
    const AppliedModel geometric = models.selectGeometricModels();
    const NaifIdBody observerBody = observer.place.getNaifIdBody();
    // Stays zero when the models carry no light time, so the grid is then widened by the spare
    // minute and the fixed steps alone.
    double delay_days = 0.0;
    if (models.lightTimeTravel) {
        // The delays are evaluated once, at t0, and stand for the whole span; the factor 1.1 below
        // leaves ten percent for their change.
        const JulianDay<TDB> tb = convertTimeScale(t0, TDB(), models.getSafeGeocentricTTmTDB());
        const auto lightTime = [&](NaifIdBody from, NaifIdBody to) {
            return models.lightTimeTravel
                ->compute(tb, Place(from), Observer(to, Frame(BCRF{})), engine, geometric,
                          LightTimeTravel::ObserverReceives)
                .data();
        };
        // The larger of the two delays is kept, not their sum.
        delay_days = std::max(lightTime(NaifIdBody(10), planet), lightTime(planet, observerBody));
    }
    // Counted in whole grid steps. With no light time the numerator is 1.1 minutes, which rounds
    // up to at least one step, so the widening is never below three.
    const auto widening = static_cast<std::ptrdiff_t>(std::ceil(1.1 * (delay_days + 60.0 / 86400.0) /
                                                                internal::kMutualCandidateStep_days)) +
                          2;
    // Each body is listed once: a satellite shared by several pairs, or one equal to the
    // observer's body, is not added again.
    std::vector<NaifIdBody> bodies{NaifIdBody(10), observerBody};
    for (const auto& pair : pairs)
        for (const NaifIdBody body : pair)
            if (std::find(bodies.begin(), bodies.end(), body) == bodies.end())
                bodies.push_back(body);
    // Held as const because the searches of all the pairs, possibly on several threads, share this
    // one screen.
    return std::make_shared<const internal::GeometricScreen>(
        engine, internal::mutualCandidateGrid(t0, t1, widening), std::move(bodies), geometric);
}

} // namespace

// Runs an eclipse search and an occultation search for each pair, all appending to one list
// through a common writer, then sorts that list. The order inside a pair matters: its first body
// is matched with eclipsedBody and its second with eclipsingBody, so {a, b} and {b, a} are
// different requests.
std::vector<SatMutualPhenomenaDescription>
Orvel::getSatMutualPhenomenaPrediction(JulianDay<TT> t0, JulianDay<TT> t1,
                                       const std::vector<std::array<NaifIdBody, 2>>& pairs, NaifIdBody planet,
                                       Observer observer, ScalarQuantity<double, Second> precision,
                                       const AppliedModel& models) {
    const char* search = "mutual phenomena";
    // The whole request is checked before the screen is built or any pair is searched.
    internal::refuseSeenFromItself(Place(planet), observer, search);
    for (const auto& pair : pairs) {
        for (const NaifIdBody body : pair) {
            internal::refuseSeenFromItself(Place(body), observer, search);
            internal::refuseAgainstItself(Place(body), Place(planet), "planet", search);
        }
        internal::refuseAgainstItself(Place(pair[0]), Place(pair[1]), "second body", search);
    }
    // Every pair's candidates are the minima of an elongation sampled on one grid over the span.
    internal::checkSearchSpan(internal::SearchScan::Extremum, internal::kMutualCandidateStep_days, t0, t1);
    std::vector<SatMutualPhenomenaDescription> result;
    MutualPhenomenaSearch::Writer writer(result);
    // The screen stays null for an empty or reversed span, t0 equal to t1 included, yet the pairs
    // are still searched below.
    const std::shared_ptr<const internal::GeometricScreen> screen =
        pairs.empty() || !(t0 < t1) ? nullptr : mutualScreen(*this, t0, t1, pairs, planet, observer, models);
    // May run on several threads at once: the two search objects are local to the call, while the
    // screen and the writer are shared. The screen has to be set before search is called.
    const auto runPair = [&](const std::array<NaifIdBody, 2>& pair) {
        MutualEclipseSearch eclipses(*this, planet, pair[0], pair[1], observer, precision, models);
        eclipses.screen = screen;
        eclipses.search(t0, t1, writer);
        MutualOccultationSearch occultations(*this, planet, pair[0], pair[1], observer, precision, models);
        occultations.screen = screen;
        occultations.search(t0, t1, writer);
    };
    if (parallelAllowed && pairs.size() >= 2 && execution::getConcurrency() >= 2)
        execution::for_eachException(execution::parallel_policy{}, pairs.begin(), pairs.end(), runPair);
    else
        std::for_each(pairs.begin(), pairs.end(), runPair);

    // Threads append whole pairs in any order: ties of the begin date are broken by the pair's place in
    // the request and then by type, so every budget gives the same list.
    const auto pairIndex = [&pairs](const SatMutualPhenomenaDescription& d) {
        // The first match wins, so a pair requested twice takes the index of its first place.
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (pairs[i][0] == d.eclipsedBody && pairs[i][1] == d.eclipsingBody)
                return i;
        // A description matching no pair sorts after the others of the same date.
        return pairs.size();
    };
    std::stable_sort(
        result.begin(), result.end(),
        [&pairIndex](const SatMutualPhenomenaDescription& a, const SatMutualPhenomenaDescription& b) {
            // Two strict comparisons leave only equal dates to the tie-break.
            if (a.begin.date < b.begin.date)
                return true;
            if (b.begin.date < a.begin.date)
                return false;
            const std::size_t ia = pairIndex(a), ib = pairIndex(b);
            if (ia != ib)
                return ia < ib;
            return a.type < b.type;
        });
    return result;
}

// Rebuilds the search that fits the phenomenon's type, with the bodies in the same order as in the
// prediction, and evaluates it at each date. The result has one value per date, in the order
// given, and the dates need not be sorted.
std::vector<double> Orvel::getSatMutualPhenomenaFlux(const std::vector<JulianDay<TT>>& dates,
                                                     const SatMutualPhenomenaDescription& phenomenon,
                                                     NaifIdBody planet, Observer observer,
                                                     const AppliedModel& models) {
    // No event is searched here; the constructors still take a precision, so zero is passed.
    const ScalarQuantity<double, Second> noPrecision(0.0);
    std::unique_ptr<MutualPhenomenaSearch> search;
    if (phenomenon.type == SatMutualPhenomenaType::Eclipse)
        search = std::make_unique<MutualEclipseSearch>(
            *this, planet, phenomenon.eclipsedBody, phenomenon.eclipsingBody, observer, noPrecision, models);
    else if (phenomenon.type == SatMutualPhenomenaType::Occultation)
        search = std::make_unique<MutualOccultationSearch>(
            *this, planet, phenomenon.eclipsedBody, phenomenon.eclipsingBody, observer, noPrecision, models);
    else
        throw std::logic_error("Unknown type of phenomena in Orvel::getSatMutualPhenomenaFlux");

    // Sized in advance so that each block writes its own slots without a lock. The search object
    // is shared by the blocks, so its flux computation must stay callable from several threads at
    // once.
    std::vector<double> flux(dates.size());
    const auto runBlock = [&](const std::tuple<std::size_t, std::size_t>& block) {
        for (std::size_t i = std::get<0>(block); i < std::get<1>(block); ++i)
            flux[i] = search->computeObservedNormalizedFlux(phenomenon, dates[i]);
    };
    // At least one, which keeps the division below from a zero divisor.
    const std::size_t n = std::max<std::size_t>(1, execution::getConcurrency());
    const std::size_t per = dates.size() / n;
    // With 8 threads, 239 dates give 29 per thread and run in sequence, while 240 give 30 and are
    // split. An empty list also ends here, with an empty result.
    if (!parallelAllowed || n < 2 || per < 30) {
        runBlock({0, dates.size()});
        return flux;
    }
    std::vector<std::tuple<std::size_t, std::size_t>> blocks;
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The remainder goes one date each to the first blocks: 100 dates on 3 threads give
        // lengths 34, 33 and 33, that is [0, 34), [34, 67) and [67, 100).
        const std::size_t len = per + (i < dates.size() % n ? 1 : 0);
        blocks.emplace_back(start, start + len);
        start += len;
    }
    execution::for_eachException(execution::parallel_policy{}, blocks.begin(), blocks.end(), runBlock);
    return flux;
}

} // namespace orvel
