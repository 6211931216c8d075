// Stepped calendar dates in TT, TDB and UT1, and the UTC labels stepped as TAI.

#include "orvel/tablegenerator/dates/CalendarDateSequence.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/dates/JulianDaySequence.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/RoundCalendarDate.h"
#include "orvel/units/VisitUnit.h"

#include <stdexcept>
#include <type_traits>

namespace orvel {

namespace {

// The Julian day of a calendar date of its own scale; a Julian-calendar date
// through the Gregorian date of the same day.
template <class S> JulianDay<S> julianDayOf(const GregorianCalendarDate<S>& date) {
    JulianDay<S> day;
    convertGregorianCalendarDateToJulianDay(date, day);
    return day;
}
template <class S> JulianDay<S> julianDayOf(const JulianCalendarDate<S>& date) {
    return julianDayOf(date.toGregorianCalendarDate());
}

template <class S>
std::vector<GregorianCalendarDate<S>> datesOf(const std::vector<JulianDay<S>>& days,
                                              const GregorianCalendarDate<S>*) {
    std::vector<GregorianCalendarDate<S>> dates;
    convertJulianDayToGregorianCalendarDate(days, dates);
    return dates;
}
template <class S>
std::vector<JulianCalendarDate<S>> datesOf(const std::vector<JulianDay<S>>& days,
                                           const JulianCalendarDate<S>*) {
    return toJulianCalendarDate(days);
}

// The Julian days of the bound: the end's day, or the count unchanged.
template <class D> int boundOf(int count, const D*) {
    return count;
}
template <class D> auto boundOf(const D& end, const D*) {
    return julianDayOf(end);
}

template <class D, class B>
std::vector<D> calendarSequence(const D& start, const B& bound, double step, Unit::eUnit unit) {
    // The unit is settled before any date is converted.
    visitUnitElapsedTime(
        [](auto tag) {
            if constexpr (!internal::isFloatingDurationUnit<decltype(tag)>)
                throw std::runtime_error("makeVectorDates supports only a floating-point step");
        },
        unit);
    const auto first = julianDayOf(start);
    const auto days = makeVectorDates(first, boundOf(bound, static_cast<const D*>(nullptr)), step, unit);
    return datesOf(days, static_cast<const D*>(nullptr));
}

// The TAI date of a UTC label, field for field, and back.
GregorianCalendarDate<TAI> asTAI(const GregorianCalendarDate<UTC>& d) {
    return {d.data(), TAI()};
}
JulianCalendarDate<TAI> asTAI(const JulianCalendarDate<UTC>& d) {
    return {d.data(), TAI()};
}
GregorianCalendarDate<UTC> asUTC(const GregorianCalendarDate<TAI>& d) {
    return {d.data(), UTC()};
}
JulianCalendarDate<UTC> asUTC(const JulianCalendarDate<TAI>& d) {
    return {d.data(), UTC()};
}

bool onLeapSecond(double second) {
    return second >= 60.0;
}

template <class CD, class U>
void appendRoundedTAI(const std::vector<JulianDay<TAI>>& days, char field, int digits, std::vector<CD>& out) {
    using TaiDate = decltype(asTAI(std::declval<CD>()));
    const auto dates = datesOf(days, static_cast<const TaiDate*>(nullptr));
    out.reserve(out.size() + dates.size());
    for (const TaiDate& date : dates)
        out.push_back(asUTC(round(date, 'Y', field, digits)));
}

// Calls f with the static step of the unit; HMS and HM are refused.
template <class F> void withUTCStep(double step, Unit::eUnit unit, F&& f) {
    visitUnitElapsedTime(
        [&](auto tag) {
            using U = decltype(tag);
            if constexpr (internal::isFloatingDurationUnit<U>)
                f(ScalarQuantity<double, U>(step));
            else
                throw std::runtime_error("makeSequenceRoundedDates supports only a floating-point step");
        },
        unit);
}

} // namespace

template <class S, class B>
std::vector<GregorianCalendarDate<S>> makeVectorDates(const GregorianCalendarDate<S>& start, B bound,
                                                      double step, Unit::eUnit unit) {
    return calendarSequence(start, bound, step, unit);
}

template <class S, class B>
std::vector<JulianCalendarDate<S>> makeVectorDates(const JulianCalendarDate<S>& start, B bound, double step,
                                                   Unit::eUnit unit) {
    return calendarSequence(start, bound, step, unit);
}

template <class CD>
std::vector<CD> makeSequenceRoundedDates(const CD& start, int count, double step, Unit::eUnit unit,
                                         char field, int digits) {
    std::vector<CD> out;
    withUTCStep(step, unit, [&](const auto& quantity) {
        using U = std::decay_t<decltype(quantity.template cunit<0>())>;
        if (onLeapSecond(start.data().second))
            throw std::runtime_error("The starting date of a sequence should not be at a leap second");
        const JulianDay<TAI> first = julianDayOf(asTAI(start));
        appendRoundedTAI<CD, U>(makeVectorDates(first, count, quantity), field, digits, out);
    });
    return out;
}

template <class CD>
std::vector<CD> makeSequenceRoundedDates(const CD& start, const CD& end, double step, Unit::eUnit unit,
                                         char field, int digits) {
    std::vector<CD> out;
    withUTCStep(step, unit, [&](const auto& quantity) {
        using U = std::decay_t<decltype(quantity.template cunit<0>())>;
        if (onLeapSecond(start.data().second) || onLeapSecond(end.data().second))
            throw std::runtime_error(
                "The starting or ending date of a sequence should not be at a leap second");
        const JulianDay<TAI> first = julianDayOf(asTAI(start));
        const JulianDay<TAI> last = julianDayOf(asTAI(end));
        appendRoundedTAI<CD, U>(makeVectorDates(first, last, quantity), field, digits, out);
    });
    return out;
}

template <class S>
std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<S>>& dates, const TT&,
                                       const AppliedModel& models) {
    std::vector<JulianDay<TT>> out(dates.size(), JulianDay<TT>());
    for (std::size_t i = 0; i < dates.size(); ++i)
        out[i] = toJulianDay(dates[i].toGregorianCalendarDate(), TT(), models);
    return out;
}

