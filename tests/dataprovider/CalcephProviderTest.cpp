/*
 * Tests CalcephProvider from its JSON section through to the values and errors its queries give.
 * Each test builds a section naming ephemeris files, loads it, then queries positions, velocities,
 * angles or constants. Real DE405 files are compared with reference values, while small files
 * written on the fly hold constant positions and chosen GMs, so computed planet centres can be
 * checked by hand. Error cases compare exact messages, since callers see them, and the threaded
 * tests check that results and errors stay with the thread that asked.
 */
#include "orvel/dataprovider/CalcephProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "dataprovider/TempFile.h"
#include "ConstantSegment.h"
#include "ephemfile/support/FileWriters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/ephemfile/Ephemeris.h"

namespace orvel {
namespace {

using test::constantSegment;

const Frame kBCRF = BCRF{};

// The value is returned by copy because the reader that owns the layers is local and is destroyed
// on return.
Json::Value parse(const std::string& text) {
    std::istringstream in(text);
    ConfigReader reader;
    in >> reader;
    return reader.getLayers().front();
}

std::string jsonPath(const std::string& p) {
    return "\"" + p + "\"";
}

void load(CalcephProvider& provider, const std::string& json) {
    ConfigReader reader(parse(json));
    provider.loadConfig(reader);
}

// Pairs the SPK file, which holds the positions, with the binary PCK file, which the Euler angle
// queries need. Prefetch is on here, and the first test expects a provider loaded this way to
// report itself thread safe.
std::string de405Section(const std::string& planetcenter = "[]") {
    return R"({"prefetch": true, "files": [)" + jsonPath(test::dataPath("ephem/de405_1960_2060.bsp")) + "," +
           jsonPath(test::dataPath("ephem/de405_1960_2060.bpc")) + R"(], "planetcenter": )" + planetcenter + "}";
}

JulianDay<TDB> tdb(double jd0, double jd1) {
    return JulianDay<TDB>(jd0, jd1);
}

TEST(CalcephProvider, PositionsOfDE405AgainstJplephem) {
    CalcephProvider provider;
    load(provider, de405Section());
    EXPECT_TRUE(provider.isThreadSafe());
    // Reference: jplephem 2.18 on the same SPK file. Tolerance 1e-6 km or
    // 4e-16 of the distance (one double step at Pluto), 1e-9 km/s.
    const auto rows = ephemtest::readCsv(std::string(ORVEL_TEST_DIR) + "/ephem-positions.csv");
    // Stops the test if the table was not read in full; with no rows the loop below would check
    // nothing and still pass. The columns are the two parts of the date, target, centre, then
    // three of position and three of velocity.
    ASSERT_EQ(rows.size(), 900u);
    double worst_km = 0.0;
    for (const auto& row : rows) {
        const JulianDay<TDB> t = tdb(row[0], row[1]);
        const NaifIdBody target = static_cast<int>(row[2]);
        const NaifIdBody centre = static_cast<int>(row[3]);
        const PosCartesian<Km> p = provider.getPos(t, target, centre, kBCRF, Km());
        const PosCartesian<Km> v = provider.getVel(t, target, centre, kBCRF, Km(), Second());
        const double distance = std::sqrt(row[4] * row[4] + row[5] * row[5] + row[6] * row[6]);
        // The relative term takes over beyond 2.5e9 km, where 4e-16 * distance reaches 1e-6. At
        // 6e9 km the tolerance is 2.4e-6 km, while nearer bodies keep the fixed 1e-6.
        const double tol = std::max(1e-6, 4e-16 * distance);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(p.vector()[k], row[4 + k], tol) << target << " wrt " << centre << " at " << row[0];
            EXPECT_NEAR(v.vector()[k], row[7 + k], 1e-9) << target << " wrt " << centre << " at " << row[0];
            // Kept only for the line printed at the end; the assertions above decide whether the
            // test passes.
            worst_km = std::max(worst_km, std::fabs(p.vector()[k] - row[4 + k]));
        }
    }
    std::printf("DE405 positions: max difference %.3g km over %zu rows\n", worst_km, rows.size());
}

// Reads the constants from a DE405 file in JPL's own binary format, where the other DE405 tests
// use SPICE kernels. The last check asks for a quantity this file lacks, so it needs a failure
// inside the reader and not just a missing name.
TEST(CalcephProvider, ConstantsOfTheOriginalFormat) {
    CalcephProvider provider;
    load(provider, R"({"prefetch": false, "files": [)" + jsonPath(test::dataPath("ephem/lnxp1960p2060.405")) +
                       R"(], "planetcenter": []})");
    // DE405 header constants (JPL header.405).
    EXPECT_EQ(provider.getConstantAsDouble("CLIGHT"), 299792.458);
    EXPECT_EQ(provider.getSpeedOfLight(), 299792.458);
    EXPECT_EQ(provider.getConstantAsDouble("EMRAT"), 81.30056);
    const auto all = provider.getConstantsAsVector();
    EXPECT_EQ(all.size(), 156u);
    EXPECT_EQ(all.at("AU"), std::vector<double>{149597870.691});
    try {
        provider.getConstantAsDouble("NOPE");
        // FAIL() records the failure and returns from the test; it does not throw here, so the
        // handler below sees only what the provider threw.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "NOPE not found");
    }
    // TT-TDB is not in this file: the reader's error reaches the caller.
    EXPECT_THROW(provider.getTTmTDB(tdb(2451545.0, 0.0)), std::runtime_error);
}

TEST(CalcephProvider, EulerAnglesAndObserverFrame) {
    CalcephProvider provider;
    load(provider, de405Section());
    // An observer gives its body's centre: an observatory code is the Earth's centre.
    const JulianDay<TDB> t = tdb(2451545.0, 0.25);
    // Both calls must end in the same query, the Sun seen from the Earth's centre, so the
    // comparison is exact. An observer placed at the site itself would differ by up to an Earth
    // radius.
    const PosCartesian<Km> fromCode = provider.getPos(t, 10, Observer(ObservatoryCode("000"), kBCRF), Km());
    const PosCartesian<Km> fromEarth = provider.getPos(t, 10, 399, kBCRF, Km());
    EXPECT_EQ(fromCode.vector()[0], fromEarth.vector()[0]);
    EXPECT_EQ(provider.getVel(t, 301, Observer(NaifIdBody(399), kBCRF), Km(), Second()).vector()[2],
              provider.getVel(t, 301, 399, kBCRF, Km(), Second()).vector()[2]);
    // The observer's body is valid and only its frame is refused, so the frame must be checked on
    // the Observer overload as well.
    EXPECT_THROW(provider.getEulerAngles(t, 301, Observer(NaifIdBody(399), Frame(GCRF{}))), std::runtime_error);
    const auto angles = provider.getEulerAngles(tdb(2451545.0, 0.0), 301, kBCRF);
    EXPECT_TRUE(std::isfinite(angles[0].data()));
    const Frame gcrf = GCRF{};
    // The three kinds of query must refuse the frame with the same text. ADD_FAILURE is used in
    // place of FAIL so that one call that wrongly succeeds does not hide the others.
    for (auto call : std::vector<std::function<void()>>{
             [&] { provider.getPos(tdb(2451545.0, 0.0), 10, 399, gcrf, Km()); },
             [&] { provider.getVel(tdb(2451545.0, 0.0), 10, 399, gcrf, Km(), Second()); },
             [&] { provider.getEulerAngles(tdb(2451545.0, 0.0), 301, gcrf); }}) {
        try {
            call();
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Observer must be in the BCRF");
        }
    }
}

TEST(CalcephProvider, QueriesWithoutFilesAndReaderErrors) {
    CalcephProvider provider;
    EXPECT_FALSE(provider.isThreadSafe());
    // One call for each kind of query, all made before any load. Each must give the provider's own
    // message; a query that went on without an open file would give some other error.
    const std::vector<std::function<void()>> calls = {
        [&] { provider.getConstantAsDouble("CLIGHT"); },
        [&] { provider.getSpeedOfLight(); },
        [&] { provider.getBodyGM(399); },
        [&] { provider.getBodyRadii(399); },
        [&] { provider.getBodyRadius(399, Axis::Equatorial); },
        [&] { provider.getConstantsAsVector(); },
        [&] { provider.getTTmTDB(tdb(2451545.0, 0.0)); },
        [&] { provider.getPos(tdb(2451545.0, 0.0), 10, 399, kBCRF, Km()); },
        [&] { provider.getVel(tdb(2451545.0, 0.0), 10, 399, kBCRF, Km(), Second()); },
        [&] { provider.getEulerAngles(tdb(2451545.0, 0.0), 301, kBCRF); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "No calceph files provided");
        }
    }

