/*
 * Gives the unit or value type name for each field of a satellite phenomenon document, keyed by
 * field name. The map is returned by value, so a caller can change its copy without affecting
 * later calls.
 */
#include "orvel/tablegenerator/eclipses/SatPhenomenaDocumentUnits.h"

namespace orvel::tablegenerator {

std::map<std::string, std::string> satPhenomenaDocumentUnits() {
    return {{"type", "String"},
            {"subType", "String"},
            {"eclipsedBody", "Integer"},
            {"eclipsingBody", "Integer"},
            {"duration", "Minute"},
            {"impactFactor", "Scalar"},
            {"date", "YMDhms"},
            {"S", "Arcsec"},
            {"positionAngle", "Deg360"},
            {"distanceLimbRadiusPlanet", "Scalar"},
            {"distanceLimbAngle", "Arcsec"},
            {"combinedMagnitude", "Scalar"},
            {"deltaCombinedMagnitude", "Scalar"},
            {"dropNormalizedFlux", "Scalar"},
            {"countLocalGreatest", "Scalar"}};
}

} // namespace orvel::tablegenerator
