// The sub-observer point (light time to the centre or to the surface point) and the sub-solar point.
#include <cmath>

#include "PositionMath.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/positions/SubObserverPointModel.h"
#include "orvel/positions/SubSolarPointModel.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {

namespace {

/// The point seen from the observer (BCRF) on `body` when the light left the body at `emission`.
PosLonLatDist<Radian, Radian, Km> pointAt(JulianDay<TDB> date, JulianDay<TDB> emission, NaifIdBody body,
                                          const Observer& observerBCRF, Orvel& orvel,
                                          const AppliedModel& models) {
    const Observer barycentre(NaifIdBody(0), BCRF{});
    // The body is placed at the emission date and the observer at the reception date, both from
    // the barycentre, so that their difference is the path of the light and not the separation at
    // one instant.
    const PosCartesian<Km> pBody = orvel.getPosGeometric(emission, Place(body), barycentre, models);
    const PosCartesian<Km> pObserver = orvel.getPosGeometric(date, observerBCRF.place, barycentre, models);
    // The rotation is also taken at emission: the point wanted is the one that faced the observer
    // when the light left the turning body.
    const MatrixMN<double, 3, 3> toBody =
        models.getSafeOrientationBody().computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, emission,
                                                                              body, orvel, models);
    // Vector from the body's centre to the observer, in the body-fixed axes that the surface
    // intersection works in.
    const PosCartesian<Km> v(toBody * (pObserver - pBody).vector());
    return orvel.getIntersectionDirectionWithSurface(v, body);
}

} // namespace

// Takes a single light time, to the body's centre, and evaluates the point at the emission date it
// gives. Without a light-time model the emission date stays equal to the date.
PosLonLatDist<Radian, Radian, Km> SubObserverPointCenter::computeSOP(JulianDay<TDB> date, NaifIdBody body,
                                                                     Observer observer, Orvel& orvel,
                                                                     const AppliedModel& models) const {
    const AppliedModel astrometric = models.selectAstrometricModels();
    const Observer observerBCRF(observer.place, BCRF{});
    JulianDay<TDB> emission = date;
    if (astrometric.lightTimeTravel) {
        const double tau_days = astrometric.lightTimeTravel
                                    ->compute(date, Place(body), observerBCRF, orvel, astrometric,
                                              LightTimeTravel::ObserverReceives)
                                    .data();
        // The observer receives the light at the date, so it left earlier: a light time of 0.02
        // day moves the emission 0.02 day back.
        emission = internal::shiftDays(date, -tau_days);
    }
    return pointAt(date, emission, body, observerBCRF, orvel, astrometric);
}

// Solves for the light time to the surface point by repeated substitution: the light time to the
// current target gives a point, which becomes the next target, until two successive light times
// agree or the iteration limit is reached.
PosLonLatDist<Radian, Radian, Km> SubObserverPointSurface::computeSOP(JulianDay<TDB> date, NaifIdBody body,
                                                                      Observer observer, Orvel& orvel,
                                                                      const AppliedModel& models) const {
    const AppliedModel astrometric = models.selectAstrometricModels();
    const Observer observerBCRF(observer.place, BCRF{});
    if (!astrometric.lightTimeTravel)
        return pointAt(date, date, body, observerBCRF, orvel, astrometric);
    // No surface point is known yet, so the first pass aims at the body's centre, as
    // SubObserverPointCenter does.
    Observer target(body, BCRF{});
    PosLonLatDist<Radian, Radian, Km> point;
    // Starting from zero makes the first pass compare the whole light time with the tolerance,
    // which normally forces a second pass.
    double previous_days = 0.0;
    for (std::int32_t k = 0;;) {
        const double tau_days =
            astrometric.lightTimeTravel
                ->compute(date, target, observerBCRF, orvel, astrometric, LightTimeTravel::ObserverReceives)
                .data();
        point = pointAt(date, internal::shiftDays(date, -tau_days), body, observerBCRF, orvel, astrometric);
        // The next light time is taken to the surface point just found.
        const Pos surface = orvel.convertToCelestiodetic(Pos(point, BodyFixed{}), body);
        // The target is replaced in place, so the next light time ends at the surface instead of
        // the centre.
        target.place.value = std::get<Pos::Celestiodetic>(surface.coordinates);
        ++k;
        // The count is raised before this test, so one pass is made even with a limit of 0; a
        // limit of 3 allows at most three passes.
        if (!(k < config_.maxIteration && std::fabs(tau_days - previous_days) > config_.tolerance_days))
            break;
        previous_days = tau_days;
    }
    return point;
}

// Returns the Sun's position from the body's centre in body-fixed axes, with the TT date at the
// body to which it belongs.
std::pair<PosCartesian<Km>, JulianDay<TT>> SubSolarPointCenter::computePosSun(JulianDay<TT> date,
                                                                              NaifIdBody body,
                                                                              Observer observer, Orvel& orvel,
                                                                              const AppliedModel& models) {
    double tau_days = 0.0;
    if (models.lightTimeTravel) {
        // The light-time model takes a TDB date while this method works in TT, hence the
        // conversion.
        const JulianDay<TDB> dateTDB = convertTimeScale(date, TDB{}, models.getSafeGeocentricTTmTDB());
        tau_days = models.lightTimeTravel
                       ->compute(dateTDB, Place(body), Observer(observer.place, BCRF{}), orvel, models,
                                 LightTimeTravel::ObserverReceives)
                       .data();
    }
    // The light time is an interval found in TDB but subtracted from a TT date; the scales stay
    // within about two milliseconds of each other. Without a light-time model the date is
    // unchanged.
    const JulianDay<TT> atBody = internal::shiftDays(date, -tau_days);
    PosCartesian<Km> sun;
    orvel.getPos(atBody, Place(NaifIdBody(10)), Observer(body, BodyFixed{}), models, sun);
    return {sun, atBody};
}

// The direction to the Sun from computePosSun is cut with the body's surface. The date returned is
// the one at the body, earlier than the argument by the light time.
std::pair<PosLonLatDist<Radian, Radian, Km>, JulianDay<TT>>
SubSolarPointCenter::computeSSP(JulianDay<TT> date, NaifIdBody body, Observer observer, Orvel& orvel,
                                const AppliedModel& models) const {
    const std::pair<PosCartesian<Km>, JulianDay<TT>> sun = computePosSun(date, body, observer, orvel, models);
    return {orvel.getIntersectionDirectionWithSurface(sun.first, body), sun.second};
}

} // namespace orvel
