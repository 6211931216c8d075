#include "orvel/dataprovider/ConstellationBoundaryProvider.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "dataprovider/ConstellationBoundaryArcs.h"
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

// The J2000 direction of a B1875 one, as the boundary file was made: IAU 1976
// precession from epoch 1875.0 (Julian), by ERFA.
Direction j2000Of(double raHours, double decDeg) {
    double p[3][3];
    eraPmat76(2400000.5, 5888.25, p);
    double v[3];
    eraS2c(raHours * kPi / 12.0, decDeg * kDeg, v);
    double w[3];
    eraTrxp(p, v, w);
    double lon = 0.0, lat = 0.0;
    eraC2s(w, &lon, &lat);
    return Direction(eraAnp(lon), lat);
}

/// A vertex line of a boundary drawn in B1875, written in J2000 as the real file.
std::string vertex1875(double raHours, double decDeg, const char* abbreviation) {
    const Direction d = j2000Of(raHours, decDeg);
    return vertex(d.lon() * 12.0 / kPi, d.lat() / kDeg, abbreviation);
}

// Drawn in B1875, every edge with a point interpolated on it as in the real
// file. SQR: RA 1h-2h, Dec 0-10, EST east of it (2h-3h), NTH north of it (Dec
// 10-15). ZER: RA 23h-1h (straddles 0h), Dec 20-30. NCP: the ring Dec 80 all
// round the north pole. SCP: the same at Dec -80.
std::string syntheticFile() {
    auto box = [](double ra1, double ra2, double dec1, double dec2, const char* name) {
        const double raMid = ra1 < ra2 ? 0.5 * (ra1 + ra2) : std::fmod(0.5 * (ra1 + ra2 + 24.0), 24.0);
        return vertex1875(ra1, dec1, name) + vertex1875(raMid, dec1, name) + vertex1875(ra2, dec1, name) +
               vertex1875(ra2, 0.5 * (dec1 + dec2), name) + vertex1875(ra2, dec2, name) +
               vertex1875(raMid, dec2, name) + vertex1875(ra1, dec2, name) +
               vertex1875(ra1, 0.5 * (dec1 + dec2), name);
    };
    std::string s = box(1, 2, 0, 10, "SQR") + box(2, 3, 0, 10, "EST") + box(1, 2, 10, 15, "NTH");
    s += box(23, 1, 20, 30, "ZER");
    for (int h = 0; h < 24; h += 2)
        s += vertex1875(h, 80, "NCP");
    for (int h = 22; h >= 0; h -= 2)
        s += vertex1875(h, -80, "SCP");
    return s + iauFillers();
}

std::string lookup(const ConstellationBoundaryProvider& p, double lonRad, double latRad) {
    return p.getShortNameFromPosition(Direction(lonRad, latRad));
}

std::string lookup1875(const ConstellationBoundaryProvider& p, double raHours, double decDeg) {
    const Direction d = j2000Of(raHours, decDeg);
    return lookup(p, d.lon(), d.lat());
}

/// A J2000 direction that the look-up takes exactly onto the B1875 meridian
/// lon1875 (meridian) or parallel lat1875, near (raHours, decDeg) of B1875:
/// the J2000 coordinate stepped by units in the last place until it lands.
std::optional<Direction> exactlyOn(double raHours, double decDeg, bool meridian, double edge) {
    const Direction start = j2000Of(raHours, decDeg);
    for (int step = 0; step < 400; ++step) {
        const int k = step % 2 == 0 ? step / 2 : -(step + 1) / 2;
        double lon = start.lon(), lat = start.lat();
        double& moved = meridian ? lon : lat;
        for (int i = 0; i < std::abs(k); ++i)
            moved = std::nextafter(moved, k > 0 ? 10.0 : -10.0);
        const Direction b = internal::directionInB1875(Direction(lon, lat));
        if ((meridian ? b.lon() : b.lat()) == edge)
            return Direction(lon, lat);
    }
    return std::nullopt;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookup(provider, c.lon, c.lat), c.expected);
    }
    // The outlines are taken back to B1875, where their edges are shared
    // exactly: a direction a hair (1e-6") either side of one has the
    // constellation of its side, all along the edge, and there is no
    // nearest-outline rule any more outside every outline.
    const double hair = 1e-6 / 3600.0;
    struct Case1875 {
        const char* name;
        double raHours, decDeg;
        const char* expected; // nullptr: in no constellation
    };
    const Case1875 sides[] = {
        {"west of the SQR/EST meridian", 2 - hair / 15 / std::cos(3 * kDeg), 3, "SQR"},
        {"east of it", 2 + hair / 15 / std::cos(3 * kDeg), 3, "EST"},
        {"east of it at its interpolated point", 2 + hair / 15 / std::cos(5 * kDeg), 5, "EST"},
        {"below the SQR/NTH parallel", 1.25, 10 - hair, "SQR"},
        {"above it", 1.25, 10 + hair, "NTH"},
        {"above it past its interpolated point", 1.75, 10 + hair, "NTH"},
        {"1\" east of EST, no neighbour", 3 + 1.0 / 3600 / 15 / std::cos(5 * kDeg), 5, nullptr},
        {"1\" below SQR", 1.5, -1.0 / 3600, nullptr},
        {"inside ZER near 0 h", 23.999, 25, "ZER"},
        {"inside the north ring, off the pole", 7, 80 + hair, "NCP"},
        {"outside it", 7, 80 - hair, nullptr},
    };
    for (const Case1875& c : sides) {
        SCOPED_TRACE(c.name);
        if (c.expected)
            EXPECT_EQ(lookup1875(provider, c.raHours, c.decDeg), c.expected);
        else
            EXPECT_THROW(lookup1875(provider, c.raHours, c.decDeg), std::runtime_error);
    }
    // Exactly on an edge: the higher-longitude side of a meridian edge, the
    // higher-latitude side of a parallel edge (the crossing rule).
    const Direction corner = internal::directionInB1875(j2000Of(2, 10));
    double meridian = 0.0, parallel = 0.0;
    for (const auto& [name, polygon] : provider.polygons)
        if (name == "EST")
            for (const Direction& v : polygon)
                if (std::fabs(v.lon() - corner.lon()) < 1e-9)
                    meridian = v.lon();
    for (const auto& [name, polygon] : provider.polygons)
        if (name == "NTH")
            for (const Direction& v : polygon)
                if (std::fabs(v.lat() - corner.lat()) < 1e-9)
                    parallel = v.lat();
    ASSERT_EQ(meridian, 2 * 3600 * (2 * kPi / 86400)) << "the vertices are put back on whole seconds";
    ASSERT_EQ(parallel, 10 * 3600 * (kPi / 648000));
    const std::optional<Direction> onMeridian = exactlyOn(2, 3, true, meridian);
    const std::optional<Direction> onParallel = exactlyOn(1.25, 10, false, parallel);
    ASSERT_TRUE(onMeridian && onParallel);
    EXPECT_EQ(lookup(provider, onMeridian->lon(), onMeridian->lat()), "EST");
    EXPECT_EQ(lookup(provider, onParallel->lon(), onParallel->lat()), "NTH");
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
    // In B1875 the first filler (AND, 0.05 h to 0.15 h in J2000) straddles 0 h:
    // it is listed twice.
    EXPECT_EQ(provider.polygons.size(), 3u + kIauCount);
    for (const auto& [name, polygon] : provider.polygons)
        EXPECT_TRUE(polygon.front().lon() == polygon.back().lon() &&
                    polygon.front().lat() == polygon.back().lat())
            << name << ": polygons are closed";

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

