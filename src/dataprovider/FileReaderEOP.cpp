#include "orvel/dataprovider/FileReaderEOP.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "dataprovider/TextScan.h"
#include "orvel/timescale/GregorianCalendar.h"
#include "timescale/TAImUTCSofa.h"

namespace orvel {

namespace {

// The header patterns are matched by hand (dataprovider/TextScan.h tells why);
// each function names the case-insensitive ECMAScript pattern it decides.

constexpr std::size_t npos = std::string_view::npos;

// A search of ^\s*\(0h UTC\) (^ anchors at the start of the line only).
bool has0hUtc(std::string_view line) {
    return internal::afterSpacesAndPrefixNoCase(line, "(0h UTC)") != npos;
}

// The whole line matches ^\s*\(0h UTC\).*$: '.' takes anything but a line terminator.
bool isZeroHourLine(std::string_view line) {
    const std::size_t rest = internal::afterSpacesAndPrefixNoCase(line, "(0h UTC)");
    return rest != npos && line.find_first_of("\r\n", rest) == npos;
}

// The whole line matches the title pattern
// ^\s*Date\s*MJD\s*x\s*y\s*UT1-UTC\s*LOD\s*dX\s*dY\s*x\sErr\s*y\sErr\s*UT1-UTC\sErr\s*LOD\sErr\s*d[XY]\sErr\s*dY\sErr\s*$
// Every title starts with a letter, so each \s* takes all the white space before
// it and each \s exactly one character: the match needs no backtracking.
bool isTitleLine(std::string_view line) {
    // '|' stands for \s*, '_' for exactly one \s, '?' for X or Y.
    static const char kTitle[] =
        "|Date|MJD|x|y|UT1-UTC|LOD|dX|dY|x_Err|y_Err|UT1-UTC_Err|LOD_Err|d?_Err|dY_Err|";
    std::size_t p = 0;
    for (const char* t = kTitle; *t != 0; ++t) {
        if (*t == '|') {
            while (p < line.size() && internal::isAsciiSpace(line[p]))
                ++p;
            continue;
        }
        if (p == line.size())
            return false;
        const char c = line[p++];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (*t == '_') {
            if (!internal::isAsciiSpace(c))
                return false;
        } else if (*t == '?') {
            if (lower != 'x' && lower != 'y')
                return false;
        } else {
            const char want = *t >= 'A' && *t <= 'Z' ? static_cast<char>(*t - 'A' + 'a') : *t;
            if (lower != want)
                return false;
        }
    }
    return p == line.size();
}

std::string expectedTitleLine() {
    static const char* const titles[] = {"Date",        "MJD",     "x",      "y",     "UT1-UTC",
                                         "LOD",         "dX",      "dY",     "x Err", "y Err",
                                         "UT1-UTC Err", "LOD Err", "dX Err", "dY Err"};
    std::string line;
    for (const char* title : titles)
        line += std::string("     ") + title;
    return line;
}

std::string ymd(const GregorianCalendarDate<UTC>& date) {
    const GregorianCalendarDateRaw raw = date.data();
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", raw.year, raw.month, raw.day);
    return text;
}

const char* const kDateColumnNames[] = {"year", "month", "day"};

// A date field refused with its line, column and value, as the reader's other format errors give them.
[[noreturn]] void refuseDateField(double value, std::size_t line, int column, const std::string& filePrefix,
                                  const std::string& why) {
    char shown[32] = "nan";
    if (!std::isnan(value))
        *std::to_chars(shown, shown + sizeof shown - 1, value).ptr = '\0';
    throw std::runtime_error(filePrefix + "file format error: line " + std::to_string(line) + ": the " +
                             kDateColumnNames[column] + " in column " + std::to_string(column + 1) + " is " +
                             shown + ", " + why);
}

// A date column as the int of the calendar date, truncated. A value that does not
// truncate into the range of int (or NaN) has no such conversion (its cast is
// undefined), so the row is refused.
int dateField(double value, std::size_t line, int column, const std::string& filePrefix) {
    if (value > -2147483649.0 && value < 2147483648.0)
        return static_cast<int>(value);
    refuseDateField(value, line, column, filePrefix,
                    "outside the range -2147483648 to 2147483647 of a date field");
}

// The date of a row at 0 h UTC. The leap-second model dates every row when the table is built: a row that is
// no date of the calendar, or of a year that model does not convert, is refused here, where its line is
// known, each column in turn.
GregorianCalendarDate<UTC> rowDate(double yearValue, double monthValue, double dayValue, std::size_t line,
                                   const std::string& filePrefix) {
    const int year = dateField(yearValue, line, EOPYear, filePrefix);
    if (year < internal::kFirstSofaUtcYear || year > internal::kLastSofaUtcYear)
        refuseDateField(yearValue, line, EOPYear, filePrefix,
                        "outside the years " + std::to_string(internal::kFirstSofaUtcYear) + " to " +
                            std::to_string(internal::kLastSofaUtcYear) + " of the time models");
    const int month = dateField(monthValue, line, EOPMonth, filePrefix);
    if (month < 1 || month > 12)
        refuseDateField(monthValue, line, EOPMonth, filePrefix, "not a month of the calendar (1 to 12)");
    const int day = dateField(dayValue, line, EOPDay, filePrefix);
    const int length = internal::gregorianDaysInMonth(year, month);
    if (day < 1 || day > length) {
        char yearMonth[24];
        std::snprintf(yearMonth, sizeof yearMonth, "%d-%02d", year, month);
        refuseDateField(dayValue, line, EOPDay, filePrefix,
                        std::string("not a day of ") + yearMonth + " (1 to " + std::to_string(length) + ")");
    }
    return GregorianCalendarDate<UTC>(year, month, day, 0, 0, 0.0, UTC());
}

} // namespace

void FileReaderEOP::readFile(const std::string& path, int headerLineCount, int columnCount) {
    reader.readFile(path, headerLineCount, columnCount, std::ios_base::binary);
    checkEopHeaderValidity();
    checkTableShape(path, columnCount);
    computeDates("In the file '" + path + "' : ");
    checkDatesIncrease(path);
}

void FileReaderEOP::checkTableShape(const std::string& path, int columnCount) const {
    const std::string prefix = "In the file '" + path + "' : file format error: ";
    const auto& columns = reader.columns;
    if (columns.empty() || columns.front().empty())
        throw std::out_of_range(prefix + "no data row after the " +
                                std::to_string(reader.headerLines.size()) + " header lines");
    const std::size_t wanted = columnCount < 0 ? kEopC04Columns : 3;
    if (columns.size() < wanted)
        throw std::out_of_range(prefix + "the rows hold " + std::to_string(columns.size()) +
                                " numbers, an EOP C04 row holds " + std::to_string(kEopC04Columns));
}

void FileReaderEOP::checkDatesIncrease(const std::string& path) const {
    // The interpolation finds its rows by bisection: a row out of order or
    // repeated gives wrong values (or NaN from a zero interval), never an error.
    for (std::size_t i = 1; i < dates.size(); ++i)
        if (!(dates[i - 1] < dates[i]))
            throw std::runtime_error("In the file '" + path + "' : file format error: line " +
                                     std::to_string(reader.headerLines.size() + i + 1) + ": the date " +
                                     ymd(dates[i]) + " does not follow the date " + ymd(dates[i - 1]) +
                                     " of the line before (the rows must be in increasing date order)");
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
    std::string found;
    for (const std::string& line : header) {
        if (line.find("UT1-UTC") != std::string::npos)
            found = line;
        if (isTitleLine(line))
            return;
    }
    std::cout << "Excepted: " << expectedTitleLine() << '\n' << "Found: " << found << '\n';
    throw std::runtime_error("file format error: column order have changed");
}

void FileReaderEOP::checkEndHeaderIsValid(const std::vector<std::string>& header) const {
    const std::size_t n = header.size();
    if (n >= 2 && has0hUtc(header[n - 2]))
        return;
    if (n >= 1 && (internal::isBlankLine(header[n - 1]) || isZeroHourLine(header[n - 1])))
        return;
    throw std::runtime_error("file format error: line " + std::to_string(n) +
                             ": data must contain only numbers");
}

void FileReaderEOP::computeEopDateColsToCalendarDate() {
    computeDates("");
}

void FileReaderEOP::computeDates(const std::string& filePrefix) {
    const std::vector<double>& years = reader.columns.at(EOPYear);
    const std::vector<double>& months = reader.columns.at(EOPMonth);
    const std::vector<double>& days = reader.columns.at(EOPDay);
    std::vector<GregorianCalendarDate<UTC>> rows; // the dates stay as they were when a row is refused
    rows.reserve(years.size());
    const std::size_t firstLine = reader.headerLines.size() + 1;
    for (std::size_t i = 0; i < years.size(); ++i)
        rows.push_back(rowDate(years[i], months.at(i), days.at(i), firstLine + i, filePrefix));
    dates = std::move(rows);
}

void FileReaderEOP::pushBack(const FileReaderEOP& other, unsigned long long firstRow) {
    if (firstRow < other.dates.size())
        dates.insert(dates.end(), other.dates.begin() + static_cast<std::ptrdiff_t>(firstRow),
                     other.dates.end());
    reader.pushBack(other.reader, firstRow);
}

std::ostream& operator<<(std::ostream& out, const FileReaderEOP& eop) {
    internal::writeRows(out, eop.reader);
    return out;
}

} // namespace orvel
