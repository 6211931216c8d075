// The facade's data queries: forwarders to the first provider of each kind.

#include "orvel/coordinates/Frame.h"
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

const std::vector<PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>>&
Orvel::getConstellationBoundaryPos(const std::string& abbreviation) const {
    return dataManager.getProvider<ConstellationBoundaryProvider>().getBoundary(abbreviation);
}

const std::map<std::string, std::vector<PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>>>&
Orvel::getConstellationBoundaryPos() const {
    return dataManager.getProvider<ConstellationBoundaryProvider>().boundaries;
}

const Frame& Orvel::getConstellationBoundaryFrame() const {
    return dataManager.getProvider<ConstellationBoundaryProvider>().frame;
}

std::string Orvel::getConstellationShortNameFromPosition(
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction) const {
    return dataManager.getProvider<ConstellationBoundaryProvider>().getShortNameFromPosition(direction);
}

void Orvel::guaranteeFetchData(const std::vector<NaifIdBody>& bodies) {
    dataManager.getProvider<PosEphProvider>().guaranteeFetchData(bodies);
}

} // namespace orvel
