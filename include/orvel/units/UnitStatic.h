#pragma once
// Static unit tags: a unit fixed when the code is written, carried in a type.
//
// UnitStatic<id> is a Unit whose identifier is the constant id; it holds
// nothing else, so tags are empty apart from their identifier, trivially
// copyable, and two tags of one type always compare equal. The tag families
// DegreeRaw, HMSRaw, HMRaw and HourRaw take the identifier as parameter:
//   distances  Km (1), AU (4), TenMm (5)
//   angles     Radian (6), DegreeRaw<7> "Deg", DegreeRaw<8> "Deg360",
//              DegreeRaw<9> "Deg180", Arcminute (10), Arcsecond (11),
//              DMS360 (12), DM360 (13), DMS180 (14), DM180 (15),
//              HMSRaw<16> "HMS", HMSRaw<17> "HMS12", HMSRaw<18> "HMS24",
//              HMRaw<19> "HM", HMRaw<20> "HM12", HMRaw<21> "HM24",
//              HourRaw<22> "Hour24", HourRaw<24> "Hour", Second (26)
//   durations  Day (23), HourRaw<24>, Minute (25), Second (26), HMSRaw<16>, HMRaw<19>
//   luminance  NanoLambert (39), MPSAS (40)
// The time-scale tags (27 to 35) are in TimeScaleTag.h.
//
// `name` is the constant C string of the unit's name (nullptr for 34 and 35);
// a run-time unit set from a tag keeps a pointer to it.

#include "orvel/units/Unit.h"

#include <type_traits>

namespace orvel {

template <Unit::eUnit ID> struct UnitStatic : Unit {
    static_assert(ID >= Unit::firstId && ID <= Unit::lastId, "a unit identifier lies in 1 to 45");
    static constexpr Unit::eUnit id = ID;
    static constexpr const char* name = internal::unitName(ID);
    constexpr UnitStatic() noexcept : Unit(ID) {}
};

/// Two tags of one unit are always equal.
template <Unit::eUnit ID> constexpr bool operator==(const UnitStatic<ID>&, const UnitStatic<ID>&) noexcept {
    return true;
}
template <Unit::eUnit ID> constexpr bool operator!=(const UnitStatic<ID>&, const UnitStatic<ID>&) noexcept {
    return false;
}

struct Km : UnitStatic<1> {};
struct AU : UnitStatic<4> {};
struct TenMm : UnitStatic<5> {};

struct Radian : UnitStatic<6> {};
/// Decimal degrees: DegreeRaw<7> (Deg, no range), DegreeRaw<8> (Deg360), DegreeRaw<9> (Deg180).
template <Unit::eUnit ID> struct DegreeRaw : UnitStatic<ID> {
    static_assert(ID == 7 || ID == 8 || ID == 9, "DegreeRaw takes 7, 8 or 9");
};
struct Arcminute : UnitStatic<10> {};
struct Arcsecond : UnitStatic<11> {};
struct DMS360 : UnitStatic<12> {};
struct DM360 : UnitStatic<13> {};
struct DMS180 : UnitStatic<14> {};
struct DM180 : UnitStatic<15> {};
/// Hours, minutes, seconds: HMSRaw<16> (HMS, no range), HMSRaw<17> (HMS12), HMSRaw<18> (HMS24).
template <Unit::eUnit ID> struct HMSRaw : UnitStatic<ID> {
    static_assert(ID == 16 || ID == 17 || ID == 18, "HMSRaw takes 16, 17 or 18");
};
/// Hours, decimal minutes: HMRaw<19> (HM, no range), HMRaw<20> (HM12), HMRaw<21> (HM24).
template <Unit::eUnit ID> struct HMRaw : UnitStatic<ID> {
    static_assert(ID == 19 || ID == 20 || ID == 21, "HMRaw takes 19, 20 or 21");
};
/// Decimal hours: HourRaw<22> (Hour24, range [0, 24)), HourRaw<24> (Hour, no range).
template <Unit::eUnit ID> struct HourRaw : UnitStatic<ID> {
    static_assert(ID == 22 || ID == 24, "HourRaw takes 22 or 24");
};

struct Day : UnitStatic<23> {};
struct Minute : UnitStatic<25> {};
struct Second : UnitStatic<26> {};

struct NanoLambert : UnitStatic<39> {};
struct MPSAS : UnitStatic<40> {};

namespace internal {

/// The identifier of a static tag type, or 0 for any other type.
template <typename U, typename = void> struct StaticUnitId : std::integral_constant<Unit::eUnit, 0> {};
template <typename U>
struct StaticUnitId<U, std::void_t<decltype(U::id)>>
    : std::integral_constant<Unit::eUnit, std::is_base_of_v<UnitStatic<U::id>, U> ? U::id : 0> {};

constexpr bool isAngleId(Unit::eUnit id) noexcept {
    return (id >= 6 && id <= 22) || id == 24 || id == 26;
}
constexpr bool isDistanceId(Unit::eUnit id) noexcept {
    return id == 1 || id == 4 || id == 5;
}
/// The durations among the static tags (the elapsed-time units).
constexpr bool isDurationId(Unit::eUnit id) noexcept {
    return id == 16 || id == 19 || (id >= 23 && id <= 26);
}

} // namespace internal

} // namespace orvel
