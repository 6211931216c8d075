// The two refraction models that integrate through a model atmosphere.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "orvel/engine/Orvel.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/horizon/RefractionModels.h"
#include "orvel/horizon/VEXA2021NumericalComputer.h"
#include "orvel/search/Integral.h"
#include "orvel/search/OdeBulirsch1966.h"
#include "orvel/search/OdeDopri8.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"

namespace orvel {

namespace {

// Computes astronomical refraction, in radians, by integrating along the bent ray through a model
// atmosphere. One model does the quadrature here: it builds refractive index profiles for a
// troposphere and a stratosphere, solves for the ray's radius at each zenith angle by Newton's
// method, and adds two Simpson integrals that meet at the tropopause. The other converts units and
// hands the work to a numerical computer, with the ODE integrator chosen by name from the
// configuration. Both return zero at the zenith before they look up the observer's site.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// Simpson's rule over 128 panels of two steps.
constexpr int kPanels = 128;
// Running out of evaluations leaves the radius NaN, and that NaN carries through the sum to the
// returned refraction.
constexpr int kNewtonEvaluations = 50;

// The observer's geodetic latitude (radians) and height (km).
void siteOf(const Orvel& engine, const Observer& observer, double& lat_rad, double& height_km) {
    Place::Celestiodetic site;
    observer.place.getPosCelestiodetic(engine.dataManager, site);
    PosCelestiodeticRaw<Radian, Radian, Km> radians;
    radians.convertFrom(site);
    lat_rad = radians.lat();
    height_km = radians.height();
}

} // namespace

// Integrates r n' / (n + r n') over the zenith angle, with n' = dn/dr; this form stays finite
// where the ray is horizontal. The constant a, rStart and the atmosphere callback must share one
// length unit, metres for the caller below.
double RefractionHohenkerk1985::computeRefractionIntegral(
    double a, const std::function<void(double r, double& n, double& dndr)>& atmosphere, double z0, double z1,
    double rStart) const {
    double start = rStart;
    // The radius of the ray at the zenith angle zeta, and the integrand there.
    auto integrand = [&](double zeta) {
        double r = start;
        double n = 0.0;
        double dndr = 0.0;
        // In a spherically layered atmosphere r n sin(zeta) keeps the value a along the ray, so
        // the radius is the root of r n(r) = a / sin(zeta).
        const double target = a / std::sin(zeta);
        double found = kNaN;
        for (int i = 0; i < kNewtonEvaluations; ++i) {
            atmosphere(r, n, dndr);
            const double f = r * n - target;
            const double fp = n + r * dndr;
            if (std::fabs(f) < 0.001 && std::fabs(r) < 1.0) {
                found = r;
                break;
            }
            // A nearly flat r n(r) would make the Newton step blow up, so the search gives up with
            // NaN.
            if (std::fabs(fp) < 1e-10)
                break;
            const double next = r - f / fp;
            // Accepts once the step f / fp is shorter than a thousandth of r, and keeps the radius
            // after that step.
            if (std::fabs(f) < 0.001 * std::fabs(r * fp)) {
                found = next;
                break;
            }
            r = next;
        }
        if (std::isnan(found))
            return kNaN;
        // The next angle starts its search from this root, which is close by because the angles
        // are visited in order. This shared state ties the integrand to sequential calls.
        start = found;
        // n and dndr still belong to the radius before the last step, so they are evaluated again.
        atmosphere(found, n, dndr);
        return found * dndr / (n + found * dndr);
    };
    const IntegralSimpson<double> simpson(kPanels);
    // Half a panel: 128 panels make 256 steps and 257 integrand values, as each panel reuses the
    // last value of the one before.
    const double h = (z1 - z0) / (2 * kPanels);
    double sum = 0.0;
    double f0 = integrand(z0);
    for (int i = 0; i < kPanels; ++i) {
        const double f1 = integrand(z0 + (2 * i + 1) * h);
        const double f2 = integrand(z0 + (2 * i + 2) * h);
        sum += simpson.computeIntervalIntegral({f0, f1, f2});
        f0 = f2;
    }
    return h * simpson.getStepSizeFactor() * sum;
}

ScalarQuantity<double, Radian> RefractionHohenkerk1985::computeRefraction(ScalarQuantity<double, Radian> zIn,
                                                                          const Observer& observer,
                                                                          Orvel& engine,
                                                                          const AppliedModel&) const {
    const double z = zIn.data();
    if (z == 0.0)
        return ScalarQuantity<double, Radian>(0.0);
    const RefractionHohenkerk1985ConfigData& c = config_;
    double phi = 0.0;
    double height_km = 0.0;
    siteOf(engine, observer, phi, height_km);
    // The model has a troposphere below the observer only up to the tropopause,
    // and a stratosphere only when the top lies above it.
    if (!(height_km <= c.tropopauseHeight_km) || !(c.negligibleRefractionHeight_km > c.tropopauseHeight_km))
        return ScalarQuantity<double, Radian>(kNaN);
    const double hm = 1000.0 * height_km;
    // Kilometres become metres here, and the radii r0, rt and rs below are metres from the centre
    // of a sphere with the equatorial radius.
    const double s = 1000.0 * engine.getCelestiodeticFrameProperty(399).equatorialRadius.data();

    const double T0 = 273.15 + c.temperature_C;
    const double P = c.pressure_hPa;
    const double lambda2 = c.waveLength_um * c.waveLength_um;
    // Kelvin per metre: 6.5 K/km becomes 0.0065. It must not be zero, since gamma divides by it.
    const double alpha = 0.001 * c.temperatureLapseRate_KPerKm;
    const double delta = c.exponentOfTemperature;
    // The humidity is a fraction, not a percentage: at 15 C the power is about 16.8, so 0.5 gives
    // about 8.4 hPa.
    const double Pw0 = c.relativeHumidity * std::pow(T0 / 247.1, 18.36);
    const double gb = 9.784 * (1.0 - 0.0026 * std::cos(2.0 * phi) - 2.8e-7 * hm);
    const double A = (287.604 + 1.6288 / lambda2 + 0.0136 / (lambda2 * lambda2)) * 0.2695780903034789;
    const double gamma = gb * 28.966 / (8314.36 * alpha);
    const double W = Pw0 * 0.3780294137954845 * gamma / (delta - gamma);
    const double C3 = (gamma - 1.0) * alpha * A * 1e-6 * (P + W) / (T0 * T0);
    const double C4 = (delta - 1.0) * alpha * 1e-6 * (A * W + 11.2684 * Pw0) / (T0 * T0);
    const double r0 = s + hm;
    const double rt = s + 1000.0 * c.tropopauseHeight_km;
    const double rs = s + 1000.0 * c.negligibleRefractionHeight_km;

    // Temperature falls linearly with radius, and dndr is the exact derivative of n. A change to
    // one formula needs the matching change in C3 or C4.
    auto troposphere = [&](double r, double& n, double& dndr) {
        const double T = T0 - alpha * (r - r0);
        const double tau = T / T0;
        const double tg = std::pow(tau, gamma);
        const double td = std::pow(tau, delta);
        n = 1.0 + 1e-6 * (A * ((P + W) * tg - W * td) - 11.2684 * Pw0 * td) / T;
        dndr = -C3 * std::pow(tau, gamma - 2.0) + C4 * std::pow(tau, delta - 2.0);
    };
    const double no = 1.0 + 1e-6 * (A * P - 11.2684 * Pw0) / T0;
    double nt = 0.0;
    double dndrt = 0.0;
    // The stratosphere starts from the troposphere's index at rt, which keeps n continuous there.
    troposphere(rt, nt, dndrt);
    const double Tt = T0 - alpha * (rt - r0);
    // Temperature stays at Tt above the tropopause, so n - 1 decays exponentially. For Tt = 216.65
    // K, B is about 1.57e-4 per metre, a fall by a factor e every 6.4 km.
    const double B = gb * 28.966 / (8314.36 * Tt);
    auto stratosphere = [&](double r, double& n, double& dndr) {
        const double e = std::exp(-B * (r - rt));
        n = 1.0 + (nt - 1.0) * e;
        dndr = -B * (nt - 1.0) * e;
    };

    const double a = no * r0 * std::sin(z);
    const double zt = std::asin(a / (rt * nt));
    // The index is taken as 1 at the upper limit rs.
    const double zs = std::asin(a / rs);
    // The slope of n jumps at the tropopause, so each layer gets its own integral and Simpson's
    // rule never straddles the break.
    const double I1 = computeRefractionIntegral(a, troposphere, zt, z, r0);
    const double I2 = computeRefractionIntegral(a, stratosphere, zs, zt, rt);
    // dndr is negative where the index falls with height; the minus sign makes the refraction
    // positive.
    return ScalarQuantity<double, Radian>(-(I1 + I2));
}

ScalarQuantity<double, Radian>
RefractionVEXA2021Numerical::computeRefraction(ScalarQuantity<double, Radian> z, const Observer& observer,
                                               Orvel& engine, const AppliedModel&) const {
    const double zd = z.data() * kRadToDeg;
    if (zd == 0.0)
        return ScalarQuantity<double, Radian>(0.0);
    double phi = 0.0;
    double height_km = 0.0;
    siteOf(engine, observer, phi, height_km);
    // This computer takes the radius in kilometres, as it does the height, unlike the metres used
    // by the model above.
    const VEXA2021NumericalComputer computer(
        engine.getCelestiodeticFrameProperty(399).equatorialRadius.data());
    const RefractionVEXA2021NumericalConfigData& c = config_;
    double r_deg = 0.0;
    // The name must match exactly. As the zenith returns earlier, an unknown name throws only for
    // a nonzero zenith distance.
    if (c.integrator == "Dopri8")
        r_deg = computer.refraction_num<OdeDopri8>(zd, height_km, c.pressure_hPa, c.temperature_C,
                                                   c.waveLength_um, c.relativeHumidity);
    else if (c.integrator == "Bulirsch1966")
        r_deg = computer.refraction_num<OdeBulirsch1966>(zd, height_km, c.pressure_hPa, c.temperature_C,
                                                         c.waveLength_um, c.relativeHumidity);
    else
        throw std::runtime_error("VEXA2021NumericalComputer: Unknown integrator name '" +
                                 utf8Quoted(c.integrator) + "'");
    return ScalarQuantity<double, Radian>(r_deg * kDegToRad);
}

} // namespace orvel
