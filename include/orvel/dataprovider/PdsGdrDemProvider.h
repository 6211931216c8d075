#pragma once
// PdsGdrDemProvider: the relief of the Moon, Mars or Venus from one PDS
// gridded relief record ("data" key "pdsgdrdemprovider").
//
// Section (all mandatory strings): "prefixFile" the record's path without
// extension, "COMCOFVectorName" the ephemeris constant holding the vector
// from the centre of mass to the centre of the relief (km, body-fixed; empty:
// the relief is centred on the centre of mass), "frame" kept and written back.
//
// Rmin and Rmax, the radii of the spheres that bound the relief, are the
// label's MINIMUM and MAXIMUM times SCALING_FACTOR plus OFFSET.
//
// Limb search: from the point where the line of sight touches the Rmin
// sphere on the side of the position angle, a march along the ray, a quarter
// of a grid cell of central angle at a time, between the entry and the exit
// of the Rmax sphere keeps the relief point of largest apparent distance from
// the centre, re-aiming the ray at each better point. Throws
// std::logic_error "PdsGdrDemProvider::calcHighestIntersectionPoint : initial
// radius <= 0 " when the relief under the starting point is not above the
// centre, and the out-of-grid error of PdsImageGdr for a direction the map
// does not cover (an observer inside the Rmin sphere included).
//
// After loadConfig every query is const and may run concurrently.

#include <string>

#include "orvel/dataprovider/PdsImageGdr.h"
#include "orvel/dataprovider/SurfaceElevationProvider.h"

namespace orvel {

struct PdsGdrDemConfigData {
    std::string prefixFile;
    std::string COMCOFVectorName;
    std::string frame;
};

ConfigReader& operator>>(ConfigReader& reader, PdsGdrDemConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const PdsGdrDemConfigData& data);

class PdsGdrDemProvider : public SurfaceElevationProvider {
public:
    PdsGdrDemProvider() = default;
    ~PdsGdrDemProvider() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    SurfacePoint getDistanceToCenter(DirectionDeg direction) const override;
    void getLimbPoint(PosCartesian<Km> observer, ScalarQuantity<double, Radian> positionAngle,
                      DirectionRad& surfacePoint, SkyPoint& skyPoint) const override;
    NaifIdBody getBody() const override;
    /// Place(getBody()) when COMCOFVectorName is empty, else the facade's
    /// getCOMCOFVector of that constant for getBody() (the ephemeris
    /// provider's errors, or "No available provider  (DataManager::getProvider)").
    Place getCenterOfSurface(Orvel& engine) const override;
    MatrixMN<double, 3, 3> getCoordinateTransformationMatrixBCRFToSurface(Orvel& engine, JulianDay<TDB> date,
                                                                       const AppliedModel& models) const override;

    /// Unit vector from the centre to where the line of sight from observer
    /// touches the Rmin sphere, on the side of the position angle (counted
    /// from q = u x p towards p).
    PosCartesian<Km> computeNormalVectorT(PosCartesian<Km> observer,
                                          ScalarQuantity<double, Radian> positionAngle) const;
    /// Distance along origin + t direction (unit vector) to the Rmax sphere:
    /// sign -1 the entry, +1 the exit; NaN when the line misses it.
    ScalarQuantity<double, Km> getIntersectionBound(PosCartesian<Km> direction, PosCartesian<Km> origin,
                                                    int sign) const;
    void computeLimbPoint(PosCartesian<Km> observer, PosCartesian<Km> normal, DirectionRad& surfacePoint,
                          ScalarQuantity<double, Radian>& apparentAngle) const;

    double minimumRadius_km() const { return gdr.minimum * gdr.scalingFactor + gdr.offset; }
    double maximumRadius_km() const { return gdr.maximum * gdr.scalingFactor + gdr.offset; }

    PdsGdrDemConfigData config;
    PdsImageGdr gdr;
};

} // namespace orvel
