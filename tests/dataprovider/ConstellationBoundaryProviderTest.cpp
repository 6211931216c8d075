#include "orvel/dataprovider/ConstellationBoundaryProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dataprovider/TempFile.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/IORecusiveError.h"

namespace orvel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
using Direction = ConstellationBoundaryProvider::Direction;

std::string vertex(double raHours, double decDeg, const char* abbreviation, char type = 'O') {
    char line[64];
    std::snprintf(line, sizeof line, "%10.7f %+011.7f %-4s %c\n", raHours, decDeg, abbreviation, type);
    return line;
}

/// A free-form vertex line: text padded so that the type letter is its 29th character.
std::string freeVertex(const std::string& text, char type = 'O') {
    return text + std::string(28 - text.size(), ' ') + type + "\n";
}

const char* const kIauNames[] = {
    "AND", "ANT", "APS", "AQL", "AQR", "ARA", "ARI", "AUR", "BOO", "CAE", "CAM", "CAP", "CAR", "CAS",  "CEN",
    "CEP", "CET", "CHA", "CIR", "CMA", "CMI", "CNC", "COL", "COM", "CRA", "CRB", "CRT", "CRU", "CRV",  "CVN",
    "CYG", "DEL", "DOR", "DRA", "EQU", "ERI", "FOR", "GEM", "GRU", "HER", "HOR", "HYA", "HYI", "IND",  "LAC",
    "LEO", "LEP", "LIB", "LMI", "LUP", "LYN", "LYR", "MEN", "MIC", "MON", "MUS", "NOR", "OCT", "OPH",  "ORI",
    "PAV", "PEG", "PER", "PHE", "PIC", "PSA", "PSC", "PUP", "PYX", "RET", "SCL", "SCO", "SCT", "SER1", "SER2",
    "SEX", "SGE", "SGR", "TAU", "TEL", "TRA", "TRI", "TUC", "UMA", "UMI", "VEL", "VIR", "VOL", "VUL"};
constexpr std::size_t kIauCount = sizeof kIauNames / sizeof kIauNames[0];

/// A small triangle for every IAU name except `skip`, in the band Dec -50 to
/// -49 (away from every synthetic polygon): a file must name them all to load.
std::string iauFillers(const std::string& skip = "", bool lowerCase = false) {
    std::string s;
    for (std::size_t k = 0; k < kIauCount; ++k) {
        std::string name = kIauNames[k];
        if (name == skip)
            continue;
        if (lowerCase)
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
        const double ra = 0.2 * static_cast<double>(k) + 0.05;
        s += vertex(ra, -50, name.c_str()) + vertex(ra + 0.1, -50, name.c_str()) +
             vertex(ra, -49, name.c_str());
    }
    return s;
}

ConfigReader section(const std::string& file) {
    Json::Value value(Json::objectValue);
    value["file"] = file;
    return ConfigReader(value);
}

void load(ConstellationBoundaryProvider& provider, const std::string& path) {
    ConfigReader reader = section(path);
    provider.loadConfig(reader);
}

// SQR: RA 1h-2h, Dec 0-10. ZER: RA 23h-1h (straddles 0h), Dec 20-30.
// NCP: the ring Dec 80 all round the north pole. SCP: the same at Dec -80.
std::string syntheticFile() {
    std::string s = vertex(1, 0, "SQR") + vertex(2, 0, "SQR") + vertex(2, 10, "SQR") + vertex(1, 10, "SQR");
    s += vertex(23, 20, "ZER") + vertex(1, 20, "ZER") + vertex(1, 30, "ZER") + vertex(23, 30, "ZER");
    for (int h = 0; h < 24; h += 2)
        s += vertex(h, 80, "NCP");
    for (int h = 22; h >= 0; h -= 2)
        s += vertex(h, -80, "SCP");
    return s + iauFillers();
}

std::string lookup(const ConstellationBoundaryProvider& p, double lonRad, double latRad) {
    return p.getShortNameFromPosition(Direction(lonRad, latRad));
}

