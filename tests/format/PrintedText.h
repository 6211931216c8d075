#pragma once
// The text a formatted value prints, for the rounding tests.

#include "orvel/format/FormatData.h"

#include <sstream>
#include <string>

namespace orvel::test {

template <typename T> std::string text(const FormatData<T>& data) {
    std::ostringstream out;
    out << data;
    return out.str();
}

} // namespace orvel::test
