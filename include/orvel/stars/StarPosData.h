#pragma once
// StarPosData: the position record of a star, and the parsing of star
// identifiers from text.
//
// Fields, in this order (angles in radians on the axes of the barycentric
// celestial frame; rates per Julian year):
//   ra          right ascension at epoch
//   dec         declination at epoch
//   pmRACosDec  optional; proper motion in right ascension times cos(dec), rad/yr
//   pmRA        optional; proper motion in right ascension itself, rad/yr
//   pmDec       proper motion in declination, rad/yr
//   parallax    optional; annual parallax, rad
//   magnitude   the catalogue's magnitude
//   colorIndex  the B-V colour index
//   epoch       the epoch of ra and dec as a decimal year (1991.25, 2000)
// When both pmRACosDec and pmRA are absent, the position of the star at a date
// has an undefined right ascension. A plain value, copied by value.
//
// Text form, in this order:
// 1. "( [ " + ra in hours as sexagesimal fields + " , HMS ] )": hours = ra 12/pi, not wrapped; the
//    fields h, m, s truncated toward zero (NaN gives 2147483647, 2147483647, NaN), written "[ h, m, s ]"
//    with the stream's formatting;
// 2. ", ( [ " + dec in degrees (wrapped into [-180, 180)) as sexagesimal fields + " , DMS180 ] )";
// 3. for pmRACosDec, then pmRA, when present: ", " + the value in arcseconds as "[ %23.16E , Arcsec ] ";
// 4. ", " + pmDec in arcseconds the same way; 5. when present ", " + parallax the same way;
// 6. ", " magnitude ", " colorIndex ", " epoch with the stream's default formatting.

#include "orvel/stars/StarId.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace orvel {

struct StarPosData {
    ScalarQuantity<double, Radian> ra;
    ScalarQuantity<double, Radian> dec;
    std::optional<ScalarQuantity<double, Radian>> pmRACosDec; ///< rad per Julian year
    std::optional<ScalarQuantity<double, Radian>> pmRA;       ///< rad per Julian year
    ScalarQuantity<double, Radian> pmDec;                     ///< rad per Julian year
    std::optional<ScalarQuantity<double, Radian>> parallax;
    double magnitude = 0.0;
    double colorIndex = 0.0;
    double epoch = 0.0; ///< decimal year

    /// The identifier written in `text`:
    /// 1. "HIP-" + a decimal integer (leading blanks, an optional sign, the run of digits that follows;
    ///    anything after it is ignored, no digits give 0) from 0 to 300000: HIPStar;
    /// 2. "WDS-" + 10 characters, or 11 whose first is "J": WDSStar of the last 10 characters.
    /// Tycho identifiers have no text form that is read. Throws RuntimeError (code 2):
    /// - "id of a star should start with 'HIP-' or 'WDS-'" for a text of 4 characters or fewer or with
    ///   another prefix;
    /// - "id of a star is not a valid Hipparcos number" for a number outside 0..300000 (one too large for
    ///   32 bits counts as above);
    /// - "id of a star is not a valid Washington Visual Double Star Catalog identifier (WDS-JHHMMm+DDMM)"
    ///   for any failure of the designation.
    static StarId decodeStar(const std::string& text);
};

std::ostream& operator<<(std::ostream& os, const StarPosData& star);

} // namespace orvel
