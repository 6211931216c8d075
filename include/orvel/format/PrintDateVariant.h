#pragma once
// Printer of the Date variant bound to its format: the alternative it holds is
// written by the printer of its kind (PrintDate.h), with the same format:
//   0..4   Julian days of TDB, TT, UT1, TCB, TAI            "JD", key T
//   5..10  Gregorian dates of TDB, TCB, TAI, TT, UTC, UT1   "GregorianCalendarDate"
//   11     Gregorian date at a UTC offset                   "GregorianCalendarDateUTCOffset"
//   12     Gregorian date in local time                     "GregorianCalendarDateLocalTime"
//   13..18 Julian-calendar dates of the same six scales     "JulianCalendarDate"
//   19     Julian-calendar date at a UTC offset             "JulianCalendarDateUTCOffset"
// Nothing is rounded here. Throws what the printers throw. Returns the stream.

#include "orvel/format/FormatData.h"
#include "orvel/timescale/Date.h"

#include <ostream>

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<Date>& data);

} // namespace orvel
