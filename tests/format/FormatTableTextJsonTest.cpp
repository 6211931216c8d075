// The JSON table writer: the worked example byte for byte in its three option
// sets, the gathered layout, hidden fields, names and their failures, the
// escaping of every string, bare values that are not JSON numbers, rounding at
// the last printed field against round-half-away-from-zero, and the number
// test of a column. Every document written is parsed back by JsonCpp in
// strict mode.

#include "orvel/format/FormatTableTextJson.h"
#include "orvel/format/TableCellJson.h"

#include <json/reader.h>
#include <json/value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

using tablegenerator::ResultCell;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ResultCell utcDate(int day) {
    return ResultCell(Date(GregorianCalendarDate<UTC>(2024, 3, day, 0, 0, 0.0, UTC{})));
}

// The table of the worked example: dates of 2024 March 20 and 21 and two elongations.
TableGenerator::Result workedExample() {
    // The outer list of columns goes by column and the inner one by row. Formats have one list per
    // column, with one entry for each printed field.
    TableGenerator::Result r;
    r.timescales = {"UTC"};
    r.types = {"Date", "Elongation"};
    r.names = {"Date", "Elongation"};
    r.units = {"GregorianCalendarDate", "Deg"};
    r.formats = {{"%4dY-%02dM-%02dD %02dh:%02dm:%02.0fs"}, {"%11.6fN"}};
    r.columns = {{utcDate(20), utcDate(21)}, {ResultCell(47.1234564), ResultCell(kNaN)}};
    // UTC dates are rounded only with a TAI-UTC model; the example prints them as they are.
    r.roundFlags = {0, 1};
    // One cell per column. The NaN elongation of the second row is the value that the tests expect
    // to see as an empty string or as null.
    r.invalidCells = {utcDate(1), ResultCell(kNaN)};
    r.hasDate = true;
    return r;
}

std::string write(const TableGenerator::Result& r, const FormatTableTextJsonOptions& options) {
    std::ostringstream out;
    out << FormatTableTextJson(options, r);
    return out.str();
}

// Strict RFC 8259 parsing: no comments, no trailing commas, one root, no special floats.
Json::Value parseStrict(const std::string& text) {
    // Strict mode makes the parser the judge of validity: a document that merely looks right but
    // has a bare nan or a stray comma fails here.
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // A non-fatal check, because the fatal assertions of GoogleTest return without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors << "\n" << text;
    return root;
}

// A table of one column "X" holding the cell once (and as its invalid cell).
TableGenerator::Result oneCell(const char* format, const ResultCell& cell, int round) {
    TableGenerator::Result r;
    r.timescales = {"TT"};
    r.types = {"X"};
    r.names = {"X"};
    r.units = {"u"};
    r.formats = {{format}};
    r.columns = {{cell}};
    r.roundFlags = {round};
    // Finite cells are still expected to be printed by the tests that use this table, so being
    // equal to the invalid cell does not by itself make a value invalid.
    r.invalidCells = {cell};
    return r;
}

// Differs from the defaults only in that invalid cells are written as empty strings instead of
// null.
FormatTableTextJsonOptions desktopOptions() {
    return FormatTableTextJsonOptions().setStringify(true).setInvalidAsNullValue(false);
}

TEST(FormatTableTextJson, OptionsDefaultsAndTheDesktopChain) {
    const FormatTableTextJsonOptions o;
    EXPECT_TRUE(o.printTimescale);
    EXPECT_TRUE(o.printTypes);
    EXPECT_TRUE(o.stringify);
    EXPECT_TRUE(o.invalidAsNullValue);
    EXPECT_FALSE(o.gathered);
    EXPECT_FALSE(o.columnNames);
    const FormatTableTextJsonOptions d = desktopOptions();
    EXPECT_TRUE(d.stringify);
    EXPECT_FALSE(d.invalidAsNullValue);
    FormatTableTextJsonOptions g;
    // setBoolean receives a reference to a member of the same object and returns the options for
    // chaining. The second setColumnNames replaces the first list and does not add to it.
    g.setBoolean(g.gathered, true).setColumnNames({"a"}).setColumnNames({"b", "c"});
    EXPECT_TRUE(g.gathered);
    EXPECT_EQ(*g.columnNames, (std::vector<std::string>{"b", "c"}));
}

