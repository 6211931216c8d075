#pragma once
// An engine configured from the built-in version 2022.0, with the time-scale
// models the Earth orientation needs, for the tests of the frame models.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

namespace orvel::test {

inline ConfigReader readerFrom(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    return reader;
}

inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

/// UT1 - TT fixed at -69.184 s; TT - TDB by the SOFA series.
constexpr double kUT1mTT_s = -69.184;

class FrameEngine : public ::testing::Test {
protected:
    void SetUp() override {
        engine.loadConfig(readerFrom(R"({"data": {}, "use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184}})"));
    }
    Model model(const std::string& name) const { return engine.getModel(name); }
    /// The time-scale models plus the given ones.
    AppliedModel with(std::vector<std::string> names) const {
        names.push_back("TimeScale-GeocentricTTmTDB-SOFA");
        names.push_back("TimeScale-UT1mTT-FixedDifference");
        std::vector<Model> models;
        for (const auto& n : names)
            models.push_back(engine.getModel(n));
        return AppliedModel(models);
    }

    Orvel engine;
};

} // namespace orvel::test
