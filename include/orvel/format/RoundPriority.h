#pragma once
// The round priorities of run-time units: the field letters that can print a
// value of the unit, from the most to the least significant
// (UnitRound<U>::roundPriority of the static unit that the record holds).
//
//   UnitAngle          Rad Deg Deg360 Deg180 Arcmin Arcsec Hour Hour24 Second: "N";
//                      DMS360 DMS180: "dims"; HMS HMS12 HMS24: "hims";
//                      DM360 DM180: "dm"; HM HM12 HM24: "hm"
//   UnitElapsedTime    HMS "hims", HM "hm", Day Hour Minute Second "N"
//   UnitSignedDistance Km AU TenMm "N"
//   UnitLuminance      NanoLambert MPSAS "N"
//   a time-scale tag   "YMDhms"
//
// Throws std::runtime_error "Invalid unit identifier  <id>" (two blanks) for
// an identifier outside 1 to 45, and "Unit <name> is not in the list <list>"
// for another unit of the right range, with the lists
// "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24,
// HMS12, HM, HM12, HM24, DM360, DM180, Hour, Hour24, Second",
// "HMS, HM, Day, Hour, Minute, Second", "Km, AU, TenMm" and
// "NanoLambert, MPSAS" (an identifier without a name fails inside
// Unit::getUnitFromId with its own message).

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/units/Angle.h"
#include "orvel/units/UnitRuntime.h"

#include <type_traits>
#include <vector>

namespace orvel {

std::vector<char> getUnitRoundPriority(const UnitAngle& unit);
std::vector<char> getUnitRoundPriority(const UnitElapsedTime& unit);
std::vector<char> getUnitRoundPriority(const UnitSignedDistance& unit);
std::vector<char> getUnitRoundPriority(const UnitLuminance& unit);

/// "YMDhms" for every time-scale tag (UT1, UTC, TAI, TT, TCG, TCB, TDB, UTCOffset, LocalTime).
template <typename TimeScale, typename = std::enable_if_t<(TimeScale::id >= Unit::Id::UT1 &&
                                                           TimeScale::id <= Unit::Id::LocalTime)>>
std::vector<char> getUnitRoundPriority(const TimeScale&) {
    return {'Y', 'M', 'D', 'h', 'm', 's'};
}

/// One round priority per component of a value, in component order: one for
/// an angle, two for a pair of angles, three for (angle, angle, distance).
/// Fails as getUnitRoundPriority, at the first component whose unit is refused.
using QuantityRoundPriority = std::vector<std::vector<char>>;
QuantityRoundPriority getQuantityRoundPriority(const Angle& value);
QuantityRoundPriority getQuantityRoundPriority(const ElapsedTime& value);
/// The single list "YMDhms".
QuantityRoundPriority getQuantityRoundPriority(const GregorianCalendarDate<TT>& value);
QuantityRoundPriority getQuantityRoundPriority(const TupleAngleQuantityParent<double, UnitAngle, UnitAngle>& value);
QuantityRoundPriority
getQuantityRoundPriority(const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& value);

} // namespace orvel
