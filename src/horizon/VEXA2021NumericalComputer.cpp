/*
 * Computes atmospheric refraction by following a light ray from the observer up to 120 km and
 * comparing its final direction with the one it started in. refraction_num integrates height and
 * slope of the ray in pieces, with one of two integrators chosen by template argument. At each
 * step it asks refractiveIndex for the index at a height; that carries the surface temperature and
 * pressure up through the layers of a standard atmosphere and passes the result to indexOfAir.
 */
#include "orvel/horizon/VEXA2021NumericalComputer.h"

#include <cmath>
#include <limits>
#include <vector>

#include "orvel/search/OdeBulirsch1966.h"
#include "orvel/search/OdeDopri8.h"

namespace orvel {

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kGasConstantDryAir = 287.0668254872512; // J / (kg K)
constexpr double kTopOfRay_km = 120.0;
constexpr double kPiece_km = 5.0;

// The lapse rate is the change going up, negative where air cools. Each base must equal the top
// before it, because temperature and pressure are carried from layer to layer.
struct Layer {
    double base_km; // geopotential
    double top_km;
    double lapseRate_KPerKm;
};
// The standard atmosphere up to 100 km geopotential.
constexpr Layer kLayers[] = {{0, 11, -6.5}, {11, 20, 0},    {20, 32, 1.0},    {32, 47, 2.8},
                             {47, 51, 0},   {51, 71, -2.8}, {71, 84.8, -2.0}, {84.8, 100, 0}};

// Saturation vapour pressure (Pa) over water at T kelvin; 0 at or below 150 K.
double saturationVapourPressure_Pa(double T_K) {
    // The negated test sends a NaN here as well.
    if (!(T_K > 150.0))
        return 0.0;
    return std::exp(1.2378847e-5 * T_K * T_K - 0.019121316 * T_K + 33.93711047 - 6343.1645 / T_K);
}

// The refractive index of moist air at p (Pa) and t (degrees Celsius).
double indexOfAir(double p_Pa, double t_C, double relativeHumidity, double waveLength_um) {
    const double T = t_C + 273.15;
    const double q = p_Pa / 100.0;
    // At 10 hPa and below, the index follows density alone, without humidity or wavelength. The
    // divisor is the density of dry air at 1013.25 hPa and 288.15 K, where the index would be
    // 1.000277.
    if (q <= 10.0)
        return 1.0 + (p_Pa / T / kGasConstantDryAir) * 0.0002771169999999934 / 1.2249404658855134;
    const double f = 1.00062 + 3.14e-6 * q + 5.6e-7 * t_C * t_C;
    // The share of water vapour in the air. Humidity is a fraction, not a percentage: 0.5 at 15
    // degrees and 1013.25 hPa gives about 0.0084.
    const double xw = f * relativeHumidity * saturationVapourPressure_Pa(T) / (100.0 * q);
    const double s2 = 1.0 / (waveLength_um * waveLength_um);
    const double qT = q / T;
    const double Z = 1.0 -
                     qT * (1.58123e-4 - 2.9331e-6 * t_C + 1.1043e-8 * t_C * t_C +
                           (5.707e-4 - 2.051e-6 * t_C) * xw + (1.9898e-2 - 2.376e-4 * t_C) * xw * xw) +
                     qT * qT * (1.83e-7 - 7.65e-5 * xw * xw);
    const double na = 1.0 + 1e-8 * (5792105.0 / (238.0185 - s2) + 167917.0 / (57.362 - s2));
    const double nw =
        1.0 + 1e-8 * 1.022 * (295.235 + 2.6422 * s2 - 0.03238 * s2 * s2 + 0.004028 * s2 * s2 * s2);
    // Dry air and vapour each add their refractivity, scaled from a reference state to the actual
    // density. For dry air at 1013.25 hPa and 288.15 K the scale is 1.
    return 1.0 + (na - 1.0) * ((1.0 - xw) * q / 1013.25 * 288.15 / T * 0.9995922115359966 / Z) +
           (nw - 1.0) * (q * xw / 13.33 * 293.15 / T * 0.9992823204184842 / Z);
}

// One integration piece of each integrator, its state carried between pieces.
struct Dopri8Piece {
    std::vector<double> work = std::vector<double>(2, 0.0);
    double h;
    explicit Dopri8Piece(double step) : h(step) {}
    void advance(const OdeFunction& f, std::vector<double>& y, double& x, double step, double end) {
        // Built for each piece because its last value, the absolute end of the piece, changes.
        std::vector<double> control{1e-10, step, end};
        OdeDopri8().integrateFunction<double>(f, 2, y, x, work, h, control);
    }
};

struct Bulirsch1966Piece {
    std::vector<double> work = std::vector<double>(2, 0.0);
    std::vector<double> scale = std::vector<double>(2, 0.0);
    explicit Bulirsch1966Piece(double) {}
    void advance(const OdeFunction& f, std::vector<double>& y, double& x, double step, double) {
        // The step starts afresh at the piece length, while work and scale keep their contents.
        double h = step;
        OdeBulirsch1966().integrateFunction<double>(f, 2, y, x, work, h, scale);
    }
};

// Left undefined, so an integrator without a specialization fails to compile.
template <class Integrator> struct PieceOf;
template <> struct PieceOf<OdeDopri8> { using type = Dopri8Piece; };
template <> struct PieceOf<OdeBulirsch1966> { using type = Bulirsch1966Piece; };

} // namespace

