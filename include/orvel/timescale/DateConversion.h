#pragma once
// Conversions of TT Julian days to and from every other scale and calendar,
// with the time-scale models of a computation.
//
// The target is chosen by the source type and a scale tag (TT, TDB, UT1,
// TAI, TCB, UTC; UTCOffset carries the offset, LocalTime the zone). Each
// model is fetched from the AppliedModel right before the step that uses it
// (getSafeTAImUTC, getSafeUT1mTT, getSafeGeocentricTTmTDB, getSafeTimeZone),
// so in a chain the first missing model is the one reported
// (std::runtime_error "A <family> model should be provided."); nothing is
// cached. The steps' own errors (malformed pairs, bad calendar fields, the
// models' errors) pass through unchanged. An undefined date gives the
// undefined date of the target.

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/LocalCalendarDate.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

class AppliedModel;

// From TT. The TAI lines read no model.
JulianDay<TT> toJulianDay(const JulianDay<TT>& date, const TT&, const AppliedModel& models);
JulianDay<TAI> toJulianDay(const JulianDay<TT>& date, const TAI&, const AppliedModel& models);
JulianDay<TDB> toJulianDay(const JulianDay<TT>& date, const TDB&, const AppliedModel& models);
JulianDay<UT1> toJulianDay(const JulianDay<TT>& date, const UT1&, const AppliedModel& models);
/// Through TDB (TT-TDB model), then the fixed TDB to TCB.
JulianDay<TCB> toJulianDay(const JulianDay<TT>& date, const TCB&, const AppliedModel& models);

GregorianCalendarDate<TAI> toGregorianCalendarDate(const JulianDay<TT>& date, const TAI&,
                                                   const AppliedModel& models);
GregorianCalendarDate<TDB> toGregorianCalendarDate(const JulianDay<TT>& date, const TDB&,
                                                   const AppliedModel& models);
GregorianCalendarDate<UT1> toGregorianCalendarDate(const JulianDay<TT>& date, const UT1&,
                                                   const AppliedModel& models);
GregorianCalendarDate<TCB> toGregorianCalendarDate(const JulianDay<TT>& date, const TCB&,
                                                   const AppliedModel& models);
/// Inside a leap second the second runs from 60 to below 61.
GregorianCalendarDate<UTC> toGregorianCalendarDate(const JulianDay<TT>& date, const UTC&,
                                                   const AppliedModel& models);
/// The UTC date with the tag's offset added to its clock.
GregorianCalendarDate<UTCOffset> toGregorianCalendarDate(const JulianDay<TT>& date, const UTCOffset& offset,
                                                         const AppliedModel& models);
/// The UTC Gregorian date, in the Julian calendar, then the tag's offset added.
JulianCalendarDate<UTCOffset> toJulianCalendarDate(const JulianDay<TT>& date, const UTCOffset& offset,
                                                   const AppliedModel& models);
/// TT to TAI, then the time-zone model fills the local date (zone, offset,
/// name). The model is asked after the TAI step.
GregorianCalendarDate<LocalTime> toGregorianCalendarDate(const JulianDay<TT>& date, const LocalTime& zone,
                                                         const AppliedModel& models);

// To TT, TDB or UT1.
JulianDay<TT> toJulianDay(const JulianDay<TDB>& date, const TT&, const AppliedModel& models);
JulianDay<TT> toJulianDay(const JulianDay<UT1>& date, const TT&, const AppliedModel& models);
JulianDay<TT> toJulianDay(const GregorianCalendarDate<TT>& date, const TT&, const AppliedModel& models);
JulianDay<TDB> toJulianDay(const GregorianCalendarDate<TT>& date, const TDB&, const AppliedModel& models);
JulianDay<TDB> toJulianDay(const GregorianCalendarDate<TDB>& date, const TDB&, const AppliedModel& models);
JulianDay<TT> toJulianDay(const GregorianCalendarDate<TDB>& date, const TT&, const AppliedModel& models);
JulianDay<UT1> toJulianDay(const GregorianCalendarDate<UT1>& date, const UT1&, const AppliedModel& models);
JulianDay<TT> toJulianDay(const GregorianCalendarDate<UT1>& date, const TT&, const AppliedModel& models);
JulianDay<TDB> toJulianDay(const GregorianCalendarDate<UT1>& date, const TDB&, const AppliedModel& models);
JulianDay<TT> toJulianDay(const GregorianCalendarDate<UTC>& date, const TT&, const AppliedModel& models);
/// The same as toJulianDay(date, TT(), models).
JulianDay<TT> toCompliantJulianDay(const GregorianCalendarDate<UTC>& date, const AppliedModel& models);
JulianDay<TDB> toJulianDay(const GregorianCalendarDate<UTC>& date, const TDB&, const AppliedModel& models);
JulianDay<UT1> toJulianDay(const GregorianCalendarDate<UTC>& date, const UT1&, const AppliedModel& models);
/// The offset taken off first, then the UTC date to TT.
JulianDay<TT> toJulianDay(const GregorianCalendarDate<UTCOffset>& date, const TT&,
                          const AppliedModel& models);
/// Through the UTC offset the local date carries; the time-zone model is not
/// consulted.
JulianDay<TT> toJulianDay(const GregorianCalendarDate<LocalTime>& date, const TT&,
                          const AppliedModel& models);

} // namespace orvel
