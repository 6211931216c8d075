#pragma once
// ConfigReader: layered JSON configuration.
//
// A stack of parsed JSON documents, the layers, in increasing priority: the
// first layer is the lowest, the last the highest. A key is looked up from the
// last layer back to the first and the first layer having it gives the whole
// member (objects and arrays are never merged across layers); a section that
// must stay layered is read through a sub-reader (getConfigReader).
//
// Every configurable object reads itself from a reader with
// operator>>(ConfigReader&, T&) or loadConfig(ConfigReader&), taking its
// mandatory keys with one get() and overriding defaults with getSingle().
//
// Failures (all exceptions, nothing logged):
// - a mandatory key that no layer has: std::runtime_error
//   "ConfigReader::get(): missing key '<key>'";
// - a value of the wrong JSON type (null included):
//   "invalid type in the Json (should be: <type>)\n key = <key>, value = <json>\n",
//   the JSON text as Json::Value::toStyledString writes it;
// - the key, and the JSON text, of a message are quoted up to 256 bytes of
//   valid UTF-8, then "..." (utf8Quoted, jsonTextPrefix): a request may hold
//   a value of any size and names of any bytes;
// - a runtime error inside a record: its message followed by "-> in array: <key>";
// - a look-up that meets a layer which is neither an object nor null: the
//   JSON library's logic error (contains() skips such layers).
//
// A reader takes no lock; const operations may run on several threads at once,
// filling a reader must not overlap with any other use of it.

#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

namespace orvel {

template <typename T, std::size_t N> class VectorND;
struct NaifIdBody;
class ConfigWriter;

class ConfigReader {
public:
    /// A reader with no layer.
    ConfigReader() = default;
    /// A reader with exactly one layer, value.
    explicit ConfigReader(Json::Value value);

    // ----- layers -----------------------------------------------------------

    /// Removes every layer, then reads the file as the only layer. Throws
    /// internal::IORecusiveError ("Open data") when the file cannot be opened
    /// (the layers are kept), and "In the file '<path>' : invalid JSON format: ..."
    /// when it does not parse (the reader is then left with no layer).
    ConfigReader& loadFromFile(const std::string& path);

    /// Inserts copies of other's layers, in their order, in front of this
    /// reader's layers: [A, B] pushed in front of [C] gives [A, B, C].
    void pushFront(const ConfigReader& other);

    /// The layers, lowest priority first, for callers that walk them themselves.
    const std::vector<Json::Value>& getLayers() const { return layers_; }

    // ----- sub-readers ------------------------------------------------------

    /// A reader whose layers are the members key of every layer that has one,
    /// in layer order. None has it: "getConfigReader(): missing key '<key>'".
    ConfigReader getConfigReader(const std::string& key) const;
    ConfigReader operator[](const std::string& key) const { return getConfigReader(key); }

    /// A one-layer reader over element index of the first layer (an array);
    /// later layers are ignored. index not below the first layer's size:
    /// "invalid index for the JSON array"; no layer: std::out_of_range.
    ConfigReader getConfigReader(unsigned int index) const;
    ConfigReader operator[](unsigned int index) const { return getConfigReader(index); }

    /// A one-layer reader over the value at the end of path (member names,
    /// outside in), walked inside the first layer that has path[0]. A walk that
    /// stops fails with "getConfigReaderPath(): missing key '<name>'"; an empty
    /// path is std::out_of_range.
    ConfigReader getConfigReaderPath(const std::vector<std::string>& path) const;

    /// The walk of getConfigReaderPath over the names [first, last) in value.
    template <class It> static ConfigReader getConfigReaderPath(It first, It last, const Json::Value& value);

    // ----- key names and raw access ----------------------------------------

    /// The top-level member names of all layers without repetition: the first
    /// layer's names in ascending byte order, then, layer by layer, the names
    /// of that layer not listed yet ({"z"} then {"b", "a"} gives z, a, b).
    std::vector<std::string> getKeyNames() const;

    /// The JSON text (tab indentation, final newline) of key in the highest
    /// layer that has it. None has it: "Missing key '<key>' in the Json content".
    std::string getAnyValueAsString(const std::string& key) const;

    /// The first layer's value as text (Json::Value::asString). No layer: std::out_of_range.
    std::string asString() const;
    /// Whether the first layer is a JSON object. No layer: std::out_of_range.
    bool isObject() const;

    // ----- typed access by key ----------------------------------------------

