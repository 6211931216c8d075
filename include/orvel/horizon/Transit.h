#pragma once
// Transit: the family of meridian-transit search models, "Transit-SearchZero"
// and "Transit-Recurrence"; neither has configuration keys.
//
// A model receives the transit-angle function of a target: a direction of
// the date whose longitude (radians, [-pi, pi)) is zero at the transit,
// positive before it and decreasing through zero as the Earth turns, and
// whose latitude is the value reported with the transit. It returns the
// dates in [t0, t1] where the longitude crosses zero.

#include <functional>

#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/engine/execution/ConcurrentWriter.h"
#include "orvel/horizon/RiseSetPhenomena.h"

namespace orvel {

class AppliedModel;

class Transit : public ModelBase {
public:
    using Direction = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;
    using PositionFunction = std::function<Direction(JulianDay<TT>)>;

    ~Transit() override;

    /// The transits in [t0, t1] as (date, kind, latitude of the direction),
    /// sorted by date; `kind` is only copied into the tuples. Dates within
    /// `accuracy` seconds. Throws std::invalid_argument for an accuracy that
    /// is not a positive finite number; the function's failures.
    virtual TransitEvents computeTransit(JulianDay<TT> t0, JulianDay<TT> t1, const PositionFunction& position,
                                         TransitPhenomena kind, ScalarQuantity<double, Second> accuracy,
                                         Orvel& engine, const AppliedModel& models) const = 0;

protected:
    Transit() = default;
};

/// "Transit-SearchZero": the zero search of the transit angle sampled every
/// 0.25 day (the wrap from -pi to pi, half a turn from the transit, is no
/// crossing), sub-ranges on threads when the engine allows it.
class TransitSearchZero : public Transit {
public:
    ~TransitSearchZero() override;
    TransitEvents computeTransit(JulianDay<TT> t0, JulianDay<TT> t1, const PositionFunction& position,
                                 TransitPhenomena kind, ScalarQuantity<double, Second> accuracy,
                                 Orvel& engine, const AppliedModel& models) const override;
};

/// "Transit-Recurrence": from t0, each transit refined by t += angle / 2 pi
/// days (at most 10 evaluations, until a correction is within accuracy / 2),
/// checked to change sign across t -+ accuracy / 2, the next one searched
/// one apparent rotation period of the Earth later. A transit within
/// accuracy / 2 of a range end is reported at the start of the clipped
/// interval. With the engine's permission and a budget of at least 2 the
/// range is cut by splitRangeJulianDay, each block on a thread restarting
/// from its start: the same transits at any budget, dates within the
/// accuracy.
/// Throws std::logic_error "TransitAngle::computeTransit reports an invalid
/// state (not centered time)" when a refined transit shows no sign change;
/// std::runtime_error when the rotation period is not finite or not within
/// (0.5, 2) days (the search would not end).
class TransitRecurrence : public Transit {
public:
    ~TransitRecurrence() override;
    TransitEvents computeTransit(JulianDay<TT> t0, JulianDay<TT> t1, const PositionFunction& position,
                                 TransitPhenomena kind, ScalarQuantity<double, Second> accuracy,
                                 Orvel& engine, const AppliedModel& models) const override;

    /// The transits of one block, appended through `writer` in the order
    /// found. A transit exactly at t0 counts.
    void computeTransitSequential(JulianDay<TT> t0, JulianDay<TT> t1, const PositionFunction& position,
                                  TransitPhenomena kind, ScalarQuantity<double, Second> accuracy,
                                  Orvel& engine, const AppliedModel& models,
                                  execution::ConcurrentWriter<TransitEvents>& writer) const;

    /// 2 pi x 3600 s divided by the growth of the Greenwich apparent sidereal
    /// time over the hour after t (about 86164 s; a wrap of 2 pi taken back).
    static ScalarQuantity<double, Second> getApproximateRotationPeriodOfEarth(Orvel& engine, JulianDay<TT> t,
                                                                              const AppliedModel& models);

private:
    // ownsStart: a transit exactly at t0 belongs to this block (false for the
    // inner blocks, whose start is the end of the block before).
    void searchBlock(JulianDay<TT> t0, JulianDay<TT> t1, const PositionFunction& position,
                     TransitPhenomena kind, double accuracy_s, bool ownsStart, Orvel& engine,
                     const AppliedModel& models, execution::ConcurrentWriter<TransitEvents>& writer) const;
};

} // namespace orvel
