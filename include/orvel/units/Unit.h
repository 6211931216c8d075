#pragma once
// Unit: the 16-bit identifier of a unit, and the tables of unit names.
//
// Every value of the library carries a unit, and every unit has one fixed
// identifier (Unit::eUnit, 1 to 45). Static unit tags (UnitStatic.h) and
// run-time units (UnitRuntime.h) both derive from Unit: a tag stores its own
// identifier, a run-time unit stores the identifier of its kind (41 to 45).
//
// The 35 named identifiers and their names (identifiers 2, 3 and 38 are
// unassigned; 34 UTCOffset and 35 LocalTime have no name; 41 to 45 are the
// kinds of run-time units):
//   1 Km, 4 AU, 5 TenMm, 6 Rad, 7 Deg, 8 Deg360, 9 Deg180, 10 Arcmin,
//   11 Arcsec, 12 DMS360, 13 DM360, 14 DMS180, 15 DM180, 16 HMS, 17 HMS12,
//   18 HMS24, 19 HM, 20 HM12, 21 HM24, 22 Hour24, 23 Day, 24 Hour, 25 Minute,
//   26 Second, 27 UT1, 28 UTC, 29 TAI, 30 TT, 31 TCG, 32 TCB, 33 TDB,
//   36 Celsius, 37 Kelvin, 39 NanoLambert, 40 MPSAS.
//
// The name tables are constant and built on first use (function-local
// statics), so they may be read from any thread and from static initialisers
// of other translation units.

#include <cstdint>
#include <string>
#include <tuple>

namespace orvel {

class Unit {
public:
    /// The unit identifier: a signed 16-bit integer, valid from 1 to 45.
    using eUnit = std::int16_t;

    /// Named identifiers. Kept in a nested struct so that classes derived from
    /// Unit (every unit tag) do not see these names in their own scope.
    struct Id {
        static constexpr eUnit Km = 1, AU = 4, TenMm = 5;
        static constexpr eUnit Rad = 6, Deg = 7, Deg360 = 8, Deg180 = 9, Arcmin = 10, Arcsec = 11;
        static constexpr eUnit DMS360 = 12, DM360 = 13, DMS180 = 14, DM180 = 15;
        static constexpr eUnit HMS = 16, HMS12 = 17, HMS24 = 18, HM = 19, HM12 = 20, HM24 = 21;
        static constexpr eUnit Hour24 = 22, Day = 23, Hour = 24, Minute = 25, Second = 26;
        static constexpr eUnit UT1 = 27, UTC = 28, TAI = 29, TT = 30, TCG = 31, TCB = 32, TDB = 33;
        static constexpr eUnit UTCOffset = 34, LocalTime = 35;
        static constexpr eUnit Celsius = 36, Kelvin = 37, NanoLambert = 39, MPSAS = 40;
        /// Kind identifiers of the run-time units.
        static constexpr eUnit SignedDistanceKind = 41, AngleKind = 42, DateKind = 43, ElapsedTimeKind = 44,
                               LuminanceKind = 45;
    };

    /// The valid identifiers are firstId to lastId.
    static constexpr eUnit firstId = 1;
    static constexpr eUnit lastId = 45;

    /// Stores the identifier.
    constexpr explicit Unit(eUnit id) noexcept : id_(id) {}

    /// The stored identifier: a tag's own unit, or the kind of a run-time unit.
    constexpr eUnit getId() const noexcept { return id_; }

    /// The name of one of the 35 named identifiers ("Km" for 1).
    /// Throws std::runtime_error "In Unit::getUnitFromId : Unknown unit '<id>'" for any other identifier.
    static std::string getUnitFromId(eUnit id);

    /// The identifier of one of the 35 names; the match is exact and case-sensitive.
    /// Throws std::runtime_error "In Unit::getUnitFromName : Unknown unit '<name>'. Possible values : "
    /// followed by the list of the 35 names.
    static eUnit getUnitFromName(const std::string& name);

    /// The range (lo, hi) of one of the nine bounded units: (0, 360) for "Deg360", "DMS360", "DM360";
    /// (-180, 180) for "Deg180", "DMS180", "DM180"; (0, 24) for "HMS24", "HM24", "Hour24".
    /// Throws std::runtime_error "Unit::getRangeFromName : Unknown unit '<name>'. Possible values : "
    /// followed by the nine names. Instantiated for double.
    template <typename T> static std::tuple<T, T> getRangeFromName(const std::string& name);

protected:
    eUnit id_;
};

extern template std::tuple<double, double> Unit::getRangeFromName<double>(const std::string& name);

/// Short names of the three decimal-degree identifiers, for DegreeRaw<Deg>, DegreeRaw<Deg360>,
/// DegreeRaw<Deg180>.
inline constexpr Unit::eUnit Deg = Unit::Id::Deg;
inline constexpr Unit::eUnit Deg360 = Unit::Id::Deg360;
inline constexpr Unit::eUnit Deg180 = Unit::Id::Deg180;

namespace internal {

/// The constant name of an identifier, or nullptr when it has none (also outside 1 to 45). Every
/// unit tag and every run-time unit points to these same strings.
constexpr const char* unitName(Unit::eUnit id) noexcept {
    constexpr const char* names[] = {
        nullptr,  "Km",      "",       "",       "AU",          "TenMm",  "Rad",
        "Deg",    "Deg360",  "Deg180", "Arcmin", "Arcsec",      "DMS360", "DM360",
        "DMS180", "DM180",   "HMS",    "HMS12",  "HMS24",       "HM",     "HM12",
        "HM24",   "Hour24",  "Day",    "Hour",   "Minute",      "Second", "UT1",
        "UTC",    "TAI",     "TT",     "TCG",    "TCB",         "TDB",    "",
        "",       "Celsius", "Kelvin", "",       "NanoLambert", "MPSAS",
    };
    if (id < 1 || id > 40)
        return nullptr;
    const char* n = names[id];
    return n[0] == '\0' ? nullptr : n;
}

} // namespace internal

} // namespace orvel
