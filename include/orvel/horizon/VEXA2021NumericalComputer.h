#pragma once
// VEXA2021NumericalComputer: the ray tracing of "Refraction-VEXA2021-Numerical".
//
// refraction_num<Integrator>(zd, h, P, t, lambda, RH) traces the ray that an
// observer h km above the ellipsoid receives at the apparent zenith distance
// zd (degrees) through a layered standard atmosphere (sea-level pressure P
// hPa, temperature t degrees Celsius, relative humidity RH 0 to 1, the same
// at every height, wavelength lambda micrometres) up to 120 km, and returns
// the refraction in degrees.
// Notes:
// 1. State (ray height km, its slope against the horizontal distance along
//    the sphere of radius RE); the invariant n r cos e fixes the curvature.
//    dn/dz is a 4th-order difference over +-0.05 and +-0.1 km.
// 2. Steps: the straight path to 120 km in 5-km pieces, each of length
//    5 sin(zd) km (about 25 at the zenith, 249 at the horizon).
// 3. Below 0 km the lowest layer is extrapolated (the difference quotient
//    samples 0.1 km under a sea-level observer).
// 4. NaN for an observer above 120 km and for a ray that dives more than
//    1 km under the surface. Integrator failures propagate.
// Integrator: OdeDopri8 (tolerance 1e-10, largest step the piece) or
// OdeBulirsch1966 (one extrapolated step per piece).
// Accuracy: within 0.01" of SciPy's DOP853 (rtol 1e-10) on the same
// equations at 45 and 80 degrees, 0.01' at the horizon.

namespace orvel {

class VEXA2021NumericalComputer {
public:
    /// RE: the Earth's equatorial radius, km.
    explicit VEXA2021NumericalComputer(double equatorialRadius_km) : RE_(equatorialRadius_km) {}

    /// The refraction in degrees (see the file comment).
    template <class Integrator>
    double refraction_num(double zenithDistance_deg, double height_km, double pressure_hPa,
                          double temperature_C, double waveLength_um, double relativeHumidity) const;

    /// The refractive index at the height z (km above the ellipsoid) of the
    /// atmosphere with these sea-level conditions; 1 above 100 km
    /// geopotential.
    double refractiveIndex(double height_km, double pressure_hPa, double temperature_C, double waveLength_um,
                           double relativeHumidity) const;

private:
    double RE_;
};

} // namespace orvel
