// The star-name catalogues: the shared decoders, the look-ups and the limit
// listing of the base, and the readers of the IAU lists (both layouts) and of
// the IV/27A cross index, each on a small file written here in its exact
// column layout.

#include "orvel/stars/StarNameCatalog.h"
#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/stars/StarNameCatalogHIPBayerFlamsteed27A.h"
#include "orvel/stars/StarNameCatalogIAU.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

// Renders a value through its stream operator, so a test can compare a whole name record as one
// string. The expected texts show the order name(Bayer,constellation,Greek,Flamsteed,id), with
// nothing between the commas for an empty part.
template <typename T> std::string text(const T& value) {
    std::ostringstream ss;
    ss << value;
    return ss.str();
}

// Returns the full path, which the failure tests also need to build the expected messages. A
// second call with the same name overwrites the first file, so a file still needed by a test must
// keep a name of its own.
std::string writeFile(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = ::testing::TempDir() + "starnames_" + name;
    // Binary mode keeps each line end a single '\n' byte on every platform. The stream is closed
    // when the function returns, so the content is on disk before a catalogue opens the path.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << '\n';
    return path;
}

// Builds the smallest section that loadConfig accepts: an object whose one key is "file".
ConfigReader fileSection(const std::string& path) {
    Json::Value value(Json::objectValue);
    value["file"] = path;
    return ConfigReader(value);
}

// Splits UTF-8 text into its characters.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // The first byte of a character gives its length, so "é" (0xC3 0xA9) advances by 2. The
        // loop ends only because this count is at least 1. The splitter relies on a function under
        // test, which Utf8CharacterStarts checks separately against fixed bytes.
        std::size_t n = StarNameCatalogIAU::countNumberOfBytesInUTF8(static_cast<unsigned char>(s[i]));
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// A line of `length` characters, blank but for the fields placed at 1-based
// CHARACTER columns: the IAU lists count characters, not bytes.
struct Field {
    // The first column is 1, so column 19 is written to index 18 of the character array.
    int column;
    std::string value;
};
std::string charLine(int length, const std::vector<Field>& fields) {
    // Each cell holds one whole character of one or more bytes, so `length` counts characters and
    // the joined line may have more bytes than that. A field that runs past the end makes at()
    // throw instead of lengthening the line, and a later field overwrites an earlier one where
    // they overlap.
    std::vector<std::string> chars(length, " ");
    for (const Field& f : fields) {
        std::vector<std::string> v = characters(f.value);
        for (std::size_t i = 0; i < v.size(); ++i)
            chars.at(f.column - 1 + i) = v[i];
    }
    std::string line;
    for (const std::string& c : chars)
        line += c;
    return line;
}

// An IAU line: the ASCII name comes first in the real lists, often with
// diacritics, so columns 1-18 get an accented text to shift the byte offsets.
std::string iauLine(const std::string& prefix, const std::string& name, const std::string& designation,
                    const std::string& constellation, const std::string& magnitude, int hipColumn,
                    const std::string& hip) {
    // The Hipparcos column is a parameter because the two IAU layouts read that number from
    // different places. A prefix longer than 18 characters would lose its tail to the name, which
    // is placed after it.
    return charLine(
        100,
        {{1, prefix}, {19, name}, {50, designation}, {62, constellation}, {81, magnitude}, {hipColumn, hip}});
}

// An IV/27A line of 77 bytes with fields at 1-based byte columns.
std::string iv27aLine(const std::string& hip, const std::string& vmag, const std::string& flamsteed,
                      const std::string& bayer, const std::string& constellation, std::size_t length = 77) {
    // Each replace() removes as many bytes as it inserts, so the fields behind it do not move. The
    // offsets are 0-based: Hipparcos at 31, magnitude at 58, Flamsteed at 64, Bayer at 68 and
    // constellation at 74, whose three letters end the 77 bytes.
    std::string line(77, ' ');
    line.replace(0, 10, "HD 12345  ");
    line.replace(31, hip.size(), hip);
    line.replace(58, vmag.size(), vmag);
    line.replace(64, flamsteed.size(), flamsteed);
    line.replace(68, bayer.size(), bayer);
    line.replace(74, constellation.size(), constellation);
    // Cutting comes last, so the fields are placed on a full line whatever the length asked for. A
    // length of 40 keeps the Hipparcos number (bytes 31 to 36) but no magnitude, and 73 ends
    // before the constellation.
    return line.substr(0, length);
}

