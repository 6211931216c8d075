#pragma once
// Helpers that build the messages of the calendar and Julian-day routines.
//
// Each message starts with the source path (without extension) and a line
// number in parentheses, the form every internal message of the library
// takes; doubles are written with "%f" (six decimals), by the units' fixed6.

#include "units/MessageText.h"

#include <string>

namespace orvel::internal {

/// path + " (" + line + ")" + text.
inline std::string located(const char* path, int line, const std::string& text) {
    return std::string(path) + " (" + std::to_string(line) + ")" + text;
}

} // namespace orvel::internal
