#pragma once
// The walk from a run-time unit identifier to its static unit tag.
//
// visitUnitImpl<N>(f, unit, tags, list) compares `unit` with the identifier
// of element N of the tuple of tags; on a match it calls f with a copy of that
// tag, otherwise it goes on with element N - 1. When element 0 does not match
// either it throws std::runtime_error:
//   "Invalid unit identifier  <unit>" (two blanks) for an identifier outside 1 to 45;
//   "Unit <name> is not in the list <list>" otherwise, the name coming from
//   Unit::getUnitFromId, which itself throws "In Unit::getUnitFromId : Unknown
//   unit '<unit>'" for the identifiers without a name (2, 3, 34, 35, 38, 41 to 45).
// The entry points start at the last element of their list:
//   visitUnitAngle        Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, HMS12,
//                         HM, HM12, HM24, DM360, DM180, Hour, Hour24, Second
//   visitUnitElapsedTime  HMS, HM, Day, Hour, Minute, Second
//   visitUnitDistance     Km, AU, TenMm
// At most one element matches, so the order of the comparisons changes no result.

#include "orvel/units/Unit.h"
#include "orvel/units/UnitStatic.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace orvel {

namespace internal {

/// Throws the walk's failure for `unit` (see above).
[[noreturn]] void throwUnitNotInList(Unit::eUnit unit, const char* list);

inline constexpr char kAngleUnitList[] =
    "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, "
    "HMS12, HM, HM12, HM24, DM360, DM180, Hour, Hour24, Second";
inline constexpr char kElapsedTimeUnitList[] = "HMS, HM, Day, Hour, Minute, Second";
inline constexpr char kDistanceUnitList[] = "Km, AU, TenMm";

using AngleTags = std::tuple<Radian, DegreeRaw<7>, DegreeRaw<8>, DegreeRaw<9>, Arcminute, Arcsecond, DMS360,
                             DMS180, HMSRaw<16>, HMSRaw<18>, HMSRaw<17>, HMRaw<19>, HMRaw<20>, HMRaw<21>,
                             DM360, DM180, HourRaw<24>, HourRaw<22>, Second>;
using ElapsedTimeTags = std::tuple<HMSRaw<16>, HMRaw<19>, Day, HourRaw<24>, Minute, Second>;
using DistanceTags = std::tuple<Km, AU, TenMm>;

} // namespace internal

template <std::size_t N, typename F, typename... U>
void visitUnitImpl(F&& f, Unit::eUnit unit, const std::tuple<U...>& units, const char* list) {
    using Tag = std::tuple_element_t<N, std::tuple<U...>>;
    if (unit == Tag::id) {
        f(std::get<N>(units));
        return;
    }
    if constexpr (N > 0)
        visitUnitImpl<N - 1>(std::forward<F>(f), unit, units, list);
    else
        internal::throwUnitNotInList(unit, list);
}

/// Calls f with the angle tag whose identifier is `unit`.
template <typename F> void visitUnitAngle(F&& f, Unit::eUnit unit) {
    constexpr internal::AngleTags tags{};
    visitUnitImpl<std::tuple_size_v<internal::AngleTags> - 1>(std::forward<F>(f), unit, tags,
                                                              internal::kAngleUnitList);
}

/// Calls f with the elapsed-time tag whose identifier is `unit`.
template <typename F> void visitUnitElapsedTime(F&& f, Unit::eUnit unit) {
    constexpr internal::ElapsedTimeTags tags{};
    visitUnitImpl<std::tuple_size_v<internal::ElapsedTimeTags> - 1>(std::forward<F>(f), unit, tags,
                                                                    internal::kElapsedTimeUnitList);
}

/// Calls f with the distance tag whose identifier is `unit`.
template <typename F> void visitUnitDistance(F&& f, Unit::eUnit unit) {
    constexpr internal::DistanceTags tags{};
    visitUnitImpl<std::tuple_size_v<internal::DistanceTags> - 1>(std::forward<F>(f), unit, tags,
                                                                 internal::kDistanceUnitList);
}

} // namespace orvel
