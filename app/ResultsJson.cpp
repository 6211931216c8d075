#include "ResultsJson.h"

#include "orvel/config/ConfigReader.h"

#include <json/reader.h>
#include <memory>
#include <stdexcept>

namespace {

// The same reading rules as the configuration reader's, without copying the text.
Json::Value parseInPlace(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    } catch (const Json::Exception& error) {
        errors = error.what();
    }
    if (!parsed)
        throw std::runtime_error("invalid JSON format: " + errors);
    return value;
}

// One row, its member values texts; any other shape goes through the
// configuration reader for its message.
void takeRow(Json::Value& element, std::map<std::string, std::string>& row) {
    bool texts = element.isObject();
    if (texts)
        for (auto cell = element.begin(); texts && cell != element.end(); ++cell)
            texts = cell->isString();
    if (!texts) {
        orvel::ConfigReader::decode(element, row, "table");
        return;
    }
    for (auto cell = element.begin(); cell != element.end(); ++cell)
        row.emplace(cell.name(), cell->asString());
    element = Json::Value();
}

} // namespace

void readResultsJson(const std::string& text, Results& results) {
    Json::Value document = parseInPlace(text);
    Json::Value table;
    const bool withTable = document.isObject() && document.removeMember("table", &table);
    orvel::ConfigReader reader(std::move(document));
    reader.get("unit", results.units, "name", results.names);
    if (!withTable || !table.isArray()) {
        // The reader's own message for a missing or malformed table.
        if (withTable)
            orvel::ConfigReader::decode(table, results.rows, "table");
        else
            reader.get("table", results.rows);
        return;
    }
    results.rows.clear();
    results.rows.resize(table.size());
    for (Json::ArrayIndex i = 0; i < table.size(); ++i)
        takeRow(table[i], results.rows[i]);
}
