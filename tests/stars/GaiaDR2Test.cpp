// The Gaia DR2 band files: a full-size index written here (zero counts but a
// few zones) with small band files, and indexes of the wrong size.

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/ProjTan.h"
#include "orvel/stars/GaiaDR2Audela.h"
#include "units/AllocationCounter.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace orvel {
namespace {

const double kDeg = 3.141592653589793 / 180.0;

struct GaiaRecord {
    double raDeg, decDeg, parallaxArcsec, pmRA, pmDec, magnitude;
};

void putLE(std::vector<unsigned char>& out, std::size_t at, std::uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out[at + k] = static_cast<unsigned char>(v >> (8 * k));
}
std::uint64_t bitsOf(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

void writeBand(const std::string& prefix, int fileNumber, const std::vector<GaiaRecord>& records) {
    std::vector<unsigned char> bytes(records.size() * 160, 0xAB); // unread fields hold garbage
    for (std::size_t r = 0; r < records.size(); ++r) {
        const GaiaRecord& g = records[r];
        const double fields[6] = {g.raDeg, g.decDeg, g.parallaxArcsec, g.pmRA, g.pmDec, g.magnitude};
        const int offsets[6] = {8, 24, 40, 56, 72, 88};
        for (int f = 0; f < 6; ++f)
            putLE(bytes, r * 160 + offsets[f], bitsOf(fields[f]), 8);
    }
    std::ofstream(GaiaDR2Audela::bandFilePath(prefix, fileNumber), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Zone (i, j) -> (count, first record); all other zones count 0. `entries` limits the index (truncated).
void writeIndex(const std::string& prefix, const std::map<std::pair<int, int>, std::pair<int, int>>& zones,
                std::size_t entries = 3600u * 1800u) {
    std::vector<unsigned char> bytes(entries * 8, 0);
    for (const auto& z : zones) {
        const std::size_t k = static_cast<std::size_t>(z.first.second) * 3600 + z.first.first;
        if (k < entries) {
            putLE(bytes, k * 8, static_cast<std::uint32_t>(z.second.first), 4);
            putLE(bytes, k * 8 + 4, static_cast<std::uint32_t>(z.second.second), 4);
        }
    }
    std::ofstream(prefix + ".index", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class GaiaDR2Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = std::string(ORVEL_BUILD_DIR) + "/gaia-test";
        // Band 0 (file 0001), band 9 (0010), band 1799 (1800), and band 900 for a star field at (10.05,
        // 0.05).
        writeBand(prefix, 1, {{0.05, -89.95, 0.001, 1.0, 2.0, 12.0}});
        writeBand(prefix, 10, {{0.0, 0.0, 0.0, 0.0, 0.0, 99.0}, {100.05, -89.05, 0.002, -3.0, 4.0, 15.0}});
        writeBand(prefix, 1800, {{359.95, 89.95, 0.003, 0.0, 0.0, 8.0}});
        writeBand(prefix, 901,
                  {{10.01, 0.02, 0.01, 5.0, -5.0, 14.0},
                   {10.05, 0.05, 0.02, 0.0, 0.0, 16.0},
                   {10.08, 0.09, 0.01, 0.0, 0.0, std::nan("")},
                   {10.15, 0.05, 0.01, 0.0, 0.0, 13.5}});
        for (int number = 890; number <= 912; ++number) // the bands around the star field, empty
            if (number != 901)
                writeBand(prefix, number, {});
        writeIndex(prefix, {{{0, 0}, {1, 0}},
                            {{1000, 9}, {1, 1}},
                            {{3599, 1799}, {1, 0}},
                            {{100, 900}, {3, 0}},
                            {{101, 900}, {1, 3}},
                            {{200, 900}, {0, 2}}});
        catalog = new GaiaDR2Audela;
        Json::Value section(Json::objectValue);
        section["prefixFile"] = prefix;
        ConfigReader reader(section);
        catalog->loadConfig(reader);
    }
    static void TearDownTestSuite() { delete catalog; }
    static std::string prefix;
    static GaiaDR2Audela* catalog;
};
std::string GaiaDR2Test::prefix;
GaiaDR2Audela* GaiaDR2Test::catalog = nullptr;

TEST_F(GaiaDR2Test, BandFilesAndRecords) {
    EXPECT_EQ(GaiaDR2Audela::bandFilePath("p", 1), "p_0001.bin");
    EXPECT_EQ(GaiaDR2Audela::bandFilePath("p", 10), "p_0010.bin");
    EXPECT_EQ(GaiaDR2Audela::bandFilePath("p", 1800), "p_1800.bin");
    EXPECT_EQ(catalog->indexSize(), 3600u * 1800u);

    auto buffers = catalog->createStarFieldData();
    EXPECT_EQ(buffers->fileNumber, 0);
    catalog->filterByMagnitude({0, 0}, 12.0, *buffers); // magnitude equal to the limit: kept
    ASSERT_EQ(buffers->stars.size(), 1u);
    EXPECT_EQ(buffers->fileNumber, 1);
    const StarPosData& s = buffers->stars[0];
    EXPECT_EQ(s.ra.data(), 0.05 * 0.017453292519943295);
    EXPECT_EQ(s.dec.data(), -89.95 * 0.017453292519943295);
    ASSERT_TRUE(s.parallax && s.pmRACosDec);
    EXPECT_EQ(s.parallax->data(), 0.001 * 4.84813681109536e-6);
    EXPECT_EQ(s.pmRACosDec->data(), 1.0 * 0.001 * 4.84813681109536e-6);
    EXPECT_EQ(s.pmDec.data(), 2.0 * 0.001 * 4.84813681109536e-6);
    EXPECT_FALSE(s.pmRA);
    EXPECT_TRUE(std::isnan(s.colorIndex));
    EXPECT_EQ(s.epoch, 2015.5);

    buffers->stars.clear();
    catalog->filterByMagnitude({1000, 9}, 20.0, *buffers); // second record of file 0010
    ASSERT_EQ(buffers->stars.size(), 1u);
    EXPECT_EQ(buffers->stars[0].magnitude, 15.0);
    EXPECT_EQ(buffers->fileNumber, 10);
    buffers->stars.clear();
    catalog->filterByMagnitude({3599, 1799}, 20.0, *buffers);
    EXPECT_EQ(buffers->fileNumber, 1800);
    EXPECT_EQ(buffers->stars.size(), 1u);

    // Within a band the open file is reused; a zone with count 0 still opens and positions its band file.
    buffers = catalog->createStarFieldData();
    catalog->filterByMagnitude({100, 900}, 14.0, *buffers);
    const auto* open = buffers->file.get();
    catalog->filterByMagnitude({101, 900}, 14.0, *buffers);
    EXPECT_EQ(buffers->file.get(), open);
    EXPECT_EQ(buffers->stars.size(), 2u) << "14.0 and 13.5; the NaN magnitude never passes";
    auto fresh = catalog->createStarFieldData();
    catalog->filterByMagnitude({200, 900}, 99.0, *fresh);
    EXPECT_TRUE(fresh->stars.empty());
    EXPECT_EQ(fresh->fileNumber, 901);
    EXPECT_TRUE(fresh->file);

    for (const StarId& id : {StarId{}, StarId{HIPStar{1}}, StarId{TYCStar{1, 2, 3}}}) {
        EXPECT_FALSE(catalog->getStarPosData(id));
        EXPECT_FALSE(catalog->getStarMagnitudeData(id));
        EXPECT_FALSE(catalog->getStarNameData(id));
    }
}

TEST_F(GaiaDR2Test, StarFieldAndFileErrors) {
    const ProjTan tan;
    const PosDirLonLatRad centre(10.05 * kDeg, 0.05 * kDeg);
    FieldProjSphere view(tan, centre, centre, ScalarQuantity<double, Radian>(0.0),
                         ScalarQuantity<double, Radian>(0.5 * kDeg),
                         ScalarQuantity<double, Radian>(0.5 * kDeg));
    auto identity = [] {
        MatrixMN<double, 3, 3> m{};
        m(0, 0) = m(1, 1) = m(2, 2) = 1.0;
        return m;
    }();
    StarCatalog::ViewFunction direct = [](JulianDay<TT>, const std::vector<StarPosData>& r,
                                          std::vector<PosDirLonLatRad>& out) {
        for (const StarPosData& p : r)
            out.emplace_back(p.ra.data(), p.dec.data());
    };
    std::vector<Star> stars;
    catalog->getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 16.0, view, direct, identity, stars);
    std::vector<double> magnitudes;
    for (const Star& s : stars)
        magnitudes.push_back(s.magnitude);
    std::sort(magnitudes.begin(), magnitudes.end());
    EXPECT_EQ(magnitudes, (std::vector<double>{13.5, 14.0, 16.0}));

    // A band file that is missing (zone (5, 500) is in band file 0501): the message names it.
    auto buffers = catalog->createStarFieldData();
    const std::string message = test::errorOf([&] { catalog->filterByMagnitude({5, 500}, 20.0, *buffers); });
    const std::string wanted = "Open data, of the file: '" + prefix + "_0501.bin'";
    EXPECT_EQ(message.substr(0, wanted.size()), wanted) << message;
    EXPECT_THROW(catalog->filterByMagnitude({5, 500}, 20.0, *buffers), std::ios_base::failure);
    EXPECT_THROW(catalog->filterByMagnitude({3600, 0}, 20.0, *buffers), std::out_of_range);
    // A second reading changes nothing.
    catalog->loadIndexFile();
    EXPECT_EQ(catalog->indexSize(), 3600u * 1800u);
    EXPECT_EQ(catalog->indexEntry(100, 900).count, 3);
    EXPECT_EQ(catalog->indexEntry(100, 900).fileNumber, 901);
}

// An index of the right size is trusted no further than its band files: a count of 40 million for a band of
// 1000 records allocated and zeroed 6.4 GB, a count of 2^31 - 1 failed with std::bad_alloc, and a negative
// or past-the-end first record failed with the bare stream message that named no file. Each entry is now
// checked against its band file before anything is read.
TEST(GaiaDR2Index, EntriesAreCheckedAgainstTheirBandFile) {
    const std::string prefix = std::string(ORVEL_BUILD_DIR) + "/gaia-damaged";
    const std::string index = prefix + ".index";
    const std::string band = prefix + "_0001.bin";
    std::vector<GaiaRecord> records(1000, {0.05, -89.95, 0.0, 0.0, 0.0, 10.0}); // 160,000 bytes
    records[999].magnitude = 11.0;
    writeBand(prefix, 1, records);
    const int kMax = 2147483647;
    struct Case {
        const char* label;
        int count, firstRecord;
        std::string error; // after "In the file '<index>' : zone (<i>, 0) "; empty: read, giving `stars`
        std::size_t stars;
    };
    const std::string end = ", past the end of its band file '" + band + "' of 1000 records";
    const std::string start = ", before the first record of its band file '" + band + "'";
    const Case cases[] = {
        {"the whole band", 1000, 0, "", 1000},
        {"the last record", 1, 999, "", 1},
        {"no record, at the end of the band", 0, 1000, "", 0},
        {"a negative count reads nothing", -3, 5, "", 0},
        {"a count of 40 million", 40000000, 0, "holds 40000000 records from record 0" + end, 0},
        {"a count of 2^31 - 1", kMax, 0, "holds 2147483647 records from record 0" + end, 0},
        {"one record past the end", 2, 999, "holds 2 records from record 999" + end, 0},
        {"a first record at the end", 1, 1000, "holds 1 records from record 1000" + end, 0},
        {"first record and count past 2^31", kMax, kMax,
         "holds 2147483647 records from record 2147483647" + end, 0},
        {"a negative first record", 1, -1, "starts at record -1" + start, 0},
        {"a negative first record of no record", 0, -2147483647 - 1, "starts at record -2147483648" + start,
         0},
    };
    std::map<std::pair<int, int>, std::pair<int, int>> zones;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        zones[{i, 0}] = {cases[i].count, cases[i].firstRecord};
    writeIndex(prefix, zones);
    GaiaDR2Audela catalog;
    catalog.prefixFile = prefix;
    catalog.loadIndexFile();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        auto buffers = catalog.createStarFieldData();
        const std::string message = test::errorOf([&] { catalog.filterByMagnitude({i, 0}, 20.0, *buffers); });
        if (c.error.empty()) {
            EXPECT_EQ(message, "") << c.label;
            EXPECT_EQ(buffers->stars.size(), c.stars) << c.label;
            continue;
        }
        EXPECT_EQ(message, "In the file '" + index + "' : zone (" + std::to_string(i) + ", 0) " + c.error)
            << c.label;
        EXPECT_THROW(catalog.filterByMagnitude({i, 0}, 20.0, *buffers), std::runtime_error) << c.label;
        EXPECT_TRUE(buffers->stars.empty()) << c.label;
    }

    // A band file that shrinks while it is open (the check counted its records at the opening) fails at
    // the read, naming the band file.
    auto buffers = catalog.createStarFieldData();
    catalog.filterByMagnitude({1, 0}, 20.0, *buffers);
    writeBand(prefix, 1, {records[0]});
    const std::string message = test::errorOf([&] { catalog.filterByMagnitude({1, 0}, 20.0, *buffers); });
    const std::string wanted = "Open data, of the file: '" + band +
                               "', fails : it ends inside the 1 records of zone (1, 0) from record 999";
    EXPECT_EQ(message.substr(0, wanted.size()), wanted) << "(the stream failure adds its own text)";

    // An index of random bytes: every zone either reads or is refused with the index and the zone named,
    // never with an allocation of its count nor with a bare stream failure.
    writeBand(prefix, 1, records);
    std::vector<unsigned char> random(std::size_t{3600} * 1800 * 8);
    std::uint32_t state = 2026;
    for (unsigned char& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    std::ofstream(index, std::ios::binary)
        .write(reinterpret_cast<const char*>(random.data()), static_cast<std::streamsize>(random.size()));
    GaiaDR2Audela damaged;
    damaged.prefixFile = prefix;
    damaged.loadIndexFile();
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        auto fresh = damaged.createStarFieldData();
        const std::string text = test::errorOf([&] { damaged.filterByMagnitude({i, 0}, 20.0, *fresh); });
        if (text.empty())
            continue;
        ++refused;
        const std::string zone = "In the file '" + index + "' : zone (" + std::to_string(i) + ", 0) ";
        EXPECT_EQ(text.rfind(zone, 0), 0u) << text;
    }
    EXPECT_GT(refused, 100) << "nearly every random entry points outside a band of 1000 records";
    std::remove(index.c_str());
    std::remove(band.c_str());
}

// The records of a band were counted from the position of its end: a directory there reported a size of its
// own and the read then allocated what the index claimed (4.66 GB, or std::bad_alloc for 2^31 - 1 records),
// and a FIFO blocked the opening. A band path that names no regular file is refused, with its path, before it
// is opened or anything is allocated.
TEST(GaiaDR2Index, BandThatIsNoRegularFileIsRefused) {
    const std::string prefix = std::string(ORVEL_BUILD_DIR) + "/gaia-irregular";
    const std::string band = GaiaDR2Audela::bandFilePath(prefix, 1);
    writeIndex(prefix, {{{0, 0}, {2147483647, 0}}, {{1, 0}, {29000000, 0}}, {{2, 0}, {0, 0}}});
    GaiaDR2Audela catalog;
    catalog.prefixFile = prefix;
    catalog.loadIndexFile();
    struct Case {
        const char* kind;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a directory", [&] { ASSERT_EQ(mkdir(band.c_str(), 0700), 0); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(band.c_str(), 0600), 0); }},
        {"a character device", [&] { ASSERT_EQ(symlink("/dev/zero", band.c_str()), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::remove(band.c_str());
        c.make();
        // Held open for reading and writing, a FIFO lets an opening go on instead of blocking the test.
        const int held = open(band.c_str(), O_RDWR | O_NONBLOCK);
        for (int i = 0; i < 3; ++i) {
            auto buffers = catalog.createStarFieldData();
            // The stream failure adds the text of its code.
            const std::string message = test::errorOf([&] {
                catalog.filterByMagnitude({i, 0}, 20.0, *buffers);
            });
            const std::string wanted =
                "Open data, of the file: '" + band + "', fails : not a regular file (it is " + c.kind + ")";
            EXPECT_EQ(message.substr(0, wanted.size()), wanted) << "zone " << i;
            EXPECT_THROW(catalog.filterByMagnitude({i, 0}, 20.0, *buffers), std::ios_base::failure);
            EXPECT_FALSE(buffers->file);
            EXPECT_EQ(buffers->fileNumber, 0);
            EXPECT_TRUE(buffers->stars.empty());
        }
        if (held >= 0)
            close(held);
        std::remove(band.c_str());
    }
    std::remove((prefix + ".index").c_str());
}

// The index has no header: 3600 x 1800 entries of 8 bytes is its only possible size. A truncated file, or
// one that is no index, is refused with the file named, and keeps no entry (a search would otherwise find
// zones without entry, or entries pointing anywhere in the band files).
TEST_F(GaiaDR2Test, IndexOfTheWrongSizeIsRefused) {
    std::string random(1000, '\0');
    unsigned state = 12345;
    for (char& c : random) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    struct Case {
        const char* label;
        std::function<void(const std::string& path)> write;
        long long size;
    };
    const Case cases[] = {
        {"empty", [](const std::string& path) { std::ofstream(path, std::ios::binary); }, 0},
        {"truncated to four bands",
         [](const std::string& path) {
             writeIndex(path.substr(0, path.size() - 6), {{{5, 3}, {1, 0}}}, 3600u * 4u);
         },
         3600LL * 4 * 8},
        {"random bytes", [&](const std::string& path) { std::ofstream(path, std::ios::binary) << random; },
         1000},
        {"one byte too many",
         [](const std::string& path) {
             writeIndex(path.substr(0, path.size() - 6), {});
             std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
         },
         51840001},
    };
    for (const Case& c : cases) {
        GaiaDR2Audela bad;
        bad.prefixFile = std::string(ORVEL_BUILD_DIR) + "/gaia-bad";
        const std::string path = bad.prefixFile + ".index";
        c.write(path);
        const std::string message = test::errorOf([&] { bad.loadIndexFile(); });
        EXPECT_EQ(message, "In the file '" + path + "' : the Gaia DR2 index holds " + std::to_string(c.size) +
                               " bytes, not the 51840000 bytes of its 3600 x 1800 zone entries of 8 bytes")
            << c.label;
        EXPECT_EQ(bad.indexSize(), 0u) << c.label;
        EXPECT_THROW(bad.indexEntry(5, 3), std::out_of_range) << c.label;
    }
    std::remove((std::string(ORVEL_BUILD_DIR) + "/gaia-bad.index").c_str());
}

// A band was checked to be a regular file by its path, then opened by its path: renamed between a regular
// file and a directory while it was read, it passed the check and allocated the 480 MB its index claimed.
// The band is now checked and measured as the file opened, and read from it until another band is opened.
TEST(GaiaDR2Index, BandIsCheckedAndMeasuredAsOpened) {
    const std::string prefix = std::string(ORVEL_BUILD_DIR) + "/gaia-swapped";
    const std::string band = GaiaDR2Audela::bandFilePath(prefix, 1);
    const std::string moved = band + ".moved";
    rmdir(band.c_str());
    std::remove(moved.c_str());
    writeBand(prefix, 1, std::vector<GaiaRecord>(1000, {0.05, -89.95, 0.0, 0.0, 0.0, 10.0}));
    writeIndex(prefix, {{{0, 0}, {999, 0}}, {{1, 0}, {1, 999}}, {{2, 0}, {3000000, 0}}});
    GaiaDR2Audela catalog;
    catalog.prefixFile = prefix;
    catalog.loadIndexFile();

    auto buffers = catalog.createStarFieldData();
    catalog.filterByMagnitude({0, 0}, 20.0, *buffers);
    ASSERT_EQ(rename(band.c_str(), moved.c_str()), 0);
    ASSERT_EQ(mkdir(band.c_str(), 0700), 0);
    // The band open in the search is the file opened, whatever its path names now.
    catalog.filterByMagnitude({1, 0}, 20.0, *buffers);
    EXPECT_EQ(buffers->stars.size(), 1000u);
    std::string message;
    std::size_t largest = test::largestAllocationOf([&] {
        message = test::errorOf([&] { catalog.filterByMagnitude({2, 0}, 20.0, *buffers); });
    });
    EXPECT_EQ(message, "In the file '" + prefix +
                           ".index' : zone (2, 0) holds 3000000 records from record 0, " +
                           "past the end of its band file '" + band + "' of 1000 records");
    EXPECT_LT(largest, std::size_t{1} << 20) << "the records the index claims were allocated";

    // Opened by a new search, the path is a directory: refused as the file opened, before any allocation
    // of what the index claims.
    auto fresh = catalog.createStarFieldData();
    largest = test::largestAllocationOf([&] {
        message = test::errorOf([&] { catalog.filterByMagnitude({2, 0}, 20.0, *fresh); });
    });
    const std::string wanted =
        "Open data, of the file: '" + band + "', fails : not a regular file (it is a directory)";
    EXPECT_EQ(message.substr(0, wanted.size()), wanted) << message;
    EXPECT_LT(largest, std::size_t{1} << 20) << "the records the index claims were allocated";
    EXPECT_FALSE(fresh->file);
    rmdir(band.c_str());
    std::remove(moved.c_str());
    std::remove((prefix + ".index").c_str());
}

} // namespace
} // namespace orvel