    /// Reads the mandatory key into value, from the highest layer that has it.
    template <class T> void get(const char* key, T& value) const;
    /// Reads an optional key: present, value becomes a freshly decoded T;
    /// absent, value is left exactly as it was.
    template <class T> void get(const char* key, std::optional<T>& value) const;
    /// Any number of key and destination pairs, read left to right; the first
    /// failure stops the call (earlier destinations keep what was written).
    template <class T, std::size_t N, class U, class... Rest>
    void get(const char* key, T& value, const char (&key2)[N], U& value2, Rest&... rest) const;

    /// Present: decodes into value and returns true. Absent: returns false and
    /// leaves value untouched.
    template <class T> bool getSingle(const char* key, T& value) const;
    /// Present: value becomes a freshly decoded T. Absent: unchanged. Returns true in both cases.
    template <class T> bool getSingle(const char* key, std::optional<T>& value) const;

    /// Whether some layer is an object having the member key (non-object
    /// layers are skipped without error).
    template <class K> bool contains(K key) const;

    /// Whether some single layer holds the whole path of member names. An
    /// empty path over a reader with layers is std::out_of_range.
    bool containsPath(const std::vector<const char*>& path) const;
    template <class It> static bool containsPath(It first, It last, const Json::Value& value);

    // ----- typed decoding ----------------------------------------------------
    // One JSON value found under key becomes a typed value, or a runtime error
    // naming the expected type, the key and the value's JSON text. key only
    // serves the messages.

    /// The test-and-convert core: returns convert(value) when test(value)
    /// holds, otherwise throws the invalid-type error. R is bool, std::string,
    /// int or double.
    template <class R>
    static R decodeWithFunction(const Json::Value& value, const std::function<bool(const Json::Value&)>& test,
                                const std::function<R(const Json::Value&)>& convert, std::string key,
                                std::string typeName);

    static void decode(const Json::Value& value, bool& target, std::string key);
    static void decode(const Json::Value& value, std::string& target, std::string key);
    static void decode(const Json::Value& value, int& target, std::string key);
    static void decode(const Json::Value& value, unsigned int& target, std::string key);
    static void decode(const Json::Value& value, double& target, std::string key);
    /// A body identifier, read as an "int".
    static void decode(const Json::Value& value, NaifIdBody& target, std::string key);
    /// A vector of three numbers, read as a "json array of size 3".
    static void decode(const Json::Value& value, VectorND<double, 3>& target, std::string key);

    /// The object path: a record, a std::map or a factory-made shared pointer,
    /// read by its operator>>(ConfigReader&, T&) from a one-layer reader over
    /// the object. The target is not reset first.
    template <class T> static void decode(const Json::Value& value, T& target, std::string key);
    /// The array path: the target is emptied, then each element decoded and appended.
    template <class T> static void decode(const Json::Value& value, std::vector<T>& target, std::string key);
    /// The fixed-size path: an array of exactly N elements, element i into slot i.
    template <class T, std::size_t N>
    static void decode(const Json::Value& value, std::array<T, N>& target, std::string key);

private:
    friend std::istream& operator>>(std::istream& in, ConfigReader& reader);
    friend ConfigWriter& operator<<(ConfigWriter& writer, const ConfigReader& reader);
    friend ConfigWriter& operator>>(ConfigWriter& writer, ConfigReader& reader);

    /// The member key of the highest layer that has it, or nullptr.
    const Json::Value* find(const char* key) const;
    /// Shape test of the object, array and fixed-size paths.
    static void checkShape(const Json::Value& value, bool ok, const std::string& key,
                           const std::string& typeName);
    /// Rethrows the runtime error being handled with "-> in array: <key>" appended.
    [[noreturn]] static void rethrowInArray(const std::runtime_error& error, const std::string& key);
    [[noreturn]] static void throwMissingKey(const char* key);
    [[noreturn]] static void throwMissingPathKey(const std::string& name);

