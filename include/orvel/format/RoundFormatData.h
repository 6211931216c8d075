#pragma once
// The roundFormatData family: a value rounded once, at the least significant
// field that its format prints, with carries into the more significant
// fields, and bound to a copy of the format, ready for operator<<.
//
// Each member takes the value's round priority from its unit
// (RoundPriority.h), finds the rounding target with getUnitPrecision in the
// first key list of the format (for several coordinates, list k for
// coordinate k) and rounds:
//  - a plain number (priority "N") to the target's decimals, halves away from
//    zero (roundToDecimals), then Deg360 is wrapped into [0, 360) and Deg180
//    into [-180, 180); no other decimal unit is wrapped;
//  - a sexagesimal value by the rounding of angles and durations of the units
//    area, which carries seconds into minutes and minutes into degrees or
//    hours within the unit's range (HMS and HM unbounded).
// A format that prints none of the priority's letters, or that carries no key
// list (FormatData::createFromFlag), leaves the value unchanged. The value
// passed in is never modified, and nothing is returned when a member throws.
//
// Throws the unit messages of RoundPriority.h before any rounding;
// std::bad_variant_access for a value whose alternative does not match its
// unit; std::out_of_range for a position with fewer format strings than its
// coordinates.

#include "orvel/coordinates/Pos.h"
#include "orvel/format/FormatData.h"
#include "orvel/format/PrintPos.h"
#include "orvel/photometry/Luminance.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/units/Angle.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <optional>
#include <string>
#include <vector>

namespace orvel {

class AppliedModel;

/// Binds the number to its format; a plain double is not rounded.
FormatData<double> roundFormatData(const char* format, const double& value);
FormatData<double> roundFormatData(const std::vector<std::string>& formats, const double& value);

/// The luminance rounded as a plain number (units NanoLambert and MPSAS only).
FormatData<Luminance> roundFormatData(const FormatDataSpecifier& specifier, const Luminance& value);
FormatData<Luminance> roundFormatData(const FormatDataSpecifier& specifier, const Luminance& value,
                                      const AppliedModel& models);

/// A distance rounded as a plain number (units Km, AU, TenMm).
FormatData<ScalarQuantity<double, UnitSignedDistance>>
roundFormatData(const FormatDataSpecifier& specifier, const ScalarQuantity<double, UnitSignedDistance>& value);

/// The angle rounded by its unit; the unit is kept.
FormatData<Angle> roundFormatData(const FormatDataSpecifier& specifier, const Angle& value);
FormatData<Angle> roundFormatData(const FormatDataSpecifier& specifier, const Angle& value,
                                  const AppliedModel& models);

/// The duration rounded by its unit (HMS, HM, Day, Hour, Minute, Second); the unit is kept.
FormatData<ElapsedTime> roundFormatData(const FormatDataSpecifier& specifier, const ElapsedTime& value);
FormatData<ElapsedTime> roundFormatData(const FormatDataSpecifier& specifier, const ElapsedTime& value,
                                        const AppliedModel& models);

/// A DMS180 value rounded with the range -180 to 180 ("dims").
FormatData<ScalarQuantity<AngleXMSRaw, DMS180>> roundFormatData(const FormatDataSpecifier& specifier,
                                                                const ScalarQuantity<AngleXMSRaw, DMS180>& value);
FormatData<ScalarQuantity<AngleXMSRaw, DMS180>> roundFormatData(const char* format,
                                                                const ScalarQuantity<AngleXMSRaw, DMS180>& value);

/// Each angle of the pair rounded with its own key list (list 0 the first, list 1 the second);
/// std::out_of_range when the specifier has key lists but not two.
FormatData<AngleDifferencePair> roundFormatData(const FormatDataSpecifier& specifier,
                                                const AngleDifferencePair& value);
FormatData<AngleDifferencePair> roundFormatData(const FormatDataSpecifier& specifier,
                                                const AngleDifferencePair& value, const AppliedModel& models);

/// The position rounded coordinate by coordinate, coordinate k with key list k (a Cartesian position:
/// all three with list 0); kind, units and frame are kept. The models are not used. A specifier
/// with key lists must hold one per coordinate (std::out_of_range otherwise).
FormatData<Pos> roundFormatData(const FormatDataSpecifier& specifier, const Pos& value);
FormatData<Pos> roundFormatData(const FormatDataSpecifier& specifier, const Pos& value,
                                const AppliedModel& models);

/// Rounds, in place, element i of a pair of angles or of an (angle, angle, distance) triple at
/// targets[i]; an element without a target is left as it is. The targets must hold one entry per
/// element (std::invalid_argument otherwise).
void handleRoundMulti(TupleAngleQuantityParent<double, UnitAngle, UnitAngle>& values,
                      const std::vector<std::optional<UnitPrecision>>& targets);
void handleRoundMulti(internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& values,
                      const std::vector<std::optional<UnitPrecision>>& targets);

namespace internal {
/// An angle or duration value rounded at a target by its unit (the rounding of the units area).
AngleValue roundAngleValue(const AngleValue& value, const UnitAngle& unit, const UnitPrecision& target);
AngleValue roundAngleValue(const AngleValue& value, const UnitElapsedTime& unit, const UnitPrecision& target);
} // namespace internal

} // namespace orvel
