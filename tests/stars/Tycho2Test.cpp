// The Tycho-2 reader on small files written in the catalogue's exact layouts:
// "|" separators, CR LF line ends and blank fields.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/stars/Tycho2.h"

namespace orvel {
namespace {

// Builds Tycho-2 lines from a small set of fields, writes them to the build folder, loads them
// into a Tycho2 object and reads single stars back by Hipparcos or TYC number. One line builder
// serves both layouts, with a flag that chooses the length and the columns. The first test covers
// which records are kept, which one wins when two compete and how units are converted; the second
// covers loads that stop with an error. The files have to be written before configured() is
// called, because it loads them at once.
constexpr double kRadPerDeg = 0.017453292519943295;

// tycLine formats the numbers itself, while bt, vt and hip stay text, so that an empty string can
// stand for a blank field and "     0" for a written zero.
struct TycFields {
    int tyc1, tyc2, tyc3;
    char flag; // pflag of the main file, H/T source flag of a supplement
    double ra_deg, dec_deg, pmRA_mas, pmDec_mas;
    std::string bt, vt, hip; // as written: blanks are blank fields
};

// The text must not be longer than the width, because the difference is unsigned and would wrap to
// a huge count. An empty text gives a field of blanks.
std::string padLeft(const std::string& s, std::size_t width) {
    return std::string(width - s.size(), ' ') + s;
}

// One line of catalog.dat (206 characters) or of suppl_1.dat (122), with CR LF.
std::string tycLine(const TycFields& f, bool supplement) {
    std::string line(supplement ? 122 : 206, ' ');
    char id[16];
    // The id takes 12 characters, for example "0001 00008 1", and so ends just before the bar at
    // column 13.
    std::snprintf(id, sizeof id, "%04d %05d %1d", f.tyc1, f.tyc2, f.tyc3);
    test::putAt(line, 1, id);
    // The columns up to the second proper motion are the same in both layouts.
    for (int column : {13, 15, 28, 41, 49})
        test::putAt(line, column, "|");
    test::putAt(line, 14, std::string(1, f.flag));
    test::putAt(line, 16, test::formatted("%12.8f", f.ra_deg));
    test::putAt(line, 29, test::formatted("%+12.8f", f.dec_deg));
    test::putAt(line, 42, test::formatted("%7.1f", f.pmRA_mas));
    test::putAt(line, 50, test::formatted("%7.1f", f.pmDec_mas));
    // From here on the main file's columns lie 27 further right than those of a supplement: BT
    // stands at 111 against 84, and HIP at 143 against 116.
    test::putAt(line, supplement ? 84 : 111, padLeft(f.bt, 6));
    test::putAt(line, supplement ? 97 : 124, padLeft(f.vt, 6));
    test::putAt(line, supplement ? 116 : 143, padLeft(f.hip, 6));
    test::putAt(line, supplement ? 90 : 117, "|");
    test::putAt(line, supplement ? 103 : 130, "|");
    return line + "\r\n";
}

std::shared_ptr<Tycho2> configured(const std::string& main, const std::vector<std::string>& supplements) {
    Json::Value section(Json::objectValue);
    // The prefix is joined to the file names as it is, so it needs the closing slash.
    section["prefixFile"] = std::string(ORVEL_BUILD_DIR) + "/";
    section["mainTycho2"] = main;
    // The key is set even for an empty list, since loadConfig fails when it is missing.
    section["supplementFiles"] = Json::Value(Json::arrayValue);
    for (const std::string& s : supplements)
        section["supplementFiles"].append(s);
    auto catalog = std::make_shared<Tycho2>();
    ConfigReader reader(section);
    catalog->loadConfig(reader);
    return catalog;
}

TEST(Tycho2, MainAndSupplementRecords) {
    // TYC 1-12-1 appears twice with different declared right ascensions and VT 7.0 and 6.0, so the
    // magnitude shows which record is returned. The substr(0, 206) on the last row cuts off its CR
    // LF.
    test::writeFile(
        "tyc-main.dat",
        tycLine({1, 8, 1, ' ', 2.3, 1.1, -16.3, -9.0, " 9.980", " 9.390", "  1001"}, false) +
            tycLine({1, 9, 1, 'X', 2.4, 1.1, 0, 0, " 9.000", " 8.000", ""}, false) +  // pflag set
            tycLine({1, 10, 1, ' ', 2.5, 1.1, 0, 0, " 9.000", "", ""}, false) +       // no VT
            tycLine({1, 11, 1, ' ', 2.6, 1.2, 0, 0, "", " 7.500", "120405"}, false) + // no BT
            tycLine({1, 12, 1, ' ', 3.6, 1.2, 0, 0, " 8.0", " 7.0", "     0"}, false) +
            tycLine({1, 12, 1, ' ', 1.6, 1.2, 0, 0, " 8.0", " 6.0", ""}, false) + // same TYC
            tycLine({1, 13, 1, ' ', 2.7, 1.3, 0, 0, " 8.0", " 7.0", "  2002"}, false).substr(0, 206));
    // HIP 2002 also stands in the main file with VT 7.0; the 2.5 here tells the two records apart.
    test::writeFile("tyc-suppl.dat",
                    tycLine({2, 5, 1, 'H', 10.0, -5.0, 100.0, -50.0, " 3.000", " 2.500", "  2002"}, true) +
                        tycLine({2, 6, 1, 'T', 11.0, -5.0, 0, 0, "", " 4.000", ""}, true));
    const auto catalog = configured("tyc-main.dat", {"tyc-suppl.dat"});

    const std::optional<StarPosData> main = catalog->getStarPosData(HIPStar{1001});
    ASSERT_TRUE(main);
    // The angles must match exactly, so the reader has to give the same double as degrees times
    // kRadPerDeg. The proper motions below may differ by a few units in the last place.
    EXPECT_EQ(main->ra.data(), 2.3 * kRadPerDeg);
    EXPECT_EQ(main->dec.data(), 1.1 * kRadPerDeg);
    EXPECT_DOUBLE_EQ(main->pmRACosDec->data(), -16.3 * test::kRadPerMas);
    EXPECT_DOUBLE_EQ(main->pmDec.data(), -9.0 * test::kRadPerMas);
    EXPECT_FALSE(main->pmRA);
    EXPECT_FALSE(main->parallax);
    EXPECT_EQ(main->magnitude, 9.39);
    // The colour is 0.85 times BT minus VT, here 0.85 * 0.59 = 0.5015, while the magnitude above
    // is VT itself. Without BT the colour is NaN but the star is kept.
    EXPECT_DOUBLE_EQ(main->colorIndex, 0.85 * (9.98 - 9.39));
    EXPECT_EQ(main->epoch, 2000.0);

    EXPECT_FALSE(catalog->getStarPosData(TYCStar{1, 9, 1}));  // pflag
    EXPECT_FALSE(catalog->getStarPosData(TYCStar{1, 10, 1})); // blank VT
    const std::optional<StarPosData> noBT = catalog->getStarPosData(TYCStar{1, 11, 1});
    ASSERT_TRUE(noBT);
    EXPECT_TRUE(std::isnan(noBT->colorIndex));
    // The row of TYC 1-11-1, found just above, carries this number, yet the lookup by HIP must
    // give nothing. In the same way the written 0 of TYC 1-12-1 makes no entry for HIP 0.
    EXPECT_FALSE(catalog->getStarPosData(HIPStar{120405}));
    EXPECT_FALSE(catalog->getStarPosData(HIPStar{0}));
    // Two records of one TYC: the one in the lower zone, as a scan of the zones would find it.
    EXPECT_EQ(catalog->getStarPosData(TYCStar{1, 12, 1})->magnitude, 6.0);
    // The last line without its line end is read.
    EXPECT_TRUE(catalog->getStarPosData(TYCStar{1, 13, 1}));

    // Supplements: the H/T flag keeps the line; their HIP wins over the main file's; epoch 1991.25.
    const std::optional<StarPosData> suppl = catalog->getStarPosData(HIPStar{2002});
    ASSERT_TRUE(suppl);
    EXPECT_EQ(suppl->magnitude, 2.5);
    EXPECT_EQ(suppl->epoch, 1991.25);
    EXPECT_TRUE(catalog->getStarPosData(TYCStar{2, 6, 1}));
    EXPECT_FALSE(catalog->getStarPosData(WDSStar("00000+0000")));
    EXPECT_FALSE(catalog->getStarPosData(StarId()));
    // This row has a blank BT, so the magnitude comes from VT alone.
    EXPECT_EQ(catalog->getStarMagnitudeData(TYCStar{2, 6, 1})->magnitude, 4.0);
}

TEST(Tycho2, ConfigurationAndFileFailures) {
    struct Case {
        std::string json, message;
    };
    const std::string dir = std::string(ORVEL_BUILD_DIR) + "/";
    // A valid file holding TYC 3-1-1, the star looked up after each failure. In the last case only
    // the missing supplement can keep it from being loaded.
    test::writeFile("tyc-ok.dat", tycLine({3, 1, 1, ' ', 20.0, 0.0, 0, 0, " 5.0", " 4.0", ""}, false));
    // The second line has 100 blanks, while the HIP field of the main layout starts at column 143
    // and ends at 148, the length named in the message.
    test::writeFile("tyc-short.dat", tycLine({3, 2, 1, ' ', 21.0, 0.0, 0, 0, " 5.0", " 4.0", ""}, false) +
                                         std::string(100, ' ') + "\r\n");
    // The first three cases each leave out one key. That is reported before a file is opened, so
    // "a" and "b" need not exist.
    const Case cases[] = {
        {R"({"mainTycho2": "a", "supplementFiles": []})", "ConfigReader::get(): missing key 'prefixFile'"},
        {R"({"prefixFile": "a", "supplementFiles": []})", "ConfigReader::get(): missing key 'mainTycho2'"},
        {R"({"prefixFile": "a", "mainTycho2": "b"})", "ConfigReader::get(): missing key 'supplementFiles'"},
        {R"({"prefixFile": ")" + dir + R"(", "mainTycho2": "tyc-short.dat", "supplementFiles": []})",
         "In the file '" + dir +
             "tyc-short.dat' : line 2 has 100 characters, fewer than the 148 that its fields need"},
        {R"({"prefixFile": ")" + dir + R"(", "mainTycho2": "tyc-ok.dat", "supplementFiles": ["none.dat"]})",
         "Open data, of the file: '" + dir + "none.dat', fails"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.json);
        ConfigReader reader;
        in >> reader;
        auto catalog = std::make_shared<Tycho2>();
        const std::string message = test::errorOf([&] { catalog->loadConfig(reader); });
        // Only the beginning is compared, so a message may go on after the expected text.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        // A failing supplement stops the load before the main file.
        EXPECT_FALSE(catalog->getStarPosData(TYCStar{3, 1, 1})) << c.json;
    }
}

} // namespace
} // namespace orvel
