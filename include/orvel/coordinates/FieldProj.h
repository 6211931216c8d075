#pragma once
// Field projections: a projection bound to a tangent point, an origin point,
// a rotation angle and the extent of a field.
//
// FieldProjBase<P>, P a sky direction (PosDirLonLatRad) or a surface point
// (PosSurfaceCelestiodeticRad), holds in this order:
//   projection     the Proj used, not owned: it must outlive the field
//   tangentPoint   where the plane touches the sphere
//   originPoint    the point whose image is the origin of the plane coordinates
//   rotationAngle  rad; the plane coordinates returned are rotated by it
//   fieldWidth     rad, the full extent along xi
//   fieldHeight    rad, the full extent along eta
// The projection operations do not read the extents; a star-field search keeps
// a point when |xi| <= fieldWidth / 2 and |eta| <= fieldHeight / 2, and the
// largest finite double (1.7976931348623157e308) stands for an unbounded field.
//
// Order of the operations: towards the plane, project about the tangent point,
// subtract the image of the origin point, then rotate by rotationAngle; back
// from the plane, rotate by -rotationAngle, add the image of the origin point,
// then deproject about the tangent point. An angle of 0 (either sign) skips
// the rotation; a NaN angle turns every coordinate into NaN.
//
// FieldProjSphere works on sky directions; FieldProjEllipsoid on surface
// points of the ellipsoid frameProperty, through the surface forms of the
// projection (which a ProjTan refuses with its gnomonic message). Both are
// copied by value; all operations are const.

#include "orvel/coordinates/CelestiodeticFrameProperty.h"
#include "orvel/coordinates/Proj.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <functional>
#include <vector>

namespace orvel {

template <typename P> class FieldProjBase {
public:
    enum class RotationDirection : int {
        ToPlane = 0,   ///< rotate by rotationAngle
        FromPlane = 1, ///< rotate by -rotationAngle
    };

    FieldProjBase(const Proj& proj, P tangent, P origin, ScalarQuantity<double, Radian> angle,
                  ScalarQuantity<double, Radian> width, ScalarQuantity<double, Radian> height)
        : projection(proj), tangentPoint(tangent), originPoint(origin), rotationAngle(angle),
          fieldWidth(width), fieldHeight(height) {}

    /// Every element of v turned by rotationAngle (ToPlane) or -rotationAngle (FromPlane), as matrixRz of
    /// the angle applied to (xi, eta, 0); nothing happens when rotationAngle is 0.
    void rotate(std::vector<PlaneCartesianRad>& v, RotationDirection dir) const noexcept;

    std::reference_wrapper<const Proj> projection;
    P tangentPoint;
    P originPoint;
    ScalarQuantity<double, Radian> rotationAngle;
    ScalarQuantity<double, Radian> fieldWidth;
    ScalarQuantity<double, Radian> fieldHeight;

protected:
    bool isRotated() const noexcept { return rotationAngle.data() != 0.0; }
};

extern template class FieldProjBase<PosDirLonLatRad>;
extern template class FieldProjBase<PosSurfaceCelestiodeticRad>;

class FieldProjSphere : public FieldProjBase<PosDirLonLatRad> {
public:
    FieldProjSphere(const Proj& proj, PosDirLonLatRad tangent, PosDirLonLatRad origin,
                    ScalarQuantity<double, Radian> angle, ScalarQuantity<double, Radian> width,
                    ScalarQuantity<double, Radian> height);
    /// `point` as tangent and origin, angle 0 rad, both extents unbounded.
    FieldProjSphere(const Proj& proj, PosDirLonLatRad point);

    /// The plane coordinates of one direction (may be infinite when the projection cannot place it).
    PlaneCartesianRad toPlaneCartesian(PosDirLonLatRad p) const;
    /// The direction of one plane point.
    PosDirLonLatRad fromPlaneCartesian(PlaneCartesianRad q) const;
    /// Element by element the same as the single forms; `out` is emptied first.
    void toPlaneCartesian(const std::vector<PosDirLonLatRad>& in, std::vector<PlaneCartesianRad>& out) const;
    /// Works on a rotated copy of `in`, which is not changed; `out` is emptied first.
    void fromPlaneCartesian(const std::vector<PlaneCartesianRad>& in,
                            std::vector<PosDirLonLatRad>& out) const;
};

class FieldProjEllipsoid : public FieldProjBase<PosSurfaceCelestiodeticRad> {
public:
    FieldProjEllipsoid(const Proj& proj, const CelestiodeticFrameProperty& e,
                       PosSurfaceCelestiodeticRad tangent, PosSurfaceCelestiodeticRad origin,
                       ScalarQuantity<double, Radian> angle, ScalarQuantity<double, Radian> width,
                       ScalarQuantity<double, Radian> height);
    /// `point` as tangent and origin, angle 0 rad, both extents unbounded.
    FieldProjEllipsoid(const Proj& proj, const CelestiodeticFrameProperty& e,
                       PosSurfaceCelestiodeticRad point);

    PlaneCartesianRad toPlaneCartesian(PosSurfaceCelestiodeticRad p) const;
    PosSurfaceCelestiodeticRad fromPlaneCartesian(PlaneCartesianRad q) const;
    void toPlaneCartesian(const std::vector<PosSurfaceCelestiodeticRad>& in,
                          std::vector<PlaneCartesianRad>& out) const;
    void fromPlaneCartesian(const std::vector<PlaneCartesianRad>& in,
                            std::vector<PosSurfaceCelestiodeticRad>& out) const;

    /// The ellipsoid of the surface.
    CelestiodeticFrameProperty frameProperty;
};

} // namespace orvel
