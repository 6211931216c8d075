#pragma once
// LightDeflection: the family of light-deflection models, which bend the
// light-time-corrected vector from the observer to the target for the
// gravitational deflection of light. Its one model,
// "Aberration-LightDeflection-Relativity1", has no configuration keys.

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

class AppliedModel;
class Orvel;

class LightDeflection : public ModelBase {
public:
    ~LightDeflection() override;

    /// The deflected vector (km, BCRF axes) of `vector`, the vector from the observer (BCRF) to the
    /// target at the TDB date `date`.
    virtual PosCartesian<Km> compute(JulianDay<TDB> date, PosCartesian<Km> vector, Place target,
                                     Observer observer, Orvel& engine, const AppliedModel& models) const = 0;

protected:
    LightDeflection() = default;
};

/// Forwards compute to T::computeModel with copies of the arguments.
template <class T> class LightDeflectionChild : public LightDeflection {
public:
    PosCartesian<Km> compute(JulianDay<TDB> date, PosCartesian<Km> vector, Place target, Observer observer,
                             Orvel& engine, const AppliedModel& models) const override {
        return static_cast<const T&>(*this).computeModel(date, vector, target, observer, engine, models);
    }
};

/// "Aberration-LightDeflection-Relativity1": deflection by the Sun alone.
///
/// Inputs: TDB date; p, observer to target (km, BCRF axes); the target; the observer (BCRF).
/// Output: p' = |p| (p^ + g ((p^.q^) e^ - (p^.e^) q^)), g = 2 GM / (c^2 |e|) / (1 + q^.e^), where e is the
/// observer from the Sun and q = p + e the target from the Sun, both at the date (GM of body 10 and c from
/// the ephemeris provider).
/// Notes:
/// 1. p is returned unchanged for the Sun as target, an observer whose body is the Sun, a zero p, and a
///    deflected direction that falls strictly inside the Sun's apparent disk (radius from the Sun's
///    equatorial radius over its geometric distance).
/// 2. Throws "No available provider  (DataManager::getProvider)" without an ephemeris provider, and the
///    provider's failures for a missing GM, radius or speed of light.
/// Accuracy: agrees with ERFA's eraLd (the same formula) to 1e-15 relative.
/// Method: the post-Newtonian deflection by one body (Klioner 2003; as in SOFA's iauLd).
class LightDeflectionRelativity1 : public LightDeflectionChild<LightDeflectionRelativity1> {
public:
    ~LightDeflectionRelativity1() override;
    PosCartesian<Km> computeModel(JulianDay<TDB> date, PosCartesian<Km> vector, Place target,
                                  Observer observer, Orvel& engine, const AppliedModel& models) const;
};

} // namespace orvel
