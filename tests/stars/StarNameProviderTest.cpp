// The name and double-star catalogues inside the provider: their keys, the
// name order (last listed asked first), the limit listing without repeats
// across catalogues, and named stars of the Hipparcos extract getting a
// position.

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/stars/StarCatalogProvider.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orvel {
namespace {

// Writes small fixed-column catalogue files into the build folder, names them in a JSON
// configuration, loads that into a StarCatalogProvider and compares its answers as printed text.
// The line builders start from a blank line and overwrite fields at 1-based columns, so a field is
// as wide as the string passed in, padding included. The files are written before loadConfig is
// called, because the JSON carries only their paths. The second test looks up no stars: it checks
// the messages of two configurations that are refused.
ConfigReader readerOf(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    return reader;
}

// An IAU 2022 line: name at character 19, designation 50, constellation 62, magnitude 81, HIP 91-96.
std::string iauLine(const std::string& name, const std::string& designation, const std::string& constellation,
                    const std::string& magnitude, const std::string& hip) {
    std::string line(100, ' ');
    // The copy at column 19 is written second and would cut a name longer than 18 characters; the
    // names used here have at most nine.
    test::putAt(line, 1, name);
    test::putAt(line, 19, name);
    test::putAt(line, 50, designation);
    test::putAt(line, 62, constellation);
    test::putAt(line, 81, magnitude);
    test::putAt(line, 91, hip);
    return line;
}

// An IV/27A line: HIP 32-37, V 59-63, Flamsteed 65-67, Bayer 69-73, constellation 75-77.
std::string iv27aLine(const std::string& hip, const std::string& v, const std::string& flamsteed,
                      const std::string& bayer, const std::string& constellation) {
    // A three-letter constellation at column 75 ends exactly at 77. Callers pad numbers on the
    // left themselves, as in "   677" for columns 32 to 37.
    std::string line(77, ' ');
    test::putAt(line, 32, hip);
    test::putAt(line, 59, v);
    test::putAt(line, 65, flamsteed);
    test::putAt(line, 69, bayer);
    test::putAt(line, 75, constellation);
    return line;
}

std::string wdsLine(const std::string& designation, const std::string& magnitude,
                    const std::string& position) {
    // The 18 characters of a position such as 000823.26+290525.6 fill columns 113 to 130, the end
    // of the line.
    std::string line(130, ' ');
    test::putAt(line, 1, designation);
    test::putAt(line, 59, magnitude);
    test::putAt(line, 113, position);
    return line;
}

TEST(StarNameProvider, NamesThroughTheSearchOrders) {
    // HIP 677 and 9884 stand both here and in the IV/27A file below. Only the latter gives them
    // Flamsteed numbers, 21 and 13, so an empty fourth field in the output shows that the IAU list
    // answered.
    const std::string iau = test::writeFile(
        "names-iau2022.txt", "# IAU names\n" + iauLine("Alpheratz", "alf", "And", " 2.07", "   677") + "\n" +
                                 iauLine("Achernar", "alf", "Eri", " 0.45", "  7588") + "\n" +
                                 iauLine("Hamal", "alf", "Ari", " 2.01", "  9884") + "\n");
    // HIP 1067 is the one row brighter than 3.0 that the IAU list lacks; HIP 8903 at 3.88 must
    // stay out of the listing.
    const std::string iv =
        test::writeFile("names-iv27a.dat", iv27aLine("   677", " 2.06", "21", "alf", "And") + "\n" +
                                               iv27aLine("  1067", " 2.83", "88", "gam", "Peg") + "\n" +
                                               iv27aLine("  9884", " 2.00", "13", "alf", "Ari") + "\n" +
                                               iv27aLine("  8903", " 3.88", " 6", "bet", "Ari") + "\n");
    // Both WDS files are reached by joining prefixFile, which ends in "names-", to "wds.txt" and
    // "wdsx.txt", so the names written here must keep that beginning.
    test::writeFile("names-wds.txt", wdsLine("00084+2905", " 2.07", "000823.26+290525.6") + "\n" +
                                         wdsLine("00100+1000", " 9.50", "001000.00+100000.0") + "\n");
    // This row ties the designation to HIP 677, which is where the double star gets its printed
    // name HIP-677.
    test::writeFile("names-wdsx.txt", "00084+2905             677\n");
    const std::string json = R"({"catalogs": {
        "HIPPARCOS-311": {"file": ")" +
                             test::hipExtractPath() +
                             R"("},
        "IAU-CSN-2022": {"file": ")" +
                             iau +
                             R"("},
        "HIP-Bayer-Flamsteed-IV27A": {"file": ")" +
                             iv +
                             R"("},
        "WDS-2022": {"prefixFile": ")" +
                             std::string(ORVEL_BUILD_DIR) +
                             R"(/names-", "mainCatalogFile": "wds.txt", "crossReferenceHipFile": "wdsx.txt"}},
      "searchorder": {"position": ["WDS-2022", "HIPPARCOS-311"], "magnitude": ["HIPPARCOS-311"],
                      "name": ["WDS-2022", "HIP-Bayer-Flamsteed-IV27A", "IAU-CSN-2022"]}})";
    StarCatalogProvider provider;
    ConfigReader reader = readerOf(json);
    provider.loadConfig(reader);

    std::ostringstream one;
    one << provider.getSafeStarNameData(HIPStar{677}) << " " << provider.getSafeStarNameData(HIPStar{1067})
        << " " << provider.getSafeStarNameData(WDSStar("00084+2905"));
    // HIP 1067 has no IAU record, so the search goes on to IV/27A, which gives an empty name, the
    // letter γ for "gam" and the number 88.
    EXPECT_EQ(one.str(),
              "Alpheratz(alf,AND,α,,HIP-677) (gam,PEG,γ,88,HIP-1067) HIP-677(,,,,WDS-J00084+2905)");

    // The IAU list is asked first and keeps its records; the cross index adds only stars not yet listed.
    std::vector<StarNameData> names;
    provider.getStarNameData(3.0, names);
    std::ostringstream listed;
    for (const StarNameData& n : names)
        listed << n << ";";
    // Three IAU rows come first in file order, then HIP 1067 alone from IV/27A. The double star is
    // still listed although HIP 677 is already there, because its own id is a WDS one.
    EXPECT_EQ(listed.str(),
              "Alpheratz(alf,AND,α,,HIP-677);Achernar(alf,ERI,α,,HIP-7588);"
              "Hamal(alf,ARI,α,,HIP-9884);(gam,PEG,γ,88,HIP-1067);HIP-677(,,,,WDS-J00084+2905);");

    // Every Hipparcos star listed has a position from the extract (HIP 1 to 10023).
    for (const StarNameData& n : names) {
        if (!std::holds_alternative<HIPStar>(n.id))
            continue;
        EXPECT_NO_THROW(provider.getSafeStarPosData(n.id)) << n;
    }
    // hip2.dat line of HIP 677: RA 0.0365914186 rad, Dec 0.5077307372 rad at 1991.25.
    EXPECT_EQ(provider.getSafeStarPosData(HIPStar{677}).ra.data(), 0.0365914186);
    EXPECT_EQ(provider.getSafeStarPosData(HIPStar{677}).epoch, 1991.25);
    // The declination part +290525.6 is read as 29 degrees, 5 minutes and 25.6 seconds.
    EXPECT_NEAR(provider.getSafeStarPosData(WDSStar("00084+2905")).dec.data(),
                (29 + 5 / 60.0 + 25.6 / 3600.0) * 3.141592653589793 / 180, 1e-15);
}

