// The arithmetic placement of a direction in a zone grid.
#include "orvel/stars/StarCatalogZone.h"

#include <cmath>
#include <string>

namespace orvel::internal {

namespace {
// Places a direction given in radians in a grid of nLon by nLat zones, as a right ascension index
// and a declination index. Both angles are wrapped first and the indices are then held to the
// grid, so rounding at an edge cannot step outside it.
constexpr double kDegPerRad = 57.29577951308232;

// x wrapped into [low, low + 360).
double wrapDeg(double x_deg, double low_deg) {
    double w = std::fmod(x_deg - low_deg, 360.0);
    // fmod keeps the sign of its first operand: -30 with a low end of 0 gives -30, then 330.
    if (w < 0.0)
        w += 360.0;
    if (w >= 360.0) // a tiny negative remainder rounds up to 360
        w = 0.0;
    return w + low_deg;
}
} // namespace

std::tuple<int, int> zoneOfDirection(double ra_rad, double dec_rad, int nLon, int nLat) {
    if (!std::isfinite(ra_rad) || !std::isfinite(dec_rad))
        throw std::out_of_range("A star record whose right ascension or declination is not a finite number "
                                "cannot be placed in the zones of the catalogue");
    const double ra_deg = wrapDeg(ra_rad * kDegPerRad, 0.0);
    const double dec_deg = wrapDeg(dec_rad * kDegPerRad, -180.0);
    int i = static_cast<int>(std::floor(ra_deg * nLon / 360.0));
    if (i > nLon - 1)
        i = nLon - 1;
    const double band = std::floor((dec_deg + 90.0) * nLat / 180.0);
    // With nLat 180, a declination of 90 degrees gives band 180, held to 179; -100 gives -10, held
    // to 0.
    const int j = band < 0.0 ? 0 : band > nLat - 1 ? nLat - 1 : static_cast<int>(band);
    return {i, j};
}

void throwZoneOutsideGrid(int i, int j) {
    throw std::out_of_range("zone (" + std::to_string(i) + ", " + std::to_string(j) +
                            ") is outside the star catalogue grid");
}

} // namespace orvel::internal
