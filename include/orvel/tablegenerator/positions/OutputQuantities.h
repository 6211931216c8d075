#pragma once
// The generic one-value tables: one column, named by the registry after the
// table key, whose value at each row date comes from one bound library
// function called once with all the row dates.
//
//  class                       target (slot)            value            default unit, format
//  OutputAngle                 none (vcompute)          radians          "Deg", "%11.6fN"
//  OutputAngleObs<NaifIdBody>  a body (vcomputeobs)     radians          "Deg", "%11.6fN"
//  OutputAngleObs<Place>       any place (vcomputeobs)  radians          "Deg", "%11.6fN"
//  OutputDoubleObs             any place (vcomputeobs)  a plain number   "Scalar", "%14.2fN"
//  OutputElapsedTimeObs        a body (vcomputeobs)     seconds          "Second", "%11.4fN"
//
// Angles are converted from radians into the column's unit (Angle::convertTo),
// seconds into the column's duration unit (ElapsedTime::convertTo); numbers
// are written unchanged whatever the column's unit says. Missing-value cell:
// NaN in the column's unit (NaN for numbers); no row indices; rounded.
// OutputAngle ignores a body target (the base drops it) and the base refuses
// any other; the observer classes without a target fail with the base's
// "type '<type>' should be related to an observer"; the body classes refuse a
// place that is not a body with the base's star message.
//
// Throws: what the function throws (nothing is appended); the unit errors of
// Unit::getUnitFromName and of the conversions; an empty function:
// std::bad_function_call.

#include "orvel/tablegenerator/OutputBase.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace orvel::tablegenerator {

using Angles_rad = std::vector<ScalarQuantity<double, Radian>>;

class OutputAngle : public OutputBase {
public:
    using Function = std::function<Angles_rad(Orvel&, const OutputDates&, const AppliedModel&)>;

    OutputAngle(const std::string& name, Function function);
    ~OutputAngle() override;

    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;

private:
    Function function_;
};

/// T = NaifIdBody (bodies only) or Place (any place, stars included).
template <class T> class OutputAngleObs : public OutputObserver {
public:
    using Function =
        std::function<Angles_rad(Orvel&, const OutputDates&, T, const Observer&, const AppliedModel&)>;
    using TargetArgument = std::conditional_t<std::is_same_v<T, Place>, const Place&, NaifIdBody>;

    OutputAngleObs(const std::string& name, Function function);
    ~OutputAngleObs() override;

    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, TargetArgument target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

protected:
    /// The values of the column; the bound function by default.
    virtual Angles_rad values(Orvel& engine, const OutputDates& dates, T target, const Observer& observer,
                              const AppliedModel& models) const;

private:
    Function function_;
};

class OutputDoubleObs : public OutputObserver {
public:
    using Function = std::function<std::vector<double>(Orvel&, const OutputDates&, Place, const Observer&,
                                                       const AppliedModel&)>;

    OutputDoubleObs(const std::string& name, Function function);
    ~OutputDoubleObs() override;

    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

private:
    Function function_;
};

class OutputElapsedTimeObs : public OutputObserver {
public:
    using Function = std::function<std::vector<ScalarQuantity<double, Second>>(
        Orvel&, const OutputDates&, NaifIdBody, const Observer&, const AppliedModel&)>;

    OutputElapsedTimeObs(const std::string& name, Function function);
    ~OutputElapsedTimeObs() override;

    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

private:
    Function function_;
};

extern template class OutputAngleObs<NaifIdBody>;
extern template class OutputAngleObs<Place>;

/// The column's unit identifier: the first unit name of the output (Unit::getUnitFromName's errors).
Unit::eUnit firstColumnUnit(const OutputBase& output);

} // namespace orvel::tablegenerator
