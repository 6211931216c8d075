/*
 * Checks that JitCalcephProvider opens the files of single bodies on request, next to files that
 * stay open. The fixture writes one SPK file per body, each with its own constant x, and JSON
 * index files that map body ids to those files. Each test configures a provider through make,
 * calls guaranteeFetchData, then looks at the list of loaded bodies, the open handle or a
 * position, where x tells which file was read.
 */
#include "orvel/dataprovider/JitCalcephProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "ConstantSegment.h"
#include "ephemfile/support/FileWriters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {
namespace {

// The ids are consecutive, which lets CacheOrder compute the expected x from the id.
constexpr int kA = 2000001, kB = 2000002, kC = 2000003, kD = 2000004, kE = 2000005;

// A file holding target at (x, 0, 0) km from centre over days [-100, 100] from J2000.
ephemtest::Bytes constantSpk(int target, int centre, double x) {
    ephemtest::DafSpec spec;
    spec.segments = {test::constantSegment(target, centre, x, 0.0, 0.0, -100.0, 100.0)};
    return ephemtest::writeDaf(spec);
}

// Adds quotes but escapes nothing, so the text must hold no quote or backslash.
std::string q(const std::string& s) {
    return "\"" + s + "\"";
}

// The files are written once and shared by all tests of the suite, which only read them.
class JitCalcephProviderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = new std::vector<std::unique_ptr<ephemtest::TempFile>>;
        add("sun.bsp", constantSpk(10, 0, 1.0));
        int i = 0;
        // kA gets x = 100 km and kE 500 km, relative to body 10.
        for (int body : {kA, kB, kC, kD, kE})
            add("body" + std::to_string(body) + ".bsp", constantSpk(body, 10, 100.0 * ++i));
        // Holds kA again, at -7 km, so that a position shows which index supplied the file.
        add("other.bsp", constantSpk(kA, 10, -7.0));
        auto idFile = [](std::initializer_list<int> bodies, const std::string& prefix) {
            std::string json = R"({"idFile": {)";
            bool first = true;
            for (int b : bodies) {
                json += (first ? "" : ",") + q(prefix + std::to_string(b)) + ":" + q(path("body" + std::to_string(b) + ".bsp"));
                first = false;
            }
            return json + R"(}, "commonFiles": []})";
        };
        add("index1.json", idFile({kA, kB, kC, kD, kE}, ""));
        // std::stoi skips the leading blank and stops at the x, so this key means kA.
        add("index2.json", R"({"idFile": {" 2000001x": )" + q(path("other.bsp")) + R"(}, "commonFiles": []})");
        // The index itself can be read, but no test writes missing.bsp.
        add("index3.json", R"({"idFile": {"2000003": )" + q(path("missing.bsp")) + R"(}, "commonFiles": []})");
    }
    static void TearDownTestSuite() { delete files_; }
    static void add(const std::string& name, const ephemtest::Bytes& bytes) {
        files_->push_back(std::make_unique<ephemtest::TempFile>(name, bytes));
    }
    static void add(const std::string& name, const std::string& text) {
        files_->push_back(std::make_unique<ephemtest::TempFile>(name, text));
    }
    // Must give the place where TempFile writes its files, since the configuration and the indexes
    // refer to them by this path.
    static std::string path(const std::string& name) { return std::string(ORVEL_BUILD_DIR) + "/" + name; }

    // The jitSet text goes into the configuration unchanged, so a test can pass an incomplete
    // entry. An exception from loadConfig reaches the caller.
    static std::unique_ptr<JitCalcephProvider> make(int cacheSize, const std::string& jitSet) {
        auto provider = std::make_unique<JitCalcephProvider>();
        std::istringstream in(R"({"prefetch": false, "files": [)" + q(path("sun.bsp")) +
                              R"(], "planetcenter": [], "jit": {"cacheSize": )" + std::to_string(cacheSize) +
                              R"(, "jitSet": )" + jitSet + "}}");
        ConfigReader reader;
        in >> reader;
        provider->loadConfig(reader);
        return provider;
    }
    static std::string set(const std::string& index, const std::string& format = "jsonIdFile") {
        return R"({"file": )" + q(path(index)) + R"(, "format": )" + q(format) + "}";
    }
    // The date is J2000, the middle of the 200 days that each segment covers.
    static double x(JitCalcephProvider& p, int body) {
        return p.getPos(JulianDay<TDB>(2451545.0, 0.0), body, 10, Frame(BCRF{}), Km()).x();
    }

    static std::vector<std::unique_ptr<ephemtest::TempFile>>* files_;
};
std::vector<std::unique_ptr<ephemtest::TempFile>>* JitCalcephProviderTest::files_ = nullptr;

using Bodies = std::vector<NaifIdBody>;

