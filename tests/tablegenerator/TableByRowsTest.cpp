// A table computed and written by pieces of rows gives the very text of the
// table computed whole; the refusal of a table computed whole that would hold
// too many cells; a "JulianDayInteger" table off 12h refused at its first date,
// before its date column.

#include "PositionTablesSupport.h"

#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/TableGenerator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace orvel {
namespace {

using test::de405Engine;
using test::de405LibraryText;
using test::sourceDir;

// Members of a JSON object without the outer braces or a final comma, since request() adds both.
// Every request of these tests carries the same models.
const char* const kModels = R"("defaultModels": ["Aberration-LightTime-Newton",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
    "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-EOPUT1mUTC",
    "TimeScale-TAImUTC-SOFA", "AirMass-Pickering2002",
    "Refraction-SOFA", "EquationOfTime-Hughes1989"], "aliasModels": {})";

// Joins three fragments into one JSON object. Each must be a list of members without enclosing
// braces or a trailing comma, for example "startDate": {...}, "countStep": 9.
std::string request(const std::string& dates, const std::string& table) {
    return std::string("{") + kModels + ", " + dates + ", " + table + "}";
}

// A reader is built for each call, so no run depends on what an earlier one read. The two options
// have to render values as computeWholeTableJson does, because the texts are compared byte for
// byte. A rowsPerPiece of 0 asks for the table whole.
std::string byPieces(const std::string& text, std::size_t rowsPerPiece) {
    ConfigReader reader = test::makeRequestReader(text, de405LibraryText(), sourceDir());
    FormatTableTextJsonOptions options;
    options.setStringify(true).setInvalidAsNullValue(false);
    std::ostringstream out;
    writeTableJson(out, options, de405Engine(), reader, rowsPerPiece);
    return out.str();
}

// The reference text for byPieces(), made from the same request, library and source folder but
// through the road that computes all rows at once.
std::string whole(const std::string& text) {
    ConfigReader reader = test::makeRequestReader(text, de405LibraryText(), sourceDir());
    return test::computeWholeTableJson(de405Engine(), reader);
}

// The computed text is dropped and only the message matters. A request that is accepted gives "no
// exception", so a missing refusal shows up as a plain mismatch in the caller's EXPECT_EQ.
std::string errorOf(const std::string& text) {
    try {
        whole(text);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no exception";
}

// Opens a "content" element and must be followed by a comma and its "output" member. Body 399 is
// the Earth.
const char* const kParis = R"("frame": "LocalCelestiodeticENU", "observer": {"body": 399,
    "longitude": "2.3522", "latitude": "48.8566", "altitude": "0.035", "celestiodeticFrame": "WGS84"})";

