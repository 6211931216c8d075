// The arcus-visionis criteria (fixed and by magnitude) and Belokrylov's
// limiting solar altitude: decisions from the elevations of the target and
// of the Sun, without a model of the sky's brightness.
#include <cmath>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

double normalize180(double deg) {
    return normalizeAngle(deg, {-180.0, 180.0});
}

/// The apparent elevation (degrees) of a place seen by the observer.
double apparentElevation_deg(JulianDay<TT> date, const Place& place, const Observer& observer, Orvel& engine,
                             const AppliedModel& models) {
    Visibility::Direction direction;
    engine.getPos(date, place, observer, models, direction);
    return normalize180(direction.lat());
}

/// The Sun's apparent elevation, or its airless one where the refraction
/// model gives none (beyond its limit).
double sunElevation_deg(JulianDay<TT> date, const Observer& observer, Orvel& engine,
                        const AppliedModel& models) {
    const double s = apparentElevation_deg(date, Place(10), observer, engine, models);
    if (!std::isnan(s))
        return s;
    return apparentElevation_deg(date, Place(10), observer, engine, models.selectAirlessModels());
}

double elongation_deg(JulianDay<TT> date, const Place& target, const Observer& observer, Orvel& engine,
                      const AppliedModel& models) {
    const double E_rad = engine.getElongation(date, target, Place(10), observer, models).data();
    return normalize180(E_rad * 57.29577951308232);
}

} // namespace

// ---- Fixed arcus visionis -------------------------------------------------------------------------

bool VisibilityFixedArcusVisionis::decide(double h, double s, double E, double A, double minimalElevation,
                                          double minimalElongation) {
    if (std::isnan(h))
        return false;
    if (minimalElongation > 0.0 && !(normalize180(minimalElongation) <= E))
        return false;
    // Checked before the dark-sky shortcut: a target below its minimal
    // elevation (below the horizon by default) is not seen however dark the sky.
    if (h < normalize180(minimalElevation))
        return false;
    if (s <= -18.0)
        return true;
    return s < 0.0 && normalize180(h - s) >= normalize180(A);
}

bool VisibilityFixedArcusVisionis::isVisible(JulianDay<TT> date, const Place& target, Observer observer,
                                             Orvel& engine, const AppliedModel& models) const {
    engine.checkTerrestrialObserverLocalFrame(observer, "Orvel::isVisible");
    const double h = apparentElevation_deg(date, target, observer, engine, models);
    const double s = sunElevation_deg(date, observer, engine, models);
    const auto entry = arcusVisionis_deg_.find(target.toStringId());
    const double A = entry != arcusVisionis_deg_.end() ? entry->second : default_deg_;
    // The elongation costs two more positions: computed only when asked for.
    const double E = !std::isnan(h) && minimalElongation_deg_ > 0.0
                         ? elongation_deg(date, target, observer, engine, models)
                         : std::nan("");
    return decide(h, s, E, A, minimalElevation_deg_, minimalElongation_deg_);
}

// ---- Arcus visionis by magnitude ------------------------------------------------------------------

bool VisibilityMagnitudeArcusVisionis::decide(double h, double s, double m, const std::array<double, 2>& ab,
                                              double minimalElevation) {
    const double A = normalize180(normalize180(m * ab[1]) + ab[0]);
    return h >= minimalElevation && s < 0.0 && normalize180(h - s) >= A;
}

bool VisibilityMagnitudeArcusVisionis::isVisible(JulianDay<TT> date, const Place& target, Observer observer,
                                                 Orvel& engine, const AppliedModel& models) const {
    engine.checkTerrestrialObserverLocalFrame(observer, "Orvel::isVisible");
    const double h = apparentElevation_deg(date, target, observer, engine, models);
    const double s = sunElevation_deg(date, observer, engine, models);
    const double m = engine.getAppMagnitude(date, target, observer, models);
    return decide(h, s, m, arcusVisionis_deg_, minimalElevation_deg_);
}

// ---- Belokrylov 2011 ------------------------------------------------------------------------------

double VisibilityBelokrylov2011::correctedMagnitude(double m, double X, double k) {
    return ((X - 1.0) * k + m) + (k - 0.25);
}

double VisibilityBelokrylov2011::limitingSunElevation_deg(double m, double E) {
    const double hc = m > 4.2 ? normalize180(15.62 - 6.61 * m) : normalize180(-2.47 - 1.23 * m);
    const double c = E < 58.0 ? normalize180(normalize180(58.0 - E) * -0.0338) : 0.0;
    return normalize180(c + hc);
}

bool VisibilityBelokrylov2011::decide(double h, double s, double E, double m, double X, double k) {
    if (!(h > 0.0) || s > 0.0)
        return false;
    if (s <= -18.0)
        return true;
    if (h < 40.0)
        m = correctedMagnitude(m, X, k);
    return limitingSunElevation_deg(m, E) > s;
}

bool VisibilityBelokrylov2011::isVisible(JulianDay<TT> date, const Place& target, Observer observer,
                                         Orvel& engine, const AppliedModel& models) const {
    engine.checkTerrestrialObserverLocalFrame(observer, "Orvel::isVisible");
    const double h = apparentElevation_deg(date, target, observer, engine, models);
    const double s = sunElevation_deg(date, observer, engine, models);
    const double E = elongation_deg(date, target, observer, engine, models);
    // The magnitude and the air mass only where they can change the answer.
    if (!(h > 0.0) || s > 0.0 || s <= -18.0)
        return decide(h, s, E, std::nan(""), std::nan(""), config_.extinctionCoefficient);
    const double m = engine.getAppMagnitude(date, target, observer, models);
    const double X = h < 40.0 ? engine.getAirMass(date, target, observer, models) : std::nan("");
    return decide(h, s, E, m, X, config_.extinctionCoefficient);
}

} // namespace orvel
