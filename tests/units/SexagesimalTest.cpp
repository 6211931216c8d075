// Sexagesimal fields: construction, makers, normalisation with carry, splitting and wrapping.
#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/SexagesimalQuantity.h"
#include "orvel/units/UnitStorage.h"
#include "units/MessageOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace orvel;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// The two int extremes stand for a range without bounds: values are still carried into proper
// fields, but no period is added or removed.
const std::tuple<int, int> kNoWrap{kIntMin, kIntMax};

using test::messageOf;

// Field-by-field identity, the floating field compared bit for bit (so -0.0 differs from 0.0).
::testing::AssertionResult sameFields(const AngleXMSRaw& got, int u, int m, double s) {
    // Equal values must also agree in sign bit, because 0.0 == -0.0 holds. Unequal values pass
    // only when both are NaN, which == alone would reject.
    if (got.units == u && got.minutes == m &&
        (got.seconds == s ? std::signbit(got.seconds) == std::signbit(s)
                          : std::isnan(got.seconds) && std::isnan(s)))
        return ::testing::AssertionSuccess();
    std::ostringstream os;
    // Seventeen significant digits tell any two doubles apart, so a failure in the last bit still
    // prints two different numbers.
    os.precision(17);
    os << "got (" << got.units << ", " << got.minutes << ", " << got.seconds << ") wanted (" << u << ", " << m
       << ", " << s << ")";
    return ::testing::AssertionFailure() << os.str();
}
::testing::AssertionResult sameFields(const AngleXMRaw& got, int u, double m) {
    if (got.units == u && (got.minutes == m ? std::signbit(got.minutes) == std::signbit(m)
                                            : std::isnan(got.minutes) && std::isnan(m)))
        return ::testing::AssertionSuccess();
    std::ostringstream os;
    os.precision(17);
    os << "got (" << got.units << ", " << got.minutes << ") wanted (" << u << ", " << m << ")";
    return ::testing::AssertionFailure() << os.str();
}

} // namespace