    // The same provider is loaded after all those failures, so a refused query must leave it
    // usable.
    load(provider, de405Section());
    // A date outside the files: the reader's message, on this thread.
    try {
        provider.getPos(tdb(2400000.5, 0.0), 10, 0, kBCRF, Km());
        FAIL();
    } catch (const std::runtime_error& e) {
        // The generic text appears when an error arrives with no buffer bound to the thread.
        // Getting anything else shows that the query ran under a guard and kept the reader's own
        // words.
        EXPECT_NE(std::string(e.what()), "Unsafe calceph exception");
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_NO_THROW(provider.getPos(tdb(2451545.0, 0.0), 10, 0, kBCRF, Km())) << "no stale error afterwards";

    // A missing file: the reader's message naming it; no handle remains.
    CalcephProvider missing;
    try {
        load(missing, R"({"prefetch": false, "files": ["/nonexistent.bsp"], "planetcenter": []})");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent.bsp"), std::string::npos) << e.what();
    }
    // The failed load must leave the handle empty, so that the provider still counts as having no
    // files open.
    EXPECT_FALSE(missing.ephemerisHandle);
}

TEST(CalcephProvider, SpeedOfLightReadOnceAcrossThreads) {
    CalcephProvider provider;
    load(provider, R"({"prefetch": false, "files": [)" + jsonPath(test::dataPath("ephem/lnxp1960p2060.405")) +
                       R"(], "planetcenter": []})");
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them. The index is captured by value because the loop variable changes
    // while the threads run.
    std::vector<double> values(8, 0.0);
    for (std::size_t i = 0; i < values.size(); ++i)
        threads.emplace_back([&, i] { values[i] = provider.getSpeedOfLight(); });
    for (auto& t : threads)
        t.join();
    for (double v : values)
        EXPECT_EQ(v, 299792.458);
}

TEST(CalcephProvider, EachThreadGetsItsOwnError) {
    CalcephProvider provider;
    load(provider, de405Section());
    std::string messages[2];
    // Stores the message in the slot of the calling thread. The two dates lie on either side of
    // the files' span, one in 1858 and one in 2132, so each message carries a different date and a
    // mix-up between threads would show.
    auto fail = [&](int i, double jd) {
        try {
            provider.getPos(tdb(jd, 0.0), 10, 0, kBCRF, Km());
        } catch (const std::runtime_error& e) {
            messages[i] = e.what();
        }
    };
    std::thread a(fail, 0, 2400000.5);
    std::thread b(fail, 1, 2500000.5);
    a.join();
    b.join();
    EXPECT_NE(messages[0], messages[1]);
    EXPECT_NE(messages[0].find("2400000"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("2500000"), std::string::npos) << messages[1];
}

TEST(CalcephProvider, SavesItsSection) {
    CalcephProvider provider;
    // The entry leaves out fallbackBarycenter and gives an empty satellite list. After saving, the
    // missing flag must appear as false and the empty list must still be an array, not null.
    ConfigReader reader(parse(R"({"prefetch": false, "files": [)" +
                              jsonPath(test::dataPath("ephem/de405_1960_2060.bsp")) +
                              R"(], "planetcenter": [{"planet": 499, "barycenter": 4, "satellites": []}]})"));
    provider.loadConfig(reader);
    ConfigWriter writer;
    provider.saveConfig(writer);
    const Json::Value& pc = writer["planetcenter"][0];
    EXPECT_EQ(pc["planet"].asInt(), 499);
    EXPECT_TRUE(pc["satellites"].isArray());
    EXPECT_EQ(pc["fallbackBarycenter"].asBool(), false);
    EXPECT_EQ(writer["prefetch"].asBool(), false);
    EXPECT_EQ(writer["files"].size(), 1u);
}

// ----- planet centres on synthetic files --------------------------------------

// Jupiter system: barycentre 5 at (1000, 0, 0); satellites 501 (10, 0, 0) and
// 502 (0, 20, 0) from it; the planet 599 itself only over days [0, 50] from
// J2000, at (-1, -2, 0). Saturn system: 6 at (0, 2000, 0), its first
// satellite 601 at (5, 0, 0) over days [-20, 20], no 699 record. Uranus
// system: 7 at (0, 0, 3000), no 799 or 701 record.
class PlanetCenters : public testing::Test {
protected:
    // Written once for the whole suite and held through static pointers, because googletest
    // creates a new fixture object for each test.
    static void SetUpTestSuite() {
        ephemtest::DafSpec spec;
        spec.segments = {constantSegment(5, 0, 1000, 0, 0, -100, 100), constantSegment(501, 5, 10, 0, 0, -100, 100),
                         constantSegment(502, 5, 0, 20, 0, -100, 100), constantSegment(599, 5, -1, -2, 0, 0, 50),
                         constantSegment(6, 0, 0, 2000, 0, -100, 100), constantSegment(601, 6, 5, 0, 0, -20, 20),
                         constantSegment(7, 0, 0, 0, 3000, -100, 100)};
        spk_ = new ephemtest::TempFile("centres.bsp", ephemtest::writeDaf(spec));
        // The GMs left out matter as much as those given. 699 has none, so its GM must come from
        // the barycentre's 55 less the satellite's 5. 799 has one but 701 does not, so the Uranus
        // computation fails on the satellite.
        tk_ = new ephemtest::TempFile("centres.tk", std::string("\\begindata\n"
                                                                "BODY599_GM = 100\nBODY501_GM = 1\nBODY502_GM = 2\n"
                                                                "BODY6_GM = 55\nBODY601_GM = 5\n"
                                                                "BODY799_GM = 7\n"));
    }
    static void TearDownTestSuite() {
        delete spk_;
        delete tk_;
    }
    static std::string section(const std::string& planetcenter) {
        return R"({"prefetch": false, "files": [)" + jsonPath(spk_->path()) + "," + jsonPath(tk_->path()) +
               R"(], "planetcenter": )" + planetcenter + "}";
    }
    // day counts from J2000 and goes in as the second part of the Julian date. The default
    // observer 0 is the solar-system barycentre, so results are absolute positions in the
    // synthetic layout.
    static PosCartesian<Km> pos(CalcephProvider& p, double day, NaifIdBody target, NaifIdBody observer = 0) {
        return p.getPos(tdb(2451545.0, day), target, observer, kBCRF, Km());
    }
    static ephemtest::TempFile* spk_;
    static ephemtest::TempFile* tk_;
};
ephemtest::TempFile* PlanetCenters::spk_ = nullptr;
ephemtest::TempFile* PlanetCenters::tk_ = nullptr;

void expectPos(const PosCartesian<Km>& got, double x, double y, double z) {
    // Constant synthetic positions: exact up to the rounding of the GM division.
    EXPECT_NEAR(got.x(), x, 1e-9);
    EXPECT_NEAR(got.y(), y, 1e-9);
    EXPECT_NEAR(got.z(), z, 1e-9);
}

TEST_F(PlanetCenters, TheFourSpanCases) {
    // These entries are left without their closing brace so that the two sections below can either
    // close them as they are or first append the fallbackBarycenter flag.
    const std::string jupiter = R"({"planet": 599, "barycenter": 5, "satellites": [501, 502])";
    const std::string saturn = R"({"planet": 699, "barycenter": 6, "satellites": [601])";
    const std::string uranus = R"({"planet": 799, "barycenter": 7, "satellites": [701])";
    CalcephProvider computed;
    load(computed, section("[" + jupiter + "}," + saturn + "}," + uranus + "}]"));
    CalcephProvider fallback;
    load(fallback, section("[" + jupiter + R"(, "fallbackBarycenter": true},)" + saturn +
                           R"(, "fallbackBarycenter": true},)" + uranus + R"(, "fallbackBarycenter": true}])"));
    ASSERT_EQ(computed.planetCenters.size(), 3u);
    // Planet 599 has a segment of its own, so its span comes from that record even though it
    // covers only part of the time. 699 has none, so its span is taken from satellite 601.
    EXPECT_FALSE(computed.planetCenters.at(599).fromSatellites);
    EXPECT_TRUE(computed.planetCenters.at(699).fromSatellites);
    // With this GM of 50 the planet balances 601, which has GM 5 and lies 5 km from the
    // barycentre: x = -(5 * 5) / 50 = -0.5 km, the value expected in case 2.
    EXPECT_DOUBLE_EQ(computed.planetCenters.at(699).gmPlanet, 50.0) << "barycentre GM minus the satellites'";

    // 1. Planet in the files for part of the time: the file inside (ends included).
    for (CalcephProvider* p : {&computed, &fallback}) {
        expectPos(pos(*p, 0, 599), 999, -2, 0);
        // Day 50 is the last instant of the record and must still be read from the file. A
        // computed centre would give 999.9, and the barycentre 1000, in place of 999.
        expectPos(pos(*p, 50, 599), 999, -2, 0);
        expectPos(pos(*p, 25, 599, 5), -1, -2, 0);
    }
    // ... outside: the GM-weighted centre, or the barycentre.
    expectPos(pos(computed, -10, 599), 1000 - 10.0 / 100, -40.0 / 100, 0);
    // The planet balances its satellites about the barycentre. 501 at x = 10 with GM 1 gives -10 /
    // 100 = -0.1, and 502 at y = 20 with GM 2 gives -40 / 100 = -0.4. Seen from barycentre 5, only
    // this offset remains.
    expectPos(pos(computed, -10, 599, 5), -0.1, -0.4, 0);
    expectPos(pos(fallback, -10, 599), 1000, 0, 0);

    // 2. No record of the planet, records of its first satellite: computed inside that span.
    for (CalcephProvider* p : {&computed, &fallback})
        expectPos(pos(*p, 10, 699), -25.0 / 50, 2000, 0);
    // Day 60 is past the end of 601's record at day 20. With the fallback the answer is barycentre
    // 6 itself; without it the computation still needs the satellite and fails.
    expectPos(pos(fallback, 60, 699), 0, 2000, 0);
    EXPECT_THROW(pos(computed, 60, 699), std::runtime_error) << "the satellite is outside its file";

    // 3. No record of the planet nor of its first satellite: the span is empty.
    expectPos(pos(fallback, 10, 799), 0, 0, 3000);
    // Satellite 701 has neither a position nor a GM, and the error must name the missing GM. The
    // code is checked as well as the text, so callers can tell this case from other runtime
    // errors.
    try {
        pos(computed, 10, 799);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), RuntimeError::Code::PlanetCenterGMMissing);
        EXPECT_EQ(std::string(e.what()), "Center of the Planet 799 is not available :BODY701_GM not found");
    }

