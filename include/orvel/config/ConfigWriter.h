#pragma once
// ConfigWriter: builds one JSON value, member by member, and prints it.
//
// Every configurable object writes itself into a writer with
// saveConfig(ConfigWriter&) const or operator<<(ConfigWriter&, const T&). A new
// writer holds an empty object. The JSON library keeps an object's members in
// byte-wise ascending order of their names, so the order of the set() calls
// never shows, and setting an existing name replaces its value.
//
// Printed text: two blanks per level, one member or element per line, reals
// with 17 significant digits (a whole real keeps ".0"), NaN as null, every
// character outside ASCII as a \u escape, one final newline.
//
// Adding or removing a member once the value has become an array or a scalar
// (set of a vector of writers, a pair of strings, a copied reader layer) raises
// the JSON library's logic error. Every set form given a null name replaces the
// whole value instead of setting a member.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <json/value.h>

namespace orvel {

class ConfigReader;
struct NaifIdBody;

class ConfigWriter {
public:
    /// A writer holding an empty object.
    ConfigWriter();

    /// The member name becomes the JSON string value.
    void set(const char* name, const std::string& value);
    void set(const char* name, const char* value);
    /// The member name becomes a copy of other's whole value.
    void set(const char* name, const ConfigWriter& other);
    /// The member name becomes an array of strings.
    void set(const char* name, const std::vector<std::string>& values);
    /// A bool, integer or real becomes the JSON boolean or number (a real stays
    /// a real in the text); any other type is written into a fresh writer with
    /// its operator<<(ConfigWriter&, const T&) and the member becomes that value.
    template <class T> void set(const char* name, const T& value);
    /// An empty optional writes nothing (an existing member stays as it was).
    template <class T> void set(const char* name, const std::optional<T>& value);
    /// A JSON array, one element per entry in order (nested vectors and
    /// std::array become nested arrays, records objects). With a null name the
    /// whole value becomes the array.
    template <class T> void set(const char* name, const std::vector<T>& values);
    /// Name and value pairs, written left to right.
    template <class T, std::size_t N, class U, class... Rest>
    void set(const char* name, const T& value, const char (&name2)[N], const U& value2, const Rest&... rest);

    /// The whole value, whatever it held, becomes an array of copies of the
    /// writers' values, in order (the empty array for no writer).
    void set(const std::vector<ConfigWriter>& writers);

    /// The member name becomes JSON null.
    void setNull(const char* name);
    /// Removes the member when present; an absent member or a null value is no error.
    void remove(const char* name);

    /// The member name, for direct assignment of a JSON value.
    Json::Value& operator[](const char* name);

    /// Writes the printed text into the file (created or truncated). Failure:
    /// internal::IORecusiveError ("Write data"); a partly written file stays.
    void saveToFile(const std::string& path) const;

    /// The JSON value of any value that set() accepts (scalars, strings,
    /// writers, JSON values, vectors, std::array, records through their operator<<).
    template <class T> static Json::Value toJsonValue(const T& value);

private:
    friend ConfigWriter& operator<<(ConfigWriter& writer, const ConfigReader& reader);
    friend ConfigWriter& operator<<(ConfigWriter& writer, const std::array<std::string, 2>& pair);
    friend ConfigWriter& operator<<(ConfigWriter& writer, const NaifIdBody& body);
    friend ConfigWriter& operator>>(ConfigWriter& writer, ConfigReader& reader);
    friend std::ostream& operator<<(std::ostream& out, const ConfigWriter& writer);

    /// The member name, or the whole value when name is null.
    Json::Value& slot(const char* name) { return name ? value_[name] : value_; }

    Json::Value value_;
};

/// Copies a one-layer reader: its layer becomes the value. No layer: the
/// value is emptied in place. Several layers: std::runtime_error
/// "ConfigReader contains several Json values", the writer unchanged.
ConfigWriter& operator<<(ConfigWriter& writer, const ConfigReader& reader);
/// The whole value becomes the array of the two strings.
ConfigWriter& operator<<(ConfigWriter& writer, const std::array<std::string, 2>& pair);
/// The whole value becomes the body's identifier as a JSON integer.
ConfigWriter& operator<<(ConfigWriter& writer, const NaifIdBody& body);
/// Appends a copy of the value to the reader as its highest layer.
ConfigWriter& operator>>(ConfigWriter& writer, ConfigReader& reader);
/// Prints the value indented by two blanks, then std::endl.
std::ostream& operator<<(std::ostream& out, const ConfigWriter& writer);

/// One set(key, value) per entry, in ascending key order.
template <class V> ConfigWriter& operator<<(ConfigWriter& writer, const std::map<std::string, V>& map) {
    for (const auto& entry : map)
        writer.set(entry.first.c_str(), entry.second);
    return writer;
}

// ----- templates ------------------------------------------------------------

namespace internal {
template <class T> struct IsStdVector : std::false_type {};
template <class T, class A> struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
} // namespace internal

template <class T> Json::Value ConfigWriter::toJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Json::Value>) {
        return Json::Value(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return Json::Value(static_cast<Json::Int64>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json::Value(static_cast<Json::UInt64>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json::Value(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, ConfigWriter>) {
        return value.value_;
    } else if constexpr (internal::IsStdVector<T>::value || internal::IsStdArray<T>::value) {
        Json::Value array(Json::arrayValue);
        for (const auto& element : value)
            array.append(toJsonValue(element));
        return array;
    } else {
        ConfigWriter fresh;
        fresh << value;
        return std::move(fresh.value_);
    }
}

template <class T> void ConfigWriter::set(const char* name, const T& value) {
    slot(name) = toJsonValue(value);
}

template <class T> void ConfigWriter::set(const char* name, const std::optional<T>& value) {
    if (value)
        set(name, *value);
}

template <class T> void ConfigWriter::set(const char* name, const std::vector<T>& values) {
    slot(name) = toJsonValue(values);
}

template <class T, std::size_t N, class U, class... Rest>
void ConfigWriter::set(const char* name, const T& value, const char (&name2)[N], const U& value2,
                       const Rest&... rest) {
    set(name, value);
    set(name2, value2, rest...);
}

} // namespace orvel