TEST(FormatTableTextJson, WorkedExampleByteForByte) {
    // The space after the opening brace belongs to the expected bytes. Each name gets the running
    // number of its printed column, as in "Elongation-2".
    const std::string header = "{ \n"
                               "  \"timescale\" : \"UTC\",\n"
                               "  \"types\" : [ \"Date\", \"Elongation\" ],\n"
                               "  \"unit\" : [ \"GregorianCalendarDate\", \"Deg\" ],\n"
                               "  \"name\" : [ \"Date-1\", \"Elongation-2\" ],\n"
                               "  \"table\" : [\n";
    const std::string footer = "  ]\n}\n";
    struct Case {
        const char* what;
        FormatTableTextJsonOptions options;
        std::string row1, row2;
    };
    // "%11.6fN" pads 47.123456 to eleven characters, and the padding stays when the quotes go. An
    // invalid cell is still an empty string among bare numbers; only invalidAsNullValue turns it
    // into null. The last row has no comma after it.
    const Case cases[] = {
        {"desktop", desktopOptions(),
         "    { \"Date-1\" : \"2024-03-20 00:00:00\", \"Elongation-2\" : \"  47.123456\"  }, \n",
         "    { \"Date-1\" : \"2024-03-21 00:00:00\", \"Elongation-2\" : \"\"  }\n"},
        {"bare numbers", desktopOptions().setStringify(false),
         "    { \"Date-1\" : \"2024-03-20 00:00:00\", \"Elongation-2\" :   47.123456  }, \n",
         "    { \"Date-1\" : \"2024-03-21 00:00:00\", \"Elongation-2\" : \"\"  }\n"},
        {"null for invalid cells", desktopOptions().setInvalidAsNullValue(true),
         "    { \"Date-1\" : \"2024-03-20 00:00:00\", \"Elongation-2\" : \"  47.123456\"  }, \n",
         "    { \"Date-1\" : \"2024-03-21 00:00:00\", \"Elongation-2\" : null  }\n"},
    };
    const TableGenerator::Result r = workedExample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = write(r, c.options);
        EXPECT_EQ(text, header + c.row1 + c.row2 + footer);
        const Json::Value root = parseStrict(text);
        EXPECT_EQ(root["table"].size(), 2u);
        EXPECT_EQ(root["unit"][1].asString(), "Deg");
    }
}

TEST(FormatTableTextJson, TableWithoutColumnsAndWithoutOptionalMembers) {
    TableGenerator::Result r;
    r.timescales = {"TT"};
    FormatTableTextJsonOptions o;
    o.printTypes = false;
    const std::string text = write(r, o);
    // Without columns the lists and the table are still opened and closed, which keeps the
    // document valid.
    EXPECT_EQ(text, "{ \n  \"timescale\" : \"TT\",\n  \"unit\" : [  ],\n  \"name\" : [  ],\n  \"table\" : [\n  ]\n}\n");
    parseStrict(text);
    o.printTimescale = true;
    r.timescales.clear();
    // With the timescale requested, an empty timescale list is an error and not an empty string.
    EXPECT_THROW(write(r, o), std::out_of_range);
}

