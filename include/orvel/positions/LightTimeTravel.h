#pragma once
// LightTimeTravel: the family of light-time models.
//
// A model tells how long light takes between a target and an observer, one
// end fixed at the given TDB date and the other moved along its path until
// the travel time is consistent. Its one model, "Aberration-LightTime-Newton",
// iterates on the barycentric distance. Section (both keys mandatory):
//   "maxIteration"  integer, the cap on evaluations of the moving end;
//   "tolerance"     number, the convergence threshold in days.
// A new model holds maxIteration -1 and tolerance NaN (one evaluation).

#include <cstdint>
#include <limits>

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

class LightTimeTravel : public ModelBase {
public:
    /// Which end is fixed at the given date and which way the light goes:
    /// ObserverReceives, the target taken at date - tau; ObserverEmits, at
    /// date + tau; TargetReceives, the observer at date - tau; TargetEmits, at
    /// date + tau.
    enum Mode : std::int32_t { ObserverReceives = 0, ObserverEmits = 1, TargetReceives = 2, TargetEmits = 3 };

    ~LightTimeTravel() override;

    /// The light time (days) between `target` and `observer` (BCRF) at the TDB
    /// date of the fixed end. `models` serves only the geometric positions.
    /// Throws the failures of the geometric positions ("Observer must be in
    /// the BCRF"), of the provider, and the logic error of an ill-formed date.
    virtual ScalarQuantity<double, Day> compute(JulianDay<TDB> date, Place target, Observer observer,
                                                Orvel& engine, const AppliedModel& models,
                                                Mode mode) const = 0;
    /// The same for a target given as an observer: only its place is used.
    virtual ScalarQuantity<double, Day> compute(JulianDay<TDB> date, Observer target, Observer observer,
                                                Orvel& engine, const AppliedModel& models,
                                                Mode mode) const = 0;

protected:
    LightTimeTravel() = default;
};

/// Forwards compute to T::computeModelObs for the modes 0 and 1 and to
/// T::computeModelTarget for any other mode.
template <class T> class LightTimeTravelChild : public LightTimeTravel {
public:
    ScalarQuantity<double, Day> compute(JulianDay<TDB> date, Place target, Observer observer, Orvel& engine,
                                        const AppliedModel& models, Mode mode) const override {
        return dispatch(date, target, observer, engine, models, mode);
    }
    ScalarQuantity<double, Day> compute(JulianDay<TDB> date, Observer target, Observer observer,
                                        Orvel& engine, const AppliedModel& models, Mode mode) const override {
        return dispatch(date, target, observer, engine, models, mode);
    }

private:
    template <class P>
    ScalarQuantity<double, Day> dispatch(JulianDay<TDB> date, const P& target, const Observer& observer,
                                         Orvel& engine, const AppliedModel& models, Mode mode) const {
        const T& model = static_cast<const T&>(*this);
        if (mode == ObserverReceives || mode == ObserverEmits)
            return model.computeModelObs(date, target, observer, mode, engine, models);
        return model.computeModelTarget(date, target, observer, mode, engine, models);
    }
};

struct LightTimeTravelNewtonConfigData {
    std::int32_t maxIteration = -1;
    double tolerance_days = std::numeric_limits<double>::quiet_NaN();
};

/// Reads "maxIteration" then "tolerance" (both mandatory) with internal::readIterationSettings:
/// an iteration limit outside [1, 10000] or a tolerance not above 0 is refused (ParameterRange.h).
ConfigReader& operator>>(ConfigReader& reader, LightTimeTravelNewtonConfigData& data);
/// Writes "maxIteration" then "tolerance".
ConfigWriter& operator<<(ConfigWriter& writer, const LightTimeTravelNewtonConfigData& data);

/// "Aberration-LightTime-Newton": fixed-point iteration tau' = |P(t +- tau) - O| / c
/// on barycentric positions.
///
/// Notes:
/// 1. The first evaluation (tau = 0, the moving end at the date itself) always happens; the loop goes
///    on while fewer than maxIteration evaluations were made and the change exceeds the tolerance
///    (strictly; a NaN change stops it).
/// 2. Reaching maxIteration is not a failure: the last value is returned.
/// 3. The moving end's date is split on floor(+-tau), so its fraction stays in [0, 1).
/// Accuracy: the geometric positions' own; with 4 evaluations the residual on the Moon or a planet is
/// below 1e-13 days (the iteration contracts by v/c, about 1e-4, per step).
class LightTimeTravelNewton : public LightTimeTravelChild<LightTimeTravelNewton> {
public:
    ~LightTimeTravelNewton() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    const LightTimeTravelNewtonConfigData& getConfigData() const noexcept { return config_; }

    /// The observer fixed at `date`, the target (Place or Observer) moved.
    template <class P>
    ScalarQuantity<double, Day> computeModelObs(JulianDay<TDB> date, P target, Observer observer, Mode mode,
                                                Orvel& engine, const AppliedModel& models) const;
    /// The target fixed at `date`, the observer moved.
    template <class P>
    ScalarQuantity<double, Day> computeModelTarget(JulianDay<TDB> date, P target, Observer observer,
                                                   Mode mode, Orvel& engine,
                                                   const AppliedModel& models) const;

private:
    LightTimeTravelNewtonConfigData config_;
};

} // namespace orvel
