#pragma once
// Heliocentric osculating elements of a body from its state vector.
//
// getOsculatingElements takes the geometric position and velocity of a body
// relative to the centre of the Sun (BCRF axes, km and km/s, the caller's
// models without light time, deflection, proper direction or refraction),
// rotates them into EclipticJ2000 (the caller's full models) and turns them
// into the two-body elements of mu = GM(Sun) + GM(body), read from the
// ephemeris constants "BODY10_GM" and "BODY<id>_GM" as km^3/s^2.
//
// Element sets (radians, km, km^3/s^2, TT dates):
//   KepEltALKHQP  a, lambda (mean longitude, not wrapped), k = e cos(varpi),
//                 h = e sin(varpi), q = sin(i/2) cos(Omega), p = sin(i/2) sin(Omega), mu;
//   KepEltAEIOOM  a, i, omega, Omega, M, e, mu;
//   KepEltAEIOOT  a, i, omega, Omega, e, mu, T (time of periapsis passage);
//   KepEltSet1    the above with M, the mean motion (degrees per day) and the
//                 period (days, present only when e < 1).
// a is negative for a hyperbola and infinite for a parabola. Degenerate
// geometry (a parabola, a retrograde orbit in the ecliptic, a radial
// trajectory) gives non-finite numbers, never an exception.
//
// Throws: std::runtime_error "getOsculatingElements supports only the frame :
// 'EclipticJ2000' " (final blank) for another frame, after the state was
// obtained and before the gravitational parameters are read; the provider's,
// positions' and rotations' errors unchanged. The vector forms evaluate
// through Orvel::transformVector and leave the result untouched on failure.
//
// Method: the equinoctial elements from (r, v, mu) of the closed form below
// (xyzkhqpn), then the classical sets from them.

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/timescale/JulianDay.h"

#include <optional>
#include <vector>

namespace orvel {

class AppliedModel;
class Orvel;

struct KepEltALKHQP {
    double a_km, lambda_rad, k, h, q, p, mu_km3_s2;
};

struct KepEltAEIOOM {
    double a_km, i_rad, omega_rad, Omega_rad, M_rad; // omega: argument of periapsis; Omega: ascending node
    double e, mu_km3_s2;
};

struct KepEltAEIOOT {
    double a_km, i_rad, omega_rad, Omega_rad;
    double e, mu_km3_s2;
    JulianDay<TT> T; // time of periapsis passage
};

struct KepEltSet1 {
    double a_km, i_rad, omega_rad, Omega_rad, M_rad;
    double e, mu_km3_s2;
    JulianDay<TT> T;
    double meanMotion_deg_day;
    std::optional<double> period_days; // only for e < 1
};

/// a, lambda, k, h, q, p of position P, velocity V and mu (consistent units); NaN propagates, nothing throws.
void xyzkhqpn(const double P[3], const double V[3], double mu, double out[6]);

/// e, i, Omega, omega = varpi - Omega (not wrapped), M = lambda - varpi (wrapped into [-pi, pi) when a > 0).
KepEltAEIOOM toKepEltAEIOOM(const KepEltALKHQP& elements);
/// T = date - M / n: for an ellipse the periapsis passage nearest the date.
KepEltAEIOOT toKepEltAEIOOT(const JulianDay<TT>& date, const KepEltAEIOOM& elements);
KepEltSet1 toKepEltSet1(const JulianDay<TT>& date, const KepEltAEIOOM& elements);

/// The elements of `body` at one TT date in `frame` (EclipticJ2000 only).
void getOsculatingElements(Orvel& engine, const JulianDay<TT>& date, NaifIdBody body, const Frame& frame,
                           const AppliedModel& models, KepEltALKHQP& result);
void getOsculatingElements(Orvel& engine, const JulianDay<TT>& date, NaifIdBody body, const Frame& frame,
                           const AppliedModel& models, KepEltSet1& result);

/// One element set per date, in date order, through the engine's parallel transform.
template <class Elements>
void getOsculatingElements(Orvel& engine, const std::vector<JulianDay<TT>>& dates, NaifIdBody body,
                           const Frame& frame, const AppliedModel& models, std::vector<Elements>& result);

} // namespace orvel
