#include "orvel/tablegenerator/OutputKinds.h"

#include <map>
#include <string>

namespace orvel::tablegenerator {

namespace {

enum class Rows {
    AtEveryDate,          ///< one cell for every date given, in a column without row indices
    AtEveryDateInPieces,  ///< the same, the cell at a date depending on that date alone
    OfEventsHandingDates, ///< columns of events, whose dates are handed to the outputs after
    OfEventsOnly,         ///< columns of events, no dates handed
};

const std::map<std::string, Rows>& rowsOfKinds() {
    static const std::map<std::string, Rows> kinds = [] {
        std::map<std::string, Rows> all;
        // One cell for every date given, computed with the whole table.
        for (const char* kind : {"AngularDistanceFromCenterToTerminator",
                                 "AngularDistanceFromTerminatorToDarkLimb",
                                 "CIPXYs",
                                 "DefectIlluminationPositionAngle",
                                 "DirectionOfElongation",
                                 "Magnitude",
                                 "MoonAge",
                                 "NorthPolePositionAngle",
                                 "NutationAngle",
                                 "OsculatingElements",
                                 "ParallacticAngle",
                                 "PlanetocentricOrbitalLongitudeOfSun",
                                 "PosDiffDeltaLonLat",
                                 "PosHaDec",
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
                                 "Visibility"})
            all.emplace(kind, Rows::AtEveryDate);
        // A cell is 168 bytes whatever it holds: the tables of these kinds give the same cells computed a
        // piece of rows at a time, so that the cells of the whole table never exist at once.
        for (const char* kind : {"DayOfWeek",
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
                                 "LocalApparentSiderealTime"})
            all.emplace(kind, Rows::AtEveryDateInPieces);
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
    return gives(output, Rows::AtEveryDate) || gives(output, Rows::AtEveryDateInPieces);
}

bool isComputedDateByDate(const OutputBase& output) {
    return !output.isCalculatedOnDateOfEvents() && gives(output, Rows::AtEveryDateInPieces);
}

bool mayHandDatesOfEvents(const OutputBase& output) {
    return gives(output, Rows::OfEventsHandingDates) || !isTableKindOfThisSystem(output.getType());
}

} // namespace orvel::tablegenerator
