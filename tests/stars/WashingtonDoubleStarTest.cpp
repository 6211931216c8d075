// The Washington Double Star catalogue on small main and cross-reference files
// written here in the catalogue's byte columns. Expected angles are computed
// from the sexagesimal fields with the catalogue's own definition of the
// columns (hours and degrees), independently of the reader.

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/IORecusiveError.h"
#include "orvel/stars/WashingtonDoubleStar2022.h"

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

// Loads the double star catalogue from small files written to the test's temporary directory and
// checks the records, names and error messages that come back. The line builders put text at fixed
// byte columns, writeFile stores the lines, and section hands bare file names to loadConfig
// together with the prefix they share. The fixture does this before each of its tests, so they
// start from equal catalogues; the error test writes its own files and builds a new catalogue per
// case. Files must be written before loadConfig runs.
const double kPi = 3.141592653589793;

// Binary mode keeps each line end a single byte, and a std::string is streamed by its size, so a
// NUL inside it reaches the file. The temporary stream closes at the end of its statement, which
// puts the contents on disk before a caller loads them.
std::string writeFile(const std::string& name, const std::string& contents) {
    const std::string path = ::testing::TempDir() + "wds_" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// A main-file line of 130 characters: designation 1-10, a discoverer code, magnitude 59-64, proper motion
// 81-84 and 85-88, precise position 113-130 ("hhmmss.ss+ddmmss.s").
std::string wdsLine(const std::string& designation, const std::string& magnitude, const std::string& position,
                    const std::string& pmRA = " -12", const std::string& pmDec = "  +5") {
    // Each replace takes out as many characters as it puts in, so the line stays 130 long and an
    // empty argument leaves its columns blank. Offsets count from 0, columns from 1: offset 112 is
    // column 113, and the 18 characters of "000217.48+270459.9" end at column 130.
    std::string line(130, ' ');
    line.replace(0, designation.size(), designation);
    line.replace(10, 7, "STF   1");
    line.replace(58, magnitude.size(), magnitude);
    line.replace(80, pmRA.size(), pmRA);
    line.replace(84, pmDec.size(), pmDec);
    line.replace(112, position.size(), position);
    return line;
}

std::string crossLine(const std::string& designation, const std::string& hip) {
    std::string line(40, ' ');
    line.replace(0, designation.size(), designation);
    // Offset 23 is column 24, so a six-character number such as "   490" fills columns 24 to 29.
    line.replace(23, hip.size(), hip);
    return line;
}

// An hour is 15 degrees, hence pi / 12: (0, 0, 0.5) gives about 3.64e-5 rad.
double raRad(int h, int m, double s) {
    return (h + m / 60.0 + s / 3600.0) * kPi / 12.0;
}
// The sign multiplies the whole sum, so minutes and seconds lead away from zero: (-1, 5, 0, 30) is
// -5.00833 degrees, not -4.99167. It is a separate argument because an int cannot hold -0 degrees.
double decRad(int sign, int d, int m, double s) {
    return sign * (d + m / 60.0 + s / 3600.0) * kPi / 180.0;
}

struct Files {
    std::string main;
    std::string cross;
};

ConfigReader section(const std::string& main, const std::string& cross) {
    Json::Value value(Json::objectValue);
    // The prefix is joined to the file names as plain text, so it must be the same directory and
    // "wds_" that writeFile uses.
    value["prefixFile"] = ::testing::TempDir() + "wds_";
    value["mainCatalogFile"] = main;
    value["crossReferenceHipFile"] = cross;
    return ConfigReader(value);
}

class WashingtonDoubleStarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A record belongs to a run of neighbouring lines with equal designations. The second
        // 00022+2705 line therefore adds nothing, while the fourth line adds a record because
        // 00057+4549 has ended the first run.
        writeFile(
            "main.txt",
            joinLines({
                wdsLine("00022+2705", " 7.34", "000217.48+270459.9"),
                wdsLine("00022+2705", " 9.10", "000300.00+280000.0"), // same system: no record
                wdsLine("00057+4549", "  8.9", "000542.03+454914.1", "+870", "-155"),
                wdsLine("00022+2705", " 7.40", "000217.50+270500.0"), // a new run: a second record
                wdsLine("01234+5612", "", "012326.00+561212.0"),      // blank magnitude
                wdsLine("12345-0500", " 6.00", "123430.00-050030.0"), // one band south of its zone
                wdsLine("23599+1000", " 5.00", "000000.50+100010.0"), // past 0h: zone 0, designation 359
                wdsLine("00100+8959", " 4.00", "001000.00+895930.0"), // the last band: no band above
                wdsLine("00000+0000", " 3.00", ""),                   // blank position: (0, 0)
            }) + "\n"); // a second line end at the end of the file: an empty line, skipped
        // Two designations end up with a number: 00022+2705 with 490 and 23599+1000 with 118321.
        // The other lines must be passed over without an error; "00100+8959  short" stops at
        // column 17, before the number's field begins.
        writeFile("cross.txt", joinLines({
                                   "WDS designation        HIP   (header without a number)",
                                   crossLine("00022+2705", "   490"),
                                   crossLine("00022+2705", "   999"), // the first pair of a designation stays
                                   crossLine("12345-0500", "    x1"), // no number: dropped
                                   crossLine("00057+4549", "  ____"),
                                   "00100+8959  short",
                                   crossLine("23599+1000", "118321"),
                               }));
        ConfigReader reader = section("main.txt", "cross.txt");
        catalog.loadConfig(reader);
    }
    WashingtonDoubleStar2022 catalog;
};

