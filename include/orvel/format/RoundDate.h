#pragma once
// Calendar dates and Julian days rounded at their last printed field and
// bound to a copy of their format.
//
// The format's first key list is looked up with the priority "YMDhms"
// (getUnitPrecision): the least significant printed field (D, h, m or s), its
// decimals and the most significant printed field are handed to the calendar
// rounding of the time-scale area, which carries seconds into minutes (with
// 61-second UTC minutes that end with a leap second), minutes into hours,
// hours into the next day, month and year, unless the most significant
// printed field is the minute or the hour (then 23:60 or 24:00 is kept).
// A format whose finest field is Y or M fails with std::range_error
// "Invalid round field : '<c>' (ascii code : <code>)". A format that prints
// no calendar field (only z, Z or T) leaves the date unchanged.
//
// Scales: TT, TAI, TCB, TDB, UT1 have minutes of 60 s; UTC and UTC-offset
// dates take the minute lengths of the TAI-UTC model (an offset date those of
// the UTC minute it designates) and keep their offset.
// A Julian day rounds its fraction to the decimals of the finest calendar
// field found (its own key T takes no part, so a Julian-day format with only
// T leaves it unchanged).
//
// Seconds or fractions asked with more decimals than a double holds are left
// unrounded, never NaN (by the calendar rounding itself). The date passed in
// is never modified.

#include "orvel/format/FormatData.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/LocalCalendarDate.h"
#include "orvel/timescale/TAImUTCModel.h"

#include <optional>
#include <string>
#include <vector>

namespace orvel {

/// A TT date rounded with 60-second minutes.
FormatData<GregorianCalendarDate<TT>> roundFormatData(const char* format, const GregorianCalendarDate<TT>& date);
FormatData<GregorianCalendarDate<TT>> roundFormatData(const std::vector<std::string>& formats,
                                                      const GregorianCalendarDate<TT>& date);
FormatData<GregorianCalendarDate<TT>> roundFormatData(const FormatDataSpecifier& specifier,
                                                      const GregorianCalendarDate<TT>& date);

/// The TT date rounded at `target` (upper field, rounding field, decimals) with 60-second
/// minutes; an empty target returns it unchanged.
GregorianCalendarDate<TT> roundSingle(const GregorianCalendarDate<TT>& date,
                                      const std::optional<UnitPrecision>& target);

/// Dates of the scales with 60-second minutes (TT, TAI, TCB, TDB, UT1), in either calendar.
template <class Date>
FormatData<Date> roundFormatDataSixtySecondMinutes(const FormatDataSpecifier& specifier, const Date& date);

/// UTC and UTC-offset dates, with the minute lengths of `model`.
FormatData<GregorianCalendarDate<UTC>> roundFormatData(const FormatDataSpecifier& specifier,
                                                       const GregorianCalendarDate<UTC>& date,
                                                       const TAImUTCModel& model);
FormatData<JulianCalendarDate<UTC>> roundFormatData(const FormatDataSpecifier& specifier,
                                                    const JulianCalendarDate<UTC>& date, const TAImUTCModel& model);
FormatData<GregorianCalendarDate<UTCOffset>> roundFormatData(const FormatDataSpecifier& specifier,
                                                             const GregorianCalendarDate<UTCOffset>& date,
                                                             const TAImUTCModel& model);
FormatData<JulianCalendarDate<UTCOffset>> roundFormatData(const FormatDataSpecifier& specifier,
                                                          const JulianCalendarDate<UTCOffset>& date,
                                                          const TAImUTCModel& model);

/// A local date, rounded as the date at its UTC offset (the minute lengths of the UTC minutes it
/// designates); the zone, the offset and the zone name are kept, even when the rounding carries past
/// a change of the zone's offset.
FormatData<GregorianCalendarDate<LocalTime>> roundFormatData(const FormatDataSpecifier& specifier,
                                                             const GregorianCalendarDate<LocalTime>& date,
                                                             const TAImUTCModel& model);

/// A Julian day of TDB, TT, UT1, TCB or TAI: its fraction rounded when the format prints a calendar field.
template <class S>
FormatData<JulianDay<S>> roundFormatData(const FormatDataSpecifier& specifier, const JulianDay<S>& day);

// The scales the rounding is instantiated for, one list for the declarations
// here and the instantiations in RoundDate.cpp.
#define ORVEL_FORMAT_FOR_EACH_ROUNDED_DATE_SCALE(X) X(TT) X(TAI) X(TCB) X(TDB) X(UT1)

#define ORVEL_FORMAT_ROUND_DATES(S)                                                                          \
    extern template FormatData<GregorianCalendarDate<S>> roundFormatDataSixtySecondMinutes(                  \
        const FormatDataSpecifier&, const GregorianCalendarDate<S>&);                                        \
    extern template FormatData<JulianCalendarDate<S>> roundFormatDataSixtySecondMinutes(                     \
        const FormatDataSpecifier&, const JulianCalendarDate<S>&);                                           \
    extern template FormatData<JulianDay<S>> roundFormatData(const FormatDataSpecifier&, const JulianDay<S>&);
ORVEL_FORMAT_FOR_EACH_ROUNDED_DATE_SCALE(ORVEL_FORMAT_ROUND_DATES)
#undef ORVEL_FORMAT_ROUND_DATES

} // namespace orvel
