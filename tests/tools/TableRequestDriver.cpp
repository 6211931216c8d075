#include "TableRequestDriver.h"

#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/TableGenerator.h"

#include <json/value.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvel::test {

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
    for (std::size_t at = library.find(tag); at != std::string::npos;
         at = library.find(tag, at + sourceDir.size()))
        library.replace(at, tag.size(), sourceDir);
    ConfigReader reader;
    std::istringstream request(requestText);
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

std::string computeTableJson(Orvel& engine, ConfigReader& reader) {
    const TableGenerator::Result result = TableGenerator::compute(engine, reader);
    FormatTableTextJsonOptions options;
    options.setStringify(true).setInvalidAsNullValue(false);
    std::ostringstream text;
    text << FormatTableTextJson(options, result);
    return text.str();
}

std::string computeTableJsonFromFiles(const std::string& requestPath, const std::string& libraryPath,
                                      const std::string& sourceDir) {
    ConfigReader reader = makeRequestReader(readTextFile(requestPath), readTextFile(libraryPath), sourceDir);
    const std::unique_ptr<Orvel> engine = makeEngine(reader);
    return computeTableJson(*engine, reader);
}

TableRows readTableRows(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    TableRows table;
    reader.get("unit", table.units, "name", table.names);
    const ConfigReader cells = reader.getConfigReader("table");
    for (const Json::Value& row : cells.getLayers().front()) {
        std::map<std::string, std::string> texts;
        for (const std::string& name : row.getMemberNames())
            texts[name] = row[name].asString();
        table.rows.push_back(std::move(texts));
    }
    return table;
}

} // namespace orvel::test
