/*
 * Takes the apparent radius of a body from a configured table instead of computing it from
 * distance. loadConfig reads the radii in arcminutes under names that start with the body number
 * and derives a second table in radians keyed by that number, which getLimbDistance looks up.
 * saveConfig writes back the table as it was read, so names and values do not pass through the
 * conversion.
 */
#include "orvel/horizon/RiseSetModel.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/format/Utf8Prefix.h"

namespace orvel {

namespace {

// 16 arcminutes become about 0.004654 rad.
constexpr double kArcminToRad = 3.141592653589793 / 10800.0;

// The body number at the start of a member name: leading blanks and a sign
// accepted, the digits end at the first other character.
int parseBodyId(const std::string& name) {
    // "10 abc" gives 10, while "" and "abc" have no digits, leave end at begin and throw.
    const char* begin = name.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw std::invalid_argument("invalid id '" + utf8Quoted(name) + "'for the model RiseSet-FixedSize ");
    return static_cast<int>(value);
}

} // namespace

RiseSetFixedSize::~RiseSetFixedSize() = default;

void RiseSetFixedSize::loadConfig(ConfigReader& reader) {
    std::map<std::string, double> radii_arcmin;
    reader.get("apparentRadii", radii_arcmin);
    std::map<int, double> table;
    // emplace keeps the first entry of a number: with both "010" and "10", the radius of "010"
    // stays, as it sorts first.
    for (const auto& entry : radii_arcmin)
        table.emplace(parseBodyId(entry.first), entry.second * kArcminToRad);
    // Assigned after the loop, so a bad name throws with both members unchanged.
    apparentRadii_ = std::move(radii_arcmin);
    radii_rad_ = std::move(table);
}

ScalarQuantity<double, Radian> RiseSetFixedSize::getLimbDistance(Orvel&, JulianDay<TT>, NaifIdBody body,
                                                                 Observer, const AppliedModel&) const {
    const auto it = radii_rad_.find(body.id);
    if (it == radii_rad_.end())
        throw std::runtime_error("Radius of the body " + std::to_string(body.id) +
                                 " is not available in the model RiseSet-FixedSize");
    return ScalarQuantity<double, Radian>(it->second);
}

void RiseSetFixedSize::saveConfig(ConfigWriter& writer) const {
    writer.set("apparentRadii", internal::makeRealObject(apparentRadii_));
}

} // namespace orvel
