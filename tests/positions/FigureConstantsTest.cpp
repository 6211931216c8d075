// Ring radii and the direction of planetographic longitudes, read from the
// ephemeris constants (pck00010 rotation rates; a ring fixture of our own).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "SuiteHelpers.h"
#include "orvel/positions/Ring.h"

namespace orvel {
namespace {

// The path is returned with its JSON quotes, because the caller pastes it directly into the
// "files" array.
std::string fixture(const std::string& name) {
    return "\"" + std::string(ORVEL_TEST_DIR) + "/fixtures/" + name + "\"";
}

TEST(FigureConstants, RingRadiiInStoredOrder) {
    Orvel engine;
    engine.loadConfig(test::readerFrom(R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, )"
                                       R"("planetcenter": [], "files": [)" +
                                       test::dataFile("kernels/pck00010.tpc") + "," + fixture("rings.tpc") +
                                       "]}}}"));
    // The ring is looked up by its full constant name; the body id alone does not tell two rings
    // of 699 apart.
    const std::array<ScalarQuantity<double, Km>, 2> radii =
        engine.getRingRadius(Ring{NaifIdBody(699), "BODY699_RING_A_RADII"});
    // Index 0 must hold the inner radius, 122170 km, and index 1 the outer one; swapped values
    // would fail here.
    EXPECT_EQ(radii[0].data(), 122170.0);
    EXPECT_EQ(radii[1].data(), 136780.0);
    // Only the fact that a std::runtime_error-style failure occurs matters here, not its wording.
    EXPECT_NE(test::runtimeMessage([&] {
                  engine.getRingRadius(Ring{NaifIdBody(699), "BODY699_NO_RING"});
              }),
              "no exception");
    EXPECT_NE(test::runtimeMessage([&] {
                  engine.getRingRadius(Ring{NaifIdBody(699), "BODY699_RING_ONE"});
              }),
              "no exception");

    // For 10, 399 and 301 the expected false does not follow the sense of rotation: all three turn
    // direct, yet they must answer false like the retrograde 299 and 799.
    struct Case {
        int body;
        bool direct;
    };
    // Mars and Jupiter turn direct (positive W rates), Venus and Uranus retrograde.
    for (const Case& c : {Case{499, true}, Case{599, true}, Case{299, false}, Case{799, false},
                          Case{10, false}, Case{399, false}, Case{301, false}})
        EXPECT_EQ(engine.isPlanetographicLongitudeDirect(NaifIdBody(c.body)), c.direct) << c.body;
}

// No configuration is loaded, so an answer for 10, 399 or 301 cannot depend on rotation constants.
TEST(FigureConstants, WithoutProviderOnlyTheFixedBodiesAnswer) {
    const Orvel engine;
    for (int body : {10, 399, 301})
        EXPECT_FALSE(engine.isPlanetographicLongitudeDirect(NaifIdBody(body))) << body;
    const std::string none = "No available provider  (DataManager::getProvider)";
    // Mars needs its rotation rate and the ring its radii, so both calls must fail with the same
    // provider message, compared exactly, double space included.
    EXPECT_EQ(test::runtimeMessage([&] { engine.isPlanetographicLongitudeDirect(NaifIdBody(499)); }), none);
    EXPECT_EQ(test::runtimeMessage([&] {
                  engine.getRingRadius(Ring{NaifIdBody(699), "BODY699_RING_A_RADII"});
              }),
              none);
}

} // namespace
} // namespace orvel
