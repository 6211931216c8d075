#pragma once
// makeVectorDates: evenly stepped Julian days in one time scale.
//
// Date i of a sequence is start + i * step, computed from the start and its
// own index alone (no running sum): with the step v in unit U and k its steps
// per day (Day 1, Hour 24, Minute 1440, Second 86400), the offset is
// dt = (i * v) / k days (i * v for Day), split at its floor w, and the date is
// makeJulianDayRaw(start day + w, start fraction + (dt - w)). So 86401 dates
// by 1 Second from (N, 0) end exactly at (N + 1, 0), and date 0 is the start
// for every finite step. Every date keeps the start's scale tag; no scale
// conversion happens here.
//
// Forms:
// - count: the count dates i = 0 .. count - 1; a count of 0 or less gives no
//   date (and the start is not checked); any step value is accepted (0 repeats
//   the start, a negative step goes back in time, NaN or infinity gives
//   undefined dates);
// - end: the dates not after end, so that an end reached by a whole number of
//   steps is included; "not after" allows the rounding of the two-part sums
//   (1 ns plus 1e-15 of the offset), without which 00:00:19 by 1 s to
//   00:00:21 would lose its last date to the last bit of a fraction. The first
//   date past the end stops the sequence. A NaN part in a date or in the end
//   fails the test, so an undefined start, end or step gives no date.
// Static forms take the step as a ScalarQuantity in Day, HourRaw<24>, Minute
// or Second (scales TT, TAI, TDB, UT1); the run-time forms take the value and
// a unit identifier (scales TT, TDB, UT1) and dispatch to them.
//
// Throws:
// - the logic error of ensureWellFormated for a malformed start;
// - std::runtime_error "makeVectorDates supports only a floating-point step"
//   for HMS (16) and HM (19), "Invalid unit identifier  <id>" outside 1 to 45,
//   "Unit <name> is not in the list HMS, HM, Day, Hour, Minute, Second" for the
//   other units, before any date is computed;
// - std::runtime_error (kMaxSequenceDates) for a sequence of more than
//   10,000,000 dates, and, in the end form, for a step that is zero or negative
//   (such a sequence never passes its end), before any date is computed.

#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/Unit.h"
#include "orvel/units/UnitStatic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

/// The most dates a sequence may hold: enough for a year by 5 s, small
/// enough that a mistyped range cannot exhaust memory.
inline constexpr std::int64_t kMaxSequenceDates = 10000000;

template <class S, class U>
std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>& start, const JulianDay<S>& end,
                                          const ScalarQuantity<double, U>& step);
template <class S, class U>
std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>& start, int count,
                                          const ScalarQuantity<double, U>& step);

/// B is JulianDay<S> (end form) or int (count form).
template <class S, class B>
std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>& start, B bound, double step, Unit::eUnit unit);

namespace internal {

/// Receives the dates of a sequence one by one, so that a caller may convert
/// each date at once instead of holding the whole sequence: reserve is called
/// once, before the first date, with the number of dates to come (for the end
/// form, the count its span gives); add then gets every date in order and
/// returns false to end the sequence there.
class JulianDaySink {
public:
    virtual ~JulianDaySink() = default;
    virtual void reserve(std::size_t) {}
    virtual bool add(const JulianDayRaw& date) = 0;
};

/// The dates that makeVectorDates gives (end form, or count form for B = int),
/// with the same checks, handed to sink instead of stored. The run-time unit
/// is dispatched as by makeVectorDates, with its errors.
template <class B>
void visitVectorDates(const JulianDayRaw& start, const B& bound, double step, Unit::eUnit unit,
                      JulianDaySink& sink);

/// Refuses, before anything is built, a sequence of more dates than
/// kMaxSequenceDates: "A sequence of dates may not hold more than 10000000
/// dates (requested: <n>)", a BoundRuntimeError (BoundError.h, bound
/// SequenceDates). NaN counts pass (they give no date).
void checkSequenceLength(double count);

/// Refuses the step of an end form that is zero or negative: "The step of a
/// sequence of dates up to an end date must be strictly positive (received: <v>)".
void checkEndFormStep(double step);

/// The number of dates of an end form from start to end by step_days (> 0):
/// floor((end - start) / step) + 1, or 0 when end is before start.
double countEndFormDates(const JulianDayRaw& start, const JulianDayRaw& end, double step_days);

/// Steps of the floating-point duration unit U per day.
template <class U> constexpr double stepsPerDay();
template <> constexpr double stepsPerDay<Day>() {
    return 1.0;
}
template <> constexpr double stepsPerDay<HourRaw<24>>() {
    return 24.0;
}
template <> constexpr double stepsPerDay<Minute>() {
    return 1440.0;
}
template <> constexpr double stepsPerDay<Second>() {
    return 86400.0;
}

template <class U>
inline constexpr bool isFloatingDurationUnit = std::is_same_v<U, Day> || std::is_same_v<U, HourRaw<24>> ||
                                               std::is_same_v<U, Minute> || std::is_same_v<U, Second>;

} // namespace internal

} // namespace orvel
