#pragma once
// An engine over the DE405 test data and the photometric constants of
// fixtures/photometry-constants.tpc, with the 2022.0 models, UT1 - TT fixed
// at -69.184 s, and the Jupiter and Saturn centres taken at their
// barycentres (the file holds no satellites of theirs), as the reference
// scripts do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "horizon/HorizonTestUtils.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

namespace orvel::test {

inline std::string photometryFixture(const std::string& name) {
    return "\"" + std::string(ORVEL_TEST_DIR) + "/fixtures/" + name + "\"";
}

inline void loadPhotometryEngine(Orvel& engine) {
    engine.loadConfig(readerFrom(
        R"({"use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
            "data": {"calcephprovider": {"prefetch": false,
              "planetcenter": [{"planet": 599, "barycenter": 5, "satellites": [], "fallbackBarycenter": true},
                               {"planet": 699, "barycenter": 6, "satellites": [], "fallbackBarycenter": true}],
              "files": [)" +
        dataFile("ephem/de405_1960_2060.bsp") + "," + dataFile("ephem/de405_1960_2060.bpc") + "," +
        dataFile("kernels/gm_de431.tpc") + "," + dataFile("kernels/pck00010.tpc") + "," +
        photometryFixture("clight.tpc") + "," + photometryFixture("photometry-constants.tpc") + "]}}}"));
}

/// The time scales, the orientation collection (IAU 2006A for the Earth, the
/// rotation elements of the kernels for the other bodies), the air mass and
/// the sub-points, after `positions` and before `extra`.
inline AppliedModel photometryModels(const Orvel& engine, std::vector<std::string> positions,
                                     const std::vector<std::string>& extra) {
    for (const char* name : {"TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection",
                             "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
                             "AirMass-Pickering2002", "SubObserverPoint-Center", "SubSolarPoint-Center"})
        positions.push_back(name);
    positions.insert(positions.end(), extra.begin(), extra.end());
    std::vector<Model> models;
    for (const std::string& name : positions)
        models.push_back(engine.getModel(name));
    return AppliedModel(models);
}

/// Light time only: no deflection, no aberration.
inline AppliedModel lightTimeModels(const Orvel& engine, const std::vector<std::string>& extra = {}) {
    return photometryModels(engine, {"Aberration-LightTime-Newton"}, extra);
}

/// Light time, light deflection and aberration.
inline AppliedModel fullModels(const Orvel& engine, const std::vector<std::string>& extra = {}) {
    return photometryModels(engine,
                            {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                             "Aberration-ProperDirection-Relativity1"},
                            extra);
}

/// A suite fixture with one engine, built once per suite.
class PhotometrySuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new Orvel();
        loadPhotometryEngine(*engine);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    inline static Orvel* engine = nullptr;
};

} // namespace orvel::test
