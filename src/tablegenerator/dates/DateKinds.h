/*
 * Splits a calendar date type at compile time into its time scale and its calendar, by partial
 * specialisation on the two date templates. The alias and the constants below read through those
 * specialisations, and the macro at the end applies another macro to each pairing of the two
 * calendars with the four scales.
 */
#pragma once
// The calendar-date kinds of the date sequences, for the explicit
// instantiations of GeneratorVectorDate's member templates, and the traits
// their code branches on.

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/units/TimeScaleTag.h"

#include <type_traits>

namespace orvel::internal {

// The primary template is declared but not defined, so a type that is neither of the two calendar
// dates fails to compile instead of getting a wrong trait.
template <class CD> struct CalendarKindTraits;
template <class S> struct CalendarKindTraits<GregorianCalendarDate<S>> {
    using Scale = S;
    static constexpr bool julianCalendar = false;
};
template <class S> struct CalendarKindTraits<JulianCalendarDate<S>> {
    using Scale = S;
    static constexpr bool julianCalendar = true;
};

template <class CD> using ScaleOf = typename CalendarKindTraits<CD>::Scale;
// True for both calendars in UTC and false for GregorianCalendarDate<TT>, for instance;
// visitCalendarDates chooses its label-stepping branch by it.
template <class CD> inline constexpr bool isUTCKind = std::is_same_v<ScaleOf<CD>, UTC>;
template <class CD> inline constexpr bool isJulianCalendarKind = CalendarKindTraits<CD>::julianCalendar;

} // namespace orvel::internal

// X(CD) for the eight calendar-date kinds.
#define ORVEL_FOR_EACH_CALENDAR_KIND(X)                                                                      \
    X(GregorianCalendarDate<TT>)                                                                             \
    X(GregorianCalendarDate<TDB>)                                                                            \
    X(GregorianCalendarDate<UT1>)                                                                            \
    X(GregorianCalendarDate<UTC>)                                                                            \
    X(JulianCalendarDate<TT>)                                                                                \
    X(JulianCalendarDate<TDB>)                                                                               \
    X(JulianCalendarDate<UT1>)                                                                               \
    X(JulianCalendarDate<UTC>)
