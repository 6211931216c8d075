#include "ResultsJson.h"

#include "orvel/config/ConfigReader.h"

#include <cstring>
#include <json/reader.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::size_t none = std::string::npos;

// The same reading rules as the configuration reader's.
std::unique_ptr<Json::CharReader> jsonReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

Json::Value parseInPlace(const std::string& text) {
    Json::Value value;
    std::string errors;
    bool parsed = false;
    try {
        parsed = jsonReader()->parse(text.data(), text.data() + text.size(), &value, &errors);
    } catch (const Json::Exception& error) {
        errors = error.what();
    }
    if (!parsed)
        throw std::runtime_error("invalid JSON format: " + errors);
    return value;
}

// One row whose member values are all texts, appended; false for any other
// shape.
bool addRow(const Json::Value& element, ResultRows& rows) {
    if (!element.isObject())
        return false;
    for (auto cell = element.begin(); cell != element.end(); ++cell)
        if (!cell->isString())
            return false;
    for (auto cell = element.begin(); cell != element.end(); ++cell) {
        const char* begin = nullptr;
        const char* end = nullptr;
        cell->getString(&begin, &end);
        rows.addCell(cell.name(), std::string_view(begin, static_cast<std::size_t>(end - begin)));
    }
    rows.endRow();
    return true;
}

// The whole document through the configuration reader's rules: every
// failure gets its messages.
void readWhole(const std::string& text, Results& results) {
    Json::Value document = parseInPlace(text);
    Json::Value table;
    const bool withTable = document.isObject() && document.removeMember("table", &table);
    orvel::ConfigReader reader(std::move(document));
    reader.get("unit", results.units, "name", results.names);
    std::vector<std::map<std::string, std::string>> rows;
    if (!withTable) {
        reader.get("table", rows); // its missing-key message
        return;
    }
    if (!table.isArray()) {
        orvel::ConfigReader::decode(table, rows, "table"); // its invalid-type message
        return;
    }
    ResultRows read;
    for (Json::ArrayIndex i = 0; i < table.size(); ++i) {
        if (!addRow(table[i], read)) {
            std::map<std::string, std::string> row;
            orvel::ConfigReader::decode(table[i], row, "table");
            read.push_back(row);
        }
        table[i] = Json::Value();
    }
    results.rows = std::move(read);
}

// A scanner of the table writer's plain documents: no comments, no byte-order
// mark, keys without escapes. It only finds where values begin and end; the
// values themselves are read by the JSON reader.
struct Scanner {
    const std::string& text;

    std::size_t skipSpace(std::size_t i) const {
        while (i < text.size() && std::strchr(" \t\r\n", text[i]) && text[i] != '\0')
            ++i;
        return i;
    }
    // Past the closing quote of the string that opens at i.
    std::size_t stringEnd(std::size_t i) const {
        for (++i; i < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return i + 1;
        }
        return none;
    }
    // Past the value that starts at i; none for a text the scanner does not read.
    std::size_t valueEnd(std::size_t i) const {
        if (i >= text.size())
            return none;
        if (text[i] == '"')
            return stringEnd(i);
        if (text[i] != '{' && text[i] != '[') {
            while (i < text.size() && !std::strchr(",}] \t\r\n/", text[i]))
                ++i;
            return i < text.size() && text[i] != '/' ? i : none;
        }
        int depth = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                i = stringEnd(i);
                if (i == none)
                    return none;
                --i;
            } else if (c == '/') {
                return none;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return none;
    }
};

