// Rounding of a plain number at its last printed decimal: halves away from
// zero, and precisions too large for a double left without inf or NaN.

#include "orvel/format/RoundNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel {
namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const RoundCase kRoundCases[] = {
    {-2.5, 0, -3.0},
    {2.5, 0, 3.0},
    {0.125, 2, 0.13},       // 12.5 scaled: away from zero
    {-0.125, 2, -0.13},
    {12.3456, 2, 12.35},
    {59.9995, 3, 60.0},
    {59.99949, 3, 59.999},
    {0.0, 6, 0.0},
    {1234.5, -1, 1230.0},   // a negative count rounds to tens
    // Precisions beyond what a double holds: the value unchanged, never inf or NaN.
    {12.5, 308, 12.5},
    {12.5, 400, 12.5},
    {0.0, 400, 0.0},
    {-1.0e-300, 330, -1.0e-300},
    {0.1, 17, 0.1},
    {1.0e300, 10, 1.0e300},
    {123456789.123456789, 12, 123456789.123456789},
    {2.0, 2147483647, 2.0},
    {2.0, -2147483647 - 1, 2.0},
    {kInf, 2, kInf},
    {-kInf, 2, -kInf},
};

TEST(RoundToDecimals, RoundsHalvesAwayFromZeroAndNeverOverflows) {
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        const double got = roundToDecimals(c.value, c.decimals);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
    }
    EXPECT_TRUE(std::isnan(roundToDecimals(kNaN, 2)));
}

} // namespace
} // namespace orvel
