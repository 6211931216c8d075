// The lunar eclipse search: full moons, the type of each eclipse from the
// geocentric shadow radii (Danjon's enlargement of the Moon's parallax), its
// contacts as zeros of the distance of the Moon from the shadow's edges, and the
// circumstances at each of them.
#include <algorithm>
#include <mutex>

#include "orvel/astro/solareclipse/CheckSolutionRadian.h"
#include "orvel/astro/solareclipse/LunarEclipseEventData.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "search/SharedSamples.h"

namespace orvel {

namespace {

using Rad = ScalarQuantity<double, Radian>;
using Days = ScalarQuantity<double, Day>;
using EventDate = std::tuple<JulianDay<TT>, LunarEclipseEvent>;
using ContactFunctions = SearchEventFunctions<double, LunarEclipseEvent, Rad, EventDate, JulianDay<TT>>;
using ContactSearch = SearchEventLocalZero<double, LunarEclipseEvent, Rad, EventDate, Days, JulianDay<TT>>;

/// Half-width of the window searched on each side of the greatest eclipse, and its scan step.
constexpr double kWindow_days = 4.0 / 24.0;
constexpr double kScanStep_days = 0.02;
/// The full moons are the maxima of the Moon-Sun elongation, sampled every 3.5 days.
constexpr double kCandidateStep_days = 3.5;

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

std::vector<std::tuple<JulianDay<TT>, LunarEclipseEvent>>
Orvel::getLunarEclipseEvent(JulianDay<TT> greatest, LunarEclipseType type,
                            ScalarQuantity<double, Second> precision, Frame frame,
                            const AppliedModel& models) {
    const std::vector<ContactSearchCase> cases = contactsOf(type);
    std::vector<EventDate> found;
    std::mutex mutex;
    // The contacts on one side of the greatest eclipse scan the same dates: each date's quantities are
    // computed once for all of them.
    internal::SharedSamples<LunarShadowQuantities> samples;
    const auto run = [&](const ContactSearchCase& c) {
        const ContactFunctions::EvaluateFunction evaluate = [&](JulianDay<TT> t) {
            const LunarShadowQuantities q =
                samples.get(t, [&] { return computeOccurenceQuantities(*this, t, shadowFrame(), models); });
            return Rad(contactValue(c.edge, q));
        };
        const ContactFunctions::ConvertToResultFunction toResult =
            ContactFunctions::defaultConvertNoValueToResult;
        const ContactFunctions::ConvertToFloatFunction toFloat = ContactFunctions::defaultConvertToFloat;
        const ContactFunctions::CheckFunction check = checkSolutionRadian;
        // A 4-hour window is never split, so each search runs on its own thread alone.
        ContactSearch search(Days(precision.data() / 86400.0), false);
        const bool before = static_cast<int>(c.event) < static_cast<int>(LunarEclipseEvent::maximumEclipse);
        const JulianDay<TT> t0 = before ? addDays(greatest, -kWindow_days) : greatest;
        const JulianDay<TT> t1 = before ? greatest : addDays(greatest, kWindow_days);
        search.findSequential(c.event, t0, t1, Days(kScanStep_days), Days(0.0),
                              ContactFunctions(evaluate, toResult, toFloat, check));
        std::lock_guard<std::mutex> lock(mutex);
        found.insert(found.end(), search.results.begin(), search.results.end());
    };
    if (parallelAllowed) {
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

std::vector<LunarEclipseSearchResult> Orvel::searchLunarEclipse(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                ScalarQuantity<double, Second> precision,
                                                                Frame frame, const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    const Observer geocentre(NaifIdBody(399), shadowFrame());
    const std::vector<ElongationEvent> fullMoons =
        getElongationPhenomena(t0, t1, Place(NaifIdBody(301)), Place(NaifIdBody(10)), geocentre,
                               {ElongationPhenomena::Maximal}, Days(kCandidateStep_days), precision, airless);

    std::vector<LunarEclipseSearchResult> eclipses;
    for (const ElongationEvent& fullMoon : fullMoons) {
        const JulianDay<TT> t = std::get<0>(fullMoon);
        const LunarShadowQuantities q = computeOccurenceQuantities(*this, t, shadowFrame(), airless);
        const std::optional<LunarEclipseType> found = internal::classifyLunarEclipse(q);
        if (!found)
            continue;
        // The contacts searched are those of the type before the total penumbral test: that type keeps
        // the penumbral contacts alone.
        const LunarEclipseType type = *found;
        std::vector<std::tuple<LunarEclipseEvent, JulianDay<TT>, LunarEclipseEventData>> events;
        for (const EventDate& e : getLunarEclipseEvent(t, type, precision, frame, airless))
            events.emplace_back(std::get<1>(e), std::get<0>(e),
                                getLunarEclipseEventData(*this, e, frame, airless));
        LunarEclipseCharacteristics characteristics;
        characteristics.magnitude = internal::lunarEclipseMagnitude(type, q);
        eclipses.emplace_back(type, events, characteristics,
                              internal::lunarEclipsePhaseDurations(type, events));
    }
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