    std::vector<Json::Value> layers_;
};

/// Parses the whole remaining content of in as one JSON document (comments and
/// trailing commas accepted) and appends it as the highest layer. Invalid JSON:
/// "invalid JSON format: " + the parser's error list; the reader is unchanged.
std::istream& operator>>(std::istream& in, ConfigReader& reader);

/// Each stream in order, so the last one gets the highest priority.
void operator>>(std::vector<std::reference_wrapper<std::istream>>& streams, ConfigReader& reader);

/// Every layer: "Json::Value:", then one line per top-level member
/// ("<name> : <value>"), then an empty line. No layer writes nothing.
std::ostream& operator<<(std::ostream& out, const ConfigReader& reader);

/// Every top-level member of every layer into map, each from the highest layer
/// that has it; entries whose names are absent stay as they were.
template <class V> ConfigReader& operator>>(ConfigReader& reader, std::map<std::string, V>& map) {
    for (const std::string& name : reader.getKeyNames())
        reader.get(name.c_str(), map[name]);
    return reader;
}

/// Loads the file into reader (loadFromFile), then reads object from it.
template <class T> void loadConfigFromFile(const std::string& path, T& object, ConfigReader& reader) {
    reader.loadFromFile(path);
    reader >> object;
}

/// The same with a fresh reader.
template <class T> void loadConfigFromFile(const std::string& path, T& object) {
    ConfigReader reader;
    loadConfigFromFile(path, object, reader);
}

// ----- templates ------------------------------------------------------------

template <class It>
ConfigReader ConfigReader::getConfigReaderPath(It first, It last, const Json::Value& value) {
    const std::string& name = *first;
    if (!value.isObject() || !value.isMember(name))
        throwMissingPathKey(name);
    const Json::Value& member = value[name];
    if (std::next(first) == last)
        return ConfigReader(member);
    return getConfigReaderPath(std::next(first), last, member);
}

template <class It> bool ConfigReader::containsPath(It first, It last, const Json::Value& value) {
    if (!value.isObject() || !value.isMember(*first))
        return false;
    if (std::next(first) == last)
        return true;
    return containsPath(std::next(first), last, value[*first]);
}

template <class T> void ConfigReader::get(const char* key, T& value) const {
    const Json::Value* member = find(key);
    if (!member)
        throwMissingKey(key);
    decode(*member, value, std::string(key));
}

template <class T> void ConfigReader::get(const char* key, std::optional<T>& value) const {
    if (const Json::Value* member = find(key)) {
        T decoded{};
        decode(*member, decoded, std::string(key));
        value = std::move(decoded);
    }
}

template <class T, std::size_t N, class U, class... Rest>
void ConfigReader::get(const char* key, T& value, const char (&key2)[N], U& value2, Rest&... rest) const {
    get(key, value);
    get(key2, value2, rest...);
}

template <class T> bool ConfigReader::getSingle(const char* key, T& value) const {
    const Json::Value* member = find(key);
    if (!member)
        return false;
    decode(*member, value, std::string(key));
    return true;
}

template <class T> bool ConfigReader::getSingle(const char* key, std::optional<T>& value) const {
    get(key, value);
    return true;
}

template <class K> bool ConfigReader::contains(K key) const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if (it->isObject() && it->isMember(key))
            return true;
    return false;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the family takes its key by value
template <class T> void ConfigReader::decode(const Json::Value& value, T& target, std::string key) {
    checkShape(value, value.isObject(), key, "json object");
    ConfigReader reader(value);
    try {
        reader >> target;
    } catch (const std::runtime_error& error) {
        rethrowInArray(error, key);
    }
}

template <class T>
void ConfigReader::decode(const Json::Value& value, std::vector<T>& target, std::string key) {
    checkShape(value, value.isArray(), key, "json array");
    target.clear();
    for (const Json::Value& element : value) {
        T decoded{};
        decode(element, decoded, key);
        target.push_back(std::move(decoded));
    }
}

template <class T, std::size_t N>
void ConfigReader::decode(const Json::Value& value, std::array<T, N>& target, std::string key) {
    checkShape(value, value.isArray() && value.size() == N, key, "json array of size " + std::to_string(N));
    for (std::size_t i = 0; i < N; ++i)
        decode(value[static_cast<Json::ArrayIndex>(i)], target[i], key);
}

extern template bool ConfigReader::decodeWithFunction<bool>(const Json::Value&,
                                                            const std::function<bool(const Json::Value&)>&,
                                                            const std::function<bool(const Json::Value&)>&,
                                                            std::string, std::string);
extern template std::string ConfigReader::decodeWithFunction<std::string>(
    const Json::Value&, const std::function<bool(const Json::Value&)>&,
    const std::function<std::string(const Json::Value&)>&, std::string, std::string);
extern template int ConfigReader::decodeWithFunction<int>(const Json::Value&,
                                                          const std::function<bool(const Json::Value&)>&,
                                                          const std::function<int(const Json::Value&)>&,
                                                          std::string, std::string);
extern template double
ConfigReader::decodeWithFunction<double>(const Json::Value&, const std::function<bool(const Json::Value&)>&,
                                         const std::function<double(const Json::Value&)>&, std::string,
                                         std::string);

namespace internal {
/// Throws std::runtime_error "The section '<name>'<where> must be a JSON object,
/// not: <json>" when a layer of section is neither an object nor null (a key
/// looked up in it would otherwise fail deep in the JSON library, naming nothing).
void checkObjectSection(const ConfigReader& section, const std::string& name, const std::string& where);
} // namespace internal

} // namespace orvel
