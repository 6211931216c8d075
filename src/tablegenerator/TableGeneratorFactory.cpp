#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include "orvel/tablegenerator/OutputCalendarBase.h"
#include "orvel/tablegenerator/OutputRawType.h"
#include "orvel/tablegenerator/positions/OutputConstellation.h"
#include "orvel/tablegenerator/positions/OutputElongation.h"
#include "orvel/tablegenerator/positions/OutputObserverPositions.h"
#include "orvel/tablegenerator/positions/OutputPosHaDec.h"
#include "orvel/tablegenerator/positions/OutputSkyPlane.h"
#include "orvel/tablegenerator/positions/OutputSubPoint.h"
#include "orvel/tablegenerator/positions/QuantityCreators.h"

namespace orvel::tablegenerator {

TableGeneratorFactory::TableGeneratorFactory() {
    // In the order of the system's list of table keys; the kinds not built yet are left out.
    checkIn<OutputDirectionElongation>("DirectionOfElongation");
    checkIn<OutputPosCartesian>("PosCartesian");
    checkIn<OutputPosLonLatDist>("PosLonLatDist");
    checkIn<OutputPosLonLat>("PosLonLat");
    checkIn<OutputPosHaDec>("PosHaDec");
    checkIn<OutputPosAzEl>("PosAzEl");
    checkIn<OutputPosPlaneCartesian>("PosPlaneCartesian");
    checkIn<OutputPosPlaneDistAz>("PosPlaneDistAz");
    checkIn<OutputPosDiffDeltaLonLat>("PosDiffDeltaLonLat");
    checkIn<OutputConstellation>("Constellation");
    checkInSubPoint(*this, "SubObserverPoint", &subObserverPoints);
    checkInSubPoint(*this, "SubSolarPoint", &subSolarPoints);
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
    checkIn("Phase", &createPhase);
    checkIn("NorthPolePositionAngle", &createNorthPolePositionAngle);
    checkIn("ParallacticAngle", &createParallacticAngle);
    checkIn("DefectIlluminationPositionAngle", &createDefectIlluminationPositionAngle);
    checkIn("SubSolarPointPositionAngle", &createSubSolarPointPositionAngle);
    checkIn<OutputDayOfWeek>("DayOfWeek");
    checkIn<OutputDayOfYear>("DayOfYear");
    checkIn("JulianDayInteger", [] {
        return std::shared_ptr<OutputBase>(std::make_shared<OutputRawType<long>>(
            &computeJulianDayInteger, "JD", " %8dN", "JulianDayInteger"));
    });
    checkIn("ZenithDistance", &createZenithDistance);
}

void TableGeneratorFactory::checkIn(const std::string& key, Creator creator) {
    keys.push_back(key);
    creators.emplace(key, std::move(creator));
}

} // namespace orvel::tablegenerator