TEST_F(WashingtonDoubleStarTest, RecordsFromTheFirstLineOfEachRun) {
    const auto pos = catalog.getStarPosData(WDSStar("00022+2705"));
    ASSERT_TRUE(pos);
    EXPECT_NEAR(pos->ra.data(), raRad(0, 2, 17.48), 1e-15);
    EXPECT_NEAR(pos->dec.data(), decRad(1, 27, 4, 59.9), 1e-15);
    EXPECT_EQ(pos->magnitude, 7.34);
    EXPECT_EQ(pos->epoch, 2000.0);
    EXPECT_TRUE(std::isnan(pos->colorIndex));
    EXPECT_FALSE(pos->parallax);
    // The rate in right ascension is expected with its cos(dec) factor included, so pmRA stays
    // empty and pmRACosDec is filled.
    EXPECT_FALSE(pos->pmRA);
    ASSERT_TRUE(pos->pmRACosDec);
    // The field " -12" counts thousandths of an arcsecond, and 4.848e-6 is pi / 648000, the
    // radians in an arcsecond: the result is about -5.82e-8.
    EXPECT_DOUBLE_EQ(pos->pmRACosDec->data(), -12e-3 * 4.84813681109536e-6);
    EXPECT_DOUBLE_EQ(pos->pmDec.data(), 5e-3 * 4.84813681109536e-6);

    // The leading "J" is accepted here although the file's designation has none.
    const auto south = catalog.getStarPosData(WDSStar("J12345-0500"));
    ASSERT_TRUE(south) << "the -0500 system lies one band south of its designation's zone";
    EXPECT_NEAR(south->dec.data(), decRad(-1, 5, 0, 30.0), 1e-15);
    // The designation's 23h59.9m is 359.975 degrees, while the position's 0.5 s is 0.002 degrees,
    // so the search has to step from the last zone in right ascension to the first.
    const auto wrapped = catalog.getStarPosData(WDSStar("23599+1000"));
    ASSERT_TRUE(wrapped) << "the neighbour search wraps at 0h";
    EXPECT_NEAR(wrapped->ra.data(), raRad(0, 0, 0.5), 1e-15);
    EXPECT_TRUE(catalog.getStarPosData(WDSStar("00100+8959")));
    const auto blank = catalog.getStarPosData(WDSStar("00000+0000"));
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->ra.data(), 0.0);
    EXPECT_EQ(blank->dec.data(), 0.0);

    // The second run of 00022+2705 is a record of its own, in the same zone after the first.
    const auto& zone = catalog.getWDSZone(WDSStar("00022+2705"));
    // Asserted rather than expected, since zone[1] below needs two records. A lookup by
    // designation gives the first run, magnitude 7.34, so the second is checked through the zone
    // itself.
    ASSERT_EQ(zone.size(), 2u);
    EXPECT_EQ(zone[1].posData.magnitude, 7.40);

    EXPECT_FALSE(catalog.getStarPosData(WDSStar("00022+2706")));
    // HIP 490 is the cross-referenced number of a loaded system and still finds nothing: the cross
    // reference supplies names for WDS records, not another key to look them up by.
    for (const StarId& other : {StarId{}, StarId{HIPStar{490}}, StarId{TYCStar{1, 2, 3}}}) {
        EXPECT_FALSE(catalog.getStarPosData(other)) << other;
        EXPECT_FALSE(catalog.getStarNameData(other)) << other;
    }
}

TEST_F(WashingtonDoubleStarTest, MagnitudesAndNames) {
    ASSERT_TRUE(catalog.getStarMagnitudeData(WDSStar("01234+5612")));
    // A blank magnitude still makes a record; the value is NaN, which needs isnan because NaN
    // compares unequal to itself.
    EXPECT_TRUE(std::isnan(catalog.getStarMagnitudeData(WDSStar("01234+5612"))->magnitude));
    EXPECT_EQ(catalog.getStarMagnitudeData(WDSStar("00057+4549"))->magnitude, 8.9);

    std::ostringstream printed;
    printed << *catalog.getStarNameData(WDSStar("00022+2705")) << " "
            << *catalog.getStarNameData(WDSStar("01234+5612")) << " "
            << *catalog.getStarNameData(WDSStar("12345-0500")) << " "
            << *catalog.getStarNameData(WDSStar("23599+1000"));
    // A cross-referenced system is named by its HIP number and keeps the WDS designation as the
    // last field in the brackets; without a number, the WDS name fills both places.
    EXPECT_EQ(printed.str(), "HIP-490(,,,,WDS-J00022+2705) WDS-J01234+5612(,,,,WDS-J01234+5612) "
                             "WDS-J12345-0500(,,,,WDS-J12345-0500) HIP-118321(,,,,WDS-J23599+1000)");

    // Zones in longitude-major order; no two equal names, those already present included; NaN never listed.
    StarNameData present;
    present.name = "WDS-J12345-0500";
    std::vector<StarNameData> names = {present};
    catalog.getStarNameData(7.34, names);
    std::string listed;
    for (const StarNameData& n : names)
        listed += n.name + ";";
    // The limit is inclusive, as HIP-490 at exactly 7.34 is listed, and 8.9 is left out. At 0
    // degrees of right ascension the declinations 0, 10 and 27 come in order, then 00100+8959 at
    // 2.5 degrees. The name already present stays in front and is not added again.
    EXPECT_EQ(listed, "WDS-J12345-0500;WDS-J00000+0000;HIP-118321;HIP-490;WDS-J00100+8959;");
}

