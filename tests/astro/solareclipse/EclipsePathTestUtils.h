#pragma once
// Checks of the closed paths of the shadows shared by the path tests: equal
// points, crossing segments, containment and winding of a ring.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "orvel/astro/solareclipse/EclipseLineGeometry.h"
#include "orvel/astro/solareclipse/EclipseLines.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/PosCartesian.h"

namespace orvel::test {

/// The point of the WGS84 ellipsoid at (lon, lat) degrees, height 0.
inline EclipseLineGeometry::Position pointAtDeg(double lon_deg, double lat_deg) {
    constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;
    return EclipseLineGeometry::Position(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon_deg * kRadPerDeg, lat_deg * kRadPerDeg, 0.0),
        makeCelestiodeticFramePropertyWGS84());
}

struct LonLatDeg {
    double lon, lat;
};

inline EclipsePolyline lineAtDeg(const std::vector<LonLatDeg>& points) {
    EclipsePolyline out;
    for (const LonLatDeg& p : points)
        out.push_back(pointAtDeg(p.lon, p.lat));
    return out;
}

/// "(lon,lat)" in degrees for each point, for failure messages.
inline std::string showLine(const EclipsePolyline& line) {
    constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;
    std::string s;
    for (const EclipseLineGeometry::Position& p : line)
        s += "(" + std::to_string(p.lon() * kDegPerRad) + "," + std::to_string(p.lat() * kDegPerRad) + ")";
    return s;
}

inline bool same(const EclipseLineGeometry::Position& a, const EclipseLineGeometry::Position& b) {
    return a.lon() == b.lon() && a.lat() == b.lat() && a.height() == b.height();
}

inline bool sameLine(const EclipsePolyline& a, const EclipsePolyline& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i]))
            return false;
    return true;
}

/// Whether the closed ring meets itself: a point that comes again later (consecutive equal points, the
/// joints of pieces, are one vertex), or two segments that are not neighbours crossing.
inline bool selfIntersects(const EclipsePolyline& input) {
    EclipsePolyline ring;
    for (const EclipseLineGeometry::Position& p : input)
        if (ring.empty() || !same(ring.back(), p))
            ring.push_back(p);
    while (ring.size() > 1 && same(ring.back(), ring.front()))
        ring.pop_back();
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            const EclipseLineGeometry::Position &a1 = ring[i], &a2 = ring[(i + 1) % n], &b1 = ring[j],
                                                &b2 = ring[(j + 1) % n];
            if (same(a1, b1))
                return true;
            if (i == 0 && j == n - 1)
                continue;
            const auto u1 = EclipseLineGeometry::unitVectorOfPoint(a1),
                       u2 = EclipseLineGeometry::unitVectorOfPoint(a2),
                       v1 = EclipseLineGeometry::unitVectorOfPoint(b1),
                       v2 = EclipseLineGeometry::unitVectorOfPoint(b2);
            if (EclipseLineGeometry::arcsCross(u1, u2, v1, v2))
                return true;
        }
    return false;
}

/// Whether the direction q lies inside the ring: the azimuths of the ring's vertices seen from q turn by a
/// whole turn. The ring is taken as the smaller of the two regions it bounds, so this holds for rings that
/// cover less than a hemisphere around q.
inline bool insideRing(const VectorND<double, 3>& q, const EclipsePolyline& ring) {
    VectorND<double, 3> east = cross(VectorND<double, 3>{0.0, 0.0, 1.0}, q);
    if (norm(east) < 1e-12)
        east = VectorND<double, 3>{0.0, 1.0, 0.0};
    east /= norm(east);
    const VectorND<double, 3> north = cross(q, east);
    auto azimuth = [&](const EclipseLineGeometry::Position& p) {
        const VectorND<double, 3> v = EclipseLineGeometry::unitVectorOfPoint(p);
        return std::atan2(dot(v, east), dot(v, north));
    };
    double turn = 0.0, previous = azimuth(ring.back());
    for (const EclipseLineGeometry::Position& p : ring) {
        const double a = azimuth(p);
        turn += std::remainder(a - previous, 2.0 * 3.14159265358979323846);
        previous = a;
    }
    return std::fabs(turn) > 3.14159265358979323846;
}

inline std::optional<bool> windingAround(const EclipsePolyline& ring, const PosCartesian<Km>& centre) {
    return EclipseLineGeometry::computeWinding<EclipseLineGeometry::Position>(
        centre.vector() / norm(centre.vector()), ring,
        [](const EclipseLineGeometry::Position& p) { return p; });
}

} // namespace orvel::test
