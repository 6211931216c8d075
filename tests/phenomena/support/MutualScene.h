#pragma once
// The scene of the mutual phenomena tests and the geometry their expected
// values come from: two satellites (Io- and Europa-like) on exact circles,
// the Earth 0.17 deg above their plane and the Sun 90 deg away in longitude
// and 0.23 deg above it, so that the projected paths cross at a non-zero
// impact and eclipses and occultations fall apart.
//
// MutualGeometry solves the contacts from the circles, not from the
// library's equations:
// - occultation: the separation of the two disks seen from the Earth's
//   centre (each satellite dated back by its light time) equals the sum of
//   their apparent radii less the parallax of one Earth radius between them
//   (the outer contacts are those of the whole Earth);
// - eclipse: the eclipsed satellite touches the penumbral cone of the Sun
//   and the eclipsing satellite (the eclipsing one dated back by the light
//   time between them), seen |satellite - Earth| / c later.

#include "phenomena/support/SatelliteScene.h"

#include <cstddef>

namespace orvel::test {

/// Satellites 501 (phase 0.3 rad) and 502 (phase 2 rad), 10 days of records.
SatelliteSceneSpec mutualSceneSpec();

class MutualGeometry {
public:
    static constexpr double kSunRadius_km = 696000.0;
    static constexpr double kEarthRadius_km = 6378.137;

    explicit MutualGeometry(const SatelliteScene& scene) : scene_(scene), spec_(scene.spec()) {}

    /// Index in the scene of satellite 501 or 502.
    std::size_t index(NaifIdBody id) const { return static_cast<std::int32_t>(id) == 501 ? 0 : 1; }
    double radius(std::size_t i) const { return spec_.satellites[i].satelliteRadius_km; }
    /// Satellite i about the planet at TDB date t (days), km.
    Vec3 sat(std::size_t i, double t) const { return scene_.satelliteFromPlanet(i, t); }
    /// Days.
    static double lightTime(const Vec3& a, const Vec3& b);
    /// Where satellite i was when the light that reaches `to` at t left it.
    Vec3 emitted(std::size_t i, const Vec3& to, double t) const;
    /// Separation minus the sum of the apparent radii seen from the Earth's centre at t (rad).
    double occultationMargin(std::size_t covered, std::size_t covering, double t) const;
    /// The same for the point of the Earth's surface best placed: moving the observer by the Earth's
    /// radius across the line of sight moves the nearer satellite against the farther one by
    /// a (1/d1 - 1/d2).
    double occultationMarginWholeEarth(std::size_t covered, std::size_t covering, double t) const;
    /// Apparent separation of the centres seen from the Earth's centre at t (rad).
    double separation(std::size_t covered, std::size_t covering, double t) const;
    /// Distance of the eclipsed satellite's centre from the shadow axis minus the penumbral radius there
    /// minus its own radius (km), t at the satellites.
    double eclipseMargin(std::size_t covered, std::size_t covering, double t) const;
    /// The date the Earth sees what happens at the covered satellite at t.
    double observedEclipse(std::size_t covered, double t) const;

private:
    const SatelliteScene& scene_;
    const SatelliteSceneSpec& spec_;
};

} // namespace orvel::test
