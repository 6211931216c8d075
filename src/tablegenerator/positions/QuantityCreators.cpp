/*
 * Builds ready-made outputs for single quantities, from apparent radius and phase to sidereal time
 * and light time. A creator pairs a key with a small function that calls the engine, and the pair
 * is stored in an angle, number, elapsed-time or angular-axis output. Nothing is computed at
 * creation; the engine is called later, when the output runs. Some functions do more than forward
 * their arguments: the terminator distances combine radius and illuminated fraction, the diameters
 * double a radius, and a few ignore or replace the target or observer.
 */
#include "orvel/tablegenerator/positions/QuantityCreators.h"

#include "orvel/coordinates/Frame.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/Ring.h"
#include "orvel/tablegenerator/positions/OutputAngularAxis.h"
#include "orvel/tablegenerator/positions/OutputQuantities.h"

#include <cmath>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

using Dates = OutputDates;

// Wraps the callable in the Function type of the chosen Output, so its signature must match what
// that class passes: engine, dates and models for OutputAngle, target and observer too for the
// others.
template <class Output, class F> std::shared_ptr<OutputBase> make(const char* key, F function) {
    return std::make_shared<Output>(key, typename Output::Function(std::move(function)));
}

/// The rotation quantities take the models only.
template <auto Member> std::shared_ptr<OutputBase> rotation(const char* key) {
    // The engine method is a template argument, so the lambda captures nothing, and one call
    // covers the whole set of dates.
    return make<OutputAngle>(key, [](Orvel& engine, const Dates& dates, const AppliedModel& models) {
        return (engine.*Member)(dates, models);
    });
}

// Takes its argument by value and changes that copy, so the caller's radii are untouched unless
// moved in; 0.002 rad becomes 0.004.
Angles_rad doubled(Angles_rad values) {
    for (ScalarQuantity<double, Radian>& value : values)
        value = ScalarQuantity<double, Radian>(2.0 * value.data());
    return values;
}

// Supplies one function for bodies and one for rings, with the same axis and diameter handling.
// The flag is captured by value because the functions are stored in the output and run after this
// call has ended.
std::shared_ptr<OutputBase> angularAxis(const char* key, bool diameter) {
    return std::make_shared<OutputAngularAxis>(
        key,
        [diameter](Orvel& engine, const Dates& dates, NaifIdBody body, const Observer& observer, Axis axis,
                   const AppliedModel& models) {
            Angles_rad r = engine.getAppAngularRadius(dates, Place(body), observer, axis, models);
            return diameter ? doubled(std::move(r)) : r;
        },
        [diameter](Orvel& engine, const Dates& dates, Ring ring, const Observer& observer, Axis axis,
                   const AppliedModel& models) {
            Angles_rad r = engine.getAppAngularRadius(dates, std::move(ring), observer, axis, models);
            return diameter ? doubled(std::move(r)) : r;
        });
}

/// The equatorial apparent radius r (astrometric distance) and the illuminated fraction k at each date.
template <class Combine>
Angles_rad terminator(Orvel& engine, const OutputDates& dates, NaifIdBody body, const Observer& observer,
                      const AppliedModel& models, Combine combine) {
    // The lambda works on one date, so the radius and fraction that are multiplied belong to the
    // same instant t.
    return engine.transformVector(dates, [&](const JulianDay<TT>& t) {
        // The equatorial radius is used whatever the body's shape, so the result describes a disc
        // with that one radius.
        const double r =
            engine.getAppAngularRadius(t, Place(body), observer, Axis::Equatorial, models).data();
        const double k = engine.getIlluminatedFraction(t, body, observer, models);
        return ScalarQuantity<double, Radian>(combine(k) * r);
    });
}

} // namespace

// The terminator crosses the disc at 2k - 1 radii from the centre. With k = 0.75 the factor is
// 0.5, and k = 0.25 gives -0.5, so fabs is needed to keep a distance; at k = 0.5 it is 0.
Angles_rad getAppAngularDistanceFromCenterToTerminator(Orvel& engine, const OutputDates& dates,
                                                       NaifIdBody body, const Observer& observer,
                                                       const AppliedModel& models) {
    return terminator(engine, dates, body, observer, models,
                      [](double k) { return std::fabs(2.0 * k - 1.0); });
}

