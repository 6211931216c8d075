#pragma once
// Layered readers built from JSON texts, for the reader tests.

#include "orvel/config/ConfigReader.h"

#include <initializer_list>
#include <sstream>

namespace orvel::test {

/// A reader with one layer read from each document, in their order.
inline ConfigReader readerOf(std::initializer_list<const char*> documents) {
    ConfigReader reader;
    for (const char* document : documents) {
        std::istringstream in(document);
        in >> reader;
    }
    return reader;
}

} // namespace orvel::test