// Zero counts as either sign, so a negative angle smaller than one unit carries its sign in the
// first non-zero field, as in (0, 0, -5.5).
TEST(Sexagesimal, ConstructionChecksOneSign) {
    EXPECT_NO_THROW(AngleXMSRaw(0, 0, -5.5));
    EXPECT_NO_THROW(AngleXMSRaw(0, -3, 0));
    EXPECT_NO_THROW(AngleXMSRaw(-1, 0, 0));
    EXPECT_NO_THROW(AngleXMRaw(-1, -0.0));
    struct Case {
        std::function<void()> make;
        std::string message;
    };
    // The messages print the fields as they were passed, the floating one with six decimals, so
    // -0.5 appears as -0.500000.
    const Case cases[] = {
        {[] { AngleXMSRaw(1, -1, 0); },
         "the three components of Angle?MS should be of the same sign: [ 1, -1, 0.000000 ]"},
        {[] { AngleXMSRaw(0, 1, -0.5); },
         "the three components of Angle?MS should be of the same sign: [ 0, 1, -0.500000 ]"},
        {[] { AngleXMSRaw(1, -2, 3); },
         "the three components of Angle?MS should be of the same sign: [ 1, -2, 3.000000 ]"},
        // The integer product of the fields does not overflow.
        {[] { AngleXMSRaw(kIntMax, kIntMin, 0); }, "the three components of Angle?MS should be of the same "
                                                   "sign: [ 2147483647, -2147483648, 0.000000 ]"},
        {[] { AngleXMRaw(2, -0.25); },
         "the two components of AngleDM should be of the same sign: [ 2, -0.250000 ]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf(c.make), c.message);
}

TEST(Sexagesimal, NonFiniteLastField) {
    EXPECT_TRUE(sameFields(AngleXMSRaw(10, 20, kNaN), kIntMax, kIntMax, kNaN));
    EXPECT_TRUE(sameFields(AngleXMSRaw(10, 20, kInf), kIntMax, kIntMax, kInf));
    // An infinite last field decides the result by its own sign. The positive 10 and 20 are
    // replaced by the int minimum, and the sign check does not reject the mixture.
    EXPECT_TRUE(sameFields(AngleXMSRaw(10, 20, -kInf), kIntMin, kIntMin, -kInf));
    // NaN has no useful sign, so the integer field becomes the int maximum even though it was -3.
    EXPECT_TRUE(sameFields(AngleXMRaw(-3, kNaN), kIntMax, kNaN));
    EXPECT_TRUE(sameFields(AngleXMRaw(-3, -kInf), kIntMin, -kInf));
    EXPECT_FALSE(isFinite(AngleXMSRaw(10, 20, kNaN)));
    // fromFieldsUnchecked stores the fields as given, and isFinite goes by the last field: the
    // marker values in the integers do not make an angle non-finite on their own.
    EXPECT_TRUE(isFinite(AngleXMSRaw::fromFieldsUnchecked(kIntMax, kIntMax, 1.0)));
    EXPECT_FALSE(isFinite(AngleXMRaw(1, kInf)));
}

TEST(Sexagesimal, Makers) {
    // The makers check signs and store the fields, but leave the range alone: -3 degrees stay -3
    // in the 360 form, and 25 hours stay 25 in HMS24.
    const auto dms = makeAngleDMS360(-3, -15, -7.5);
    EXPECT_TRUE(sameFields(dms.data(), -3, -15, -7.5)); // not wrapped
    EXPECT_TRUE(sameFields(makeAngleHMS24(25, 0, 0).data(), 25, 0, 0.0));
    EXPECT_TRUE(sameFields(makeAngleHMS24(1, 2, kNaN).data(), kIntMax, kIntMax, kNaN));
    EXPECT_EQ(makeAngleHMS24(1, 2, kNaN).cunit<0>().getId(), 18);
    // HM accepts a negative hour with +inf, because the infinity overrides the hour. HM12 applies
    // its sign rule first and rejects the same pair in the cases below.
    EXPECT_TRUE(sameFields(makeAngleHM(-1, kInf).data(), kIntMax, kInf));
    EXPECT_TRUE(sameFields(makeAngleHM24(3, kInf).data(), kIntMax, kInf));
    EXPECT_TRUE(sameFields(makeAngleHMS(-1, 0, -kInf).data(), kIntMin, kIntMin, -kInf));
    EXPECT_TRUE(sameFields(makeAngleDM180(-10, -45.5).data(), -10, -45.5));
    EXPECT_EQ(makeAngleHMS12(1, 2, 3).cunit<0>().getId(), 17);
    EXPECT_EQ(makeAngleDMS180(1, 2, 3).cunit<0>().getId(), 14);
    EXPECT_EQ(makeAngleDM360(1, 2).cunit<0>().getId(), 13);
    struct Case {
        std::function<void()> make;
        std::string message;
    };
    // HMS24 and HM24 refuse any negative field, so (-1, -1, -1) fails even though its signs agree,
    // while zeros are accepted. HM12 has a message of its own; the other makers tried here report
    // the message of the raw type, which does not name the maker.
    const Case cases[] = {
        {[] { makeAngleHMS24(0, 0, -1); },
         "the three components of AngleHMS24 should be positive : [ 0, 0, -1.000000 ]"},
        {[] { makeAngleHMS24(0, 1, -kInf); },
         "the three components of AngleHMS24 should be positive : [ 0, 1, -inf ]"},
        {[] { makeAngleHMS24(-1, -1, -1); },
         "the three components of AngleHMS24 should be positive : [ -1, -1, -1.000000 ]"},
        {[] { makeAngleHM12(-1, kInf); },
         "the two components of AngleHM12 should have the same sign  : [ -1, inf ]"},
        {[] { makeAngleHM12(2, -0.5); },
         "the two components of AngleHM12 should have the same sign  : [ 2, -0.500000 ]"},
        {[] { makeAngleHM24(-1, 0); },
         "the two components of AngleHM24 should be positive : [ -1, 0.000000 ]"},
        {[] { makeAngleHM(1, -1); },
         "the two components of AngleDM should be of the same sign: [ 1, -1.000000 ]"},
        {[] { makeAngleDM360(-1, 1); },
         "the two components of AngleDM should be of the same sign: [ -1, 1.000000 ]"},
        {[] { makeAngleDMS180(0, 1, -1); },
         "the three components of Angle?MS should be of the same sign: [ 0, 1, -1.000000 ]"},
        {[] { makeAngleHMS(1, -1, 0); },
         "the three components of Angle?MS should be of the same sign: [ 1, -1, 0.000000 ]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf(c.make), c.message);
    // 1 h 1 min 1.5 s is 3600 + 60 + 1.5 = 3661.5.
    EXPECT_EQ(convertToSecondOfHour(makeAngleHMS24(1, 1, 1.5)), 3661.5);
    EXPECT_EQ(convertToSecondOfHour(makeAngleHMS24(23, 59, 59.75)), 86399.75);
}

TEST(Sexagesimal, WorkedNormalisations) {
    // Each row holds the input fields, the range [lo, hi) and the expected fields. The input is
    // passed as loose numbers because rows such as (10, -5, 0) mix signs, which the AngleXMSRaw
    // constructor would refuse.
    struct Case {
        int u, m;
        double s;
        int lo, hi;
        int ru, rm;
        double rs;
    };
    // In the first row, 360 degrees less 3 degrees 15' 7.5" leaves 356 degrees 44' 52.5". Mixed
    // signs are summed first: 10 degrees less 5' is 595', or 9 degrees 55'. Carries ripple
    // upwards: 61 s leaves 1 and makes 62 min, which leaves 2 and makes 6 units. With -1e-20 s, 60
    // - 1e-20 rounds to 60 in a double, so the result is zero rather than a field of 60.
    const Case cases[] = {
        {-3, -15, -7.5, 0, 360, 356, 44, 52.5},
        {0, 0, -1, 0, 360, 359, 59, 59},
        {359, 59, 60, 0, 360, 0, 0, 0},
        {-10, 5, 0, 0, 360, 350, 5, 0},
        {10, -5, 0, -180, 180, 9, 55, 0},
        {-10, 5, 0, -180, 180, -9, -55, 0},
        {0, 0, -3600.5, -180, 180, -1, 0, -0.5},
        {180, 0, 0, -180, 180, -180, 0, 0},
        {-180, 0, 0, -180, 180, -180, 0, 0},
        {350, 30, 30, -180, 180, -9, -29, -30},
        {12, 34, 56.789, -12, 12, -11, -25, -3.2109999999999985},
        {-180, 0, 0, 0, 24, 12, 0, 0},
        {5, 61, 61, kIntMin, kIntMax, 6, 2, 1},
        {725, 0, 0, kIntMin, kIntMax, 725, 0, 0},
        // The wrap compares fields: a value just below 360 stays below it, a tiny negative one ends
        // inside the range instead of bouncing between the ends.
        {359, 59, 59.99999999999, 0, 360, 359, 59, 59.99999999999},
        {0, 0, -1e-13, 0, 360, 359, 59, 60 - 1e-13},
        {0, 0, -1e-20, 0, 360, 0, 0, 0.0},
        {0, 0, 1e-20, -180, 180, 0, 0, 1e-20},
        // Carries out of the extremes of the 32-bit fields: 2^31 = 128 and -2^31 - 1 = 231 modulo 360.
        {kIntMax, 59, 60, -180, 180, 128, 0, 0},
        {kIntMin, -59, -60, 0, 360, 231, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameFields(normalizeAngleXMSRaw(c.u, c.m, c.s, {c.lo, c.hi}), c.ru, c.rm, c.rs))
            << "(" << c.u << ", " << c.m << ", " << c.s << ") in (" << c.lo << ", " << c.hi << ")";
    }
    struct CaseXM {
        int u;
        double m;
        int lo, hi;
        int ru;
        double rm;
    };
    // Row three is 12 * 60 + 34.5 = 754.5 min, less a period of 1440, giving -685.5 min, or -11
    // units and -25.5 min. In the last row the carry would push the unit past the int maximum with
    // no period to remove, so the overflow value with an infinite last field results.
    const CaseXM casesXM[] = {
        {-3, -15.25, 0, 360, 356, 44.75},
        {0, -0.5, 0, 24, 23, 59.5},
        {12, 34.5, -12, 12, -11, -25.5},
        {23, 60, kIntMin, kIntMax, 24, 0},
        {10, 125, -180, 180, 12, 5},
        {0, -1e-13, 0, 360, 359, 60 - 1e-13},
        {kIntMax, 60, kIntMin, kIntMax, kIntMax, kInf},
    };
    for (const CaseXM& c : casesXM)
        EXPECT_TRUE(sameFields(normalizeAngleXMRaw(c.u, c.m, {c.lo, c.hi}), c.ru, c.rm))
            << "(" << c.u << ", " << c.m << ") in (" << c.lo << ", " << c.hi << ")";
}

TEST(Sexagesimal, NormalisationOfNonFiniteAndHugeFields) {
    EXPECT_TRUE(sameFields(normalizeAngleXMSRaw(1, 2, kNaN, {0, 360}), kIntMax, kIntMax, kNaN));
    EXPECT_TRUE(sameFields(normalizeAngleXMSRaw(1, 2, -kInf, {0, 360}), kIntMin, kIntMin, -kInf));
    EXPECT_TRUE(sameFields(normalizeAngleXMRaw(1, kInf, kNoWrap), kIntMax, kInf));
    // 1e300 seconds: reduced by whole periods when the range wraps, overflow value otherwise.
    const AngleXMSRaw big = normalizeAngleXMSRaw(0, 0, 1e300, {0, 360});
    // Only the range is checked, because doubles near 1e300 lie much further apart than one
    // period, so no particular remainder is meaningful.
    EXPECT_GE(big.units, 0);
    EXPECT_LT(big.units, 360);
    EXPECT_TRUE(sameFields(normalizeAngleXMSRaw(0, 0, 1e300, kNoWrap), kIntMax, kIntMax, kInf));
    EXPECT_TRUE(sameFields(normalizeAngleXMSRaw(0, 0, -1e300, kNoWrap), kIntMin, kIntMin, -kInf));
    EXPECT_TRUE(sameFields(normalizeAngleXMRaw(0, -1e300, kNoWrap), kIntMin, -kInf));
    // 1.296e6 s is one period of 360 degrees: 7 periods and 10 seconds.
    EXPECT_TRUE(sameFields(normalizeAngleXMSRaw(0, 0, 7 * 1296000.0 + 10, {0, 360}), 0, 0, 10));
}

// Over random fields and every range: one sign, |m| < 60, |s| < 60, inside [lo, hi), and the same
// value modulo the period (checked in whole seconds plus the floating remainder).
TEST(Sexagesimal, NormalisationProperties) {
    // The fixed seed makes runs repeatable with one standard library. The distributions may map
    // the same generator output differently in another, so the fields tried can differ between
    // platforms.
    std::mt19937_64 rng(20261221);
    std::uniform_int_distribution<int> units(-2000, 2000), minutes(-3000, 3000);
    std::uniform_real_distribution<double> seconds(-20000.0, 20000.0);
    const std::tuple<int, int> ranges[] = {{0, 360}, {-180, 180}, {0, 24}, {-12, 12}, kNoWrap};
    for (int i = 0; i < 20000; ++i) {
        const int u = units(rng), m = minutes(rng);
        // Every seventh round uses whole seconds, so exact zeros and exact carries at 60 come up,
        // which random fractions would hardly ever hit.
        const double s = (i % 7 == 0) ? std::round(seconds(rng)) : seconds(rng);
        for (const auto& range : ranges) {
            const auto [lo, hi] = range;
            const AngleXMSRaw r = normalizeAngleXMSRaw(u, m, s, range);
            // Negative zero counts as neither sign here, so a -0.0 in the last field does not trip
            // the one-sign check.
            const bool neg = r.units < 0 || r.minutes < 0 || r.seconds < 0;
            const bool pos = r.units > 0 || r.minutes > 0 || r.seconds > 0;
            ASSERT_FALSE(neg && pos) << r;
            ASSERT_LT(std::abs(r.minutes), 60) << r;
            ASSERT_LT(std::fabs(r.seconds), 60.0) << r;
            // Inside [lo, hi), compared on the fields.
            ASSERT_TRUE(r.units > lo || (r.units == lo && !neg)) << r << " lo " << lo;
            ASSERT_TRUE(r.units < hi || (r.units == hi && neg)) << r << " hi " << hi;
            // Whole seconds are compared in 64-bit integers, because a unit near the int limit
            // times 3600 does not fit in 32 bits. Only the small difference of the seconds fields
            // is left to floating-point rounding.
            const std::int64_t inWhole = std::int64_t(u) * 3600 + std::int64_t(m) * 60;
            const std::int64_t outWhole = std::int64_t(r.units) * 3600 + std::int64_t(r.minutes) * 60;
            const double diff = double(inWhole - outWhole) + (s - r.seconds);
            // Each bound is converted to double before the subtraction, since the int maximum
            // minus the int minimum would overflow an int.
            const double period = (double(hi) - double(lo)) * 3600.0;
            // k is the nearest whole number of periods between input and output; what remains
            // after removing them must be rounding noise.
            const double k = std::round(diff / period);
            ASSERT_LE(std::fabs(diff - k * period), 1e-9)
                << "(" << u << ", " << m << ", " << s << ") -> " << r;
            // kNoWrap is the one range in the list with this upper bound. Its result must equal
            // the input outright, not just modulo something.
            if (hi == kIntMax) {
                ASSERT_EQ(k, 0.0); // no wrap
            }
        }
        const double mm = seconds(rng) / 7;
        for (const auto& range : ranges) {
            const auto [lo, hi] = range;
            const AngleXMRaw r = normalizeAngleXMRaw(u, mm, range);
            ASSERT_FALSE((r.units < 0 && r.minutes > 0) || (r.units > 0 && r.minutes < 0)) << r;
            ASSERT_LT(std::fabs(r.minutes), 60.0) << r;
            // At the lower bound the minutes may not be negative: (-180, -0.5) already lies below
            // -180.
            ASSERT_TRUE(r.units > lo || (r.units == lo && r.minutes >= 0)) << r;
            ASSERT_TRUE(r.units < hi || (r.units == hi && r.minutes < 0)) << r;
            // The same value check as for three fields, with minutes as the base unit and
            // therefore 60 instead of 3600 per unit.
            const double diff = double(std::int64_t(u) * 60 - std::int64_t(r.units) * 60) + (mm - r.minutes);
            const double period = (double(hi) - double(lo)) * 60.0;
            ASSERT_LE(std::fabs(diff - std::round(diff / period) * period), 1e-10) << r;
        }
    }
}

TEST(Sexagesimal, NormalizeAngle) {
    struct Case {
        double x, lo, hi, want;
    };
    // The range from -big to big stands for no bounds. Its width overflows to infinity in a
    // double, so the 1e300 row shows that the value comes back as it was instead of passing
    // through period arithmetic.
    const double big = std::numeric_limits<double>::max();
    // The upper bound is excluded and the lower included, so 360 becomes 0 and 180 becomes -180.
    // For -1e17 the remainder of 1e17, 280, is taken from 360 to give 80.
    const Case cases[] = {
        {360, 0, 360, 0},        {-0.0, 0, 360, -0.0},       {0, 0, 360, 0},
        {-1, 0, 360, 359},       {725, 0, 360, 5},           {180, -180, 180, -180},
        {-180, -180, 180, -180}, {-190.5, -180, 180, 169.5}, {24, 0, 24, 0},
        {-1, 0, 24, 23},         {1e300, -big, big, 1e300},  {-kInf, -big, big, -kInf},
        {kInf, -big, big, kInf}, {1e17, 0, 360, 280},        {-1e17, 0, 360, 80},
    };
    for (const Case& c : cases) {
        const double got = normalizeAngle(c.x, {c.lo, c.hi});
        EXPECT_EQ(got, c.want) << c.x << " in (" << c.lo << ", " << c.hi << ")";
        // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign is compared separately; the -0.0 row
        // depends on this.
        EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.x;
    }
    // Regression: an infinity came back as NaN from a bounded range. NaN and
    // both infinities are returned as they are, whatever the range.
    const std::tuple<double, double> ranges[] = {
        {0, 360}, {-180, 180}, {0, 24}, {-3.141592653589793, 3.141592653589793}, {-big, big}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::get<0>(range));
        EXPECT_EQ(normalizeAngle(kInf, range), kInf);
        EXPECT_EQ(normalizeAngle(-kInf, range), -kInf);
        EXPECT_TRUE(std::isnan(normalizeAngle(kNaN, range)));
    }
    // UnitStorage takes the range from the unit tag: identifier 8 wraps to [0, 360) and 9 to
    // [-180, 180).
    EXPECT_EQ((UnitStorage<double, DegreeRaw<8>>::normalize(-30)), 330);
    EXPECT_EQ((UnitStorage<double, DegreeRaw<9>>::normalize(180)), -180);
}

// Within a few periods of the range the result is exactly that of stepping by whole periods;
// far away it is still inside the range and equal modulo the period.
TEST(Sexagesimal, NormalizeAngleMatchesSteppingNearTheRange) {
    // A plain reference to compare against. It suits only values near the range, as one around
    // 1e12 would need billions of steps, each with its own rounding.
    auto stepping = [](double x, double lo, double hi) {
        while (x < lo)
            x += hi - lo;
        // This loop has to come second: adding a period to a tiny negative value can round up to
        // hi itself, which is outside the range, and the subtraction then brings it back to lo.
        while (x >= hi)
            x -= hi - lo;
        return x;
    };
    std::mt19937_64 rng(7);
    const std::tuple<double, double> ranges[] = {
        {0, 360}, {-180, 180}, {0, 24}, {-3.141592653589793, 3.141592653589793}};
    for (const auto& [lo, hi] : ranges) {
        const double w = hi - lo;
        // near reaches four periods beyond either end, which keeps the stepping short, while far
        // is checked without the reference.
        std::uniform_real_distribution<double> near(lo - 4 * w, hi + 4 * w), far(-1e12, 1e12);
        for (int i = 0; i < 20000; ++i) {
            const double x = near(rng);
            // Exact equality is required, so normalizeAngle may not round differently from
            // repeated steps of one period at this distance.
            ASSERT_EQ(normalizeAngle(x, {lo, hi}), stepping(x, lo, hi)) << x;
            const double y = far(rng);
            const double r = normalizeAngle(y, {lo, hi});
            ASSERT_GE(r, lo);
            ASSERT_LT(r, hi);
            // std::remainder measures the distance to the nearest multiple of w, so a difference
            // just under a whole period also counts as close to zero. The tolerance is wide
            // because doubles near 1e12 are about 1.2e-4 apart.
            ASSERT_NEAR(std::remainder(y - r, w), 0.0, 1e-3) << y;
        }
    }
}

TEST(Sexagesimal, FloatDiv60) {
    struct Case {
        double x;
        int q;
        double r;
    };
    const Case cases[] = {{125.5, 2, 5.5}, {-0.5, -1, 59.5}, {-30, -1, 30},
                          {0, 0, 0},       {60, 1, 0},       {-60, -1, 0}};
    for (const Case& c : cases) {
        // The quotient rounds towards minus infinity, which keeps the finite remainders in [0,
        // 60): -0.5 is -1 * 60 + 59.5, and -60 is exactly -1 with nothing left.
        const auto [q, r] = floatDiv60(c.x);
        EXPECT_EQ(q, c.q) << c.x;
        EXPECT_EQ(r, c.r) << c.x;
    }
    // Quotients beyond the int range saturate instead of overflowing.
    EXPECT_EQ(floatDiv60(1e300).first, kIntMax);
    EXPECT_EQ(floatDiv60(-1e300).first, kIntMin);
    EXPECT_EQ(floatDiv60(60.0 * 3e9).first, kIntMax);
    // 2e9 still fits in an int, so the quotient is exact here and the remainder of 30 survives,
    // whereas 3e9 above saturates.
    EXPECT_EQ((floatDiv60(60.0 * 2e9 + 30).first), 2000000000);
    EXPECT_EQ((floatDiv60(60.0 * 2e9 + 30).second), 30.0);
    EXPECT_TRUE(std::isnan(floatDiv60(kNaN).second));
}

TEST(Sexagesimal, SplittingDecimalValues) {
    // On paper 359.7 degrees is 359 degrees 42', but the double falls slightly short of it. The
    // split keeps 41' and 59.99999999995907" instead of rounding up to the next minute.
    EXPECT_TRUE(sameFields(convertAngleToXMS(-0.3, DMS360()), 359, 41, 59.99999999995907));
    EXPECT_TRUE(sameFields(convertAngleToXMS(12.5, HMSRaw<17>()), -11, -30, 0.0));
    // HMS has no bounds, so -0.5 h is not wrapped. The hour field is 0 and cannot show a sign, so
    // the minutes carry it.
    EXPECT_TRUE(sameFields(convertAngleToXMS(-0.5, HMSRaw<16>()), 0, -30, 0.0));
    EXPECT_TRUE(sameFields(convertAngleToXM(-190.5, DM180()), 169, 30.0));
    EXPECT_TRUE(sameFields(convertAngleToXM(25.5, HMRaw<21>()), 1, 30.0));
    EXPECT_TRUE(sameFields(convertAngleToXMS(kNaN, DMS180()), kIntMax, kIntMax, kNaN));
    EXPECT_TRUE(sameFields(convertAngleToXM(kNaN, HMRaw<19>()), kIntMax, kNaN));
    EXPECT_TRUE(sameFields(convertAngleToXMS(3e9, HMSRaw<16>()), kIntMax, kIntMax, kInf));
    EXPECT_TRUE(sameFields(convertAngleToXM(-3e9, HMRaw<19>()), kIntMin, -kInf));
    // The largest hour that fits in the field is still split normally, with half an hour giving 30
    // minutes; 3e9 hours above gives the overflow value.
    EXPECT_TRUE(sameFields(convertAngleToXMS(2147483647.5, HMSRaw<16>()), kIntMax, 30, 0.0));
    double deg = 0;
    convertUnitDegreeRaw(deg, DegreeRaw<7>(), AngleXMSRaw(1, 30, 0), HMSRaw<16>());
    EXPECT_EQ(deg, 22.5);
    // 10 + 30/60 + 36/3600 = 10.51, with the common sign of the fields applied to the whole.
    convertUnitDegreeRaw(deg, DegreeRaw<7>(), AngleXMSRaw(-10, -30, -36), DMS180());
    EXPECT_EQ(deg, -10.51);
}

TEST(Sexagesimal, ComparisonsAndPrinting) {
    // Fields are compared in order, not as total angles: 75 minutes is more than one unit, yet it
    // sorts first because its unit field is 0. The constructor leaves the 75 uncarried.
    EXPECT_TRUE(AngleXMSRaw(0, 75, 0) < AngleXMSRaw(1, 0, 0));
    // fromFieldsUnchecked keeps the zeros beside the NaN, where the constructor would replace
    // them. As with plain doubles, == is then false and != true, even for identical fields.
    EXPECT_FALSE(AngleXMSRaw::fromFieldsUnchecked(0, 0, kNaN) ==
                 AngleXMSRaw::fromFieldsUnchecked(0, 0, kNaN));
    EXPECT_TRUE(AngleXMSRaw::fromFieldsUnchecked(0, 0, kNaN) != AngleXMSRaw::fromFieldsUnchecked(0, 0, kNaN));
    EXPECT_TRUE(AngleXMSRaw(1, 2, 3) <= AngleXMSRaw(1, 2, 3));
    EXPECT_TRUE(AngleXMSRaw(1, 2, 4) >= AngleXMSRaw(1, 2, 3));
    EXPECT_TRUE(AngleXMSRaw(-1, -2, -3) < AngleXMSRaw(-1, -2, 0));
    EXPECT_TRUE(AngleXMRaw(3, 4.5) > AngleXMRaw(3, 4.25));
    EXPECT_TRUE(AngleXMRaw(3, 4.5) >= AngleXMRaw(3, 4.5));
    EXPECT_TRUE(AngleXMRaw(2, 59.5) < AngleXMRaw(3, 0));
    std::ostringstream os;
    os << AngleXMSRaw(12, 34, 56.789) << AngleXMRaw(12, 34.5);
    // Neither type writes a separator or line end after its closing bracket, so two values printed
    // in a row touch.
    EXPECT_EQ(os.str(), "[ 12, 34, 56.789 ][ 12, 34.5 ]");
}
