// The rise, set and twilight services of the facade.
#include <typeinfo>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/horizon/RiseSetModel.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

// Answers rise, set and twilight requests by checking the observer and passing the search to the
// configured model. For a list of dates it runs one search over the whole span, then derives a
// status for each interval between neighbouring dates. Where an interval holds no crossing of a
// level, the sign of the elevation at its start tells whether the target stays above or below.
constexpr double kDegToRad = 0.017453292519943295;

bool asked(const std::vector<RiseSetPhenomena>& kinds, RiseSetPhenomena kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

RiseSetEvents Orvel::getRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                                const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                                ScalarQuantity<double, Second> accuracy, const AppliedModel& models) {
    checkTerrestrialObserverLocalFrame(observer, "Orvel::getRiseSet");
    internal::refuseSeenFromItself(target, observer, "risings, settings and twilights");
    const RiseSetModel& model = models.getSafeRiseSet();
    return model.computeRiseSet(t0, t1, target, observer, kinds, disk, accuracy, *this, models);
}

// Needs the configured model to be a RiseSetSearchZero; for another type the reference cast throws
// std::bad_cast. The result is the latitude of the model's shifted position, in radians, and the
// status code below reads a positive value as above the level.
ScalarQuantity<double, Radian> Orvel::getRiseSetElevationData(JulianDay<TT> date, const Place& target,
                                                              Observer observer, RiseSetDisk disk,
                                                              RiseSetPhenomena kind,
                                                              ScalarQuantity<double, Radian> depression,
                                                              const AppliedModel& models) {
    const auto& model = dynamic_cast<const RiseSetSearchZero&>(models.getSafeRiseSet());
    return ScalarQuantity<double, Radian>(
        model.getRiseSetSearchData(*this, date, target, observer, disk, kind, depression, models)
            .shiftedPosition.lat());
}

std::vector<RiseSetStatus<JulianDay<TT>>>
Orvel::getRiseSet(const std::vector<JulianDay<TT>>& dates, const Place& target, Observer observer,
                  const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                  ScalarQuantity<double, Second> accuracy, const AppliedModel& models) {
    std::vector<RiseSetStatus<JulianDay<TT>>> statuses;
    // Intervals need two dates. Without this exit an empty list would make size() - 1 wrap around
    // to a huge unsigned count.
    if (dates.size() < 2)
        return statuses;
    // The first and last dates bound the search, so they must enclose the others.
    const RiseSetEvents events =
        getRiseSet(dates.front(), dates.back(), target, observer, kinds, disk, accuracy, models);
    statuses.resize(dates.size() - 1);
    getPhenomenaStatus(dates, events, statuses);

    struct Level {
        RiseSetPhenomena first;
        RiseSetPhenomena second;
        double depression_deg;
        RiseSetElevation level;
    };
    std::vector<Level> levels{
        {RiseSetPhenomena::Rise, RiseSetPhenomena::Set, 0.0, RiseSetElevation::Horizon}};
    // Twilight levels apply to the Sun alone; other targets get the horizon level only.
    if (target == Place(NaifIdBody(10))) {
        levels.push_back(
            {RiseSetPhenomena::CivilDawn, RiseSetPhenomena::CivilDusk, 6.0, RiseSetElevation::Civil});
        levels.push_back({RiseSetPhenomena::NauticalDawn, RiseSetPhenomena::NauticalDusk, 12.0,
                          RiseSetElevation::Nautical});
        levels.push_back({RiseSetPhenomena::AstronomicalDawn, RiseSetPhenomena::AstronomicalDusk, 18.0,
                          RiseSetElevation::Astronomical});
    }
    for (const Level& level : levels) {
        // Both directions must have been searched: if just one was requested, finding no event
        // would not rule out a crossing the other way.
        if (!asked(kinds, level.first) || !asked(kinds, level.second))
            continue;
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            RiseSetStatus<JulianDay<TT>>& status = statuses[i];
            ElevationStatus& record = status.elevationStatus(level.level);
            // With no crossing inside the interval the elevation keeps its sign, so one evaluation
            // at dates[i] settles it. Civil twilight passes 6 degrees as about 0.1047 rad.
            if (!status.hasPhenomena(level.first) && !status.hasPhenomena(level.second)) {
                const double v = getRiseSetElevationData(
                                     dates[i], target, observer, disk, level.first,
                                     ScalarQuantity<double, Radian>(level.depression_deg * kDegToRad), models)
                                     .data();
                record.alwaysAbove = v > 0.0;
                // Written as a negation so that exactly one flag is set: zero and NaN both count
                // as below.
                record.alwaysBelow = !(v > 0.0);
            }
            // Also set for intervals with a crossing, where neither flag is assigned here.
            record.computed = true;
        }
    }
    return statuses;
}

} // namespace orvel
