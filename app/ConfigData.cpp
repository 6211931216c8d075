/*
 * Reads and writes the configuration document, resolves the placeholders in its paths and puts tag
 * values into JSON text. The stream operators use the same key names in both directions, so a key
 * renamed on one side has to be renamed on the other. A path is resolved by getFilesPath, which
 * asks getBodyFilesPath for one leading placeholder at a time, and the existence check resolves
 * its paths this way before it looks at the disk. Tag replacement relies on a small scanner that
 * tells whether a position lies inside a JSON string.
 */
#include "ConfigData.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/format/FormatTableTextJson.h"
#include "orvel/format/StringList.h"
#include "orvel/units/BuildStringFromKeysMap.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <stdexcept>

using orvel::ConfigReader;
using orvel::ConfigWriter;

ConfigReader& operator>>(ConfigReader& reader, JsonPath& value) {
    reader.get("tavo_dir", value.tavo_dir, "eph_dir", value.eph_dir, "translation_dir", value.translation_dir,
               "translations", value.translations);
    return reader;
}

ConfigReader& operator>>(ConfigReader& reader, ConfigEphemeris& value) {
    reader.get("ephFile", value.ephFile, "libraryFile", value.libraryFile, "tavoFile", value.tavoFile,
               "displayedText", value.displayedText, "info", value.info, "header", value.header,
               "translatecolumn", value.translatecolumn, "timetozero", value.timetozero);
    return reader;
}

ConfigReader& operator>>(ConfigReader& reader, TreeNode& value) {
    reader.get("path", value.path, "id", value.id, "table", value.table);
    return reader;
}

// translationTags has no key here, so reading a document leaves that member as it was.
ConfigReader& operator>>(ConfigReader& reader, ConfigData& value) {
    reader.get("jsonPath", value.jsonPath, "tree", value.tree, "table", value.table, "icons", value.icons);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const JsonPath& value) {
    writer.set("tavo_dir", value.tavo_dir, "eph_dir", value.eph_dir, "translation_dir",
               value.translation_dir);
    // The map is written through a writer of its own, one key per language, and then set as a
    // single nested value.
    ConfigWriter translations;
    for (const auto& [language, path] : value.translations)
        translations.set(language.c_str(), path);
    writer.set("translations", translations);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const ConfigEphemeris& value) {
    writer.set("ephFile", value.ephFile, "libraryFile", value.libraryFile, "tavoFile", value.tavoFile,
               "displayedText", value.displayedText, "info", value.info, "header", value.header,
               "translatecolumn", value.translatecolumn, "timetozero", value.timetozero);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const TreeNode& value) {
    writer.set("path", value.path, "id", value.id, "table", value.table);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const ConfigData& value) {
    ConfigWriter tables;
    for (const auto& [key, table] : value.table)
        tables.set(key.c_str(), table);
    ConfigWriter icons;
    for (const auto& [key, icon] : value.icons)
        icons.set(key.c_str(), icon);
    writer.set("jsonPath", value.jsonPath, "tree", value.tree, "table", tables, "icons", icons);
    return writer;
}

// The result ends in a separator, so a file name can be appended directly, as tavoConfigPath does.
std::string tavoJsonDir() {
    return QCoreApplication::applicationDirPath().toStdString() + "/jsontavo//";
}

std::string tavoConfigPath() {
    return tavoJsonDir() + "tavoconfig.json";
}

// An empty `a` is a prefix of every string; an `a` longer than `b` is a prefix of none.
bool isPrefix(const std::string& a, const std::string& b) {
    return a.size() <= b.size() && b.compare(0, a.size(), a) == 0;
}

// Each name ends in a closing parenthesis, so none of the four is a prefix of another and the
// order of the map cannot change which one matches.
static std::map<std::string, std::string> placeholders(const ConfigData& config) {
    return {{"($JSON_DIR)", tavoJsonDir()},
            {"($JSON_EPH_DIR)", config.jsonPath.eph_dir},
            {"($JSON_TAVO_DIR)", config.jsonPath.tavo_dir},
            {"($JSON_TRANSLATION_DIR)", config.jsonPath.translation_dir}};
}

std::pair<std::string, std::size_t> getBodyFilesPath(const std::string& path, const ConfigData& config) {
    const auto values = placeholders(config);
    // The length returned is that of the name and not of the value, because the caller cuts that
    // many characters off the path: 15 for "($JSON_EPH_DIR)".
    for (const auto& [name, value] : values)
        if (isPrefix(name, path))
            return {value, name.size()};
    throw std::runtime_error("Placeholder of '" + path + "' is not the prefix of '" + path +
                             "'. Possible placeholder: [ " + orvel::buildStringFromKeysMap(values) + " ]");
}

