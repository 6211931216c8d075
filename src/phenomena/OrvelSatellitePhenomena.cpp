// The search of the satellite-planet phenomena: scan step and light-time
// margin, the two normal-plane orders of each satellite, twelve zero
// searches per date block, the removal of what the observer cannot see.
#include <cmath>
#include <functional>

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/phenomena/SatelliteEquations.h"
#include "orvel/phenomena/SatellitePhenomena.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

using Days = ScalarQuantity<double, Day>;
using T = SatPlanetPhenomenaType;
using Search = SearchEventLocalZero<double, T, PredictionData, SatPlanetPhenomena, Days, JulianDay<TT>>;
using Check = std::function<int(PredictionData, PredictionData)>;
using Lt = std::less<double>;
using Gt = std::greater<double>;

/// The scan step: one thirtieth of the shortest orbital period of the satellites, within these.
constexpr double kLargestStep_days = 0.1;
// A quarter of an hour. It takes effect for periods under 30 / 96 = 0.3125 day, or 7.5 hours.
constexpr double kSmallestStep_days = 1.0 / 96.0;

/// Grid steps per date block. The blocks are the same whatever the thread
/// budget, so the samples, and the events to the last bit, are too.
constexpr double kStepsPerBlock = 64.0;

enum class Equation { Eclipse, Occultation, Shadow4, Shadow2, Transit5, Transit3 };
enum class Describer { Eclipse, Shadow, Observer };

// One zero search of a block. The order of the rows matters: two rows with the same equation stand
// together, and the second reuses values of the first.
struct SearchRow {
    T kind;
    Equation equation;
    Check check;
    Describer describer;
    // Set on the first row of each equation. The memo is keyed by date alone, so without the
    // clearing a row would read the values of the equation before it.
    bool clearMemo;
};

// Built once, on the first call, and then only read, so all blocks can share it. The two kinds of
// one equation differ in the last two comparisons; for the same kind, these are swapped between
// the two equations of a shadow or of a transit.
const std::vector<SearchRow>& searchTable() {
    static const std::vector<SearchRow> rows{
        {T::EclipseDisappearance, Equation::Eclipse, PredictionData::getCheckFunction<Lt, Lt, Gt>(),
         Describer::Eclipse, true},
        {T::EclipseReappearance, Equation::Eclipse, PredictionData::getCheckFunction<Lt, Gt, Lt>(),
         Describer::Eclipse, false},
        {T::OccultationDisappearance, Equation::Occultation, PredictionData::getCheckFunction<Lt, Lt, Gt>(),
         Describer::Observer, true},
        {T::OccultationReappearance, Equation::Occultation, PredictionData::getCheckFunction<Lt, Gt, Lt>(),
         Describer::Observer, false},
        {T::ShadowEgress, Equation::Shadow4, PredictionData::getCheckFunction<Gt, Lt, Gt>(),
         Describer::Shadow, true},
        {T::ShadowIngress, Equation::Shadow4, PredictionData::getCheckFunction<Gt, Gt, Lt>(),
         Describer::Shadow, false},
        {T::ShadowEgress, Equation::Shadow2, PredictionData::getCheckFunction<Gt, Gt, Lt>(),
         Describer::Shadow, true},
        {T::ShadowIngress, Equation::Shadow2, PredictionData::getCheckFunction<Gt, Lt, Gt>(),
         Describer::Shadow, false},
        {T::TransitEgress, Equation::Transit5, PredictionData::getCheckFunction<Gt, Lt, Gt>(),
         Describer::Observer, true},
        {T::TransitIngress, Equation::Transit5, PredictionData::getCheckFunction<Gt, Gt, Lt>(),
         Describer::Observer, false},
        {T::TransitEgress, Equation::Transit3, PredictionData::getCheckFunction<Gt, Gt, Lt>(),
         Describer::Observer, true},
        {T::TransitIngress, Equation::Transit3, PredictionData::getCheckFunction<Gt, Lt, Gt>(),
         Describer::Observer, false},
    };
    return rows;
}

// The work for one satellite, shared by its blocks. It owns the two planes but only refers to the
// evaluator and the store, which must outlive it. runBlock is const yet appends to the store,
// possibly from several threads, so the writer has to take concurrent additions.
struct SatelliteTask {
    const EqEvalPhPredSat& evaluator;
    NaifIdBody satellite;
    EqEvalPhPredSat::NormalPlane transitPlane;
    EqEvalPhPredSat::NormalPlane shadowPlane;
    SearchPhenomenaPredictionSat& store;

