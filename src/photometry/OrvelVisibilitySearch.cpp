// The visibility phenomena: crossings of an elongation threshold from the Sun.
#include <algorithm>
#include <cmath>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/units/AngleMath.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

using Days = ScalarQuantity<double, Day>;
using Radians = ScalarQuantity<double, Radian>;
using ElongationFunctions =
    SearchEventFunctions<double, VisibilityPhenomena, Radians, VisibilityPhenomenaEvent, JulianDay<TT>>;
using ElongationSearch =
    SearchEventLocalZero<double, VisibilityPhenomena, Radians, VisibilityPhenomenaEvent, Days, JulianDay<TT>>;

// One minute, 1/1440 of a day.
constexpr double kMinute_days = 0.0006944444444444445;

/// A sign change between two samples; a sample exactly at the threshold is itself the event.
int crossingStatus(Radians a, Radians b) {
    // Status 2 means that a itself lies on the threshold. A zero at b yields 0, so a zero shared
    // by two neighbouring pairs is reported once, by the pair it opens.
    if (a.data() == 0.0)
        return 2;
    return a.data() * b.data() < 0.0 ? 1 : 0;
}

} // namespace

VisibilityPhenomenaEvents Orvel::getVisibilityPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                        Observer observer, Radians criterion,
                                                        const std::vector<VisibilityPhenomena>& kinds,
                                                        Days step, ScalarQuantity<double, Second> accuracy,
                                                        const AppliedModel& models) {
    const Place target(body);
    const Place sun(NaifIdBody(10));
    const char* searched = "visibility phenomena";
    internal::refuseSeenFromItself(target, observer, searched);
    internal::refuseAgainstItself(target, sun, "reference body", searched);
    // The absolute value makes the criterion apply alike to both signs of the elongation.
    const auto elongation = [&](JulianDay<TT> t) {
        return std::fabs(getElongation(t, target, sun, observer, models).data());
    };
    // The value is negative inside the threshold and positive outside, so the search looks for its
    // zeros: an elongation of 0.15 rad against a criterion of 0.20 gives -0.05.
    const ElongationFunctions::EvaluateFunction evaluate = [&](JulianDay<TT> t) {
        return wrapToPi(Radians(elongation(t) - criterion.data()));
    };
    const ElongationFunctions::ConvertToResultFunction toResult =
        ElongationFunctions::defaultConvertNoValueToResult;
    const ElongationFunctions::ConvertToFloatFunction toFloat = ElongationFunctions::defaultConvertToFloat;
    const ElongationFunctions::CheckFunction check = crossingStatus;

    ElongationSearch search(Days(accuracy.data() / 86400.0), parallelAllowed);
    // Each crossing enters as StartBeingVisible, because crossingStatus does not tell the
    // direction. The loop below relabels the inward ones.
    search.find(VisibilityPhenomena::StartBeingVisible, t0, t1, step, Days(0.0),
                ElongationFunctions(evaluate, toResult, toFloat, check));
    search.sortResult();
    VisibilityPhenomenaEvents events = std::move(search.results);

    // The side of the threshold a moment after the crossing tells its direction.
    const Days look(step.data() >= kMinute_days ? kMinute_days : step.data() / 2.0);
    // Half a step replaces the minute when the step is shorter, so a 30 s step looks 15 s ahead.
    // An elongation below the criterion at that moment means the body has moved inside the
    // threshold.
    for (VisibilityPhenomenaEvent& event : events) {
        if (criterion.data() > elongation(std::get<0>(event) + look))
            std::get<1>(event) = VisibilityPhenomena::StartBeingInvisible;
    }
    // The filter has to follow the relabelling, since the kind is not final before it. remove_if
    // keeps the sorted order, and an empty kinds list leaves no events.
    events.erase(std::remove_if(events.begin(), events.end(),
                                [&kinds](const VisibilityPhenomenaEvent& e) {
                                    return std::find(kinds.begin(), kinds.end(), std::get<1>(e)) ==
                                           kinds.end();
                                }),
                 events.end());
    return events;
}

} // namespace orvel