// Exposes the entries so that the base can be tested without a reader.
class TestNameCatalog : public StarNameCatalog {
public:
    // The entries come from add(), so there is nothing to read or write here.
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    // Appends without looking for duplicates. The tests depend on this to give one star two
    // entries in a known order.
    void add(const std::string& name, StarId id, double magnitude) {
        StarNameMagnitude entry;
        entry.data.name = name;
        entry.data.id = id;
        entry.magnitude = magnitude;
        stars.push_back(entry);
    }
};

TEST(StarNameCatalog, DecodeBayerDesignationWithBothTables) {
    const auto iau = StarNameCatalog::greekTableIAU();
    const auto iv27a = StarNameCatalog::greekTableIV27A();
    // Two empty expected texts mean that the designation is refused by the chosen table.
    struct Case {
        const char* text;
        bool iauTable;
        const char* bayer;
        const char* greek;
    };
    // The tables differ in their spellings: theta is "tet" for the IAU and "the" for IV/27A, chi
    // is "khi" and "chi". A number loses its leading zero ("alf01" gives "alf1"), but "alf00"
    // keeps one 0. The dot of "mu." stays in the Bayer text and is dropped from the Greek one,
    // while "mu2" without it is refused, as is the capital in "Alf".
    const Case cases[] = {
        {"alf", true, "alf", "α"},       {"alf01", true, "alf1", "α1"}, {"bet2", true, "bet2", "β2"},
        {"alf10", true, "alf10", "α10"}, {"alf00", true, "alf0", "α0"}, {"mu.2", true, "mu.2", "μ2"},
        {"ome", true, "ome", "ω"},       {"pi.", false, "pi.", "π"},    {"sig", false, "sig", "σ"},
        {"tet01", true, "tet1", "θ1"},   {"tet01", false, "", ""},      {"the01", false, "the1", "θ1"},
        {"the01", true, "", ""},         {"khi", true, "khi", "χ"},     {"khi", false, "", ""},
        {"chi2", false, "chi2", "χ2"},   {"chi2", true, "", ""},        {"Alf", true, "", ""},
        {"mu2", true, "", ""},           {"A", false, "", ""},          {"", true, "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start with a leftover value, so a refused designation passes only if the
        // decoder clears them.
        std::string bayer = "old", greek = "old";
        StarNameCatalog::decodeBayerDesignation(c.text, c.iauTable ? iau : iv27a, bayer, greek);
        EXPECT_EQ(bayer, c.bayer) << c.text << " iau=" << c.iauTable;
        EXPECT_EQ(greek, c.greek) << c.text << " iau=" << c.iauTable;
    }
    // One entry for each of the 24 Greek letters.
    EXPECT_EQ(iau.size(), 24u);
    EXPECT_EQ(iv27a.size(), 24u);
}

TEST(StarNameCatalog, DecodeFlamsteedAndMagnitude) {
    // Blanks and tabs around the number are trimmed, and what remains must be digits. A letter or
    // an inner blank gives an empty text, not an exception.
    const std::pair<const char*, const char*> flamsteed[] = {{" 79 ", "79"}, {"\t61", "61"}, {"79a", ""},
                                                             {"   ", ""},    {"", ""},       {"7 9", ""}};
    for (const auto& c : flamsteed)
        EXPECT_EQ(StarNameCatalog::decodeNumberFlamsteed(c.first), c.second) << "'" << c.first << "'";

    // Reading stops at the first character that cannot continue the number, as with std::stod:
    // "1.2 3" gives 1.2 and "1-2" gives 1.
    const std::pair<const char*, double> magnitudes[] = {
        {" 2.07", 2.07}, {"-1.46", -1.46}, {"1.2 3", 1.2}, {"1-2", 1.0}, {"\t0.5", 0.5}};
    for (const auto& c : magnitudes)
        EXPECT_EQ(StarNameCatalog::decodeMagnitude(c.first), c.second) << c.first;
    // A letter or an underscore makes the magnitude unknown (NaN), even behind a readable number
    // as in "2.1V". "inf" is covered too, although std::stod alone would return infinity, which
    // would then count as a real magnitude.
    for (const char* placeholder : {"_", "2.1V", "a", "nan", "inf"})
        EXPECT_TRUE(std::isnan(StarNameCatalog::decodeMagnitude(placeholder))) << placeholder;
    // A text with neither a number nor a placeholder is an error, unlike the unknown magnitudes
    // above. The readers depend on this exception to report a blank magnitude column.
    for (const char* noNumber : {"", "   ", "-", ".", "\t"}) {
        try {
            StarNameCatalog::decodeMagnitude(noNumber);
            ADD_FAILURE() << "no error for '" << noNumber << "'";
        } catch (const std::invalid_argument& e) {
            // The C++ standard leaves the wording of this message to the library, so the
            // comparison holds where the library reports just the function's name.
            EXPECT_STREQ(e.what(), "stod");
        }
    }
    // This is 1e400, beyond the largest double of about 1.8e308.
    EXPECT_THROW(StarNameCatalog::decodeMagnitude("1" + std::string(400, '0')), std::out_of_range);
}

TEST(StarNameCatalog, LookUpsAnswerOnlyHipparcosStarsWithTheFirstEntry) {
    TestNameCatalog catalog;
    catalog.add("First", HIPStar{677}, 2.07);
    catalog.add("Second", HIPStar{677}, 9.0);
    // A star of unknown magnitude still has a record, so both look-ups must find it.
    catalog.add("Unknown", HIPStar{9884}, std::nan(""));

    EXPECT_TRUE(catalog.support(StarCatalog::SearchOperation::Name));
    EXPECT_TRUE(catalog.support(StarCatalog::SearchOperation::Magnitude));
    EXPECT_FALSE(catalog.support(StarCatalog::SearchOperation::Position));

    ASSERT_TRUE(catalog.getStarNameData(HIPStar{677}));
    EXPECT_EQ(catalog.getStarNameData(HIPStar{677})->name, "First");
    EXPECT_EQ(catalog.getStarMagnitudeData(HIPStar{677})->magnitude, 2.07);
    // The look-up succeeds and the value inside is NaN, which differs from the empty result for a
    // star that is not in the catalogue. The ASSERT stops the test before an empty result could be
    // dereferenced.
    ASSERT_TRUE(catalog.getStarMagnitudeData(HIPStar{9884}));
    EXPECT_TRUE(std::isnan(catalog.getStarMagnitudeData(HIPStar{9884})->magnitude));
    EXPECT_FALSE(catalog.getStarNameData(HIPStar{1}));
    EXPECT_FALSE(catalog.getStarPosData(HIPStar{677}));
    // The Tycho star shares the number 677 with a Hipparcos entry, so a comparison by number alone
    // would wrongly find it.
    for (const StarId& other : {StarId{}, StarId{TYCStar{677, 0, 0}}, StarId{WDSStar("00084+2905")}}) {
        EXPECT_FALSE(catalog.getStarNameData(other)) << other;
        EXPECT_FALSE(catalog.getStarMagnitudeData(other)) << other;
    }
}

TEST(StarNameCatalog, LimitListingSkipsFaintNaNAndKnownStars) {
    TestNameCatalog catalog;
    catalog.add("Alpheratz", HIPStar{677}, 2.07);
    catalog.add("Again", HIPStar{677}, 2.0);
    catalog.add("Faint", HIPStar{100}, 6.5);
    catalog.add("AtLimit", HIPStar{200}, 6.0);
    catalog.add("NoMagnitude", HIPStar{300}, std::nan(""));
    catalog.add("Hamal", HIPStar{9884}, 2.0);

    // The list is taken by value, so each call starts from exactly the records it is given. The
    // catalogue appends to them, and the joined names show both selection and order.
    auto names = [&](double limit, std::vector<StarNameData> list) {
        catalog.getStarNameData(limit, list);
        std::string out;
        for (const StarNameData& n : list)
            out += n.name + ";";
        return out;
    };
    // The limit is inclusive (6.0 is listed) and the order is that of the entries, not of
    // brightness. "Again" is dropped because star 677 is already in the list by then.
    EXPECT_EQ(names(6.0, {}), "Alpheratz;AtLimit;Hamal;");
    // Even a huge limit leaves out "NoMagnitude", because no comparison with NaN is true. A NaN
    // limit lists nothing for the same reason.
    EXPECT_EQ(names(1e9, {}), "Alpheratz;Faint;AtLimit;Hamal;");
    EXPECT_EQ(names(std::nan(""), {}), "");
    EXPECT_EQ(names(1.0, {}), "");

    // A star another catalogue already listed keeps that record; other kinds are never taken as equal.
    StarNameData fromOther;
    fromOther.name = "Other";
    fromOther.id = HIPStar{9884};
    StarNameData tycho;
    tycho.name = "Tycho";
    tycho.id = TYCStar{677, 1, 1};
    // The records passed in stay in front. Hamal is dropped because HIP 9884 is already there,
    // whereas Tycho star 677 does not keep Alpheratz out.
    EXPECT_EQ(names(6.0, {fromOther, tycho}), "Other;Tycho;Alpheratz;AtLimit;");
}

// Three named stars of the Hipparcos extract, the fields at their 2022 columns.
std::vector<std::string> iau2022Lines() {
    // Comment, unit and empty lines yield no entry, nor do the two lines whose Hipparcos number is
    // "_" or blank. A leading blank does not make a line a comment. The "_" magnitude keeps its
    // star out of the limit listing but not out of the look-ups.
    return {
        "# IAU Catalog of Star Names, test extract",
        "$ units: degrees",
        "",
        iauLine("Alpheratz", "Alpheratz", "alf", "And", " 2.07", 91, "   677"),
        iauLine("Achernar", "Achernar", "alf", "eri", " 0.45", 91, "  7588"),
        // accented text before column 19 and inside the name: positions are characters
        iauLine("Ḥamal čtyři", "Hamál", "alf02", "Ari", " 2.01", 91, "  9884"),
        iauLine(" leading blank", "Flamsteed", "61", "Cyg", "_", 91, "104214"),
        iauLine("NoHip", "Nameless", "bet", "Ori", " 0.13", 91, "_"),
        iauLine("BlankHip", "Nameless", "bet", "Ori", " 0.13", 91, ""),
    };
}

TEST(StarNameCatalogIAU, Reads2022Layout) {
    StarNameCatalogIAU2022 catalog;
    ConfigReader section = fileSection(writeFile("iau2022.txt", iau2022Lines()));
    catalog.loadConfig(section);

    std::vector<StarNameData> names;
    // The limit is far above every magnitude in the extract, so a star can be missing here only
    // for want of a number.
    catalog.getStarNameData(100.0, names);
    std::vector<std::string> printed;
    for (const StarNameData& n : names)
        printed.push_back(text(n));
    // The constellation is turned to upper case ("eri" gives ERI) and the Bayer number is
    // normalised ("alf02" gives alf2 and α2).
    const std::vector<std::string> expected = {
        "Alpheratz(alf,AND,α,,HIP-677)", "Achernar(alf,ERI,α,,HIP-7588)", "Hamál(alf2,ARI,α2,,HIP-9884)"};
    EXPECT_EQ(printed, expected);

    ASSERT_TRUE(catalog.getStarNameData(HIPStar{104214}));
    // The designation column serves both systems: digits alone land in the Flamsteed part and
    // leave the Bayer and Greek parts empty.
    EXPECT_EQ(text(*catalog.getStarNameData(HIPStar{104214})), "Flamsteed(,CYG,,61,HIP-104214)");
    EXPECT_TRUE(std::isnan(catalog.getStarMagnitudeData(HIPStar{104214})->magnitude));
    EXPECT_EQ(catalog.getStarMagnitudeData(HIPStar{9884})->magnitude, 2.01);

    ConfigWriter writer;
    catalog.saveConfig(writer);
    std::ostringstream json;
    json << writer;
    EXPECT_NE(json.str().find("starnames_iau2022.txt"), std::string::npos);

    // A second reading appends the entries again; look-ups still answer with the first.
    catalog.loadCatalogFile();
    // Without this the listing would skip the stars already in `names`, and the count of 3 would
    // say nothing about the doubled entries.
    names.clear();
    catalog.getStarNameData(100.0, names);
    EXPECT_EQ(names.size(), 3u);
}

TEST(StarNameCatalogIAU, BothLayoutsDifferOnlyInTheHipparcosColumns) {
    // Characters 90-96 hold 1234567: the 2018 columns 88-93 read 1234, the 2022 columns 91-96 read 234567.
    const std::string path =
        writeFile("iau_both.txt", {iauLine("x", "Mirach", "bet", "And", " 2.07", 90, "1234567")});
    StarNameCatalogIAU2018 old;
    StarNameCatalogIAU2022 recent;
    // One section serves both readers, so loading from it must leave the "file" key in place.
    ConfigReader section = fileSection(path);
    old.loadConfig(section);
    recent.loadConfig(section);
    EXPECT_EQ(text(*old.getStarNameData(HIPStar{1234})), "Mirach(bet,AND,β,,HIP-1234)");
    EXPECT_EQ(text(*recent.getStarNameData(HIPStar{234567})), "Mirach(bet,AND,β,,HIP-234567)");
    EXPECT_EQ(old.getStarMagnitudeData(HIPStar{1234})->magnitude, 2.07);
    EXPECT_EQ(recent.getStarMagnitudeData(HIPStar{234567})->magnitude, 2.07);
    // The old layout must not also pick up the number from the newer columns.
    EXPECT_FALSE(old.getStarNameData(HIPStar{234567}));
}

TEST(StarNameCatalogIAU, Failures) {
    const std::string good = iauLine("Alpheratz", "Alpheratz", "alf", "And", " 2.07", 91, "   677");
    const std::string blankMagnitude = iauLine("Badmag line", "Bad", "alf", "And", "", 91, "   678");
    // The good line comes first, so the test can see what a failed load leaves behind.
    const std::string path = writeFile("iau_badmag.txt", {good, blankMagnitude});
    StarNameCatalogIAU2022 catalog;
    ConfigReader section = fileSection(path);
    try {
        catalog.loadConfig(section);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // The message quotes the first 15 characters of the line: the 11 of "Badmag line" and four
        // blanks.
        EXPECT_EQ(std::string(e.what()),
                  "stod at the line 'Badmag line    ...'. '" + path +
                      "' is an unsupported file format for the IAU Catalog of Star Names provider "
                      "('IAU-CSN-...'). Check that the file release date is compatible with the provider");
    }
    // A failed load is not rolled back, so a caller that catches the error holds a partly filled
    // catalogue.
    EXPECT_TRUE(catalog.getStarNameData(HIPStar{677})) << "entries read before the error stay";

    const std::string badHip = iauLine("BadHip", "Bad", "alf", "And", " 1.0", 91, "  x677");
    StarNameCatalogIAU2022 hipCatalog;
    // Setting `file` and calling loadCatalogFile() directly does the reading without a
    // configuration section.
    hipCatalog.file = writeFile("iau_badhip.txt", {badHip});
    try {
        hipCatalog.loadCatalogFile();
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // The first 37 characters end with the quoted line, so the path and the advice that follow
        // are not compared here.
        EXPECT_EQ(std::string(e.what()).substr(0, 37), "stoi at the line 'BadHip         ...'");
    }

    // A line shorter than the 2022 columns (97 characters) is out of range: the library's message of the
    // character index past the end, placed in the file and the line (line 3: a comment line counts).
    StarNameCatalogIAU2022 shortLine;
    // The line is plain ASCII, so 96 bytes are 96 characters. The number fills columns 91 to 96,
    // but finding its end takes the start of a 97th character.
    shortLine.file = writeFile("iau_short.txt", {"# names", good, good.substr(0, 96)});
    try {
        shortLine.loadCatalogFile();
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        // The expected text comes from provoking the same library error, index 96 in a vector of
        // 96, so it does not depend on one library's wording.
        EXPECT_EQ(std::string(e.what()), "In the file '" + shortLine.file + "' : line 3: " +
                                             test::errorOf([] { std::vector<int>(96).at(96); }));
    }
    EXPECT_TRUE(shortLine.getStarNameData(HIPStar{677})) << "entries read before the error stay";

    // A NUL byte would end the numbers read from the line and the quoted line of the format message, which
    // then lost the file's name.
    std::string nul = iauLine("Bad line", "Bad", "alf", "And", " 1.0", 91, "   678");
    // Index 3 is column 4 of the message, which counts from 1.
    nul[3] = '\0';
    StarNameCatalogIAU2022 nulLine;
    nulLine.file = writeFile("iau_nul.txt", {good, nul});
    EXPECT_EQ(test::errorOf([&] { nulLine.loadCatalogFile(); }),
              "In the file '" + nulLine.file +
                  "' : line 2 holds a NUL byte at column 4; a catalogue line is text");
    StarNameCatalogIAU2018 fitsOld;
    // The 2018 number ends at column 93, so the 96-character line is long enough. Its columns 88
    // to 93 are blank, as 677 stands in 94 to 96, and the check covers only the absence of an
    // error.
    fitsOld.file = shortLine.file;
    EXPECT_NO_THROW(fitsOld.loadCatalogFile());

    StarNameCatalogIAU2018 noKey;
    // An object without keys, so the load must fail on the missing "file" before any catalogue is
    // opened.
    ConfigReader empty{Json::Value(Json::objectValue)};
    try {
        noKey.loadConfig(empty);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ConfigReader::get(): missing key 'file'");
    }
}

TEST(StarNameCatalogIAU, Utf8CharacterStarts) {
    EXPECT_EQ(StarNameCatalogIAU::countNumberOfBytesInUTF8(0x41), 1);
    EXPECT_EQ(StarNameCatalogIAU::countNumberOfBytesInUTF8(0xC3), 2);
    EXPECT_EQ(StarNameCatalogIAU::countNumberOfBytesInUTF8(0xE1), 3);
    EXPECT_EQ(StarNameCatalogIAU::countNumberOfBytesInUTF8(0xF0), 4);
    EXPECT_TRUE(StarNameCatalogIAU::findStartOfUTF8Characters("").empty());
    // The characters take 1, 2, 3, 4 and 1 bytes, which puts their starts at 0, 1, 3, 6 and 10.
    const std::vector<int> starts = StarNameCatalogIAU::findStartOfUTF8Characters("aé€😀b");
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 3, 6, 10}));
    // A last character cut short ends the scan.
    EXPECT_EQ(StarNameCatalogIAU::findStartOfUTF8Characters("a\xE2\x82"), (std::vector<int>{0, 1}));
    // The range is 1-based and its end is exclusive: {2, 4} runs from start 1 up to start 6, which
    // are the bytes of "é€". The next check, {2, 6}, fails because five characters have no sixth
    // start to mark the end.
    EXPECT_EQ(StarNameCatalogIAU::extractField("aé€😀b", {2, 4}, starts), "é€");
    EXPECT_THROW(StarNameCatalogIAU::extractField("aé€😀b", {2, 6}, starts), std::out_of_range);
}