TEST(FormatTableTextJson, GatheredLayoutGroupsTheValuesOfEachDate) {
    TableGenerator::Result r;
    r.timescales = {"TT"};
    r.types = {"Date", "Magnitude"};
    r.names = {"Date", "Magnitude"};
    r.units = {"GregorianCalendarDate", "Scalar"};
    r.formats = {{"%4dY-%02dM-%02dD"}, {"%5.2fN"}};
    const ResultCell d20(Date(GregorianCalendarDate<TT>(2024, 3, 20, 0, 0, 0.0, TT{})));
    const ResultCell d21(Date(GregorianCalendarDate<TT>(2024, 3, 21, 0, 0, 0.0, TT{})));
    r.columns = {{d20, d20, d21}, {ResultCell(1.5), ResultCell(kNaN), ResultCell()}};
    r.roundFlags = {1, 1};
    r.invalidCells = {d20, ResultCell(kNaN)};
    // The first two rows belong to March 20 and the third to March 21. The counts add up to the
    // three rows of each column.
    r.rowsPerTime = {2, 1};
    r.hasDate = true;
    FormatTableTextJsonOptions o = desktopOptions();
    o.gathered = true;
    // A date with several rows gets an array, one with a single row a plain value. The empty cell
    // is null even though invalidAsNullValue is off, while the NaN is printed as text, padded to
    // width 5.
    const std::string body = " { \"Date-1\" : \"2024-03-20\", \"Magnitude-2\" : [ \" 1.50\", \"  nan\" ]}, \n"
                             " { \"Date-1\" : \"2024-03-21\", \"Magnitude-2\" : null}\n";
    std::string text = write(r, o);
    EXPECT_NE(text.find(body), std::string::npos) << text;
    parseStrict(text);
    // Bare numbers: the NaN printed as "nan" is written as null, keeping the document valid.
    o.stringify = false;
    text = write(r, o);
    EXPECT_NE(text.find("\"Magnitude-2\" : [  1.50, null ]"), std::string::npos) << text;
    parseStrict(text);
    // A gathered table needs its date column.
    r.hasDate = false;
    try {
        // The dates are still in the first column; clearing hasDate alone is enough for the
        // refusal.
        write(r, o);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Gathered Json formatting requires that the date has a non empty format");
    }
}

// A table of a text column and an angle pair whose first field is hidden.
TableGenerator::Result pairTable() {
    // Types, names and units have one entry for each field, hidden ones included, so three here.
    // Formats, columns, round flags and invalid cells go by column, so two. The empty first format
    // of the pair hides the longitude.
    TableGenerator::Result r;
    r.timescales = {"TT"};
    r.types = {"Label", "DiffLonLat", "Extra"};
    r.names = {"Label", "DiffLonLat-Longitude", "DiffLonLat-Latitude"};
    r.units = {"", "Deg", "Arcsec"};
    r.formats = {{"%s"}, {"", "%6.2fN"}};
    const ResultCell pair(tablegenerator::makeDiffLonLat(makeAngle(1.25, Unit::Id::Deg), makeAngle(-2.5, Unit::Id::Arcsec)));
    r.columns = {{ResultCell(std::string("a")), ResultCell(std::string("b"))}, {pair, pair}};
    r.roundFlags = {1, 1};
    r.invalidCells = {ResultCell(std::string("...")), pair};
    return r;
}

TEST(FormatTableTextJson, HiddenFieldsGetNoNameUnitOrMember) {
    const std::string text = write(pairTable(), desktopOptions());
    EXPECT_NE(text.find("\"unit\" : [ \"\", \"Arcsec\" ]"), std::string::npos) << text;
    // The running number counts printed fields only, so the latitude is 2 although it is the third
    // entry of the names.
    EXPECT_NE(text.find("\"name\" : [ \"Label-1\", \"DiffLonLat-Latitude-2\" ]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"types\" : [ \"Label\", \"Extra\" ]"), std::string::npos) << text;
    EXPECT_NE(text.find("    { \"Label-1\" : \"a\", \"DiffLonLat-Latitude-2\" : \" -2.50\"  }, \n"),
              std::string::npos)
        << text;
    parseStrict(text);
}

