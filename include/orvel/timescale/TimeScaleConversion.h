#pragma once
// convertTimeScale: one instant moved from one time scale to another.
//
// One overload per pair of scales the library links directly; longer chains
// (TT to TCB through TDB, UTC to UT1 through TT) are composed by the date
// conversions of DateConversion.h. The target tag only selects the overload.
//
// Fixed relations (IAU 1991, 2000 B1.9, 2006 B3; constants in
// ConstantsIERS2010.h):
//   TT  = TAI + 32.184 s
//   TT  = TCG - L_G (TCG - T0)          TCG = TT + L_G (TT - T0) / (1 - L_G)
//   TDB = TCB - L_B (TCB - T0) + TDB0   TCB = TDB + (L_B (TDB - T0) - TDB0) / (1 - L_B)
// Model relations: TT - TDB (GeocentricTTmTDBModel), UT1 - TT (UT1mTTModel),
// UTC <-> TAI (TAImUTCModel). There is no Julian day in UTC: UTC instants are
// calendar dates.
//
// Every Julian-day result is the source plus an offset x in days, added as
// floor(x) to the whole day and the rest to the fraction, renormalised.
// Throws the errors of a malformed source pair (std::logic_error, after the
// model or the difference to T0 is computed) and those of the models. An
// undefined source (NaN parts) gives an undefined result; TT or TAI to UTC
// then gives the undefined UTC date.
//
// Accuracy: the fixed relations are exact to the rounding of the fraction
// (about 1e-11 s near J2000).

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

class GeocentricTTmTDBModel;
class UT1mTTModel;
class TAImUTCModel;

JulianDay<TT> convertTimeScale(const JulianDay<TAI>& date, const TT&);
JulianDay<TAI> convertTimeScale(const JulianDay<TT>& date, const TAI&);

JulianDay<TT> convertTimeScale(const JulianDay<TCG>& date, const TT&);
JulianDay<TCG> convertTimeScale(const JulianDay<TT>& date, const TCG&);

JulianDay<TDB> convertTimeScale(const JulianDay<TCB>& date, const TDB&);
JulianDay<TCB> convertTimeScale(const JulianDay<TDB>& date, const TCB&);

/// TT = TDB + (TT-TDB at the TDB instant).
JulianDay<TT> convertTimeScale(const JulianDay<TDB>& date, const TT&, const GeocentricTTmTDBModel& model);
/// TDB = TT - (TT-TDB at the TT instant, by the model's inversion).
JulianDay<TDB> convertTimeScale(const JulianDay<TT>& date, const TDB&, const GeocentricTTmTDBModel& model);

/// UT1 = TT + (UT1-TT at the TT instant).
JulianDay<UT1> convertTimeScale(const JulianDay<TT>& date, const UT1&, const UT1mTTModel& model);
/// TT = UT1 - (UT1-TT at the UT1 instant).
JulianDay<TT> convertTimeScale(const JulianDay<UT1>& date, const TT&, const UT1mTTModel& model);

/// The model's UTC to TAI.
JulianDay<TAI> convertTimeScale(const GregorianCalendarDate<UTC>& date, const TAI&,
                                const TAImUTCModel& model);
/// The model's TAI to UTC.
GregorianCalendarDate<UTC> convertTimeScale(const JulianDay<TAI>& date, const UTC&,
                                            const TAImUTCModel& model);
/// UTC to TAI by the model, then + 32.184 s.
JulianDay<TT> convertTimeScale(const GregorianCalendarDate<UTC>& date, const TT&, const TAImUTCModel& model);
/// - 32.184 s, then TAI to UTC by the model.
GregorianCalendarDate<UTC> convertTimeScale(const JulianDay<TT>& date, const UTC&, const TAImUTCModel& model);

} // namespace orvel
