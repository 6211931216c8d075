#pragma once
// ProperDirection: the family of aberration models, which turn the vector
// from the observer to the target by the observer's velocity relative to the
// solar-system barycentre. Its one model,
// "Aberration-ProperDirection-Relativity1", has no configuration keys.

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

class AppliedModel;
class Orvel;

class ProperDirection : public ModelBase {
public:
    ~ProperDirection() override;

    /// The vector (km, BCRF axes) from the observer (BCRF) to the target as the moving observer sees it.
    virtual PosCartesian<Km> compute(JulianDay<TDB> date, PosCartesian<Km> vector, Observer observer,
                                     Orvel& engine, const AppliedModel& models) const = 0;

protected:
    ProperDirection() = default;
};

/// Forwards compute to T::computeModel with copies of the arguments.
template <class T> class ProperDirectionChild : public ProperDirection {
public:
    PosCartesian<Km> compute(JulianDay<TDB> date, PosCartesian<Km> vector, Observer observer, Orvel& engine,
                             const AppliedModel& models) const override {
        return static_cast<const T&>(*this).computeModel(date, vector, observer, engine, models);
    }
};

/// "Aberration-ProperDirection-Relativity1": special-relativistic aberration.
///
/// Inputs: TDB date; p, observer to target (km, BCRF axes); the observer (BCRF).
/// Output: (b p + w (|p| / c) v) / (1 + k), with v the observer's barycentric velocity (km/s),
/// b = sqrt(1 - |v|^2/c^2), k = p.v / (|p| c), w = 1 + k / (1 + b): a vector of the length of p.
/// Notes: a zero p is returned unchanged; no gravitational term. Throws as the geometric velocity.
/// Accuracy: agrees with ERFA's eraAb with s = 0 (no gravitational potential) to 1e-15 rad.
/// Method: the Lorentz transformation of a direction (as in SOFA's iauAb without its potential term).
class ProperDirectionRelativity1 : public ProperDirectionChild<ProperDirectionRelativity1> {
public:
    ~ProperDirectionRelativity1() override;
    PosCartesian<Km> computeModel(JulianDay<TDB> date, PosCartesian<Km> vector, Observer observer,
                                  Orvel& engine, const AppliedModel& models) const;
};

} // namespace orvel
