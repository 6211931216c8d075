#pragma once
// The creators of the registry's one-quantity table keys: each makes a new
// generic output (OutputQuantities.h, OutputAngularAxis.h) named after its key
// around the vector form of one Orvel computation.
//
//  Earth rotation (no target): "EarthRotationAngle", "GreenwichMeanSiderealTime",
//    "GreenwichApparentSiderealTime", "EquationOfTheEquinoxes", "EquationOfTheOrigins" (ERA - GAST, not
//    wrapped); "LocalApparentSiderealTime" (an observer output; its target is not used).
//  Sizes: "AngularRadius", "AngularDiameter" (twice the radius); "EquatorialHorizontalParallax" (the
//    Earth's equatorial radius seen from the centre of the target, whatever the observer).
//  Position angles (bodies): "NorthPolePositionAngle", "SubSolarPointPositionAngle",
//    "DefectIlluminationPositionAngle"; "PlanetocentricOrbitalLongitudeOfSun" (bodies that are planets:
//    the Sun's longitude in the planet's orbital plane from its equinox, such as Mars's Ls).
//  Terminator (bodies): "AngularDistanceFromCenterToTerminator" |2k - 1| r and
//    "AngularDistanceFromTerminatorToDarkLimb" (2 - 2k) r, r the apparent equatorial radius
//    (astrometric distance), k the illuminated fraction with the models in force.
//  Photometry: "Phase" (bodies, [0, pi]), "IlluminatedFraction" (a place that must be a body: "The place
//    <place> is not a body" before any date), "Magnitude" (any place).
//  Observer quantities: "ZenithDistance", "ParallacticAngle" (places), "AirMass" (a number),
//    "LightTime" (seconds, bodies), "EquationOfTime" (the Sun only: any other body throws
//    "type 'EquationOfTime' requires the 'id' 10, but provided 'id' is (<id>)" before any date).

#include "orvel/tablegenerator/positions/OutputQuantities.h"

#include <memory>

namespace orvel::tablegenerator {

std::shared_ptr<OutputBase> createEarthRotationAngle();
std::shared_ptr<OutputBase> createGreenwichMeanSiderealTime();
std::shared_ptr<OutputBase> createGreenwichApparentSiderealTime();
std::shared_ptr<OutputBase> createEquationOfTheEquinoxes();
std::shared_ptr<OutputBase> createEquationOfTheOrigins();
std::shared_ptr<OutputBase> createLocalApparentSiderealTime();

std::shared_ptr<OutputBase> createAngularRadius();
std::shared_ptr<OutputBase> createAngularDiameter();
std::shared_ptr<OutputBase> createEquatorialHorizontalParallax();

std::shared_ptr<OutputBase> createNorthPolePositionAngle();
std::shared_ptr<OutputBase> createSubSolarPointPositionAngle();
std::shared_ptr<OutputBase> createPlanetocentricOrbitalLongitudeOfSun();
std::shared_ptr<OutputBase> createDefectIlluminationPositionAngle();

std::shared_ptr<OutputBase> createAngularDistanceFromCenterToTerminator();
std::shared_ptr<OutputBase> createAngularDistanceFromTerminatorToDarkLimb();
std::shared_ptr<OutputBase> createPhase();
std::shared_ptr<OutputBase> createIlluminatedFraction();
std::shared_ptr<OutputBase> createMagnitude();

/// The two terminator distances (rad) at each row date, through the engine's vector evaluation.
Angles_rad getAppAngularDistanceFromCenterToTerminator(Orvel& engine, const OutputDates& dates,
                                                       NaifIdBody body, const Observer& observer,
                                                       const AppliedModel& models);
Angles_rad getAppAngularDistanceFromTerminatorToDarkLimb(Orvel& engine, const OutputDates& dates,
                                                         NaifIdBody body, const Observer& observer,
                                                         const AppliedModel& models);

std::shared_ptr<OutputBase> createZenithDistance();
std::shared_ptr<OutputBase> createParallacticAngle();
std::shared_ptr<OutputBase> createAirMass();
std::shared_ptr<OutputBase> createLightTime();
std::shared_ptr<OutputBase> createEquationOfTime();

} // namespace orvel::tablegenerator
