// Cartesian <-> celestiodetic conversions, planetographic longitudes and the
// ray-ellipsoid intersection.

#include "orvel/coordinates/CelestiodeticConversion.h"

#include <cmath>

namespace orvel {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWgs84A_km = 6378.137;
constexpr double kWgs84F = 0.0033528106647474805; // 1 / 298.257223563

// One Newton step on g(phi) = r sin(phi) - z cos(phi) - e2 N(phi) sin(phi) cos(phi), which vanishes when
// (r, z) lies on the ellipsoid normal at the latitude phi (N the prime-vertical radius). Near the root g'
// is close to the distance from the centre of curvature, never small for the points of interest.
double refineLatitude(double phi, double r, double z, double a, double e2) noexcept {
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const double w2 = 1.0 - e2 * s * s;
    const double w = std::sqrt(w2);
    const double n = a / w;
    const double g = r * s - z * c - e2 * n * s * c;
    const double dn = a * e2 * s * c / (w2 * w); // dN/dphi
    const double dg = r * c + z * s - e2 * (dn * s * c + n * (c * c - s * s));
    return phi - g / dg;
}

// The component t along p of the point where the ray from the centre along (p, u, w) meets the ellipsoid of
// semi-axes ap, au, aw; the ray enters through the ratios u / p and w / p, so p is taken as a large component.
// The point's other components are u t / p and w t / p.
double surfaceComponent(double p, double ap, double u, double au, double w, double aw) noexcept {
    const double ur = u / (au * p);
    const double wr = w / (aw * p);
    const double t = 1.0 / std::sqrt(ur * ur + wr * wr + 1.0 / (ap * ap));
    return p < 0.0 ? -t : t;
}

} // namespace

CelestiodeticFrameProperty makeCelestiodeticFramePropertyWGS84() noexcept {
    CelestiodeticFrameProperty e;
    e.equatorialRadius = ScalarQuantity<double, Km>(kWgs84A_km);
    e.flattening = kWgs84F;
    e.name = "WGS84";
    e.body = NaifIdBody(399);
    return e;
}

CelestiodeticFrameProperty makeCelestiodeticFrameProperty(NaifIdBody body, double r1_km, double /*r2_km*/,
                                                          double r3_km) noexcept {
    CelestiodeticFrameProperty e;
    e.equatorialRadius = ScalarQuantity<double, Km>(r1_km);
    e.flattening = (r1_km - r3_km) / r1_km;
    e.name = "BodyFixed";
    e.body = body;
    return e;
}

void convertCartesianToCelestiodetic(const PosCartesian<Km>& p, double a, double f,
                                     std::tuple<double, double, double>& out) noexcept {
    const double x = p.x();
    const double y = p.y();
    const double z = p.z();
    const double r = std::sqrt(x * x + y * y);
    double b = a - f * a;

    if (r == 0.0) {
        out = std::make_tuple(0.0, z < 0.0 ? -kPi / 2 : kPi / 2, std::fabs(z) - b);
        return;
    }
    const double lon = std::atan2(y, x);
    if (z == 0.0) {
        out = std::make_tuple(lon, 0.0, r - a);
        return;
    }
    if (z < 0.0)
        b = -b; // a NaN z keeps b positive and runs through to a NaN result

    // Borkowski (1989): the latitude from the root t of a quartic, by the closed form of its resolvent cubic.
    const double a2mb2 = a * a - b * b;
    const double E = (b * z - a2mb2) / (a * r);
    const double F = (b * z + a2mb2) / (a * r);
    const double P = (E * F + 1.0) * 4.0 / 3.0;
    const double Q = (E * E - F * F) * 2.0;
    const double D = P * P * P + Q * Q;
    const double sqrtD = std::sqrt(D);
    const double v = std::pow(sqrtD - Q, 1.0 / 3.0) - std::pow(sqrtD + Q, 1.0 / 3.0);
    const double G = (std::sqrt(E * E + v) + E) / 2.0;
    const double t = std::sqrt(G * G + (F - v * G) / (2.0 * G - E)) - G;
    double phi = std::atan((1.0 - t * t) * a / (2.0 * b * t));

    // The closed form cancels digits near the poles and the equator; one Newton step restores them.
    const double e2 = f * (2.0 - f);
    phi = refineLatitude(phi, r, z, a, e2);
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const double h = r * c + z * s - a * std::sqrt(1.0 - e2 * s * s);
    out = std::make_tuple(lon, phi, h);
}