TEST(FormatTableTextJson, ColumnNamesAreUsedAsGivenAndMustSuffice) {
    // Given names replace the table's own and get no running number. Two fields are printed, so
    // the third name is ignored.
    FormatTableTextJsonOptions o = desktopOptions().setColumnNames({"first", "second", "unused"});
    std::string text = write(pairTable(), o);
    EXPECT_NE(text.find("\"name\" : [ \"first\", \"second\" ]"), std::string::npos) << text;
    EXPECT_EQ(parseStrict(text)["table"][0]["second"].asString(), " -2.50");
    // One name for two printed fields is refused; the table's own names are not used to fill the
    // gap.
    o.setColumnNames({"only one"});
    try {
        write(pairTable(), o);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The number of printed column does not match the number of names of column");
    }
    TableGenerator::Result r = pairTable();
    // Removes the name of the latitude, which is printed, so the lookup in the table's own names
    // runs past the end.
    r.names.pop_back();
    EXPECT_THROW(write(r, desktopOptions()), std::out_of_range);
}

TEST(FormatTableTextJson, EveryStringIsEscaped) {
    TableGenerator::Result r;
    const std::string name = "quote\" back\\slash tab\t 100% \x01";
    const std::string text = "line\nfeed \"quoted\" \r\x1f";
    r.timescales = {"T\"T"};
    r.types = {"Ty\\pe"};
    r.names = {name};
    r.units = {"u\tnit"};
    r.formats = {{"<%s>"}};
    r.columns = {{ResultCell(text)}};
    r.roundFlags = {1};
    r.invalidCells = {ResultCell(std::string("..."))};
    // Texts are quoted in both modes, so the escaping must not depend on stringify.
    for (bool stringify : {true, false}) {
        SCOPED_TRACE(stringify);
        const std::string json = write(r, desktopOptions().setStringify(stringify));
        const Json::Value root = parseStrict(json);
        EXPECT_EQ(root["timescale"].asString(), "T\"T");
        EXPECT_EQ(root["types"][0].asString(), "Ty\\pe");
        EXPECT_EQ(root["unit"][0].asString(), "u\tnit");
        // Parsing undoes the escaping, so the comparison is with the raw text, control characters
        // included.
        EXPECT_EQ(root["name"][0].asString(), name + "-1");
        EXPECT_EQ(root["table"][0][name + "-1"].asString(), "<" + text + ">");
    }
    EXPECT_EQ(tablegenerator::escapeJson("\b\f\n\r\t\x02\"\\/"), "\\b\\f\\n\\r\\t\\u0002\\\"\\\\/");
}

TEST(FormatTableTextJson, IntegersTextsAndMissingValuesAreOrdinaryValues) {
    // Between the printed columns: one whose format list is one empty text (hidden) and one
    // whose list is empty; neither writes a member or a separator.
    TableGenerator::Result r;
    r.timescales = {"TT"};
    r.types = {"A", "H", "B", "C"};
    r.names = {"Int", "Hidden", "Day", "Text"};
    r.units = {"", "", "", ""};
    // The hidden column with one empty text uses up the name "Hidden", while the column with an
    // empty list uses up none. Four names therefore serve five columns, and "Text" still lands on
    // the last one.
    r.formats = {{"%dN"}, {""}, {"%dN"}, {}, {"%s"}};
    r.columns = {{ResultCell(std::int32_t{2147483647})},
                 {ResultCell(1.0)},
                 {ResultCell(std::int64_t{2460389})},
                 {ResultCell(1.0)},
                 {ResultCell(std::string("..."))}};
    r.roundFlags = {1, 1, 1, 1, 1};
    // The first and last invalid cells equal the values in their columns, and both values must be
    // printed nevertheless.
    r.invalidCells = {ResultCell(std::int32_t{2147483647}), ResultCell(kNaN), ResultCell(std::int64_t{0}),
                      ResultCell(kNaN), ResultCell(std::string("..."))};
    const std::string json = write(r, desktopOptions().setStringify(false));
    EXPECT_NE(json.find("\"name\" : [ \"Int-1\", \"Day-2\", \"Text-3\" ]"), std::string::npos) << json;
    EXPECT_NE(json.find("    { \"Int-1\" : 2147483647, \"Day-2\" : 2460389, \"Text-3\" : \"...\"  }\n"),
              std::string::npos)
        << json;
    parseStrict(json);
}

