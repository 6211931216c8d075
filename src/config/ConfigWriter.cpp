/*
 * Builds one JSON value in memory and prints it as indented text to a stream or a file. Named
 * setters fill members of an object, whereas the array setter and the << operators replace the
 * whole value. Values can also be exchanged with a ConfigReader in both directions.
 */
#include "orvel/config/ConfigWriter.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include <json/writer.h>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/FileAccess.h"
#include "orvel/coordinates/NaifIdBody.h"

namespace orvel {

// Starting as an object rather than null makes an unfilled writer print {}.
ConfigWriter::ConfigWriter() : value_(Json::objectValue) {}

void ConfigWriter::set(const char* name, const std::string& value) {
    slot(name) = Json::Value(value);
}

void ConfigWriter::set(const char* name, const char* value) {
    set(name, std::string(value));
}

void ConfigWriter::set(const char* name, const ConfigWriter& other) {
    slot(name) = other.value_;
}

void ConfigWriter::set(const char* name, const std::vector<std::string>& values) {
    // The explicit template argument selects the template; a plain set(name, values) would call
    // this same overload again without end.
    set<std::string>(name, values);
}

// Members set earlier are discarded, and an empty vector gives [].
void ConfigWriter::set(const std::vector<ConfigWriter>& writers) {
    Json::Value array(Json::arrayValue);
    for (const ConfigWriter& writer : writers)
        array.append(writer.value_);
    value_ = std::move(array);
}

// The name stays in the output with the value null, unlike after remove.
void ConfigWriter::setNull(const char* name) {
    slot(name) = Json::Value(Json::nullValue);
}

void ConfigWriter::remove(const char* name) {
    value_.removeMember(name);
}

// An absent name is created with a null value, even if the caller only reads it.
Json::Value& ConfigWriter::operator[](const char* name) {
    return value_[name];
}

void ConfigWriter::saveToFile(const std::string& path) const {
    openAndWrite(path, [this](std::ostream& out) { out << *this; });
}

ConfigWriter& operator<<(ConfigWriter& writer, const ConfigReader& reader) {
    const std::vector<Json::Value>& layers = reader.getLayers();
    // A writer holds a single value and layers are not merged here, so a layered reader is refused
    // before the writer is touched.
    if (layers.size() > 1)
        throw std::runtime_error("ConfigReader contains several Json values");
    if (layers.size() == 1)
        writer.value_ = layers.front();
    else
        writer.value_.clear();
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const std::array<std::string, 2>& pair) {
    Json::Value array(Json::arrayValue);
    array.append(pair[0]);
    array.append(pair[1]);
    writer.value_ = std::move(array);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const NaifIdBody& body) {
    writer.value_ = Json::Value(static_cast<Json::Int>(body.id));
    return writer;
}

ConfigWriter& operator>>(ConfigWriter& writer, ConfigReader& reader) {
    // The copy becomes the last layer, so it overrides the reader's earlier ones in find.
    reader.layers_.push_back(writer.value_);
    return writer;
}

std::ostream& operator<<(std::ostream& out, const ConfigWriter& writer) {
    // Only the indentation departs from the defaults (comment style "All",
    // 17 significant digits, no special floats, non-ASCII escaped).
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    const std::unique_ptr<Json::StreamWriter> streamWriter(builder.newStreamWriter());
    streamWriter->write(writer.value_, &out);
    out << std::endl;
    return out;
}

} // namespace orvel