// Measured across the unlit part of the disc: it is 0 at k = 1, the full diameter 2r at k = 0, and
// 0.5r at k = 0.75. No fabs is needed, since the factor is not negative for k up to 1.
Angles_rad getAppAngularDistanceFromTerminatorToDarkLimb(Orvel& engine, const OutputDates& dates,
                                                         NaifIdBody body, const Observer& observer,
                                                         const AppliedModel& models) {
    return terminator(engine, dates, body, observer, models, [](double k) { return 2.0 - 2.0 * k; });
}

std::shared_ptr<OutputBase> createAngularDistanceFromCenterToTerminator() {
    return make<OutputAngleObs<NaifIdBody>>("AngularDistanceFromCenterToTerminator",
                                            &getAppAngularDistanceFromCenterToTerminator);
}
std::shared_ptr<OutputBase> createAngularDistanceFromTerminatorToDarkLimb() {
    return make<OutputAngleObs<NaifIdBody>>("AngularDistanceFromTerminatorToDarkLimb",
                                            &getAppAngularDistanceFromTerminatorToDarkLimb);
}

std::shared_ptr<OutputBase> createPhase() {
    return make<OutputAngleObs<NaifIdBody>>(
        "Phase", [](Orvel& engine, const Dates& dates, NaifIdBody body, const Observer& observer,
                    const AppliedModel& models) { return engine.getPhase(dates, body, observer, models); });
}
std::shared_ptr<OutputBase> createIlluminatedFraction() {
    return make<OutputDoubleObs>("IlluminatedFraction", [](Orvel& engine, const Dates& dates, Place place,
                                                           const Observer& observer,
                                                           const AppliedModel& models) {
        const NaifIdBody body = place; // "The place ... is not a body", before any date
        return engine.getIlluminatedFraction(dates, body, observer, models);
    });
}
std::shared_ptr<OutputBase> createMagnitude() {
    // Unlike the illuminated fraction, the Place is passed on as it is, so this creator itself
    // does not restrict the target to bodies.
    return make<OutputDoubleObs>("Magnitude", [](Orvel& engine, const Dates& dates, Place place,
                                                 const Observer& observer, const AppliedModel& models) {
        return engine.getAppMagnitude(dates, place, observer, models);
    });
}

std::shared_ptr<OutputBase> createEarthRotationAngle() {
    // The getter is a template, so the date type must be spelled out to name one function whose
    // address can be a template argument; the other rotation creators do the same.
    return rotation<&Orvel::getEarthRotationAngle<JulianDay<TT>>>("EarthRotationAngle");
}
std::shared_ptr<OutputBase> createGreenwichMeanSiderealTime() {
    return rotation<&Orvel::getGreenwichMeanSiderealTime<JulianDay<TT>>>("GreenwichMeanSiderealTime");
}
std::shared_ptr<OutputBase> createGreenwichApparentSiderealTime() {
    return rotation<&Orvel::getGreenwichApparentSiderealTime<JulianDay<TT>>>("GreenwichApparentSiderealTime");
}
std::shared_ptr<OutputBase> createEquationOfTheEquinoxes() {
    return rotation<&Orvel::getEquationOfTheEquinoxes<JulianDay<TT>>>("EquationOfTheEquinoxes");
}
std::shared_ptr<OutputBase> createEquationOfTheOrigins() {
    return rotation<&Orvel::getEquationOfTheOrigins<JulianDay<TT>>>("EquationOfTheOrigins");
}

std::shared_ptr<OutputBase> createLocalApparentSiderealTime() {
    // The target is required by the output type but ignored: local sidereal time depends on the
    // observer's place and the date.
    return make<OutputAngleObs<Place>>(
        "LocalApparentSiderealTime",
        [](Orvel& engine, const Dates& dates, Place, const Observer& observer, const AppliedModel& models) {
            return engine.getLocalApparentSiderealTime(dates, observer, models);
        });
}

std::shared_ptr<OutputBase> createAngularRadius() {
    return angularAxis("AngularRadius", false);
}
std::shared_ptr<OutputBase> createAngularDiameter() {
    return angularAxis("AngularDiameter", true);
}

