#pragma once
// The Date variant rounded at its last printed field: a copy of the date whose
// alternative is replaced by its rounded value of the same kind (RoundDate.h),
// bound to a copy of the format.
//  - Julian days: the fraction, when the format prints a calendar field;
//  - calendar dates of TDB, TCB, TAI, TT, UT1: minutes of 60 s;
//  - UTC, UTC-offset and local dates: the TAI-UTC model of `models` is taken
//    first, also when the format prints no field, then the minute lengths.
// Throws std::runtime_error "A TimeScale-TAImUTC model should be provided."
// for those last kinds without the model, and what RoundDate.h throws. The
// date passed in is never modified.

#include "orvel/engine/AppliedModel.h"
#include "orvel/format/FormatData.h"
#include "orvel/timescale/Date.h"

namespace orvel {

FormatData<Date> roundFormatData(const FormatDataSpecifier& specifier, const Date& date,
                                 const AppliedModel& models);

} // namespace orvel
