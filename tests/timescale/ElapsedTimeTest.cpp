/*
 * Checks durations that pair a numeric value with a unit chosen at run time: how they are built,
 * printed, converted and read back as a fixed unit. Most tests build a duration with
 * makeElapsedTime, pass it through convertTo, then look at both the variant alternative held and
 * the unit reported. Decimal units hold a double, while HMS and HM hold a sexagesimal structure,
 * so value and unit have to agree. The error cases compare whole messages, which also pins down
 * which check fires first.
 */
#include "orvel/timescale/ElapsedTime.h"
#include "timescale/ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

namespace orvel {
namespace {

// The HMS and HM ids have to equal the template arguments of HMSRaw<16> and HMRaw<19> used below,
// since both spellings must name the same unit.
constexpr Unit::eUnit kHMS = 16, kHM = 19, kDay = 23, kHour = 24, kMinute = 25, kSecond = 26;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using test::errorOf;

// std::get throws std::bad_variant_access if t holds another alternative, so a conversion that
// yields the wrong shape fails the test. The result refers into t: with a temporary, read it
// within the same expression.
const AngleXMSRaw& hms(const ElapsedTime& t) {
    return std::get<AngleXMSRaw>(t.data());
}
const AngleXMRaw& hm(const ElapsedTime& t) {
    return std::get<AngleXMRaw>(t.data());
}

TEST(ElapsedTime, MakeAndPrint) {
    const ElapsedTime t = makeElapsedTime(2.5, kHour);
    EXPECT_EQ(std::get<double>(t.data()), 2.5);
    EXPECT_EQ(t.cunit<0>().getUnit(), kHour);
    EXPECT_STREQ(t.cunit<0>().getUnitName(), "Hour");
    std::ostringstream os;
    os << t;
    EXPECT_EQ(os.str(), "2.5 [Dyn.Hour]");
    std::ostringstream oh;
    oh << ElapsedTime(AngleXMSRaw(1, 30, 0.5), HMSRaw<16>());
    // Only the last ten characters, the unit suffix, are compared, which leaves the formatting of
    // the sexagesimal value open.
    EXPECT_EQ(oh.str().substr(oh.str().size() - 10), " [Dyn.HMS]");
    // A default duration is a plain 0.0 with unit 44, which has no name, hence the empty text
    // after the dot when printed.
    const ElapsedTime none;
    EXPECT_EQ(std::get<double>(none.data()), 0.0);
    EXPECT_EQ(none.cunit<0>().getUnit(), 44);
    EXPECT_EQ(none.cunit<0>().getUnitName(), nullptr);
    std::ostringstream on;
    on << none;
    EXPECT_EQ(on.str(), "0 [Dyn.]");
}

TEST(ElapsedTime, Errors) {
    struct Case {
        std::string message, wanted;
    };
    const ElapsedTime oneHour = makeElapsedTime(1.0, kHour);
    // The Base constructor accepts a value and a unit that disagree, here a double labelled HMS,
    // which makeElapsedTime refuses to build.
    const ElapsedTime mismatched = ElapsedTime::Base(AngleValue(1.0), UnitElapsedTime(HMSRaw<16>()));
    const Case cases[] = {
        {errorOf([] { makeElapsedTime(1.0, kHMS); }),
         "This unit is not suitable to create an ElapsedTime: HMS"},
        {errorOf([] { makeElapsedTime(1.0, kHM); }),
         "This unit is not suitable to create an ElapsedTime: HM"},
        {errorOf([] { makeElapsedTime(1.0, 7); }),
         "Unit Deg is not in the list HMS, HM, Day, Hour, Minute, Second"},
        {errorOf([] { makeElapsedTime(1.0, 0); }), "Invalid unit identifier  0"},
        {errorOf([] { makeElapsedTime(1.0, 46); }), "Invalid unit identifier  46"},
        {errorOf([&] { oneHour.convertTo(46); }), "Invalid unit identifier  46"},
        {errorOf([&] { oneHour.convertTo(30); }),
         "Unit TT is not in the list HMS, HM, Day, Hour, Minute, Second"},
        {errorOf([] { ElapsedTime().convertTo(kSecond); }), "In Unit::getUnitFromId : Unknown unit '44'"},
        // The target is checked before the source.
        {errorOf([] { ElapsedTime().convertTo(0); }), "Invalid unit identifier  0"},
        {errorOf([&] { mismatched.convertTo(kSecond); }),
         "internal error : Unsupported type (function convertUnitDynToStatic)"},
        {errorOf([&] { oneHour.getTyped<Day>(); }),
         "The elapsed time is expressed in Dyn.Hour but request in Day"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.wanted);
    // A value that contradicts its unit is a std::logic_error, unlike the std::runtime_error for
    // asking for the wrong unit below.
    EXPECT_THROW(mismatched.convertTo(kSecond), std::logic_error);
    // The unit is Day, so the unit check passes and the failure comes from reading a double out of
    // a variant that holds hours and minutes.
    const ElapsedTime badDay = ElapsedTime::Base(AngleValue(AngleXMRaw(1, 2.0)), UnitElapsedTime(Day()));
    EXPECT_THROW(badDay.getTyped<Day>(), std::bad_variant_access);
    EXPECT_EQ(makeElapsedTime(2.0, kDay).getTyped<Day>().data(), 2.0);
    // getTyped does not convert: 48 hours is exactly 2 days, yet the request is refused because
    // the unit differs.
    EXPECT_THROW(makeElapsedTime(48.0, kHour).getTyped<Day>(), std::runtime_error);
}

TEST(ElapsedTime, ConversionsBetweenDecimalUnits) {
    // Exact products and quotients of the unit ratios (86400, 3600, 1440, 60, 24).
    struct Case {
        double value;
        Unit::eUnit from, to;
        double wanted;
    };
    // Each value is exact in binary or, for 0.1 s to seconds, must come back unchanged, so results
    // are compared without tolerance: 1.5 days times 86400 is 129600 s.
    const Case cases[] = {
        {1.5, kDay, kSecond, 129600.0},   {1.5, kDay, kMinute, 2160.0},     {1.5, kDay, kHour, 36.0},
        {129600.0, kSecond, kDay, 1.5},   {2160.0, kMinute, kDay, 1.5},     {36.0, kHour, kDay, 1.5},
        {90.0, kMinute, kHour, 1.5},      {1.5, kHour, kMinute, 90.0},      {5400.0, kSecond, kHour, 1.5},
        {1.5, kHour, kSecond, 5400.0},    {90.0, kMinute, kSecond, 5400.0}, {5400.0, kSecond, kMinute, 90.0},
        {-2.25, kHour, kSecond, -8100.0}, {0.1, kSecond, kSecond, 0.1},
    };
    for (const Case& c : cases) {
        const ElapsedTime r = makeElapsedTime(c.value, c.from).convertTo(c.to);
        EXPECT_EQ(std::get<double>(r.data()), c.wanted) << c.value << " " << c.from << " -> " << c.to;
        EXPECT_EQ(r.cunit<0>().getUnit(), c.to);
        EXPECT_STREQ(r.cunit<0>().getUnitName(), Unit::getUnitFromId(c.to).c_str());
    }
}

TEST(ElapsedTime, SexagesimalConversions) {
    struct Case {
        double value;
        Unit::eUnit from;
        // For HM targets m stays 0 and is not compared; the expected minutes are in s.
        int h, m;
        double s; // seconds for HMS, minutes for HM
        Unit::eUnit to;
        double tolerance;
    };
    // The sign is carried by every nonzero field, so -3661 s gives -1 h, -1 min, -1 s. Hours do
    // not wrap at 24: 1.5 days is 36 h. A tolerance of 0.0 demands equality.
    const Case cases[] = {
        {90.0, kMinute, 1, 30, 0.0, kHMS, 0.0},
        {-90.0, kMinute, -1, -30, 0.0, kHMS, 0.0},
        {1.5, kDay, 36, 0, 0.0, kHMS, 0.0},
        {3661.0, kSecond, 1, 1, 1.0, kHMS, 1e-9},
        {-3661.0, kSecond, -1, -1, -1.0, kHMS, 1e-9},
        {2.5, kHour, 2, 30, 0.0, kHMS, 0.0},
        {3661.0, kSecond, 1, 0, 61.0 / 60.0, kHM, 1e-12},
        {90.0, kMinute, 1, 0, 30.0, kHM, 0.0},
        {0.75, kDay, 18, 0, 0.0, kHM, 0.0},
        {-1.25, kHour, -1, 0, -15.0, kHM, 0.0},
    };
    for (const Case& c : cases) {
        const ElapsedTime r = makeElapsedTime(c.value, c.from).convertTo(c.to);
        if (c.to == kHMS) {
            EXPECT_EQ(hms(r).units, c.h) << c.value;
            EXPECT_EQ(hms(r).minutes, c.m) << c.value;
            EXPECT_NEAR(hms(r).seconds, c.s, c.tolerance) << c.value;
        } else {
            EXPECT_EQ(hm(r).units, c.h) << c.value;
            EXPECT_NEAR(hm(r).minutes, c.s, c.tolerance) << c.value;
        }
    }
    // 1 h 30 min 36 s is 3600 + 1800 + 36 = 5436 s, or 90.6 min, or 1.51 h.
    const ElapsedTime t(AngleXMSRaw(1, 30, 36.0), HMSRaw<16>());
    EXPECT_EQ(std::get<double>(t.convertTo(kSecond).data()), 5436.0);
    EXPECT_EQ(std::get<double>(t.convertTo(kMinute).data()), 90.6);
    EXPECT_NEAR(std::get<double>(t.convertTo(kHour).data()), 1.51, 1e-15);
    EXPECT_NEAR(std::get<double>(t.convertTo(kDay).data()), 5436.0 / 86400.0, 1e-17);
    EXPECT_EQ(hm(t.convertTo(kHM)).units, 1);
    EXPECT_NEAR(hm(t.convertTo(kHM)).minutes, 30.6, 1e-12);
    EXPECT_EQ(hms(t.convertTo(kHMS)), hms(t)); // same unit: copied
    // Both fields are negative and add up: -2 * 60 - 15 = -135 min.
    const ElapsedTime u(AngleXMRaw(-2, -15.0), HMRaw<19>());
    EXPECT_EQ(std::get<double>(u.convertTo(kMinute).data()), -135.0);
    EXPECT_EQ(std::get<double>(u.convertTo(kSecond).data()), -8100.0);
    EXPECT_EQ(hms(u.convertTo(kHMS)).units, -2);
    EXPECT_EQ(hms(u.convertTo(kHMS)).minutes, -15);
}

// Casting NaN or an out-of-range double to int is undefined in C++, so the integer fields need set
// values: the largest int for NaN, and the nearest limit for infinite or huge durations. The
// largest int therefore marks either NaN or a huge positive value, and only the floating-point
// field tells them apart.
TEST(ElapsedTime, UndefinedAndInfiniteDurations) {
    for (Unit::eUnit from : {kSecond, kDay, kMinute, kHour}) {
        const ElapsedTime n = makeElapsedTime(kNaN, from);
        const ElapsedTime r = n.convertTo(kHMS);
        EXPECT_EQ(hms(r).units, 2147483647) << from;
        EXPECT_EQ(hms(r).minutes, 2147483647) << from;
        EXPECT_TRUE(std::isnan(hms(r).seconds)) << from;
        EXPECT_EQ(hm(n.convertTo(kHM)).units, 2147483647) << from;
        EXPECT_TRUE(std::isnan(hm(n.convertTo(kHM)).minutes)) << from;
        EXPECT_TRUE(std::isnan(std::get<double>(n.convertTo(kSecond).data())));
    }
    const ElapsedTime inf = makeElapsedTime(-std::numeric_limits<double>::infinity(), kDay).convertTo(kHMS);
    EXPECT_EQ(hms(inf).units, std::numeric_limits<int>::min());
    EXPECT_EQ(hms(inf).seconds, -std::numeric_limits<double>::infinity());
    // 1e300 s is finite, but its hours far exceed an int, so the hour field stops at the maximum.
    const ElapsedTime huge = makeElapsedTime(1e300, kSecond).convertTo(kHM);
    EXPECT_EQ(hm(huge).units, std::numeric_limits<int>::max());
}

} // namespace
} // namespace orvel