double VEXA2021NumericalComputer::refractiveIndex(double z_km, double pressure_hPa, double temperature_C,
                                                  double waveLength_um, double relativeHumidity) const {
    // Turns geometric into geopotential height, the scale of the layers, to first order in z /
    // RE_.
    const double H = z_km * (1.0 - z_km / RE_);
    if (H > 100.0)
        return 1.0;
    const double psi0 = saturationVapourPressure_Pa(temperature_C + 273.15);
    double t = temperature_C;
    double p = 100.0 * pressure_hPa;
    // Crosses whole layers until the one that holds H, which is crossed in part. For H = 15 from
    // 15 degrees, the first layer gives -56.5 over 11 km and the second keeps that over 4 km. A
    // height below 0 stays in the first layer with a negative span.
    for (std::size_t i = 0; i < std::size(kLayers); ++i) {
        const Layer& layer = kLayers[i];
        const bool last = layer.top_km >= H;
        const double span = (last ? H : layer.top_km) - layer.base_km;
        if (layer.lapseRate_KPerKm != 0.0) {
            const double L = layer.lapseRate_KPerKm;
            const double next = t + L * span;
            // The exponent of the pressure law, about 5.256 for -6.5 K per km; 9806.65 includes
            // the factor from kilometres to metres.
            const double k = 9806.65 / (-L * kGasConstantDryAir);
            const double rho = (next + 273.15) / (t + 273.15);
            double pNext = p * std::pow(rho, k);
            // Water vapour corrects the pressure in the lowest layer only. The term vanishes in
            // dry air and at height 0, where rho is 1.
            if (i == 0)
                pNext -= (psi0 * relativeHumidity * 0.37801025428556634 * k / (20.0 - k)) *
                         (std::pow(rho, 20.0) - std::pow(rho, k));
            t = next;
            p = pNext;
        } else {
            // The isothermal form; the power law would divide by a zero lapse rate.
            p *= std::exp(-9.80665 * 1000.0 * span / ((t + 273.15) * kGasConstantDryAir));
        }
        if (last)
            break;
    }
    return indexOfAir(p, t, relativeHumidity, waveLength_um);
}

// Returns the refraction in degrees for a ray seen at zenith distance zd_deg from height h_km, or
// NaN if the ray cannot be followed.
template <class Integrator>
double VEXA2021NumericalComputer::refraction_num(double zd_deg, double h_km, double P_hPa, double t_C,
                                                 double lambda_um, double RH) const {
    if (!(h_km <= kTopOfRay_km))
        return kNaN; // no straight path up to the top of the ray from there
    const double e = (90.0 - zd_deg) * kDegToRad;
    const double zr = zd_deg * kDegToRad;
    const double RE = RE_;
    auto n = [&](double z) { return refractiveIndex(z, P_hPa, t_C, lambda_um, RH); };
    // In spherical layers, index times radius times cosine of elevation stays constant along a
    // ray, so its value at the observer serves the whole path.
    const double K = n(h_km) * (RE + h_km) * std::cos(e);
    const double K2 = K * K;
    const double rTop = RE + kTopOfRay_km;
    const double rc = (RE + h_km) * std::cos(e);
    // The length of the straight line up to 120 km, cut into 5 km pieces, plus one for the
    // remainder: 1243 km gives 249.
    const auto pieces =
        static_cast<long>((-(RE + h_km) * std::sin(e) + std::sqrt(rTop * rTop - rc * rc)) / kPiece_km) + 1;
    // The horizontal part of a piece: 5 km at the horizon, 2.5 km at a zenith distance of 30
    // degrees.
    const double dx = kPiece_km * std::sin(zr);

    const OdeFunction rhs = [&](std::uint64_t, double, const std::vector<double>& y,
                                std::vector<double>& dy) {
        const double z = y[0];
        const double nz = n(z);
        // A five-point central difference with a spacing of 0.05 km; the divisor is 12 times that.
        const double dndz =
            (8.0 * (n(z + 0.05) - n(z - 0.05)) + (n(z - 0.1) - n(z + 0.1))) / 0.6000000000000001;
        const double r = RE + z;
        dy[0] = y[1];
        dy[1] = (r / (RE * RE)) * (nz * dndz * r * r * r / K2 + 2.0 * nz * nz * r * r / K2 - 1.0);
    };
    // Height and slope against x, the distance measured along the surface; this is why the slope
    // is scaled by (RE + h) / RE.
    std::vector<double> y{h_km, (h_km + RE) * std::tan(e) / RE};
    double x = 0.0;
    typename PieceOf<Integrator>::type piece(dx);
    for (long i = 1; i <= pieces; ++i) {
        // The end is i * dx instead of a running sum, which would collect rounding errors.
        piece.advance(rhs, y, x, dx, static_cast<double>(i) * dx);
        if (y[0] < -1.0)
            return kNaN; // the ray went under the surface
    }
    // A straight ray gains as much elevation as the angle x / RE it crosses at the Earth's centre,
    // which would give 0. What remains is the bending.
    return (x / RE - std::atan(y[1] * RE / (y[0] + RE)) + e) * kRadToDeg;
}

template double VEXA2021NumericalComputer::refraction_num<OdeDopri8>(double, double, double, double, double,
                                                                     double) const;
template double VEXA2021NumericalComputer::refraction_num<OdeBulirsch1966>(double, double, double, double,
                                                                           double, double) const;

} // namespace orvel
