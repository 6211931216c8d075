#include "MessageText.h"

#include <cstdio>

namespace orvel::internal {

std::string fixed6(double x) {
    char buf[400]; // the largest double takes 309 digits before the point
    std::snprintf(buf, sizeof buf, "%f", x);
    return buf;
}

} // namespace orvel::internal
