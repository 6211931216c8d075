#pragma once
// Requests of the position tables through the desktop's road (the test driver,
// the shared DE405 library configuration), their JSON tables parsed back, and
// the columns read as numbers.

#include "TableRequestDriver.h"

#include <json/reader.h>
#include <json/value.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::test {

/// The shared DE405 library configuration with the centres of Jupiter and Saturn standing at their
/// barycentres (the file holds neither centre) and Saturn's A ring (tests/positions/fixtures/rings.tpc).
inline const std::string& de405LibraryText() {
    static const std::string text = [] {
        std::string t = readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405.json");
        const auto replace = [&t](const std::string& from, const std::string& to) {
            const std::size_t at = t.find(from);
            if (at == std::string::npos)
                throw std::runtime_error("the library configuration has no " + from);
            t.replace(at, from.size(), to);
        };
        replace(
            R"("planetcenter": [])",
            R"("planetcenter": [{"planet": 599, "barycenter": 5, "satellites": [], "fallbackBarycenter": true},
                    {"planet": 699, "barycenter": 6, "satellites": [], "fallbackBarycenter": true}])");
        replace(
            R"("($SOURCE_DIR)/tests/positions/fixtures/clight.tpc")",
            R"("($SOURCE_DIR)/tests/positions/fixtures/clight.tpc", "($SOURCE_DIR)/tests/positions/fixtures/rings.tpc")");
        return t;
    }();
    return text;
}

inline std::string sourceDir() {
    return std::string(ORVEL_TEST_DIR) + "/../..";
}

/// One DE405 engine for the executable, made as the desktop makes it (configured once, then only read).
inline Orvel& de405Engine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", de405LibraryText(), sourceDir()));
    return *engine;
}

/// The JSON text of a request computed on the DE405 engine.
inline std::string tableText(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, de405LibraryText(), sourceDir());
    return computeTableJson(de405Engine(), reader);
}

inline Json::Value parseJson(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors))
        throw std::runtime_error("not JSON: " + errors);
    return root;
}

inline Json::Value table(const std::string& request) {
    return parseJson(tableText(request));
}

/// The cells of the column whose name is `name` followed by "-<index>", as texts.
inline std::vector<std::string> columnTexts(const Json::Value& t, const std::string& name) {
    std::string full;
    for (const Json::Value& n : t["name"])
        if (n.asString().rfind(name + "-", 0) == 0 &&
            n.asString().find('-', name.size() + 1) == std::string::npos)
            full = n.asString();
    if (full.empty())
        throw std::runtime_error("no column " + name);
    std::vector<std::string> cells;
    for (const Json::Value& row : t["table"])
        cells.push_back(row[full].isNull() ? "null" : row[full].asString());
    return cells;
}

inline std::vector<double> column(const Json::Value& t, const std::string& name) {
    std::vector<double> values;
    for (const std::string& text : columnTexts(t, name))
        values.push_back(std::strtod(text.c_str(), nullptr));
    return values;
}

/// A request of one part: `outputs` (a JSON array's elements) for the table's target `target` (such as
/// "\"id\": [301], " or ""), the part's location `location` (such as "\"frame\": \"GCRF\", \"observer\":
/// 399,"), dated by `dates` (the request's date keys).
inline std::string request(const std::string& models, const std::string& dates, const std::string& target,
                           const std::string& location, const std::string& outputs) {
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "JD"}, "table": {)" + target + R"("content": [{)" + location +
           R"("output": [)" + outputs + "]}]}}";
}

/// "setDate" of Julian days given in two parts, each written as one decimal text, in `scale`.
inline std::string setDatesTT(const std::vector<std::pair<double, double>>& dates,
                              const std::string& scale = "TT") {
    std::string list;
    for (const auto& [day, fraction] : dates) {
        double whole = day, part = fraction;
        while (part < 0.0) {
            part += 1.0;
            whole -= 1.0;
        }
        const double extra = std::floor(whole);
        part += whole - extra;
        whole = extra;
        while (part >= 1.0) {
            part -= 1.0;
            whole += 1.0;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%.17f", part); // "0.ddd"
        list += (list.empty() ? "\"" : ", \"") + std::to_string(static_cast<long>(whole)) + (text + 1) + "\"";
    }
    return R"("setDate": {"value": [)" + list + R"(], "unit": "JD", "timescale": ")" + scale + "\"}";
}

} // namespace orvel::test
