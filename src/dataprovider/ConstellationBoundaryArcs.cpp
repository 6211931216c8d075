#include "dataprovider/ConstellationBoundaryArcs.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace orvel::internal {

namespace {

using Direction = ConstellationBoundaryProvider::Direction;
using Outline = std::vector<Direction>;

constexpr double kPi = 3.14159265358979323846;
// One second of time and one second of arc, in radians.
constexpr double kSecondOfTime_rad = 2.0 * kPi / 86400.0;
constexpr double kArcsecond_rad = kPi / 648000.0;
// Delporte's grid, in seconds of time and of arc, and how far from it a vertex
// of the file may lie: the rounding of the file and of its B1875 source.
constexpr double kGridRa_s = 15.0;
constexpr double kGridDec_arcsec = 60.0;
constexpr double kGridToleranceRa_s = 0.05;
constexpr double kGridToleranceDec_arcsec = 0.1;

// Epoch 1875.0 (Julian epoch, TT), as a two-part Julian day.
constexpr double kEpoch1875Jd1 = 2400000.5;
constexpr double kEpoch1875Jd2 = 5888.25;

struct Precession {
    double matrix[3][3];
    Precession() { eraPmat76(kEpoch1875Jd1, kEpoch1875Jd2, matrix); }
};

const Precession& precessionToB1875() {
    static const Precession precession;
    return precession;
}

bool nearGrid(double value, double step, double tolerance) {
    return std::fabs(value - step * std::round(value / step)) <= tolerance;
}

// A vertex in B1875 with its coordinates in whole seconds of time and of arc.
struct Vertex {
    Direction b1875;
    double raSeconds;
    double decArcseconds;
    bool onArc = false;
};

bool sharesArc(const Vertex& a, const Vertex& b) {
    return a.raSeconds == b.raSeconds || a.decArcseconds == b.decArcseconds;
}

std::vector<Vertex> toVertices(const Outline& j2000) {
    std::vector<Vertex> vertices;
    vertices.reserve(j2000.size());
    for (const Direction& d : j2000) {
        const Direction b = directionInB1875(d);
        const double ra_s = b.lon() / kSecondOfTime_rad;
        const double dec_arcsec = b.lat() / kArcsecond_rad;
        Vertex v{b, std::fmod(std::round(ra_s), 86400.0), std::round(dec_arcsec)};
        v.onArc = nearGrid(ra_s, kGridRa_s, kGridToleranceRa_s) ||
                  nearGrid(dec_arcsec, kGridDec_arcsec, kGridToleranceDec_arcsec);
        vertices.push_back(v);
    }
    const std::size_t n = vertices.size();
    std::vector<bool> shares(n);
    for (std::size_t k = 0; k < n; ++k)
        shares[k] = sharesArc(vertices[k], vertices[(k + n - 1) % n]) ||
                    sharesArc(vertices[k], vertices[(k + 1) % n]);
    for (std::size_t k = 0; k < n; ++k) {
        Vertex& v = vertices[k];
        v.onArc = v.onArc && shares[k];
        if (v.onArc)
            v.b1875 = Direction(v.raSeconds * kSecondOfTime_rad, v.decArcseconds * kArcsecond_rad);
    }
    return vertices;
}

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.onArc && b.onArc && a.raSeconds == b.raSeconds && a.decArcseconds == b.decArcseconds;
}

std::ptrdiff_t find(const std::vector<Vertex>& outline, const Vertex& v) {
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (sameVertex(outline[k], v))
            return static_cast<std::ptrdiff_t>(k);
    return -1;
}

// The vertices strictly between P and Q along the shorter way round an
// outline that has both, from P's side; false when no other outline has both.
bool neighbourPath(const std::vector<std::vector<Vertex>>& all, std::size_t self, const Vertex& p,
                   const Vertex& q, std::vector<Vertex>& path) {
    for (std::size_t o = 0; o < all.size(); ++o) {
        if (o == self)
            continue;
        const std::vector<Vertex>& other = all[o];
        const std::ptrdiff_t ip = find(other, p);
        const std::ptrdiff_t iq = find(other, q);
        if (ip < 0 || iq < 0)
            continue;
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(other.size());
        const std::ptrdiff_t forward = (iq - ip + n) % n; // steps from P to Q
        const std::ptrdiff_t step = forward <= n - forward ? 1 : n - 1;
        path.clear();
        for (std::ptrdiff_t k = (ip + step) % n; k != iq; k = (k + step) % n)
            path.push_back(other[static_cast<std::size_t>(k)]);
        return true;
    }
    return false;
}

