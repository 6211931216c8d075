#pragma once
// UnitRound<U>::roundPriority: the printed-field letters of a unit tag.
//
// Most significant field first: "N" the whole decimal number; "d" degrees;
// "h" hours; "i" and "m" minutes (two letters for one field); "s" seconds;
// "Y" year, "M" month, "D" day (for dates "h", "m", "s" are hour, minute,
// second). The value formatting takes, of the letters that a format prints,
// the first as the upper field and the last as the field at which the value
// is rounded.
//
//   "N"      Km, AU, TenMm, Radian, DegreeRaw<7,8,9>, Arcminute, Arcsecond,
//            HourRaw<22,24>, Day, Minute, Second, NanoLambert, MPSAS
//   "dims"   DMS360, DMS180          "dm"  DM360, DM180
//   "hims"   HMSRaw<16,17,18>        "hm"  HMRaw<19,20,21>
//   "YMDhms" UT1, UTC, TAI, TT, TCG, TCB, TDB, UTCOffset, LocalTime
//
// The lists are constant expressions (RoundPriority), so they are ready before
// any static initialiser runs and may be read from any thread; a list converts
// to the std::vector<char> that the formatting functions take.

#include "orvel/units/UnitStatic.h"

#include <cstddef>
#include <vector>

namespace orvel {

/// A constant list of field letters.
class RoundPriority {
public:
    constexpr explicit RoundPriority(const char* letters) noexcept
        : letters_(letters), size_(length(letters)) {}

    constexpr std::size_t size() const noexcept { return size_; }
    constexpr char operator[](std::size_t i) const noexcept { return letters_[i]; }
    constexpr const char* begin() const noexcept { return letters_; }
    constexpr const char* end() const noexcept { return letters_ + size_; }

    /// A copy as a vector of letters.
    operator std::vector<char>() const { return std::vector<char>(begin(), end()); }

private:
    static constexpr std::size_t length(const char* s) noexcept {
        std::size_t n = 0;
        while (s[n] != '\0')
            ++n;
        return n;
    }
    const char* letters_;
    std::size_t size_;
};

namespace internal {

/// The field letters of a tag identifier; nullptr for identifiers without a tag.
constexpr const char* roundPriorityLetters(Unit::eUnit id) noexcept {
    if (id == 12 || id == 14)
        return "dims";
    if (id == 13 || id == 15)
        return "dm";
    if (id >= 16 && id <= 18)
        return "hims";
    if (id >= 19 && id <= 21)
        return "hm";
    if (id >= 27 && id <= 35)
        return "YMDhms";
    if (id == 1 || id == 4 || id == 5 || (id >= 6 && id <= 11) || (id >= 22 && id <= 26) || id == 39 ||
        id == 40)
        return "N";
    return nullptr;
}

} // namespace internal

template <typename U> struct UnitRound {
    static_assert(internal::roundPriorityLetters(internal::StaticUnitId<U>::value) != nullptr,
                  "UnitRound needs a static unit tag that has printed fields");
    static constexpr RoundPriority roundPriority{
        internal::roundPriorityLetters(internal::StaticUnitId<U>::value)};
};

} // namespace orvel
