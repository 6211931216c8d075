#pragma once
// The engine most benchmarks run on: the built-in models of version 2022.0
// on the shipped DE405 set (SPK and orientation file, DE431 masses,
// pck00010, the speed of light).

#include <sstream>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"

namespace orvel::bench {

/// Loads that configuration into `engine`; `modelKeys` are further members of
/// the configuration, each followed by a comma (for example a fixed UT1-TT).
inline void loadDe405(Orvel& engine, const std::string& modelKeys = "") {
    const auto file = [](const std::string& f) {
        return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
    };
    std::istringstream in(
        R"({"use": "2022.0", )" + modelKeys +
        R"("data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
        file("ephem/de405_1960_2060.bsp") + "," + file("ephem/de405_1960_2060.bpc") + "," +
        file("kernels/gm_de431.tpc") + "," + file("kernels/pck00010.tpc") + "," +
        file("../tests/positions/fixtures/clight.tpc") + "]}}}");
    ConfigReader reader;
    in >> reader;
    engine.loadConfig(reader);
}

} // namespace orvel::bench
