#pragma once
// RuntimeError: data that a provider or a model cannot supply.
//
// A standard runtime error with a numeric code beside the message, so that a
// caller can tell one failure from another without parsing the text. Thrown
// by value, caught by reference; a handler of std::runtime_error catches it.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvel {

class RuntimeError : public std::runtime_error {
public:
    enum class Code : std::int32_t {
        ObservatoryWithoutPosition = 0, ///< a spacecraft observatory code
        UnknownObservatoryCode = 1,     ///< a code not in the provider's list
        StarNotAvailable = 2,           ///< malformed star id, or no position/name/magnitude
        BodyRadiusMissing = 3,          ///< a body radius is not in the ephemeris files
        PlanetCenterGMMissing = 4,      ///< a GM needed to build a planet centre is missing
        MagnitudeNotComputable = 5,     ///< no magnitude model could compute the magnitude
        PhaseOfTheSun = 6,              ///< the phase of the Sun is asked
    };

    RuntimeError(Code code, const std::string& message) : std::runtime_error(message), code_(code) {}

    Code code() const noexcept { return code_; }

private:
    Code code_;
};

} // namespace orvel
