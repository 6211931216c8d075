/*
 * Rounds a Date of any kind to its format while keeping the kind. It visits a copy, picks at
 * compile time the rounder that fits the alternative, and writes the result back into that copy.
 */
#include "orvel/format/RoundDateVariant.h"

#include "orvel/format/RoundDate.h"

#include <type_traits>
#include <variant>

namespace orvel {

namespace {

template <class T>
constexpr bool isJulianDay = false;
template <class S>
constexpr bool isJulianDay<JulianDay<S>> = true;

// Lists the dates whose roundFormatData takes a TAImUTCModel; a calendar date left out is rounded
// with sixty-second minutes.
template <class T>
constexpr bool needsLeapSeconds =
    std::is_same_v<T, GregorianCalendarDate<UTC>> || std::is_same_v<T, GregorianCalendarDate<UTCOffset>> ||
    std::is_same_v<T, GregorianCalendarDate<LocalTime>> || std::is_same_v<T, JulianCalendarDate<UTC>> ||
    std::is_same_v<T, JulianCalendarDate<UTCOffset>>;

} // namespace

FormatData<Date> roundFormatData(const FormatDataSpecifier& specifier, const Date& date,
                                 const AppliedModel& models) {
    Date rounded = date;
    std::visit(
        [&](auto& value) {
            using Alternative = std::decay_t<decltype(value)>;
            if constexpr (isJulianDay<Alternative>) {
                value = roundFormatData(specifier, value).getValue();
            } else if constexpr (needsLeapSeconds<Alternative>) {
                // Fetched only in this branch, so the other dates do not depend on a UTC model.
                const TAImUTCModel& model = models.getSafeTAImUTC();
                value = roundFormatData(specifier, value, model).getValue();
            } else {
                value = roundFormatDataSixtySecondMinutes(specifier, value).getValue();
            }
        },
        rounded.value());
    return FormatData<Date>(specifier, rounded);
}

} // namespace orvel
