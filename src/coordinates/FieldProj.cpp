// Field projections: rotation of plane points and the sphere and ellipsoid
// field operations around a Proj.

#include "orvel/coordinates/FieldProj.h"

#include "orvel/units/Rotation.h"

#include <limits>

namespace orvel {

namespace {

// Largest finite double, given as width and height when a field is built from a single point.
constexpr double kUnbounded = std::numeric_limits<double>::max();

ScalarQuantity<double, Radian> rad(double x) {
    return ScalarQuantity<double, Radian>(x);
}

} // namespace

// Turns the points of v in place about the plane's zero point, by rotationAngle for ToPlane and by
// its negative for FromPlane. The batch conversions of the sphere and the ellipsoid share it and
// differ only in the direction they pass. An unrotated field leaves v as it was.
template <typename P>
void FieldProjBase<P>::rotate(std::vector<PlaneCartesianRad>& v, RotationDirection dir) const noexcept {
    if (!isRotated())
        return;
    // With a rotationAngle of 0.1, ToPlane gives theta 0.1 and FromPlane gives -0.1, so one
    // direction turns back what the other turned.
    const double theta = dir == RotationDirection::ToPlane ? rotationAngle.data() : -rotationAngle.data();
    const MatrixMN<double, 3, 3> m = matrixRz(rad(theta)); // once per call, not per element
    for (PlaneCartesianRad& q : v) {
        const double xi = q.first(), eta = q.second();
        // A plane point counts as a vector whose third component is 0, so only the first two rows
        // of m are needed.
        q = PlaneCartesianRad((m(0, 0) * xi + m(0, 1) * eta) + m(0, 2) * 0.0,
                              (m(1, 0) * xi + m(1, 1) * eta) + m(1, 2) * 0.0);
    }
}

// The template body is defined in a source file, so these explicit instantiations supply the code
// to link against. A further point type needs a line of its own.
template class FieldProjBase<PosDirLonLatRad>;
template class FieldProjBase<PosSurfaceCelestiodeticRad>;

// ---- FieldProjSphere -------------------------------------------------------------------------------

FieldProjSphere::FieldProjSphere(const Proj& proj, PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                 ScalarQuantity<double, Radian> angle, ScalarQuantity<double, Radian> width,
                                 ScalarQuantity<double, Radian> height)
    : FieldProjBase(proj, tangent, origin, angle, width, height) {}

// The point serves as both tangent point and origin, with no rotation and with extents that no
// finite size exceeds.
FieldProjSphere::FieldProjSphere(const Proj& proj, PosDirLonLatRad point)
    : FieldProjBase(proj, point, point, rad(0.0), rad(kUnbounded), rad(kUnbounded)) {}

// Projects first, then turns the plane point by rotationAngle. The inverse has to undo these two
// steps in the opposite order.
PlaneCartesianRad FieldProjSphere::toPlaneCartesian(PosDirLonLatRad p) const {
    PlaneCartesianRad q = projection.get().toPlaneCartesian(tangentPoint, originPoint, p);
    if (isRotated())
        q = orvel::rotate(rotationAngle, q);
    return q;
}

// q lies in the turned plane, so it is turned back before the inverse projection, which receives
// only the tangent point and the origin and knows nothing of the rotation.
PosDirLonLatRad FieldProjSphere::fromPlaneCartesian(PlaneCartesianRad q) const {
    if (isRotated())
        q = orvel::rotate(rad(-rotationAngle.data()), q);
    return projection.get().fromPlaneCartesian(tangentPoint, originPoint, q);
}

void FieldProjSphere::toPlaneCartesian(const std::vector<PosDirLonLatRad>& in,
                                       std::vector<PlaneCartesianRad>& out) const {
    projection.get().toPlaneCartesian(tangentPoint, originPoint, in, out);
    // Works over the whole of out, so it must follow the projection and run just once.
    rotate(out, RotationDirection::ToPlane);
}

void FieldProjSphere::fromPlaneCartesian(const std::vector<PlaneCartesianRad>& in,
                                         std::vector<PosDirLonLatRad>& out) const {
    // rotate works in place and in is const, so the turn needs a copy. An unrotated field is
    // copied too, and rotate then returns at once.
    std::vector<PlaneCartesianRad> rotated(in);
    rotate(rotated, RotationDirection::FromPlane);
    projection.get().fromPlaneCartesian(tangentPoint, originPoint, rotated, out);
}

// ---- FieldProjEllipsoid ----------------------------------------------------------------------------

FieldProjEllipsoid::FieldProjEllipsoid(const Proj& proj, const CelestiodeticFrameProperty& e,
                                       PosSurfaceCelestiodeticRad tangent, PosSurfaceCelestiodeticRad origin,
                                       ScalarQuantity<double, Radian> angle,
                                       ScalarQuantity<double, Radian> width,
                                       ScalarQuantity<double, Radian> height)
    : FieldProjBase(proj, tangent, origin, angle, width, height), frameProperty(e) {}

FieldProjEllipsoid::FieldProjEllipsoid(const Proj& proj, const CelestiodeticFrameProperty& e,
                                       PosSurfaceCelestiodeticRad point)
    : FieldProjBase(proj, point, point, rad(0.0), rad(kUnbounded), rad(kUnbounded)), frameProperty(e) {}

// Keeps the project-then-turn order of the sphere. frameProperty goes to the projection alone,
// since the turn takes place in the plane.
PlaneCartesianRad FieldProjEllipsoid::toPlaneCartesian(PosSurfaceCelestiodeticRad p) const {
    PlaneCartesianRad q = projection.get().toPlaneCartesian(frameProperty, tangentPoint, originPoint, p);
    if (isRotated())
        q = orvel::rotate(rotationAngle, q);
    return q;
}

PosSurfaceCelestiodeticRad FieldProjEllipsoid::fromPlaneCartesian(PlaneCartesianRad q) const {
    if (isRotated())
        q = orvel::rotate(rad(-rotationAngle.data()), q);
    return projection.get().fromPlaneCartesian(frameProperty, tangentPoint, originPoint, q);
}

void FieldProjEllipsoid::toPlaneCartesian(const std::vector<PosSurfaceCelestiodeticRad>& in,
                                          std::vector<PlaneCartesianRad>& out) const {
    projection.get().toPlaneCartesian(frameProperty, tangentPoint, originPoint, in, out);
    rotate(out, RotationDirection::ToPlane);
}

void FieldProjEllipsoid::fromPlaneCartesian(const std::vector<PlaneCartesianRad>& in,
                                            std::vector<PosSurfaceCelestiodeticRad>& out) const {
    std::vector<PlaneCartesianRad> rotated(in);
    rotate(rotated, RotationDirection::FromPlane);
    // Takes the turned-back copy; passing in here would ignore the field's rotation.
    projection.get().fromPlaneCartesian(frameProperty, tangentPoint, originPoint, rotated, out);
}

} // namespace orvel
