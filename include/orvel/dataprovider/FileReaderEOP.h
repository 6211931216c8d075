#pragma once
// FileReaderEOP: the IERS EOP C04 series of Earth orientation parameters.
//
// A FileReader whose header must hold a "(0h UTC)" line and the title line of
// the C04 columns, and whose rows are dated at 0 h UTC from their first three
// columns. Columns (EOPColumn): 0 year, 1 month, 2 day, 3 MJD, 4 x ("),
// 5 y ("), 6 UT1-UTC (s), 7 LOD (s), 8 dX ("), 9 dY ("), 10 to 15 the errors.
// readFile refuses rows that are not in strictly increasing date order (the
// interpolation searches them by bisection): "In the file '<path>' : file
// format error: line <n>: the date <y-m-d> does not follow the date <y-m-d>
// of the line before (the rows must be in increasing date order)". The file is read
// in binary mode, so a carriage return stays in its line (it counts as white
// space in the checks).
//
// Header errors (std::runtime_error, without file prefix):
//   "file format error: (0h UTC) not found";
//   "file format error: column order have changed" (after writing the
//     expected and the found title lines to standard output);
//   "file format error: line <header lines>: data must contain only numbers"
//     when the header does not end right after the "(0h UTC)" line (or one
//     line after it).
// readFile refuses a file without data rows or whose rows hold fewer than the
// 16 numbers of the series with a std::out_of_range naming the file
// (checkTableShape); computeEopDateColsToCalendarDate alone still throws the
// bare std::out_of_range of the checked column access.
// A year, month or day that does not truncate into the range of int (or is
// NaN) is refused with a std::runtime_error "file format error: line <n>: the
// <year|month|day> in column <1|2|3> is <value>, outside the range -2147483648
// to 2147483647 of a date field", after "In the file '<path>' : " from readFile.
// So is a row that is no date of the calendar in the years the leap-second
// model converts, its columns checked in turn, the same message ending with
// "outside the years -4799 to 2733193 of the time models", "not a month of the
// calendar (1 to 12)" or "not a day of <year>-<mm> (1 to <days of the month>)".

#include <iosfwd>
#include <string>
#include <vector>

#include "orvel/dataprovider/EOPColumn.h"
#include "orvel/dataprovider/FileReader.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

/// The numbers of a row of the EOP C04 series.
constexpr std::size_t kEopC04Columns = 16;

class FileReaderEOP {
public:
    /// Reads the file in binary mode, checks the header, dates the rows.
    void readFile(const std::string& path, int headerLineCount, int columnCount);

    /// Throws std::out_of_range "In the file '<path>' : file format error: " then "no
    /// data row after the <n> header lines", or "the rows hold <k> numbers, an EOP
    /// C04 row holds 16" (all columns read, columnCount < 0; else fewer than 3).
    void checkTableShape(const std::string& path, int columnCount) const;

    /// Throws the error above, with the path, for the first row whose date is
    /// not after the date of the row before it.
    void checkDatesIncrease(const std::string& path) const;

    /// The three header checks on the header already read.
    void checkEopHeaderValidity() const;
    void checkHas0hUtc(const std::vector<std::string>& header) const;
    void checkFileFormat(const std::vector<std::string>& header) const;
    void checkEndHeaderIsValid(const std::vector<std::string>& header) const;

    /// Rebuilds dates from columns 0 to 2 (truncated to int), at 0 h UTC. A value out of the range of int,
    /// or a row that is no date, is the error above, without file prefix, and leaves dates unchanged.
    void computeEopDateColsToCalendarDate();

    /// Appends the dates and the rows of other from firstRow on.
    void pushBack(const FileReaderEOP& other, unsigned long long firstRow);

    std::vector<GregorianCalendarDate<UTC>> dates;
    FileReader reader;

private:
    /// computeEopDateColsToCalendarDate, its errors led by filePrefix.
    void computeDates(const std::string& filePrefix);
};

/// The table rows only, as FileReader writes them.
std::ostream& operator<<(std::ostream& out, const FileReaderEOP& reader);

} // namespace orvel
