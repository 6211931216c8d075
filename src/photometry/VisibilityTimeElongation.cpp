// The time-delay and elongation criteria: visibility from the horizon
// crossings of the Sun and the target, or from their separation.
#include <cmath>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/horizon/PhenomenaStatus.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

double normalize180(double deg) {
    return normalizeAngle(deg, {-180.0, 180.0});
}

using Status = RiseSetStatus<JulianDay<TT>>;

/// The single event of a kind in the interval, if there is exactly one.
bool singleEvent(const Status& status, RiseSetPhenomena kind, JulianDay<TT>& date) {
    // The presence test comes first, so the list is read only for a kind that occurred. With no
    // event or several, the result is false and the caller's date is left untouched.
    if (!status.hasPhenomena(kind) || status.getPhenomena(kind).size() != 1)
        return false;
    date = std::get<0>(status.getPhenomena(kind).front());
    return true;
}

/// The geometric (airless) elevation in radians of a place.
double geometricElevation_rad(JulianDay<TT> date, const Place& place, const Observer& observer, Orvel& engine,
                              const AppliedModel& airless) {
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction;
    engine.getPos(date, place, observer, airless, direction);
    return direction.lat();
}

} // namespace

// ---- Time delay ------------------------------------------------------------------------------------

bool VisibilityTime::isVisible(JulianDay<TT> date, Place target, Observer observer,
                               ScalarQuantity<double, Second> accuracy, ScalarQuantity<double, Minute> delay,
                               Orvel& engine, const AppliedModel& models) {
    engine.checkTerrestrialObserverLocalFrame(observer, "Orvel::isVisible");
    // The search covers the 24 hours that start at the given date, so the answer holds for that
    // interval and not for the instant itself. Two dates bound one interval, whose status is taken
    // with at(0).
    const std::vector<JulianDay<TT>> day{date, date + ScalarQuantity<double, Day>(1.0)};
    const std::vector<RiseSetPhenomena> kinds{RiseSetPhenomena::Rise, RiseSetPhenomena::Set};
    // The Sun is timed by its upper limb and the target by its center, so the day lasts until the
    // last edge of the Sun has set.
    const Status sun =
        engine.getRiseSet(day, Place(10), observer, kinds, RiseSetDisk::UpperLimb, accuracy, models).at(0);
    const Status body =
        engine.getRiseSet(day, target, observer, kinds, RiseSetDisk::Center, accuracy, models).at(0);

    // The tests for bodies that never cross the horizon come first, as these have no event to
    // apply the delay to. Their order matters: a target that stays below is refused before a Sun
    // that stays below can give true.
    if (sun.getElevationStatus(RiseSetElevation::Horizon).alwaysAbove)
        return false;
    const ElevationStatus& targetHorizon = body.getElevationStatus(RiseSetElevation::Horizon);
    if (targetHorizon.alwaysBelow)
        return false;
    // Here the delay plays no part: either the Sun never comes up while the target is not always
    // down, or the target never sets while the Sun is not always up.
    if (sun.getElevationStatus(RiseSetElevation::Horizon).alwaysBelow || targetHorizon.alwaysAbove)
        return true;

    // Dates count in days, so a delay of 36 minutes becomes 36 / 1440 = 0.025.
    const ScalarQuantity<double, Day> delay_day(delay.data() / 1440.0);
    std::vector<JulianDay<TT>> instants;
    JulianDay<TT> event;
    // Two instants are tested: the delay after sunset for an evening sighting and the delay before
    // sunrise for a morning one. An event that is missing or repeated in the interval adds no
    // instant.
    if (singleEvent(sun, RiseSetPhenomena::Set, event))
        instants.push_back(event + delay_day);
    if (singleEvent(sun, RiseSetPhenomena::Rise, event))
        instants.push_back(event + ScalarQuantity<double, Day>(-delay_day.data()));

    const AppliedModel airless = models.selectAirlessModels();
    bool visible = false;
    for (const JulianDay<TT>& t : instants) {
        const double h = geometricElevation_rad(t, target, observer, engine, airless);
        const double s = geometricElevation_rad(t, Place(10), observer, engine, airless);
        // One favorable instant is enough: the Sun's center must be geometrically below the
        // horizon and the target above it. With no instant to test the result stays false.
        visible = visible || (s < 0.0 && h > 0.0);
    }
    return visible;
}

