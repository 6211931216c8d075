// The lunar eclipse search: full moons, the type of each eclipse from the
// geocentric shadow radii (Danjon's enlargement of the Moon's parallax), its
// contacts as zeros of the distance of the Moon from the shadow's edges, and the
// circumstances at each of them.
#include <algorithm>
#include <map>
#include <mutex>

#include "orvel/astro/solareclipse/CheckSolutionRadian.h"
#include "orvel/astro/solareclipse/LunarEclipseEventData.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/phenomena/PhenomenaKinds.h"
#include "orvel/search/SearchEventLocalMinMax.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "search/SharedSamples.h"

namespace orvel {

namespace {

using Rad = ScalarQuantity<double, Radian>;
constexpr double kPi = 3.141592653589793;
using Days = ScalarQuantity<double, Day>;
using EventDate = std::tuple<JulianDay<TT>, LunarEclipseEvent>;
using ContactFunctions = SearchEventFunctions<double, LunarEclipseEvent, Rad, EventDate, JulianDay<TT>>;
using ContactSearch = SearchEventLocalZero<double, LunarEclipseEvent, Rad, EventDate, Days, JulianDay<TT>>;

/// Half-width of the window searched on each side of the greatest eclipse, and its scan step.
constexpr double kWindow_days = 4.0 / 24.0;
constexpr double kScanStep_days = 0.02;
/// The full moons are the maxima of the Moon-Sun elongation, sampled every 3.5 days.
constexpr double kCandidateStep_days = 3.5;
/// The full moons are first found to 10 minutes only; most lie too far from the shadow for any
/// eclipse, and only the others are then found to the precision asked. A coarse date is within the
/// search's precision of the true maximum, and the geometric positions it takes move the maximum by
/// less than two minutes: half an hour bounds the error with a wide margin.
constexpr double kCoarsePrecision_s = 600.0;
constexpr double kCoarseError_days = 0.5 / 24.0;
/// Bounds that hold at every date: the Moon moves from the shadow axis at most 0.8 deg/h (its own
/// motion, at most 16.5 deg/day, plus the Sun's); the shadow reaches at most 1.75 deg from its axis
/// (R_p + s_m is about 1.59 deg at the Moon's perigee).
constexpr double kMaxAxisRate_radPerDay = 0.8 * 24.0 * kPi / 180.0;
constexpr double kMaxShadowReach_rad = 1.75 * kPi / 180.0;
/// Half-width of the window in which a retained full moon is found again, and its scan step.
constexpr double kRefineWindow_days = 0.05;
constexpr double kRefineStep_days = 0.025;

/// The frame of the shadow quantities. They are angles between directions and sizes from distances,
/// the same in every frame; in GCRF no precession-nutation matrix is computed, which in a frame of
/// date would cost most of the search.
const Frame& shadowFrame() {
    static const Frame frame(GCRF{});
    return frame;
}

/// Which edge of the shadow a contact touches, and with which side of the Moon.
enum class Edge { Penumbra, UmbraOutside, UmbraInside };

/// Negative while the contact condition holds: f_P = D - s_m - R_p, f_U = D - s_m - R_u,
/// f_T = D + s_m - R_u.
double contactValue(Edge edge, const LunarShadowQuantities& q) {
    const double d = q.axisDistance.data();
    const double sm = q.moonRadius.data();
    switch (edge) {
    case Edge::Penumbra:
        return d - sm - q.penumbralRadius.data();
    case Edge::UmbraOutside:
        return d - sm - q.umbralRadius.data();
    case Edge::UmbraInside:
        break;
    }
    return d + sm - q.umbralRadius.data();
}

struct ContactSearchCase {
    LunarEclipseEvent event;
    Edge edge;
};

std::vector<ContactSearchCase> contactsOf(LunarEclipseType type) {
    using E = LunarEclipseEvent;
    std::vector<ContactSearchCase> cases;
    if (type == LunarEclipseType::TotalEclipse) {
        cases.push_back({E::beginTotalEclipse, Edge::UmbraInside});
        cases.push_back({E::endTotalEclipse, Edge::UmbraInside});
    }
    if (type == LunarEclipseType::TotalEclipse || type == LunarEclipseType::PartialEclipse) {
        cases.push_back({E::beginPartialEclipse, Edge::UmbraOutside});
        cases.push_back({E::endPartialEclipse, Edge::UmbraOutside});
    }
    cases.push_back({E::beginPenumbralEclipse, Edge::Penumbra});
    cases.push_back({E::endPenumbralEclipse, Edge::Penumbra});
    return cases;
}

JulianDay<TT> addDays(JulianDay<TT> t, double days) {
    return t + Days(days);
}

} // namespace

namespace internal {

std::vector<JulianDay<TT>> findLunarEclipseCandidates(Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& airless) {
    const Observer geocentre(NaifIdBody(399), shadowFrame());
    const Place moon(NaifIdBody(301));
    const Place sun(NaifIdBody(10));
    // The coarse search and the screen take geometric positions: they move the full moon by less than
    // two minutes and the Moon's distance from the axis by less than an arcminute, which the bounds
    // below absorb.
    const AppliedModel geometric = airless.selectGeometricModels();
    const std::vector<ElongationEvent> coarse = engine.getElongationPhenomena(
        t0, t1, moon, sun, geocentre, {ElongationPhenomena::Maximal}, Days(kCandidateStep_days),
        ScalarQuantity<double, Second>(kCoarsePrecision_s), geometric);

    std::vector<JulianDay<TT>> retained;
    for (const ElongationEvent& candidate : coarse) {
        const JulianDay<TT> tc = std::get<0>(candidate);
        // At the true full moon the Moon is at least this far from the axis: no eclipse when it is beyond
        // the shadow's reach.
        const double axisDistance = kPi - engine.getElongation(tc, moon, sun, geocentre, geometric).data();
        if (axisDistance - kMaxAxisRate_radPerDay * kCoarseError_days < kMaxShadowReach_rad)
            retained.push_back(tc);
    }

    // Each retained full moon is found again from the bracket of its coarse date and the dates a window's
    // half-width on either side (the coarse date is the best of the three, as it lies far nearer the
    // maximum than the window's half-width), each on one thread: a bracket is too short to share.
    using Search = SearchEventLocalMinMax<ElongationPhenomena, Rad, Days>;
    const Search::KindEntry maximal(
        ElongationPhenomena::Maximal,
        ElongationStatus<JulianDay<TT>>::getAllComparator().at(ElongationPhenomena::Maximal));
    const Search::Functions::EvaluateFunction elongation = [&](JulianDay<TT> t) {
        return engine.getElongation(t, moon, sun, geocentre, airless);
    };
    // The functions are held by reference: each is named here.
    const Search::Functions::ConvertToResultFunction toResult = Search::Functions::defaultConvertToResult;
    const Search::Functions::ConvertToFloatFunction toFloat = Search::Functions::defaultConvertToFloat;
    const Search::Functions::CheckFunction check = Search::Functions::defaultCheck;
    const Search::Functions functions(elongation, toResult, toFloat, check);
    std::vector<std::optional<JulianDay<TT>>> refined(retained.size());
    std::vector<std::size_t> indices(retained.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    const auto refine = [&](std::size_t i) {
        Search search(Days(precision.data() / 86400.0), false);
        const JulianDay<TT> tc = retained[i];
        const Search::Sample a(addDays(tc, -kRefineWindow_days),
                               elongation(addDays(tc, -kRefineWindow_days)));
        const Search::Sample b(tc, elongation(tc));
        const Search::Sample c(addDays(tc, kRefineWindow_days), elongation(addDays(tc, kRefineWindow_days)));
        if (std::get<1>(b).data() > std::get<1>(a).data() && std::get<1>(b).data() > std::get<1>(c).data())
            search.refineWithMidPoint(maximal, a, b, c, functions);
        else // not met on real ephemerides: the window is searched as a whole
            search.find({maximal}, std::get<0>(a), std::get<0>(c), Days(kRefineStep_days), functions);
        for (const Search::Result& r : search.results)
            if (!(std::get<0>(r) < t0) && !(t1 < std::get<0>(r)))
                refined[i] = std::get<0>(r);
    };
    if (engine.parallelAllowed) {
        execution::for_eachException(execution::parallel_policy(), indices.begin(), indices.end(), refine);
    } else {
        std::for_each(indices.begin(), indices.end(), refine);
    }
    std::vector<JulianDay<TT>> fullMoons;
    for (const std::optional<JulianDay<TT>>& t : refined)
        if (t)
            fullMoons.push_back(*t);
    return fullMoons;
}

} // namespace internal

namespace {

/// The shadow quantities of the dates already met in one eclipse. The contact searches of one side of
/// the greatest eclipse scan the same dates, and each contact found was the last date its search
/// evaluated: each is computed once. Shared by the searches' threads.
class ShadowMemo {
public:
    ShadowMemo(Orvel& engine, const AppliedModel& models) : engine_(engine), models_(models) {}