TEST(ConstellationBoundaryProvider, SyntheticLookups) {
    ConstellationBoundaryProvider provider;
    load(provider, test::writeFixture("bounds.dat", syntheticFile()));
    EXPECT_TRUE(provider.frame == Frame(BCRF{}));
    struct Case {
        const char* name;
        double lon, lat;
        const char* expected;
    };
    const double h = kPi / 12.0;
    const Case cases[] = {
        {"inside a plain polygon", 1.5 * h, 5 * kDeg, "SQR"},
        {"0.1 h inside a polygon crossing 0 h", 0.1 * h, 25 * kDeg, "ZER"},
        {"23.9 h inside it", 23.9 * h, 25 * kDeg, "ZER"},
        {"longitude 2 pi looked up as 0", 2 * kPi, 25 * kDeg, "ZER"},
        {"longitude -0.1 rad as 2 pi - 0.1", -0.1, 25 * kDeg, "ZER"},
        {"north pole", 1.0, kPi / 2, "NCP"},
        {"north cap at 13 h", 13 * h, 85 * kDeg, "NCP"},
        {"south pole", 3.0, -kPi / 2, "SCP"},
        {"meridian edge: higher-longitude side", 1 * h, 5 * kDeg, "SQR"},
        {"parallel edge: higher-latitude side", 1.5 * h, 0.0, "SQR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookup(provider, c.lon, c.lat), c.expected);
    }
    // The east edge belongs to the neighbour; without one, to the nearest
    // polygon, as the slivers between outlines do up to 2".
    const double arcsecond = kPi / 648000.0;
    const Case nearCases[] = {
        {"east edge, no neighbour", 2 * h, 5 * kDeg, "SQR"},
        {"1.9\" east of it", 2 * h + 1.9 * arcsecond / std::cos(5 * kDeg), 5 * kDeg, "SQR"},
        {"1.9\" below the south edge", 1.5 * h, -1.9 * arcsecond, "SQR"},
    };
    for (const Case& c : nearCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookup(provider, c.lon, c.lat), c.expected);
    }
    EXPECT_THROW(lookup(provider, 2 * h + 2.1 * arcsecond / std::cos(5 * kDeg), 5 * kDeg), std::runtime_error)
        << "2.1\" east of the east edge";
    EXPECT_THROW(lookup(provider, 1.5 * h, -2.1 * arcsecond), std::runtime_error) << "2.1\" below";
}