std::vector<bool> VisibilityTime::isVisible(const std::vector<JulianDay<TT>>& dates, Place target,
                                            Observer observer, ScalarQuantity<double, Second> accuracy,
                                            ScalarQuantity<double, Minute> delay, Orvel& engine,
                                            const AppliedModel& models) {
    // Each date starts its own 24-hour search, with the same target, delay and accuracy. The
    // lambda captures the arguments by reference, so it must not outlive this call.
    return engine.transformVector(dates, [&](const JulianDay<TT>& t) {
        return isVisible(t, target, observer, accuracy, delay, engine, models);
    });
}

bool VisibilityTime::isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                               const AppliedModel& models) const {
    const auto entry = delay_min_.find(target.toStringId());
    // A delay set for this target takes precedence over the default. The lookup key is the
    // target's string id, so the configuration must use the same spelling.
    const double delay = entry != delay_min_.end() ? entry->second : default_min_;
    // The accuracy is stored in minutes but the search takes seconds: 0.5 becomes 30.
    return isVisible(date, target, observer, ScalarQuantity<double, Second>(accuracy_min_ * 60.0),
                     ScalarQuantity<double, Minute>(delay), engine, models);
}

// ---- Elongation ------------------------------------------------------------------------------------

bool VisibilityElongation::isVisible(JulianDay<TT> date, Place target, Observer observer,
                                     ScalarQuantity<double, Radian> elongation, Orvel& engine,
                                     const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    const double E = engine.getElongation(date, target, Place(10), observer, airless).data();
    // Signs are dropped on both sides, so a negative criterion acts like its positive value. The
    // comparison is strict and false for a NaN elongation. No elevation is checked here; the
    // overload with the configured settings does that first.
    return std::fabs(E) > std::fabs(elongation.data());
}

std::vector<bool> VisibilityElongation::isVisible(const std::vector<JulianDay<TT>>& dates, Place target,
                                                  Observer observer,
                                                  ScalarQuantity<double, Radian> elongation, Orvel& engine,
                                                  const AppliedModel& models) {
    return engine.transformVector(dates, [&](const JulianDay<TT>& t) {
        return isVisible(t, target, observer, elongation, engine, models);
    });
}

bool VisibilityElongation::isVisible(JulianDay<TT> date, const Place& target, Observer observer,
                                     Orvel& engine, const AppliedModel& models) const {
    Direction direction;
    engine.getPos(date, target, observer, models, direction);
    const double h = normalize180(direction.lat());
    engine.getPos(date, Place(10), observer, models, direction);
    double s = normalize180(direction.lat());
    // Where the refraction model gives no elevation for the Sun, the airless one is used; a NaN
    // would otherwise fail the test below and hide the target.
    if (std::isnan(s)) {
        engine.getPos(date, Place(10), observer, models.selectAirlessModels(), direction);
        s = normalize180(direction.lat());
    }
    const auto entry = criterion_deg_.find(target.toStringId());
    const double c = entry != criterion_deg_.end() ? entry->second : default_deg_;
    // The negated form also refuses a target whose elevation is NaN. The minimal elevation itself
    // is accepted, whereas the Sun must be strictly below the horizon.
    if (!(h >= minimalElevation_deg_ && s < 0.0))
        return false;
    // The criterion is configured in degrees and compared in radians: 12 degrees becomes about
    // 0.209.
    return isVisible(date, target, observer, ScalarQuantity<double, Radian>(c * 0.017453292519943295), engine,
                     models);
}

} // namespace orvel
