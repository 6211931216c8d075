// makeVectorDates: evenly stepped Julian days, each from the start and its index.

#include "orvel/tablegenerator/dates/JulianDaySequence.h"

#include "orvel/engine/BoundError.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/VisitUnit.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace orvel {

namespace internal {

// Fills a list of Julian days from a start, a step and either an end date or a count. The
// makeVectorDates overloads wrap a local vector in a StoringSink and pass raw two-part days to
// visitDates, directly when the step's unit is a type, or through visitVectorDates when it is a
// runtime value. Both visitDates forms check the length before they reserve or produce anything,
// then hand dates to the sink until the range ends or the sink returns false.
void checkSequenceLength(double count) {
    if (count > static_cast<double>(kMaxSequenceDates)) {
        std::ostringstream message;
        message.precision(17);
        message << "A sequence of dates may not hold more than " << kMaxSequenceDates
                << " dates (requested: " << std::floor(count) << ")";
        throw BoundRuntimeError(BoundExceeded::Bound::SequenceDates, static_cast<double>(kMaxSequenceDates),
                                std::floor(count), message.str());
    }
}

// A zero or negative step would never carry the dates past the end, so only the end form calls
// this.
void checkEndFormStep(double step) {
    if (step <= 0.0) {
        std::ostringstream message;
        message.precision(17);
        message << "The step of a sequence of dates up to an end date must be strictly positive (received: "
                << step << ")";
        throw std::runtime_error(message.str());
    }
}

// An estimate for the length check and the reservation: one day by 0.25 gives floor(4) + 1 = 5,
// and an end before the start gives 0. Rounding can make it one short, as 0.3 / 0.1 falls just
// below 3 in doubles.
double countEndFormDates(const JulianDayRaw& start, const JulianDayRaw& end, double step_days) {
    // Like parts are subtracted first, so the large day numbers cancel before the small fractions
    // are added and lose no digits to them.
    const double span_days = (end[0] - start[0]) + (end[1] - start[1]);
    if (span_days < 0.0)
        return 0.0;
    return std::floor(span_days / step_days) + 1.0;
}

namespace {

// Date number i: the offset split at its floor so that the whole days and the
// fraction are added apart, then renormalised.
template <class U> JulianDayRaw dateAt(const JulianDayRaw& start, std::int64_t i, double v) {
    // Multiplying before dividing keeps whole-number steps exact up to the single rounding of the
    // division, and errors do not build up from date to date.
    double dt = static_cast<double>(i) * v;
    if constexpr (!std::is_same_v<U, Day>)
        dt /= stepsPerDay<U>();
    // For i = 36 hours the offset is 1.5, split into 1 and 0.5; a negative offset of -0.25 splits
    // into -1 and 0.75.
    const double w = floorJulianDayPart(dt);
    return makeJulianDayRaw(start[0] + w, start[1] + (dt - w));
}

// Whether date is not after end, up to the rounding of the two-part
// arithmetic: a date typed as start + n steps (2024-01-01T00:00:19 by 1 s to
// 00:00:21, or 2451545.1 by 0.1 Day to 2451545.3) reaches its end although
// the fractions differ in their last bits. The allowance is 1 ns plus the
// rounding of the offset dt_days, far below any label the tables print.
bool notAfter(const JulianDayRaw& date, const JulianDayRaw& end, double dt_days) {
    const double after_days = (date[0] - end[0]) + (date[1] - end[1]);
    // At an offset of 10000 days the second term is 1e-11 day, about 0.86 microseconds, and
    // outweighs the fixed nanosecond.
    return after_days <= 1e-9 / 86400.0 + 1e-15 * std::fabs(dt_days);
}

} // namespace

} // namespace internal