TEST(FormatTableTextJson, BareValuesThatAreNoJsonNumbers) {
    // The column's number test accepts texts that JSON does not (a + sign, leading zeros, nan):
    // they go out as strings, or as null when not finite.
    struct Case {
        const char* format;
        ResultCell cell;
        const char* member;
    };
    // JSON allows neither a leading plus sign nor leading zeros, so " +1.5" and "001.5" are
    // quoted. Leading spaces and an exponent are allowed and stay bare. The NaN luminance becomes
    // null although invalidAsNullValue is off, unlike the NaN elongation of the worked example,
    // which becomes an empty string.
    const Case cases[] = {
        {"%5.1fN", ResultCell(-0.5), "\"X-1\" :  -0.5"},
        {"%.0fN", ResultCell(3.0), "\"X-1\" : 3"},
        {"%.2eN", ResultCell(12345.0), "\"X-1\" : 1.23e+04"},
        {"%+5.1fN", ResultCell(1.5), "\"X-1\" : \" +1.5\""},
        {"%05.1fN", ResultCell(1.5), "\"X-1\" : \"001.5\""},
        {"%5.2fN", ResultCell(Luminance(kNaN, UnitLuminance(MPSAS{}))), "\"X-1\" : null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const TableGenerator::Result r = oneCell(c.format, c.cell, 0);
        const std::string json = write(r, desktopOptions().setStringify(false));
        // The search text includes both braces, so an added or missing quote or space is noticed.
        EXPECT_NE(json.find(std::string("    { ") + c.member + "  }\n"), std::string::npos) << json;
        parseStrict(json);
    }
}

TEST(FormatTableTextJson, RoundingAtTheLastPrintedFieldWhenTheColumnAsks) {
    // 0.125 is exact in binary: the stream rounds the tie to even (0.12), the column's rounding
    // half away from zero (0.13). 21.456 MPSAS at one decimal is 21.5.
    struct Case {
        ResultCell cell;
        const char* format;
        int round;
        const char* printed;
    };
    // The first two rows are the same value and format and differ only in the flag, which
    // separates the two kinds of rounding.
    const Case cases[] = {
        {ResultCell(makeAngle(0.125, Unit::Id::Deg)), "%4.2fN", 1, "0.13"},
        {ResultCell(makeAngle(0.125, Unit::Id::Deg)), "%4.2fN", 0, "0.12"},
        {ResultCell(makeAngle(12.3456789, Unit::Id::Deg)), "%10.5fN", 1, "  12.34568"},
        {ResultCell(Luminance(21.456, UnitLuminance(MPSAS{}))), "%.1fN", 1, "21.5"},
        {ResultCell(Luminance(21.456, UnitLuminance(MPSAS{}))), "%.3fN", 1, "21.456"},
        {ResultCell(Luminance(0.125, UnitLuminance(MPSAS{}))), "%.2fN", 0, "0.12"},
        {ResultCell(Luminance(0.125, UnitLuminance(MPSAS{}))), "%.2fN", 1, "0.13"},
        // A luminance in a unit that is not one: printed when not rounded.
        {ResultCell(Luminance(3.0, UnitLuminance(Unit::Id::Km, "Km"))), "%.1fN", 0, "3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        const TableGenerator::Result r = oneCell(c.format, c.cell, c.round);
        const Json::Value root = parseStrict(write(r, desktopOptions()));
        EXPECT_EQ(root["table"][0]["X-1"].asString(), c.printed);
    }
    TableGenerator::Result r;
    r.timescales = {"TT"};
    r.names = {"X"};
    r.units = {"u"};
    r.formats = {{"%.1fN"}};
    // The same cell as in the last row above, now with rounding on: rounding needs a known
    // luminance unit and throws for this one, where plain printing does not.
    r.columns = {{ResultCell(Luminance(3.0, UnitLuminance(Unit::Id::Km, "Km")))}};
    r.roundFlags = {1};
    r.invalidCells = {r.columns[0][0]};
    try {
        write(r, desktopOptions());
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unit Km is not in the list NanoLambert, MPSAS");
    }
    r.roundFlags = {1};
    // A column without an entry in the formats is an error, in contrast to one whose entry is an
    // empty list.
    r.formats.clear();
    EXPECT_THROW(write(r, desktopOptions()), std::out_of_range);
}

TEST(FormatTableTextJson, PositionFieldsGoBareOneByOne) {
    // Longitude as a decimal number, latitude in degrees, minutes and seconds: with bare
    // numbers only the longitude loses its quotes; a position that is not finite is invalid.
    const Angle lat = makeAngle(-45.5, Unit::Id::Deg).convertTo(Unit::Id::DMS180);
    const ResultCell pos(Pos(Pos::LonLat(makeAngle(12.5, Unit::Id::Deg), lat), Frame(GCRF{})));
    // Only the longitude is NaN; the latitude is the same finite angle as in the valid position.
    const ResultCell bad(Pos(Pos::LonLat(makeAngle(kNaN, Unit::Id::Deg), lat), Frame(GCRF{})));
    TableGenerator::Result r;
    r.timescales = {"TT"};
    r.types = {"PosLonLat", "PosLonLat"};
    r.names = {"Lon", "Lat"};
    r.units = {"Deg", "DMS180"};
    // One column with two fields, each with its own number test.
    r.formats = {{"%9.5fN", "%3dd %02dm %04.1fs"}};
    r.columns = {{pos, bad}};
    r.roundFlags = {1};
    r.invalidCells = {bad};
    EXPECT_EQ(tablegenerator::isConvertibleToNumber(r.formats[0], pos), (std::vector<bool>{true, false}));
    // The default options write invalid cells as null, which the second row relies on.
    const std::string json = write(r, FormatTableTextJsonOptions().setStringify(false));
    const Json::Value root = parseStrict(json);
    ASSERT_TRUE(root["table"][0]["Lon-1"].isDouble()) << json;
    EXPECT_EQ(root["table"][0]["Lon-1"].asDouble(), 12.5);
    ASSERT_TRUE(root["table"][0]["Lat-2"].isString()) << json;
    // rfind with position 0 tests for a prefix: the text has to begin with the signed degrees.
    EXPECT_EQ(root["table"][0]["Lat-2"].asString().rfind("-45", 0), 0u) << json;
    EXPECT_TRUE(root["table"][1]["Lon-1"].isNull());
    // The latitude is null as well, although it is finite: the position is judged as a whole.
    EXPECT_TRUE(root["table"][1]["Lat-2"].isNull());
}

TEST(FormatTableTextJson, NumberTestOfAColumn) {
    using tablegenerator::isConvertibleToNumber;
    const ResultCell pair(tablegenerator::makeDiffLonLat(makeAngle(1.5, Unit::Id::Deg),
                                                         makeAngle(2.5, Unit::Id::Deg).convertTo(Unit::Id::DMS180)));
    struct Case {
        const char* what;
        std::vector<std::string> formats;
        ResultCell cell;
        // One answer for each format text of the column.
        std::vector<bool> expected;
    };
    // The cell's kind and the format decide, not the value: a NaN double passes, whereas the text
    // "12" does not. A double fills only one field, so a second format has nothing to print and
    // gets false. A Julian day is a single decimal number, a calendar date is not.
    const Case cases[] = {
        {"double", {"%23.16fN "}, ResultCell(1.5), {true}},
        {"NaN double", {"%23.16fN "}, ResultCell(kNaN), {true}},
        {"text", {"%s"}, ResultCell(std::string("12")), {false}},
        {"empty", {"%5.2fN"}, ResultCell(), {false}},
        {"calendar date", {"%4dY %2dM %2dD "}, utcDate(20), {false}},
        {"Julian day", {"%23.16fT "}, ResultCell(Date(JulianDay<TT>(2451545.0, 0.25))), {true}},
        {"double, second format", {"%5.2fN", "%5.2fN"}, ResultCell(1.5), {true, false}},
        {"pair, decimal then sexagesimal", {"%8.3fN", "%3dd %02dm %04.1fs"}, pair, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isConvertibleToNumber(c.formats, c.cell), c.expected);
    }
}

} // namespace
} // namespace orvel