std::string getFilesPath(std::string path, const ConfigData& config) {
    // Without a cycle each of the four placeholders is replaced at most once.
    const std::string original = path;
    int steps = 0;
    // With eph_dir "($JSON_DIR)eph/", the path "($JSON_EPH_DIR)a.json" first becomes
    // "($JSON_DIR)eph/a.json" and then the JSON folder followed by "eph/a.json": two steps. The
    // search covers the whole path but only a leading placeholder can be replaced, so a "($" left
    // further in makes getBodyFilesPath throw.
    while (path.find("($") != std::string::npos) {
        if (++steps > 4)
            throw std::runtime_error("The placeholders of the path '" + original +
                                     "' lead back to themselves: '" + path + "' would never be resolved.");
        const auto [value, length] = getBodyFilesPath(path, config);
        path.replace(0, length, value);
    }
    return path;
}

namespace {

// Where a forward scan of JSON text stands: inside a string or not, and
// whether the next byte is escaped.
struct JsonScan {
    bool inString = false;
    // Set by a backslash inside a string and cleared by the next byte, whatever it is, so a quote
    // after two backslashes still ends the string.
    bool escaped = false;
};

// Advances the scan over text[from, to); comments outside strings are skipped
// (returns where the scan really stopped, past a comment that crosses `to`).
std::size_t scanJson(const std::string& text, std::size_t from, std::size_t to, JsonScan& scan) {
    std::size_t i = from;
    for (; i < to && i < text.size(); ++i) {
        const char c = text[i];
        if (scan.inString) {
            if (scan.escaped)
                scan.escaped = false;
            else if (c == '\\')
                scan.escaped = true;
            else if (c == '"')
                scan.inString = false;
        } else if (c == '"') {
            scan.inString = true;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // Stops on the newline, which the loop then steps over. Without a newline the function
            // returns text.size() + 1, which lies past every position in the text.
            const std::size_t end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        }
    }
    return i;
}

} // namespace

bool isInsideJsonString(const std::string& text, std::size_t pos) {
    JsonScan scan;
    // A result beyond pos means that a comment covers it. The byte at pos is not scanned itself,
    // so an opening quote counts as outside its string and the closing quote as inside.
    return scanJson(text, 0, pos, scan) <= pos && scan.inString;
}

void replaceJsonTag(std::string& text, const std::map<std::string, std::string>& tags) {
    // The text is changed in place, one tag after the other. A value that holds a later tag
    // therefore has it replaced in turn, while an earlier tag inside a later value stays. An
    // exception leaves the tags before it already replaced.
    for (const auto& [tag, value] : tags) {
        if (tag.empty())
            continue;
        std::size_t pos = text.find(tag);
        if (pos == std::string::npos)
            continue;
        if (value.find(tag) != std::string::npos)
            throw std::runtime_error("The value of the tag '" + tag + "' holds the tag itself ('" + value +
                                     "'): its replacement would never end.");
        const std::string escaped = orvel::tablegenerator::escapeJson(value);
        // One forward pass: the scan state is carried from one occurrence to
        // the next, and the search goes on after the inserted text, so that a
        // value cannot form the tag again with the text that follows it.
        JsonScan scan;
        std::size_t scanned = 0;
        while (pos != std::string::npos) {
            if (scanned <= pos)
                scanned = scanJson(text, scanned, pos, scan);
            if (scanned > pos) {
                // Inside a comment, which ends at `scanned`: nothing to escape.
                text.replace(pos, tag.size(), value);
                // Moves the end of the comment by the change in length: with a tag of 3 bytes and
                // a value of 10, an end at 40 moves to 47. The scan state stays valid, since the
                // comment was entered outside a string.
                scanned = scanned + value.size() - tag.size();
                pos = text.find(tag, pos + value.size());
                continue;
            }
            const std::string& inserted = scan.inString ? escaped : value;
            text.replace(pos, tag.size(), inserted);
            // The inserted bytes are scanned as well, because a value put in outside a string may
            // bring quotes or a comment of its own that decide how the next occurrence is treated.
            scanned = scanJson(text, pos, pos + inserted.size(), scan);
            pos = text.find(tag, pos + inserted.size());
        }
    }
}

void throwAssertIsConfigJsonFilesExist(const ConfigData& config) {
    // Every path is resolved before the first file is looked for, so a placeholder that cannot be
    // resolved throws ahead of the list of missing files.
    std::vector<std::string> paths;
    for (const auto& entry : config.jsonPath.translations)
        paths.push_back(getFilesPath(entry.second, config));
    for (const auto& entry : config.table)
        for (const std::string* file :
             {&entry.second.ephFile, &entry.second.libraryFile, &entry.second.tavoFile})
            paths.push_back(getFilesPath(*file, config));
    // Collects all the missing files for one message. It names the resolved paths, not the text of
    // the document, and a file that several tables share appears once for each use.
    std::vector<std::string> missing;
    for (const std::string& path : paths)
        if (!QFile::exists(QString::fromStdString(path)))
            missing.push_back(path);
    if (!missing.empty())
        throw std::runtime_error(
            QCoreApplication::translate("ConfigData", "These files, in tavoconfig.json, are invalid: ")
                .toStdString() +
            orvel::buildStringFromVectorString(missing));
}

void throwAssertIsConfigJsonFilesExist() {
    ConfigData config;
    orvel::loadConfigFromFile(tavoConfigPath(), config);
    throwAssertIsConfigJsonFilesExist(config);
}
