#pragma once
// The form of a second quantity in the messages of the time-scale models:
// "[ ", the value with "%23.16E", " , Second ] ".

#include <cstdio>
#include <string>

namespace orvel::internal {

inline std::string secondQuantityText(double value_s) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%23.16E", value_s);
    return std::string("[ ") + buffer + " , Second ] ";
}

} // namespace orvel::internal
