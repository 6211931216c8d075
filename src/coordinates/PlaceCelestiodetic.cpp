// The celestiodetic position of a place: an observatory's from the
// observatory-code provider, a site's own.

#include "orvel/coordinates/Place.h"
#include "orvel/dataprovider/ObservatoryCodeProvider.h"
#include "orvel/engine/DataManager.h"

#include <stdexcept>

namespace orvel {

void Place::getPosCelestiodetic(const DataManager& data, Celestiodetic& out) const {
    if (const ObservatoryCode* code = std::get_if<ObservatoryCode>(&value)) {
        const ObservatoryCodeProvider& provider = data.getProvider<ObservatoryCodeProvider>();
        out = provider.getPosition(code->code);
        return;
    }
    if (const Celestiodetic* site = std::get_if<Celestiodetic>(&value)) {
        out = *site;
        return;
    }
    throw std::runtime_error("The observer should have a celestiodetic position");
}

} // namespace orvel