TEST(TableByRows, PiecesGiveTheTextOfTheWholeTable) {
    // Nine rows from 28 December to 5 January. Starting at 12h TT with a step of one day keeps
    // each row at noon, which "JulianDayInteger" requires. In pieces of 3 the year changes inside
    // the second piece (31 December, 1 and 2 January), so the day of the year restarts there.
    const std::string noonDays = R"("startDate": {"value": "2023-12-28T12:00:00", "unit": "Iso8601",
        "timescale": "TT"}, "step": {"value": 1, "unit": "Day"}, "countStep": 9, "outputFormat": {"date": "YMDhms"})";
    // Ten rows, from 02:00 to 03:03 UTC. Pieces of 3 split them as 3, 3, 3 and 1, so the last
    // piece is a short one.
    const std::string minutesUtc = R"("startDate": {"value": "2024-03-20T02:00:00", "unit": "Iso8601",
        "timescale": "UTC"}, "step": {"value": 7, "unit": "Minute"}, "countStep": 10,
        "outputFormat": {"date": "Iso8601"})";
    // The number of rows follows from an end date here instead of a count. With both ends
    // included, 30 December to 9 January gives 11 rows, split by 3 as 3, 3, 3 and 2.
    const std::string daysUtcGregorian =
        R"("startDate": {"value": "2024 12 30 23 59 30", "unit": "GregorianDate",
        "timescale": "UTC"}, "endDate": {"value": "2025 1 9 23 59 30", "unit": "GregorianDate", "timescale": "UTC"},
        "step": {"value": 1, "unit": "Day"}, "outputFormat": {"date": "GregorianDate"})";
    // Ten hourly rows from 2000-01-01 12h TDB, shared by the cases on Mars, on the Earth's
    // rotation and on the output that is not computed date by date.
    const std::string hoursTdb = R"("startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TDB"},
        "step": {"value": 1, "unit": "Hour"}, "countStep": 10, "outputFormat": {"date": "JD"})";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"calendar tables, one in an offset time scale",
         request(noonDays, R"("table": {"content": [{"output": [{"type": "DayOfWeek"},
             {"type": "DayOfYear", "timescale": "UTC+01:00"}, {"type": "JulianDayInteger"}]}]})")},
        {"the Sun's azimuth and elevation from Paris",
         request(minutesUtc, std::string(R"("table": {"id": [10], "content": [{)") + kParis +
                                 R"(, "output": [{"type": "PosAzEl"}, {"type": "EquationOfTime"}]}]})")},
        {"the Moon's apparent place in sexagesimal units, UTC dates",
         request(daysUtcGregorian,
                 R"("table": {"id": [301], "content": [{"frame": "TrueOfDate", "observer": 399,
             "output": [{"type": "PosLonLatDist", "unit": ["HMS24", "DMS180", "AU"],
             "format": ["%3dh %2dm %5.2fs    ", "%+4dd %2dm %5.2fs    ", "%16.13fN "]}]}]})")},
        {"two parts, cartesian and spherical places of Mars",
         request(hoursTdb, R"("table": {"id": [4], "content": [{"frame": "GCRF", "observer": 399,
             "output": [{"type": "PosCartesian"}]}, {"frame": "GCRF", "observer": 10,
             "output": [{"type": "PosLonLat", "unit": ["Deg360", "Deg180"]}]}]})")},
        {"the quantities of the Earth's rotation and of time",
         request(hoursTdb, R"("table": {"content": [{"output": [{"type": "EarthRotationAngle"},
             {"type": "EquationOfTheEquinoxes"}, {"type": "EquationOfTheOrigins"},
             {"type": "GreenwichApparentSiderealTime"}, {"type": "GreenwichMeanSiderealTime"}]}]})")},
        {"the quantities of the Moon seen from Paris",
         request(minutesUtc,
                 std::string(R"("table": {"id": [301], "content": [{)") + kParis +
                     R"(, "output": [{"type": "Elongation", "reference": 10}, {"type": "Constellation"},
             {"type": "AngularDiameter"}, {"type": "AngularRadius"}, {"type": "EquatorialHorizontalParallax"},
             {"type": "IlluminatedFraction"}, {"type": "Phase"}, {"type": "LightTime"},
             {"type": "ZenithDistance"}, {"type": "AirMass"},
             {"type": "LocalApparentSiderealTime"}]}]})")},
        {"an output not computed date by date: the table is computed whole",
         request(hoursTdb, R"("table": {"id": [4], "content": [{"frame": "GCRF", "observer": 399,
             "output": [{"type": "PosLonLat"}, {"type": "DirectionOfElongation", "reference": 10}]}]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expected = whole(c.text);
        // Two texts that are both empty or cut short would also be equal, so the length is checked
        // before any comparison. A failure here leaves the test at once and the later cases are
        // not run.
        ASSERT_GT(expected.size(), 600u);
        EXPECT_EQ(byPieces(c.text, 3), expected);
        // With one row in each piece, every boundary between rows is also a boundary between
        // pieces, so a separator lost or doubled at a join would show at each row.
        EXPECT_EQ(byPieces(c.text, 1), expected);
        EXPECT_EQ(byPieces(c.text, 0), expected) << "0: the table whole";
        EXPECT_EQ(byPieces(c.text, TableGenerator::kRowsPerPiece), expected);
    }
}

TEST(TableByRows, TableComputedWholeOfTooManyCellsIsRefusedNamingRowsColumnsAndBound) {
    // 2,500,001 row dates of the date column and two elongation columns: 7,500,003 cells. A count is
    // refused before any date is built, a range up to an end date once its row dates are known; both
    // before any column is built.
    const std::string outputs = R"("table": {"id": [4], "content": [{"frame": "GCRF",
        "observer": 399, "output": [{"type": "Elongation", "reference": 10},
        {"type": "Elongation", "reference": 10}]}]})";
    const std::string dates = R"("startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"},
        "step": {"value": 1, "unit": "Second"}, "countStep": 2500001, "outputFormat": {"date": "JD"})";
    // The range gives the same size as the count above: 4951545 - 2451545 = 2,500,000 steps of one
    // day, plus the first date, is 2,500,001 rows. The same message therefore fits both.
    const std::string upToEnd = R"("startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"},
        "endDate": {"value": "4951545.0", "unit": "JD", "timescale": "TT"}, "step": {"value": 1, "unit": "Day"},
        "outputFormat": {"date": "JD"})";
    const char* const message =
        "A table may not hold more than 5000000 cells (requested: 2500001 rows of 3 columns)";
    EXPECT_EQ(errorOf(request(dates, outputs)), message);
    EXPECT_EQ(errorOf(request(upToEnd, outputs)), message);
    // Before any date: dates that could not be built ("JD is not supported in UTC") are not read.
    std::string unbuildable = dates;
    // "TT" with its quotes is four characters and occurs once in `dates`. If that text changes so
    // that find() has no match, replace() throws std::out_of_range.
    unbuildable.replace(unbuildable.find("\"TT\""), 4, "\"UTC\"");
    EXPECT_EQ(errorOf(request(unbuildable, outputs)), message);

    // The same dates with per-date outputs are computed by pieces, and the bound does not apply.
    const std::string perDate = request(dates, R"("table": {"content": [{"output": [{"type": "DayOfWeek"},
        {"type": "DayOfYear"}]}]})");
    ConfigReader reader = test::makeRequestReader(perDate, de405LibraryText(), sourceDir());
    std::size_t rows = 0, pieces = 0;
    // Pieces of at most 1,000,000 rows split 2,500,001 into 1,000,000, 1,000,000 and 500,001,
    // hence three calls. The last argument of the callback is the row count of the whole table,
    // not of the piece, so each call stores the same value in `rows`.
    TableGenerator::computeByRows(
        de405Engine(), reader, 1000000,
        [&](const TableGenerator::Result& piece, std::size_t, std::size_t totalRows) {
            rows = totalRows;
            ++pieces;
            EXPECT_LE(piece.columns.at(0).size(), 1000000u);
        });
    EXPECT_EQ(rows, 2500001u);
    EXPECT_EQ(pieces, 3u);
}

