// Stepped calendar dates in TT, TDB and UT1, and the UTC labels stepped as TAI.

#include "orvel/tablegenerator/dates/CalendarDateSequence.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/dates/JulianDaySequence.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/RoundCalendarDate.h"
#include "orvel/units/VisitUnit.h"

#include "tablegenerator/dates/DateKinds.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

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

// The calendar date of a Julian day of the same scale, in either calendar.
template <class S> void dateOf(const JulianDay<S>& day, GregorianCalendarDate<S>& out) {
    convertJulianDayToGregorianCalendarDate(day, out);
}
template <class S> void dateOf(const JulianDay<S>& day, JulianCalendarDate<S>& out) {
    // Only the Gregorian form is converted from a Julian day directly, so the Julian-calendar date
    // is derived from it.
    GregorianCalendarDate<S> gregorian;
    convertJulianDayToGregorianCalendarDate(day, gregorian);
    out = JulianCalendarDate<S>::fromGregorianCalendarDate(gregorian);
}

// The TAI date of a UTC label, field for field, and back.
GregorianCalendarDate<TAI> asTAI(const GregorianCalendarDate<UTC>& d) {
    // Only the scale tag changes; no leap-second offset is added. 12:00:00 UTC becomes 12:00:00
    // TAI, which is a different instant but the same label.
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

// A seconds field of 60 or more occurs only inside a leap second. TAI has no such second, so a
// label like 23:59:60 cannot be read as a TAI date.
bool onLeapSecond(double second) {
    return second >= 60.0;
}

// Refuses HMS and HM (and any unit that is no duration) with the message of the sequence kind.
void checkFloatingStep(Unit::eUnit unit, const char* message) {
    // The visitor turns the runtime unit into a tag type, and only that type is used: the throwing
    // branch is compiled in just for the units that are no floating-point duration.
    visitUnitElapsedTime(
        [message](auto tag) {
            if constexpr (!internal::isFloatingDurationUnit<decltype(tag)>)
                throw std::runtime_error(message);
        },
        unit);
}

// Makes each Julian day of the sequence a calendar date and hands it on.
template <class CD, class Make> class CalendarAdapter : public internal::JulianDaySink {
public:
    // The sink is held by reference and must outlive the adapter; the maker is stored by value.
    CalendarAdapter(CalendarDateSink<CD>& sink, Make make) : sink_(sink), make_(std::move(make)) {}
    void reserve(std::size_t n) override { sink_.reserve(n); }
    // The receiving sink's answer goes back unchanged, so a sink that returns false, as MonthSink
    // does at a change of month, can end the stepping.
    bool add(const JulianDayRaw& day) override { return sink_.add(make_(day)); }

private:
    CalendarDateSink<CD>& sink_;
    Make make_;
};

// The sink writes into the local vector by reference, so the dates are complete once
// visitCalendarDates returns.
template <class CD, class B>
std::vector<CD> storedDates(const CD& start, const B& bound, double step, Unit::eUnit unit, char field,
                            int digits) {
    std::vector<CD> dates;
    StoringCalendarDateSink<CD> sink(dates);
    visitCalendarDates(start, bound, step, unit, field, digits, sink);
    return dates;
}

} // namespace

// Turns the start into a Julian day, lets visitVectorDates step on day numbers, and converts each
// day back into a calendar date for the sink. The bound is either a count or an end date of the
// same type as the start. Only the UTC branch uses field and digits; the other scales hand on
// unrounded dates.
template <class CD, class B>
void visitCalendarDates(const CD& start, const B& bound, double step, Unit::eUnit unit, char field,
                        int digits, CalendarDateSink<CD>& sink) {
    // Settled at compile time, because an int bound has no date fields and the code reading
    // bound.data() must not be compiled for it.
    constexpr bool countForm = std::is_same_v<B, int>;
    if constexpr (internal::isUTCKind<CD>) {
        // A UTC table steps its labels, read as TAI dates with the same fields.
        checkFloatingStep(unit, "makeSequenceRoundedDates supports only a floating-point step");
        if constexpr (countForm) {
            // With a count there is no ending date to test, so only the start can be refused here.
            if (onLeapSecond(start.data().second))
                throw std::runtime_error("The starting date of a sequence should not be at a leap second");
        } else {
            if (onLeapSecond(start.data().second) || onLeapSecond(bound.data().second))
                throw std::runtime_error(
                    "The starting or ending date of a sequence should not be at a leap second");
        }
        using TaiDate = decltype(asTAI(start));
        // Stepping the relabelled date keeps the time of day: noon UTC stepped by one day gives
        // noon again, even when a leap second lies between, because every TAI day has 86400
        // seconds.
        const JulianDay<TAI> first = julianDayOf(asTAI(start));
        // Rounding comes before the return to UTC, so it works on a TAI date, whose minutes all
        // have sixty seconds, and a carry into the next minute meets no leap second.
        auto make = [field, digits](const JulianDayRaw& day) {
            TaiDate date;
            // The sequence passes raw days without a scale, so the TAI tag is attached again here;
            // it must match the scale in which the start was converted.
            dateOf(JulianDay<TAI>(day, TAI()), date);
            return asUTC(round(date, 'Y', field, digits));
        };
        // The lambda's type has no name, so the adapter takes it through decltype. The adapter
        // lives on the stack for the length of the visit.
        CalendarAdapter<CD, decltype(make)> adapter(sink, make);
        // An end date goes through the same relabelling as the start, so that both ends of the
        // range are measured on the same scale.
        if constexpr (countForm)
            internal::visitVectorDates(first.data(), bound, step, unit, adapter);
        else
            internal::visitVectorDates(first.data(), julianDayOf(asTAI(bound)).data(), step, unit, adapter);
    } else {
        using S = internal::ScaleOf<CD>;
        // The unit is settled before any date is converted.
        checkFloatingStep(unit, "makeVectorDates supports only a floating-point step");
        // Start, steps and end all stay in the date's own scale S, so no conversion between
        // scales, and no model for one, is needed.
        const JulianDay<S> first = julianDayOf(start);
        // No rounding takes place here. A caller that wants rounded dates wraps its sink, as
        // GeneratorVectorDate does with RoundingSink.
        auto make = [](const JulianDayRaw& day) {
            CD date;
            dateOf(JulianDay<S>(day, S()), date);
            return date;
        };
        CalendarAdapter<CD, decltype(make)> adapter(sink, make);
        if constexpr (countForm)
            internal::visitVectorDates(first.data(), bound, step, unit, adapter);
        else
            internal::visitVectorDates(first.data(), julianDayOf(bound).data(), step, unit, adapter);
    }
}

