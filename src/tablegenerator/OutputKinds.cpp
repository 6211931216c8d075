#include "orvel/tablegenerator/OutputKinds.h"

#include <map>
#include <set>
#include <string>

namespace orvel::tablegenerator {

namespace {

enum class Rows {
    AtEveryDate,          ///< one cell for every date given, in a column without row indices
    OfEventsHandingDates, ///< columns of events, whose dates are handed to the outputs after
    OfEventsOnly,         ///< columns of events, no dates handed
};

const std::map<std::string, Rows>& rowsOfKinds() {
    static const std::map<std::string, Rows> kinds = [] {
        std::map<std::string, Rows> all;
        for (const char* kind : {"AirMass",
                                 "AngularDiameter",
                                 "AngularDistanceFromCenterToTerminator",
                                 "AngularDistanceFromTerminatorToDarkLimb",
                                 "AngularRadius",
                                 "CIPXYs",
                                 "Constellation",
                                 "DayOfWeek",
                                 "DayOfYear",
                                 "DefectIlluminationPositionAngle",
                                 "DirectionOfElongation",
                                 "EarthRotationAngle",
                                 "Elongation",
                                 "EquationOfTheEquinoxes",
                                 "EquationOfTheOrigins",
                                 "EquationOfTime",
                                 "EquatorialHorizontalParallax",
                                 "GreenwichApparentSiderealTime",
                                 "GreenwichMeanSiderealTime",
                                 "IlluminatedFraction",
                                 "JulianDayInteger",
                                 "LightTime",
                                 "LocalApparentSiderealTime",
                                 "Magnitude",
                                 "MoonAge",
                                 "NorthPolePositionAngle",
                                 "NutationAngle",
                                 "OsculatingElements",
                                 "ParallacticAngle",
                                 "Phase",
                                 "PlanetocentricOrbitalLongitudeOfSun",
                                 "PosAzEl",
                                 "PosCartesian",
                                 "PosDiffDeltaLonLat",
                                 "PosHaDec",
                                 "PosLonLat",
                                 "PosLonLatDist",
                                 "PosPlaneCartesian",
                                 "PosPlaneDistAz",
                                 "PosResidual",
                                 "SkyBrightness",
                                 "SubObserverPointCelestiodetic",
                                 "SubObserverPointPlanetocentric",
                                 "SubObserverPointPlanetographic",
                                 "SubSolarPointCelestiodetic",
                                 "SubSolarPointPlanetocentric",
                                 "SubSolarPointPlanetographic",
                                 "SubSolarPointPositionAngle",
                                 "TimeDifference",
                                 "TimeTransformation",
                                 "Visibility",
                                 "ZenithDistance"})
            all.emplace(kind, Rows::AtEveryDate);
        for (const char* kind :
             {"Conjunction", "ConjunctionEqPlanet", "EquinoxSolstice", "ListingSSBodiesOccultation",
              "ListingStellarMinElongation", "ListingStellarOccultation", "MaxElongation", "MinElongation",
              "MinMaxDistance", "MinMaxEquationOfTime", "MinMaxLatitude", "MoonPhase", "Occultation",
              "Opposition", "Quadrature", "SatMutualPhenomenaPrediction", "Stationary", "VisibilityPhenomena",
              "VisibilitySolarEclipse"})
            all.emplace(kind, Rows::OfEventsHandingDates);
        // The nodes, the Carrington rotations, the eclipses, the satellites' phenomena about their
        // planet and the horizon events hand none.
        for (const char* kind : {"HeliacalRiseSet", "LowerTransit", "LunarEclipse", "Node", "RiseSet",
                                 "RiseTransitSet", "SatPhenomenaPrediction", "SolarEclipse",
                                 "SolarSynodicRotationCarrington", "TwilightDuration", "UpperTransit"})
            all.emplace(kind, Rows::OfEventsOnly);
        return all;
    }();
    return kinds;
}

bool gives(const OutputBase& output, Rows rows) {
    const auto kind = rowsOfKinds().find(output.getType());
    return kind != rowsOfKinds().end() && kind->second == rows;
}

} // namespace

bool isTableKindOfThisSystem(const std::string& key) {
    return rowsOfKinds().count(key) != 0;
}

bool givesCellAtEveryDate(const OutputBase& output) {
    return gives(output, Rows::AtEveryDate);
}

bool isComputedDateByDate(const OutputBase& output) {
    // A cell is 168 bytes whatever it holds: these tables give the same cells computed a piece of rows
    // at a time, so that the cells of the whole table never exist at once.
    static const std::set<std::string> kinds{"DayOfWeek",
                                             "DayOfYear",
                                             "JulianDayInteger",
                                             "PosCartesian",
                                             "PosLonLatDist",
                                             "PosLonLat",
                                             "PosAzEl",
                                             "Elongation",
                                             "Constellation",
                                             "AngularDiameter",
                                             "AngularRadius",
                                             "EquatorialHorizontalParallax",
                                             "IlluminatedFraction",
                                             "Phase",
                                             "LightTime",
                                             "ZenithDistance",
                                             "AirMass",
                                             "EarthRotationAngle",
                                             "EquationOfTheEquinoxes",
                                             "EquationOfTheOrigins",
                                             "EquationOfTime",
                                             "GreenwichApparentSiderealTime",
                                             "GreenwichMeanSiderealTime",
                                             "LocalApparentSiderealTime"};
    return !output.isCalculatedOnDateOfEvents() && kinds.count(output.getType()) != 0;
}

bool mayHandDatesOfEvents(const OutputBase& output) {
    return gives(output, Rows::OfEventsHandingDates) || !isTableKindOfThisSystem(output.getType());
}

} // namespace orvel::tablegenerator
