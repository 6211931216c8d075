// The GeoJSON builders: lines split at the antimeridian and at the poles their
// segments pass over, outlines cut at the antimeridian.

#include "orvel/format/GeoJson.h"

#include "orvel/positions/PolygonType.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace orvel {

namespace {

using Ring = std::vector<GeoJsonPosition>;
// Index in the ring of the first position after the crossing, and the crossing position.
using Crossing = std::tuple<unsigned long long, GeoJsonPosition>;

// The crossing of the segment prev -> cur (degrees), if it crosses: (w, latitude, 0) with w
// = 180 when the segment leaves eastward through +180, -180 otherwise. A NaN never crosses.
std::optional<GeoJsonPosition> antimeridianCrossing(const GeoJsonPosition& prev, const GeoJsonPosition& cur) {
    const double h = prev[0], l = prev[1], t = cur[0], v = cur[1];
    const double u = h - t;
    if (!(std::fabs(u) > std::fabs(u + 360.0) || std::fabs(u) > std::fabs(u - 360.0)))
        return std::nullopt;
    const double w = u > 0.0 ? 180.0 : -180.0;
    const double latitude = l + (v - l) * (w - h) / (2.0 * w + t - h);
    return GeoJsonPosition{w, latitude, 0.0};
}

GeoJsonPosition mirror(const GeoJsonPosition& p) {
    return {-p[0], p[1], p[2]};
}

bool samePosition(const GeoJsonPosition& a, const GeoJsonPosition& b) {
    // A NaN makes the positions differ.
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

double latitudeOf(const Crossing& c) {
    return std::get<1>(c)[1];
}

std::size_t indexOf(const Crossing& c) {
    return static_cast<std::size_t>(std::get<0>(c));
}

// Appends ring[from, to) when from < to, else ring[from, end) then ring[0, to).
void appendStretch(Ring& out, const Ring& ring, std::size_t from, std::size_t to) {
    if (from < to) {
        out.insert(out.end(), ring.begin() + from, ring.begin() + to);
    } else {
        out.insert(out.end(), ring.begin() + from, ring.end());
        out.insert(out.end(), ring.begin(), ring.begin() + to);
    }
}

// The closed ring (first and last positions equal) without repeated consecutive positions and without
// spikes (a position followed by the way back to the one before it): they add no area but make the
// polygon cross itself. Closed again; a ring that would keep fewer than three positions stays as it was.
Ring withoutSpikes(const Ring& closed) {
    Ring out;
    out.reserve(closed.size());
    for (std::size_t i = 0; i + 1 < closed.size(); ++i) {
        out.push_back(closed[i]);
        for (bool again = true; again;) {
            const std::size_t n = out.size();
            again = false;
            if (n >= 2 && samePosition(out[n - 2], out[n - 1])) {
                out.pop_back();
                again = true;
            } else if (n >= 3 && samePosition(out[n - 3], out[n - 1])) {
                out.resize(n - 2);
                again = true;
            }
        }
    }
    // The same across the joint of the ring's two ends.
    for (bool again = true; again && out.size() >= 3;) {
        const std::size_t n = out.size();
        again = true;
        if (samePosition(out[n - 1], out[0]))
            out.pop_back();
        else if (samePosition(out[n - 2], out[0]))
            out.resize(n - 1), out.erase(out.begin());
        else if (samePosition(out[n - 1], out[1]))
            out.pop_back(), out.erase(out.begin());
        else
            again = false;
    }
    if (out.size() < 3)
        return closed;
    out.push_back(out.front());
    return out;
}

// Largest distance of a pole from a segment's great circle for the segment to pass over it:
// 1e-9 rad, 6 mm on the Earth, far below anything the lines claim but above rounding.
constexpr double kPoleOnArcRad = 1e-9;

// The pole (+90 or -90 degrees of latitude) that the shorter great-circle arc from a to b passes
// over, if any. Neither end may be the pole itself (a segment ending at a pole needs no cut),
// and a and b must not be the same or antipodal points (no single arc). A NaN never passes.
std::optional<double> poleOnArc(const PosCelestiodetic<Radian, Radian, Km>& a,
                                const PosCelestiodetic<Radian, Radian, Km>& b) {
    const double ca = std::cos(a.lat()), cb = std::cos(b.lat());
    const double ax = ca * std::cos(a.lon()), ay = ca * std::sin(a.lon()), az = std::sin(a.lat());
    const double bx = cb * std::cos(b.lon()), by = cb * std::sin(b.lon()), bz = std::sin(b.lat());
    // The normal of the arc's plane.
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const double norm = std::sqrt(nx * nx + ny * ny + nz * nz);
    const double horizontal = std::hypot(nx, ny);
    if (!(norm > kPoleOnArcRad) || !(std::fabs(nz) <= kPoleOnArcRad * norm))
        return std::nullopt;
    // The pole P = (0, 0, s) lies on the arc between a and b when a x P and P x b both point
    // along the normal: s (ay nx - ax ny) > 0 and s (by nx - bx ny) < 0, up to its length.
    const double ta = (ay * nx - ax * ny) / horizontal, tb = (by * nx - bx * ny) / horizontal;
    if (std::fabs(ta) <= kPoleOnArcRad || std::fabs(tb) <= kPoleOnArcRad || ta * tb >= 0.0)
        return std::nullopt;
    return ta > 0.0 ? 90.0 : -90.0;
}

} // namespace

namespace internal {

// Cuts a closed ring (first and last positions equal) at its antimeridian crossings, given in
// ring order: one piece per pair of crossings (the excursion beyond the antimeridian, closed
// along it) and, last, the remaining outline with every excursion replaced by a jump along the
// antimeridian. The pairing starts at crossing 1 instead of 0 when the crossing latitudes turn
// back at an even crossing, so that each pair bounds one excursion.
std::list<Ring> cutNormalPolygonAtAntiMeridian(Ring ring, std::vector<Crossing> crossings) {
    const std::size_t n = crossings.size();
    if (n % 2 != 0)
        throw std::logic_error(
            "Normal polygon cuts odd times the anti-meridian. It should be a multiple of 2.");
    std::list<Ring> out;
    if (n == 0) {
        out.push_back(std::move(ring));
        return out;
    }
    const std::size_t size = ring.size();
    std::size_t start = 0;
    if (n > 2) {
        const double first = latitudeOf(crossings[1]) - latitudeOf(crossings[0]);
        for (std::size_t i = 2; i < n; ++i) {
            if ((latitudeOf(crossings[i]) - latitudeOf(crossings[i - 1])) * first < 0.0) {
                if ((i - 1) % 2 == 0)
                    start = 1;
                break;
            }
        }
    }
    Ring main;
    std::size_t q = start == 0 ? 0 : indexOf(crossings[1]) - 1;
    const std::size_t stop = start == 0 ? size : q;
    std::size_t lastUsed = q;
    for (std::size_t p = 0, b = start; p < n / 2; ++p, b += 2) {
        const Crossing& c1 = crossings[b % n];
        const Crossing& c2 = crossings[(b + 1) % n];
        const std::size_t k1 = indexOf(c1), k2 = indexOf(c2);
        const GeoJsonPosition& x1 = std::get<1>(c1);
        const GeoJsonPosition& x2 = std::get<1>(c2);
        if (lastUsed < k1)
            main.insert(main.end(), ring.begin() + q, ring.begin() + k1);
        else
            appendStretch(main, ring, q, k1);
        main.push_back(x1);
        const GeoJsonPosition a = mirror(x1);
        Ring piece{a};
        appendStretch(piece, ring, k1, k2);
        piece.push_back(x2);
        piece.push_back(a);
        out.push_back(std::move(piece));
        main.push_back(mirror(x2));
        q = k2;
        lastUsed = k2;
    }
    if (start == 0) {
        main.insert(main.end(), ring.begin() + q, ring.end());
    } else if (q <= stop) {
        main.insert(main.end(), ring.begin() + q, ring.begin() + stop + 1);
    } else {
        main.insert(main.end(), ring.begin() + q, ring.end());
        main.insert(main.end(), ring.begin(), ring.begin() + stop + 1);
    }
    out.push_back(std::move(main));
    return out;
}

} // namespace internal

GeoJsonMultiLineString
toGeoJsonMultiLineString(const std::list<std::vector<PosCelestiodetic<Radian, Radian, Km>>>& lines,
                         const std::map<std::string, std::string>& properties) {
    GeoJsonMultiLineString result;
    result.properties = properties;
    for (const auto& line : lines) {
        if (line.empty())
            continue;
        GeoJsonPosition prev = toGeoJsonPointCoordinates(line.front());
        std::vector<GeoJsonPosition> segment{prev};
        for (std::size_t i = 1; i < line.size(); ++i) {
            const GeoJsonPosition cur = toGeoJsonPointCoordinates(line[i]);
            if (const auto pole = poleOnArc(line[i - 1], line[i])) {
                // Drawn straight in longitude and latitude, the segment would follow a parallel;
                // each half keeps its own meridian up to the pole instead.
                segment.push_back({prev[0], *pole, 0.0});
                result.coordinates.push_back(std::move(segment));
                segment = {{cur[0], *pole, 0.0}};
            } else if (const auto crossing = antimeridianCrossing(prev, cur)) {
                segment.push_back(*crossing);
                result.coordinates.push_back(std::move(segment));
                segment = {mirror(*crossing)};
            }
            segment.push_back(cur);
            prev = cur;
        }
        result.coordinates.push_back(std::move(segment));
    }
    return result;
}

GeoJsonMultiPolygon toGeoJsonMultiPolygon(const std::vector<PosCelestiodetic<Radian, Radian, Km>>& outline,
                                          const std::map<std::string, std::string>& properties) {
    GeoJsonMultiPolygon result;
    result.properties = properties;
    if (outline.empty())
        return result;
    const int poleType = findSpherePolygonType(outline);
    Ring ring;
    ring.reserve(outline.size() + 1);
    for (const auto& p : outline)
        ring.push_back(toGeoJsonPointCoordinates(p));
    if (!samePosition(ring.back(), ring.front()))
        ring.push_back(ring.front());
    ring = withoutSpikes(ring);
    std::vector<Crossing> crossings;
    for (std::size_t i = 1; i < ring.size(); ++i)
        if (const auto crossing = antimeridianCrossing(ring[i - 1], ring[i]))
            crossings.emplace_back(i, *crossing);

    std::list<Ring> rings;
    if (crossings.empty()) {
        rings.push_back(std::move(ring));
    } else if (poleType != 0) {
        // Route the outline through the pole it encloses, along the antimeridian, at the
        // crossing nearest that pole.
        const double pole = poleType == 1 ? 90.0 : -90.0;
        std::size_t chosen = 0;
        for (std::size_t i = 1; i < crossings.size(); ++i)
            if (std::fabs(latitudeOf(crossings[i]) - pole) < std::fabs(latitudeOf(crossings[chosen]) - pole))
                chosen = i;
        const std::size_t k = indexOf(crossings[chosen]);
        const GeoJsonPosition x = std::get<1>(crossings[chosen]);
        Ring routed(ring.begin(), ring.begin() + k);
        routed.push_back(x);
        routed.push_back({x[0], pole, 0.0});
        routed.push_back({-x[0], pole, 0.0});
        routed.push_back({-x[0], x[1], 0.0});
        routed.insert(routed.end(), ring.begin() + k, ring.end());
        crossings.erase(crossings.begin() + chosen);
        for (std::size_t i = chosen; i < crossings.size(); ++i)
            std::get<0>(crossings[i]) += 4;
        if (crossings.empty())
            rings.push_back(std::move(routed));
        else
            rings = internal::cutNormalPolygonAtAntiMeridian(std::move(routed), std::move(crossings));
    } else {
        rings = internal::cutNormalPolygonAtAntiMeridian(std::move(ring), std::move(crossings));
    }
    for (auto& r : rings)
        result.coordinates.push_back({std::move(r)});
    return result;
}

} // namespace orvel
