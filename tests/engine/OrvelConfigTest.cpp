// Configuration of an engine: versions, aliases, layering, saving.

#include "orvel/engine/Orvel.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "EngineTestUtils.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/horizon/RefractionModels.h"
#include "orvel/timescale/UT1mTTModel.h"

namespace orvel {
namespace {

using test::parseJson;
using test::readerFrom;
using test::toJson;

// Loads engines from JSON texts and checks the resulting models, preload list, version and error
// messages. A configuration passes from text to a ConfigReader, then to Orvel::loadConfig, which
// puts the caller's sections over those of the version named by "use" and creates the models;
// saveConfig takes the way back. Most tests read the engine's public fields or cast a model to its
// concrete type to see its settings. Two helpers turn an exception into a comparable text and
// model pointers into names. Factory entries for test providers have to be added before loading.
template <class E> std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        // The requested type is tried first, so types derived from it are accepted too.
        return e.what();
    } catch (const std::exception& e) {
        // Another standard exception becomes a text that matches no expected message, so the
        // failure shows its type. With E = std::runtime_error, a std::out_of_range ends here,
        // because it derives from std::logic_error.
        return std::string("wrong exception type: ") + typeid(e).name() + ": " + e.what();
    }
    return "no exception";
}

// Finds names by comparing pointers, so two models with equal settings are not confused. The
// result follows the order of the given list; a model the engine does not hold adds no name.
std::vector<std::string> namesOf(const std::vector<Model>& models, const Orvel& engine) {
    std::vector<std::string> names;
    for (const Model& model : models)
        for (const auto& entry : engine.models)
            if (entry.second.get() == model.get())
                names.push_back(entry.first);
    return names;
}

TEST(OrvelConfig, OnlyDataGivesAnEmptyEngine) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}})"));
    EXPECT_TRUE(engine.models.empty());
    EXPECT_TRUE(engine.getModels({}).empty());
    EXPECT_TRUE(engine.preload.empty());
    EXPECT_FALSE(engine.use.has_value());
    EXPECT_FALSE(engine.parallelAllowed);
    // Frames are available without any configuration.
    EXPECT_EQ(engine.frameManager.getFrameFromName("GCRF"), Frame(GCRF{}));
}

TEST(OrvelConfig, VersionLoadsItsModelsAndPreloadList) {
    struct Case {
        const char* version;
        std::size_t models;
        std::vector<std::string> preload;
    };
    // The model counts equal the numbers of sections in the versions, so each section must yield
    // one model.
    const std::vector<Case> cases = {
        {"2019.0",
         32,
         {"Transit-SearchZero", "RiseSet-SearchZero", "SubObserverPoint-Center", "SubSolarPoint-Center"}},
        {"2020.0", 34, {"SolarEclipse-VEXA2021-CenterOfMass", "Occultation-VEXA2021-CenterOfMass"}},
        {"2021.0", 42, {"SolarEclipse-VEXA2021-CenterOfMass", "Occultation-VEXA2021-CenterOfMass"}},
        {"2022.0", 51, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Orvel engine;
        // The pieces join to a text such as {"data": {}, "use": "2019.0"}.
        engine.loadConfig(readerFrom(std::string(R"({"data": {}, "use": ")") + c.version + "\"}"));
        EXPECT_EQ(engine.models.size(), c.models);
        EXPECT_EQ(engine.preload, c.preload);
        EXPECT_EQ(engine.use, std::optional<std::string>(c.version));
    }
}

TEST(OrvelConfig, GetModelsPutsTheRequestBeforeThePreloadedModels) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}, "use": "2019.0"})"));
    // The result has five names: the one requested, then the four of the 2019.0 preload list in
    // their own order.
    EXPECT_EQ(namesOf(engine.getModels({"Refraction-Radau"}), engine),
              (std::vector<std::string>{"Refraction-Radau", "Transit-SearchZero", "RiseSet-SearchZero",
                                        "SubObserverPoint-Center", "SubSolarPoint-Center"}));
    // Refraction-SOFA first appears in 2021.0. One unknown name makes the whole request throw,
    // although Refraction-Radau is loaded.
    EXPECT_EQ(messageOf<std::runtime_error>([&] {
                  engine.getModels({"Refraction-Radau", "Refraction-SOFA"});
              }),
              "The model 'Refraction-SOFA' is unknown or not loaded");
}