TEST(ConstellationBoundaryProvider, LookupErrors) {
    ConstellationBoundaryProvider provider;
    load(provider, test::writeFixture("bounds.dat", syntheticFile()));
    struct Case {
        double lon, lat;
        std::string message;
    };
    const Case cases[] = {
        {0.0, kPi / 2 + 1e-12, "Position latitude must be normalized in the [-pi/2, pi/2] interval"},
        {0.0, -kPi / 2 - 1e-12, "Position latitude must be normalized in the [-pi/2, pi/2] interval"},
        {-1.0, 0.5, "No constellation contains the location (-1.00000000 rad ,0.50000000 rad)"},
        {std::nan(""), 0.5, "No constellation contains the location (nan rad ,0.50000000 rad)"},
    };
    for (const Case& c : cases) {
        try {
            lookup(provider, c.lon, c.lat);
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ConstellationBoundaryProvider, ReadsVertexLinesAsThisFileWritesThem) {
    std::string content = iauFillers() + freeVertex("1 +0 LONGNAME") + "\n" + "short line\n" +
                          freeVertex("2.0 0 LONGX", 'I') + vertex(2, 10, "LONG") + "12.0 +10.0 XXX  Z\n" +
                          "        bad        numbers  BAD  O\n";
    content += vertex(3, 3, "Abc");
    content += vertex(4, 3, "Abc") + vertex(4, 4, "Abc");
    content.pop_back(); // last line without a line feed
    ConstellationBoundaryProvider provider;
    load(provider, test::writeFixture("lines.dat", content));
    ASSERT_EQ(provider.boundaries.size(), 2u + kIauCount);
    const auto& longBoundary = provider.getBoundary("LONG");
    ASSERT_EQ(longBoundary.size(), 3u)
        << "5+ characters cut to 4; 'I' lines taken alike; other lines skipped";
    EXPECT_NEAR(longBoundary[0].lon(), 1 * kPi / 12, 1e-15);
    EXPECT_NEAR(longBoundary[2].lat(), 10 * kDeg, 1e-15);
    EXPECT_EQ(provider.getBoundary("Abc").size(), 3u) << "the last line, without a line feed, is read";
    EXPECT_EQ(provider.polygons.size(), 2u + kIauCount);
    EXPECT_EQ(provider.polygons[0].second.size(), 4u) << "polygons are closed";

    try {
        provider.getBoundary("abc");
        FAIL();
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Unknown constellation name : 'abc'. Possible values : [ 'AND', ", 0), 0u)
            << message;
        EXPECT_NE(message.find(", 'AUR', 'Abc', 'BOO', "), std::string::npos) << message;
        EXPECT_NE(message.find(", 'LMI', 'LONG', 'LUP', "), std::string::npos) << message;
    }
}

TEST(ConstellationBoundaryProvider, FileErrors) {
    const std::string line500 = vertex(1, 0, "AAA").substr(0, 28) + "O" + std::string(471, ' ') + "\n";
    ASSERT_EQ(line500.size(), 501u);
    {
        ConstellationBoundaryProvider provider;
        EXPECT_NO_THROW(
            load(provider, test::writeFixture("l500.dat", iauFillers() + line500 + vertex(2, 0, "AAA") +
                                                              vertex(2, 1, "AAA"))));
    }
    {
        ConstellationBoundaryProvider provider;
        try {
            load(provider,
                 test::writeFixture("two.dat", iauFillers() + vertex(1, 0, "TWO") + vertex(2, 0, "TWO")));
            FAIL();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Malformed constellation with less than 3 points");
        }
    }
    ConstellationBoundaryProvider provider;
    ConfigReader noFile{Json::Value(Json::objectValue)};
    EXPECT_THROW(provider.loadConfig(noFile), std::runtime_error);
    EXPECT_FALSE(provider.frame.isInitialized());
}

// A damaged file once loaded with fewer constellations, or none, and the look-up
// then answered the wrong constellation without an error.
TEST(ConstellationBoundaryProvider, RefusesDamagedFiles) {
    std::string real;
    {
        std::ifstream in(test::dataPath("constellations/bound_20.dat"));
        std::ostringstream copy;
        copy << in.rdbuf();
        real = copy.str();
    }
    const std::string truncated = real.substr(0, real.find("\n", real.size() / 2) + 1);
    const std::string line500 = vertex(1, 0, "AAA").substr(0, 28) + "O" + std::string(471, ' ') + "\n";
    const std::string missing = " : the boundaries of ";
    const std::string rule =
        " missing (each of the 88 IAU constellations must have its outline, Serpens in its "
        "two parts SER1 and SER2): ";
    struct Case {
        const char* name;
        std::string content;
        std::string error; // after "In the file '<path>'"; empty: loads
    };
    const Case cases[] = {
        {"the real file", real, ""},
        {"names in lower case", iauFillers("", true), ""},
        {"empty", "", missing + "89 constellations are" + rule + "AND, ANT, APS"},
        {"truncated in half", truncated, missing},
        {"one part of Serpens missing", iauFillers("SER2"), missing + "1 constellation is" + rule + "SER2"},
        {"a vertex at RA 99 h", iauFillers() + vertex(99, 10, "AND"),
         " : line 268: the vertex of 'AND' at RA 99 h, Dec 10 deg lies outside RA 0 to 24 h, Dec -90 to +90 "
         "deg"},
        {"a vertex at Dec -90.5", vertex(3, -90.5, "OCT"),
         " : line 1: the vertex of 'OCT' at RA 3 h, Dec -90.5 deg lies outside RA 0 to 24 h, Dec -90 to +90 "
         "deg"},
        {"a line of 501 characters", " " + line500, " : line 1: the line is longer than 500 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::writeFixture("damaged.dat", c.content);
        ConstellationBoundaryProvider provider;
        try {
            load(provider, path);
            EXPECT_EQ(c.error, "") << "loaded";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            ASSERT_FALSE(c.error.empty()) << message;
            EXPECT_EQ(message.rfind("In the file '" + path + "'" + c.error, 0), 0u) << message;
        }
    }
}

TEST(ConstellationBoundaryProvider, SavesItsFile) {
    ConstellationBoundaryProvider provider;
    const std::string path = test::writeFixture("bounds.dat", syntheticFile());
    load(provider, path);
    ConfigWriter writer;
    provider.saveConfig(writer);
    std::ostringstream out;
    out << writer;
    EXPECT_EQ(out.str(), "{\n  \"file\" : \"" + path + "\"\n}\n");
}

class RealBoundaries : public testing::Test {
protected:
    static void SetUpTestSuite() {
        provider_ = new ConstellationBoundaryProvider;
        load(*provider_, test::dataPath("constellations/bound_20.dat"));
    }
    static void TearDownTestSuite() { delete provider_; }
    static ConstellationBoundaryProvider* provider_;
};
ConstellationBoundaryProvider* RealBoundaries::provider_ = nullptr;

TEST_F(RealBoundaries, WellKnownStarsAndPoles) {
    // J2000 positions (Hipparcos, degrees).
    struct Case {
        const char* star;
        double raDeg, decDeg;
        const char* expected;
    };
    const Case cases[] = {
        {"Sirius", 101.28715533, -16.71611586, "CMA"}, {"Vega", 279.23473479, 38.78368896, "LYR"},
        {"Polaris", 37.95456067, 89.26410897, "UMI"},  {"Canopus", 95.98795783, -52.69566138, "CAR"},
        {"Alpheratz", 2.09691625, 29.09043111, "AND"}, {"Caph", 2.29452125, 59.14977959, "CAS"},
        {"Markab", 346.19022269, 15.20526442, "PEG"},  {"north pole", 0.0, 90.0, "UMI"},
        {"south pole", 123.0, -90.0, "OCT"},
    };
    ASSERT_EQ(provider_->boundaries.size(), 89u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        EXPECT_EQ(lookup(*provider_, c.raDeg * kDeg, c.decDeg * kDeg), c.expected);
    }
}

// The outlines of Leo and Sextans along their common boundary near RA 10.15 h
// are interpolated at points half a step apart, leaving a sliver of 0.05"
// between their chords: Mercury stood in it on 2024-08-11 at 13:10 UTC (seen
// from the Earth, true of date), which no constellation contained. The nearer
// outline there is that of Sextans, 0.01" away (Leo's is 0.04").
TEST_F(RealBoundaries, DirectionsInTheSliversBetweenOutlinesHaveTheNearerConstellation) {
    EXPECT_EQ(lookup(*provider_, 2.65816237, 0.11149807), "SEX");
    // Across the sliver, 0.5" either way, the containing outlines.
    const double arcsecond = kPi / 648000.0;
    EXPECT_EQ(lookup(*provider_, 2.65816237, 0.11149807 + 0.5 * arcsecond), "LEO");
    EXPECT_EQ(lookup(*provider_, 2.65816237, 0.11149807 - 0.5 * arcsecond), "SEX");
}

TEST_F(RealBoundaries, AgreesWithIndependentTable) {
    // Reference: astropy get_constellation (Roman 1987) on 2000 random
    // directions; its abbreviations are mixed case and Serpens is one "Ser".
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/constellations.csv");
    ASSERT_TRUE(in);
    std::string line;
    std::getline(in, line);
    int total = 0;
    int agree = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string ra, dec, abbr;
        std::getline(fields, ra, ',');
        std::getline(fields, dec, ',');
        std::getline(fields, abbr, ',');
        std::transform(abbr.begin(), abbr.end(), abbr.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        std::string got = lookup(*provider_, std::stod(ra) * kDeg, std::stod(dec) * kDeg);
        if (got == "SER1" || got == "SER2")
            got = "SER";
        ++total;
        agree += got == abbr ? 1 : 0;
        if (got != abbr)
            std::printf("disagree: %s %s ref %s got %s\n", ra.c_str(), dec.c_str(), abbr.c_str(),
                        got.c_str());
    }
    ASSERT_EQ(total, 2000);
    std::printf("constellations: %d of %d agree with the reference\n", agree, total);
    EXPECT_GE(agree, 1990); // 99.5 %: the two tables differ within ~20" of the boundaries
}

} // namespace
} // namespace orvel