TEST(WashingtonDoubleStar, FileErrors) {
    const std::string prefix = ::testing::TempDir() + "wds_";
    writeFile("cross_ok.txt", crossLine("00022+2705", "   490") + "\n");
    struct Case {
        const char* label;
        std::string contents;
        std::string message; // exact message, or a prefix when `prefixOnly`
        bool prefixOnly;
    };
    const std::string good = wdsLine("00022+2705", " 7.34", "000217.48+270459.9");
    const Case cases[] = {
        {"short line", good + "\n" + good.substr(0, 125) + "\n",
         "In the file '" + prefix +
             "bad.txt' : line 2 has 125 characters, fewer than the 126 that its fields need",
         false},
        {"opposite signs", good + "\n" + wdsLine("00022+2706", " 7.34", "000217.48+2704-3.0") + "\n",
         "In the file '" + prefix + "bad.txt' : ", true},
        {"seconds not a number", good + "\n" + wdsLine("00022+2706", " 7.34", "0002ab.cd+270459.9") + "\n",
         "stod", false},
        {"line over 131 characters", good + "\n" + good + std::string(2, 'x') + "\n",
         "Open data, of the file: '" + prefix + "bad.txt', fails : line 2 is longer than 131 characters",
         true},
        {"NUL byte", good + "\n" + good.substr(0, 59) + '\0' + good.substr(60) + "\n",
         "In the file '" + prefix +
             "bad.txt' : line 2 holds a NUL byte at column 60; a catalogue line is text",
         false},
    };
    for (const Case& c : cases) {
        writeFile("bad.txt", c.contents);
        // A new catalogue per case, so the record found after the error can only come from this
        // load.
        WashingtonDoubleStar2022 catalog;
        ConfigReader reader = section("bad.txt", "cross_ok.txt");
        try {
            catalog.loadConfig(reader);
            ADD_FAILURE() << c.label << ": no error";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            if (c.prefixOnly)
                EXPECT_EQ(what.substr(0, c.message.size()), c.message) << c.label << ": " << what;
            else
                EXPECT_EQ(what, c.message) << c.label;
        }
        EXPECT_TRUE(catalog.getStarPosData(WDSStar("00022+2705")))
            << c.label << ": records before the error stay";
        EXPECT_TRUE(catalog.crossReferenceHip.empty()) << c.label << ": the cross reference is not read";
    }
    // A cross-reference line holding a NUL byte is not dropped as a header would be: "  49\01" would read
    // as 49.
    writeFile("good.txt", good + "\n");
    // The literal is split because "\01" would be a single octal escape, and the length 6 is given
    // because a plain C string would end at the NUL. Four characters of the field precede it, so
    // it falls on column 24 + 4 = 28.
    writeFile("cross_nul.txt", crossLine("00022+2705", "   490") + "\n" +
                                   crossLine("00022+2706", std::string("  49\0"
                                                                       "1",
                                                                       6)) +
                                   "\n");
    WashingtonDoubleStar2022 nul;
    ConfigReader reader = section("good.txt", "cross_nul.txt");
    EXPECT_EQ(test::errorOf([&] { nul.loadConfig(reader); }),
              "In the file '" + prefix +
                  "cross_nul.txt' : line 2 holds a NUL byte at column 28; a catalogue line is text");

    // The keys are read in order; the first missing one is named and nothing is loaded.
    const std::pair<const char*, const char*> keys[] = {
        {R"({"mainCatalogFile": "a", "crossReferenceHipFile": "b"})", "prefixFile"},
        {R"({"prefixFile": "a", "crossReferenceHipFile": "b"})", "mainCatalogFile"},
        {R"({"prefixFile": "a", "mainCatalogFile": "b"})", "crossReferenceHipFile"},
    };
    // The values "a" and "b" name no files written here. The third case still reports its missing
    // key and not a file that fails to open, so the three keys have to be read before the main
    // file is opened.
    for (const auto& k : keys) {
        std::istringstream in(k.first);
        ConfigReader reader;
        in >> reader;
        WashingtonDoubleStar2022 catalog;
        try {
            catalog.loadConfig(reader);
            ADD_FAILURE() << k.second;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("ConfigReader::get(): missing key '") + k.second + "'");
        }
    }
}

} // namespace
} // namespace orvel
