// The zone grid and the Hipparcos reader: placement, the magnitude filter, the
// line rules, and the real extract of hip2.dat.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/stars/Hipparcos311.h"

namespace orvel {
namespace {

// Degrees to radians: the zone tests state directions in degrees, where a one-degree zone can be
// read off by eye, while the zone function and the star records take radians.
constexpr double kDeg = 3.141592653589793 / 180.0;

// Sets only the direction and the magnitude; the other fields keep what a default StarPosData
// holds. The angles are scaled but not brought into a range.
StarPosData at(double ra_deg, double dec_deg, double magnitude = 5.0) {
    StarPosData p;
    p.ra = ScalarQuantity<double, Radian>(ra_deg * kDeg);
    p.dec = ScalarQuantity<double, Radian>(dec_deg * kDeg);
    p.magnitude = magnitude;
    return p;
}

// A direction in degrees and its expected zone: i counts in right ascension from 0, j in
// declination from the south pole, so the equator begins row 90.
struct ZoneCase {
    double ra_deg, dec_deg;
    int i, j;
};

TEST(StarCatalogZone, PlacesByArithmeticWithWrapAndPoles) {
    // With one-degree zones, i is the whole part of the wrapped right ascension and j that of
    // declination + 90. So -0.5 wraps to 359.5 and gives 359, and -0.25 becomes 89.75 and gives
    // row 89. The north pole would give row 180, one past the end, and has to fall into row 179.
    const ZoneCase cases[] = {
        {359.9999, 0.0, 359, 90}, {360.0, 0.0, 0, 90},   {-0.5, 0.0, 359, 90},   {0.0, 90.0, 0, 179},
        {0.0, -90.0, 0, 0},       {12.5, -0.25, 12, 89}, {720.25, 45.0, 0, 135},
    };
    for (const ZoneCase& c : cases) {
        const auto [i, j] = internal::zoneOfDirection(c.ra_deg * kDeg, c.dec_deg * kDeg, 360, 180);
        EXPECT_EQ(i, c.i) << c.ra_deg << " " << c.dec_deg;
        EXPECT_EQ(j, c.j) << c.ra_deg << " " << c.dec_deg;
    }
    // The 0.1-degree grid of the largest catalogue.
    EXPECT_EQ(internal::zoneOfDirection(359.95 * kDeg, 89.95 * kDeg, 3600, 1800),
              std::make_tuple(3599, 1799));
    // A direction that is not finite has no zone, and converting such a value to an integer is
    // undefined in C++, so it has to end in an exception.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(internal::zoneOfDirection(inf, 0.0, 360, 180), std::out_of_range);
    EXPECT_THROW(internal::zoneOfDirection(std::nan(""), 0.0, 360, 180), std::out_of_range);
}

TEST(StarCatalogZone, FilterKeepsOrderAndTheLimitAndDropsNaN) {
    // All four stars fall into zone {10, 110}: right ascension 10.x gives 10, declination 20.x +
    // 90 gives 110. The magnitude alone then decides which of them pass.
    auto catalog = std::make_shared<Hipparcos311>();
    catalog->push_back({at(10.2, 20.5, 6.0), HIPStar{1}});
    catalog->push_back({at(10.7, 20.1, std::nan("")), HIPStar{2}});
    catalog->push_back({at(10.5, 20.9, 4.0), HIPStar{3}});
    catalog->push_back({at(10.5, 20.9, 6.5), HIPStar{4}});
    Hipparcos311::StarFieldData buffers;
    buffers.stars.push_back(at(1.0, 1.0, 9.0)); // the filter never clears what the caller holds
    // The limit is inclusive: of 6.0, NaN, 4.0 and 6.5, the first and the third pass. With the
    // star already held that makes 3, in the order of insertion and not of brightness.
    catalog->filterByMagnitude({10, 110}, 6.0, buffers);
    ASSERT_EQ(buffers.stars.size(), 3u);
    EXPECT_EQ(buffers.stars[1].magnitude, 6.0);
    EXPECT_EQ(buffers.stars[2].magnitude, 4.0);
    catalog->filterByMagnitude({11, 110}, 99.0, buffers);
    EXPECT_EQ(buffers.stars.size(), 3u);
    // Zone indices are not wrapped as angles are: 360 is refused as one past the last column,
    // although a right ascension of 360 degrees lies in column 0.
    EXPECT_THROW(catalog->filterByMagnitude({360, 0}, 6.0, buffers), std::out_of_range);
    EXPECT_THROW(catalog->filterByMagnitude({0, -1}, 6.0, buffers), std::out_of_range);
}

// An error of the load passes through to the caller and the catalogue is lost with it. Tests that
// look at what survives a failed load therefore create the catalogue themselves.
std::shared_ptr<Hipparcos311> loaded(const std::string& path) {
    auto catalog = std::make_shared<Hipparcos311>();
    catalog->loadCatalogHipparcosFile(path, HipparcosOffsets(), 1991.25);
    return catalog;
}

TEST(Hipparcos311, ConvertsTheFieldsOfALine) {
    const std::string path = test::writeFile(
        "hip-one.dat", test::hipLine(42, 1.25, -0.5, 274.0, -1721.05, 854.16, 3.7233, 0.727) + "\n");
    const auto catalog = loaded(path);
    const std::optional<StarPosData> p = catalog->getStarPosData(HIPStar{42});
    ASSERT_TRUE(p);
    // The two angles are already radians on the line and are compared exactly. Parallax and proper
    // motions are milliarcseconds and get multiplied by a factor, so their checks allow for
    // rounding in the last digits.
    EXPECT_EQ(p->ra.data(), 1.25);
    EXPECT_EQ(p->dec.data(), -0.5);
    EXPECT_DOUBLE_EQ(p->parallax->data(), 274.0 * test::kRadPerMas);
    EXPECT_DOUBLE_EQ(p->pmRACosDec->data(), -1721.05 * test::kRadPerMas);
    EXPECT_DOUBLE_EQ(p->pmDec.data(), 854.16 * test::kRadPerMas);
    // The motion in right ascension on the line already contains the cosine of the declination, so
    // it fills pmRACosDec and leaves pmRA empty.
    EXPECT_FALSE(p->pmRA);
    EXPECT_EQ(p->magnitude, 3.7233);
    EXPECT_EQ(p->colorIndex, 0.727);
    EXPECT_EQ(p->epoch, 1991.25);
    EXPECT_EQ(catalog->getStarMagnitudeData(HIPStar{42})->magnitude, 3.7233);
    for (const StarId& other :
         {StarId(), StarId(HIPStar{43}), StarId(TYCStar{1, 2, 3}), StarId(WDSStar("00000+0000"))})
        EXPECT_FALSE(catalog->getStarPosData(other));
}

// A duplicate number: both lines are in the zones, the first line answers. The last line without a line
// end is read, and an empty line in the middle is skipped.
TEST(Hipparcos311, DuplicateEmptyLineAndNoFinalLineEnd) {
    const std::string path =
        test::writeFile("hip-dup.dat", test::hipLine(7, 0.1, 0.1, 10, 0, 0, 5.0, 0.5) + "\n\n" +
                                           test::hipLine(7, 0.1, 0.1, 20, 0, 0, 6.0, 0.5) + "\n" +
                                           test::hipLine(8, 0.2, 0.1, 30, 0, 0, 7.0, 0.5));
    const auto catalog = loaded(path);
    // The size counts distinct numbers, not lines: 7, 7 and 8 make 2.
    EXPECT_EQ(catalog->size(), 2u);
    EXPECT_EQ(catalog->getStarPosData(HIPStar{7})->magnitude, 5.0);
    EXPECT_EQ(catalog->getStarPosData(HIPStar{8})->magnitude, 7.0);
    Hipparcos311::StarFieldData buffers;
    // These angles are radians: 0.1 rad is 5.73 degrees, hence zone {5, 95}. Star 8 lies at 0.2
    // rad, 11.46 degrees, in column 11, so both stars found here are lines of number 7.
    catalog->filterByMagnitude(internal::zoneOfDirection(0.1, 0.1, 360, 180), 99.0, buffers);
    ASSERT_EQ(buffers.stars.size(), 2u);
    EXPECT_EQ(buffers.stars[0].magnitude, 5.0);
    EXPECT_EQ(buffers.stars[1].magnitude, 6.0);
    // An empty file is an empty catalogue.
    EXPECT_EQ(loaded(test::writeFile("hip-empty.dat", ""))->size(), 0u);
}

TEST(Hipparcos311, BadLinesEndTheLoadAndKeepWhatWasRead) {
    const std::string good = test::hipLine(1, 0.1, 0.1, 10, 0, 0, 5.0, 0.5) + "\n";
    struct Case {
        const char* name;
        std::string secondLine;
        std::string message; // the start of the message
    };
    const std::string dir = std::string(ORVEL_BUILD_DIR) + "/";
    // HIP 9 with a NUL byte inside its magnitude 8.7534: read as a C string the field would give 8.7.
    std::string nulInField = test::hipLine(9, 0.1, 0.1, 10, 0, 0, 8.7534, 0.5);
    // Index 133, counted from 0, is column 134 in the message. The byte is replaced and not
    // inserted, so the line keeps its length and no length rule applies.
    nulInField[133] = '\0';
    // The start of an executable: a binary file given as the catalogue.
    const std::string elf = std::string("\x7f"
                                        "ELF\x02\x01\x01\0\0\0",
                                        10) +
                            std::string(300, '\x90');
    // The NUL rule comes before both length rules: the executable's line is longer than 277
    // characters and the three-byte line shorter than 158, yet each is reported for its NUL. The
    // lengths 10 and 3 passed to the string constructors keep the NUL bytes, at which a plain C
    // string would end.
    const Case cases[] = {
        {"hip-278.dat", std::string(278, '1') + "\n",
         "Open data, of the file: '" + dir + "hip-278.dat', fails : line 2 is longer than 277 characters"},
        {"hip-binary-long.dat", std::string(400, '\xe9') + "\n",
         "Open data, of the file: '" + dir +
             "hip-binary-long.dat', fails : line 2 is longer than 277 characters"},
        {"hip-short.dat", std::string(100, ' ') + "\n",
         "In the file '" + dir +
             "hip-short.dat' : line 2 has 100 characters, fewer than the 158 that its fields need"},
        {"hip-nul.dat", nulInField + "\n",
         "In the file '" + dir +
             "hip-nul.dat' : line 2 holds a NUL byte at column 134; a catalogue line is text"},
        {"hip-elf.dat", elf,
         "In the file '" + dir +
             "hip-elf.dat' : line 2 holds a NUL byte at column 8; a catalogue line is text"},
        {"hip-nul-short.dat", std::string("12\0", 3) + "\n",
         "In the file '" + dir +
             "hip-nul-short.dat' : line 2 holds a NUL byte at column 3; a catalogue line is text"},
    };
    for (const Case& c : cases) {
        const std::string path = test::writeFile(c.name, good + c.secondLine + good);
        // Created outside the lambda, so that it outlives the exception and can be asked for the
        // star read before the bad line.
        auto catalog = std::make_shared<Hipparcos311>();
        const std::string message =
            test::errorOf([&] { catalog->loadCatalogHipparcosFile(path, HipparcosOffsets(), 1991.25); });
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        EXPECT_TRUE(catalog->getStarPosData(HIPStar{1})) << c.name;
        EXPECT_EQ(catalog->size(), 1u) << c.name << ": the load ends at the bad line";
    }
    // A line of 277 characters is accepted.
    EXPECT_TRUE(
        loaded(test::writeFile("hip-277.dat", good.substr(0, 276) + " \n"))->getStarPosData(HIPStar{1}));
    // A right ascension that reads infinite cannot be placed: the zone's out-of-range error, unwrapped.
    std::string inf = test::hipLine(2, 0.1, 0.1, 10, 0, 0, 5.0, 0.5);
    // The text is padded to 13 characters so that the fields behind it keep their columns. The
    // line then passes the text rules, and the failure comes only when the star is placed.
    test::putAt(inf, 16, "          inf");
    const std::string path = test::writeFile("hip-inf.dat", good + inf + "\n");
    auto catalog = std::make_shared<Hipparcos311>();
    EXPECT_THROW(catalog->loadCatalogHipparcosFile(path, HipparcosOffsets(), 1991.25), std::out_of_range);
    EXPECT_TRUE(catalog->getStarPosData(HIPStar{1}));
    EXPECT_FALSE(catalog->getStarPosData(HIPStar{2}));
}

TEST(Hipparcos311, ConfigurationKeyFile) {
    auto catalog = std::make_shared<Hipparcos311>();
    ConfigReader empty{Json::Value(Json::objectValue)};
    EXPECT_EQ(test::errorOf([&] { catalog->loadConfig(empty); }), "ConfigReader::get(): missing key 'file'");
    const std::string path = test::writeFile("hip-cfg.dat", test::hipLine(5, 0.3, 0.2, 1, 0, 0, 5, 0) + "\n");
    Json::Value section(Json::objectValue);
    section["file"] = path;
    ConfigReader reader(section);
    catalog->loadConfig(reader);
    EXPECT_TRUE(catalog->getStarPosData(HIPStar{5}));
    // Saving has to give back the path that was loaded. The output is searched for the path alone,
    // which leaves its layout free.
    ConfigWriter writer;
    catalog->saveConfig(writer);
    std::ostringstream text;
    text << writer;
    EXPECT_NE(text.str().find(path), std::string::npos) << text.str();
}

// The real extract: the first 10,000 records of the catalogue.
TEST(Hipparcos311, RealExtract) {
    if (!std::ifstream(test::hipExtractPath()))
        GTEST_SKIP() << "no " << test::hipExtractPath();
    const auto catalog = loaded(test::hipExtractPath());
    EXPECT_EQ(catalog->size(), 10000u);
    // HIP 677 (alpha And): the values printed on its line.
    const std::optional<StarPosData> p = catalog->getStarPosData(HIPStar{677});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ra.data(), 0.0365914186);
    EXPECT_EQ(p->dec.data(), 0.5077307372);
    EXPECT_DOUBLE_EQ(p->parallax->data(), 33.62 * test::kRadPerMas);
    EXPECT_DOUBLE_EQ(p->pmRACosDec->data(), 137.46 * test::kRadPerMas);
    EXPECT_DOUBLE_EQ(p->pmDec.data(), -163.44 * test::kRadPerMas);
    EXPECT_EQ(p->magnitude, 2.0371);
    EXPECT_EQ(p->colorIndex, -0.038);
    EXPECT_FALSE(catalog->getStarPosData(HIPStar{11767})); // Polaris lies beyond the extract
    // A parallax of zero is kept as a value and is not turned into an empty optional.
    EXPECT_EQ(catalog->getStarPosData(HIPStar{6632})->parallax->data(), 0.0);
}

} // namespace
} // namespace orvel
