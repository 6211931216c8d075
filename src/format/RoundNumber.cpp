#include "orvel/format/RoundNumber.h"

#include <cmath>

namespace orvel {

double roundToDecimals(double value, int decimals) noexcept {
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    if (!std::isfinite(scale) || scale == 0.0)
        return value;
    const double scaled = value * scale;
    // From 2^52 on every double is a whole number: nothing is left to round.
    if (!(std::fabs(scaled) < 4503599627370496.0))
        return value;
    return std::round(scaled) / scale;
}

} // namespace orvel
