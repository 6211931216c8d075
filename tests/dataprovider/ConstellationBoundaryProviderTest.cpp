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
    return s;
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
    EXPECT_THROW(lookup(provider, 2 * h, 5 * kDeg), std::runtime_error) << "east edge belongs to the neighbour";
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
    std::string content = freeVertex("1 +0 LONGNAME") + "\n" + "short line\n" + freeVertex("2.0 0 LONGX", 'I') +
                          vertex(2, 10, "LONG") + "12.0 +10.0 XXX  Z\n" + "        bad        numbers  BAD  O\n";
    content += vertex(3, 3, "Abc");
    content += vertex(4, 3, "Abc") + vertex(4, 4, "Abc");
    content.pop_back(); // last line without a line feed
    ConstellationBoundaryProvider provider;
    load(provider, test::writeFixture("lines.dat", content));
    ASSERT_EQ(provider.boundaries.size(), 2u);
    const auto& longBoundary = provider.getBoundary("LONG");
    ASSERT_EQ(longBoundary.size(), 3u) << "5+ characters cut to 4; 'I' lines taken alike; other lines skipped";
    EXPECT_NEAR(longBoundary[0].lon(), 1 * kPi / 12, 1e-15);
    EXPECT_NEAR(longBoundary[2].lat(), 10 * kDeg, 1e-15);
    EXPECT_EQ(provider.getBoundary("Abc").size(), 3u) << "the last line, without a line feed, is read";
    EXPECT_EQ(provider.polygons.size(), 2u);
    EXPECT_EQ(provider.polygons[0].second.size(), 4u) << "polygons are closed";

    try {
        provider.getBoundary("abc");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unknown constellation name : 'abc'. Possible values : [ 'Abc', 'LONG' ]");
    }
}

TEST(ConstellationBoundaryProvider, FileErrors) {
    const std::string line500 = vertex(1, 0, "AAA").substr(0, 28) + "O" + std::string(471, ' ') + "\n";
    ASSERT_EQ(line500.size(), 501u);
    {
        ConstellationBoundaryProvider provider;
        EXPECT_NO_THROW(load(provider, test::writeFixture("l500.dat", line500 + vertex(2, 0, "AAA") +
                                                                          vertex(2, 1, "AAA"))));
    }
    {
        ConstellationBoundaryProvider provider;
        const std::string path = test::writeFixture("l501.dat", " " + line500 + vertex(2, 0, "AAA"));
        try {
            load(provider, path);
            FAIL();
        } catch (const internal::IORecusiveError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Open data, of the file: '" + path + "', fails : ", 0), 0u);
        }
    }
    {
        ConstellationBoundaryProvider provider;
        try {
            load(provider, test::writeFixture("two.dat", vertex(1, 0, "TWO") + vertex(2, 0, "TWO")));
            FAIL();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Malformed constellation with less than 3 points");
        }
    }
    {
        ConstellationBoundaryProvider provider;
        load(provider, test::writeFixture("empty.dat", ""));
        EXPECT_THROW(lookup(provider, 0.0, 0.0), std::runtime_error);
        try {
            provider.getBoundary("AND");
            FAIL();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Unknown constellation name : 'AND'. Possible values : [  ]");
        }
    }
    ConstellationBoundaryProvider provider;
    ConfigReader noFile{Json::Value(Json::objectValue)};
    EXPECT_THROW(provider.loadConfig(noFile), std::runtime_error);
    EXPECT_FALSE(provider.frame.isInitialized());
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
        {"Sirius", 101.28715533, -16.71611586, "CMA"},  {"Vega", 279.23473479, 38.78368896, "LYR"},
        {"Polaris", 37.95456067, 89.26410897, "UMI"},   {"Canopus", 95.98795783, -52.69566138, "CAR"},
        {"Alpheratz", 2.09691625, 29.09043111, "AND"},  {"Caph", 2.29452125, 59.14977959, "CAS"},
        {"Markab", 346.19022269, 15.20526442, "PEG"},   {"north pole", 0.0, 90.0, "UMI"},
        {"south pole", 123.0, -90.0, "OCT"},
    };
    ASSERT_EQ(provider_->boundaries.size(), 89u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        EXPECT_EQ(lookup(*provider_, c.raDeg * kDeg, c.decDeg * kDeg), c.expected);
    }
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
        std::transform(abbr.begin(), abbr.end(), abbr.begin(), [](unsigned char c) { return std::toupper(c); });
        std::string got = lookup(*provider_, std::stod(ra) * kDeg, std::stod(dec) * kDeg);
        if (got == "SER1" || got == "SER2")
            got = "SER";
        ++total;
        agree += got == abbr ? 1 : 0;
        if (got != abbr)
            std::printf("disagree: %s %s ref %s got %s\n", ra.c_str(), dec.c_str(), abbr.c_str(), got.c_str());
    }
    ASSERT_EQ(total, 2000);
    std::printf("constellations: %d of %d agree with the reference\n", agree, total);
    EXPECT_GE(agree, 1990); // 99.5 %: the two tables differ within ~20" of the boundaries
}

} // namespace
} // namespace orvel
