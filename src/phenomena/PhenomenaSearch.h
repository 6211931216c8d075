#pragma once
// The machinery shared by the phenomena searches: the longitude search
// routine, the extremum search pattern and the final ordering of events.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "orvel/engine/Orvel.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalMinMax.h"
#include "search/SharedSamples.h"

namespace orvel::internal {

using Days = ScalarQuantity<double, Day>;
using Deg180Value = ScalarQuantity<double, DegreeRaw<9>>;
inline constexpr double kRadToDeg = 57.29577951308232;
/// With quiet spans, a sub-range of a scan pays for its thread when it holds
/// this many of the shortest intervals between two events that the bound on
/// the rate allows (a full turn of the angle at that rate): some tens of
/// evaluations near each event, about a millisecond an event when the grids
/// are cold.
inline constexpr double kQuietTurnsPerBlock = 10.0;
/// The same for the longitude phenomena, whose bound on the rate of a longitude
/// difference is some four times its mean rate for a planet against the Sun
/// (Mars: 1.9 against 0.46 degree a day): forty turns at the bound hold about
/// ten events.
inline constexpr double kLongitudeTurnsPerBlock = 40.0;

/// The observer with a frame that gives the same longitude differences,
/// latitudes and z coordinates as `observer`'s at a fraction of the cost:
/// the mean ecliptic of date for the true one (any other frame is kept). The
/// true ecliptic of date is the mean one turned about their common pole by
/// the nutation in longitude, which therefore drops out of these quantities
/// (to the rounding of the last bit); its series was four fifths of the cost
/// of an evaluation. Never for absolute longitudes.
inline Observer withoutNutationInLongitude(const Observer& observer) {
    if (std::holds_alternative<EclipticTrueOfDate>(observer.frame.value))
        return Observer(observer.place, Frame(EclipticMeanOfDate{}));
    return observer;
}

/// Sorts events by date (whole day, then fraction), then by kind (the
/// second element): equal dates never depend on which thread found them.
template <class Event> void sortByDateThenKind(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        const auto& ta = std::get<0>(a);
        const auto& tb = std::get<0>(b);
        if (ta < tb)
            return true;
        if (tb < ta)
            return false;
        return std::get<1>(a) < std::get<1>(b);
    });
}

/// The zero search of a longitude-like function (degrees in [-180, 180)):
/// samples every `step`, jumps `step` after a refined event, tolerance
/// precision / 86400 days; the dates in ascending order. `quietSpan` and
/// `quietSpanAfter`, when not empty, are the search's quiet spans
/// (SearchEventLocalZero), `minBlock_days` its least sub-range and
/// `quietProbe` its probe. A span with an end that is not a finite date, or
/// too long for the step, is refused at once (checkSearchSpan).
std::vector<JulianDay<TT>> getEventSoughtLongitudeFcn(
    JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Second> precision, Orvel& engine, Days step,
    const std::function<int(Deg180Value, Deg180Value)>& status,
    const std::function<Deg180Value(JulianDay<TT>)>& timeFunction,
    const std::function<double(const Deg180Value&)>& quietSpan = {},
    const std::function<double(const Deg180Value&, const Deg180Value&, double)>& quietSpanAfter = {},
    double minBlock_days = 0.0, const std::function<double(const JulianDay<TT>&)>& quietProbe = {});

/// Orvel::getElongationPhenomena, with `mayHoldEvent` as the extremum
/// search's bracket filter (empty: every bracket refined).
std::vector<ElongationEvent>
searchElongationExtrema(Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1, const Place& first,
                        const Place& second, const Observer& observer,
                        const std::vector<ElongationPhenomena>& kinds, Days step,
                        ScalarQuantity<double, Second> precision, const AppliedModel& models,
                        const std::function<bool(const JulianDay<TT>&, const JulianDay<TT>&)>& mayHoldEvent);

/// The extremum search pattern: each requested kind (looked up with `at`,
/// std::out_of_range "map::at" when absent; a kind listed twice searched
/// twice) searched on the grid of `step` with tolerance precision / 86400
/// days; the events in [t0, t1], sorted by date then kind. `mayHoldEvent`,
/// when not empty, is the search's bracket filter (SearchEventLocalMinMax).
/// A span with an end that is not a finite date, or too long for the step,
/// is refused at once (checkSearchSpan).
template <class Kind, class Value>
std::vector<std::tuple<JulianDay<TT>, Kind, Value>>
runExtremumSearch(Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1, const std::vector<Kind>& kinds,
                  const std::map<Kind, std::function<bool(double, double)>>& comparators, Days step,
                  ScalarQuantity<double, Second> precision,
                  const std::function<Value(JulianDay<TT>)>& evaluate,
                  const std::function<bool(const JulianDay<TT>&, const JulianDay<TT>&)>& mayHoldEvent = {}) {
    using Search = SearchEventLocalMinMax<Kind, Value, Days>;
    checkSearchSpan(SearchScan::Extremum, step.data(), t0, t1);
    std::vector<typename Search::KindEntry> entries;
    for (const Kind kind : kinds)
        entries.emplace_back(kind, comparators.at(kind));
    Search search(Days(precision.data() / 86400.0), engine.parallelAllowed);
    search.mayHoldEvent = mayHoldEvent;
    const typename Search::Functions::ConvertToResultFunction convert =
        Search::Functions::defaultConvertToResult;
    const typename Search::Functions::ConvertToFloatFunction toFloat =
        Search::Functions::defaultConvertToFloat;
    const typename Search::Functions::CheckFunction check = Search::Functions::defaultCheck;
    search.find(entries, t0, t1, step, typename Search::Functions(evaluate, convert, toFloat, check));
    std::vector<std::tuple<JulianDay<TT>, Kind, Value>> events = std::move(search.results);
    sortByDateThenKind(events);
    return events;
}

} // namespace orvel::internal
