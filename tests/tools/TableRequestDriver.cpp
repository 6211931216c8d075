/*
 * Runs a table request from configuration text to JSON text and reads such JSON back into rows.
 * The request and library texts become one layered reader, an engine is configured from it, and
 * the same reader then drives the computation. One path writes rows to a stream as they are
 * computed, the other builds the whole result first; both use the same options, so their texts can
 * be compared.
 */
#include "TableRequestDriver.h"

#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/TableGenerator.h"

#include <json/value.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvel::test {

// Binary mode keeps line endings as they are in the file. An empty file gives an empty string, not
// an error.
std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the file '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ConfigReader makeRequestReader(const std::string& requestText, const std::string& libraryText,
                               const std::string& sourceDir) {
    std::string library = libraryText;
    const std::string tag = "($SOURCE_DIR)";
    // The search resumes behind the inserted folder, so a folder name that itself contains the tag
    // is not expanded again and the loop ends.
    for (std::size_t at = library.find(tag); at != std::string::npos;
         at = library.find(tag, at + sourceDir.size()))
        library.replace(at, tag.size(), sourceDir);
    ConfigReader reader;
    std::istringstream request(requestText);
    // The order of the two reads sets the order of the layers, so swapping them would change which
    // text wins for a shared key.
    request >> reader;
    std::istringstream libraryStream(library);
    libraryStream >> reader;
    return reader;
}

std::unique_ptr<Orvel> makeEngine(const ConfigReader& reader) {
    auto engine = std::make_unique<Orvel>();
    engine->loadConfig(reader.getConfigReader("library"));
    return engine;
}

FormatTableTextJsonOptions desktopOptions() {
    FormatTableTextJsonOptions options;
    options.setStringify(true).setInvalidAsNullValue(false);
    return options;
}

void writeTableJson(std::ostream& out, Orvel& engine, ConfigReader& reader) {
    // The qualified name selects the library function that also takes the options, not the
    // function of the same name defined here.
    orvel::writeTableJson(out, desktopOptions(), engine, reader);
}

std::string computeTableJson(Orvel& engine, ConfigReader& reader) {
    std::ostringstream text;
    writeTableJson(text, engine, reader);
    return text.str();
}

std::string computeWholeTableJson(Orvel& engine, ConfigReader& reader) {
    const TableGenerator::Result result = TableGenerator::compute(engine, reader);
    std::ostringstream text;
    text << FormatTableTextJson(desktopOptions(), result);
    return text.str();
}

void writeTableJsonFromFiles(std::ostream& out, const std::string& requestPath,
                             const std::string& libraryPath, const std::string& sourceDir) {
    ConfigReader reader = makeRequestReader(readTextFile(requestPath), readTextFile(libraryPath), sourceDir);
    // The engine is owned here and lives until the table has been written.
    const std::unique_ptr<Orvel> engine = makeEngine(reader);
    writeTableJson(out, *engine, reader);
}

std::string computeTableJsonFromFiles(const std::string& requestPath, const std::string& libraryPath,
                                      const std::string& sourceDir) {
    std::ostringstream text;
    writeTableJsonFromFiles(text, requestPath, libraryPath, sourceDir);
    return text.str();
}

TableRows readTableRows(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    TableRows table;
    reader.get("unit", table.units, "name", table.names);
    const ConfigReader cells = reader.getConfigReader("table");
    // One text was read, so the first layer holds all the rows.
    for (const Json::Value& row : cells.getLayers().front()) {
        std::map<std::string, std::string> texts;
        for (const std::string& name : row.getMemberNames())
            texts[name] = row[name].asString();
        table.rows.push_back(std::move(texts));
    }
    return table;
}

} // namespace orvel::test
