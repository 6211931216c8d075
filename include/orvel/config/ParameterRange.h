#pragma once
// Range checks of model settings, applied when a configuration section is read.
//
// A setting outside what its model can use (an iteration limit of 0 gives NaN
// results, one of 2e9 runs for hours; a tolerance of 0 or below never stops an
// iteration) is refused at loadConfig, before anything is computed, with the
// key, the value and the accepted range in one message:
//   std::runtime_error "The value <value> of the key '<key>' is outside the
//   accepted range <range>"
// where <range> is "[<lowest>, <highest>]" for integers and "(0, +inf)" for
// positive numbers. Destinations are written only when the check passes.

#include <string>

namespace orvel {

class ConfigReader;

namespace internal {

/// The largest iteration limit a model accepts unless its own documentation says otherwise.
constexpr int kMaxIterationLimit = 10000;

/// The shortest "%g" form of value that reads back as value (as a user typed it: 1e-20, 1e+308).
std::string shortestNumberText(double value);

/// Throws the range error when value lies outside [lowest, highest].
void checkIntegerRange(const char* key, long long value, long long lowest, long long highest);

/// Throws the range error when value is not a finite number above 0 (NaN included).
void checkPositiveFinite(const char* key, double value);

/// Reads the mandatory keys "maxIteration" (an int in [1, kMaxIterationLimit])
/// and "tolerance" (a number above 0, in the model's unit) of an iterating
/// model's section, in this order, with ConfigReader::get, and checks both.
void readIterationSettings(const ConfigReader& reader, int& maxIteration, double& tolerance);

} // namespace internal
} // namespace orvel
