#pragma once
// The three UTC conversions of the SOFA TAI-UTC model, on ERFA's leap-second
// table and its quasi Julian day of UTC (a UTC day is 86400 s long in it, or
// 86401 s with a leap second).

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel::internal {

/// The whole years whose day starts the conversions below accept: ERFA's calendar begins on 1 January
/// -4799, and eraDtf2d, which looks at the next day, fails from 1 December 2733194 on (eraJd2cal ends at
/// JD 1e9).
constexpr int kFirstSofaUtcYear = -4799;
constexpr int kLastSofaUtcYear = 2733193;

/// TAI instant to UTC calendar date, the second to nine decimals (eraTaiutc,
/// eraD2dtf). A dubious year (after the table's horizon) converts with the
/// last known TAI-UTC. Throws std::logic_error
/// "src/timescale/taimutcmodels (38|56|60): ..." for a date ERFA refuses.
/// `utc` is written only on success.
void sofaTaiToUtc(const JulianDay<TAI>& tai, GregorianCalendarDate<UTC>& utc);

/// UTC calendar date to TAI instant (eraDtf2d, eraUtctai). Throws
/// std::logic_error "src/timescale/taimutcmodels (91..117): ..." for a bad
/// field or a second past the end of its minute. `tai` is written only on
/// success.
void sofaUtcToTai(const GregorianCalendarDate<UTC>& utc, JulianDay<TAI>& tai);

/// A UTC day start (00:00:00) to its TT instant and TAI-UTC in seconds.
/// Throws std::logic_error "Method is only accurate for dates at
/// 00:00:00.000h" for another time of day, and the errors of sofaUtcToTai.
/// The outputs are written only on success.
void sofaUtcDayStartToTT(const GregorianCalendarDate<UTC>& utc, JulianDay<TT>& tt,
                         ScalarQuantity<double, Second>& taiMinusUtc);

} // namespace orvel::internal
