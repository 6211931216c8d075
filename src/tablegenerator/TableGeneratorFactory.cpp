/*
 * Pairs the text key of each kind of table output with the means to create its object. The
 * constructor enters the keys by three routes: a class given as template argument, a function or
 * lambda that returns the object, or a helper that receives the factory itself. The two-argument
 * checkIn appends the key to a list, which keeps the order of the calls, and files the creator
 * under that key. Creators are only stored at this point, so no table is computed while the
 * factory is built.
 */
#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include "orvel/tablegenerator/OutputCalendarBase.h"
#include "orvel/tablegenerator/OutputRawType.h"
#include "orvel/tablegenerator/eclipses/OutputListingSSBodiesOccultation.h"
#include "orvel/tablegenerator/eclipses/OutputListingStellarOccultation.h"
#include "orvel/tablegenerator/eclipses/OutputLunarEclipse.h"
#include "orvel/tablegenerator/eclipses/OutputOccultation.h"
#include "orvel/tablegenerator/eclipses/OutputSatMutualPhenomenaPrediction.h"
#include "orvel/tablegenerator/eclipses/OutputSatPlanetPhenomenaPrediction.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"
#include "orvel/tablegenerator/eclipses/OutputVisibilitySolarEclipse.h"
#include "orvel/tablegenerator/horizon/OutputEquinoxSolstice.h"
#include "orvel/tablegenerator/horizon/OutputHeliacalRiseSet.h"
#include "orvel/tablegenerator/horizon/OutputMoonAge.h"
#include "orvel/tablegenerator/horizon/OutputMoonPhase.h"
#include "orvel/tablegenerator/horizon/OutputRTS.h"
#include "orvel/tablegenerator/horizon/OutputRiseSet.h"
#include "orvel/tablegenerator/horizon/OutputTransit.h"
#include "orvel/tablegenerator/horizon/OutputTwilightDuration.h"
#include "orvel/tablegenerator/observer/OutputOsculatingElements.h"
#include "orvel/tablegenerator/observer/OutputPosResidual.h"
#include "orvel/tablegenerator/observer/OutputSkyBrightness.h"
#include "orvel/tablegenerator/phenomena/OutputConjunction.h"
#include "orvel/tablegenerator/phenomena/OutputConjunctionEqPlanet.h"
#include "orvel/tablegenerator/phenomena/OutputListingStellarMinElongation.h"
#include "orvel/tablegenerator/phenomena/OutputMaxElongation.h"
#include "orvel/tablegenerator/phenomena/OutputMinElongation.h"
#include "orvel/tablegenerator/phenomena/OutputMinMax.h"
#include "orvel/tablegenerator/phenomena/OutputOpposition.h"
#include "orvel/tablegenerator/phenomena/OutputSolarSynodicRotationCarrington.h"
#include "orvel/tablegenerator/phenomena/OutputStationary.h"
#include "orvel/tablegenerator/phenomena/OutputVisibility.h"
#include "orvel/tablegenerator/positions/OutputConstellation.h"
#include "orvel/tablegenerator/positions/OutputElongation.h"
#include "orvel/tablegenerator/positions/OutputObserverPositions.h"
#include "orvel/tablegenerator/positions/OutputPosHaDec.h"
#include "orvel/tablegenerator/positions/OutputSkyPlane.h"
#include "orvel/tablegenerator/positions/OutputSubPoint.h"
#include "orvel/tablegenerator/positions/QuantityCreators.h"
#include "orvel/tablegenerator/time/OutputCIPXYs.h"
#include "orvel/tablegenerator/time/OutputNutationAngle.h"
#include "orvel/tablegenerator/time/OutputTimeDifference.h"
#include "orvel/tablegenerator/time/OutputTimeTransformation.h"

