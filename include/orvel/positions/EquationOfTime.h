#pragma once
// EquationOfTime: the family of equation-of-time models: mean minus apparent
// solar time at a TT date for an observer. Its one model,
// "EquationOfTime-Hughes1989", has no configuration keys.

#include "orvel/coordinates/Observer.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

class EquationOfTime : public ModelBase {
public:
    ~EquationOfTime() override;

    /// Mean minus apparent solar time at the TT date `date` as an angle (rad, [-pi, pi); 2 pi is 24 h).
    virtual ScalarQuantity<double, Radian> compute(JulianDay<TT> date, Observer observer, Orvel& orvel,
                                                   const AppliedModel& models) const = 0;

protected:
    EquationOfTime() = default;
};

/// Forwards compute to T::computeModel with copies of the arguments.
template <class T> class EquationOfTimeChild : public EquationOfTime {
public:
    ScalarQuantity<double, Radian> compute(JulianDay<TT> date, Observer observer, Orvel& orvel,
                                           const AppliedModel& models) const override {
        return static_cast<const T&>(*this).computeModel(date, observer, orvel, models);
    }
};

/// "EquationOfTime-Hughes1989".
///
/// Inputs: TT date; the observer (its place only: the Sun is taken in TrueOfDate whatever its frame).
/// Output: E = wrapToPi(alpha - GAST + 2 pi F - pi), alpha the apparent right ascension of the Sun of date
/// seen from the observer's place (light time and aberration of `models`), GAST the Greenwich apparent
/// sidereal time of the Earth model, F the fraction of the UT1 day since 0 h. Positive when mean solar time
/// is ahead of apparent solar time (about -16 min in early November, +14 min in mid-February).
/// Throws, in this order: the missing Earth-orientation or UT1-TT model errors; std::runtime_error
/// "A Light Aberration model is required for the equation of time." without a proper-direction model;
/// the failures of the position.
/// Accuracy: that of GAST and of the Sun's apparent place, below 1 ms of time (a few mas).
/// Method: Hughes, Yallop and Hohenkerk (1989), "The equation of time", MNRAS 238.
class EquationOfTimeHughes1989 : public EquationOfTimeChild<EquationOfTimeHughes1989> {
public:
    ~EquationOfTimeHughes1989() override;
    ScalarQuantity<double, Radian> computeModel(JulianDay<TT> date, Observer observer, Orvel& orvel,
                                                const AppliedModel& models) const;
};

} // namespace orvel
