/*
 * Reads a text table of numbers, optional header lines followed by white-space separated columns,
 * into one vector per column, and can append or print such tables. A read first settles where the
 * header ends, then counts the numbers of the first data line to size the columns, then parses the
 * rows one by one. The first data line is looked at before it is read as data, so the stream must
 * be seekable. The running line count is shared by these steps, because format errors take their
 * line number from it.
 */
#include "orvel/dataprovider/FileReader.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "dataprovider/TextScan.h"
#include "orvel/config/FileAccess.h"

namespace orvel {

namespace {

constexpr std::regex_constants::syntax_option_type kRegexFlags =
    std::regex_constants::ECMAScript | std::regex_constants::nosubs;

const char* const kNumberPattern = R"([\+-]?\d+(\.\d+)?([Ee][\+-]?\d+)?)";

// Compiled once for the process: every reader holds copies, which share the
// compiled automaton.
const std::regex& compiledNumberRegex() {
    static const std::regex regex(kNumberPattern, kRegexFlags);
    return regex;
}

const std::regex& compiledDataLineRegex() {
    // One or more numbers, each preceded by the line start or white space: "1 2.5 -3e4" matches,
    // "1,2" does not.
    static const std::regex regex(std::string("^((^|\\s+)") + kNumberPattern + ")+\\s*$", kRegexFlags);
    return regex;
}

} // namespace

FileReader::FileReader()
    : numberPattern(kNumberPattern), numberRegex(compiledNumberRegex()),
      dataLineRegex(compiledDataLineRegex()) {}

bool FileReader::readLine(std::istream& stream, std::string& line) {
    if (!std::getline(stream, line))
        return false;
    // Counted before the length check, so that the error names the line that is too long.
    ++lineCount;
    if (line.size() > internal::kMaxTextLineLength)
        throwFileFormatError("the line is longer than " + std::to_string(internal::kMaxTextLineLength) +
                             " characters");
    return true;
}

void FileReader::readFile(const std::string& path, int headerLineCount, int columnCount,
                          std::optional<std::ios_base::openmode> mode) {
    openAndRead<FileReader>(
        path,
        [headerLineCount, columnCount](std::istream& in, FileReader& self) {
            self.readStream(in, headerLineCount, columnCount);
        },
        *this, mode);
}

void FileReader::readStream(std::istream& stream, int headerLineCount, int requestedColumns) {
    lineCount = 0;
    // A stream already read to its end carries failbit, and seekg does nothing on a failed stream,
    // so the flags are cleared first.
    stream.clear();
    stream.seekg(0);
    // Emptied so that a reader used again replaces its earlier table instead of adding to it.
    headerLines.clear();
    columns.clear();
    if (headerLineCount != 0)
        getHeaderSection(stream, headerLineCount);
    if (!stream)
        return; // a stream without exceptions ended during the header
    getColumnDataSection(stream, requestedColumns);
}

// A positive count takes that many lines as they are. With -1 the header runs up to the first line
// of numbers; if there is none, the whole text becomes header and the stream is left failed. Other
// negative counts rewind to the start, so that the first line is already data.
void FileReader::getHeaderSection(std::istream& stream, int headerLineCount) {
    std::string line;
    if (headerLineCount > 0) {
        for (int i = 0; i < headerLineCount; ++i) {
            if (!readLine(stream, line))
                return;
            headerLines.push_back(line);
        }
    } else if (headerLineCount == -1) {
        std::streampos saved = stream.tellg();
        while (readLine(stream, line)) {
            if (internal::isNumberLine(line)) { // what dataLineRegex matches, without recursion
                // The line just read is data and will be read again, so it is taken out of the
                // count and the stream goes back to its start.
                --lineCount;
                stream.clear(stream.rdstate() & ~std::ios_base::eofbit);
                stream.seekg(saved);
                return;
            }
            headerLines.push_back(line);
            saved = stream.tellg();
        }
    } else {
        const std::int64_t before = lineCount;
        std::getline(stream, line);
        lineCount = before;
        stream.clear();
        stream.seekg(0);
    }
}

void FileReader::getColumnDataSection(std::istream& stream, int requestedColumns) {
    setColumnCount(stream);
    if (!stream)
        return;
    setFileColumnDataSize(requestedColumns);
    if (columns.empty())
        return;
    std::string line;
    std::int64_t firstBlank = 0; // line number of a run of blank lines not yet followed by data
    while (readLine(stream, line)) {
        if (internal::isBlankLine(line)) {
            if (firstBlank == 0)
                firstBlank = lineCount;
            continue;
        }
        if (firstBlank != 0) {
            lineCount = firstBlank;
            throwFileFormatError("data must contain only numbers");
        }
        storeColumnData(line);
    }
}

// Uses std::getline rather than readLine, so this look ahead leaves lineCount alone. With no line
// left the stream stays failed, which tells the caller to stop.
void FileReader::setColumnCount(std::istream& stream) {
    const std::streampos position = stream.tellg();
    std::string line;
    if (!std::getline(stream, line))
        return;
    // The count of numberRegex matches; the line is checked for its length when it is read as data.
    columnCount = internal::countNumbers(line);
    stream.clear(stream.rdstate() & ~std::ios_base::eofbit);
    stream.seekg(position);
}

// A negative request keeps all columns. With 14 numbers in the first row, a request for 3 keeps
// the first three and one for 15 throws.
void FileReader::setFileColumnDataSize(int requestedColumns) {
    if (requestedColumns >= 0 && requestedColumns > columnCount)
        throw std::runtime_error("fileReader: Numbers of column asked too big");
    const int kept = requestedColumns >= 0 ? requestedColumns : columnCount;
    columns.resize(static_cast<std::size_t>(kept));
}

// Reads as many numbers as there are kept columns and does not look at the text after them. A row
// that is too short fails at extraction.
void FileReader::storeColumnData(const std::string& line) {
    std::istringstream in(line);
    for (auto& column : columns) {
        double value = 0.0;
        in >> value;
        if (in.fail())
            throwFileFormatError("data must contain only numbers");
        // Refuses a number that runs into other text: "12,5" yields 12 and leaves a comma, which
        // is not white space.
        const int next = in.peek();
        if (next != std::char_traits<char>::eof() && std::isspace(next) == 0)
            throwFileFormatError("data must contain only numbers");
        column.push_back(value);
    }
}

int FileReader::getNbrOfColumn(const std::string& line, const std::regex& regex) const {
    return static_cast<int>(
        std::distance(std::sregex_iterator(line.begin(), line.end(), regex), std::sregex_iterator()));
}

void FileReader::throwFileFormatError(const std::string& message) const {
    throw std::runtime_error("file format error: line " + std::to_string(lineCount) + ": " + message);
}

// Appends the rows from firstRow (counted from 0) on: of 5 rows, firstRow 2 adds the last 3, and 5
// or more adds none. A column that this reader lacks makes at() throw.
void FileReader::pushBack(const FileReader& other, unsigned long long firstRow) {
    for (std::size_t n = 0; n < other.columns.size(); ++n) {
        const std::vector<double>& from = other.columns[n];
        std::vector<double>& to = columns.at(n);
        if (firstRow < from.size())
            to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(firstRow), from.end());
    }
}

namespace internal {
// The first column sets the number of rows; a shorter column makes at() throw. The digits printed
// follow the precision set on the stream.
void writeRows(std::ostream& out, const FileReader& reader) {
    if (reader.columns.empty())
        return;
    const std::size_t rows = reader.columns.front().size();
    for (std::size_t r = 0; r < rows; ++r) {
        for (const auto& column : reader.columns)
            out << column.at(r) << ' ';
        out << '\n';
    }
}
} // namespace internal

std::ostream& operator<<(std::ostream& out, const FileReader& reader) {
    for (const std::string& line : reader.headerLines)
        out << line << '\n';
    internal::writeRows(out, reader);
    return out;
}

} // namespace orvel