template <class S, class B>
std::vector<GregorianCalendarDate<S>> makeVectorDates(const GregorianCalendarDate<S>& start, B bound,
                                                      double step, Unit::eUnit unit) {
    // The 's' and 0 only fill the parameters and do not round to whole seconds: this function is
    // instantiated for TT, TDB and UT1, whose branch ignores both values.
    return storedDates(start, bound, step, unit, 's', 0);
}

template <class S, class B>
std::vector<JulianCalendarDate<S>> makeVectorDates(const JulianCalendarDate<S>& start, B bound, double step,
                                                   Unit::eUnit unit) {
    // As in the Gregorian form, the field and digits passed here have no effect.
    return storedDates(start, bound, step, unit, 's', 0);
}

template <class CD>
std::vector<CD> makeSequenceRoundedDates(const CD& start, int count, double step, Unit::eUnit unit,
                                         char field, int digits) {
    // The int argument selects the count form of visitCalendarDates, which checks only the start
    // for a leap second.
    return storedDates(start, count, step, unit, field, digits);
}

template <class CD>
std::vector<CD> makeSequenceRoundedDates(const CD& start, const CD& end, double step, Unit::eUnit unit,
                                         char field, int digits) {
    // Passing a date as the bound selects the end form, which refuses a leap second at either end.
    return storedDates(start, end, step, unit, field, digits);
}

template <class S>
std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<S>>& dates, const TT&,
                                       const AppliedModel& models) {
    // The output is sized beforehand and filled by index, so each result stands at the position of
    // its input date, and an empty input gives an empty output.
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
// The rounded sequences are instantiated here for UTC alone, while makeVectorDates covers the
// other three scales; using either with another scale needs a further instantiation.
template std::vector<GregorianCalendarDate<UTC>> makeSequenceRoundedDates(const GregorianCalendarDate<UTC>&,
                                                                          const GregorianCalendarDate<UTC>&,
                                                                          double, Unit::eUnit, char, int);
template std::vector<JulianCalendarDate<UTC>> makeSequenceRoundedDates(const JulianCalendarDate<UTC>&, int,
                                                                       double, Unit::eUnit, char, int);
template std::vector<JulianCalendarDate<UTC>> makeSequenceRoundedDates(const JulianCalendarDate<UTC>&,
                                                                       const JulianCalendarDate<UTC>&, double,
                                                                       Unit::eUnit, char, int);

// Both kinds of bound are instantiated for a date type. The second takes a const int&, from which
// B is deduced as int, the type that countForm tests for.
#define ORVEL_VISIT_CALENDAR_DATES(CD)                                                                       \
    template void visitCalendarDates(const CD&, const CD&, double, Unit::eUnit, char, int,                   \
                                     CalendarDateSink<CD>&);                                                 \
    template void visitCalendarDates(const CD&, const int&, double, Unit::eUnit, char, int,                  \
                                     CalendarDateSink<CD>&);
// Eight date kinds with two bounds each make sixteen instantiations, which GeneratorVectorDate's
// own visitCalendarDates calls.
ORVEL_FOR_EACH_CALENDAR_KIND(ORVEL_VISIT_CALENDAR_DATES)

template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<TT>>&, const TT&,
                                                const AppliedModel&);
template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<TDB>>&, const TT&,
                                                const AppliedModel&);
template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<UT1>>&, const TT&,
                                                const AppliedModel&);
// UTC is included here although the makeVectorDates macro leaves it out, since this conversion
// does no stepping.
template std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<UTC>>&, const TT&,
                                                const AppliedModel&);

} // namespace orvel