// Type arguments of explicit instantiations cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORVEL_CALENDAR_SEQUENCE(S)                                                                           \
    template std::vector<GregorianCalendarDate<S>> makeVectorDates(const GregorianCalendarDate<S>&, int,     \
                                                                   double, Unit::eUnit);                     \
    template std::vector<GregorianCalendarDate<S>> makeVectorDates(                                          \
        const GregorianCalendarDate<S>&, GregorianCalendarDate<S>, double, Unit::eUnit);                     \
    template std::vector<JulianCalendarDate<S>> makeVectorDates(const JulianCalendarDate<S>&, int, double,   \
                                                                Unit::eUnit);                                \
    template std::vector<JulianCalendarDate<S>> makeVectorDates(const JulianCalendarDate<S>&,                \
                                                                JulianCalendarDate<S>, double, Unit::eUnit);
// NOLINTEND(bugprone-macro-parentheses)

ORVEL_CALENDAR_SEQUENCE(TT)
ORVEL_CALENDAR_SEQUENCE(TDB)
ORVEL_CALENDAR_SEQUENCE(UT1)

template std::vector<GregorianCalendarDate<UTC>>
makeSequenceRoundedDates(const GregorianCalendarDate<UTC>&, int, double, Unit::eUnit, char, int);
template std::vector<GregorianCalendarDate<UTC>> makeSequenceRoundedDates(const GregorianCalendarDate<UTC>&,
                                                                          const GregorianCalendarDate<UTC>&,
                                                                          double, Unit::eUnit, char, int);
template std::vector<JulianCalendarDate<UTC>> makeSequenceRoundedDates(const JulianCalendarDate<UTC>&, int,
                                                                       double, Unit::eUnit, char, int);
template std::vector<JulianCalendarDate<UTC>> makeSequenceRoundedDates(const JulianCalendarDate<UTC>&,
                                                                       const JulianCalendarDate<UTC>&, double,
                                                                       Unit::eUnit, char, int);

template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<TT>>&, const TT&,
                                                const AppliedModel&);
template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<TDB>>&, const TT&,
                                                const AppliedModel&);
template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<UT1>>&, const TT&,
                                                const AppliedModel&);
template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<UTC>>&, const TT&,
                                                const AppliedModel&);

} // namespace orvel
