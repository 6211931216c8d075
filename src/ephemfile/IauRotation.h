#pragma once
// IauRotation: the orientation of a body from the IAU rotational elements of
// a text kernel (pole right ascension and declination, prime meridian, and
// their nutation-precession terms).

#include "Epoch.h"

#include <string>
#include <vector>

namespace orvel::ephemfile::internal {

/// The constants of a handle, by name (null when absent).
class ConstantLookup {
public:
    virtual ~ConstantLookup() = default;
    virtual const std::vector<double>* find(const std::string& name) const = 0;
};

/// Euler angles (RA + 90 deg, 90 deg - Dec, W) of body at TDB date t, in
/// radians, W reduced to [0, 360) deg; with withRate also their rates in
/// rad/s in out[3..5]. With d days and T Julian centuries from J2000 TDB:
///   RA  = RA0 + RA1 T + RA2 T^2 + sum a_i sin(theta_i)   (BODYnnn_POLE_RA, _NUT_PREC_RA)
///   Dec = DE0 + DE1 T + DE2 T^2 + sum d_i cos(theta_i)   (BODYnnn_POLE_DEC, _NUT_PREC_DEC)
///   W   = W0 + W1 d + W2 d^2 + sum w_i sin(theta_i)      (BODYnnn_PM, _NUT_PREC_PM)
/// theta_i = A_i + B_i T (+ ... when BODYbbb_MAX_PHASE_DEGREE is given) from
/// BODYbbb_NUT_PREC_ANGLES, with bbb = nnn / 100 for 100 <= nnn <= 999 and
/// bbb = nnn otherwise; missing terms are 0. All elements in degrees.
/// Returns false when the body has no pole and prime meridian; throws
/// std::runtime_error for inconsistent elements (more amplitudes than phase
/// angles, another epoch or frame of the constants).
/// Method: the IAU WG on Cartographic Coordinates and Rotational Elements
/// model (Archinal et al. 2011), as stored in NAIF text PCK files.
bool iauEulerAngles(int body, const Epoch& t, bool withRate, const ConstantLookup& constants, double* out);

} // namespace orvel::ephemfile::internal
