// An engine over the shipped DE405 ephemeris files.

#include <gtest/gtest.h>

#include "EngineTestUtils.h"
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

} // namespace
} // namespace orvel