    // Runs the whole table over [b0, b1]. The memo and the caches are local, so no computed value
    // passes from one block to another.
    void runBlock(JulianDay<TT> b0, JulianDay<TT> b1) const {
        std::map<JulianDay<TT>, PredictionData> memo;
        // Unlike the memo, these last for the whole block: each is passed to both equations of its
        // shadow or transit.
        EqEvalPhPredSat::TripleCache shadowCache;
        EqEvalPhPredSat::TripleCache transitCache;
        for (const SearchRow& row : searchTable()) {
            if (row.clearMemo)
                memo.clear();
            // Two rows of a pair scan from the same start with the same step, so the second can
            // find its scan dates in the memo. Only an exactly equal date counts; others are
            // evaluated and added.
            const Search::Functions::EvaluateFunction evaluate = [&](JulianDay<TT> t) {
                const auto it = memo.find(t);
                if (it != memo.end())
                    return it->second;
                PredictionData v;
                switch (row.equation) {
                case Equation::Eclipse:
                    v = evaluator.getEquation2(t, satellite);
                    break;
                case Equation::Occultation:
                    v = evaluator.getEquation3(t, satellite);
                    break;
                case Equation::Shadow4:
                    v = evaluator.getShadowEquation4(t, satellite, shadowPlane, shadowCache);
                    break;
                case Equation::Shadow2:
                    v = evaluator.getShadowEquation2(t, satellite, shadowPlane, shadowCache);
                    break;
                case Equation::Transit5:
                    v = evaluator.getTransitEquation5(t, satellite, transitPlane, transitCache);
                    break;
                case Equation::Transit3:
                    v = evaluator.getTransitEquation3(t, satellite, transitPlane, transitCache);
                    break;
                }
                memo.emplace(t, v);
                return v;
            };
            const Search::Functions::ConvertToResultFunction describe = [&](JulianDay<TT> t, T kind,
                                                                            PredictionData) {
                switch (row.describer) {
                case Describer::Eclipse:
                    return evaluator.getObservedTimeEquation2(t, satellite, kind);
                case Describer::Shadow:
                    return evaluator.getObservedTimeShadowEquation4(t, satellite, kind);
                case Describer::Observer:
                    break;
                }
                return evaluator.getObservedTimeEquation3(t, satellite, kind);
            };
            // The root is sought on `value` alone, while the row's check receives the whole
            // PredictionData of two dates.
            const Search::Functions::ConvertToFloatFunction toFloat = [](PredictionData p) {
                return p.value;
            };
            // Sequential, since the blocks themselves are what is spread over threads.
            Search search(store.tolerance, false);
            // The zero is the skip after an event found: no days are passed over before the scan
            // goes on.
            search.findSequential(row.kind, b0, b1, evaluator.getStep(), Days(0.0),
                                  Search::Functions(evaluate, describe, toFloat, row.check));
            for (SatPlanetPhenomena& d : search.results)
                store.writer.push_back(std::move(d));
        }
    }
};

/// [ts, te] cut every kStepsPerBlock steps, the last block ending at te.
std::vector<std::tuple<JulianDay<TT>, JulianDay<TT>>> dateBlocks(JulianDay<TT> ts, JulianDay<TT> te,
                                                                 Days step) {
    std::vector<std::tuple<JulianDay<TT>, JulianDay<TT>>> blocks;
    const double length = kStepsPerBlock * step.data();
    JulianDay<TT> a = ts;
    // Each end is computed from ts, not added to the previous end, so rounding does not build up.
    // From 0 to 10 with a step of 0.1 the blocks are [0, 6.4] and [6.4, 10]. The result is empty
    // when te is not after ts, and the step must be positive for the loop to end.
    for (std::int64_t k = 1; a < te; ++k) {
        JulianDay<TT> b = ts + Days(static_cast<double>(k) * length);
        if (te < b)
            b = te;
        blocks.emplace_back(a, b);
        a = b;
    }
    return blocks;
}

} // namespace

