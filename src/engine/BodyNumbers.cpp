// The body-number rules of the facade: plain arithmetic on NAIF numbers.

#include "orvel/engine/Orvel.h"

namespace orvel {

namespace {
bool isInPlanetarySystems(std::int32_t id) {
    return id >= 101 && id <= 999;
}
} // namespace

bool Orvel::isPlanet(NaifIdBody id) {
    return isInPlanetarySystems(id) && id % 100 == 99;
}

bool Orvel::isSatellite(NaifIdBody id) {
    return isInPlanetarySystems(id) && id % 100 >= 1 && id % 100 <= 98;
}

bool Orvel::isSatelliteOfPlanet(NaifIdBody a, NaifIdBody b) {
    const bool pair = (isSatellite(a) && isPlanet(b)) || (isPlanet(a) && isSatellite(b));
    return pair && a / 100 == b / 100;
}

} // namespace orvel
