/*
 * Pins down the body identifier as a thin wrapper around a 32-bit integer: size and copyability at
 * compile time, then printed form, comparisons, default value and hash at run time.
 */
#include "orvel/coordinates/NaifIdBody.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>
#include <type_traits>

namespace orvel {
namespace {

static_assert(std::is_trivially_copyable_v<NaifIdBody>);
static_assert(sizeof(NaifIdBody) == 4, "one 32-bit integer");

TEST(NaifIdBody, PrintsWithItsPrefix) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {301, "NAIFID_301"},
        {399, "NAIFID_399"},
        {0, "NAIFID_0"},
        {-82, "NAIFID_-82"},
        {std::numeric_limits<std::int32_t>::min(), "NAIFID_-2147483648"},
    };
    for (const auto& [id, text] : cases) {
        std::ostringstream os;
        os << NaifIdBody(id);
        EXPECT_EQ(os.str(), text);
    }
}

TEST(NaifIdBody, BehavesAsItsInteger) {
    // The first form needs the constructor from an integer to stay implicit; an explicit one would
    // stop this line from compiling.
    NaifIdBody earth = 399, moon(301);
    EXPECT_TRUE(earth == 399);
    EXPECT_TRUE(earth != moon);
    EXPECT_TRUE(moon < earth);
    std::map<NaifIdBody, int> m{{earth, 1}, {moon, 2}};
    // 301 sorts before 399, so the moon comes first although earth is listed first.
    EXPECT_EQ(m.begin()->first, 301);
    EXPECT_EQ(NaifIdBody().id, std::numeric_limits<std::int32_t>::min()) << "default means no body";
    EXPECT_EQ(std::hash<NaifIdBody>()(earth), std::hash<std::int32_t>()(399));
}

} // namespace
} // namespace orvel