std::shared_ptr<OutputBase> createEquatorialHorizontalParallax() {
    return make<OutputAngleObs<NaifIdBody>>(
        "EquatorialHorizontalParallax",
        [](Orvel& engine, const Dates& dates, NaifIdBody body, const Observer&, const AppliedModel& models) {
            // The parallax is found from the other end: it equals the apparent equatorial radius
            // of the Earth, NAIF id 399, seen from the body. So the configured observer is ignored
            // and a new one is placed at the body with BCRF axes.
            return engine.getAppAngularRadius(dates, Place(NaifIdBody(399)),
                                              Observer(Place(body), Frame(BCRF{})), Axis::Equatorial, models);
        });
}

std::shared_ptr<OutputBase> createNorthPolePositionAngle() {
    return make<OutputAngleObs<NaifIdBody>>(
        "NorthPolePositionAngle", [](Orvel& engine, const Dates& dates, NaifIdBody body,
                                     const Observer& observer, const AppliedModel& models) {
            return engine.getNorthPolePositionAngle(dates, body, observer, models);
        });
}
std::shared_ptr<OutputBase> createSubSolarPointPositionAngle() {
    return make<OutputAngleObs<NaifIdBody>>(
        "SubSolarPointPositionAngle", [](Orvel& engine, const Dates& dates, NaifIdBody body,
                                         const Observer& observer, const AppliedModel& models) {
            return engine.getSubSolarPointPositionAngle(dates, body, observer, models);
        });
}
std::shared_ptr<OutputBase> createPlanetocentricOrbitalLongitudeOfSun() {
    return make<OutputAngleObs<NaifIdBody>>(
        "PlanetocentricOrbitalLongitudeOfSun", [](Orvel& engine, const Dates& dates, NaifIdBody body,
                                                  const Observer& observer, const AppliedModel& models) {
            return engine.getPlanetocentricOrbitalLongitudeOfSun(dates, body, observer, models);
        });
}
std::shared_ptr<OutputBase> createDefectIlluminationPositionAngle() {
    return make<OutputAngleObs<NaifIdBody>>(
        "DefectIlluminationPositionAngle", [](Orvel& engine, const Dates& dates, NaifIdBody body,
                                              const Observer& observer, const AppliedModel& models) {
            return engine.getDefectIlluminationPositionAngle(dates, body, observer, models);
        });
}

std::shared_ptr<OutputBase> createZenithDistance() {
    // The Place variant is used here, so targets are not limited to body ids as with the
    // NaifIdBody outputs above.
    return make<OutputAngleObs<Place>>("ZenithDistance", [](Orvel& engine, const Dates& dates, Place place,
                                                            const Observer& observer,
                                                            const AppliedModel& models) {
        return engine.getZenithDistance(dates, std::move(place), observer, models);
    });
}
std::shared_ptr<OutputBase> createParallacticAngle() {
    return make<OutputAngleObs<Place>>("ParallacticAngle", [](Orvel& engine, const Dates& dates, Place place,
                                                              const Observer& observer,
                                                              const AppliedModel& models) {
        return engine.getParallacticAngle(dates, std::move(place), observer, models);
    });
}
std::shared_ptr<OutputBase> createAirMass() {
    return make<OutputDoubleObs>("AirMass", [](Orvel& engine, const Dates& dates, Place place,
                                               const Observer& observer, const AppliedModel& models) {
        return engine.getAirMass(dates, std::move(place), observer, models);
    });
}
std::shared_ptr<OutputBase> createLightTime() {
    // OutputElapsedTimeObs takes the engine's values as seconds and converts them to the column
    // unit.
    return make<OutputElapsedTimeObs>("LightTime", [](Orvel& engine, const Dates& dates, NaifIdBody body,
                                                      const Observer& observer, const AppliedModel& models) {
        return engine.getLightTimeFrom(dates, body, observer, models);
    });
}
std::shared_ptr<OutputBase> createEquationOfTime() {
    return make<OutputAngleObs<NaifIdBody>>("EquationOfTime", [](Orvel& engine, const Dates& dates,
                                                                 NaifIdBody body, const Observer& observer,
                                                                 const AppliedModel& models) {
        // The equation of time concerns the Sun, NAIF id 10, so another id is refused before the
        // engine runs, and the message reports the id that was given.
        if (body.id != 10)
            throw std::runtime_error("type 'EquationOfTime' requires the 'id' 10, but provided 'id' is (" +
                                     std::to_string(body.id) + ")");
        // The body is not passed because the check above has already fixed it.
        return engine.getEquationOfTime(dates, observer, models);
    });
}

} // namespace orvel::tablegenerator
