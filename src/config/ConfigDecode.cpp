// Typed decoding of one JSON value: the test-and-convert core, the scalar
// kinds and the library's small value types.

#include <array>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/JsonTextPrefix.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/VectorND.h"

namespace orvel {

namespace {

// The value is the one of the request or the configuration, of any size: its text (the library's default
// writer, as Json::Value::toStyledString gives it) is quoted up to the bound, and so is the key, which may be
// a member name of the request.
[[noreturn]] void throwInvalidType(const Json::Value& value, const std::string& key,
                                   const std::string& typeName) {
    throw std::runtime_error("invalid type in the Json (should be: " + typeName +
                             ")\n key = " + utf8Quoted(key) +
                             ", value = " + jsonTextPrefix(value, Json::StreamWriterBuilder()) + "\n");
}

} // namespace

// The key and the type name are taken by value, as by every decode.
// NOLINTBEGIN(performance-unnecessary-value-param)
template <class R>
R ConfigReader::decodeWithFunction(const Json::Value& value,
                                   const std::function<bool(const Json::Value&)>& test,
                                   const std::function<R(const Json::Value&)>& convert, std::string key,
                                   std::string typeName) {
    if (!test(value))
        throwInvalidType(value, key, typeName);
    return convert(value);
}
// NOLINTEND(performance-unnecessary-value-param)

template bool ConfigReader::decodeWithFunction<bool>(const Json::Value&,
                                                     const std::function<bool(const Json::Value&)>&,
                                                     const std::function<bool(const Json::Value&)>&,
                                                     std::string, std::string);
template std::string ConfigReader::decodeWithFunction<std::string>(
    const Json::Value&, const std::function<bool(const Json::Value&)>&,
    const std::function<std::string(const Json::Value&)>&, std::string, std::string);
template int ConfigReader::decodeWithFunction<int>(const Json::Value&,
                                                   const std::function<bool(const Json::Value&)>&,
                                                   const std::function<int(const Json::Value&)>&, std::string,
                                                   std::string);
template double ConfigReader::decodeWithFunction<double>(const Json::Value&,
                                                         const std::function<bool(const Json::Value&)>&,
                                                         const std::function<double(const Json::Value&)>&,
                                                         std::string, std::string);

void ConfigReader::checkShape(const Json::Value& value, bool ok, const std::string& key,
                              const std::string& typeName) {
    decodeWithFunction<bool>(
        value, [ok](const Json::Value&) { return ok; }, [](const Json::Value&) { return true; }, key,
        typeName);
}

void ConfigReader::decode(const Json::Value& value, bool& target, std::string key) {
    target = decodeWithFunction<bool>(
        value, [](const Json::Value& v) { return v.isBool(); },
        [](const Json::Value& v) { return v.asBool(); }, std::move(key), "bool");
}

void ConfigReader::decode(const Json::Value& value, std::string& target, std::string key) {
    target = decodeWithFunction<std::string>(
        value, [](const Json::Value& v) { return v.isString(); },
        [](const Json::Value& v) { return v.asString(); }, std::move(key), "string");
}

void ConfigReader::decode(const Json::Value& value, int& target, std::string key) {
    target = decodeWithFunction<int>(
        value, [](const Json::Value& v) { return v.isInt(); }, [](const Json::Value& v) { return v.asInt(); },
        std::move(key), "int");
}

void ConfigReader::decode(const Json::Value& value, unsigned int& target, std::string key) {
    // The int form carries the value: the test has bounded it to the range of
    // unsigned int, so the round trip through int loses nothing.
    target = static_cast<unsigned int>(decodeWithFunction<int>(
        value, [](const Json::Value& v) { return v.isUInt(); },
        [](const Json::Value& v) { return static_cast<int>(v.asUInt()); }, std::move(key), "unsigned int"));
}

void ConfigReader::decode(const Json::Value& value, double& target, std::string key) {
    target = decodeWithFunction<double>(
        value, [](const Json::Value& v) { return v.isDouble(); },
        [](const Json::Value& v) { return v.asDouble(); }, std::move(key), "double");
}

void ConfigReader::decode(const Json::Value& value, NaifIdBody& target, std::string key) {
    int id = 0;
    decode(value, id, std::move(key));
    target = NaifIdBody(id);
}

void ConfigReader::decode(const Json::Value& value, VectorND<double, 3>& target, std::string key) {
    std::array<double, 3> values{};
    decode(value, values, std::move(key));
    target = VectorND<double, 3>(values);
}

} // namespace orvel
