#pragma once
// FileReader: a numeric table read from a text file.
//
// A header of free-text lines followed by data lines of white-space-separated
// numbers, stored column by column as doubles; the reader does not interpret
// the numbers. Header modes of readFile/readStream:
//   headerLineCount > 0   that many first lines are the header, whatever they hold;
//   headerLineCount = -1  the header ends before the first line made only of numbers;
//   other negative / 0    no header.
// Column modes: columnCount >= 0 keeps that many first numbers of every line
// (more than the first data line holds: "fileReader: Numbers of column asked
// too big"); negative keeps as many as the first data line holds.
//
// Data lines are checked: a line that holds fewer numbers than kept columns,
// a word or a number glued to other characters throws std::runtime_error
// "file format error: line <n>: data must contain only numbers" (n 1-based).
// Blank lines at the very end of the file are not data and are ignored; a
// blank line followed by more data is a bad data line. A header or data line
// longer than 4096 characters throws "file format error: line <n>: the line
// is longer than 4096 characters".
//
// The lines are classified by hand-written scanners that decide what
// numberRegex and dataLineRegex decide (the regex matcher recurses per
// character and overflows the stack on long lines); both regexes are compiled
// once for the process and every reader holds cheap copies of them.
//
// A read that ends during the header or before the first data line leaves the
// columns empty, without an error. Through readFile every runtime error
// reaches the caller as "In the file '<path>' : <message>" (FileAccess.h).

#include <cstdint>
#include <ios>
#include <iosfwd>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace orvel {

class FileReader {
public:
    FileReader();

    /// Reads the file through openAndRead with the given open mode.
    void readFile(const std::string& path, int headerLineCount, int columnCount,
                  std::optional<std::ios_base::openmode> mode);
    /// The whole read from a seekable stream (rewound first).
    void readStream(std::istream& stream, int headerLineCount, int columnCount);

    /// Number of non-overlapping matches of regex in line.
    int getNbrOfColumn(const std::string& line, const std::regex& regex) const;
    /// Throws std::runtime_error "file format error: line <lineCount>: <message>".
    [[noreturn]] void throwFileFormatError(const std::string& message) const;

    /// Appends, column by column, the rows of other from firstRow on (nothing
    /// for a column shorter than that). Throws std::out_of_range when other
    /// has more columns than this reader. Header lines are not touched.
    void pushBack(const FileReader& other, unsigned long long firstRow);

    std::string numberPattern;
    std::regex numberRegex;
    std::regex dataLineRegex;
    std::vector<std::string> headerLines;
    std::vector<std::vector<double>> columns;
    std::int64_t lineCount = 0;
    int columnCount = 0;

    void getHeaderSection(std::istream& stream, int headerLineCount);
    void getColumnDataSection(std::istream& stream, int columnCount);
    void setColumnCount(std::istream& stream);
    void setFileColumnDataSize(int columnCount);
    void storeColumnData(const std::string& line);

private:
    /// std::getline, adding 1 to lineCount and refusing a line that is too long.
    bool readLine(std::istream& stream, std::string& line);
};

/// Each header line and a newline, then the rows (as many as the first column
/// holds), each value followed by one blank, each row by a newline.
std::ostream& operator<<(std::ostream& out, const FileReader& reader);

namespace internal {
/// The rows of a reader, as operator<< writes them.
void writeRows(std::ostream& out, const FileReader& reader);
} // namespace internal

} // namespace orvel
