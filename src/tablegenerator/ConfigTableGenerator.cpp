/*
 * Reads and writes a whole table request. Models, dates and output format pass through a shared
 * pair of methods, and the stream operators then handle the table under its own key. Both
 * directions keep the same order.
 */
#include "orvel/tablegenerator/ConfigTableGenerator.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

#include <stdexcept>

namespace orvel {

void ConfigTableGenerator::loadConfigWithOutTable(ConfigReader& reader) {
    reader >> models;
    reader >> dates;
    reader.get("outputFormat", outputFormat);
}

// The writing counterpart of the overload above; a key added to one must be added to the other.
void ConfigTableGenerator::loadConfigWithOutTable(ConfigWriter& writer) const {
    writer << models;
    writer << dates;
    writer.set("outputFormat", outputFormat);
}

ConfigReader& operator>>(ConfigReader& reader, ConfigTableGenerator& request) {
    request.loadConfigWithOutTable(reader);
    if (!reader.contains("table"))
        throw std::runtime_error("ConfigReader::get(): missing key 'table'");
    // Layered, so that "content", "id" and "starid" each come from the highest layer that has them.
    ConfigReader table = reader.getConfigReader("table");
    try {
        table >> request.table;
    } catch (const std::runtime_error& error) {
        // Adds the key to the message, so that an error deep in the table shows where it arose.
        throw std::runtime_error(std::string(error.what()) + "-> in array: table");
    }
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const ConfigTableGenerator& request) {
    request.loadConfigWithOutTable(writer);
    writer.set("table", request.table);
    return writer;
}

} // namespace orvel
