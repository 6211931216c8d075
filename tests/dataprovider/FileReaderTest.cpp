/*
 * Checks two table readers on small text fixtures: FileReader, which splits header lines from
 * numeric columns, and FileReaderEOP, which reads C04 tables through its own FileReader member and
 * turns the first three columns into UTC dates. Most tests build the text, write it with
 * writeFixture, read it back and compare the header count, the columns or the whole error text.
 * The c04Header, kTitle and c04Row helpers make a table that loads, and the EOP tests then spoil
 * one part of it. The expected line numbers follow from the header length, so changing c04Header
 * shifts them.
 */
#include "orvel/dataprovider/FileReader.h"
#include "orvel/dataprovider/EopC04Provider.h"
#include "orvel/dataprovider/FileReaderEOP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "config/ThrowMessage.h"
#include "dataprovider/TempFile.h"
#include "dataprovider/TextScan.h"
#include "orvel/config/IORecusiveError.h"

namespace orvel {
namespace {

std::string c04Header(const std::string& titleLine) {
    return "      EOP (IERS) 14 C04 TIME SERIES\n"
           "##########\n"
           "\n" +
           titleLine +
           "\n"
           "                         \"          \"           s\n"
           "     (0h UTC)\n"
           "\n";
}

// Tests edit this text by searching for its first match, so the order and the single blank before
// each Err matter: "LOD " finds the value column, not LOD Err, because the value column comes
// first.
const std::string kTitle =
    "      Date      MJD      x          y        UT1-UTC       LOD         dX        dY    "
    "    x Err     y Err   UT1-UTC Err  LOD Err     dX Err       dY Err  ";

// Gives one row of 16 numbers, of which only the date, MJD and UT1-UTC vary. The MJD is not worked
// out from the date, so the caller passes a matching pair such as 2017 1 1 and 57754. Two blanks
// stand before the MJD, and the dateRow lambdas below search for them.
std::string c04Row(int year, int month, int day, int mjd, double ut1mutc) {
    std::ostringstream out;
    out << year << "   " << month << "   " << day << "  " << mjd << "  -0.012700   0.213000   " << ut1mutc
        << "   0.0017230   0.000100   -0.000200   0.030000   0.030000  0.0020000  0.0014000    0.004774    "
           "0.002000\n";
    return out.str();
}

struct ReadCase {
    const char* name;
    std::string content;
    // With -1 the header ends at the first line made only of numbers; 1 takes one line as header
    // even if it is numeric, as "1 2" is in the third case; -5 means no header.
    int header;
    // With -1 the first data line sets the number of columns; 2 keeps the first two numbers of
    // each line, so "5 6 7 8 9" gives 5 and 6; 0 keeps none.
    int columns;
    std::size_t headerLines;
    std::size_t keptColumns;
    // Not checked when no column is kept, because the loop over the columns then has nothing to
    // visit.
    std::size_t rows;
};

TEST(FileReader, ReadsHeaderAndColumns) {
    const ReadCase cases[] = {
        {"auto header", "title\nsecond title\n1 2 3\n4 5 6\n", -1, -1, 2, 3, 2},
        {"first line numeric: no header", "1 2 3\n4 5 6\n", -1, -1, 0, 3, 2},
        {"fixed header count", "1 2\n3 4\n5 6\n", 1, -1, 1, 2, 2},
        {"no header (other negative)", "1 2\n3 4\n", -5, -1, 0, 2, 2},
        {"fewer columns kept, extra numbers dropped", "h\n1 2 3 4\n5 6 7 8 9\n", -1, 2, 1, 2, 2},
        {"zero columns: header only", "h\n1 2 3\n", -1, 0, 1, 0, 0},
        {"header without data", "h1\nh2\n", -1, -1, 2, 0, 0},
        {"no final line feed", "h\n1 2\n3 4", -1, -1, 1, 2, 2},
        {"exponent and signs", "h\n1.5e-3 -2 +3.25E+2\n", -1, -1, 1, 3, 1},
        {"carriage returns stay white space", "h\r\n1 2\r\n3 4\r\n", -1, -1, 1, 2, 2},
        {"trailing blank lines ignored", "h\n1 2\n3 4\n\n\n", -1, -1, 1, 2, 2},
        {"leading blanks on data lines", "h\n   1 2\n  3 4\n", -1, -1, 1, 2, 2},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::writeFixture("reader.txt", c.content);
        FileReader reader;
        reader.readFile(path, c.header, c.columns, std::ios_base::binary);
        EXPECT_EQ(reader.headerLines.size(), c.headerLines);
        ASSERT_EQ(reader.columns.size(), c.keptColumns);
        for (const auto& column : reader.columns)
            EXPECT_EQ(column.size(), c.rows);
    }
}

TEST(FileReader, KeepsValuesInColumnOrder) {
    const std::string path = test::writeFixture("values.txt", "# title\n1 2.5 -3e2\n4 5 6\n");
    FileReader reader;
    reader.readFile(path, -1, -1, std::nullopt);
    ASSERT_EQ(reader.headerLines, std::vector<std::string>{"# title"});
    EXPECT_EQ(reader.columns[0], (std::vector<double>{1, 4}));
    EXPECT_EQ(reader.columns[1], (std::vector<double>{2.5, 5}));
    EXPECT_EQ(reader.columns[2], (std::vector<double>{-300, 6}));
    std::ostringstream out;
    // Writing the reader out puts the header first, then one line per row with a blank after every
    // number, the last one included. The value read as -3e2 is printed as -300.
    out << reader;
    EXPECT_EQ(out.str(), "# title\n1 2.5 -300 \n4 5 6 \n");
}

TEST(FileReader, ReportsBadDataWithLineNumberAndPath) {
    struct Case {
        const char* name;
        std::string content;
        int columns;
        std::string message;
    };
    const Case cases[] = {
        {"glued characters", "h\n1 2\n3 1.5x\n", -1,
         "file format error: line 3: data must contain only numbers"},
        {"word", "h\n1 2\nab 4\n", -1, "file format error: line 3: data must contain only numbers"},
        {"too few numbers", "h\n1 2 3\n4 5\n", -1,
         "file format error: line 3: data must contain only numbers"},
        {"blank line between data", "h\n1 2\n\n3 4\n", -1,
         "file format error: line 3: data must contain only numbers"},
        {"blank run then data names its first line", "h\n1 2\n\n \n3 4\n", -1,
         "file format error: line 3: data must contain only numbers"},
        {"too many columns asked", "h\n1 2\n", 3, "fileReader: Numbers of column asked too big"},
        // Lines of 30 000 digits once overflowed the stack inside the regex matcher.
        {"data line of 30000 digits", "h\n1 2\n" + std::string(30000, '7') + "\n", -1,
         "file format error: line 3: the line is longer than 4096 characters"},
        {"first line of 30000 digits", std::string(30000, '7') + "\n", -1,
         "file format error: line 1: the line is longer than 4096 characters"},
        {"header line of 30000 blanks", "h\n" + std::string(30000, ' ') + "x\n1 2\n", -1,
         "file format error: line 2: the line is longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::writeFixture("bad.txt", c.content);
        FileReader reader;
        try {
            reader.readFile(path, -1, c.columns, std::ios_base::binary);
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the
            // test and skip the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "In the file '" + path + "' : " + c.message);
        }
    }
}

TEST(FileReader, AcceptsLinesUpToTheLengthBound) {
    std::string row;
    // Fills the row to the bound exactly. For 4096 characters that is 2048 times "1 ", hence 2048
    // columns; the resize below adds a blank only if the bound is odd.
    while (row.size() + 2 <= internal::kMaxTextLineLength)
        row += "1 ";
    row.resize(internal::kMaxTextLineLength, ' ');
    const std::string path = test::writeFixture("long.txt", "h\n" + row + "\n" + row + "\n");
    FileReader reader;
    reader.readFile(path, -1, -1, std::ios_base::binary);
    EXPECT_EQ(reader.columns.size(), internal::kMaxTextLineLength / 2);
    EXPECT_EQ(reader.columns.back().size(), 2u);
}

// The scanners must decide what the regexes they replace decide; the regexes
// are run here only on short lines.
TEST(FileReader, ScannersAgreeWithTheRegexes) {
    // Serves only as the holder of the two regexes.
    const FileReader reader;
    const char* const lines[] = {
        "",      " ",      "1",   "-1",    "+1.5",    "1.",    ".5",  "1e5",       "1e",       "1e+",
        "1E-07", "1.5e3x", "1 2", "1  2 ", " 1\t2\r", "1,2",   "1-2", "1.2.3",     "a1",       "x 1",
        "1 x",   "--1",    "+-1", "1 +",   "12e3.4",  "\v1\f", "1\n", "2e5 3e-2 ", "abc12def", "- 1"};
    for (const char* line : lines) {
        SCOPED_TRACE(std::string("line '") + line + "'");
        EXPECT_EQ(internal::isNumberLine(line), std::regex_match(line, reader.dataLineRegex));
        // Compared for lines that are not number lines too, such as "abc12def" or "1.2.3", so the
        // count must agree with the regex on mixed text as well.
        EXPECT_EQ(internal::countNumbers(line), reader.getNbrOfColumn(line, reader.numberRegex));
    }
}

// Only the start of the message is compared, since rfind with position 0 matches nowhere else; the
// reason after the last colon is left open.
TEST(FileReader, MissingFileIsAnIoError) {
    FileReader reader;
    try {
        reader.readFile("/nonexistent/file.txt", -1, -1, std::ios_base::binary);
        FAIL();
    } catch (const internal::IORecusiveError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Open data, of the file: '/nonexistent/file.txt', fails : ", 0),
                  0u);
    }
}

TEST(FileReader, PushBackAppendsFromRow) {
    FileReader a;
    FileReader b;
    std::istringstream sa("1 10\n2 20\n");
    std::istringstream sb("3 30\n4 40\n5 50\n");
    a.readStream(sa, -1, -1);
    b.readStream(sb, -1, -1);
    // Row 1 of b is its second row, so 4 and 5 are appended and 3 is left out.
    a.pushBack(b, 1);
    EXPECT_EQ(a.columns[0], (std::vector<double>{1, 2, 4, 5}));
    EXPECT_EQ(a.columns[1], (std::vector<double>{10, 20, 40, 50}));
    a.pushBack(b, 7); // past the end: nothing
    EXPECT_EQ(a.columns[0].size(), 4u);

    FileReader narrow;
    std::istringstream sn("1\n");
    narrow.readStream(sn, -1, -1);
    // One column cannot take rows of two columns, and the mismatch is an exception, not a partial
    // append.
    EXPECT_THROW(narrow.pushBack(b, 0), std::out_of_range);
}

TEST(FileReaderEOP, ReadsC04FixtureAndDatesRows) {
    const std::string path = test::writeFixture(
        "c04.txt", c04Header(kTitle) + c04Row(2016, 12, 31, 57753, 0.4) + c04Row(2017, 1, 1, 57754, 0.6));
    FileReaderEOP eop;
    eop.readFile(path, -1, -1);
    ASSERT_EQ(eop.dates.size(), 2u);
    EXPECT_EQ(eop.dates[1], GregorianCalendarDate<UTC>(2017, 1, 1, 0, 0, 0.0, UTC()));
    // Four for the date and MJD, six values and six errors.
    EXPECT_EQ(eop.reader.columns.size(), 16u);
    EXPECT_DOUBLE_EQ(eop.reader.columns[EOPUT1mUTC][1], 0.6);
}

TEST(FileReaderEOP, HeaderChecks) {
    std::string dYtitle = kTitle;
    // Changes the thirteenth title, so the header has dY Err twice. The first case expects both
    // spellings to load.
    dYtitle.replace(dYtitle.find("dX Err"), 6, "dY Err");
    std::string noLod = kTitle;
    noLod.replace(noLod.find("LOD "), 4, "    ");
    std::string twoBlanks = kTitle;
    twoBlanks.replace(twoBlanks.find("x Err"), 5, "x  Err");
    const std::string row = c04Row(2000, 1, 1, 51544, 0.3);
    struct Case {
        const char* name;
        std::string content;
        std::string error; // empty: loads
    };
    // The cases fix how loosely titles are matched. Case is ignored and blanks between titles may
    // be missing, but exactly one blank must stand before Err and nothing but white space may
    // follow the last title. The (0h UTC) line may be followed directly by data or by one blank
    // line; a further text line counts as data and is refused.
    const Case cases[] = {
        {"thirteenth title dY Err", c04Header(dYtitle) + row, ""},
        {"LOD missing", c04Header(noLod) + row, "file format error: column order have changed"},
        {"titles run together in lower case",
         c04Header("datemjdxyut1-utclodDXdyx erry errut1-utc errlod errdy errdy err") + row, ""},
        {"two blanks before Err", c04Header(twoBlanks) + row, "file format error: column order have changed"},
        {"text after the last title", c04Header(kTitle + " x") + row,
         "file format error: column order have changed"},
        {"no (0h UTC)", kTitle + "\nxx\n\n" + row, "file format error: (0h UTC) not found"},
        {"(0h UTC) is the last header line", "x\n" + kTitle + "\n  (0h utc)\n" + row, ""},
        {"two lines after (0h UTC)", "x\n" + kTitle + "\n (0h UTC)\n\nnot blank\n" + row,
         "file format error: line 5: data must contain only numbers"},
        {"carriage returns", "x\r\n" + kTitle + "\r\n (0h UTC)\r\n\r\n" + row, ""},
        {"trailing empty line", c04Header(kTitle) + row + "\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::writeFixture("c04check.txt", c.content);
        FileReaderEOP eop;
        if (c.error.empty()) {
            EXPECT_NO_THROW(eop.readFile(path, -1, -1));
            continue;
        }
        // A column order error also prints the expected and found titles to standard output. The
        // capture starts after the loading cases have left through continue, so each one is
        // matched by a GetCapturedStdout; googletest allows one capture at a time.
        testing::internal::CaptureStdout();
        try {
            eop.readFile(path, -1, -1);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The whole text is compared, and these errors do not name the file, unlike the date
            // errors tested further down.
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.error.find("column order") != std::string::npos) {
            EXPECT_NE(out.find("Excepted:      Date     MJD     x"), std::string::npos) << out;
            EXPECT_NE(out.find("\nFound: "), std::string::npos);
        }
    }
}

// Rows out of order gave UT1-TT wrong by up to 35 s, a repeated row NaN.
TEST(FileReaderEOP, RefusesRowsOutOfDateOrder) {
    const std::string a = c04Row(2017, 1, 1, 57754, 0.6);
    const std::string b = c04Row(2017, 1, 2, 57755, 0.5);
    const std::string c = c04Row(2017, 1, 3, 57756, 0.4);
    struct Case {
        const char* name;
        std::string rows;
        std::string error; // empty: loads
    };
    // c04Header has 7 lines: the first row is line 8.
    const Case cases[] = {
        {"increasing", a + b + c, ""},
        {"swapped rows", a + c + b, "line 10: the date 2017-01-02 does not follow the date 2017-01-03"},
        {"repeated row", a + b + b + c, "line 10: the date 2017-01-02 does not follow the date 2017-01-02"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = test::writeFixture("c04order.txt", c04Header(kTitle) + k.rows);
        FileReaderEOP eop;
        if (k.error.empty()) {
            EXPECT_NO_THROW(eop.readFile(path, -1, -1));
            continue;
        }
        try {
            eop.readFile(path, -1, -1);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "In the file '" + path + "' : file format error: " + k.error +
                          " of the line before (the rows must be in increasing date order)");
        }
    }
}

// A year, month or day beyond the range of int was cast to int (undefined behaviour, found by fuzzing): the
// row is refused with its line, column and value; a value that truncates into the range is read as before.
TEST(FileReaderEOP, RefusesDateColumnsOutOfTheRangeOfInt) {
    const std::string before = c04Row(2017, 1, 1, 57754, 0.6);
    // A row whose date fields are the given texts, the other columns those of c04Row.
    auto dateRow = [](const std::string& year, const std::string& month, const std::string& day) {
        // Takes the date as text because c04Row accepts only int and could not write 2.3e12 or
        // 1.5. Everything from the two blanks before the MJD onwards is kept.
        const std::string row = c04Row(2017, 1, 2, 57755, 0.5);
        return year + "   " + month + "   " + day + row.substr(row.find("  57755"));
    };
    struct Case {
        const char* name;
        std::string row;
        std::string error; // empty: loads; otherwise what follows "line 9: the "
    };
    const std::string range = ", outside the range -2147483648 to 2147483647 of a date field";
    // The limits are tried one step outside: 2147483648 and -2147483649. Columns are checked from
    // left to right, so 3e9 4e9 5e9 reports the year alone. In the last case 2017.9, 1.5 and 2.99
    // truncate to 2017-01-02, which still follows the first row.
    const Case cases[] = {
        {"year 2.3e12", dateRow("2.3e12", "1", "2"), "year in column 1 is 2.3e+12" + range},
        {"month 1.962e160", dateRow("2017", "1.962e160", "2"), "month in column 2 is 1.962e+160" + range},
        {"day 2.40033e9", dateRow("2017", "1", "2.40033e9"), "day in column 3 is 2400330000" + range},
        {"negative year", dateRow("-2.3e12", "1", "2"), "year in column 1 is -2.3e+12" + range},
        {"negative day just past the range", dateRow("2017", "1", "-2147483649"),
         "day in column 3 is -2147483649" + range},
        {"month just past the range", dateRow("2017", "2147483648", "2"),
         "month in column 2 is 2147483648" + range},
        {"the first bad column is named", dateRow("3e9", "4e9", "5e9"), "year in column 1 is 3e+09" + range},
        {"values truncated into a date", dateRow("2017.9", "1.5", "2.99"), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = test::writeFixture("c04range.txt", c04Header(kTitle) + before + k.row);
        FileReaderEOP eop;
        if (k.error.empty()) {
            // An ASSERT, because dates.back() on an empty vector is undefined if the read failed.
            ASSERT_NO_THROW(eop.readFile(path, -1, -1));
            EXPECT_EQ(eop.dates.back(), GregorianCalendarDate<UTC>(2017, 1, 2, 0, 0, 0.0, UTC()));
            continue;
        }
        // c04Header has 7 lines: the second row is line 9.
        EXPECT_EQ(test::messageOf<std::runtime_error>([&] { eop.readFile(path, -1, -1); }),
                  "In the file '" + path + "' : file format error: line 9: the " + k.error);
    }

    // Columns filled by hand may hold NaN, which no file can: the same refusal, without a file, and the dates
    // computed before stay.
    FileReaderEOP eop;
    eop.reader.columns = {{2017.0, 2017.0}, {1.0, 1.0}, {1.0, 2.0}};
    eop.computeEopDateColsToCalendarDate();
    ASSERT_EQ(eop.dates.size(), 2u);
    // Every ordered comparison with NaN is false, so a check written only as "below the lowest or
    // above the highest" would let it through to the cast.
    eop.reader.columns[EOPMonth][1] = std::nan("");
    EXPECT_EQ(test::messageOf<std::runtime_error>([&] { eop.computeEopDateColsToCalendarDate(); }),
              "file format error: line 2: the month in column 2 is nan" + range);
    EXPECT_EQ(eop.dates.size(), 2u);
}

// A row in the range of int that is no date (a month of 13, a day of 32 or 10^9, a year of 2147483647) was
// read, and the table then failed when the leap-second model dated it, with a logic error "Internal error
// (TAImUTC_SOFA::computeModel): vantis::dat(Oh) returns -3" that named no file nor line. Such a row is
// refused by the reader, with its line, column and value; the rows it keeps are all dated by that model.
TEST(FileReaderEOP, RefusesRowsThatAreNoCalendarDate) {
    auto dateRow = [](const std::string& year, const std::string& month, const std::string& day) {
        // The MJD stays 57755 whatever the date, so the cases that load also show that the reader
        // does not compare the two.
        const std::string row = c04Row(2017, 1, 2, 57755, 0.5);
        return year + "   " + month + "   " + day + row.substr(row.find("  57755"));
    };
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        std::string error; // empty: loads; otherwise what follows "line 8: the "
    };
    const std::string years = ", outside the years -4799 to 2733193 of the time models";
    const std::string months = ", not a month of the calendar (1 to 12)";
    // The value is truncated before it is judged but shown as read: 12.9 passes as December, while
    // 0.5 becomes month 0 and is reported as 0.5. Year, month and day are checked in that order,
    // so 1e7 13 32 names the year. 1900 has no 29 February, being divisible by 100 but not by 400,
    // and 2000 has one. Both year limits are tried on each side.
    const Case cases[] = {
        {"2017", "13", "1", "month in column 2 is 13" + months},
        {"2017", "0", "1", "month in column 2 is 0" + months},
        {"2017", "0.5", "1", "month in column 2 is 0.5" + months},
        {"2017", "-1", "1", "month in column 2 is -1" + months},
        {"2017", "12.9", "31", ""},
        {"2017", "1", "32", "day in column 3 is 32, not a day of 2017-01 (1 to 31)"},
        {"2017", "1", "0", "day in column 3 is 0, not a day of 2017-01 (1 to 31)"},
        {"2017", "1", "1e9", "day in column 3 is 1e+09, not a day of 2017-01 (1 to 31)"},
        {"2017", "4", "31", "day in column 3 is 31, not a day of 2017-04 (1 to 30)"},
        {"2017", "2", "29", "day in column 3 is 29, not a day of 2017-02 (1 to 28)"},
        {"1900", "2", "29", "day in column 3 is 29, not a day of 1900-02 (1 to 28)"},
        {"2016", "2", "29", ""},
        {"2000", "2", "29", ""},
        {"2147483647", "1", "1", "year in column 1 is 2147483647" + years},
        {"-2147483647", "1", "1", "year in column 1 is -2147483647" + years},
        {"-2147483648", "1", "1", "year in column 1 is -2147483648" + years},
        {"-4800", "12", "31", "year in column 1 is -4800" + years},
        {"-4799", "1", "1", ""},
        {"2733193", "12", "31", ""},
        {"2733194", "1", "1", "year in column 1 is 2733194" + years},
        {"-4799", "-3", "-5", "month in column 2 is -3" + months},
        {"1e7", "13", "32", "year in column 1 is 1e+07" + years},
    };
    for (const Case& k : cases) {
        const std::string label = std::string(k.year) + " " + k.month + " " + k.day;
        SCOPED_TRACE(label);
        // A single row, so the check on date order has no earlier row to compare and cannot hide
        // the calendar error.
        const std::string path =
            test::writeFixture("c04calendar.txt", c04Header(kTitle) + dateRow(k.year, k.month, k.day));
        FileReaderEOP eop;
        if (k.error.empty()) {
            ASSERT_NO_THROW(eop.readFile(path, -1, -1));
            ASSERT_EQ(eop.dates.size(), 1u);
            // Loading alone is not enough: the years -4799 and 2733193 must also be accepted when
            // the evaluator is built from the table, or the limits of the reader would be too
            // wide.
            EXPECT_NO_THROW(EopTableEvaluator(nullptr, eop)) << "the leap-second model dates the row";
            continue;
        }
        // c04Header has 7 lines: the row is line 8.
        EXPECT_EQ(test::messageOf<std::runtime_error>([&] { eop.readFile(path, -1, -1); }),
                  "In the file '" + path + "' : file format error: line 8: the " + k.error);
        EXPECT_TRUE(eop.dates.empty());
    }
}

// The titles do not match, so two lines are printed. The first is "Excepted: ", 10 characters,
// plus the 133 of the expected titles, 143 in all; the second shows nothing after "Found: ".
TEST(FileReaderEOP, ExpectedTitleLineHas133Characters) {
    const std::string path = test::writeFixture("c04nolod.txt", "x\n Date MJD\n (0h UTC)\n\n1 2 3\n");
    FileReaderEOP eop;
    testing::internal::CaptureStdout();
    EXPECT_THROW(eop.readFile(path, -1, -1), std::runtime_error);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string first = out.substr(0, out.find('\n'));
    EXPECT_EQ(first.size(), std::string("Excepted: ").size() + 133u);
    EXPECT_EQ(out.substr(out.find('\n') + 1), "Found: \n");
}

// The titles pass, but without data there are no columns to take dates from. The error is
// std::out_of_range, a logic_error, so a caller that catches only std::runtime_error does not see
// it.
TEST(FileReaderEOP, HeaderWithoutDataFailsOnColumns) {
    const std::string path = test::writeFixture("c04empty.txt", c04Header(kTitle));
    FileReaderEOP eop;
    EXPECT_THROW(eop.readFile(path, -1, -1), std::out_of_range);
}

TEST(FileReaderEOP, RealC04File) {
    FileReaderEOP eop;
    eop.readFile(test::dataPath("eop/eopc04_IAU2000.62-now"), -1, -1);
    // From 1962-01-01 to 2022-11-29 there are 22248 days counting both ends. As the dates strictly
    // increase, this size means that no day is missing.
    ASSERT_EQ(eop.dates.size(), 22248u);
    EXPECT_EQ(eop.reader.headerLines.size(), 14u);
    EXPECT_EQ(eop.dates.front(), GregorianCalendarDate<UTC>(1962, 1, 1, 0, 0, 0.0, UTC()));
    EXPECT_EQ(eop.dates.back(), GregorianCalendarDate<UTC>(2022, 11, 29, 0, 0, 0.0, UTC()));
    EXPECT_DOUBLE_EQ(eop.reader.columns[EOPUT1mUTC].back(), -0.0192085);
    EXPECT_DOUBLE_EQ(eop.reader.columns[EOPdY].back(), -0.000070);
}

} // namespace
} // namespace orvel
