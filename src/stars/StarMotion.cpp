// The rigorous space motion of a catalogue star.
#include "orvel/stars/StarMotion.h"

#include <cmath>
#include <erfa.h>
#include <limits>

namespace orvel {

namespace {
constexpr double kAu_km = 1.495978707e8;
constexpr double kRadPerArcsec = 4.84813681109536e-6;
// The radial velocity handed to eraPmsafe for a catalogue's unknown one, km/s. Given exactly 0,
// eraStarpv keeps or drops its relativistic correction of the radial velocity (about -c beta^2 / 2,
// -26 m/s for HIP 439) according to whether the radial part of the velocity it rebuilds from the
// proper motions rounds to exactly 0 or to a residual of 1e-18 au/day: one unit in the last place
// of the parallax then moved HIP 439 by 0.2 mas in 2060. 1 micrometre a second is 1e3 times the
// largest such residual (at a transverse speed of 1 % of c), so the correction is always kept,
// and moves no star by more than 1e-7 mas over 1960-2060.
constexpr double kUnknownRadialVelocity_kmPerS = 1e-9;

double finiteOrZero(double x) {
    return std::isfinite(x) ? x : 0.0;
}
} // namespace

PosCartesian<Km> starBarycentricPosition(const StarPosData& star, const JulianDay<TDB>& date) {
    double parallax_rad = kStarAbsentParallax_rad;
    if (star.parallax && std::isfinite(star.parallax->data()) && star.parallax->data() != 0.0)
        parallax_rad = std::fabs(star.parallax->data());
    const double distance_km = kAu_km / std::sin(parallax_rad);

    const double ra_rad = star.ra.data();
    const double dec_rad = star.dec.data();
    double pmRA_radPerYr = std::numeric_limits<double>::quiet_NaN();
    if (star.pmRA)
        pmRA_radPerYr = finiteOrZero(star.pmRA->data());
    else if (star.pmRACosDec)
        pmRA_radPerYr = finiteOrZero(star.pmRACosDec->data()) / std::cos(dec_rad);
    const double pmDec_radPerYr = finiteOrZero(star.pmDec.data());

    double epoch0 = 0.0, epoch1 = 0.0;
    eraEpj2jd(star.epoch, &epoch0, &epoch1);
    const JulianDayRaw jd = date.data();
    double ra2 = 0.0, dec2 = 0.0, pmr2 = 0.0, pmd2 = 0.0, px2 = 0.0, rv2 = 0.0;
    const int status = eraPmsafe(ra_rad, dec_rad, pmRA_radPerYr, pmDec_radPerYr, parallax_rad / kRadPerArcsec,
                                 kUnknownRadialVelocity_kmPerS, epoch0, epoch1, jd[0], jd[1], &ra2, &dec2,
                                 &pmr2, &pmd2, &px2, &rv2);
    if (status < 0 || std::isnan(pmRA_radPerYr))
        ra2 = dec2 = std::numeric_limits<double>::quiet_NaN();
    const double c = std::cos(dec2);
    return PosCartesian<Km>(distance_km * c * std::cos(ra2), distance_km * c * std::sin(ra2),
                            distance_km * std::sin(dec2));
}

} // namespace orvel