// Settles the margin and the step at t0, searches each satellite over the widened span, then sorts
// the events and cuts them to [t0, t1]. With no satellites the span is still checked and the
// result is empty.
std::vector<SatPlanetPhenomena>
Orvel::getSatPlanetPhenomenaPrediction(JulianDay<TT> t0, JulianDay<TT> t1,
                                       const std::vector<NaifIdBody>& satellites, NaifIdBody planet,
                                       Observer observer, SatPlanetPhenomenaRequest request,
                                       ScalarQuantity<double, Second> precision, const AppliedModel& models) {
    const char* search = "satellite phenomena";
    internal::refuseSeenFromItself(Place(planet), observer, search);
    for (const NaifIdBody satellite : satellites) {
        internal::refuseSeenFromItself(Place(satellite), observer, search);
        internal::refuseAgainstItself(Place(satellite), Place(planet), "planet", search);
    }
    // The step is taken from the orbits at t0: a span that the largest step cannot scan is refused
    // before, and the widened span with the step found before its blocks are cut.
    internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, kLargestStep_days, t0, t1);
    const Days tolerance(precision.data() / 86400.0);
    const AppliedModel geometric = models.selectGeometricModels();
    const LightTimeTravel& lightTime = models.getSafeLightTimeTravel();
    const JulianDay<TDB> tb0 = convertTimeScale(t0, TDB(), models.getSafeGeocentricTTmTDB());
    const NaifIdBody observerBody = observer.place.getNaifIdBody();
    const Observer atObserverBody(observerBody, Frame(BCRF{}));
    const Observer atPlanet(planet, Frame(BCRF{}));
    // The events are dated as observed, which differs from the date of the root by light times, so
    // a root outside [t0, t1] can give an event inside. Twice the sum of the three paths leaves
    // room for their being taken at t0 only: 8, 35 and 43 minutes widen each end by 172 minutes.
    const double margin = 2.0 * (lightTime
                                     .compute(tb0, Place(NaifIdBody(10)), atObserverBody, *this, geometric,
                                              LightTimeTravel::ObserverReceives)
                                     .data() +
                                 lightTime
                                     .compute(tb0, Place(planet), atObserverBody, *this, geometric,
                                              LightTimeTravel::ObserverReceives)
                                     .data() +
                                 lightTime
                                     .compute(tb0, Place(NaifIdBody(10)), atPlanet, *this, geometric,
                                              LightTimeTravel::ObserverReceives)
                                     .data());

    double step_days = kLargestStep_days;
    if (!satellites.empty()) {
        PosEphProvider& provider = dataManager.getProvider<PosEphProvider>();
        const std::int32_t id = planet;
        // For a planet the GM is that of id / 100: 599 gives 5, the barycentre of the Jupiter
        // system in the NAIF numbering. Another central body uses its own.
        const double gm = provider.getBodyGM(isPlanet(planet) ? NaifIdBody(id / 100) : planet);
        for (NaifIdBody satellite : satellites) {
            PosLonLatDist<Radian, Radian, Km> p;
            getPos(tb0, Place(satellite), atPlanet, geometric, p);
            const double r = p.dist();
            // Kepler's third law, with the distance at t0 standing for the semi-major axis; km
            // distances need the GM in km^3/s^2. With r = 421800 km and a GM of 1.267e8 the period
            // is about 152900 s, or 1.77 days, and the step 0.059 day.
            const double period_s = 2.0 * M_PI / std::sqrt(gm / (r * r * r));
            step_days = std::min(step_days, period_s / 30.0 / 86400.0);
        }
        if (step_days < kSmallestStep_days)
            step_days = kSmallestStep_days;
    }
    const EqEvalPhPredSat evaluator(*this, planet, observer, request, Days(step_days), models);

    const JulianDay<TT> ts = t0 + Days(-margin);
    const JulianDay<TT> te = t1 + Days(margin);
    internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, step_days, ts, te);
    SearchPhenomenaPredictionSat all(tolerance, false);
    // Each satellite has its own store, so the removal of invisible events works on that
    // satellite's events alone before they join the common list.
    const auto runSatellite = [&](NaifIdBody satellite) {
        SearchPhenomenaPredictionSat store(tolerance, false);
        // Both planes are found over the whole widened span before it is cut, so that all blocks
        // work with the same ones.
        EqEvalPhPredSat::NormalPlane transitPlane =
            evaluator.searchTransitNormalPlaneFirst(ts, te, satellite);
        EqEvalPhPredSat::NormalPlane shadowPlane = evaluator.searchShadowNormalPlaneFirst(ts, te, satellite);
        const SatelliteTask task{evaluator, satellite, std::move(transitPlane), std::move(shadowPlane),
                                 store};
        const auto blocks = dateBlocks(ts, te, evaluator.getStep());
        const auto runBlock = [&task](const std::tuple<JulianDay<TT>, JulianDay<TT>>& b) {
            task.runBlock(std::get<0>(b), std::get<1>(b));
        };
        if (parallelAllowed)
            execution::for_eachException(execution::parallel_policy{}, blocks.begin(), blocks.end(),
                                         runBlock);
        else
            std::for_each(blocks.begin(), blocks.end(), runBlock);
        // The blocks push into the writer while the loop below reads `results`, so this call must
        // stay between them. It also has to wait for the last block, as it works on the
        // satellite's complete set of events.
        store.RemoveInvisiblePhenomenaPrediction();
        for (SatPlanetPhenomena& d : store.results)
            all.writer.push_back(std::move(d));
    };
    if (parallelAllowed)
        execution::for_eachException(execution::parallel_policy{}, satellites.begin(), satellites.end(),
                                     runSatellite);
    else
        std::for_each(satellites.begin(), satellites.end(), runSatellite);
    // With threads the events arrive in no fixed order, and the sort restores one. The cut then
    // uses the caller's span, dropping what only the margin brought in.
    all.sortResult();
    all.removeOutsideRange(t0, t1);
    return all.results;
}

} // namespace orvel
