// The provider registry with providers of the test's own making.

#include "orvel/engine/DataManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestUtils.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/dataprovider/UT1mTTSplineLongTermProvider.h"

namespace orvel {
namespace {

using test::parseJson;
using test::readerFrom;
using test::toJson;

// Records the "name" of its section and writes it back.
class RecordingProvider : public DataProvider {
public:
    // A section without "name" makes get throw, which is how the failing-section test below
    // provokes an error while a provider is being loaded.
    void loadConfig(ConfigReader& reader) override { reader.get("name", name); }
    void saveConfig(ConfigWriter& writer) const override { writer.set("name", name); }
    std::string name;
};

// Accepts any section and writes nothing, so it is saved as an empty object.
class OtherProvider : public DataProvider {
public:
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
};

// Adds nothing of its own; it exists so that a search for RecordingProvider has two candidates of
// different dynamic type.
class DerivedProvider : public RecordingProvider {};

class FakeEphemeris : public PosEphProvider {
public:
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB>) override {
        return ScalarQuantity<double, Second>(0.0);
    }
};

class FakeEop : public EopProvider {
public:
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    std::shared_ptr<const EopEvaluator> getEopEvaluator() const override { return nullptr; }
};

// Must run before loadConfig, which looks up a creator for the keys of the data section. The
// creators are added to one manager, so each test starts from its own registry.
void registerTestProviders(DataManager& manager) {
    manager.providerFactory.add("recording", [] { return std::make_unique<RecordingProvider>(); });
    manager.providerFactory.add("derived", [] { return std::make_unique<DerivedProvider>(); });
    manager.providerFactory.add("other", [] { return std::make_unique<OtherProvider>(); });
}

// The two ways of asking differ when nothing matches: getProvider returns a reference and has to
// throw, while getPtrXepProvider returns an empty pointer.
TEST(DataManager, EmptyDataHasNoProvider) {
    DataManager manager;
    registerTestProviders(manager);
    ConfigReader data = readerFrom("{}");
    manager.loadConfig(data);
    EXPECT_TRUE(manager.providers.empty());
    try {
        manager.getProvider<RecordingProvider>();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No available provider  (DataManager::getProvider)");
    }
    EXPECT_FALSE(manager.getPtrXepProvider<RecordingProvider>());
    ConfigWriter writer;
    manager.saveConfig(writer);
    EXPECT_EQ(toJson(writer), parseJson("{}"));
}

TEST(DataManager, ProvidersAreCreatedInKeyOrderAndFoundFirstByType) {
    DataManager manager;
    registerTestProviders(manager);
    // The JSON lists "recording" first, but creation follows the sorted keys: derived, other,
    // recording. The search by type takes the first match in that order, so changing a key can
    // change which provider answers.
    ConfigReader data = readerFrom(R"({"recording": {"name": "r"}, "derived": {"name": "d"}, "other": {}})");
    manager.loadConfig(data);
    ASSERT_EQ(manager.providers.size(), 3u);
    EXPECT_EQ(std::get<0>(manager.providers[0]), "derived");
    EXPECT_EQ(std::get<0>(manager.providers[1]), "other");
    EXPECT_EQ(std::get<0>(manager.providers[2]), "recording");
    // "derived" sorts first and is a RecordingProvider too.
    EXPECT_EQ(manager.getProvider<RecordingProvider>().name, "d");
    const DataManager& constManager = manager;
    EXPECT_EQ(constManager.getProvider<RecordingProvider>().name, "d");
    EXPECT_EQ(manager.getPtrXepProvider<RecordingProvider>()->name, "d");

    ConfigWriter writer;
    manager.saveConfig(writer);
    EXPECT_EQ(toJson(writer),
              parseJson(R"({"derived": {"name": "d"}, "other": {}, "recording": {"name": "r"}})"));
}

// The second text is read into the same reader as a higher layer. The section passed to the
// provider must still see both layers: one provider results, and its name is "high".
TEST(DataManager, SectionsStayLayered) {
    DataManager manager;
    registerTestProviders(manager);
    ConfigReader data = readerFrom(R"({"recording": {"name": "low"}})");
    std::istringstream high(R"({"recording": {"name": "high"}})");
    high >> data;
    manager.loadConfig(data);
    ASSERT_EQ(manager.providers.size(), 1u);
    EXPECT_EQ(manager.getProvider<RecordingProvider>().name, "high");
}

TEST(DataManager, UnknownKeyStopsAfterTheProvidersBeforeIt) {
    DataManager manager;
    registerTestProviders(manager);
    // Upper-case G sorts before lower-case g, so "recordinG" comes after "other" and before
    // "recording". Loading stops there: the two earlier providers stay and the valid "recording"
    // section is not reached. A failed load therefore leaves a partly filled manager.
    ConfigReader data =
        readerFrom(R"({"derived": {"name": "d"}, "other": {}, "recordinG": {}, "recording": {"name": "r"}})");
    try {
        manager.loadConfig(data);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "key 'recordinG' is not supported by the library (data manager)");
    }
    ASSERT_EQ(manager.providers.size(), 2u);
    EXPECT_EQ(std::get<0>(manager.providers[0]), "derived");
    EXPECT_EQ(std::get<0>(manager.providers[1]), "other");
}

