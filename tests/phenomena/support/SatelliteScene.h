#pragma once
// A planetary system with known geometry for the satellite tests: an SPK
// written by the test (satellites on exact circular orbits in the planet's
// equatorial plane, fitted by Chebyshev series, and optionally the Sun, the
// system barycentre and the Earth as fixed points), a text kernel with the
// radii, GM, albedos, magnitude constants and the planet's pole and
// rotation, and an engine configured on them. The planet is 599 (at its
// barycentre 5); the orbits lie in its equator (by default the BCRF equator).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ephemfile/support/FileWriters.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

namespace orvel::test {

using Vec3 = std::array<double, 3>;

/// One satellite on a circle about the planet: position relative to the
/// system barycentre r (cos u e1 + sin u e2) in the planet's equator,
/// u = phase + 2 pi (t - epoch) / period.
struct CircularSatellite {
    int id = 501;
    double radius_km = 421700.0;
    double phase_rad = 0.0;
    double satelliteRadius_km = 1821.5;
    double albedo = 0.6;
    double magnitudeH = -1.7;
    /// false leaves the satellite out of the text kernel (no radius, albedo or magnitude).
    bool constants = true;
    /// Filled by the scene from the system's GM: 2 pi sqrt(r^3 / GM), seconds.
    double period_s = 0.0;
};

struct SatelliteSceneSpec {
    /// TDB Julian day of the first record and of the zero of the phases.
    double epochJd = 2460000.5;
    double days = 40.0;
    std::vector<CircularSatellite> satellites;
    /// Write the Sun (10), the barycentre (5) and the Earth (399) as fixed
    /// points from the solar-system barycentre; false leaves them to another file.
    bool fixedBodies = true;
    Vec3 planet_km{0.0, 0.0, 0.0};
    Vec3 sun_km{7.8e8, 0.0, 0.0};
    Vec3 earth_km{7.8e8, 0.0, 0.0};
    /// The planet's pole (BCRF, degrees); the orbits lie in its equator,
    /// u counted from the ascending node on the BCRF equator (from the x axis
    /// when the pole is the z axis).
    double poleRa_deg = 0.0;
    double poleDec_deg = 90.0;
    double equatorialRadius_km = 71492.0;
    double flattening = 0.0;
    double gmSystem_km3s2 = 126712764.8;
    /// Record length of the satellites' Chebyshev series (days) and coefficients per record.
    double recordDays = 0.25;
    int coefficients = 16;
};

/// The four satellites used by most tests: Galilean radii, phases spread.
std::vector<CircularSatellite> galileanLikeSatellites();

/// An SPK and a text kernel written from a spec, and an engine on them
/// (plus extra files, e.g. a DE405 SPK, listed before the scene's).
class SatelliteScene {
public:
    explicit SatelliteScene(SatelliteSceneSpec spec, const std::vector<std::string>& extraFiles = {});
    ~SatelliteScene();

    const SatelliteSceneSpec& spec() const { return spec_; }
    Orvel& engine() { return *engine_; }
    const std::string& spkPath() const { return spk_->path(); }
    const std::string& kernelPath() const { return kernel_->path(); }

    /// Satellite relative to the barycentre at a TDB date (exact circle), km.
    Vec3 satelliteFromPlanet(std::size_t index, double tdbJd) const;
    /// Speed of light of the kernel, km/s.
    static constexpr double kClight = 299792.458;

    /// Light time only, with the TT-TDB, orientation and magnitude models.
    AppliedModel lightTimeModels() const;
    /// Geometric positions, with the same service models.
    AppliedModel geometricModels() const;

private:
    SatelliteSceneSpec spec_;
    std::unique_ptr<ephemtest::TempFile> spk_;
    std::unique_ptr<ephemtest::TempFile> kernel_;
    std::unique_ptr<Orvel> engine_;
};

/// Small vector helpers for the expected values of the tests.
inline Vec3 sub(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Vec3 add(const Vec3& a, const Vec3& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Vec3 scale(const Vec3& a, double k) {
    return {a[0] * k, a[1] * k, a[2] * k};
}
inline double dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline double norm(const Vec3& a) {
    return std::sqrt(dot(a, a));
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

/// The root of f in [a, b] (f(a), f(b) of opposite signs) by bisection to 1e-9 day.
double bisectRoot(const std::function<double(double)>& f, double a, double b);
/// Every root of f on [a, b] bracketed on a grid of `step`, each bisected.
std::vector<double> scanRoots(const std::function<double(double)>& f, double a, double b, double step);

} // namespace orvel::test
