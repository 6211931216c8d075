#pragma once
// OutputRawType<T>: a table of one integer column computed by a bound library
// function over all row dates at once.
//
// The function takes (engine, row dates, models in force) and returns one
// value per row date; each becomes an integer cell unchanged (the 64-bit
// alternative of the cell), missing-value cell 2147483647, no row indices,
// rounded flag true. The unit, format and column name come from the registry.
// Overrides vcompute only: a body target is accepted and ignored, any other
// target refused by the base. The only instance is OutputRawType<long>,
// whose values are 64-bit on every platform.
//
// Throws what the function throws (nothing is appended); an empty function:
// std::bad_function_call.

#include "orvel/tablegenerator/OutputBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

template <class T> class OutputRawType;

template <> class OutputRawType<long> : public OutputBase {
public:
    using Function = std::function<std::vector<std::int64_t>(Orvel&, const std::vector<JulianDay<TT>>&,
                                                             const AppliedModel&)>;

    OutputRawType(Function function, const std::string& unit, const std::string& format,
                  const std::string& name);
    ~OutputRawType() override;

    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;

private:
    Function function_;
};

/// The Julian day number of each row date: the sum of its two parts rounded to the nearest integer.
/// A row date more than 200 s from 12h TT throws std::runtime_error "'type' :'JulianDayInteger' should be
/// called at time 12h - Difference to 12h :<signed seconds, %f> seconds"; nothing is returned in part.
/// The engine and the models are not used.
std::vector<std::int64_t> computeJulianDayInteger(Orvel& engine, const std::vector<JulianDay<TT>>& dates,
                                                  const AppliedModel& models);

} // namespace orvel::tablegenerator
