// An engine over the shipped DE405 ephemeris files.

#include <gtest/gtest.h>

#include "EngineTestUtils.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"

namespace orvel {
namespace {

std::string quoted(const std::string& file) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + file + "\"";
}

std::string configuration() {
    return R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
           quoted("ephem/de405_1960_2060.bsp") + "," + quoted("ephem/de405_1960_2060.bpc") + "," +
           quoted("kernels/gm_de431.tpc") + "," + quoted("kernels/pck00010.tpc") + "]}}}";
}

TEST(EphemerisEngine, ThreadSafeEphemerisAllowsParallelEvaluation) {
    Orvel engine;
    engine.loadConfig(test::readerFrom(configuration()));
    EXPECT_TRUE(engine.parallelAllowed);
    EXPECT_EQ(engine.models.size(), 51u);
    EXPECT_TRUE(engine.preload.empty());
    EXPECT_NO_THROW(engine.dataManager.getProvider<PosEphProvider>());
    // A provider holding all its files needs no preparation.
    EXPECT_NO_THROW(engine.guaranteeFetchData({301, 399}));

    ConfigWriter saved;
    engine.saveConfig(saved);
    const Json::Value json = test::toJson(saved);
    EXPECT_EQ(json["data"].getMemberNames(), std::vector<std::string>{"calcephprovider"});
    EXPECT_EQ(json["new"], test::parseJson("{}"));
    EXPECT_EQ(json["use"], Json::Value("2022.0"));
    EXPECT_EQ(json.getMemberNames().size(), 51u + 3u);

    // The saved configuration opens the same files again.
    Orvel reloaded;
    reloaded.loadConfig(test::readerFrom(test::printed(saved)));
    ConfigWriter again;
    reloaded.saveConfig(again);
    EXPECT_EQ(test::printed(again), test::printed(saved));
    EXPECT_TRUE(reloaded.parallelAllowed);
}

// BODY399_RADII of pck00010.tpc: 6378.1366, 6378.1366, 6356.7519 km.
TEST(EphemerisEngine, ConstantVectorPlaceFromAnEphemerisConstant) {
    Orvel engine;
    engine.loadConfig(test::readerFrom(configuration()));
    const Place place = engine.getCOMCOFVector("BODY399_RADII", 301);
    ASSERT_TRUE(place.isPosFixedGeometric());
    EXPECT_EQ(place.getNaifIdBody(), 301);
    const Pos& position = std::get<Place::ConstantVector>(place.value).position;
    EXPECT_EQ(position.frame, Frame(BodyFixed{}));
    const PosCartesian<Km> km = position.getCartesianKm();
    EXPECT_EQ(km.x(), 6378.1366);
    EXPECT_EQ(km.y(), 6378.1366);
    EXPECT_EQ(km.z(), 6356.7519);
    EXPECT_THROW(engine.getCOMCOFVector("BODY301_NO_SUCH_CONSTANT", 301), std::exception);
}

} // namespace
} // namespace orvel
