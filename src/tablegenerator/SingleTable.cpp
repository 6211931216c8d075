/*
 * Reads and writes the description of one table: its content, the outputs with their optional
 * locations, and optional lists of ids. Reading an output looks up its type in a registry of
 * creators, builds the matching object and lets it load its own settings from the same reader.
 * Writing mirrors this and leaves out the parts that are unset.
 */
#include "orvel/tablegenerator/SingleTable.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/format/StringList.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

/// The registry is only read once built, so one instance serves every reader (and every thread).
const TableGeneratorFactory& registry() {
    static const TableGeneratorFactory factory;
    return factory;
}

// An absent list is accepted; only one that is given but has no entries is refused.
template <class T> void refuseEmpty(const std::optional<std::vector<T>>& list, const char* key) {
    if (list && list->empty())
        throw std::runtime_error(std::string("The list '") + key + "' should not be empty");
}

} // namespace

ConfigReader& operator>>(ConfigReader& reader, std::shared_ptr<OutputBase>& output) {
    const TableGeneratorFactory& factory = registry();
    std::string type;
    reader.get("type", type);
    const auto creator = factory.creators.find(type);
    if (creator == factory.creators.end())
        throw std::runtime_error("Unknown type :'" + utf8Quoted(type) +
                                 "'. Possible values are :" + buildStringFromVectorString(factory.keys));
    // The new object is assigned to output only after it has loaded, so an exception in loadConfig
    // leaves the caller's pointer as it was.
    std::shared_ptr<OutputBase> created = creator->second();
    created->loadConfig(reader);
    output = std::move(created);
    return reader;
}

ConfigReader& operator>>(ConfigReader& reader, PartTable& part) {
    reader.get("output", part.output);
    // "frame" is read only to learn whether a location is given. The Location then reads its keys
    // from the same reader, beside "output" and not in a nested object.
    std::optional<std::string> frame;
    reader.get("frame", frame);
    if (frame) {
        Location location;
        reader >> location;
        part.location = std::move(location);
    } else {
        // Clears a location left from earlier use when part is read into again.
        part.location.reset();
    }
    return reader;
}

ConfigReader& operator>>(ConfigReader& reader, SingleTable& table) {
    reader.get("content", table.content, "id", table.id, "starid", table.starid);
    // Checked before the empty-list tests, so giving both keys is reported first even if one list
    // is empty.
    if (table.id && table.starid)
        throw std::runtime_error("Only one of 'id' or 'starid' could be specified (not both)");
    refuseEmpty(table.id, "id");
    refuseEmpty(table.starid, "starid");
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const std::shared_ptr<OutputBase>& output) {
    // The pointer is dereferenced without a test, so output must not be null.
    output->saveConfig(writer);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const PartTable& part) {
    writer.set("output", part.output);
    // Written into the same object as "output", the flat layout that the reader expects.
    if (part.location)
        writer << *part.location;
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const SingleTable& table) {
    writer.set("content", table.content);
    if (table.id)
        writer.set("id", *table.id);
    if (table.starid)
        writer.set("starid", *table.starid);
    return writer;
}

} // namespace orvel::tablegenerator