TEST(OrvelConfig, CallerLayerWinsOverTheVersionKeyByKey) {
    Orvel engine;
    ConfigReader reader = readerFrom(R"({"data": {}, "use": "2021.0"})");
    std::istringstream user(R"({"Refraction-Radau": {"maxIteration": 5}})");
    // A second extraction into the same reader adds a layer and keeps what was read before, so
    // "use" is still there.
    user >> reader;
    engine.loadConfig(reader);
    const auto& radau = dynamic_cast<const RefractionRadau&>(*engine.getModel("Refraction-Radau"));
    // The merge goes down to single keys: 5 replaces the version's 10, while the tolerance, not
    // given by the caller, stays at the version's 1.0. Replacing the whole section would have left
    // the tolerance missing.
    EXPECT_EQ(radau.getRefractionConfigData().maxIteration, 5);
    EXPECT_EQ(radau.getRefractionConfigData().tolerance_arcsec, 1.0);
}

TEST(OrvelConfig, LoadingErrorsAndTheirMessages) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Cases that must throw std::runtime_error: an unknown version, no "data" section, an alias
    // named like a library model, and an alias without a section.
    const std::vector<Case> runtimeCases = {
        {R"({"data": {}, "use": "2023.0"})", "The value of the key 'use' (\"2023.0\") is invalid. Possible "
                                             "value: [ '2019.0', '2020.0', '2021.0', "
                                             "'2022.0' ]"},
        {R"({"use": "2022.0"})", "getConfigReader(): missing key 'data'"},
        {R"({"data": {}, "new": {"Refraction-Radau": "Refraction-SOFA"}, "Refraction-Radau": {}})",
         "New model name 'Refraction-Radau' collides with an existing model of the library (reference "
         "model)."},
        {R"({"data": {}, "new": {"MyRefraction": "Refraction-Radau"}})",
         "New model name 'MyRefraction' should have its own parametrization. The following section must "
         "exist "
         "\"MyRefraction\":{ ... }"},
    };
    for (const Case& c : runtimeCases) {
        SCOPED_TRACE(c.json);
        // A new engine for each case keeps the state of a failed loading out of the next one.
        Orvel engine;
        EXPECT_EQ(messageOf<std::runtime_error>([&] { engine.loadConfig(readerFrom(c.json)); }), c.message);
    }
    // Keys that the library does not know give std::out_of_range instead. Keys are case-sensitive,
    // as "Refraction-radau" shows.
    const std::vector<Case> outOfRangeCases = {
        {R"({"data": {}, "Refraction-radau": {}})", "key 'Refraction-radau' is not supported by the library"},
        // An alias refers to a model key, never to another alias.
        {R"({"data": {}, "new": {"A": "Refraction-Radau", "B": "A"}, "A": {"maxIteration": 1, "tolerance": 1},
             "B": {}})",
         "key 'A' is not supported by the library"},
        {R"({"data": {}, "new": {"A": "NoSuchModel"}, "A": {}})",
         "key 'NoSuchModel' is not supported by the library"},
    };
    for (const Case& c : outOfRangeCases) {
        SCOPED_TRACE(c.json);
        Orvel engine;
        EXPECT_EQ(messageOf<std::out_of_range>([&] { engine.loadConfig(readerFrom(c.json)); }), c.message);
    }
}

TEST(OrvelConfig, UseMustBeAString) {
    Orvel engine;
    const std::string message =
        messageOf<std::runtime_error>([&] { engine.loadConfig(readerFrom(R"({"data": {}, "use": 2022})")); });
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(message.rfind("invalid type in the Json (should be: string)", 0), 0u) << message;
}

TEST(OrvelConfig, AliasIsConfiguredFromItsOwnSectionOnly) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}, "use": "2021.0", "new": {"MyRadau": "Refraction-Radau"},
                                     "MyRadau": {"maxIteration": 7, "tolerance": 2.5}})"));
    const Model alias = engine.getModel("MyRadau");
    const auto& radau = dynamic_cast<const RefractionRadau&>(*alias);
    // 7 and 2.5 differ from the version's 10 and 1.0, so values taken from the wrong section would
    // be seen.
    EXPECT_EQ(radau.getRefractionConfigData().maxIteration, 7);
    EXPECT_EQ(radau.getRefractionConfigData().tolerance_arcsec, 2.5);
    // The version's own Radau model is a separate instance.
    EXPECT_NE(engine.getModel("Refraction-Radau").get(), alias.get());

    // The version's section of the reference key is not merged into the alias.
    Orvel partial;
    // The version's Refraction-Radau section does have a tolerance, yet the alias must report it
    // as missing: an alias has to give its full set of parameters.
    EXPECT_EQ(messageOf<std::runtime_error>([&] {
                  partial.loadConfig(readerFrom(R"({"data": {}, "use": "2021.0",
                      "new": {"MyRadau": "Refraction-Radau"}, "MyRadau": {"maxIteration": 7}})"));
              }),
              "ConfigReader::get(): missing key 'tolerance'");
}

