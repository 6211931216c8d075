// The Pickering (2002) air mass.
#include "orvel/positions/AirMass.h"

#include <cmath>
#include <stdexcept>

#include "orvel/engine/AppliedModel.h"

namespace orvel {

double AirMassPickering2002::compute(ScalarQuantity<double, Radian> zenithDistance, Observer /*observer*/,
                                     Orvel& /*orvel*/, const AppliedModel& models) const {
    // The slot is tested here rather than through getSafeRefraction, whose message names no air mass.
    if (!models.refraction)
        throw std::runtime_error("The model AirMass-Pickering2002 requires a refraction model");
    const double h_deg = 90.0 - 57.29577951308232 * zenithDistance.data();
    return 1.0 / std::sin((h_deg + 244.0 / (165.0 + 47.0 * std::pow(h_deg, 1.1))) * 0.017453292519943295);
}

} // namespace orvel
