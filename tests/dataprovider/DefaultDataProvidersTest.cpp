/*
 * Registers the default data providers in a factory, has a DataManager create some of them from a
 * JSON section, and finds them again by type. The section is read through ConfigReader and points
 * at real data files under ORVEL_DATA_DIR. At the end the manager saves its providers to a
 * ConfigWriter, and settings are compared with those loaded.
 */
#include "orvel/dataprovider/DefaultDataProviders.h"

#include <gtest/gtest.h>

#include <sstream>

#include "dataprovider/TempFile.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/CalcephProvider.h"
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "orvel/dataprovider/EopC04Provider.h"
#include "orvel/dataprovider/ObservatoryCodeProvider.h"

namespace orvel {
namespace {

TEST(DefaultDataProviders, DataSectionCreatesAndFindsEachProvider) {
    DataManager manager;
    // Starts from a fresh factory, so that the key list below shows what
    // checkInDefaultDataProviders registers.
    manager.providerFactory = DataManager::ProviderFactory();
    checkInDefaultDataProviders(manager.providerFactory);
    std::vector<std::string> keys;
    for (const auto& entry : manager.providerFactory.getCreators())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"calcephprovider", "constellationboundaryprovider", "eopprovider",
                                              "jitcalcephprovider", "observatorycodeprovider", "pdsgdrdemprovider",
                                              "ut1mttsplinelongtermprovider"}));
    const std::string data = std::string(ORVEL_DATA_DIR);
    std::istringstream in(R"({
        "eopprovider": {"fileSolution": ")" + data + R"(/eop/eopc04_IAU2000.62-now", "filePrediction": "",
                        "interpolationPoints": 4, "interpolationMethod": "Lagrange"},
        "calcephprovider": {"prefetch": false, "files": [")" + data + R"(/ephem/de405_1960_2060.bsp"],
                            "planetcenter": []},
        "observatorycodeprovider": {"file": ")" + data + R"(/obscodes/ObsCodes.json", "format": "MPCjson"},
        "constellationboundaryprovider": {"file": ")" + data + R"(/constellations/bound_20.dat"}})");
    ConfigReader reader;
    in >> reader;
    manager.loadConfig(reader);
    // Seven keys are registered but the section names four, so registration alone creates no
    // provider. The section starts with eopprovider, yet calcephprovider comes first in the list.
    ASSERT_EQ(manager.providers.size(), 4u);
    EXPECT_EQ(std::get<0>(manager.providers[0]), "calcephprovider") << "created in key order";
    EXPECT_TRUE(manager.getProvider<PosEphProvider>().isThreadSafe());
    EXPECT_TRUE(manager.getPtrXepProvider<EopProvider>()->getEopEvaluator());
    EXPECT_NO_THROW(manager.getProvider<ObservatoryCodeProvider>().getPosition("000"));
    EXPECT_EQ(manager.getProvider<ConstellationBoundaryProvider>().boundaries.size(), 89u);

    ConfigWriter writer;
    manager.saveConfig(writer);
    // The values must come back from the loaded providers: the 4 here is the number given in the
    // section above.
    EXPECT_EQ(writer["eopprovider"]["interpolationPoints"].asInt(), 4);
    EXPECT_EQ(writer["constellationboundaryprovider"]["file"].asString(), data + "/constellations/bound_20.dat");
}

} // namespace
} // namespace orvel
