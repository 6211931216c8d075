// The text form of a star's position record, and the parsing of star identifiers.

#include "orvel/stars/StarPosData.h"

#include "orvel/coordinates/PrintQuantity.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/NormalizeAngle.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <tuple>

namespace orvel {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadToArcsec = 206264.80624709636;

// Sexagesimal fields truncated toward zero (a negative value has negative minutes and seconds). A value
// that the integer fields cannot hold prints as undefined rather than overflowing them.
AngleXMSRaw sexagesimal(double x) {
    if (!std::isfinite(x))
        return AngleXMSRaw(0, 0, x);
    if (std::fabs(x) >= 2147483647.0)
        return AngleXMSRaw::undefined();
    const int units = static_cast<int>(std::trunc(x));
    const double minutes = (x - units) * 60.0;
    const int m = static_cast<int>(std::trunc(minutes));
    return AngleXMSRaw::fromFieldsUnchecked(units, m, (minutes - m) * 60.0);
}

void printArcsec(std::ostream& os, const ScalarQuantity<double, Radian>& value) {
    os << ", " << ScalarQuantity<double, Arcsecond>(value.data() * kRadToArcsec);
}

[[noreturn]] void fail(const char* message) {
    throw RuntimeError(RuntimeError::Code::StarNotAvailable, message);
}

// strtol-like reading: leading blanks, an optional sign, the run of digits; no digits give 0. The value
// saturates just past the 32-bit range, which is enough to tell it is out of 0..300000.
std::int64_t readLeadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\v' ||
                               text[i] == '\f' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= std::numeric_limits<std::int32_t>::max())
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

} // namespace

StarId StarPosData::decodeStar(const std::string& text) {
    const char* startError = "id of a star should start with 'HIP-' or 'WDS-'";
    if (text.size() <= 4)
        fail(startError);
    const std::string prefix = text.substr(0, 4);
    const std::string rest = text.substr(4);
    if (prefix == "HIP-") {
        const std::int64_t number = readLeadingInteger(rest);
        if (number < 0 || number > 300000)
            fail("id of a star is not a valid Hipparcos number");
        return HIPStar{static_cast<std::int32_t>(number)};
    }
    if (prefix == "WDS-") {
        try {
            return WDSStar(rest);
        } catch (const RuntimeError&) {
            fail("id of a star is not a valid Washington Visual Double Star Catalog identifier "
                 "(WDS-JHHMMm+DDMM)");
        }
    }
    fail(startError);
}

std::ostream& operator<<(std::ostream& os, const StarPosData& star) {
    os << "( "
       << "[ " << sexagesimal(star.ra.data() * 12.0 / kPi) << " , "
       << "HMS"
       << " ] "
       << ")";
    const double decDeg = normalizeAngle(star.dec.data() * 57.29577951308232, std::make_tuple(-180.0, 180.0));
    os << ", "
       << "( "
       << "[ " << sexagesimal(decDeg) << " , "
       << "DMS180"
       << " ] "
       << ")";
    if (star.pmRACosDec)
        printArcsec(os, *star.pmRACosDec);
    if (star.pmRA)
        printArcsec(os, *star.pmRA);
    printArcsec(os, star.pmDec);
    if (star.parallax)
        printArcsec(os, *star.parallax);
    return os << ", " << star.magnitude << ", " << star.colorIndex << ", " << star.epoch;
}

} // namespace orvel
