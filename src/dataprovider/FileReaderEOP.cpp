#include "orvel/dataprovider/FileReaderEOP.h"

#include <iostream>
#include <regex>
#include <stdexcept>

namespace orvel {

namespace {

const std::regex& zeroHourUtcRegex() {
    static const std::regex regex(R"(^\s*\(0h UTC\))", std::regex_constants::ECMAScript | std::regex_constants::icase);
    return regex;
}

bool has0hUtc(const std::string& line) {
    return std::regex_search(line, zeroHourUtcRegex());
}

std::string expectedTitleLine() {
    static const char* const titles[] = {"Date",   "MJD",         "x",       "y",      "UT1-UTC",
                                         "LOD",    "dX",          "dY",      "x Err",  "y Err",
                                         "UT1-UTC Err", "LOD Err", "dX Err", "dY Err"};
    std::string line;
    for (const char* title : titles)
        line += std::string("     ") + title;
    return line;
}

} // namespace

void FileReaderEOP::readFile(const std::string& path, int headerLineCount, int columnCount) {
    reader.readFile(path, headerLineCount, columnCount, std::ios_base::binary);
    checkEopHeaderValidity();
    computeEopDateColsToCalendarDate();
}

void FileReaderEOP::checkEopHeaderValidity() const {
    checkHas0hUtc(reader.headerLines);
    checkFileFormat(reader.headerLines);
    checkEndHeaderIsValid(reader.headerLines);
}

void FileReaderEOP::checkHas0hUtc(const std::vector<std::string>& header) const {
    for (const std::string& line : header)
        if (has0hUtc(line))
            return;
    throw std::runtime_error("file format error: (0h UTC) not found");
}

void FileReaderEOP::checkFileFormat(const std::vector<std::string>& header) const {
    static const std::regex title(
        R"(^\s*Date\s*MJD\s*x\s*y\s*UT1-UTC\s*LOD\s*dX\s*dY\s*x\sErr\s*y\sErr\s*UT1-UTC\sErr\s*LOD\sErr\s*d[XY]\sErr\s*dY\sErr\s*$)",
        std::regex_constants::ECMAScript | std::regex_constants::icase);
    std::string found;
    for (const std::string& line : header) {
        if (line.find("UT1-UTC") != std::string::npos)
            found = line;
        if (std::regex_match(line, title))
            return;
    }
    std::cout << "Excepted: " << expectedTitleLine() << '\n' << "Found: " << found << '\n';
    throw std::runtime_error("file format error: column order have changed");
}

void FileReaderEOP::checkEndHeaderIsValid(const std::vector<std::string>& header) const {
    static const std::regex blank(R"(^\s*$)", std::regex_constants::ECMAScript);
    static const std::regex zeroHourLine(R"(^\s*\(0h UTC\).*$)",
                                         std::regex_constants::ECMAScript | std::regex_constants::icase);
    const std::size_t n = header.size();
    if (n >= 2 && has0hUtc(header[n - 2]))
        return;
    if (n >= 1 && (std::regex_match(header[n - 1], blank) || std::regex_match(header[n - 1], zeroHourLine)))
        return;
    throw std::runtime_error("file format error: line " + std::to_string(n) + ": data must contain only numbers");
}

void FileReaderEOP::computeEopDateColsToCalendarDate() {
    const std::vector<double>& years = reader.columns.at(EOPYear);
    const std::vector<double>& months = reader.columns.at(EOPMonth);
    const std::vector<double>& days = reader.columns.at(EOPDay);
    dates.clear();
    dates.reserve(years.size());
    for (std::size_t i = 0; i < years.size(); ++i)
        dates.emplace_back(static_cast<int>(years[i]), static_cast<int>(months.at(i)), static_cast<int>(days.at(i)),
                           0, 0, 0.0, UTC());
}

void FileReaderEOP::pushBack(const FileReaderEOP& other, unsigned long long firstRow) {
    if (firstRow < other.dates.size())
        dates.insert(dates.end(), other.dates.begin() + static_cast<std::ptrdiff_t>(firstRow), other.dates.end());
    reader.pushBack(other.reader, firstRow);
}

std::ostream& operator<<(std::ostream& out, const FileReaderEOP& eop) {
    internal::writeRows(out, eop.reader);
    return out;
}

} // namespace orvel
