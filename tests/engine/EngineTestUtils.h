#pragma once
// Small helpers of the engine tests: JSON texts in, JSON values out, and the
// message of what a call throws.

#include <json/json.h>

#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::test {

/// A one-layer reader over a JSON text (comments allowed).
inline ConfigReader readerFrom(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    return reader;
}

/// A JSON text parsed on its own, independently of the reader under test.
inline Json::Value parseJson(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors))
        throw std::runtime_error("test JSON does not parse: " + errors + text);
    return value;
}

/// What a writer prints.
inline std::string printed(const ConfigWriter& writer) {
    std::ostringstream out;
    out << writer;
    return out.str();
}

/// What a writer prints, parsed back.
inline Json::Value toJson(const ConfigWriter& writer) {
    return parseJson(printed(writer));
}

/// The message of the exception `f` throws, "no exception" when it returns.
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

} // namespace orvel::test
