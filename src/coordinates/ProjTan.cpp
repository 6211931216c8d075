// The gnomonic projection through ERFA's tangent-plane routines.

#include "orvel/coordinates/ProjTan.h"

#include <erfa.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvel {

namespace {

// Marks a direction that has no usable image in the tangent plane; both coordinates are set to it
// together.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The noreturn attribute lets the overloads that return a value end with this call and no return
// statement.
[[noreturn]] void throwSurfaceNotSupported() {
    throw std::runtime_error("Gnomonic projection doesnot support a source point on an ellipsoid");
}

// Compares bit-exact values, not directions on the sky: longitudes 0 and 2 pi count as different
// and then go through the full projection.
bool sameDirection(const PosDirLonLatRad& a, const PosDirLonLatRad& b) noexcept {
    return a.lon() == b.lon() && a.lat() == b.lat();
}

// The image of the origin, (0, 0) when it is the tangent point.
PlaneCartesianRad originOffset(const PosDirLonLatRad& tangent, const PosDirLonLatRad& origin) noexcept {
    return sameDirection(origin, tangent) ? PlaneCartesianRad(0.0, 0.0)
                                          : ProjTan::toPlaneCartesian(tangent, origin);
}

// Subtracting the (+0, +0) offset of an origin at the tangent point leaves every
// image as it is, the signed zeros and the infinities of the horizon included.
PlaneCartesianRad minusOffset(const PlaneCartesianRad& q, const PlaneCartesianRad& offset) noexcept {
    return PlaneCartesianRad(q.first() - offset.first(), q.second() - offset.second());
}

// Adding a +0 offset leaves a coordinate's value alone, though -0 becomes +0.
PlaneCartesianRad plusOffset(const PlaneCartesianRad& q, const PlaneCartesianRad& offset) noexcept {
    return PlaneCartesianRad(q.first() + offset.first(), q.second() + offset.second());
}

} // namespace

ProjTan::~ProjTan() = default;

// The tangent point maps to exactly (0, 0) without calling ERFA, so no rounding residue appears
// there.
PlaneCartesianRad ProjTan::toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad p) noexcept {
    if (sameDirection(p, tangent))
        return PlaneCartesianRad(0.0, 0.0);
    double xi = 0.0, eta = 0.0;
    const int status = eraTpxes(p.lon(), p.lat(), tangent.lon(), tangent.lat(), &xi, &eta);
    // Statuses 2 and 3 mean that the antipode of the point is what meets the plane, so the
    // computed numbers belong to the opposite direction. Status 1, close to the horizon, is
    // rejected only when xi reaches 1e6 in size.
    if (status == 2 || status == 3 || std::abs(xi) >= 1e6)
        return PlaneCartesianRad(kInf, kInf);
    return PlaneCartesianRad(xi, eta);
}

// ERFA returns the longitude between 0 and 2 pi, so a point projected from longitude -0.1 comes
// back as about 6.183.
PosDirLonLatRad ProjTan::fromPlaneCartesian(PosDirLonLatRad tangent, PlaneCartesianRad q) noexcept {
    double lon = 0.0, lat = 0.0;
    eraTpsts(q.first(), q.second(), tangent.lon(), tangent.lat(), &lon, &lat);
    return PosDirLonLatRad(lon, lat);
}

// Plane coordinates are measured from the image of the origin, so that offset is added back before
// the point is taken to the sky.
PosDirLonLatRad ProjTan::fromPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                            PlaneCartesianRad q) const {
    return fromPlaneCartesian(tangent, plusOffset(q, originOffset(tangent, origin)));
}

void ProjTan::fromPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                 const std::vector<PlaneCartesianRad>& in,
                                 std::vector<PosDirLonLatRad>& out) const {
    // The offset depends only on tangent and origin, so one computation serves the whole list.
    const PlaneCartesianRad offset = originOffset(tangent, origin);
    out.clear();
    out.reserve(in.size());
    for (const PlaneCartesianRad& q : in)
        out.push_back(fromPlaneCartesian(tangent, plusOffset(q, offset)));
}

PlaneCartesianRad ProjTan::toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                            PosDirLonLatRad p) const {
    // With a finite offset the origin itself lands on (0, 0), and an infinite image stays
    // infinite.
    return minusOffset(toPlaneCartesian(tangent, p), originOffset(tangent, origin));
}

void ProjTan::toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                               const std::vector<PosDirLonLatRad>& in,
                               std::vector<PlaneCartesianRad>& out) const {
    const PlaneCartesianRad offset = originOffset(tangent, origin);
    out.clear();
    out.reserve(in.size());
    // One result is stored per input, infinite ones included, so index i of out matches index i of
    // in.
    for (const PosDirLonLatRad& p : in)
        out.push_back(minusOffset(toPlaneCartesian(tangent, p), offset));
}

// The surface-point overloads refuse every call, whatever the arguments.
PosSurfaceCelestiodeticRad ProjTan::fromPlaneCartesian(CelestiodeticFrameProperty, PosSurfaceCelestiodeticRad,
                                                       PosSurfaceCelestiodeticRad, PlaneCartesianRad) const {
    throwSurfaceNotSupported();
}

void ProjTan::fromPlaneCartesian(CelestiodeticFrameProperty, PosSurfaceCelestiodeticRad,
                                 PosSurfaceCelestiodeticRad, const std::vector<PlaneCartesianRad>&,
                                 std::vector<PosSurfaceCelestiodeticRad>&) const {
    throwSurfaceNotSupported();
}

PlaneCartesianRad ProjTan::toPlaneCartesian(CelestiodeticFrameProperty, PosSurfaceCelestiodeticRad,
                                            PosSurfaceCelestiodeticRad, PosSurfaceCelestiodeticRad) const {
    throwSurfaceNotSupported();
}

void ProjTan::toPlaneCartesian(CelestiodeticFrameProperty, PosSurfaceCelestiodeticRad,
                               PosSurfaceCelestiodeticRad, const std::vector<PosSurfaceCelestiodeticRad>&,
                               std::vector<PlaneCartesianRad>&) const {
    throwSurfaceNotSupported();
}

} // namespace orvel