TEST(StarNameCatalogIV27A, ReadsTheCrossIndex) {
    // The lines cover each way a row can be kept, reduced or skipped. The Hipparcos field is
    // examined first, which is why a row with a blank or a "HIP" heading there may be too short
    // for the other columns.
    const std::vector<std::string> lines = {
        "# comment",
        "-----------------------------------",
        "",
        std::string(31, ' ') + "  HIP-H" + std::string(40, ' '), // header
        iv27aLine("   677", " 2.06", "21 ", "alf  ", "And"),
        iv27aLine("  1067", " 2.83", "88 ", "gam  ", "peg"),
        iv27aLine("  2021", " 2.82", "   ", "bet  ", "Hyi"),
        iv27aLine("  3092", " 3.27", "31 ", "del  ", "and"),
        iv27aLine("  4436", " 3.86", "79 ", "     ", "Psc"),
        iv27aLine("  5447", " 2.07", "   ", "the01", "Eri"),
        iv27aLine("  5448", " 2.08", "   ", "tet01", "Eri"),
        iv27aLine("  5449", " 4.5 ", "   ", "chi  ", "Cet"),
        iv27aLine("  5500", " 6.1V", "   ", "A    ", "Ca "),
        iv27aLine("  6000", " 5.00", "   ", "     ", "Tau"),
        iv27aLine("      ", "     ", "12 ", "     ", "Tau", 40), // blank Hipparcos: skipped although short
        iv27aLine("HIP   ", "     ", "   ", "     ", "   ", 40),
    };
    StarNameCatalogHIPBayerFlamsteed27A catalog;
    ConfigReader section = fileSection(writeFile("iv27a.dat", lines));
    catalog.loadConfig(section);

    // This catalogue gives no proper names, so each text starts with the bracket. "tet01" is not
    // an IV/27A spelling and "A" is not Greek, yet both stars keep a record with those parts
    // empty. "Ca " keeps its blank.
    const std::pair<int, const char*> expected[] = {
        {677, "(alf,AND,α,21,HIP-677)"}, {1067, "(gam,PEG,γ,88,HIP-1067)"}, {2021, "(bet,HYI,β,,HIP-2021)"},
        {4436, "(,PSC,,79,HIP-4436)"},   {5447, "(the1,ERI,θ1,,HIP-5447)"}, {5448, "(,ERI,,,HIP-5448)"},
        {5449, "(chi,CET,χ,,HIP-5449)"}, {5500, "(,CA ,,,HIP-5500)"},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(catalog.getStarNameData(HIPStar{e.first})) << e.first;
        EXPECT_EQ(text(*catalog.getStarNameData(HIPStar{e.first})), e.second);
    }
    // What decides is whether the designation columns hold text, not whether it decodes: HIP 5448
    // has an unreadable one and stays, HIP 6000 has none and is left out.
    EXPECT_FALSE(catalog.getStarNameData(HIPStar{6000})) << "neither Bayer nor Flamsteed";
    EXPECT_EQ(catalog.getStarMagnitudeData(HIPStar{677})->magnitude, 2.06);
    EXPECT_TRUE(std::isnan(catalog.getStarMagnitudeData(HIPStar{5500})->magnitude));
}