namespace orvel::tablegenerator {

TableGeneratorFactory::TableGeneratorFactory() {
    // In the order of the system's list of table keys; the kinds not built yet are left out.
    checkIn<OutputTimeTransformation>("TimeTransformation");
    // This form names only a class and a key, so it suits outputs that need no further argument
    // here; those that do are entered with a lambda.
    checkIn<OutputTimeDifference>("TimeDifference");
    // The key is not always the class name without its prefix: here it has an "Of" that the class
    // lacks. The key is the text to preserve when a class is renamed.
    checkIn<OutputDirectionElongation>("DirectionOfElongation");
    checkIn<OutputLunarEclipse>("LunarEclipse");
    checkIn<OutputOccultation>("Occultation");
    checkIn<OutputListingStellarOccultation>("ListingStellarOccultation");
    checkIn<OutputListingSSBodiesOccultation>("ListingSSBodiesOccultation");
    checkIn<OutputListingStellarMinElongation>("ListingStellarMinElongation");
    checkIn<OutputSolarEclipse>("SolarEclipse");
    checkIn<OutputVisibilitySolarEclipse>("VisibilitySolarEclipse");
    checkIn<OutputPosCartesian>("PosCartesian");
    checkIn<OutputPosLonLatDist>("PosLonLatDist");
    checkIn<OutputPosLonLat>("PosLonLat");
    checkIn<OutputPosHaDec>("PosHaDec");
    checkIn<OutputPosAzEl>("PosAzEl");
    checkIn<OutputPosPlaneCartesian>("PosPlaneCartesian");
    checkIn<OutputPosPlaneDistAz>("PosPlaneDistAz");
    checkIn<OutputPosDiffDeltaLonLat>("PosDiffDeltaLonLat");
    checkIn<OutputOsculatingElements>("OsculatingElements");
    checkIn<OutputConstellation>("Constellation");
    checkIn<OutputPosResidual>("PosResidual");
    // One helper serves both sub-point keys, told apart by the function passed last. It receives
    // the factory while the constructor is still running, which works because the members are
    // already constructed when the body starts.
    checkInSubPoint(*this, "SubObserverPoint", &subObserverPoints);
    checkInSubPoint(*this, "SubSolarPoint", &subSolarPoints);
    // From here many keys are tied to a creating function instead of a class. Both forms are
    // mixed, as with "Elongation" below, because the calls follow the order of the keys and not
    // the way the outputs are built.
    checkIn("AngularDiameter", &createAngularDiameter);
    checkIn("AngularRadius", &createAngularRadius);
    checkIn("AngularDistanceFromCenterToTerminator", &createAngularDistanceFromCenterToTerminator);
    checkIn("AngularDistanceFromTerminatorToDarkLimb", &createAngularDistanceFromTerminatorToDarkLimb);
    checkIn("EarthRotationAngle", &createEarthRotationAngle);
    checkIn<OutputElongation>("Elongation");
    checkIn("EquationOfTheEquinoxes", &createEquationOfTheEquinoxes);
    checkIn("EquationOfTheOrigins", &createEquationOfTheOrigins);
    checkIn("EquationOfTime", &createEquationOfTime);
    checkIn("EquatorialHorizontalParallax", &createEquatorialHorizontalParallax);
    checkIn("Magnitude", &createMagnitude);
    checkIn("GreenwichApparentSiderealTime", &createGreenwichApparentSiderealTime);
    checkIn("GreenwichMeanSiderealTime", &createGreenwichMeanSiderealTime);
    checkIn("IlluminatedFraction", &createIlluminatedFraction);
    checkIn("AirMass", &createAirMass);
    checkIn("LightTime", &createLightTime);
    checkIn("LocalApparentSiderealTime", &createLocalApparentSiderealTime);
    checkIn<OutputMoonAge>("MoonAge");
    checkIn<OutputNutationAngle>("NutationAngle");
    checkIn("Phase", &createPhase);
    checkIn("NorthPolePositionAngle", &createNorthPolePositionAngle);
    checkIn("ParallacticAngle", &createParallacticAngle);
    checkIn("PlanetocentricOrbitalLongitudeOfSun", &createPlanetocentricOrbitalLongitudeOfSun);
    checkIn("DefectIlluminationPositionAngle", &createDefectIlluminationPositionAngle);
    checkIn<OutputSkyBrightness>("SkyBrightness");
    checkIn("SubSolarPointPositionAngle", &createSubSolarPointPositionAngle);
    // The two transit keys share one class and differ in the phenomenon and the text given to its
    // constructor, hence a lambda for each. Every call makes a new object, so settings written
    // into one output do not reach another made from the same key.
    checkIn("UpperTransit", [] {
        return std::make_shared<OutputTransit>(TransitPhenomena::UpperTransit, "UpperTransit-Elevation");
    });
    checkIn("LowerTransit", [] {
        return std::make_shared<OutputTransit>(TransitPhenomena::LowerTransit, "LowerTransit-Elevation");
    });
    checkIn<OutputRiseSet>("RiseSet");
    checkIn<OutputHeliacalRiseSet>("HeliacalRiseSet");
    // Another key that differs from its class name: the class has RTS where the key spells
    // "RiseTransitSet".
    checkIn<OutputRTS>("RiseTransitSet");
    checkIn<OutputTwilightDuration>("TwilightDuration");
    checkIn<OutputCIPXYs>("CIPXYs");
    checkIn<OutputDayOfWeek>("DayOfWeek");
    checkIn<OutputDayOfYear>("DayOfYear");
    // TableGenerator recognises this output by comparing getType() with "JulianDayInteger", then
    // runs computeJulianDayInteger on its first date before the row dates are built. The function
    // given here has to remain the one used in that early check, or a table could pass it and
    // still be refused at its first row.
    checkIn("JulianDayInteger", [] {
        // The pointer is converted to the base type inside the lambda, whereas the transit lambdas
        // return their own class and leave the conversion to Creator.
        return std::shared_ptr<OutputBase>(std::make_shared<OutputRawType<long>>(
            &computeJulianDayInteger, "JD", " %8dN", "JulianDayInteger"));
    });
    checkIn("ZenithDistance", &createZenithDistance);
    checkIn<OutputVisibility>("Visibility");
    checkIn<OutputConjunction>("Conjunction");
    checkIn<OutputConjunctionEqPlanet>("ConjunctionEqPlanet");
    checkIn<OutputEquinoxSolstice>("EquinoxSolstice");
    checkIn<OutputMaxElongation>("MaxElongation");
    checkIn<OutputMinElongation>("MinElongation");
    checkIn<OutputMinMaxDistance>("MinMaxDistance");
    checkIn<OutputMinMaxLatitude>("MinMaxLatitude");
    checkIn<OutputMinMaxEquationOfTime>("MinMaxEquationOfTime");
    checkIn<OutputMoonPhase>("MoonPhase");
    checkIn<OutputNode>("Node");
    checkIn<OutputOpposition>("Opposition");
    checkIn<OutputQuadrature>("Quadrature");
    checkIn<OutputStationary>("Stationary");
    // The key leaves out the "Planet" of its class; the mutual phenomena of the next line have
    // their own key and class.
    checkIn<OutputSatPlanetPhenomenaPrediction>("SatPhenomenaPrediction");
    checkIn<OutputSatMutualPhenomenaPrediction>("SatMutualPhenomenaPrediction");
    checkIn<OutputSolarSynodicRotationCarrington>("SolarSynodicRotationCarrington");
    // Distinct from "Visibility" above: the two keys lead to different classes and are not
    // interchangeable.
    checkIn<OutputVisibilityPhenomena>("VisibilityPhenomena");
}

// Enter each key once: there is no test for a key already present, so a second call would list it
// twice in keys. The order of calls matters for keys alone, since a creator is filed under its
// key.
void TableGeneratorFactory::checkIn(const std::string& key, Creator creator) {
    keys.push_back(key);
    // The creator arrives by value and is moved into place, so it must not be used after this
    // line.
    creators.emplace(key, std::move(creator));
}

} // namespace orvel::tablegenerator