TEST(OrvelConfig, AliasWithoutVersionIsFoundOnlyUnderItsName) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}, "new": {"MyRadau": "Refraction-Radau"},
                                     "MyRadau": {"maxIteration": 7, "tolerance": 2.5}})"));
    EXPECT_NO_THROW(engine.getModel("MyRadau"));
    // Naming a model as the target of an alias does not load it. Without a version or a section of
    // its own, the reference key has no model.
    EXPECT_EQ(messageOf<std::runtime_error>([&] { engine.getModel("Refraction-Radau"); }),
              "The model 'Refraction-Radau' is unknown or not loaded");
}

TEST(OrvelConfig, SaveWritesDataNewUseAndEveryModel) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}, "use": "2022.0"})"));
    ConfigWriter writer;
    engine.saveConfig(writer);
    const Json::Value saved = toJson(writer);
    EXPECT_EQ(saved["data"], parseJson("{}"));
    EXPECT_EQ(saved["new"], parseJson("{}"));
    EXPECT_EQ(saved["use"], Json::Value("2022.0"));
    // 51 models plus "data", "new" and "use" make 54 members. The preload list has no member of
    // its own; a reload gets it again from the version.
    EXPECT_EQ(saved.getMemberNames().size(), 51u + 3u);
    EXPECT_EQ(saved["Refraction-Radau"], parseJson(R"({"maxIteration": 10, "tolerance": 1.0})"));
    EXPECT_EQ(saved["OrientationBody-Earth-IAU2006A"],
              parseJson(R"({"celestialPoleOffset": false, "polarMotion": false})"));
}

// A saved configuration reloads into an engine that saves the same text.
TEST(OrvelConfig, SavedConfigurationReloadsToTheSameConfiguration) {
    // The second configuration mixes an alias with its reference model and adds numbers that are
    // easily damaged in writing, such as 1e300, fractions and negative values.
    const std::vector<const char*> configurations = {
        R"({"data": {}, "use": "2022.0"})",
        R"({"data": {}, "use": "2019.0", "new": {"Fixed": "TimeScale-UT1mTT-FixedDifference"},
            "Fixed": {"UT1mTT": -69.0}, "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": 1e300},
            "RiseSet-FixedSize": {"apparentRadii": {"10": 16, "301": 15.5}},
            "Visibility-MagnitudeArcusVisionis": {"arcusVisionis": [190, -1.23], "minimalElevation": -200}})",
    };
    for (const char* json : configurations) {
        SCOPED_TRACE(json);
        Orvel first;
        first.loadConfig(readerFrom(json));
        ConfigWriter saved;
        first.saveConfig(saved);

        Orvel second;
        // The saved text itself is parsed again, so quoting and number formatting are part of the
        // check.
        second.loadConfig(readerFrom(test::printed(saved)));
        ConfigWriter again;
        second.saveConfig(again);
        // This compares two saves with each other, not with the input, so the test shows that
        // saving is stable but not that each input value was kept.
        EXPECT_EQ(test::printed(again), test::printed(saved));
        EXPECT_EQ(second.models.size(), first.models.size());
    }
}

TEST(OrvelConfig, SavesToAndLoadsFromAFile) {
    // The file goes to the build directory and is overwritten by each run.
    const std::string path = std::string(ORVEL_BUILD_DIR) + "/engine_saved_configuration.json";
    Orvel first;
    first.loadConfig(
        readerFrom(R"({"data": {}, "use": "2020.0", "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": 0.5}})"));
    first.saveConfig(path);
    Orvel second;
    second.loadConfig(path);
    ConfigWriter a, b;
    first.saveConfig(a);
    second.saveConfig(b);
    EXPECT_EQ(test::printed(a), test::printed(b));
    // The preload list is compared separately because it does not appear in the saved text.
    EXPECT_EQ(second.preload, first.preload);

    Orvel missing;
    try {
        missing.loadConfig(std::string(ORVEL_BUILD_DIR) + "/no/such/file.json");
        // Reached only if loading returns normally. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "no exception";
    } catch (const std::ios_base::failure& e) {
        // The standard library may add its own text to the message of std::ios_base::failure, so
        // only a part is searched for.
        EXPECT_NE(std::string(e.what()).find("Open data"), std::string::npos) << e.what();
    }
}