// The library's own message and kind, placed in the file and the line (line 3: the comment line counts).
TEST(StarNameCatalogIV27A, ErrorsNameTheFileAndTheLine) {
    struct Case {
        const char* label;
        std::string line;
        // The kind is checked as well as the text, because placing the message in the file and
        // line must not change the exception's type.
        bool outOfRange;     // otherwise invalid_argument
        std::string message; // the standard library's message
    };
    // The two short lines fail at different fields: 30 bytes end before the Hipparcos number at
    // offset 31, and 73 bytes before the constellation at 74. Their messages come from the same
    // substr() calls on strings of those lengths.
    const Case cases[] = {
        {"blank magnitude", iv27aLine("   677", "     ", "21 ", "alf  ", "And"), false, "stod"},
        {"Hipparcos not a number", iv27aLine("  x677", " 2.06", "21 ", "alf  ", "And"), false, "stoi"},
        {"shorter than 31 bytes", std::string(30, 'x'), true,
         test::errorOf([] { (void)std::string(30, 'x').substr(31, 6); })},
        {"number on a line shorter than 74 bytes", iv27aLine("   677", " 2.06", "21 ", "alf  ", "And", 73),
         true, test::errorOf([] { (void)std::string(73, ' ').substr(74, 3); })},
    };
    // A NUL byte in the Hipparcos number: "  6\07 7" would read as 6.
    StarNameCatalogHIPBayerFlamsteed27A nul;
    // The literal is split because "\077" would be read as one octal escape, and the length 6 is
    // given because the string would otherwise end at the NUL. The NUL is the fourth byte of a
    // field at offset 31, hence column 35.
    nul.file =
        writeFile("iv27a_nul.dat", {"# cross index", iv27aLine("  1067", " 2.83", "88 ", "gam  ", "Peg"),
                                    iv27aLine(std::string("  6\0"
                                                          "77",
                                                          6),
                                              " 2.06", "21 ", "alf  ", "And")});
    EXPECT_EQ(test::errorOf([&] { nul.loadCatalogFile(); }),
              "In the file '" + nul.file +
                  "' : line 3 holds a NUL byte at column 35; a catalogue line is text");
    // Each case overwrites the same file and loads it into a new catalogue, so no entries carry
    // over from the case before.
    for (const Case& c : cases) {
        StarNameCatalogHIPBayerFlamsteed27A catalog;
        catalog.file = writeFile(
            "iv27a_bad.dat", {"# cross index", iv27aLine("  1067", " 2.83", "88 ", "gam  ", "Peg"), c.line});
        const std::string wanted = "In the file '" + catalog.file + "' : line 3: " + c.message;
        try {
            catalog.loadCatalogFile();
            ADD_FAILURE() << c.label << ": no error";
        } catch (const std::out_of_range& e) {
            // Catching the wrong kind fails here with the case's label, where an exception without
            // a handler would end the whole loop.
            EXPECT_TRUE(c.outOfRange) << c.label;
            EXPECT_EQ(e.what(), wanted) << c.label;
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.outOfRange) << c.label;
            EXPECT_EQ(e.what(), wanted) << c.label;
        }
        EXPECT_TRUE(catalog.getStarNameData(HIPStar{1067})) << c.label << ": earlier entries stay";
    }
}

} // namespace
} // namespace orvel
