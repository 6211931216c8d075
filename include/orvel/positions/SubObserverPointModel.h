#pragma once
// SubObserverPointModel: the family of sub-observer point models.
//
// "SubObserverPoint-Center" has no keys. "SubObserverPoint-Surface" reads
// (both mandatory) "maxIteration" (integer, the cap on light-time
// evaluations) and "tolerance" (number, days); a new model holds -1 and NaN.
//
// Both give the point of the body's surface seen at the centre of its disk,
// in the body's BodyFixed frame: planetocentric longitude and latitude (rad)
// and the distance (km) from the centre to the ellipsoid in that direction.

#include <cstdint>
#include <limits>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

class SubObserverPointModel : public ModelBase {
public:
    ~SubObserverPointModel() override;

    /// The sub-observer point of `body` for `observer` (its place; the frame plays no part) at a TDB date.
    virtual PosLonLatDist<Radian, Radian, Km> compute(JulianDay<TDB> date, NaifIdBody body, Observer observer,
                                                      Orvel& orvel, const AppliedModel& models) const = 0;

protected:
    SubObserverPointModel() = default;
};

/// Forwards compute to T::computeSOP with copies of the arguments.
template <class T> class SubObserverPointModelChild : public SubObserverPointModel {
public:
    PosLonLatDist<Radian, Radian, Km> compute(JulianDay<TDB> date, NaifIdBody body, Observer observer,
                                              Orvel& orvel, const AppliedModel& models) const override {
        return static_cast<const T&>(*this).computeSOP(date, body, observer, orvel, models);
    }
};

/// "SubObserverPoint-Center": the light time taken to the body's centre.
///
/// With A the astrometric selection of `models`: t' = t - tau (tau from the light-time model of A to the
/// body's centre, 0 without one); v = M(t') (O(t) - B(t')), O the observer's and B the body's barycentric
/// geometric positions, M the rotation from BCRF to the body's BodyFixed frame at t'; the point is where v
/// from the centre meets the ellipsoid. Throws the failures of the light time, positions and orientation
/// ("A OrientationBody model should be provided.", "A TimeScale-GeocentricTTmTDB model should be
/// provided." where a conversion is needed).
class SubObserverPointCenter : public SubObserverPointModelChild<SubObserverPointCenter> {
public:
    ~SubObserverPointCenter() override;
    PosLonLatDist<Radian, Radian, Km> computeSOP(JulianDay<TDB> date, NaifIdBody body, Observer observer,
                                                 Orvel& orvel, const AppliedModel& models) const;
};

struct SubObserverPointSurfaceConfigData {
    std::int32_t maxIteration = -1;
    double tolerance_days = std::numeric_limits<double>::quiet_NaN();
};

/// Reads "maxIteration" then "tolerance" (both mandatory) with internal::readIterationSettings:
/// an iteration limit outside [1, 10000] or a tolerance not above 0 is refused (ParameterRange.h).
ConfigReader& operator>>(ConfigReader& reader, SubObserverPointSurfaceConfigData& data);
/// Writes "maxIteration" then "tolerance".
ConfigWriter& operator<<(ConfigWriter& writer, const SubObserverPointSurfaceConfigData& data);

/// "SubObserverPoint-Surface": the light time taken to the sub-observer point itself.
///
/// As the centre model, the light time first to the centre, then to the surface point found, again while
/// fewer than maxIteration light times were computed and the change of light time exceeds the tolerance
/// (strictly; a NaN change stops). maxIteration 1 or less, or no light-time model, gives the centre
/// model's point; reaching maxIteration is no failure.
class SubObserverPointSurface : public SubObserverPointModelChild<SubObserverPointSurface> {
public:
    ~SubObserverPointSurface() override;

    PosLonLatDist<Radian, Radian, Km> computeSOP(JulianDay<TDB> date, NaifIdBody body, Observer observer,
                                                 Orvel& orvel, const AppliedModel& models) const;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    const SubObserverPointSurfaceConfigData& getConfigData() const noexcept { return config_; }

private:
    SubObserverPointSurfaceConfigData config_;
};

} // namespace orvel
