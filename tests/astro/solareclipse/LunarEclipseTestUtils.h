#pragma once
// The engine of the lunar eclipse tests: DE405 with the 2022.0 models, UT1 - TT
// fixed at -69.184 s, the apparent models (light time, deflection, aberration)
// and the orientation collection, as the reference scripts of ref/ use them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {

inline void loadLunarEclipseEngine(Orvel& engine) {
    engine.loadConfig(readerFrom(
        R"({"use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
            "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
        dataFile("ephem/de405_1960_2060.bsp") + "," + dataFile("ephem/de405_1960_2060.bpc") + "," +
        dataFile("kernels/gm_de431.tpc") + "," + dataFile("kernels/pck00010.tpc") + ",\"" +
        std::string(ORVEL_TEST_DIR) + "/../../positions/fixtures/clight.tpc\"]}}}"));
}

/// A suite fixture with one engine, built once per suite.
class LunarEclipseSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new Orvel();
        loadLunarEclipseEngine(*engine);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    inline static Orvel* engine = nullptr;

    static AppliedModel models() { return fullModels(*engine); }
};

/// A TT date from one double (JD 2451545.0 = 2000-01-01 12:00 TT).
inline JulianDay<TT> ttFromJd(double jd) {
    return JulianDay<TT>(std::floor(jd), jd - std::floor(jd));
}

/// Seconds from a reference TT Julian day (one double) to a date.
inline double secondsAfter(double ref_jd, const JulianDay<TT>& t) {
    return ((t.date1() - std::floor(ref_jd)) + (t.date2() - (ref_jd - std::floor(ref_jd)))) * 86400.0;
}

} // namespace orvel::test
