/*
 * Classifies two values a and b: 2 when a is exactly zero, 1 when the sign change between them is
 * the sought kind, 0 otherwise, even when only b is zero.
 */
#include "orvel/phenomena/PhenomenaStatusRules.h"

namespace orvel::internal {

int checkSoughtlongitude(double a_deg, double b_deg) {
    if (a_deg == 0.0)
        return 2;
    const double product = a_deg * b_deg;
    // The wrap at 180 degrees also changes sign: 179 and -179 give -32041, so 0; -1 and 1 give -1,
    // so 1.
    return (product < 0.0 && product > -90.0) ? 1 : 0;
}

int checkStationary(double a_deg, double b_deg) {
    if (a_deg == 0.0)
        return 2;
    return a_deg * b_deg < 0.0 ? 1 : 0;
}

int checkEquinoxSolstice(double a_rad, double b_rad) {
    if (a_rad != a_rad)
        return 0;
    if (a_rad == 0.0)
        return 2;
    return (a_rad < 0.0 && b_rad > 0.0) ? 1 : 0;
}

int checkCarrington(double a_rad, double b_rad) {
    if (a_rad == 0.0)
        return 2;
    return (b_rad < 0.0 && a_rad > 0.0) ? 1 : 0;
}

int checkNode(double a_km, double b_km, bool ascending) {
    if (a_km == 0.0)
        return 2;
    if (a_km < 0.0)
        return (b_km > 0.0 && ascending) ? 1 : 0;
    return (b_km < 0.0 && a_km > 0.0 && !ascending) ? 1 : 0;
}

} // namespace orvel::internal
