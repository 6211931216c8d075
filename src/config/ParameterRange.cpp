/*
 * Checks numeric settings against their accepted ranges and reports a refused value with its key
 * and range in a std::runtime_error.
 */
#include "orvel/config/ParameterRange.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"

namespace orvel::internal {

namespace {

[[noreturn]] void throwOutOfRange(const char* key, const std::string& value, const std::string& range) {
    throw std::runtime_error("The value " + value + " of the key '" + key +
                             "' is outside the accepted range " + range);
}

} // namespace

// Tries growing precision until the text parses back to the same double: 0.25 gives 0.2 with one
// digit, then 0.25 with two. Seventeen digits suffice for every finite double. NaN equals nothing,
// so it runs through all the rounds.
std::string shortestNumberText(double value) {
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (!(std::strtod(text, nullptr) != value))
            break;
    }
    return text;
}

// Both bounds are accepted.
void checkIntegerRange(const char* key, long long value, long long lowest, long long highest) {
    if (value < lowest || value > highest)
        throwOutOfRange(key, std::to_string(value),
                        "[" + std::to_string(lowest) + ", " + std::to_string(highest) + "]");
}

void checkPositiveFinite(const char* key, double value) {
    // NaN fails the comparison and infinity the second test, so both are refused along with zero
    // and negatives.
    if (value > 0.0 && std::isfinite(value))
        return;
    throwOutOfRange(key, shortestNumberText(value), "(0, +inf)");
}

void readIterationSettings(const ConfigReader& reader, int& maxIteration, double& tolerance) {
    int iterations = 0;
    double limit = 0.0;
    reader.get("maxIteration", iterations, "tolerance", limit);
    checkIntegerRange("maxIteration", iterations, 1, kMaxIterationLimit);
    checkPositiveFinite("tolerance", limit);
    // The caller's variables change only once both values have passed, so an exception leaves them
    // untouched.
    maxIteration = iterations;
    tolerance = limit;
}

} // namespace orvel::internal
