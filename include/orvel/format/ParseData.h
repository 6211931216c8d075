#pragma once
// ParseData: angles given as text together with the name of their kind.
//
// Kinds (exact, case-sensitive names) and the unit of the Angle produced:
//   "Degree" Deg, "Deg360" Deg360 (0 <= x <= 360, 360 becomes 0),
//   "Deg180" Deg180 (-180 <= x <= 180, 180 becomes -180), "Arcminute" Arcmin,
//   "Arcsecond" Arcsec, "Hour" Hour, "Hour24" Hour24 (0 <= x <= 24, kept);
//   sexagesimal "whole minutes seconds": "DMS360" (0..360, made as DMS180 and
//   converted), "DMS180" (-180..180), "HMS" (32-bit bounds), "HMS12" (0..12),
//   "HMS24" (0..24); "whole minutes": "DM360", "DM180", "HM", "HM12", "HM24".
// A number is read as std::stod reads it and must take the whole text
// (leading blanks allowed, nothing after). A sexagesimal text is an optional
// sign, optional blanks, digits, exactly one white space, digits, exactly one
// white space, digits with an optional decimal point; minutes and seconds lie
// in [0, 60] (60 accepted), a bound is reached only by the whole part alone
// (180 0 0), and a lower bound of 0 refuses any minus sign (-0 30 0). Every
// component of the value carries the sign.
//
// Throws (nothing is stored into the output on failure):
//  - std::runtime_error "ParseData : Unkown type <kind>" for an unknown kind;
//  - std::runtime_error "The angle <text> uses a decimal comma: write the
//    decimal part after a point" for a comma between two digits;
//  - std::invalid_argument / std::out_of_range "stod" when a number does not
//    start with a convertible text or is out of range; "stoi" for an integer
//    group beyond the int range;
//  - std::runtime_error "The angle <text> should be a floating-point number"
//    for characters left after a number;
//  - the range messages "The angle <text> should be in a limited set [0, 360[",
//    "... [-180, 180[", "The angle (<text>) should be in a limited set ([0, 24])";
//  - "The angle <text> int,int,double <text> is not in a valid format",
//    "The angle <text> int,double is not in a valid format";
//  - "The angle (<text>) should be in a limited set ([<low>, <high>[, [0, 60[, [0, 60[)"
//    and "The angle (<text>) should be in a limited set ([<low>, <high>[0, 60[)".
//
// The kind table is built on first use and only read afterwards; every
// function may run on any thread.

#include "orvel/units/Angle.h"
#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

namespace orvel {

namespace internal::stringnumbers {
/// True when the text is not empty and every character is one of 0 to 9.
bool isDigit(const std::string& text) noexcept;
/// The number in fixed notation with `precision` decimals (classic locale): toString(1.5, 3) is "1.500".
std::string toString(double value, int precision);
} // namespace internal::stringnumbers

/// A copy of `text` without any occurrence of `c`.
std::string eraseAll(const std::string& text, char c);

class ParseData {
public:
    /// Sign (+1 or -1), whole part (non-negative; 64 bits so that the whole part of
    /// -2147483648 is representable), minutes, seconds.
    using IntIntDouble = std::tuple<int, long long, int, double>;
    /// Sign, whole part, decimal minutes.
    using IntDouble = std::tuple<int, long long, double>;

    /// Parses `text` as an angle of `kind` and stores it into `angle` (left unchanged on failure).
    static void parseData(const std::string& kind, const std::string& text, Angle& angle);
    /// The angle parsed by parseData, starting from the default Angle.
    static Angle parseDataAngle(const std::string& kind, const std::string& text);

    /// The number reader of the number kinds (only <double, 0> is provided).
    template <typename T, int N> static T parseTFloat(const std::string& text);

    /// The most characters that find takes in its text and in its pattern.
    static constexpr std::size_t kMaxFindLength = 256;

    /// The capture groups (from the first to the last, blanks removed, an unmatched group
    /// giving an empty text) of every successive match of the ECMAScript `pattern` in `text`.
    /// A text or a pattern longer than kMaxFindLength is refused before matching, with
    /// std::length_error "ParseData::find : the text holds <n> characters, more than the
    /// 256 it may hold" ("the pattern" for the pattern).
    static std::vector<std::string> find(const std::string& text, const std::string& pattern);

    /// Splits "whole minutes seconds"; the form error when the text does not have it.
    static IntIntDouble parseIntIntDouble(const std::string& text);
    /// The split, range-checked against [low, high] for the signed whole part; (whole, minutes,
    /// seconds) each carrying the sign.
    static std::tuple<int, int, double> parseIntIntDoubleWithCheck(const std::string& text, int low, int high);
    /// Splits "whole minutes".
    static IntDouble parseIntDouble(const std::string& text);
    static std::tuple<int, double> parseIntDoubleWithCheck(const std::string& text, int low, int high);

    static ScalarQuantity<double, DegreeRaw<7>> parseDegree(const std::string& text);
    static ScalarQuantity<double, Arcminute> parseArcminute(const std::string& text);
    static ScalarQuantity<double, Arcsecond> parseArcsecond(const std::string& text);
    static ScalarQuantity<double, HourRaw<24>> parseHour(const std::string& text);
    static ScalarQuantity<double, DegreeRaw<8>> parseDegree360(const std::string& text);
    static ScalarQuantity<double, DegreeRaw<9>> parseDegree180(const std::string& text);
    static ScalarQuantity<double, HourRaw<22>> parseHour24(const std::string& text);
    static ScalarQuantity<AngleXMSRaw, DMS360> parseDMS360(const std::string& text);
    static ScalarQuantity<AngleXMSRaw, DMS180> parseDMS180(const std::string& text);
    static ScalarQuantity<AngleXMSRaw, HMSRaw<16>> parseHMS(const std::string& text);
    static ScalarQuantity<AngleXMSRaw, HMSRaw<17>> parseHMS12(const std::string& text);
    static ScalarQuantity<AngleXMSRaw, HMSRaw<18>> parseHMS24(const std::string& text);
    static ScalarQuantity<AngleXMRaw, DM360> parseDM360(const std::string& text);
    static ScalarQuantity<AngleXMRaw, DM180> parseDM180(const std::string& text);
    static ScalarQuantity<AngleXMRaw, HMRaw<19>> parseHM(const std::string& text);
    static ScalarQuantity<AngleXMRaw, HMRaw<20>> parseHM12(const std::string& text);
    static ScalarQuantity<AngleXMRaw, HMRaw<21>> parseHM24(const std::string& text);
};

template <> double ParseData::parseTFloat<double, 0>(const std::string& text);

} // namespace orvel