// Replaces each run of vertices on no arc, between two on an arc, by the
// neighbour's path between them.
std::vector<Vertex> repaired(const std::vector<std::vector<Vertex>>& all, std::size_t self) {
    const std::vector<Vertex>& outline = all[self];
    const std::size_t n = outline.size();
    std::size_t start = n; // a vertex on an arc, to begin the walk with
    for (std::size_t k = 0; k < n && start == n; ++k)
        if (outline[k].onArc)
            start = k;
    if (start == n)
        return outline;
    std::vector<Vertex> result;
    std::vector<Vertex> path;
    for (std::size_t s = 0; s < n;) {
        const Vertex& p = outline[(start + s) % n];
        result.push_back(p);
        std::size_t run = 0;
        while (s + 1 + run < n && !outline[(start + s + 1 + run) % n].onArc)
            ++run;
        if (run == 0) {
            ++s;
            continue;
        }
        const Vertex& q = outline[(start + s + 1 + run) % n];
        if (p.onArc && neighbourPath(all, self, p, q, path)) {
            result.insert(result.end(), path.begin(), path.end());
        } else {
            for (std::size_t r = 1; r <= run; ++r)
                result.push_back(outline[(start + s + r) % n]);
        }
        s += 1 + run;
    }
    return result;
}

// True when b lies inside a run along one meridian or one parallel from a to
// c; along a parallel, a to c must stay within 6 h, so that the edge that
// replaces the two still crosses 0 h when they did.
bool straight(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (!(a.onArc && b.onArc && c.onArc))
        return false;
    if (a.raSeconds == b.raSeconds && b.raSeconds == c.raSeconds)
        return true;
    const double span_s = std::fabs(c.raSeconds - a.raSeconds);
    return a.decArcseconds == b.decArcseconds && b.decArcseconds == c.decArcseconds &&
           std::min(span_s, 86400.0 - span_s) <= 6.0 * 3600.0;
}

Outline merged(const std::vector<Vertex>& outline) {
    std::vector<Vertex> kept;
    for (const Vertex& v : outline)
        if (kept.empty() || !sameVertex(kept.back(), v))
            kept.push_back(v);
    while (kept.size() > 1 && sameVertex(kept.front(), kept.back()))
        kept.pop_back();
    std::vector<Vertex> runs;
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (runs.empty() || k + 1 == kept.size() || !straight(runs.back(), kept[k], kept[k + 1]))
            runs.push_back(kept[k]);
    Outline result;
    result.reserve(runs.size());
    for (const Vertex& v : runs)
        result.push_back(v.b1875);
    return result;
}

} // namespace

Direction directionInB1875(Direction j2000) {
    const double cosLat = std::cos(j2000.lat());
    const double v[3] = {cosLat * std::cos(j2000.lon()), cosLat * std::sin(j2000.lon()),
                         std::sin(j2000.lat())};
    const auto& m = precessionToB1875().matrix;
    double w[3];
    for (int i = 0; i < 3; ++i)
        w[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    double lon = std::atan2(w[1], w[0]);
    if (lon < 0.0)
        lon += 2.0 * kPi;
    if (lon >= 2.0 * kPi)
        lon = 0.0;
    return Direction(lon, std::atan2(w[2], std::hypot(w[0], w[1])));
}

std::map<std::string, Outline> outlinesInB1875(const ConstellationBoundaryProvider::BoundaryMap& boundaries) {
    std::vector<std::vector<Vertex>> all;
    all.reserve(boundaries.size());
    for (const auto& entry : boundaries)
        all.push_back(toVertices(entry.second));
    std::map<std::string, Outline> outlines;
    std::size_t self = 0;
    for (const auto& entry : boundaries)
        outlines.emplace(entry.first, merged(repaired(all, self++)));
    return outlines;
}

} // namespace orvel::internal
