/*
 * Builds a planet-centred scene of two circling satellites and measures how near they come to
 * hiding or shadowing each other. The occultation and eclipse margins are zero at outer contact
 * and negative during overlap. Occultation margins take t at the Earth and date both satellites
 * back; the eclipse margin takes t at the covered satellite, and observedEclipse converts that
 * date to the Earth's.
 */
#include "phenomena/support/MutualScene.h"

#include <cmath>

namespace orvel::test {

namespace {
constexpr double kDay = 86400.0;
constexpr double kEarthLat = 0.003;
constexpr double kSunLat = 0.004;
} // namespace

SatelliteSceneSpec mutualSceneSpec() {
    SatelliteSceneSpec spec;
    CircularSatellite a;
    a.id = 501;
    a.radius_km = 421700.0;
    a.satelliteRadius_km = 1821.5;
    a.albedo = 0.6;
    a.phase_rad = 0.3;
    CircularSatellite b;
    b.id = 502;
    b.radius_km = 671100.0;
    b.satelliteRadius_km = 1560.8;
    b.albedo = 0.5;
    b.phase_rad = 2.0;
    // Order matters: index() maps 501 to 0 and any other id to 1.
    spec.satellites = {a, b};
    const auto at = [](double d, double lon, double lat) {
        return Vec3{d * std::cos(lat) * std::cos(lon), d * std::cos(lat) * std::sin(lon), d * std::sin(lat)};
    };
    spec.sun_km = at(7.8e8, M_PI / 2.0, kSunLat);
    spec.earth_km = at(6.3e8, 0.0, kEarthLat);
    spec.days = 10.0;
    return spec;
}

double MutualGeometry::lightTime(const Vec3& a, const Vec3& b) {
    return norm(sub(a, b)) / SatelliteScene::kClight / kDay;
}

Vec3 MutualGeometry::emitted(std::size_t i, const Vec3& to, double t) const {
    double te = t;
    // The light time depends on the position sought, so each pass refines te; satellites move
    // slowly against light, so this converges fast.
    for (int k = 0; k < 6; ++k)
        te = t - lightTime(sat(i, te), to);
    return sat(i, te);
}

double MutualGeometry::occultationMargin(std::size_t covered, std::size_t covering, double t) const {
    const Vec3 e = spec_.earth_km;
    const Vec3 u = sub(emitted(covered, e, t), e);
    const Vec3 v = sub(emitted(covering, e, t), e);
    // atan2 keeps its precision at tiny angles, where acos would lose digits. Swapping the
    // satellites gives the same margin, so it doesn't tell which is in front.
    const double sep = std::atan2(norm(cross(u, v)), dot(u, v));
    return sep - std::asin(radius(covered) / norm(u)) - std::asin(radius(covering) / norm(v));
}

double MutualGeometry::occultationMarginWholeEarth(std::size_t covered, std::size_t covering,
                                                   double t) const {
    const Vec3 e = spec_.earth_km;
    const double d1 = norm(sub(emitted(covered, e, t), e));
    const double d2 = norm(sub(emitted(covering, e, t), e));
    return occultationMargin(covered, covering, t) - kEarthRadius_km * std::abs(1.0 / d2 - 1.0 / d1);
}

double MutualGeometry::separation(std::size_t covered, std::size_t covering, double t) const {
    // 6.3e8 repeats the Earth distance in mutualSceneSpec; change both together.
    return occultationMargin(covered, covering, t) + std::asin(radius(covered) / 6.3e8) +
           std::asin(radius(covering) / 6.3e8);
}

double MutualGeometry::eclipseMargin(std::size_t covered, std::size_t covering, double t) const {
    const Vec3 s = sat(covered, t);
    const Vec3 c = emitted(covering, s, t);
    const Vec3 sun = spec_.sun_km;
    const Vec3 axis = scale(sub(c, sun), 1.0 / norm(sub(c, sun)));
    const double along = dot(sub(s, c), axis);
    // Sunward of the covering satellite there is no shadow, so a huge positive margin is returned.
    if (along <= 0)
        return 1e9;
    const double rho = norm(sub(sub(s, c), scale(axis, along)));
    // Penumbral tangents cross between the Sun and the satellite, so the radii add: with 501
    // covering, 697821.5 / 7.8e8 is about 0.0009.
    const double sinF = (kSunRadius_km + radius(covering)) / norm(sub(c, sun));
    const double cosF = std::sqrt(1.0 - sinF * sinF);
    return rho - (along * sinF / cosF + radius(covering) / cosF + radius(covered));
}

double MutualGeometry::observedEclipse(std::size_t covered, double t) const {
    return t + lightTime(sat(covered, t), spec_.earth_km);
}

} // namespace orvel::test
