#pragma once
// Run-time units: a unit chosen at run time within one kind.
//
// UnitRuntime<Kind, Name> is the record (kind, unit, name): the Unit base
// holds the kind identifier (41 signed distance, 42 angle, 43 date, 44
// elapsed time, 45 luminance), `unit` the identifier of the chosen unit and
// `name` a pointer to that unit's constant name (the `name` of its static
// tag). An unset record holds its kind twice and no name: (42, 42, nullptr).
// The record does not own its text; copying copies the three fields. The
// second template argument is a constant name, nullptr for every kind.
//
// getName() is "Dyn." followed by the unit's name, "Dyn." alone when unset.
//
// The value held with a run-time angle or elapsed-time unit is the variant
// AngleValue: alternative 0 double (Rad, Deg, Deg360, Deg180, Arcmin, Arcsec,
// Hour, Hour24, Second; Day, Minute), 1 AngleXMRaw (DM360, DM180, HM, HM12,
// HM24), 2 AngleXMSRaw (DMS360, DMS180, HMS, HMS12, HMS24).

#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/UnitStatic.h"
#include "orvel/units/UnitStorage.h"

#include <string>
#include <type_traits>
#include <variant>

namespace orvel {

template <Unit::eUnit Kind, const char* Name = nullptr> class UnitRuntime : public Unit {
public:
    static constexpr Unit::eUnit kind = Kind;

    /// Whether a static unit belongs to this kind.
    static constexpr bool allows(Unit::eUnit id) noexcept {
        switch (Kind) {
        case Unit::Id::SignedDistanceKind:
            return internal::isDistanceId(id);
        case Unit::Id::AngleKind:
            return internal::isAngleId(id);
        case Unit::Id::ElapsedTimeKind:
            return internal::isDurationId(id);
        case Unit::Id::LuminanceKind:
            return id == Unit::Id::NanoLambert || id == Unit::Id::MPSAS;
        default:
            return true;
        }
    }

    /// Unset: (Kind, Kind, nullptr).
    constexpr UnitRuntime() noexcept : Unit(Kind), unit_(Kind), name_(nullptr) {}

    /// Set to a static tag of the kind: (Kind, tag's id, tag's name). A tag of another kind does not
    /// compile (UnitAngle(Km()) is refused).
    template <Unit::eUnit ID, typename = std::enable_if_t<allows(ID)>>
    constexpr UnitRuntime(const UnitStatic<ID>&) noexcept
        : Unit(Kind), unit_(ID), name_(UnitStatic<ID>::name) {}

    /// The raw record; `name` must outlive the record (a unit's constant name).
    constexpr UnitRuntime(Unit::eUnit unit, const char* name) noexcept
        : Unit(Kind), unit_(unit), name_(name) {}

    /// The kind identifier.
    constexpr Unit::eUnit getKind() const noexcept { return id_; }
    /// The identifier of the chosen unit (the kind identifier while unset).
    constexpr Unit::eUnit getUnit() const noexcept { return unit_; }
    /// The chosen unit's constant name, nullptr while unset.
    constexpr const char* getUnitName() const noexcept { return name_; }
    /// True while no unit is chosen.
    constexpr bool isUnset() const noexcept { return unit_ == Kind && name_ == nullptr; }

    /// "Dyn." followed by the unit name, or "Dyn." alone.
    std::string getName() const { return name_ ? std::string("Dyn.") + name_ : std::string("Dyn."); }

    /// Same chosen unit (the kind is fixed by the type).
    friend constexpr bool operator==(const UnitRuntime& a, const UnitRuntime& b) noexcept {
        return a.unit_ == b.unit_;
    }
    friend constexpr bool operator!=(const UnitRuntime& a, const UnitRuntime& b) noexcept {
        return !(a == b);
    }

private:
    Unit::eUnit unit_;
    const char* name_;
};

using UnitSignedDistance = UnitRuntime<Unit::Id::SignedDistanceKind>;
using UnitAngle = UnitRuntime<Unit::Id::AngleKind>;
using UnitDate = UnitRuntime<Unit::Id::DateKind>;
using UnitElapsedTime = UnitRuntime<Unit::Id::ElapsedTimeKind>;
using UnitLuminance = UnitRuntime<Unit::Id::LuminanceKind>;

/// The value of an angle or an elapsed time with a run-time unit.
using AngleValue = std::variant<double, AngleXMRaw, AngleXMSRaw>;

template <> struct UnitStorage<double, UnitAngle> : UnitStorageGeneric<AngleValue> {};
template <> struct UnitStorage<double, UnitElapsedTime> : UnitStorageGeneric<AngleValue> {};
template <> struct UnitStorage<double, UnitSignedDistance> : UnitStorageGeneric<double> {};

} // namespace orvel