namespace internal {

namespace {

// The end form: the dates not after end.
template <class U>
void visitDates(const JulianDayRaw& first, const JulianDayRaw& last, double v, JulianDaySink& sink) {
    // Must precede the count, which divides by the step.
    checkEndFormStep(v);
    const double count = countEndFormDates(first, last, v / stepsPerDay<U>());
    checkSequenceLength(count);
    ensureWellFormated(first);
    // The extra place covers an estimate that is one short. The cast follows the length check, so
    // the value is known to be small enough.
    sink.reserve(count > 0.0 ? static_cast<std::size_t>(count) + 1 : 0);
    for (std::int64_t i = 0;; ++i) {
        const JulianDayRaw date = dateAt<U>(first, i, v);
        // The end test comes before add, so a date past the end never reaches the sink. It decides
        // the length, not count: a start after the end by less than the allowance still yields one
        // date.
        if (!notAfter(date, last, differenceJulianDayRawDays(date, first)) || !sink.add(date))
            break;
    }
}

// The count form: dates 0 .. count - 1.
template <class U> void visitDates(const JulianDayRaw& first, int count, double v, JulianDaySink& sink) {
    // An empty request returns before the start is validated. The step is not checked in this
    // form: zero repeats the start and a negative step runs backwards.
    if (count <= 0)
        return;
    checkSequenceLength(count);
    ensureWellFormated(first);
    sink.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        if (!sink.add(dateAt<U>(first, i, v)))
            break;
}

// Stores every date with the scale tag of the start.
template <class S> class StoringSink : public JulianDaySink {
public:
    // Keeps a reference to the vector, which must outlive the sink, but its own copy of the scale.
    StoringSink(std::vector<JulianDay<S>>& dates, const S& scale) : dates_(dates), scale_(scale) {}
    void reserve(std::size_t n) override { dates_.reserve(n); }
    bool add(const JulianDayRaw& date) override {
        dates_.emplace_back(date, scale_);
        return true;
    }

private:
    std::vector<JulianDay<S>>& dates_;
    S scale_;
};

// The boundOf overloads reduce a public bound to its raw form, whose type then selects the end or
// count form of visitDates.
template <class S> JulianDayRaw boundOf(const JulianDay<S>& end) {
    return end.data();
}
inline int boundOf(int count) {
    return count;
}

} // namespace

template <class B>
void visitVectorDates(const JulianDayRaw& start, const B& bound, double step, Unit::eUnit unit,
                      JulianDaySink& sink) {
    visitUnitElapsedTime(
        [&](auto tag) {
            using U = decltype(tag);
            // Decided at compile time for each unit, so visitDates is not instantiated for the
            // others; asking for one of those throws at run time.
            if constexpr (isFloatingDurationUnit<U>)
                visitDates<U>(start, bound, step, sink);
            else
                throw std::runtime_error("makeVectorDates supports only a floating-point step");
        },
        unit);
}

template void visitVectorDates(const JulianDayRaw&, const JulianDayRaw&, double, Unit::eUnit, JulianDaySink&);
template void visitVectorDates(const JulianDayRaw&, const int&, double, Unit::eUnit, JulianDaySink&);

} // namespace internal

// Start and end share the scale S, so their raw days can be compared without conversion.
template <class S, class U>
std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>& start, const JulianDay<S>& end,
                                          const ScalarQuantity<double, U>& step) {
    std::vector<JulianDay<S>> dates;
    internal::StoringSink<S> sink(dates, start.template cunit<0>());
    internal::visitDates<U>(start.data(), end.data(), step.data(), sink);
    return dates;
}

template <class S, class U>
std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>& start, int count,
                                          const ScalarQuantity<double, U>& step) {
    std::vector<JulianDay<S>> dates;
    internal::StoringSink<S> sink(dates, start.template cunit<0>());
    internal::visitDates<U>(start.data(), count, step.data(), sink);
    return dates;
}

template <class S, class B>
std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>& start, B bound, double step, Unit::eUnit unit) {
    std::vector<JulianDay<S>> dates;
    internal::StoringSink<S> sink(dates, start.template cunit<0>());
    internal::visitVectorDates(start.data(), internal::boundOf(bound), step, unit, sink);
    return dates;
}

// Type arguments of explicit instantiations cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORVEL_JULIAN_DAY_SEQUENCE_UNIT(S, U)                                                                 \
    template std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>&, const JulianDay<S>&,             \
                                                       const ScalarQuantity<double, U>&);                    \
    template std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>&, int,                             \
                                                       const ScalarQuantity<double, U>&);
#define ORVEL_JULIAN_DAY_SEQUENCE(S)                                                                         \
    ORVEL_JULIAN_DAY_SEQUENCE_UNIT(S, Day)                                                                   \
    ORVEL_JULIAN_DAY_SEQUENCE_UNIT(S, HourRaw<24>)                                                           \
    ORVEL_JULIAN_DAY_SEQUENCE_UNIT(S, Minute)                                                                \
    ORVEL_JULIAN_DAY_SEQUENCE_UNIT(S, Second)
// The bound is passed by value here, as an end date or a count. TAI is instantiated only with
// units known at compile time.
#define ORVEL_JULIAN_DAY_SEQUENCE_RUNTIME(S)                                                                 \
    template std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>&, JulianDay<S>, double,            \
                                                       Unit::eUnit);                                         \
    template std::vector<JulianDay<S>> makeVectorDates(const JulianDay<S>&, int, double, Unit::eUnit);
// NOLINTEND(bugprone-macro-parentheses)

ORVEL_JULIAN_DAY_SEQUENCE(TT)
ORVEL_JULIAN_DAY_SEQUENCE(TAI)
ORVEL_JULIAN_DAY_SEQUENCE(TDB)
ORVEL_JULIAN_DAY_SEQUENCE(UT1)
ORVEL_JULIAN_DAY_SEQUENCE_RUNTIME(TT)
ORVEL_JULIAN_DAY_SEQUENCE_RUNTIME(TDB)
ORVEL_JULIAN_DAY_SEQUENCE_RUNTIME(UT1)

} // namespace orvel
