#pragma once
// Conversions from a run-time unit into a static unit, and between distances
// with run-time units.
//
// convertUnitDynToStatic<double, T>(out, outUnit, in, inUnit): the angle `in`,
//   read in the unit that inUnit holds, in the static angle unit T, by the
//   formula of the pair (AngleConversion.h), the source found by the angle
//   walk (VisitUnit.h). Instantiated for the 19 angle tags.
// convertUnit(out, Km, in, UnitSignedDistance): a distance (or each of the
//   three components of a vector, x, y, z) in kilometres: Km as it is, AU
//   (v * 1.495978707e11) / 1000, TenMm 10000 v.
// convertUnit(out, T, in, UnitAngle): convertUnitDynToStatic, so that the
//   convertFrom of a quantity whose angles have run-time units works; a
//   (longitude, latitude, distance) triple with run-time units converts into
//   (Radian, Radian, Km) angles first, so a bad angle unit is reported
//   before a bad distance unit.
// convertTo(q, unit): a distance in Km (1), AU (4) or TenMm (5), the record
//   of the result being (41, unit, its name).
//
// Throws (and writes nothing to `out`):
// - the walk's std::runtime_error for an identifier that is not in the list
//   (VisitUnit.h), with the lists of the angle or distance kind;
// - std::logic_error "internal error : Unsupported type (function convertUnitDynToStatic)" when the
//   value holds another alternative than the one of its unit;
// - convertTo into AU or TenMm from a source other than 1, 4, 5: std::runtime_error
//   "Unsupported runtime Unit (UnitSignedDistance -> AU) : sid:<id> unit:<name>" (TenMm likewise,
//   nothing after "unit:" when the record has no name).
// The target is checked before the source, the unit before the value alternative.
//
// The success paths allocate nothing: one comparison per allowed unit and one
// straight-line formula.

#include "orvel/coordinates/VectorND.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"
#include "orvel/units/UnitStorage.h"

#include <type_traits>

namespace orvel {

/// Defined for the 19 static angle tags.
template <typename T, typename TU>
void convertUnitDynToStatic(typename UnitStorage<T, TU>::value_type& out, TU& outUnit,
                            const typename UnitStorage<T, UnitAngle>::value_type& in,
                            const UnitAngle& inUnit);

/// An angle with a run-time unit into a static angle unit (the convertUnit of convertFrom).
template <typename UD>
std::enable_if_t<internal::isAngleId(internal::StaticUnitId<UD>::value)>
convertUnit(typename UnitStorage<double, UD>::value_type& dst, UD& dstUnit, const AngleValue& src,
            const UnitAngle& srcUnit) {
    convertUnitDynToStatic<double, UD>(dst, dstUnit, src, srcUnit);
}

/// A distance with a run-time unit in kilometres.
void convertUnit(double& out, Km& outUnit, const double& in, const UnitSignedDistance& inUnit);
/// The same for the three components x, y, z of a vector.
void convertUnit(VectorND<double, 3>& out, Km& outUnit, const VectorND<double, 3>& in,
                 const UnitSignedDistance& inUnit);

/// The distance q in Km (1), AU (4) or TenMm (5).
ScalarQuantity<double, UnitSignedDistance> convertTo(const ScalarQuantity<double, UnitSignedDistance>& q,
                                                     Unit::eUnit unit);

// The 19 static angle tags convertUnitDynToStatic is instantiated for, so that the
// declarations here and the instantiations in the .cpp file come from one list.
// A tag is a template argument and cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORVEL_UNITS_FOR_EACH_ANGLE_TAG(X)                                                                    \
    X(Radian)                                                                                                \
    X(DegreeRaw<7>)                                                                                          \
    X(DegreeRaw<8>)                                                                                          \
    X(DegreeRaw<9>)                                                                                          \
    X(Arcminute)                                                                                             \
    X(Arcsecond)                                                                                             \
    X(DMS360)                                                                                                \
    X(DMS180)                                                                                                \
    X(HMSRaw<16>)                                                                                            \
    X(HMSRaw<17>)                                                                                            \
    X(HMSRaw<18>)                                                                                            \
    X(HMRaw<19>)                                                                                             \
    X(HMRaw<20>)                                                                                             \
    X(HMRaw<21>)                                                                                             \
    X(DM360)                                                                                                 \
    X(DM180)                                                                                                 \
    X(HourRaw<22>)                                                                                           \
    X(HourRaw<24>)                                                                                           \
    X(Second)

#define ORVEL_UNITS_DYN_TO_STATIC(TAG)                                                                       \
    extern template void convertUnitDynToStatic<double, TAG>(UnitStorage<double, TAG>::value_type&, TAG&,    \
                                                             const AngleValue&, const UnitAngle&);
ORVEL_UNITS_FOR_EACH_ANGLE_TAG(ORVEL_UNITS_DYN_TO_STATIC)
#undef ORVEL_UNITS_DYN_TO_STATIC
// NOLINTEND(bugprone-macro-parentheses)

} // namespace orvel
