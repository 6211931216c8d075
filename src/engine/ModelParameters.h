#pragma once
// Helpers shared by the models' loadConfig/saveConfig (not for callers).

#include <map>
#include <string>

#include "orvel/config/ConfigWriter.h"

namespace orvel {
namespace internal {

/// Writes a real parameter, except when it is NaN (a parameter that no
/// configuration layer has set). JSON has no NaN: the writer would put null,
/// which no reader accepts back, so an unset parameter is left out and stays
/// unset when the section is read again.
void setRealParameter(ConfigWriter& writer, const char* key, double value);

/// An object with one real member per entry (NaN entries left out, as above).
ConfigWriter makeRealObject(const std::map<std::string, double>& values);

/// The angle in degrees wrapped into [-180, 180). Infinities and NaN are
/// returned unchanged.
double wrapDegrees180(double degrees);

/// Throws std::logic_error "<what> is not available yet": the computing
/// operations of models whose subsystem is not built yet.
[[noreturn]] void throwNotAvailableYet(const std::string& what);

} // namespace internal
} // namespace orvel
