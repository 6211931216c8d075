// The facade's data queries: forwarders to the first provider of each kind.

#include <array>
#include <stdexcept>

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

const std::vector<PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>>&
Orvel::getConstellationBoundaryPos(const std::string& abbreviation) const {
    return dataManager.getProvider<ConstellationBoundaryProvider>().getBoundary(abbreviation);
}

// The map is the provider's own, not a copy, so the reference is good only while that provider
// lives.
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

// Reads three values under constantName from the ephemeris and takes them as kilometres along the
// x, y and z axes of the body-fixed frame. The body only labels the resulting Place; it plays no
// part in the lookup, so the caller must pass a name that belongs to it.
Place Orvel::getCOMCOFVector(const std::string& constantName, NaifIdBody body) const {
    std::shared_ptr<PosEphProvider> ephemeris = dataManager.getPtrPosEphProvider();
    // The pointer can be empty when no ephemeris is configured, so it is tested before the call
    // below.
    if (!ephemeris)
        internal::throwNoAvailableProvider();
    std::array<double, 3> vector_km{};
    ephemeris->getConstantAsArray(constantName, vector_km);
    const Pos position(Pos::Cartesian(vector_km[0], vector_km[1], vector_km[2], UnitSignedDistance(Km())),
                       Frame(BodyFixed{}));
    return Place(position, body);
}

// Returns silently for an observer that fits and throws otherwise. The place is tested first, so
// an observer off the Earth (NAIF number 399) in a wrong frame gets the message about the place.
// The context ends both messages.
void Orvel::checkTerrestrialObserverLocalFrame(const Observer& observer, const std::string& context) const {
    if (observer.place.getNaifIdBody() != 399)
        throw std::runtime_error("The observer should be located on Earth : " + context);
    if (!(observer.frame == Frame(LocalCelestiodeticENU{})))
        throw std::runtime_error("The frame of the observer should be a celestiodetic frame : " + context);
}

} // namespace orvel