void convertCartesianToCelestiodetic(const PosCartesian<Km>& p, const CelestiodeticFrameProperty& e,
                                     PosCelestiodetic<Radian, Radian, Km>& out) noexcept {
    std::tuple<double, double, double> llh;
    convertCartesianToCelestiodetic(p, e.equatorialRadius.data(), e.flattening, llh);
    out = PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(std::get<0>(llh), std::get<1>(llh), std::get<2>(llh)), e);
}

void convertCelestiodeticToCartesian(const PosCelestiodetic<Radian, Radian, Km>& q,
                                     PosCartesian<Km>& out) noexcept {
    const double a = q.frameProperty.equatorialRadius.data();
    const double omf = 1.0 - q.frameProperty.flattening;
    const double lambda = q.lon();
    const double phi = q.lat();
    const double h = q.height();
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const double d = std::sqrt(omf * omf * s * s + c * c);
    const double n = a / d;
    out = PosCartesian<Km>((n + h) * c * std::cos(lambda), (n + h) * c * std::sin(lambda),
                           (omf * omf * n + h) * s);
}

void intersectDirectionWithEllipsoid(const PosCartesian<Km>& d, double a, double f,
                                     std::tuple<double, double, double>& out) noexcept {
    const double x = d.x();
    const double y = d.y();
    const double z = d.z();
    const double b = a * (1.0 - f);
    const double length = std::sqrt(x * x + y * y + z * z);
    double px, py, pz;
    if (std::fabs(z) < 0.001 * length) {
        // Close to the equatorial plane: divide by the larger of x and y.
        if (std::fabs(x) > std::fabs(y)) {
            px = surfaceComponent(x, a, y, a, z, b);
            py = y * px / x;
            pz = z * px / x;
        } else {
            py = surfaceComponent(y, a, x, a, z, b);
            px = x * py / y;
            pz = z * py / y;
        }
    } else {
        // Also for a NaN component and a zero direction (0 / 0 gives NaN).
        pz = surfaceComponent(z, b, x, a, y, a);
        px = x * pz / z;
        py = y * pz / z;
    }
    const double rho2 = px * px + py * py;
    const double lon = rho2 != 0.0 ? std::atan2(py, px) : 0.0;
    const double lat = pz != 0.0 ? std::atan2(pz, std::sqrt(rho2)) : 0.0;
    out = std::make_tuple(lon, lat, std::sqrt(rho2 + pz * pz));
}

void convertReducedLatitudeToCelestiodeticLatitude(const ScalarQuantity<double, Radian>& beta,
                                                   const CelestiodeticFrameProperty& e,
                                                   ScalarQuantity<double, Radian>& out) noexcept {
    out = ScalarQuantity<double, Radian>(std::atan(std::tan(beta.data()) / (1.0 - e.flattening)));
}

void convertCelestiodeticToPlanetographic(const PosCelestiodetic<Radian, Radian, Km>& q, bool longitudeDirect,
                                          PosPlanetographic<Radian, Radian, Km>& out) noexcept {
    const double lon = longitudeDirect ? -q.lon() : q.lon();
    out = PosPlanetographic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon, q.lat(), q.height()), q.frameProperty);
}

bool isPlanetographicLongitudeDirect(NaifIdBody body, double rotationRate) noexcept {
    if (body.id == 10 || body.id == 399 || body.id == 301)
        return false;
    return rotationRate >= 0.0;
}

} // namespace orvel
