/*
 * Wraps a function given at construction as a table output, so a new angle, plain number or
 * elapsed time needs no class of its own. At computation the stored function is called once with
 * the dates and yields values in radians, in seconds or as bare doubles. Angles and times are
 * converted to the unit set for the first column, and that unit is handed to the result with the
 * cells; plain numbers go in unconverted. Angles share one helper, whether or not the output has a
 * target and an observer.
 */
#include "orvel/tablegenerator/positions/OutputQuantities.h"

#include "orvel/timescale/ElapsedTime.h"
#include "orvel/units/Angle.h"

namespace orvel::tablegenerator {

namespace {

const char* const kAngleFormat = "%11.6fN";

// Values arrive in radians whatever the column shows: with the default Deg, 1.5707963 becomes
// about 90. The same unit must convert the cells and go with them into the result.
void appendAngles(const Angles_rad& values, Unit::eUnit unit, VectorResultComputation& result) {
    std::vector<ResultCell> cells;
    cells.reserve(values.size());
    for (const ScalarQuantity<double, Radian>& value : values)
        cells.emplace_back(makeAngle(value.data(), Unit::Id::Rad).convertTo(unit));
    result.emplaceBackAngle(cells, unit, std::nullopt);
}

} // namespace

// Resolves the unit name at computation time, so a unit changed by configuration after
// construction is picked up; at(0) makes an output without units throw.
Unit::eUnit firstColumnUnit(const OutputBase& output) {
    return Unit::getUnitFromName(output.getUnits().at(0));
}

OutputAngle::OutputAngle(const std::string& name, Function function)
    : OutputBase({"Deg"}, {kAngleFormat}, {name}), function_(std::move(function)) {}

OutputAngle::~OutputAngle() = default;

void OutputAngle::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                           const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unit = firstColumnUnit(*this);
    appendAngles(function_(engine, dates, models), unit, result);
}

template <class T>
OutputAngleObs<T>::OutputAngleObs(const std::string& name, Function function)
    : OutputObserver({"Deg"}, {kAngleFormat}, {name}), function_(std::move(function)) {}

template <class T> OutputAngleObs<T>::~OutputAngleObs() = default;

template <class T>
void OutputAngleObs<T>::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                    TargetArgument target, const Observer& observer,
                                    const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unit = firstColumnUnit(*this);
    appendAngles(values(engine, dates, target, observer, models), unit, result);
}

// Calls the stored function and leaves the values in radians; vcomputeobs does the unit conversion
// afterwards.
template <class T>
Angles_rad OutputAngleObs<T>::values(Orvel& engine, const OutputDates& dates, T target,
                                     const Observer& observer, const AppliedModel& models) const {
    return function_(engine, dates, target, observer, models);
}

// The member definitions are in this source file, so these two instantiations are what other
// sources can link against; a third target type needs its own line.
template class OutputAngleObs<NaifIdBody>;
template class OutputAngleObs<Place>;

OutputDoubleObs::OutputDoubleObs(const std::string& name, Function function)
    : OutputObserver({"Scalar"}, {"%14.2fN"}, {name}), function_(std::move(function)) {}

OutputDoubleObs::~OutputDoubleObs() = default;

void OutputDoubleObs::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                  const Place& target, const Observer& observer, const AppliedModel& models,
                                  VectorResultComputation& result) const {
    const std::vector<double> values = function_(engine, dates, target, observer, models);
    // The range constructor builds a cell from each double, and no unit is looked up because the
    // default column is Scalar.
    std::vector<ResultCell> cells(values.begin(), values.end());
    result.emplaceBackScalar<double>(cells, std::nullopt);
}

OutputElapsedTimeObs::OutputElapsedTimeObs(const std::string& name, Function function)
    : OutputObserver({"Second"}, {"%11.4fN"}, {name}), function_(std::move(function)) {}

OutputElapsedTimeObs::~OutputElapsedTimeObs() = default;

void OutputElapsedTimeObs::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                       NaifIdBody target, const Observer& observer,
                                       const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unit = firstColumnUnit(*this);
    const std::vector<ScalarQuantity<double, Second>> values =
        function_(engine, dates, target, observer, models);
    std::vector<ResultCell> cells;
    cells.reserve(values.size());
    // makeElapsedTime labels the raw number as seconds, which gives convertTo a known starting
    // unit.
    for (const ScalarQuantity<double, Second>& value : values)
        cells.emplace_back(makeElapsedTime(value.data(), Unit::Id::Second).convertTo(unit));
    result.emplaceBackElapsedTime(cells, unit, std::nullopt);
}

} // namespace orvel::tablegenerator