// The provider is added to the list after its own loadConfig succeeds. "recording" lacks its name
// and is dropped, while "other", which sorts before it, remains.
TEST(DataManager, ProviderWhoseSectionFailsIsNotKept) {
    DataManager manager;
    registerTestProviders(manager);
    ConfigReader data = readerFrom(R"({"other": {}, "recording": {}})");
    EXPECT_THROW(manager.loadConfig(data), std::runtime_error);
    ASSERT_EQ(manager.providers.size(), 1u);
    EXPECT_EQ(std::get<0>(manager.providers[0]), "other");
}

TEST(DataManager, NamedLookUpsFindTheirProviderOrNothing) {
    DataManager manager;
    manager.providerFactory.add("ephemeris", [] { return std::make_unique<FakeEphemeris>(); });
    manager.providerFactory.add("eop", [] { return std::make_unique<FakeEop>(); });
    // "eop" has a creator but no section, so no such provider exists: being registered is not
    // enough to be found. The pointer look-ups then return empty, while getProvider throws.
    ConfigReader data = readerFrom(R"({"ephemeris": {}})");
    manager.loadConfig(data);
    // Both look-ups must lead to the same object, hence the comparison of addresses.
    EXPECT_EQ(manager.getPtrPosEphProvider().get(), &manager.getProvider<PosEphProvider>());
    EXPECT_FALSE(manager.getPtrEopProvider());
    EXPECT_FALSE(manager.getPtrUT1mTTSplineLongTermProvider());
    EXPECT_THROW(manager.getProvider<EopProvider>(), std::runtime_error);
}

TEST(DataManager, RegistersTheProvidersOfTheLibrary) {
    DataManager manager;
    std::vector<std::string> keys;
    for (const auto& entry : manager.providerFactory.getCreators())
        keys.push_back(entry.first);
    // The comparison includes the order, which is that of the sorted keys. A provider added to the
    // library needs its key at the right place in this list.
    EXPECT_EQ(keys, (std::vector<std::string>{"calcephprovider", "constellationboundaryprovider", "eopprovider",
                                              "jitcalcephprovider", "observatorycodeprovider", "pdsgdrdemprovider",
                                              "starcatalogprovider", "ut1mttsplinelongtermprovider"}));
}

// A provider handed to a holder stays alive after the engine's manager.
TEST(DataManager, SharedProviderOutlivesTheManager) {
    std::shared_ptr<RecordingProvider> kept;
    {
        DataManager manager;
        registerTestProviders(manager);
        ConfigReader data = readerFrom(R"({"recording": {"name": "kept"}})");
        manager.loadConfig(data);
        // Shared ownership is taken while the manager exists; a plain reference from getProvider
        // would dangle after the block.
        kept = manager.getPtrXepProvider<RecordingProvider>();
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "kept");
}

} // namespace
} // namespace orvel
