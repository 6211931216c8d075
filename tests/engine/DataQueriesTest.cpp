// The facade's data queries forward to the first provider of their kind.

#include <gtest/gtest.h>

#include "EngineTestUtils.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "orvel/engine/Orvel.h"

namespace orvel {
namespace {

using test::errorOf;

using Direction = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;

const std::string kBoundaries = std::string(ORVEL_DATA_DIR) + "/constellations/bound_20.dat";

TEST(DataQueries, ConstellationQueriesNeedTheirProvider) {
    Orvel engine;
    // The engine loads without complaint on an empty data section; the lack of a provider shows up
    // at the first query. The ephemeris queries at the end, guaranteeFetchData and
    // getCOMCOFVector, fail with the same text as the constellation ones, so the message does not
    // tell which kind is missing.
    engine.loadConfig(test::readerFrom(R"({"data": {}})"));
    const std::string none = "No available provider  (DataManager::getProvider)";
    EXPECT_EQ(errorOf([&] { engine.getConstellationBoundaryPos("UMa"); }), none);
    EXPECT_EQ(errorOf([&] { engine.getConstellationBoundaryPos(); }), none);
    EXPECT_EQ(errorOf([&] { engine.getConstellationBoundaryFrame(); }), none);
    EXPECT_EQ(errorOf([&] { engine.getConstellationShortNameFromPosition(Direction(0.0, 0.0)); }), none);
    EXPECT_EQ(errorOf([&] { engine.guaranteeFetchData({301, 399}); }), none);
    EXPECT_EQ(errorOf([&] { engine.getCOMCOFVector("BODY301_VECTOR_COM_COF", 301); }), none);
}

// The check accepts body 399 in a local celestiodetic frame. The context string is appended after
// " : " so that the message names the calling computation.
TEST(DataQueries, TerrestrialObserverInItsLocalFrame) {
    Orvel engine;
    const std::string context = "computeRefraction";
    EXPECT_EQ(errorOf([&] {
                  engine.checkTerrestrialObserverLocalFrame(Observer(301, Frame(LocalCelestiodeticENU{})),
                                                            context);
              }),
              "The observer should be located on Earth : computeRefraction");
    EXPECT_EQ(
        errorOf([&] { engine.checkTerrestrialObserverLocalFrame(Observer(399, Frame(GCRF{})), context); }),
        "The frame of the observer should be a celestiodetic frame : computeRefraction");
    // The body is tested before the frame.
    EXPECT_EQ(
        errorOf([&] { engine.checkTerrestrialObserverLocalFrame(Observer(301, Frame(GCRF{})), context); }),
        "The observer should be located on Earth : computeRefraction");
    EXPECT_NO_THROW(
        engine.checkTerrestrialObserverLocalFrame(Observer(399, Frame(LocalCelestiodeticENU{})), context));
}

TEST(DataQueries, TheFirstConstellationProviderAnswers) {
    Orvel engine;
    // A second key creating the same provider class, sorting after the first.
    engine.dataManager.providerFactory.add("constellationboundaryprovider2",
                                           [] { return std::make_unique<ConstellationBoundaryProvider>(); });
    // Both providers read the same file and hold equal boundaries, so values could not show which
    // of them answered. The assertions below compare addresses for that reason.
    engine.loadConfig(test::readerFrom(R"({"data": {"constellationboundaryprovider": {"file": ")" +
                                       kBoundaries + R"("}, "constellationboundaryprovider2": {"file": ")" +
                                       kBoundaries + R"("}}})"));
    ASSERT_EQ(engine.dataManager.providers.size(), 2u);
    // The list follows the sorted keys, and a key sorts before the same key with "2" appended, so
    // index 0 is the provider without the suffix. The reference cast throws if the entry is of
    // another class.
    const auto& first =
        dynamic_cast<const ConstellationBoundaryProvider&>(*std::get<1>(engine.dataManager.providers[0]));
    // The facade must hand out references into the provider's own members. They stay usable as
    // long as that provider does.
    EXPECT_EQ(&engine.getConstellationBoundaryPos(), &first.boundaries);
    EXPECT_EQ(&engine.getConstellationBoundaryFrame(), &first.frame);
    EXPECT_EQ(&engine.getConstellationBoundaryPos("UMA"), &first.getBoundary("UMA"));
    // Near the north celestial pole (RA 2h31m, Dec +89.26 deg, J2000: Polaris).
    EXPECT_EQ(engine.getConstellationShortNameFromPosition(Direction(0.6622, 1.5579)), "UMI");
}

} // namespace
} // namespace orvel
