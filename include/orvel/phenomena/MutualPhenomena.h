#pragma once
// Mutual phenomena of two satellites: a mutual eclipse (the shadow of the
// covering satellite falls on the covered one) or a mutual occultation (the
// covering satellite passes in front of the covered one), their records, and
// the fraction of a disk that another disk leaves uncovered.

#include <cstdint>
#include <limits>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// Printed "Eclipse", "Occultation".
enum class SatMutualPhenomenaType : std::int32_t { Eclipse = 0, Occultation = 1 };
/// Printed "Penumbral", "Partial", "Total", "Annular"; only eclipses are Penumbral.
enum class SatMutualPhenomenaSubType : std::int32_t { Penumbral = 0, Partial = 1, Total = 2, Annular = 3 };

/// One event of a mutual phenomenon.
struct SatMutualPhenomenaEvent {
    /// When the observer sees it.
    JulianDay<TT> date{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    /// When it happens at the satellites (date minus the light time from the
    /// covered satellite for an eclipse; date for an occultation).
    JulianDay<TT> dateAtSatellites{std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::quiet_NaN()};
    /// Covered satellite about the covering one on the sky (rad).
    ScalarQuantity<double, Radian> separation{0.0};
    ScalarQuantity<double, Radian> positionAngle{0.0};
    /// Elongation of the covered satellite from the planet's centre minus the
    /// planet's apparent equatorial radius (rad), and the same in radii.
    ScalarQuantity<double, Radian> distanceLimbAngle{std::numeric_limits<double>::quiet_NaN()};
    double distanceLimb = std::numeric_limits<double>::quiet_NaN();
    double combinedMagnitude = std::numeric_limits<double>::quiet_NaN();
    bool visibility = false;
};

struct SatMutualPhenomenaDescription {
    SatMutualPhenomenaType type = SatMutualPhenomenaType::Eclipse;
    SatMutualPhenomenaSubType subType = SatMutualPhenomenaSubType::Partial;
    NaifIdBody eclipsedBody{std::numeric_limits<std::int32_t>::min()};
    NaifIdBody eclipsingBody{std::numeric_limits<std::int32_t>::min()};
    SatMutualPhenomenaEvent begin;
    SatMutualPhenomenaEvent greatest;
    SatMutualPhenomenaEvent end;
    ScalarQuantity<double, Minute> duration{std::numeric_limits<double>::quiet_NaN()};
    /// Least distance of the centres over the distance at the outer contacts.
    double impactFactor = std::numeric_limits<double>::quiet_NaN();
    double deltaCombinedMagnitude = std::numeric_limits<double>::quiet_NaN();
    /// Relative loss of light at greatest (0 none, 1 all).
    double dropNormalizedFlux = std::numeric_limits<double>::quiet_NaN();
    std::int32_t countLocalGreatest = 1;
};

namespace internal {
/// The fraction of a disk of radius R left uncovered by a disk of radius r
/// whose centre is at distance d (one unit for the three): 1 apart (d >= r +
/// R); inside (d < |r - R|) 1 - r^2/R^2 when R > r, else 0; otherwise one
/// minus the lens shared by the disks over pi R^2.
double computeK2(double d, double r, double R);
/// The covered fraction, 1 - computeK2 by the same cases.
double getObscuredSurface(double d, double r, double R);

/// The light a mutual occultation leaves, as a fraction of both satellites'
/// light: each shines in proportion to its albedo times its apparent disk
/// (no limb darkening); the occulting one (radius r) keeps all of it, the
/// occulted one (radius R) the uncovered fraction k.
double occultationNormalizedFlux(double r, double R, double k, double albedoOcculted, double albedoOcculting);

/// The fraction of its own light that a satellite loses in a mutual eclipse,
/// with the shadow axis at m and the penumbra and umbra radii l1 and l2 on
/// its fundamental plane (in its radii): Penumbral, one eleventh of the disk
/// inside the penumbra; otherwise the umbra dark and ten rings of equal width
/// across the penumbra darkened by 10/11 ... 1/11 outwards.
double eclipseDropNormalizedFlux(double m, double l1, double l2, SatMutualPhenomenaSubType subType);
} // namespace internal

} // namespace orvel
