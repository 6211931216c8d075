// A position table of a catalogue star through TableGenerator::compute, the
// same text at every thread budget (built under TSan, also its race check).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "StarsTestUtils.h"
#include "TableRequestDriver.h"
#include "execution/ScopedBudget.h"

namespace orvel::test {
namespace {

// Computes one table for HIP 677 with a budget of one thread, repeats it with budgets of 2, 4 and
// 16, and requires the same JSON text to the last character. The library constant names the data
// files and the request constant describes the table. One engine serves all the runs, while each
// run builds its own reader of the request. The test is skipped when the Hipparcos file cannot be
// opened.
const std::string kLibrary = R"({"library": {"use": "2022.0", "data": {
    "calcephprovider": {"prefetch": false, "planetcenter": [], "files": [
        "($SOURCE_DIR)/data/ephem/de405_1960_2060.bsp", "($SOURCE_DIR)/data/ephem/de405_1960_2060.bpc",
        "($SOURCE_DIR)/data/kernels/pck00010.tpc", "($SOURCE_DIR)/data/kernels/gm_de431.tpc",
        "($SOURCE_DIR)/tests/stars/fixtures/clight.tpc"]},
    "starcatalogprovider": {"HIPPARCOS-311": {"file": "($SOURCE_DIR)/data/stars/hip2.dat"}}}}})";

// 61 dates at 7-hour steps span 60 intervals, or 17.5 days. With 17 decimals in radians,
// differences near the rounding of a double become visible in the compared text.
const std::string kRequest = R"({"defaultModels": ["Aberration-LightTime-Newton",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
    "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection", "TimeScale-UT1mTT-noUT1mUTC",
    "TimeScale-TAImUTC-SOFA", "Refraction-Radau"], "aliasModels": {},
    "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
    "step": {"value": 7, "unit": "Hour"}, "countStep": 61, "outputFormat": {"date": "JD"},
    "table": {"starid": ["HIP-677"], "content": [
        {"frame": "GCRF", "observer": 399, "output": [{"type": "PosLonLat", "unit": ["Rad", "Rad"],
            "format": ["%.17fN", "%.17fN"]}]},
        {"frame": "LocalCelestiodeticENU", "observer": {"body": 399, "longitude": "2.35", "latitude": "48.85",
            "altitude": "0.035", "celestiodeticFrame": "WGS84"}, "output": [{"type": "PosAzEl",
            "unit": ["Rad", "Rad"], "format": ["%.17fN", "%.17fN"]}]}]}})";

TEST(StarTable, PositionTableOfACatalogueStarAtEveryBudget) {
    if (!std::ifstream(hipExtractPath()))
        GTEST_SKIP() << "no " << hipExtractPath();
    const std::string source = std::string(ORVEL_TEST_DIR) + "/../..";
    const std::unique_ptr<Orvel> engine = makeEngine(makeRequestReader("{}", kLibrary, source));
    const auto compute = [&] {
        ConfigReader reader = makeRequestReader(kRequest, kLibrary, source);
        return computeTableJson(*engine, reader);
    };
    std::string sequential;
    {
        // The braces end the life of this budget before the loop below creates the larger ones.
        const ScopedBudget one(1);
        sequential = compute();
    }
    const TableRows rows = readTableRows(sequential);
    ASSERT_EQ(rows.rows.size(), 61u);
    // alpha And: RA 0h08m, Dec +29 deg.
    const std::string& ra = rows.rows[0].at(rows.names.at(1));
    // The tolerance of 1e-3 rad, about 3.4 arcminutes, leaves room for aberration and proper
    // motion; the check confirms the star, not the precision.
    EXPECT_NEAR(std::stod(ra), 0.0366, 1e-3) << sequential.substr(0, 400);
    for (const int budget : {2, 4, 16}) {
        const ScopedBudget b(budget);
        EXPECT_EQ(compute(), sequential) << "budget " << budget;
    }
}

} // namespace
} // namespace orvel::test
