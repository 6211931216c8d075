#pragma once
// The road of a table request as the desktop program takes it, for tests and benchmarks.
//
// Two layers: the request text first, the library configuration text second
// (where both hold a key the library's value is read), every "($SOURCE_DIR)"
// of the library text replaced by a folder. The engine is configured from the
// reader's "library" member; the table is computed and written as JSON with
// every value a string and cells without value as "" (the desktop's options).
//
// Throws what reading, configuring, computing or writing throws; a file that
// cannot be read: std::runtime_error "Cannot read the file '<path>'".

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvel::test {

/// The whole text of a file.
std::string readTextFile(const std::string& path);

/// The two-layer reader of a request text and a library text.
ConfigReader makeRequestReader(const std::string& requestText, const std::string& libraryText,
                               const std::string& sourceDir);

/// A new engine configured from the reader's "library" member.
std::unique_ptr<Orvel> makeEngine(const ConfigReader& reader);

/// The table of the reader's request written as JSON to `out` as its rows are computed (writeTableJson).
void writeTableJson(std::ostream& out, Orvel& engine, ConfigReader& reader);
/// The same JSON text as a string.
std::string computeTableJson(Orvel& engine, ConfigReader& reader);
/// TableGenerator::compute through the reader, then the JSON text of the whole result: the same text as
/// computeTableJson, for the tests that compare the two roads.
std::string computeWholeTableJson(Orvel& engine, ConfigReader& reader);

/// All of the above from two files.
void writeTableJsonFromFiles(std::ostream& out, const std::string& requestPath,
                             const std::string& libraryPath, const std::string& sourceDir);
std::string computeTableJsonFromFiles(const std::string& requestPath, const std::string& libraryPath,
                                      const std::string& sourceDir);

/// The JSON text of a table read back as the desktop reads it: "unit", "name", and "table" as one map
/// from column name to cell text per row.
struct TableRows {
    std::vector<std::string> units;
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string>> rows;
};
TableRows readTableRows(const std::string& json);

} // namespace orvel::test
