#pragma once
// Ring: a planetary ring, named by its planet and by the ephemeris constant
// that holds its inner and outer radii (two values, km).

#include <string>

#include "orvel/coordinates/NaifIdBody.h"

namespace orvel {

struct Ring {
    /// The planet the ring belongs to.
    NaifIdBody planet;
    /// The name of the ephemeris constant holding the two radii in km.
    std::string radiiConstantName;
};

} // namespace orvel
