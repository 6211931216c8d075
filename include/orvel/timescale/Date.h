#pragma once
// Date: one value that holds a date of any kind, a Julian day or a Gregorian
// or Julian-calendar date, each in its time scale.
//
// The alternatives come in a fixed order, the variant index that visitors,
// copies and stored result cells rely on:
//   0..4   JulianDay of TDB, TT, UT1, TCB, TAI
//   5..12  GregorianCalendarDate of TDB, TCB, TAI, TT, UTC, UT1, UTCOffset, LocalTime
//   13..19 JulianCalendarDate of TDB, TCB, TAI, TT, UTC, UT1, UTCOffset
// There is no TCG alternative and no Julian-calendar local date. The unit is
// the date kind UnitDate with no unit chosen (kind 43, unit 43, no name):
// the scale of a date is the tag of the alternative it holds.

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/LocalCalendarDate.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitRuntime.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace orvel {

using DateValue =
    std::variant<JulianDay<TDB>, JulianDay<TT>, JulianDay<UT1>, JulianDay<TCB>, JulianDay<TAI>,
                 GregorianCalendarDate<TDB>, GregorianCalendarDate<TCB>, GregorianCalendarDate<TAI>,
                 GregorianCalendarDate<TT>, GregorianCalendarDate<UTC>, GregorianCalendarDate<UT1>,
                 GregorianCalendarDate<UTCOffset>, GregorianCalendarDate<LocalTime>, JulianCalendarDate<TDB>,
                 JulianCalendarDate<TCB>, JulianCalendarDate<TAI>, JulianCalendarDate<TT>,
                 JulianCalendarDate<UTC>, JulianCalendarDate<UT1>, JulianCalendarDate<UTCOffset>>;

namespace internal {
template <class T, class V> struct IsDateAlternative;
template <class T, class... A>
struct IsDateAlternative<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};
template <class T> inline constexpr bool isDateAlternative = IsDateAlternative<T, DateValue>::value;
} // namespace internal

class Date : public ScalarQuantity<DateValue, UnitDate> {
    using Base = ScalarQuantity<DateValue, UnitDate>;

public:
    /// The alternative of exactly that type; the unset date unit.
    template <class S, typename = std::enable_if_t<internal::isDateAlternative<JulianDay<S>>>>
    Date(JulianDay<S> date)
        : Base(DateValue(std::in_place_type<JulianDay<S>>, std::move(date)), UnitDate()) {}
    template <class S, typename = std::enable_if_t<internal::isDateAlternative<GregorianCalendarDate<S>>>>
    Date(GregorianCalendarDate<S> date)
        : Base(DateValue(std::in_place_type<GregorianCalendarDate<S>>, std::move(date)), UnitDate()) {}
    template <class S, typename = std::enable_if_t<internal::isDateAlternative<JulianCalendarDate<S>>>>
    Date(JulianCalendarDate<S> date)
        : Base(DateValue(std::in_place_type<JulianCalendarDate<S>>, std::move(date)), UnitDate()) {}

    /// The held alternative.
    const DateValue& value() const noexcept { return data(); }
    DateValue& value() noexcept { return data(); }
};

} // namespace orvel