    // 4. Target and observer both computed: both from the solar-system barycentre.
    expectPos(pos(computed, -10, 599, 699), (1000 - 0.1) - (-0.5), -0.4 - 2000, 0);
    // On day -10 both centres are computed, 599 because it is outside its record and 699 because
    // it has none. The position difference is 999.9 + 0.5 = 1000.4 in x and -0.4 - 2000 in y.
    // Since all positions are constant, the velocity must be zero in every component.
    const PosCartesian<Km> vel = computed.getVel(tdb(2451545.0, -10), 599, 699, kBCRF, Km(), Second());
    expectPos(vel, 0, 0, 0);
}

// The refusal comes from loading the section, before any query. A centre is computed from its
// barycentre and satellites, so an entry that leads back to its own planet could never be
// resolved.
TEST_F(PlanetCenters, SelfReferenceAndCyclesAreRefused) {
    struct Case {
        const char* name;
        std::string entries;
        std::string message;
    };
    // The chain in the message follows the links in the order they are walked. In the last case
    // 599 reaches 699 through its satellite list and 699 returns to 599 through its barycentre, so
    // both kinds of link must be followed.
    const Case cases[] = {
        {"barycentre is the planet", R"([{"planet": 599, "barycenter": 599, "satellites": []}])",
         "The centre of the planet 599 depends on itself in 'planetcenter': 599 -> 599"},
        {"satellite is the planet", R"([{"planet": 599, "barycenter": 5, "satellites": [501, 599]}])",
         "The centre of the planet 599 depends on itself in 'planetcenter': 599 -> 599"},
        {"two entries in a cycle",
         R"([{"planet": 599, "barycenter": 5, "satellites": [699]}, {"planet": 699, "barycenter": 599, "satellites": []}])",
         "The centre of the planet 599 depends on itself in 'planetcenter': 599 -> 699 -> 599"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcephProvider provider;
        try {
            load(provider, section(c.entries));
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(PlanetCenters, ConstantsRadiiAndSpeedOfLight) {
    // The three radii entries hold three, one and two values to cover each length the radius
    // queries may meet. DUP is assigned twice in one file, which must not stop the load, and
    // CLIGHT is in m/s.
    ephemtest::TempFile constants("constants.tk", std::string("\\begindata\n"
                                                              "BODY399_RADII = ( 6378.1366 6378.1366 6356.7519 )\n"
                                                              "BODY301_RADII = ( 1737.4 )\n"
                                                              "BODY499_RADII = ( 3396.19 3376.20 )\n"
                                                              "BODY-5_GM = 12\n"
                                                              "DUP = 1\nDUP = 2\n"
                                                              "CLIGHT = 299792458\n"));
    CalcephProvider provider;
    load(provider, R"({"prefetch": false, "files": [)" + jsonPath(constants.path()) + R"(], "planetcenter": []})");
    // Polar takes the third value and Equatorial the first, which for body 399 differ by about 21
    // km.
    EXPECT_EQ(provider.getBodyRadius(399, Axis::Polar).data(), 6356.7519);
    EXPECT_EQ(provider.getBodyRadius(399, Axis::Equatorial).data(), 6378.1366);
    EXPECT_EQ(provider.getBodyRadius(301, Axis::Polar).data(), 1737.4);
    // Without a third value Polar answers the first: 3396.19 here, not the second value 3376.20,
    // just as it gives 1737.4 for the single value of body 301.
    EXPECT_EQ(provider.getBodyRadius(499, Axis::Polar).data(), 3396.19);
    EXPECT_EQ(provider.getBodyRadii(399)[2].data(), 6356.7519);
    EXPECT_EQ(provider.getBodyGM(-5), 12.0);
    EXPECT_EQ(provider.getSpeedOfLight(), 299792.458);
    std::array<double, 2> two{};
    // The array size is the number of values wanted, and a longer constant fills it with its
    // leading ones. A shorter constant is refused, as the next query shows by asking for three of
    // the two values of 499.
    provider.getConstantAsArray("BODY399_RADII", two);
    EXPECT_EQ(two[1], 6378.1366);
    std::array<double, 3> three{};
    EXPECT_THROW(provider.getConstantAsArray("BODY499_RADII", three), std::runtime_error);
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // getBodyRadii gives the same message for two values as for none at all. A one-value constant
    // asked for as two counts as not found, although it exists.
    const Case cases[] = {
        {[&] { provider.getBodyRadii(499); }, "BODY499_RADII should contain 3 components"},
        {[&] { provider.getBodyRadii(599); }, "BODY599_RADII should contain 3 components"},
        {[&] { provider.getBodyRadius(599, Axis::Equatorial); },
         "radius of the body 599 is not available in the ephemeris file"},
        {[&] { provider.getBodyRadius(399, Axis::MajorEllipsis); }, "Axis of a body should be equatorial or polar"},
        {[&] { provider.getConstantAsArray("BODY301_RADII", two); }, "BODY301_RADII not found"},
        {[&] { provider.getBodyGM(399); }, "BODY399_GM not found"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The table above already requires this call to throw, so this block only checks the code that
    // the exception carries.
    try {
        provider.getBodyRadius(599, Axis::Equatorial);
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), RuntimeError::Code::BodyRadiusMissing);
    }
}

TEST(CalcephProvider, ConstantInTwoFilesIsListedOnce) {
    // The two lists of DUP differ in length as well as in values, so joining them or overwriting
    // only part of the first would show. ONLY1 checks that names found only in the earlier file
    // are kept.
    ephemtest::TempFile first("dup1.tk", std::string("\\begindata\nDUP = ( 1 2 )\nONLY1 = 5\n"));
    ephemtest::TempFile second("dup2.tk", std::string("\\begindata\nDUP = ( 3 4 5 )\n"));
    CalcephProvider provider;
    load(provider, R"({"prefetch": false, "files": [)" + jsonPath(first.path()) + "," + jsonPath(second.path()) +
                       R"(], "planetcenter": []})");
    const auto constants = provider.getConstantsAsVector();
    EXPECT_EQ(constants.count("DUP"), 1u);
    EXPECT_EQ(constants.at("ONLY1"), std::vector<double>{5.0});
    // Its values are those the reader answers for the name: the last file opened wins.
    EXPECT_EQ(constants.at("DUP"), (std::vector<double>{3, 4, 5}));
}

TEST(CalcephProvider, SpeedOfLightScaling) {
    struct Case {
        const char* value;
        double expected_kms; // NaN: the message below
        const char* message;
    };
    // The first three rows are the same speed in m/s, in thousands of km/s and in km/s, and all
    // must come out in km/s. 3000 and 3000000 must pass unchanged, so size alone must not trigger
    // a conversion. Zero is reported as a missing constant, a negative value as a different error.
    const Case cases[] = {{"299792458", 299792.458, ""}, {"299.792458", 299792.458, ""},
                          {"299792.458", 299792.458, ""}, {"3000", 3000.0, ""},
                          {"3000000", 3000000.0, ""},     {"0", NAN, "Can't find CLIGHT"},
                          {"-5", NAN, "Can't obtain the speed of light"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each value gets its own file and provider, so nothing carries over from the previous
        // case. The provider is declared after the file and is therefore destroyed before it.
        ephemtest::TempFile file("clight.tk", std::string("\\begindata\nCLIGHT = ") + c.value + "\n");
        CalcephProvider provider;
        load(provider, R"({"prefetch": false, "files": [)" + jsonPath(file.path()) + R"(], "planetcenter": []})");
        // NaN compares unequal even to itself, so the marker for an expected error has to be
        // tested with isnan.
        if (std::isnan(c.expected_kms)) {
            try {
                provider.getSpeedOfLight();
                ADD_FAILURE();
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        } else {
            EXPECT_NEAR(provider.getSpeedOfLight(), c.expected_kms, 1e-9);
        }
    }
}

} // namespace
} // namespace orvel
