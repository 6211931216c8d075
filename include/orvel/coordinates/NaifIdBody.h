#pragma once
// NaifIdBody: a body identifier in the NAIF numbering.
//
// One signed 32-bit integer: 0 the solar-system barycentre, 10 the Sun, 1 to 9
// the planetary barycentres, p99 a planet and p01 to p98 its satellites (301
// the Moon, 399 the Earth), minor bodies above 1000. It converts to and from
// its integer implicitly, so it is compared, ordered and hashed as that integer.
// The default value is the smallest 32-bit integer, meaning no body.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>

namespace orvel {

struct NaifIdBody {
    constexpr NaifIdBody() noexcept = default;
    constexpr NaifIdBody(std::int32_t value) noexcept : id(value) {}
    constexpr operator std::int32_t() const noexcept { return id; }

    std::int32_t id = std::numeric_limits<std::int32_t>::min();
};

/// Writes "NAIFID_" followed by the number in decimal, with its minus sign when negative.
std::ostream& operator<<(std::ostream& os, const NaifIdBody& body);

} // namespace orvel

namespace std {
template <> struct hash<orvel::NaifIdBody> {
    size_t operator()(const orvel::NaifIdBody& body) const noexcept { return hash<int32_t>()(body.id); }
};
} // namespace std
