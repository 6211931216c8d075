// The engine's photometric services: phase angle, illuminated fraction,
// apparent magnitude and visibility, at one date and over dates.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/photometry/Magnitude.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/stars/StarCatalogProvider.h"
#include "orvel/timescale/DateConversion.h"

namespace orvel {

// Finds the angle at the target between the directions to the observer's body and to the Sun. Only
// the body of the observer's place is used, so a move across its surface does not change the
// phase.
template <class JD>
ScalarQuantity<double, Radian> Orvel::getPhase(JD date, NaifIdBody target, Observer observer,
                                               const AppliedModel& models) {
    if (target == 10)
        throw RuntimeError(RuntimeError::Code::PhaseOfTheSun, "Phase of the Sun is not computable");
    const NaifIdBody body = observer.place.getNaifIdBody();
    // Seen from the Sun, the directions to the Sun and to the observer coincide at the target, so
    // the phase is zero.
    if (body == 10)
        return ScalarQuantity<double, Radian>(0.0);
    const AppliedModel airless = models.selectAirlessModels();
    const Observer atBody(body, Frame(BCRF{}));
    const Observer atTarget(target, Frame(BCRF{}));
    const VectorND<double, 3> ot = getPos(date, Place(target), atBody, airless).getCartesianKm().vector();
    VectorND<double, 3> ts;
    if (airless.lightTimeTravel) {
        // The Sun as the target saw it when it sent the light the observer receives at `date`.
        const JulianDay<TDB> dateTDB = toJulianDay(date, TDB{}, airless);
        const double tau_days =
            airless.lightTimeTravel
                ->compute(dateTDB, Place(target), atBody, *this, airless, LightTimeTravel::ObserverReceives)
                .data();
        const double d = -tau_days;
        // Whole days go to the first part of the date and the remainder, from 0 up to 1, to the
        // second, so the small shift is not rounded away against a large day number. A light time
        // of 0.0058 day gives d = -0.0058, w = -1 and a change of +0.9942 in the second part.
        const double w = std::floor(d);
        const JulianDay<TDB> emission(dateTDB.date1() + w, dateTDB.date2() + (d - w));
        ts = getPos(emission, Place(10), atTarget, airless).getCartesianKm().vector();
    } else {
        // Without a light-time model both vectors are asked for at the same date.
        ts = getPos(date, Place(10), atTarget, airless).getCartesianKm().vector();
    }
    // ot points towards the target and ts away from it, hence the minus sign. With the observer
    // between the Sun and the target the unit vectors are opposite, c is 1 and the phase is 0: a
    // fully lit disc.
    const double c = -dot(ot * (1.0 / norm(ot)), ts * (1.0 / norm(ts)));
    // Rounding can carry the cosine past 1 near full or new phase; acos would give NaN.
    return ScalarQuantity<double, Radian>(std::acos(std::clamp(c, -1.0, 1.0)));
}

template <class JD>
std::vector<ScalarQuantity<double, Radian>> Orvel::getPhase(const std::vector<JD>& dates, NaifIdBody target,
                                                            Observer observer, const AppliedModel& models) {
    return transformVector(dates, [this, target, observer, &models](const JD& t) {
        return getPhase(t, target, observer, models);
    });
}

template <class JD>
double Orvel::getIlluminatedFraction(JD date, NaifIdBody target, Observer observer,
                                     const AppliedModel& models) {
    // A phase of 0 gives 1, 60 degrees gives 0.75 and 180 degrees gives 0. The Sun as target
    // throws from getPhase.
    return (1.0 + std::cos(getPhase(date, target, observer, models).data())) / 2.0;
}

template <class JD>
std::vector<double> Orvel::getIlluminatedFraction(const std::vector<JD>& dates, NaifIdBody target,
                                                  Observer observer, const AppliedModel& models) {
    return transformVector(dates, [this, target, observer, &models](const JD& t) {
        return getIlluminatedFraction(t, target, observer, models);
    });
}

// Stars carry their own magnitude, so the date, the observer and the models play no part for them.
// Other targets are reduced to a body id and go on to the magnitude models.
template <class JD>
double Orvel::getAppMagnitude(JD date, const Place& target, Observer observer, const AppliedModel& models) {
    if (std::holds_alternative<StarPosData>(target.value))
        return std::get<StarPosData>(target.value).magnitude;
    if (const auto* id = std::get_if<StarId>(&target.value))
        // The magnitudes of catalogue stars come from the star catalogue provider's magnitude order.
        return dataManager.getProvider<StarCatalogProvider>().getSafeStarMagnitudeData(*id).magnitude;
    const NaifIdBody body = target.getNaifIdBody();
    // Later models take precedence over earlier ones. The first that accepts the body and observer
    // has the final word: a NaN it returns or an exception it throws goes to the caller, and no
    // earlier model is tried. Saturn at a phase of 7 degrees, for example, ends in an exception
    // when MagnitudeMallama2018 is the last valid entry.
    for (auto it = models.magnitudes.rbegin(); it != models.magnitudes.rend(); ++it) {
        const Observer copy = observer;
        if ((*it)->isValid(body, copy))
            return (*it)->computeApparent(date, body, observer, *this, models);
    }
    std::ostringstream message;
    message << "No magnitude model could compute the apparent magnitude for"
            << " target = " << target << " observer = " << observer;
    // Reached when no model accepts the pair, which includes an empty model list.
    throw RuntimeError(RuntimeError::Code::MagnitudeNotComputable, message.str());
}

template <class JD>
std::vector<double> Orvel::getAppMagnitude(const std::vector<JD>& dates, const Place& target,
                                           Observer observer, const AppliedModel& models) {
    return transformVector(dates, [this, &target, observer, &models](const JD& t) {
        return getAppMagnitude(t, target, observer, models);
    });
}

bool Orvel::isVisible(JulianDay<TT> date, const Place& target, Observer observer,
                      const AppliedModel& models) {
    return models.getSafeVisibility().isVisible(date, target, observer, *this, models);
}

std::vector<bool> Orvel::isVisible(const std::vector<JulianDay<TT>>& dates, Place target, Observer observer,
                                   const AppliedModel& models) {
    return transformVector(dates, [this, &target, observer, &models](const JulianDay<TT>& t) {
        return isVisible(t, target, observer, models);
    });
}

// The templates are defined in this source alone, so other sources link against these
// instantiations. A date type other than JulianDay in TT needs its own set.
template ScalarQuantity<double, Radian> Orvel::getPhase(JulianDay<TT>, NaifIdBody, Observer,
                                                        const AppliedModel&);
template std::vector<ScalarQuantity<double, Radian>>
Orvel::getPhase(const std::vector<JulianDay<TT>>&, NaifIdBody, Observer, const AppliedModel&);
template double Orvel::getIlluminatedFraction(JulianDay<TT>, NaifIdBody, Observer, const AppliedModel&);
template std::vector<double> Orvel::getIlluminatedFraction(const std::vector<JulianDay<TT>>&, NaifIdBody,
                                                           Observer, const AppliedModel&);
template double Orvel::getAppMagnitude(JulianDay<TT>, const Place&, Observer, const AppliedModel&);
template std::vector<double> Orvel::getAppMagnitude(const std::vector<JulianDay<TT>>&, const Place&, Observer,
                                                    const AppliedModel&);

} // namespace orvel
