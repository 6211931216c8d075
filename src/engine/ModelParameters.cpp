#include "engine/ModelParameters.h"

#include <cmath>
#include <stdexcept>

namespace orvel {
namespace internal {

void setRealParameter(ConfigWriter& writer, const char* key, double value) {
    if (!std::isnan(value))
        writer.set(key, value);
}

ConfigWriter makeRealObject(const std::map<std::string, double>& values) {
    ConfigWriter object;
    for (const auto& entry : values)
        setRealParameter(object, entry.first.c_str(), entry.second);
    return object;
}

double wrapDegrees180(double degrees) {
    if (!std::isfinite(degrees) || (degrees >= -180.0 && degrees < 180.0))
        return degrees;
    // Steps of 360 degrees, as every angle of the library is wrapped; beyond a
    // million degrees one remainder instead, since a step loop would take too
    // long there and never ends where adding 360 no longer changes the value.
    if (std::fabs(degrees) < 1e6) {
        while (degrees >= 180.0)
            degrees -= 360.0;
        while (degrees < -180.0)
            degrees += 360.0;
        return degrees;
    }
    double wrapped = std::fmod(degrees + 180.0, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    wrapped -= 180.0;
    return wrapped >= 180.0 ? -180.0 : wrapped;
}

void throwNotAvailableYet(const std::string& what) {
    throw std::logic_error(what + " is not available yet");
}

} // namespace internal
} // namespace orvel