TEST(StarNameProvider, KeysAndPlainFormMessages) {
    StarCatalogProvider provider;
    ConfigReader unknown = readerOf(R"({"NO-SUCH-CATALOG": {}})");
    const std::string keys = test::errorOf([&] { provider.loadConfig(unknown); });
    // The message is checked in three pieces: its first 81 characters, the start of the key list
    // and its last 12 characters. Keys between 'IAU-CSN-2022' and 'WDS-2022' are left open.
    EXPECT_EQ(keys.substr(0, 81),
              "'starcatalogprovider' doesnot support the star catalog :  'NO-SUCH-CATALOG'. "
              "Poss");
    EXPECT_NE(keys.find("[ 'GAIA-DR2-AUDELA', 'HIP-Bayer-Flamsteed-IV27A', 'HIPPARCOS-311', 'IAU-CSN-2018', "
                        "'IAU-CSN-2022', "),
              std::string::npos)
        << keys;
    EXPECT_EQ(keys.substr(keys.size() - 12), "'WDS-2022' ]") << keys;

    // The plain form lists every key in the position order: a name catalogue cannot stand there.
    const std::string iau = test::writeFile("plain-iau.txt", "# none\n");
    StarCatalogProvider plain;
    // Here the catalogues stand directly in the section, without "catalogs" or "searchorder". The
    // IAU file itself is readable, so the refusal comes from the kind of catalogue.
    ConfigReader section = readerOf(R"({"HIPPARCOS-311": {"file": ")" + test::hipExtractPath() +
                                    R"("}, "IAU-CSN-2018": {"file": ")" + iau + R"("}})");
    EXPECT_EQ(
        test::errorOf([&] { plain.loadConfig(section); }),
        "'IAU-CSN-2018' could not be in the array 'position' of the 'starcatalogprovider'. This catalog does "
        "not support this kind of operation.");
}

} // namespace
} // namespace orvel