TEST_F(JitCalcephProviderTest, CacheOrder) {
    struct Case {
        int cacheSize;
        std::vector<Bodies> before; // requests made first, in order
        Bodies request;
        Bodies expected;
    };
    // New bodies go to the front and the oldest drop off the end: requests for C, B, A give {A, B,
    // C}, and D then gives {D, A, B}. The cache size is not a strict limit, as the newest earlier
    // body stays: with size 2, asking for D and E after B and A leaves {D, E, A}.
    const Case cases[] = {
        {3, {{kC}, {kB}, {kA}}, {kD}, {kD, kA, kB}},
        {1, {{kA}}, {kD}, {kD, kA}},
        {2, {{kB}, {kA}}, {kD, kE}, {kD, kE, kA}},
        {3, {{kC}, {kB}, {kA}}, {kB}, {kA, kB, kC}}, // already loaded: nothing changes
    };
    for (const Case& c : cases) {
        auto provider = make(c.cacheSize, "[" + set("index1.json") + "]");
        for (const Bodies& b : c.before)
            provider->guaranteeFetchData(b);
        provider->guaranteeFetchData(c.request);
        EXPECT_EQ(provider->loadedBodies, c.expected);
        // Reading every body shows that those kept from earlier requests can still be read after
        // the reopening; kD, for instance, must give 400.
        for (NaifIdBody body : c.expected)
            EXPECT_EQ(x(*provider, body), 100.0 * (body - kA + 1)) << body;
    }
}

TEST_F(JitCalcephProviderTest, PermanentAndLoadedBodiesReopenNothing) {
    auto provider = make(2, "[" + set("index1.json") + "]");
    EXPECT_TRUE(provider->permanentBodies.count(10) && provider->permanentBodies.count(0));
    // The handle's address stands for the set of open files: it stays the same when nothing is
    // reopened.
    const ephemfile::Ephemeris* before = provider->ephemerisHandle.get();
    provider->guaranteeFetchData({10, 0});
    EXPECT_EQ(provider->ephemerisHandle.get(), before);
    EXPECT_TRUE(provider->bodyFiles.empty()) << "index files are read only when needed";
    provider->guaranteeFetchData({kA});
    const ephemfile::Ephemeris* loaded = provider->ephemerisHandle.get();
    EXPECT_NE(loaded, before);
    provider->guaranteeFetchData({kA, 10});
    EXPECT_EQ(provider->ephemerisHandle.get(), loaded);
    EXPECT_EQ(x(*provider, kA), 100.0);
}

TEST_F(JitCalcephProviderTest, IndexFiles) {
    // The first index listing a body wins; a key is read as std::stoi reads it.
    auto first = make(2, "[" + set("index1.json") + "," + set("index2.json") + "]");
    first->guaranteeFetchData({kA});
    EXPECT_EQ(x(*first, kA), 100.0);
    auto second = make(2, "[" + set("index2.json") + "," + set("index1.json") + "]");
    second->guaranteeFetchData({kA});
    EXPECT_EQ(x(*second, kA), -7.0);

    // The format is checked when an index is first needed, so the error comes from the request and
    // not from make.
    auto badFormat = make(2, "[" + set("index1.json", "json") + "]"); // loads
    try {
        badFormat->guaranteeFetchData({kA});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "format of jitcalcephprovider should be 'jsonIdFile' ");
    }

    auto unknown = make(2, "[" + set("index2.json") + "]");
    try {
        unknown->guaranteeFetchData({kB});
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "No ephemeris is available for the body '2000002'");
    }
    // The body was entered in the list before the lookup failed and it remains there, which is why
    // the next request returns without an error.
    EXPECT_EQ(unknown->loadedBodies, Bodies{kB});
    EXPECT_NO_THROW(unknown->guaranteeFetchData({kB})) << "already in the list: nothing reopened";

    // A body file that cannot be opened: the reader's error, then no file is open.
    auto missing = make(2, "[" + set("index3.json") + "]");
    try {
        missing->guaranteeFetchData({kC});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.bsp"), std::string::npos) << e.what();
    }
    // Body 10 comes from sun.bsp, a permanent file, yet it cannot be read either after the failed
    // request.
    try {
        x(*missing, 10);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "No calceph files provided");
    }
}

TEST_F(JitCalcephProviderTest, ConfigurationErrorsAndSave) {
    auto provider = make(4, "[" + set("index1.json") + "]");
    ConfigWriter writer;
    provider->saveConfig(writer);
    EXPECT_EQ(writer["jit"]["cacheSize"].asInt(), 4);
    EXPECT_EQ(writer["jit"]["jitSet"][0]["format"].asString(), "jsonIdFile");
    EXPECT_EQ(writer["files"].size(), 1u);
    // A negative cache size is refused while the configuration is loaded, and so is an entry
    // without a format key, unlike a wrong format value.
    EXPECT_THROW(make(-1, "[" + set("index1.json") + "]"), std::length_error);
    try {
        make(1, R"([{"file": "x"}])");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ConfigReader::get(): missing key 'format'"), std::string::npos);
    }
}

} // namespace
} // namespace orvel
