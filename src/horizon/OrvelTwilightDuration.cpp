// The lengths of the morning and evening twilights as a service of the facade.
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "horizon/RiseSetSearchTypes.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/horizon/MoonPhase.h"
#include "orvel/search/SampleCountBound.h"

namespace orvel {

namespace {

constexpr double kNoonMargin_days = 2.0;
constexpr double kNoonAccuracy_s = 60.0;

bool isDawn(RiseSetPhenomena kind) {
    return kind == RiseSetPhenomena::CivilDawn || kind == RiseSetPhenomena::NauticalDawn ||
           kind == RiseSetPhenomena::AstronomicalDawn;
}

double minutesBetween(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return std::fabs((a - b).data()) * 1440.0;
}

[[noreturn]] void throwNoNoon(const char* side) {
    throw std::runtime_error(std::string("The twilight durations need the solar noon ") + side +
                             " the range, and the upper-transit search of the Sun found none within 2 days");
}

} // namespace

TwilightDurationEvents Orvel::getTwilightDuration(JulianDay<TT> t0, JulianDay<TT> t1, Observer observer,
                                                  const std::vector<RiseSetPhenomena>& kinds,
                                                  RiseSetDisk disk, ScalarQuantity<double, Second> accuracy,
                                                  const AppliedModel& models) {
    ensureWellFormated(t0.data());
    ensureWellFormated(t1.data());
    // The span of the rise and set search, from the noon before t0 to the noon after t1, holds it: a
    // span that search cannot take is refused before the noons are looked for at its ends.
    internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, internal::kSampleStep_days, t0, t1);
    const JulianDay<TT> a(makeJulianDayRaw(t0.date1() - kNoonMargin_days, t0.date2()), TT());
    const JulianDay<TT> b(makeJulianDayRaw(t1.date1() + kNoonMargin_days, t1.date2()), TT());
    const NaifIdBody sun = 10;
    const ScalarQuantity<double, Second> noonAccuracy(kNoonAccuracy_s);
    // Only the noons' dates are used, and refraction does not move a transit:
    // airless, so that a model defined only at the horizon ("Refraction-Nautical",
    // the usual one for sunrises) does not refuse the noon search.
    const AppliedModel airless = models.selectAirlessModels();
    const TransitEvents before = getUpperTransit(a, t0, sun, observer, noonAccuracy, airless);
    if (before.empty())
        throwNoNoon("before");
    const TransitEvents after = getUpperTransit(t1, b, sun, observer, noonAccuracy, airless);
    if (after.empty())
        throwNoNoon("after");
    const JulianDay<TT> n0 = std::get<0>(before.back());
    const JulianDay<TT> n1 = std::get<0>(after.front());

    std::vector<RiseSetPhenomena> wanted;
    for (RiseSetPhenomena kind : kinds)
        if (kind != RiseSetPhenomena::Rise && kind != RiseSetPhenomena::Set)
            wanted.push_back(kind);
    std::vector<RiseSetPhenomena> searched = wanted;
    searched.push_back(RiseSetPhenomena::Rise);
    searched.push_back(RiseSetPhenomena::Set);
    const RiseSetEvents events = getRiseSet(n0, n1, Place(sun), observer, searched, disk,
                                            ScalarQuantity<double, Second>(accuracy.data() / 2.0), models);

    TwilightDurationEvents durations;
    for (RiseSetPhenomena level : wanted) {
        // A sunrise pairs with the last dawn before it and a sunset with the
        // first dusk after it, each once: at the edge of the polar night a
        // sunset must not also pair with the next day's dusk.
        std::optional<JulianDay<TT>> pending;
        if (isDawn(level)) {
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                const RiseSetPhenomena kind = std::get<1>(*it);
                if (kind == RiseSetPhenomena::Rise) {
                    pending = std::get<0>(*it);
                } else if (kind == level && pending) {
                    durations.emplace_back(
                        *pending, level,
                        ScalarQuantity<double, Minute>(minutesBetween(*pending, std::get<0>(*it))));
                    pending.reset();
                } else if (kind == RiseSetPhenomena::Set) {
                    pending.reset();
                }
            }
        } else {
            for (const RiseSetEvent& event : events) {
                const RiseSetPhenomena kind = std::get<1>(event);
                if (kind == RiseSetPhenomena::Set) {
                    pending = std::get<0>(event);
                } else if (kind == level && pending) {
                    durations.emplace_back(
                        *pending, level,
                        ScalarQuantity<double, Minute>(minutesBetween(std::get<0>(event), *pending)));
                    pending.reset();
                } else if (kind == RiseSetPhenomena::Rise) {
                    pending.reset();
                }
            }
        }
    }
    std::stable_sort(durations.begin(), durations.end(),
                     [](const TwilightDurationEvent& x, const TwilightDurationEvent& y) {
                         return std::get<0>(x) < std::get<0>(y);
                     });
    TwilightDurationEvents inRange;
    for (const TwilightDurationEvent& d : durations) {
        const JulianDay<TT>& t = std::get<0>(d);
        if (!(t < t0) && t < t1)
            inRange.push_back(d);
    }
    return inRange;
}

} // namespace orvel