TEST(OrvelConfig, SecondLoadingAddsToTheFirst) {
    Orvel engine;
    engine.loadConfig(
        readerFrom(R"({"data": {}, "use": "2019.0", "new": {"Fixed": "TimeScale-UT1mTT-FixedDifference"},
                                     "Fixed": {"UT1mTT": 1.0}})"));
    // This shared pointer keeps the first instance alive after the engine replaces it.
    const Model firstRadau = engine.getModel("Refraction-Radau");
    // No "use" and no "new": both keep their values, the version is layered again.
    engine.loadConfig(readerFrom(R"({"data": {}, "Fixed": {"UT1mTT": 2.0}})"));
    EXPECT_EQ(engine.use, std::optional<std::string>("2019.0"));
    // The list is set anew, not extended; appending would give 8 names after the second loading.
    EXPECT_EQ(engine.preload.size(), 4u);
    EXPECT_EQ(engine.newModels.at("Fixed"), "TimeScale-UT1mTT-FixedDifference");
    // 32 models of 2019.0 plus the alias. The second loading replaces entries under the same names
    // and adds none.
    EXPECT_EQ(engine.models.size(), 33u);
    EXPECT_EQ(dynamic_cast<const UT1mTT_FixedDifference&>(*engine.getModel("Fixed")).getDifference_s(), 2.0);
    // A name configured again gets a new instance; holders of the old one keep it.
    EXPECT_NE(engine.getModel("Refraction-Radau").get(), firstRadau.get());
    // The old instance must still be readable with its original settings, although the engine no
    // longer refers to it.
    EXPECT_EQ(dynamic_cast<const RefractionRadau&>(*firstRadau).getRefractionConfigData().maxIteration, 10);
}

// An ephemeris provider of the test's own that says whether it may be called
// from several threads.
template <bool ThreadSafe> class FakeEphemeris : public PosEphProvider {
public:
    // The provider takes no settings, so an empty object under its key in "data" is enough.
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    // The value is a placeholder for the interface; the test looks only at the thread-safety
    // answer.
    ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB>) override {
        return ScalarQuantity<double, Second>(0.0);
    }
    // The answer is fixed by the template argument, which gives two provider types from one class.
    bool isThreadSafe() const override { return ThreadSafe; }
};

TEST(OrvelConfig, ParallelEvaluationFollowsTheFirstEphemerisProvider) {
    struct Case {
        const char* data;
        bool parallel;
    };
    // "a..." sorts before "b...": the first provider decides.
    const Case cases[] = {{R"({})", false},
                          {R"({"asafe": {}})", true},
                          {R"({"bunsafe": {}})", false},
                          {R"({"asafe": {}, "bunsafe": {}})", true},
                          {R"({"aunsafe": {}, "bsafe": {}})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Orvel engine;
        // Each engine has its own factory, so the keys are registered again for each case, and
        // before loadConfig looks them up.
        for (const char* key : {"asafe", "bsafe"})
            engine.dataManager.providerFactory.add(key,
                                                   [] { return std::make_unique<FakeEphemeris<true>>(); });
        for (const char* key : {"aunsafe", "bunsafe"})
            engine.dataManager.providerFactory.add(key,
                                                   [] { return std::make_unique<FakeEphemeris<false>>(); });
        engine.loadConfig(readerFrom(std::string(R"({"data": )") + c.data + "}"));
        // With both kinds present the later provider has no say: "asafe" with "bunsafe" allows
        // parallel evaluation, "aunsafe" with "bsafe" does not. Without a provider it stays off.
        EXPECT_EQ(engine.parallelAllowed, c.parallel);
    }
}

TEST(OrvelConfig, ModelsOutliveTheEngine) {
    Model kept;
    {
        // The inner scope destroys the engine before the model is used.
        Orvel engine;
        engine.loadConfig(
            readerFrom(R"({"data": {}, "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.0}})"));
        kept = engine.getModel("TimeScale-UT1mTT-FixedDifference");
    }
    // The model must hold its own settings and not refer back to the engine or its reader, both
    // gone by now.
    EXPECT_EQ(dynamic_cast<const UT1mTT_FixedDifference&>(*kept).getDifference_s(), -69.0);
}

} // namespace
} // namespace orvel
