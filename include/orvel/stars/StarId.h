#pragma once
// Star identifiers: HIPStar, TYCStar, WDSStar and the variant StarId.
//
// Every star the library handles is named by an identifier of one of three
// catalogues:
//   HIPStar  the Hipparcos number
//   TYCStar  the three numbers of a Tycho identifier
//   WDSStar  the 10 characters of a Washington Double Star designation
//            without its leading "J" (the shape HHMMm+DDMM), no terminator
// StarId holds one of them, or nothing (alternative 0, no star); catalogues
// and look-ups test its alternative index.
//
// Text forms (no fill characters, no locale separators): "HIP-" + number;
// "TYC-" + tyc1 + "-" + tyc2 + "-" + tyc3; "WDS-J" + the 10 characters; the
// empty StarId writes nothing.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

namespace orvel {

struct HIPStar {
    std::int32_t number = 0;
};

struct TYCStar {
    std::int32_t tyc1 = 0;
    std::int32_t tyc2 = 0;
    std::int32_t tyc3 = 0;
};

struct WDSStar {
    /// Ten blanks.
    WDSStar() noexcept;
    /// Keeps the last 10 characters of a designation of 10 characters, or of 11 whose first is "J".
    /// Throws RuntimeError (code 2) "identifier of the 'Washington Visual Double Star Catalog' should be 10
    /// characters or 11 characters ('" + text + "')" for another length, and "... should be 11 characters
    /// with the prefix J ('" + text + "')" for 11 characters not starting with J.
    explicit WDSStar(const std::string& text);

    std::array<char, 10> designation;
};

/// All 10 characters equal.
bool operator==(const WDSStar& a, const WDSStar& b) noexcept;
bool operator!=(const WDSStar& a, const WDSStar& b) noexcept;
/// Lexicographic over the 10 characters, each compared as a signed 8-bit value.
bool operator<(const WDSStar& a, const WDSStar& b) noexcept;

using StarId = std::variant<std::monostate, HIPStar, TYCStar, WDSStar>;

std::ostream& operator<<(std::ostream& os, const HIPStar& star);
std::ostream& operator<<(std::ostream& os, const TYCStar& star);
std::ostream& operator<<(std::ostream& os, const WDSStar& star);
std::ostream& operator<<(std::ostream& os, const StarId& id);

/// The text form of an identifier (what operator<< writes).
std::string toString(const StarId& id);

} // namespace orvel
