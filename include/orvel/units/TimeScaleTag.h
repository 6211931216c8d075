#pragma once
// Time-scale tags: the units of dates.
//
// UT1 (27), UTC (28), TAI (29), TT (30), TCG (31), TCB (32) and TDB (33) are
// empty static unit tags like those of UnitStatic.h. UTCOffset (34) also holds
// the offset of civil time from UTC in seconds, and LocalTime (35) a handle to
// its time zone. They take no part in unit conversions; dates are built on
// them by the time-scale area.

#include "orvel/units/UnitStatic.h"

#include <cstdint>
#include <string>

namespace orvel {

struct UT1 : UnitStatic<27> {};
struct UTC : UnitStatic<28> {};
struct TAI : UnitStatic<29> {};
struct TT : UnitStatic<30> {};
struct TCG : UnitStatic<31> {};
struct TCB : UnitStatic<32> {};
struct TDB : UnitStatic<33> {};

/// Civil time at a fixed offset from UTC: local time = UTC + offset.
struct UTCOffset : UnitStatic<34> {
    /// The offset marking "not set".
    static constexpr std::int32_t notSet = 2147483647;

    /// Offset from UTC in seconds; notSet when not set.
    std::int32_t offset = notSet;

    /// Not set.
    constexpr UTCOffset() noexcept = default;
    /// hours * 3600 + minutes * 60 seconds; no range check. Both parts carry the sign of the
    /// offset (UTC-05:30 is (-5, -30)).
    constexpr UTCOffset(int hours, int minutes) noexcept
        : offset(static_cast<std::int32_t>(static_cast<std::int64_t>(hours) * 3600 +
                                           static_cast<std::int64_t>(minutes) * 60)) {}

    /// "+hh:mm" or "-hh:mm" in whole minutes of the offset (seconds dropped), hours at least two digits.
    std::string toString() const;
};

/// Offsets compared in seconds; the unit codes are not compared.
constexpr bool operator==(const UTCOffset& a, const UTCOffset& b) noexcept {
    return a.offset == b.offset;
}
constexpr bool operator!=(const UTCOffset& a, const UTCOffset& b) noexcept {
    return a.offset != b.offset;
}

/// Local civil time of a time zone.
struct LocalTime : UnitStatic<35> {
    /// The zone handle given by the time-zone model; not owned, nullptr when none.
    const void* zone = nullptr;

    constexpr LocalTime() noexcept = default;
    constexpr explicit LocalTime(const void* zoneHandle) noexcept : zone(zoneHandle) {}
};

} // namespace orvel
