#pragma once
// ProjTan: the gnomonic (tangent-plane) projection of sky directions.
//
// The standard coordinates (xi, eta) of a direction P on the plane tangent to
// the celestial sphere at T, in radians, by ERFA's eraTpxes and eraTpsts:
// 1. P equal to T (both components equal) projects to (0, 0) exactly, without
//    calling ERFA.
// 2. A direction on or beyond the plane's horizon (eraTpxes status 2 or 3),
//    or one whose |xi| reaches 1e6, projects to (+infinity, +infinity); only
//    xi is tested, so a direction exactly 90 deg due north or south of T
//    (status 1, xi 0 and a huge eta) is accepted.
// 3. Deprojection returns the longitude in [0, 2 pi) as ERFA gives it.
// 4. With an origin O: towards the plane, the image of P minus the image of O;
//    back, the image of O is added before deprojecting. An infinite image of O
//    gives infinite or NaN coordinates, and a NaN direction back.
// The surface forms (a point on an ellipsoid) are not supported: they throw
// std::runtime_error "Gnomonic projection doesnot support a source point on an
// ellipsoid" before writing anything.
// Method: the gnomonic projection of the SOFA tangent-plane routines.

#include "orvel/coordinates/Proj.h"

namespace orvel {

class ProjTan : public Proj {
public:
    ProjTan() = default;
    ~ProjTan() override;

    /// Rules 1 and 2: the image of p on the plane tangent at `tangent`.
    static PlaneCartesianRad toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad p) noexcept;
    /// eraTpsts of q about `tangent`.
    static PosDirLonLatRad fromPlaneCartesian(PosDirLonLatRad tangent, PlaneCartesianRad q) noexcept;

    PosDirLonLatRad fromPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                       PlaneCartesianRad q) const override;
    void fromPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                            const std::vector<PlaneCartesianRad>& in,
                            std::vector<PosDirLonLatRad>& out) const override;
    PosSurfaceCelestiodeticRad fromPlaneCartesian(CelestiodeticFrameProperty e,
                                                  PosSurfaceCelestiodeticRad tangent,
                                                  PosSurfaceCelestiodeticRad origin,
                                                  PlaneCartesianRad q) const override;
    void fromPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                            PosSurfaceCelestiodeticRad origin, const std::vector<PlaneCartesianRad>& in,
                            std::vector<PosSurfaceCelestiodeticRad>& out) const override;

    PlaneCartesianRad toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                       PosDirLonLatRad p) const override;
    void toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                          const std::vector<PosDirLonLatRad>& in,
                          std::vector<PlaneCartesianRad>& out) const override;
    PlaneCartesianRad toPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                                       PosSurfaceCelestiodeticRad origin,
                                       PosSurfaceCelestiodeticRad p) const override;
    void toPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                          PosSurfaceCelestiodeticRad origin,
                          const std::vector<PosSurfaceCelestiodeticRad>& in,
                          std::vector<PlaneCartesianRad>& out) const override;
};

} // namespace orvel
