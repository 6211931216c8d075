/*
 * Keeps a stack of parsed JSON values, called layers, and answers lookups over it. Reading a
 * stream or a file appends a layer at the back, while pushFront puts another reader's layers
 * underneath. Lookups through find run from the back, so what was read last wins; the index,
 * asString and isObject look at the front layer alone. Subsections are themselves readers, so
 * nested settings are looked up in the same way. A missing key or malformed text surfaces as
 * std::runtime_error, with the key or the parser's message in it.
 */
#include "orvel/config/ConfigReader.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include <json/reader.h>
#include <json/writer.h>

#include "orvel/config/FileAccess.h"
#include "orvel/config/JsonTextPrefix.h"

namespace orvel {

ConfigReader::ConfigReader(Json::Value value) {
    layers_.push_back(std::move(value));
}

std::istream& operator>>(std::istream& in, ConfigReader& reader) {
    // Only "collectComments" departs from the defaults; the defaults fix the
    // syntax of every configuration file (comments, trailing commas, any root
    // value, duplicated names keep the last value, BOM skipped).
    Json::CharReaderBuilder builder;
    // Comments in the text are still accepted but not attached to the values, so they do not come
    // back when a value is written out.
    builder["collectComments"] = false;
    Json::Value value;
    std::string errors;
    bool parsed = false;
    try {
        parsed = Json::parseFromStream(builder, in, &value, &errors);
    } catch (const Json::Exception& error) {
        // The parser throws, instead of listing an error, when the nesting
        // limit is passed; report it like any other syntax error so that it
        // gets the file prefix and reaches handlers of runtime errors.
        errors = error.what();
    }
    if (!parsed)
        throw std::runtime_error("invalid JSON format: " + errors);
    // Reached only after a complete parse: bad input leaves the existing layers as they were.
    reader.layers_.push_back(std::move(value));
    return in;
}

// Order matters: a later stream overrides an earlier one in find. If one stream fails, the layers
// of those before it stay in the reader.
void operator>>(std::vector<std::reference_wrapper<std::istream>>& streams, ConfigReader& reader) {
    for (std::istream& in : streams)
        in >> reader;
}

ConfigReader& ConfigReader::loadFromFile(const std::string& path) {
    openAndRead<ConfigReader>(
        path,
        [](std::istream& in, ConfigReader& reader) {
            // The old layers go before the parse, so a file with invalid JSON leaves the reader
            // empty.
            reader.layers_.clear();
            in >> reader;
        },
        *this, std::nullopt);
    return *this;
}

// The inserted layers keep their own order and act as defaults: with [A] here and [B, C] in other,
// the result is [B, C, A], and find still asks A first.
void ConfigReader::pushFront(const ConfigReader& other) {
    layers_.insert(layers_.begin(), other.layers_.begin(), other.layers_.end());
}

// Collects the key's value from each layer that has it, in layer order, so overriding works member
// by member: from {"a":{"x":1,"y":2}} and then {"a":{"x":3}}, the section "a" gives x = 3 and y =
// 2.
ConfigReader ConfigReader::getConfigReader(const std::string& key) const {
    ConfigReader sub;
    for (const Json::Value& layer : layers_)
        if (layer.isMember(key))
            sub.layers_.push_back(layer[key]);
    if (sub.layers_.empty())
        throw std::runtime_error("getConfigReader(): missing key '" + utf8Quoted(key) + "'");
    return sub;
}

ConfigReader ConfigReader::getConfigReader(unsigned int index) const {
    const Json::Value& first = layers_.at(0);
    // A scalar or null has size 0, so it is refused here for whatever index.
    if (index >= first.size())
        throw std::runtime_error("invalid index for the JSON array");
    return ConfigReader(first[index]);
}

// The first layer from the front that holds the head of the path is the one searched; the layers
// after it are not consulted. An empty path throws std::out_of_range from at(0).
ConfigReader ConfigReader::getConfigReaderPath(const std::vector<std::string>& path) const {
    const std::string& head = path.at(0);
    for (const Json::Value& layer : layers_)
        if (layer.isMember(head))
            return getConfigReaderPath(path.begin(), path.end(), layer);
    throwMissingPathKey(head);
}

// Names come out once each, sorted within a layer and in order of first appearance across layers:
// {b, a} followed by {c, a} gives a, b, c.
std::vector<std::string> ConfigReader::getKeyNames() const {
    std::vector<std::string> names;
    for (const Json::Value& layer : layers_)
        for (std::string& name : layer.getMemberNames())
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
    return names;
}

std::string ConfigReader::getAnyValueAsString(const std::string& key) const {
    const Json::Value* member = find(key.c_str());
    if (!member)
        throw std::runtime_error("Missing key '" + utf8Quoted(key) + "' in the Json content");
    // The result is JSON text, not the bare value: a string keeps its quotes, and a newline ends
    // the text.
    return member->toStyledString();
}

std::string ConfigReader::asString() const {
    return layers_.at(0).asString();
}

bool ConfigReader::isObject() const {
    return layers_.at(0).isObject();
}

bool ConfigReader::containsPath(const std::vector<const char*>& path) const {
    if (layers_.empty())
        return false;
    (void)path.at(0); // an empty path is the caller's error, as for getConfigReaderPath
    // Each layer is tried alone, so a path whose parts are spread over several layers is not
    // found.
    for (const Json::Value& layer : layers_)
        if (containsPath(path.begin(), path.end(), layer))
            return true;
    return false;
}

std::ostream& operator<<(std::ostream& out, const ConfigReader& reader) {
    for (const Json::Value& layer : reader.getLayers()) {
        out << "Json::Value:" << std::endl;
        for (const std::string& name : layer.getMemberNames())
            out << name << " : " << layer[name] << std::endl;
        out << std::endl;
    }
    return out;
}

// A member set to null counts as found and hides an earlier layer's value. The pointer refers into
// layers_, so it must not be kept across a change of the layers.
const Json::Value* ConfigReader::find(const char* key) const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if (it->isMember(key))
            return &(*it)[key];
    return nullptr;
}

void ConfigReader::throwMissingKey(const char* key) {
    throw std::runtime_error(std::string("ConfigReader::get(): missing key '") + utf8Quoted(key) + "'");
}

void ConfigReader::throwMissingPathKey(const std::string& name) {
    throw std::runtime_error("getConfigReaderPath(): missing key '" + utf8Quoted(name) + "'");
}

// Nested arrays can call this at each level, the message growing from the innermost key outwards.
void ConfigReader::rethrowInArray(const std::runtime_error& error, const std::string& key) {
    throw std::runtime_error(std::string(error.what()) + "-> in array: " + utf8Quoted(key));
}

namespace internal {

void checkObjectSection(const ConfigReader& section, const std::string& name, const std::string& where) {
    for (const Json::Value& layer : section.getLayers()) {
        // A null section passes as an empty one, since member lookups accept null as well as
        // objects.
        if (layer.isObject() || layer.isNull())
            continue;
        Json::StreamWriterBuilder builder;
        // An empty indentation puts the value on a single line, which suits an error message.
        builder["indentation"] = "";
        throw std::runtime_error("The section '" + utf8Quoted(name) + "'" + where +
                                 " must be a JSON object, not: " + jsonTextPrefix(layer, builder));
    }
}

} // namespace internal

} // namespace orvel