    LunarShadowQuantities at(JulianDay<TT> t) {
        return samples_.get(t,
                            [&] { return computeOccurenceQuantities(engine_, t, shadowFrame(), models_); });
    }

private:
    Orvel& engine_;
    const AppliedModel& models_;
    internal::SharedSamples<LunarShadowQuantities> samples_;
};

JulianDay<TT> windowStart(JulianDay<TT> greatest, bool before) {
    return before ? addDays(greatest, -kWindow_days) : greatest;
}

std::vector<EventDate> findContacts(JulianDay<TT> greatest, LunarEclipseType type,
                                    ScalarQuantity<double, Second> precision, ShadowMemo& memo,
                                    bool parallel) {
    const std::vector<ContactSearchCase> cases = contactsOf(type);
    // The scan dates of both sides, computed as the scan computes them, before the threads start: the
    // searches then share them instead of each computing them at once.
    for (const bool before : {true, false}) {
        const JulianDay<TT> t0 = windowStart(greatest, before);
        for (int i = 0; static_cast<double>(i) * kScanStep_days < kWindow_days; ++i)
            memo.at(i == 0 ? t0 : addDays(t0, static_cast<double>(i) * kScanStep_days));
        memo.at(before ? greatest : addDays(greatest, kWindow_days));
    }
    std::vector<EventDate> found;
    std::mutex mutex;
    const auto run = [&](const ContactSearchCase& c) {
        const ContactFunctions::EvaluateFunction evaluate = [&](JulianDay<TT> t) {
            return Rad(contactValue(c.edge, memo.at(t)));
        };
        const ContactFunctions::ConvertToResultFunction toResult =
            ContactFunctions::defaultConvertNoValueToResult;
        const ContactFunctions::ConvertToFloatFunction toFloat = ContactFunctions::defaultConvertToFloat;
        const ContactFunctions::CheckFunction check = checkSolutionRadian;
        // A 4-hour window is never split, so each search runs on its own thread alone.
        ContactSearch search(Days(precision.data() / 86400.0), false);
        const bool before = static_cast<int>(c.event) < static_cast<int>(LunarEclipseEvent::maximumEclipse);
        const JulianDay<TT> t0 = windowStart(greatest, before);
        const JulianDay<TT> t1 = before ? greatest : addDays(greatest, kWindow_days);
        search.findSequential(c.event, t0, t1, Days(kScanStep_days), Days(0.0),
                              ContactFunctions(evaluate, toResult, toFloat, check));
        std::lock_guard<std::mutex> lock(mutex);
        found.insert(found.end(), search.results.begin(), search.results.end());
    };
    if (parallel) {
        execution::for_eachException(execution::parallel_policy(), cases.begin(), cases.end(), run);
    } else {
        std::for_each(cases.begin(), cases.end(), run);
    }
    found.emplace_back(greatest, LunarEclipseEvent::maximumEclipse);
    // The threads finish in any order: sorted by event, then date, the list is the same at any budget.
    std::sort(found.begin(), found.end(), [](const EventDate& a, const EventDate& b) {
        if (std::get<1>(a) != std::get<1>(b))
            return std::get<1>(a) < std::get<1>(b);
        return std::get<0>(a) < std::get<0>(b);
    });
    return found;
}

} // namespace

std::vector<std::tuple<JulianDay<TT>, LunarEclipseEvent>>
Orvel::getLunarEclipseEvent(JulianDay<TT> greatest, LunarEclipseType type,
                            ScalarQuantity<double, Second> precision, Frame /*frame*/,
                            const AppliedModel& models) {
    ShadowMemo memo(*this, models);
    return findContacts(greatest, type, precision, memo, parallelAllowed);
}

std::vector<LunarEclipseSearchResult> Orvel::searchLunarEclipse(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                ScalarQuantity<double, Second> precision,
                                                                Frame frame, const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    const std::vector<JulianDay<TT>> fullMoons =
        internal::findLunarEclipseCandidates(*this, t0, t1, precision, airless);

    // One full moon per task: the eclipses are independent, and a task (some hundred evaluations)
    // outweighs a thread's start, which the contact searches of one eclipse alone do not.
    std::vector<std::optional<LunarEclipseSearchResult>> slots(fullMoons.size());
    std::vector<std::size_t> indices(fullMoons.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    const auto examine = [&](std::size_t i) {
        const JulianDay<TT> t = fullMoons[i];
        ShadowMemo memo(*this, airless);
        const LunarShadowQuantities q = memo.at(t);
        const std::optional<LunarEclipseType> found = internal::classifyLunarEclipse(q);
        if (!found)
            return;
        // The contacts searched are those of the type before the total penumbral test: that type keeps
        // the penumbral contacts alone.
        const LunarEclipseType type = *found;
        std::vector<std::tuple<LunarEclipseEvent, JulianDay<TT>, LunarEclipseEventData>> events;
        for (const EventDate& e : findContacts(t, type, precision, memo, false))
            events.emplace_back(
                std::get<1>(e), std::get<0>(e),
                internal::lunarEclipseEventData(*this, e, memo.at(std::get<0>(e)), frame, airless));
        LunarEclipseCharacteristics characteristics;
        characteristics.magnitude = internal::lunarEclipseMagnitude(type, q);
        slots[i].emplace(type, events, characteristics, internal::lunarEclipsePhaseDurations(type, events));
    };
    if (parallelAllowed) {
        execution::for_eachException(execution::parallel_policy(), indices.begin(), indices.end(), examine);
    } else {
        std::for_each(indices.begin(), indices.end(), examine);
    }
    std::vector<LunarEclipseSearchResult> eclipses;
    for (std::optional<LunarEclipseSearchResult>& slot : slots)
        if (slot)
            eclipses.push_back(std::move(*slot));
    return eclipses;
}

std::vector<LunarEclipse<JulianDay<TT>>> Orvel::getLunarEclipse(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                ScalarQuantity<double, Second> precision,
                                                                Frame frame, const AppliedModel& models) {
    std::vector<LunarEclipse<JulianDay<TT>>> result;
    for (LunarEclipseSearchResult& found : searchLunarEclipse(t0, t1, precision, frame, models)) {
        LunarEclipse<JulianDay<TT>> eclipse;
        eclipse.type = std::get<0>(found);
        for (auto& e : std::get<1>(found))
            eclipse.events.emplace(std::get<0>(e),
                                   std::make_tuple(std::get<1>(e), std::move(std::get<2>(e))));
        eclipse.characteristics = std::get<2>(found);
        eclipse.phaseDurations = std::move(std::get<3>(found));
        result.push_back(std::move(eclipse));
    }
    return result;
}

} // namespace orvel
