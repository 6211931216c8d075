#pragma once
// SurfaceElevationProvider: the abstract provider of a body's relief.
//
// Conventions: an observer position is a PosCartesian<Km> from the centre of
// the relief to the observer, on the body-fixed axes of the body; directions
// on the body are planetocentric longitude and latitude of that frame.

#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Place.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/engine/DataProvider.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

class SurfaceElevationProvider : public DataProvider {
public:
    /// Longitude in [0, 360) and latitude in [-180, 180), degrees.
    using DirectionDeg = PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosLonLat>;
    using DirectionRad = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;
    /// (distance from the centre, position angle) in the plane of the sky, radians.
    using SkyPoint = TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>>;
    using SurfacePoint = PosLonLatDist<DegreeRaw<8>, DegreeRaw<9>, Km>;

    ~SurfaceElevationProvider() override;

    /// The surface point in that direction: (longitude, latitude, distance to the centre in km).
    virtual SurfacePoint getDistanceToCenter(DirectionDeg direction) const = 0;
    /// The limb of the relief seen from observer in the half-plane of the
    /// position angle: surfacePoint its body-fixed direction, skyPoint
    /// (apparent distance from the centre, the position angle unchanged).
    virtual void getLimbPoint(PosCartesian<Km> observer, ScalarQuantity<double, Radian> positionAngle,
                              DirectionRad& surfacePoint, SkyPoint& skyPoint) const = 0;
    /// The body of the relief.
    virtual NaifIdBody getBody() const = 0;
    /// The point taken as the centre of the relief: the body's centre, or a
    /// constant vector from it.
    virtual Place getCenterOfSurface(Orvel& engine) const = 0;
    /// The rotation from the body-fixed frame of the relief's body to BCRF at
    /// a TDB date, with the body's orientation model in force.
    virtual MatrixMN<double, 3, 3> getCoordinateTransformationMatrixBCRFToSurface(Orvel& engine, JulianDay<TDB> date,
                                                                               const AppliedModel& models) const = 0;

protected:
    SurfaceElevationProvider() = default;
};

} // namespace orvel