// Directions that the J2000 polygons failed or gave the neighbour's name,
// plainly inside one constellation of the 1930 definition (astropy's table).
TEST_F(RealBoundaries, DirectionsNearThePolesOnceInNoneOrTheNeighbour) {
    struct Case {
        const char* fault;
        Direction direction;
        const char* expected;
    };
    const Case cases[] = {
        {"a hole: inside Ursa Minor, 152\" from its outline", Direction(120 * kDeg, 87.9 * kDeg), "UMI"},
        {"the neighbour's name: B1875 17.99944 h, +80.5, 4.9\" from the 18 h meridian",
         j2000Of(17.99944, 80.5), "UMI"},
        {"between Cepheus' listed edge and the J2000 parallel +88.1164",
         Direction(8 * 15 * kDeg, 87.8 * kDeg), "UMI"},
        {"in both listings once, Cepheus' side", Direction(0.5 * 15 * kDeg, 88.3 * kDeg), "CEP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(lookup(*provider_, c.direction.lon(), c.direction.lat()), c.expected);
    }
}

// The outlines of Leo and Sextans along their common boundary near RA 10.15 h
// are interpolated at points half a step apart, leaving a sliver of 0.05"
// between their J2000 chords: Mercury stood in it on 2024-08-11 at 13:10 UTC
// (seen from the Earth, true of date), which no constellation contained. In
// B1875 the boundary is the parallel +7 deg, and Mercury 0.037" north of it
// (IAU 1976 precession, as the file; 0.086" south of it with IAU 2006): Leo.
TEST_F(RealBoundaries, DirectionsOnceInTheSliversBetweenOutlinesHaveTheirSideOfTheBoundary) {
    EXPECT_EQ(lookup(*provider_, 2.65816237, 0.11149807), "LEO");
    // 0.5" either way, the side of every precession model.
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

// Directions 2" on either side of every outline and over both polar caps, with
// the constellation of the 1930 definition (astropy's table of it put back on
// Delporte's grid, ref/constellation_outlines.py). The file's frame and the
// reference's differ by up to 0.45" (IAU 1976 and IAU 2006 precession), far
// below the 1.5" that every such direction keeps from any outline: all must
// agree. The holes near both poles and the neighbour's names beyond 74 deg
// that the J2000 polygons gave are among these rows; 0.3" from an outline
// every direction must still have a constellation.
TEST_F(RealBoundaries, AgreesWithTheDefinitionNearEveryOutlineAndAtThePoles) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/constellation_outlines.csv");
    ASSERT_TRUE(in);
    std::string line;
    std::getline(in, line);
    std::map<std::string, int> rows;
    int disagree = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string ra, dec, wanted, kind;
        std::getline(fields, ra, ',');
        std::getline(fields, dec, ',');
        std::getline(fields, wanted, ',');
        std::getline(fields, kind, ',');
        ++rows[kind];
        std::string got;
        try {
            got = lookup(*provider_, std::stod(ra) * kDeg, std::stod(dec) * kDeg);
        } catch (const std::runtime_error& e) {
            ADD_FAILURE() << kind << " " << ra << " " << dec << ": " << e.what();
            continue;
        }
        if (kind == "side03")
            continue;
        std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        if (got == "SER1" || got == "SER2")
            got = "SER";
        if (got != wanted && ++disagree <= 20)
            ADD_FAILURE() << kind << " RA " << ra << " Dec " << dec << ": wanted " << wanted << ", got "
                          << got;
    }
    EXPECT_EQ(disagree, 0);
    EXPECT_GT(rows["side2"], 2000);
    EXPECT_GT(rows["side03"], 2000);
    EXPECT_GT(rows["cap"], 2000);
}

} // namespace
} // namespace orvel
