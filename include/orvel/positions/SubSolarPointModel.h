#pragma once
// SubSolarPointModel: the family of sub-solar point models: the point of a
// body's surface where the Sun stands at the zenith, in the body's BodyFixed
// frame (planetocentric longitude and latitude in rad, distance from the
// centre to the ellipsoid in km), with the TT date at the body. Its one
// model, "SubSolarPoint-Center", has no configuration keys.

#include <utility>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

class SubSolarPointModel : public ModelBase {
public:
    ~SubSolarPointModel() override;

    /// The sub-solar point of `body` and the TT date at the body of the light `observer` receives at `date`.
    virtual std::pair<PosLonLatDist<Radian, Radian, Km>, JulianDay<TT>>
    compute(JulianDay<TT> date, NaifIdBody body, Observer observer, Orvel& orvel,
            const AppliedModel& models) const = 0;

protected:
    SubSolarPointModel() = default;
};

/// Forwards compute to T::computeSSP with copies of the arguments.
template <class T> class SubSolarPointModelChild : public SubSolarPointModel {
public:
    std::pair<PosLonLatDist<Radian, Radian, Km>, JulianDay<TT>>
    compute(JulianDay<TT> date, NaifIdBody body, Observer observer, Orvel& orvel,
            const AppliedModel& models) const override {
        return static_cast<const T&>(*this).computeSSP(date, body, observer, orvel, models);
    }
};

/// "SubSolarPoint-Center".
///
/// t' = t - tau, tau the light time (full `models`) from the body's centre to the observer's place (0
/// without a light-time model); s = the apparent position of the Sun seen from the body's centre at t' in
/// the body's BodyFixed frame (light time and aberration of `models`); the point is where s meets the
/// ellipsoid. Throws the failures of the light time, the position and the orientation.
class SubSolarPointCenter : public SubSolarPointModelChild<SubSolarPointCenter> {
public:
    ~SubSolarPointCenter() override;
    std::pair<PosLonLatDist<Radian, Radian, Km>, JulianDay<TT>> computeSSP(JulianDay<TT> date,
                                                                           NaifIdBody body, Observer observer,
                                                                           Orvel& orvel,
                                                                           const AppliedModel& models) const;
    /// The vector (km, BodyFixed of `body`) from the body's centre to the apparent Sun, and t'.
    static std::pair<PosCartesian<Km>, JulianDay<TT>> computePosSun(JulianDay<TT> date, NaifIdBody body,
                                                                    Observer observer, Orvel& orvel,
                                                                    const AppliedModel& models);
};

} // namespace orvel
