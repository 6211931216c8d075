#pragma once
// The phenomena tables' results printed as the desktop prints them (every
// value a text, missing cells empty) and read back by column index, over
// canned searches or over the DE405 engine.

#include "orvel/format/FormatTableTextJson.h"

#include "PhenomenaTablesSupport.h"
#include "PositionTablesSupport.h"

#include <json/value.h>

#include <sstream>
#include <string>
#include <vector>

namespace orvel::test {

/// The DE405 library with the Hipparcos extract and the name list of the fixtures.
inline const std::string& starLibraryText() {
    static const std::string text = [] {
        std::string t = readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405.json");
        const std::string anchor = R"("constellationboundaryprovider")";
        t.replace(t.find(anchor), 0, R"("starcatalogprovider": {
            "catalogs": {"HIPPARCOS-311": {"file": "($SOURCE_DIR)/data/stars/hip2.dat"},
                         "IAU-CSN-2022": {"file": "($SOURCE_DIR)/tests/tablegenerator/fixtures/star-names-iau2022.txt"}},
            "searchorder": {"position": ["HIPPARCOS-311"], "magnitude": ["HIPPARCOS-311"],
                            "name": ["IAU-CSN-2022"]}},
            )");
        return t;
    }();
    return text;
}

inline Orvel& starEngine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", starLibraryText(), sourceDir()));
    return *engine;
}

inline Json::Value printedTable(const TableGeneratorResult& result) {
    FormatTableTextJsonOptions options;
    options.setStringify(true).setInvalidAsNullValue(false);
    std::ostringstream text;
    text << FormatTableTextJson(options, result);
    return parseJson(text.str());
}

/// A request (with a "outputFormat" layer) computed over canned searches, printed.
inline Json::Value cannedTable(const std::string& request, const std::shared_ptr<CannedSearches>& searches,
                               const std::string& outputFormat = R"({"date": "JD"})") {
    return printedTable(computeCanned(request, searches, outputFormat));
}

/// The cells of column `index` of a printed table, as texts.
inline std::vector<std::string> cellsOf(const Json::Value& t, Json::ArrayIndex index) {
    const std::string name = t["name"][index].asString();
    std::vector<std::string> cells;
    for (const Json::Value& row : t["table"])
        cells.push_back(row[name].asString());
    return cells;
}

/// The same read as numbers (an empty cell is NaN).
inline std::vector<double> numbersOf(const Json::Value& t, Json::ArrayIndex index) {
    std::vector<double> values;
    for (const std::string& text : cellsOf(t, index))
        values.push_back(text.empty() ? std::nan("") : std::stod(text));
    return values;
}

/// A one-part request of `outputs` for the target `target` seen by `location`, over `dates`.
inline std::string phenomenaRequest(const std::string& dates, const std::string& outputs,
                                    const std::string& target = R"("id": [499], )",
                                    const std::string& location = R"("frame": "GCRF", "observer": 399, )",
                                    const std::string& models = R"("TimeScale-TAImUTC-SOFA")") {
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, )" + dates + R"(, "table": {)" +
           target + R"("content": [{)" + location + R"("output": [)" + outputs + "]}]}}";
}

/// Row dates at 0h TT of 2460310.5 + each offset (days), as a "setDate".
inline std::string rowDates(const std::vector<double>& offsets_day) {
    std::vector<std::pair<double, double>> dates;
    for (double d : offsets_day)
        dates.emplace_back(2460310.5, d);
    return setDatesTT(dates);
}

} // namespace orvel::test
