#pragma once
// SplineEvaluator: the long-term UT1-TT series (cubic segments between a past
// and a future parabola), as the UT1-TT models read it.

#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class SplineEvaluator {
public:
    virtual ~SplineEvaluator() = default;

    /// Sets `out` to UT1-TT in seconds at the UT1 instant `date`: the past
    /// parabola before the first segment, the future parabola after the last,
    /// the cubic of the segment holding the instant otherwise. Throws
    /// std::logic_error when the series does not hold exactly two parabolas.
    virtual void interpolate(const JulianDay<UT1>& date, ScalarQuantity<double, Second>& out) const = 0;

protected:
    SplineEvaluator() = default;
    SplineEvaluator(const SplineEvaluator&) = default;
    SplineEvaluator& operator=(const SplineEvaluator&) = default;
};

} // namespace orvel
