// Model lists and aliases: the expansion table, its errors, and the models in force of an output.

#include "orvel/tablegenerator/ModelAliases.h"
#include "orvel/tablegenerator/OutputCalendarBase.h"

#include "TableTestSupport.h"

#include <gtest/gtest.h>

namespace orvel::tablegenerator {
namespace {

using test::anyErrorOf;
using Names = std::vector<std::string>;

TEST(ModelAliases, Expansion) {
    struct Row {
        std::map<std::string, Names> aliases;
        Names defaults;
        std::optional<Names> own;
        Names expanded;
    };
    const Row rows[] = {
        {{}, {"m1", "m2"}, std::nullopt, {"m1", "m2"}},
        {{{"A", {"B", "m1"}}, {"B", {"m2", "m3"}}}, {"A", "m4"}, std::nullopt, {"m2", "m3", "m1", "m4"}},
        // An empty alias removes its name.
        {{{"A", {}}}, {"m1", "A", "m2"}, std::nullopt, {"m1", "m2"}},
        // Only the first occurrence is expanded; the second stays a plain name.
        {{{"A", {"x"}}}, {"A", "A"}, std::nullopt, {"x", "A"}},
        // An own list ignores the defaults but uses the same aliases; an empty own list stays empty.
        {{{"A", {"x", "y"}}}, {"m1"}, Names{"A", "m5"}, {"x", "y", "m5"}},
        {{{"A", {"x"}}}, {"m1"}, Names{}, {}},
    };
    for (const Row& row : rows) {
        const Models models{row.defaults, row.aliases};
        EXPECT_EQ(expandAppliedModels(models, row.own), row.expanded);
        EXPECT_EQ(models.defaultModels, row.defaults); // the request is not changed
    }
}

TEST(ModelAliases, Errors) {
    EXPECT_EQ(anyErrorOf([] {
                  expandAppliedModels(Models{{"A"}, {{"A", {"A"}}}}, std::nullopt);
              }),
              "The alias model 'A' contains a reference to itself");
    const std::string cycle = anyErrorOf([] {
        expandAppliedModels(Models{{"A"}, {{"A", {"B"}}, {"B", {"A"}}}}, std::nullopt);
    });
    EXPECT_TRUE(cycle == "The alias model 'A' contains a reference to itself" ||
                cycle == "The alias model 'B' contains a reference to itself")
        << cycle;
    // Twenty nested aliases of two names each would give a million names.
    Models nested{{"A0"}, {}};
    for (int i = 0; i < 20; ++i)
        nested.aliasModels["A" + std::to_string(i)] = {"A" + std::to_string(i + 1),
                                                       "A" + std::to_string(i + 1)};
    EXPECT_EQ(anyErrorOf([&] { expandAppliedModels(nested, std::nullopt); }),
              "The alias expansion exceeds 10000 model names");
    Models flat{{"A"}, {{"A", Names(10001, "m")}}};
    EXPECT_EQ(anyErrorOf([&] { expandAppliedModels(flat, std::nullopt); }),
              "The alias expansion exceeds 10000 model names");
}

TEST(ModelAliases, ModelsInForceOfAnOutput) {
    Orvel& engine = test::timeScaleEngine();
    OutputDayOfWeek output;
    output.setModelsInForce({"UTC"});
    const Models models{{"m"}, {{"UTC", {"TimeScale-TAImUTC-SOFA"}}}};
    EXPECT_NO_THROW(getAppliedModels(engine, models, output).getSafeTAImUTC());
    output.setModelsInForce({"Unknown-Model"});
    EXPECT_EQ(anyErrorOf([&] { getAppliedModels(engine, models, output); }),
              "The model 'Unknown-Model' is unknown or not loaded");
    // Nothing filters the list: two models of one family are refused (also one named and one preloaded).
    output.setModelsInForce({"UTC", "TimeScale-TAImUTC-SOFA"});
    EXPECT_EQ(
        anyErrorOf([&] { getAppliedModels(engine, models, output); }).find("Two or more models for the "),
        0u);
}

} // namespace
} // namespace orvel::tablegenerator
