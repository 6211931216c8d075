#pragma once
// satPhenomenaDocumentUnits: the default unit of each member of the structured
// documents of the two satellite phenomena tables (satellite-planet and
// mutual). Both documents write the same phenomenon and event members, so
// they start from the same map; a request's "mapUnit" replaces it.

#include <map>
#include <string>

namespace orvel::tablegenerator {

/// The fifteen keys and their unit names: "type", "subType", "eclipsedBody", "eclipsingBody",
/// "duration", "impactFactor", "date", "S", "positionAngle", "distanceLimbRadiusPlanet",
/// "distanceLimbAngle", "combinedMagnitude", "deltaCombinedMagnitude", "dropNormalizedFlux",
/// "countLocalGreatest".
std::map<std::string, std::string> satPhenomenaDocumentUnits();

} // namespace orvel::tablegenerator
