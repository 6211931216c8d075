// The constellation look-up runs once per table row, on many threads at once:
// it allocates nothing (its result, an abbreviation of at most 4 characters,
// fits in the string itself). The global allocation functions of this test
// executable count their calls while a probe is active.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "units/AllocationCounter.h"

namespace orvel {
namespace {

TEST(ConstellationLookupNoAllocation, RealBoundaries) {
    Json::Value section(Json::objectValue);
    section["file"] = std::string(ORVEL_DATA_DIR) + "/constellations/bound_20.dat";
    ConfigReader reader(section);
    ConstellationBoundaryProvider provider;
    provider.loadConfig(reader);
    std::size_t letters = 0;
    const long n = test::allocationsOf([&] {
        // Over the sphere, both poles and the polar caps included.
        for (int k = 0; k <= 200; ++k) {
            const double lat = std::asin(-1.0 + k / 100.0);
            letters += provider.getShortNameFromPosition({0.61803398875 * k, lat}).size();
        }
    });
    EXPECT_EQ(n, 0) << "heap allocations in the look-up";
    EXPECT_GE(letters, 3u * 201u);
}

} // namespace
} // namespace orvel
