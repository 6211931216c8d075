// The facade's star queries, forwarded to the first star catalogue provider.
#include "orvel/engine/Orvel.h"
#include "orvel/stars/StarCatalogProvider.h"

namespace orvel {

// An empty optional is passed on unchanged, so the caller must test the result before using it.
std::optional<StarNameData> Orvel::getStarNameData(const StarId& id) const {
    return dataManager.getProvider<StarCatalogProvider>().getStarNameData(id);
}

// The return type has no empty state, so callers get a value without a test.
StarNameData Orvel::getSafeStarNameData(const StarId& id) const {
    return dataManager.getProvider<StarCatalogProvider>().getSafeStarNameData(id);
}

// Overload that selects by magnitude instead of by identifier; the provider fills a list that
// starts empty on each call, so nothing carries over from an earlier query.
std::vector<StarNameData> Orvel::getStarNameData(double magnitudeLimit) const {
    std::vector<StarNameData> names;
    dataManager.getProvider<StarCatalogProvider>().getStarNameData(magnitudeLimit, names);
    return names;
}

std::optional<StarPosData> Orvel::getStarPosData(const StarId& id) const {
    return dataManager.getProvider<StarCatalogProvider>().getStarPosData(id);
}

StarPosData Orvel::getSafeStarPosData(const StarId& id) const {
    return dataManager.getProvider<StarCatalogProvider>().getSafeStarPosData(id);
}

// The provider is looked up again on each call; no reference to it is kept here.
std::optional<StarMagnitudeData> Orvel::getStarMagnitudeData(const StarId& id) const {
    return dataManager.getProvider<StarCatalogProvider>().getStarMagnitudeData(id);
}

StarMagnitudeData Orvel::getSafeStarMagnitudeData(const StarId& id) const {
    return dataManager.getProvider<StarCatalogProvider>().getSafeStarMagnitudeData(id);
}

} // namespace orvel
