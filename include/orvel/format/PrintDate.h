#pragma once
// Printers of calendar dates and Julian days bound to their format.
//
// A calendar date offers the keys Y M D h m (integers), s (the second with its
// decimals), z and Z (texts), and is written with one sign before the first
// field (after its prefix): "-" when a field is negative (a year before 0),
// "+" when some field has the + flag; the widths are kept. Unit names and
// texts, by scale:
//   GregorianCalendarDate<S>, S one of TDB TCB TAI TT UTC UT1:
//     "GregorianCalendarDate"; z the empty text, Z the scale name ("TT"...)
//   JulianCalendarDate<S>: the same with "JulianCalendarDate"
//   GregorianCalendarDate<UTCOffset>, JulianCalendarDate<UTCOffset>:
//     "GregorianCalendarDateUTCOffset", "JulianCalendarDateUTCOffset";
//     z the offset ("+01:00"), Z "UTC" followed by it
//   GregorianCalendarDate<LocalTime>: "GregorianCalendarDateLocalTime";
//     z and Z both the zone's name
// A Julian day of TDB TT UT1 TCB TAI ("JD") offers the key T, the whole day
// plus the fraction as one number, with the field's own sign.
// Nothing is rounded here; an empty format writes nothing. Throws what
// FormatField.h throws. Returns the stream.

#include "orvel/format/FormatData.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/LocalCalendarDate.h"

#include <ostream>

namespace orvel {

template <class S>
std::ostream& operator<<(std::ostream& out, const FormatData<GregorianCalendarDate<S>>& data);
std::ostream& operator<<(std::ostream& out, const FormatData<GregorianCalendarDate<LocalTime>>& data);
template <class S>
std::ostream& operator<<(std::ostream& out, const FormatData<JulianCalendarDate<S>>& data);
template <class S>
std::ostream& operator<<(std::ostream& out, const FormatData<JulianDay<S>>& data);

// The scales the printers are instantiated for, one list for the declarations
// here and the instantiations in PrintDate.cpp: calendar dates, Julian days.
#define ORVEL_FORMAT_FOR_EACH_CALENDAR_DATE_SCALE(X) X(TDB) X(TCB) X(TAI) X(TT) X(UTC) X(UT1) X(UTCOffset)
#define ORVEL_FORMAT_FOR_EACH_JULIAN_DAY_SCALE(X) X(TDB) X(TT) X(UT1) X(TCB) X(TAI)

#define ORVEL_FORMAT_DATE_PRINTERS(S)                                                                        \
    extern template std::ostream& operator<<(std::ostream&, const FormatData<GregorianCalendarDate<S>>&);    \
    extern template std::ostream& operator<<(std::ostream&, const FormatData<JulianCalendarDate<S>>&);
ORVEL_FORMAT_FOR_EACH_CALENDAR_DATE_SCALE(ORVEL_FORMAT_DATE_PRINTERS)
#undef ORVEL_FORMAT_DATE_PRINTERS

#define ORVEL_FORMAT_JULIAN_DAY_PRINTER(S)                                                                   \
    extern template std::ostream& operator<<(std::ostream&, const FormatData<JulianDay<S>>&);
ORVEL_FORMAT_FOR_EACH_JULIAN_DAY_SCALE(ORVEL_FORMAT_JULIAN_DAY_PRINTER)
#undef ORVEL_FORMAT_JULIAN_DAY_PRINTER

} // namespace orvel