// The rows read one at a time from the text, so that the parsed tree of the
// whole table never exists, and the text released once they are read; false,
// with nothing filled and the text kept, for any document that this reading
// does not cover (readWhole then gives its reading or its message).
bool readByRow(std::string& text, Results& results) {
    const Scanner scan{text};
    std::size_t i = scan.skipSpace(0);
    if (i >= text.size() || text[i] != '{')
        return false;
    std::size_t tableBegin = none, tableEnd = none;
    for (i = scan.skipSpace(i + 1); i < text.size() && text[i] != '}';) {
        if (text[i] != '"')
            return false;
        const std::size_t keyEnd = scan.stringEnd(i);
        if (keyEnd == none)
            return false;
        const std::string key = text.substr(i + 1, keyEnd - i - 2);
        i = scan.skipSpace(keyEnd);
        if (key.find('\\') != std::string::npos || i >= text.size() || text[i] != ':')
            return false;
        i = scan.skipSpace(i + 1);
        const std::size_t end = scan.valueEnd(i);
        if (end == none)
            return false;
        if (key == "table") {
            if (tableBegin != none || text[i] != '[')
                return false;
            tableBegin = i;
            tableEnd = end;
        }
        i = scan.skipSpace(end);
        if (i < text.size() && text[i] == ',')
            i = scan.skipSpace(i + 1);
    }
    if (i >= text.size() || scan.skipSpace(i + 1) != text.size() || tableBegin == none)
        return false;

    Results read;
    const Json::Value document =
        parseInPlace(text.substr(0, tableBegin) + "[]" + text.substr(tableEnd, text.size() - tableEnd));
    const orvel::ConfigReader reader(document);
    reader.get("unit", read.units, "name", read.names);

    ResultRows rows;
    const std::unique_ptr<Json::CharReader> json = jsonReader();
    for (i = scan.skipSpace(tableBegin + 1); i < tableEnd - 1;) {
        const std::size_t end = scan.valueEnd(i);
        if (end == none || end >= tableEnd)
            return false;
        Json::Value element;
        std::string errors;
        if (!json->parse(text.data() + i, text.data() + end, &element, &errors) || !addRow(element, rows))
            return false;
        i = scan.skipSpace(end);
        if (text[i] == ',')
            i = scan.skipSpace(i + 1);
        else if (i != tableEnd - 1)
            return false;
    }
    std::string().swap(text);
    results.units = std::move(read.units);
    results.names = std::move(read.names);
    results.rows = std::move(rows);
    return true;
}

} // namespace

void readResultsJson(std::string text, Results& results) {
    try {
        if (readByRow(text, results))
            return;
    } catch (const std::exception&) {
        // readWhole gives the reading or the message.
    }
    readWhole(text, results);
}

ResultsJsonStream::ResultsJsonStream() : json_(jsonReader()) {}

ResultsJsonStream::~ResultsJsonStream() = default;

ResultsJsonStream::int_type ResultsJsonStream::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
}

std::streamsize ResultsJsonStream::xsputn(const char* text, std::streamsize count) {
    const char* const end = text + count;
    if (part_ == Part::Whole) {
        kept_.append(text, end);
        return count;
    }
    while (text != end) {
        const char* lineEnd =
            static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(end - text)));
        if (!lineEnd) {
            line_.append(text, end);
            break;
        }
        line_.append(text, lineEnd + 1);
        text = lineEnd + 1;
        endLine();
        if (part_ == Part::Whole) {
            kept_.append(text, end);
            break;
        }
    }
    return count;
}

// The writer's layout: the lines up to "  \"table\" : [", one line per row
// ("    { ... }" and ", " but on the last), "  ]" and "}".
void ResultsJsonStream::endLine() {
    switch (part_) {
    case Part::Head:
        if (kept_.empty() && line_ != "{ \n") {
            part_ = Part::Whole;
            kept_ = std::move(line_);
            line_.clear();
            return;
        }
        kept_ += line_;
        if (line_ == "  \"table\" : [\n")
            part_ = Part::Rows;
        break;
    case Part::Rows:
        if (line_ == "  ]\n") {
            kept_ += line_;
            part_ = Part::Tail;
        } else if (!failure_) {
            readRow(line_);
        }
        break;
    case Part::Tail:
    case Part::Whole:
        kept_ += line_;
        break;
    }
    line_.clear();
}

void ResultsJsonStream::readRow(const std::string& line) {
    std::size_t end = line.size() - 1; // the line feed
    if (end >= 2 && line.compare(end - 2, 2, ", ") == 0)
        end -= 2;
    try {
        Json::Value element;
        std::string errors;
        if (!json_->parse(line.data(), line.data() + end, &element, &errors))
            throw std::runtime_error("invalid JSON format: " + errors);
        if (!addRow(element, rows_)) {
            std::map<std::string, std::string> row;
            orvel::ConfigReader::decode(element, row, "table"); // its invalid-type message
            rows_.push_back(row);
        }
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void ResultsJsonStream::finish(Results& results) {
    if (part_ == Part::Head || part_ == Part::Whole) {
        readResultsJson(kept_ + line_, results);
        return;
    }
    // The lines around the rows, with an empty table, through the reader's rules.
    Results read;
    readWhole(kept_ + line_, read);
    if (failure_)
        std::rethrow_exception(failure_);
    results.units = std::move(read.units);
    results.names = std::move(read.names);
    results.rows = std::move(rows_);
    kept_.clear();
}
