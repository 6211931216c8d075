// Iteration settings outside what a model can use are refused when the
// configuration is loaded: an iteration limit of 0 once gave NaN elevations
// without an error, one of 2e9 ran for hours, a tolerance of 0 or below never
// let an iteration stop early.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EngineTestUtils.h"
#include "orvel/engine/Orvel.h"

namespace orvel {
namespace {

TEST(ModelParameterRange, IterationSettingsAreCheckedAtLoadConfig) {
    struct Case {
        const char* settings;
        std::string error; // empty: accepted
    };
    const Case cases[] = {
        {R"("maxIteration": 1, "tolerance": 1e-300)", ""},
        {R"("maxIteration": 10000, "tolerance": 1e300)", ""},
        {R"("maxIteration": 0, "tolerance": 1)",
         "The value 0 of the key 'maxIteration' is outside the accepted range [1, 10000]"},
        {R"("maxIteration": -1, "tolerance": 1)",
         "The value -1 of the key 'maxIteration' is outside the accepted range [1, 10000]"},
        {R"("maxIteration": 2000000000, "tolerance": 1)",
         "The value 2000000000 of the key 'maxIteration' is outside the accepted range [1, 10000]"},
        {R"("maxIteration": 10, "tolerance": 0)",
         "The value 0 of the key 'tolerance' is outside the accepted range (0, +inf)"},
        {R"("maxIteration": 10, "tolerance": -1e-20)",
         "The value -1e-20 of the key 'tolerance' is outside the accepted range (0, +inf)"},
    };
    const char* const models[] = {"Aberration-LightTime-Newton", "SubObserverPoint-Surface",
                                  "Refraction-Radau", "Refraction-SOFA"};
    for (const char* model : models) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + " {" + c.settings + "}");
            const std::string json =
                std::string(R"({"data": {}, "use": "2022.0", ")") + model + "\": {" + c.settings + "}}";
            Orvel engine;
            try {
                engine.loadConfig(test::readerFrom(json));
                EXPECT_EQ(c.error, "") << "accepted";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        }
    }
}

} // namespace
} // namespace orvel
