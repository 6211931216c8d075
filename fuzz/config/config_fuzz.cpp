// Feeds arbitrary bytes to the layered reader and to every kind of typed
// look-up. Any exception of the library or of the JSON library is a normal
// refusal; a crash, a sanitizer report, an exception of another kind, or a
// document whose written text does not survive being read and written again
// is a fault.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/VectorND.h"

namespace {

// A record that reads itself recursively, so that nested arrays of records
// and the chain of "-> in array: " suffixes are exercised.
struct Node {
    std::optional<std::string> name;
    std::optional<std::vector<Node>> children;
    int count = 0;
};

} // namespace

namespace orvel {
ConfigReader& operator>>(ConfigReader& reader, Node& node) {
    reader.get("name", node.name, "children", node.children);
    reader.getSingle("count", node.count);
    return reader;
}
} // namespace orvel

namespace {

using orvel::ConfigReader;
using orvel::ConfigWriter;

template <class T> void tryGet(const ConfigReader& reader, const char* key) {
    try {
        T value{};
        reader.get(key, value);
        std::optional<T> optional;
        reader.get(key, optional);
        reader.getSingle(key, value);
    } catch (const std::exception&) {
    }
}

void lookUps(const ConfigReader& reader, int depth) {
    std::vector<std::string> names;
    try {
        names = reader.getKeyNames();
    } catch (const std::exception&) {
    }
    for (const std::string& name : names) {
        const char* key = name.c_str();
        tryGet<bool>(reader, key);
        tryGet<int>(reader, key);
        tryGet<unsigned int>(reader, key);
        tryGet<double>(reader, key);
        tryGet<std::string>(reader, key);
        tryGet<std::vector<int>>(reader, key);
        tryGet<std::vector<std::string>>(reader, key);
        tryGet<std::vector<std::vector<double>>>(reader, key);
        tryGet<std::array<double, 2>>(reader, key);
        tryGet<std::array<std::string, 2>>(reader, key);
        tryGet<orvel::VectorND<double, 3>>(reader, key);
        tryGet<orvel::NaifIdBody>(reader, key);
        tryGet<std::map<std::string, std::string>>(reader, key);
        tryGet<std::map<std::string, double>>(reader, key);
        tryGet<std::vector<std::map<std::string, std::string>>>(reader, key);
        tryGet<Node>(reader, key);
        tryGet<std::vector<Node>>(reader, key);
        try {
            (void)reader.contains(key);
            (void)reader.containsPath({key, key});
            (void)reader.getAnyValueAsString(name);
            (void)reader.getConfigReaderPath({name, name});
        } catch (const std::exception&) {
        }
        if (depth < 3) {
            try {
                lookUps(reader.getConfigReader(name), depth + 1);
            } catch (const std::exception&) {
            }
        }
    }
    try {
        for (unsigned int i = 0; i < 3; ++i)
            lookUps(reader.getConfigReader(i), depth + 1);
    } catch (const std::exception&) {
    }
    try {
        (void)reader.asString();
        (void)reader.isObject();
    } catch (const std::exception&) {
    }
    try {
        std::ostringstream out;
        out << reader;
    } catch (const std::exception&) {
    }
}

std::string writtenText(const ConfigReader& reader) {
    ConfigWriter writer;
    writer << reader;
    std::ostringstream out;
    out << writer;
    return out.str();
}

ConfigReader parsed(const std::string& text) {
    ConfigReader reader;
    std::istringstream in(text);
    try {
        in >> reader;
    } catch (const std::exception&) {
        std::abort(); // the writer produced text that the reader refuses
    }
    return reader;
}

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        const unsigned char c = byte(i);
        std::size_t length = 0;
        unsigned int low = 0x80, high = 0xBF;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned int b = byte(i + k);
            if (b < (k == 1 ? low : 0x80u) || b > (k == 1 ? high : 0xBFu))
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ConfigReader reader;
    try {
        std::istringstream in(bytes);
        in >> reader;
    } catch (const std::exception&) {
        return 0;
    }

    // Two layers of the same document, so that layered look-ups and sub-readers have work to do.
    ConfigReader layered = reader;
    layered.pushFront(reader);
    lookUps(layered, 0);

    // What the writer prints must read back to the same printed text. Bytes
    // that are not UTF-8 are replaced when they are first escaped, so for
    // such input only the text written a second time must be stable.
    const std::string first = writtenText(reader);
    const std::string second = writtenText(parsed(first));
    if (isUtf8(bytes) && second != first)
        std::abort();
    if (writtenText(parsed(second)) != second)
        std::abort();
    return 0;
}