TEST(TableByRows, JulianDayNumbersOffNoonAreRefusedAtTheFirstDateBeforeAnyColumn) {
    const std::string jdi = R"("table": {"content": [{"output": [{"type": "DayOfYear", "timescale": "UT1"},
        {"type": "JulianDayInteger"}]}]})";
    // The differences are counted in TT. 00:00 UTC in 2024 is 00:01:09.184 TT, and 69.184 - 43200
    // = -43130.816 seconds. Julian date 2451545.25 is 18:00 TT, six hours or 21600 seconds after
    // noon, while the second date of that set is at noon. 12:00 UTC is 69.184 seconds past noon
    // TT, which is near enough to be accepted, so that request reaches the error of its date
    // column.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        // The date column would refuse Julian days in UTC, and the "DayOfYear" output the scale UT1:
        // the first date off 12h is told first.
        {"a range, 00:00 UTC",
         request(R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "UTC"},
             "step": {"value": 1, "unit": "Day"}, "countStep": 5, "outputFormat": {"date": "JD"})",
                 jdi),
         "'type' :'JulianDayInteger' should be called at time 12h - Difference to 12h :-43130.816000 "
         "seconds"},
        {"a set, 18:00 TT",
         request(R"("setDate": {"value": ["2451545.25", "2451546.0"], "unit": "JD", "timescale": "TT"},
             "outputFormat": {"date": "JD"})",
                 jdi),
         "'type' :'JulianDayInteger' should be called at time 12h - Difference to 12h :21600.000000 seconds"},
        // At 12h, the table goes on and fails where it failed before: the date column's "JD" in UTC.
        {"a range at 12:00 UTC",
         request(R"("startDate": {"value": "2024-01-01T12:00:00", "unit": "Iso8601", "timescale": "UTC"},
             "step": {"value": 1, "unit": "Day"}, "countStep": 5, "outputFormat": {"date": "JD"})",
                 jdi),
         "Julian Date may not be expressed in UTC (leap-second problem) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.text), c.message);
    }
}

// A stream that takes `room` bytes and refuses the rest, as a full disk or a closed pipe does.
class RefusingBuffer : public std::streambuf {
public:
    // No put area is set, so each character written goes through overflow() and `room` is an exact
    // count of bytes.
    explicit RefusingBuffer(std::size_t room) : room_(room) {}

protected:
    // Returning eof tells the stream that the character was not taken, and the stream then enters
    // a failed state. Testing for zero before the decrement keeps the unsigned count from wrapping
    // round, so once full the buffer goes on refusing.
    int_type overflow(int_type c) override {
        if (room_ == 0 || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        --room_;
        return c;
    }

private:
    // Bytes that can still be taken. It only goes down.
    std::size_t room_;
};

// A table cut by its stream once came back as if written whole.
TEST(TableByRows, AStreamThatRefusesAPieceFailsTheTable) {
    const std::string days = request(R"("startDate": {"value": "2023-12-28T12:00:00", "unit": "Iso8601",
        "timescale": "TT"}, "step": {"value": 1, "unit": "Day"}, "countStep": 9, "outputFormat": {"date": "YMDhms"})",
                                     R"("table": {"content": [{"output": [{"type": "DayOfWeek"}]}]})");
    // The length of the complete text, from a run that is not cut, fixes where the streams below
    // stop.
    const std::size_t length = byPieces(days, 3).size();
    // The cuts fall at the first byte, in the middle and at the very last byte. With length - 1
    // everything but one character is taken, so the failure can only be noticed once the end of
    // the text has been written.
    for (const std::size_t room : {std::size_t(0), length / 2, length - 1}) {
        ConfigReader reader = test::makeRequestReader(days, de405LibraryText(), sourceDir());
        FormatTableTextJsonOptions options;
        options.setStringify(true).setInvalidAsNullValue(false);
        RefusingBuffer buffer(room);
        // Exceptions are not enabled on this stream, so a refused byte only sets its state. The
        // error expected below has to come from writeTableJson looking at that state.
        std::ostream out(&buffer);
        try {
            // Nine rows by 3 make three pieces. A normal return means the cut went unnoticed, and
            // the next line reports it with the number of bytes taken.
            writeTableJson(out, options, de405Engine(), reader, 3);
            ADD_FAILURE() << room << " bytes of " << length << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The table's JSON text could not be written whole: its stream failed");
        }
    }
}

} // namespace
} // namespace orvel
