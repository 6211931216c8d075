// The desktop configuration document "jsontavo/tavoconfig.json": the tables
// that can be computed, the tree the user picks them from, the tree icons,
// the folders of the files and one translations file per language; with the
// path placeholders, the replacement of translation tags in text and the
// check that every named file exists.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel {
class ConfigReader;
class ConfigWriter;
} // namespace orvel

// Folders and translations files.
struct JsonPath {
    std::string tavo_dir;        // value of "($JSON_TAVO_DIR)": the format-tag files
    std::string eph_dir;         // value of "($JSON_EPH_DIR)": request templates, library configurations
    std::string translation_dir; // value of "($JSON_TRANSLATION_DIR)"
    std::map<std::string, std::string> translations; // language code -> translations file
};

// One computable table.
struct ConfigEphemeris {
    std::string ephFile;     // request template
    std::string libraryFile; // library configuration (engine models and data)
    std::string tavoFile;    // format-tag file
    std::string displayedText;
    std::string info;                                // may hold "<br>" line breaks
    std::vector<std::string> header;                 // column titles, the date column excluded
    std::optional<std::vector<int>> translatecolumn; // 1-based columns whose cells are translated
    std::optional<bool> timetozero;                  // dates written with the time of day set to zero
};

// One entry of the tree: a slash-separated category path, body ids, table keys.
struct TreeNode {
    std::string path;
    std::vector<int> id;
    std::vector<std::string> table;
};

// The whole document.
struct ConfigData {
    std::map<std::string, ConfigEphemeris> table;
    std::map<std::string, std::string> translationTags; // not in the document; loaded per language
    std::map<std::string, std::string> icons;           // icon key -> resource path without the leading ':'
    std::vector<TreeNode> tree;
    JsonPath jsonPath;
};

orvel::ConfigReader& operator>>(orvel::ConfigReader& reader, JsonPath& value);
orvel::ConfigReader& operator>>(orvel::ConfigReader& reader, ConfigEphemeris& value);
orvel::ConfigReader& operator>>(orvel::ConfigReader& reader, TreeNode& value);
orvel::ConfigReader& operator>>(orvel::ConfigReader& reader, ConfigData& value);
orvel::ConfigWriter& operator<<(orvel::ConfigWriter& writer, const JsonPath& value);
orvel::ConfigWriter& operator<<(orvel::ConfigWriter& writer, const ConfigEphemeris& value);
orvel::ConfigWriter& operator<<(orvel::ConfigWriter& writer, const TreeNode& value);
orvel::ConfigWriter& operator<<(orvel::ConfigWriter& writer, const ConfigData& value);

// <application folder>/jsontavo//tavoconfig.json
std::string tavoConfigPath();
// <application folder>/jsontavo//, the value of "($JSON_DIR)"
std::string tavoJsonDir();

// True when a is a prefix of b.
bool isPrefix(const std::string& a, const std::string& b);

// The value of the placeholder that begins `path` and the placeholder's
// length. No known placeholder at the start: std::runtime_error
// "Placeholder of '<path>' is not the prefix of '<path>'. Possible placeholder: [ [ ... ] ]".
std::pair<std::string, std::size_t> getBodyFilesPath(const std::string& path, const ConfigData& config);

// `path` with its leading placeholders replaced until no "($" is left. A
// chain of placeholders that leads back to itself is refused with
// std::runtime_error (it would never end).
std::string getFilesPath(std::string path, const ConfigData& config);

// Replaces, for every tag in ascending order, each occurrence in `text` by
// its value. A value that lands inside a JSON string is JSON-escaped, so that
// a quote or a backslash cannot break the document; elsewhere (a number, a
// list) it is inserted as it is. A value that holds its own tag, where the
// text holds that tag, is refused with std::runtime_error: it would never end.
void replaceJsonTag(std::string& text, const std::map<std::string, std::string>& tags);

// Whether the byte at `pos` of the JSON text `text` lies inside a string
// (comments outside strings are skipped).
bool isInsideJsonString(const std::string& text, std::size_t pos);

// Checks that the translations files of every language and the request
// template, library configuration and format-tag file of every table exist;
// throws std::runtime_error "These files, in tavoconfig.json, are invalid: [ ... ]".
void throwAssertIsConfigJsonFilesExist();
// The same check on a document already read (the check of start-up reads
// the document from tavoConfigPath()).
void throwAssertIsConfigJsonFilesExist(const ConfigData& config);
