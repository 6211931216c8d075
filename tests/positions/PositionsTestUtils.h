#pragma once
// An engine over the DE405 test data with the models of the 2022.0 version.

#include <sstream>
#include <string>
#include <vector>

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

inline std::string dataFile(const std::string& file) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + file + "\"";
}

inline void loadDe405(Orvel& engine) {
    engine.loadConfig(readerFrom(
        R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
        dataFile("ephem/de405_1960_2060.bsp") + "," + dataFile("ephem/de405_1960_2060.bpc") + "," +
        dataFile("kernels/gm_de431.tpc") + "," + dataFile("kernels/pck00010.tpc") + ",\"" +
        std::string(ORVEL_TEST_DIR) + "/fixtures/clight.tpc\"]}}}"));
}

/// Light time, deflection, proper direction, SOFA TT-TDB, IAU 2006A Earth, Radau refraction, UT1 = UTC.
inline AppliedModel apparentModels(const Orvel& engine) {
    return AppliedModel(
        engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                          "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                          "OrientationBody-Earth-IAU2006A", "Refraction-Radau", "TimeScale-UT1mTT-noUT1mUTC",
                          "TimeScale-TAImUTC-SOFA"}));
}

} // namespace orvel::test
