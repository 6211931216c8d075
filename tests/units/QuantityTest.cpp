// Quantities with static units and the conversions between static units.
#include "orvel/units/Quantity.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

using namespace orvel;

namespace {
// Tests quantities whose units are types, so that the conversion is picked when compiling. A
// Quantity pairs a tuple of values with a list of units, and a ScalarQuantity holds one value.
// Conversions are reached by building a scalar from another, by convertFrom on whole tuples, or by
// calling convertUnit directly. Building a scalar in Deg360 or Deg180 also wraps it, which the
// direct call into the same unit does not. The Convertible trait checks at compile time which
// pairs of units have a conversion.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(Quantity, StoresItsTuplesAndConvertsComponentByComponent) {
    using Q = Quantity<std::tuple<double, double, double>, QuantityUnit<DegreeRaw<7>, Arcsecond, AU>>;
    const Q src(std::tuple<double, double, double>(180.0, 3600.0, 1.0),
                QuantityUnit<DegreeRaw<7>, Arcsecond, AU>());
    EXPECT_EQ(src.cvalue<0>(), 180.0);
    EXPECT_EQ(src.cunit<2>().getId(), 4);
    Quantity<std::tuple<double, double, double>, QuantityUnit<Radian, DegreeRaw<7>, Km>> dst;
    // Components are matched by position: degrees go to radians, arcseconds to degrees, and au to
    // km.
    dst.convertFrom(src);
    // The factor is pi / 180 as a double, and equality requires the result of this one product,
    // rounded once.
    EXPECT_EQ(dst.cvalue<0>(), 0.017453292519943295 * 180.0);
    // 3600 arcseconds / 3600 = 1 degree, without rounding.
    EXPECT_EQ(dst.cvalue<1>(), 1.0);
    EXPECT_EQ(dst.cvalue<2>(), 149597870.7);
    auto [a, b, c] = dst.cvalues();
    EXPECT_EQ(b, 1.0);
    (void)a;
    (void)c;
    static_assert(std::is_trivially_copyable_v<Q>);
    // The positions are built on these: they must stay plain values.
    static_assert(
        std::is_trivially_copyable_v<Quantity<std::tuple<AngleValue, AngleValue, double>,
                                              QuantityUnit<UnitAngle, UnitAngle, UnitSignedDistance>>>);
    static_assert(std::is_trivially_copyable_v<ScalarQuantity<AngleXMSRaw, DMS360>>);
    // The unit may add at most the room of one more double, padding included.
    static_assert(sizeof(ScalarQuantity<double, Km>) <= 2 * sizeof(double));
}

TEST(Quantity, ScalarNormalisesDeg360AndDeg180WhenBuilt) {
    struct Case {
        double in, deg360, deg180;
    };
    // Deg360 runs from 0 to 360 and Deg180 from -180 to 180, upper ends excluded, so 180 and -180
    // swap signs between the columns. 1000000.5 - 2777 * 360 = 280.5, and 280.5 - 360 = -79.5. On
    // the negative side, -1000000.5 + 2778 * 360 = 79.5 fits both ranges.
    const Case cases[] = {
        {-30, 330, -30},
        {720, 0, 0},
        {360, 0, 0},
        {180, 180, -180},
        {-180, 180, -180},
        {-0.0, -0.0, -0.0},
        {1e6 + 0.5, 280.5, -79.5},
        {-1e6 - 0.5, 79.5, 79.5},
    };
    for (const Case& c : cases) {
        // The extra parentheses keep the comma between the template arguments from splitting the
        // arguments of the macro.
        EXPECT_EQ((ScalarQuantity<double, DegreeRaw<8>>(c.in).data()), c.deg360) << c.in;
        EXPECT_EQ((ScalarQuantity<double, DegreeRaw<9>>(c.in).data()), c.deg180) << c.in;
    }
    // Units without a range keep the value.
    EXPECT_EQ((ScalarQuantity<double, DegreeRaw<7>>(720.0).data()), 720.0);
    EXPECT_EQ((ScalarQuantity<double, HourRaw<22>>(25.0).data()), 25.0);
    // A scalar built without a value holds NaN, so using it before it is set shows in the results,
    // where a 0 would pass for a real angle.
    EXPECT_TRUE(std::isnan(ScalarQuantity<double, Radian>().data()));
}

TEST(Quantity, StaticConversionsAgreeWithTheUnitDefinitions) {
    // Expected values from the definitions (1 au = 149597870.7 km, 1 h = pi/12 rad, 1 s of time
    // = pi/43200 rad); exact decimal forms or correctly rounded doubles.
    EXPECT_EQ((ScalarQuantity<double, Km>(ScalarQuantity<double, AU>(1.0)).data()), 149597870.7);
    // One TenMm is worth 10000 km in these conversions: 2 give 20000 km, and 14959.78707 make up
    // one au.
    EXPECT_EQ((ScalarQuantity<double, Km>(ScalarQuantity<double, TenMm>(2.0)).data()), 20000.0);
    EXPECT_EQ((ScalarQuantity<double, TenMm>(ScalarQuantity<double, Km>(1.0)).data()), 0.0001);
    // 2e-16 accepts 1 and the double just below it (1.1e-16 away), but not the one just above
    // (2.2e-16 away).
    EXPECT_NEAR((ScalarQuantity<double, AU>(ScalarQuantity<double, TenMm>(14959.78707)).data()), 1.0, 2e-16);
    EXPECT_NEAR((ScalarQuantity<double, TenMm>(ScalarQuantity<double, AU>(1.0)).data()), 14959.78707, 4e-12);
    EXPECT_NEAR((ScalarQuantity<double, AU>(ScalarQuantity<double, Km>(149597870.7)).data()), 1.0, 2e-16);
    EXPECT_EQ((ScalarQuantity<double, Day>(ScalarQuantity<double, Second>(43200.0)).data()), 0.5);
    EXPECT_EQ((ScalarQuantity<double, Second>(ScalarQuantity<double, Day>(1.5)).data()), 129600.0);
    EXPECT_EQ((ScalarQuantity<double, Minute>(ScalarQuantity<double, Day>(1.0)).data()), 1440.0);
    // Hours and seconds serve both as durations and as angles: 36 h are 1.5 days here, and the
    // same unit types convert into radians below.
    EXPECT_EQ((ScalarQuantity<double, Day>(ScalarQuantity<double, HourRaw<24>>(36.0)).data()), 1.5);
    EXPECT_EQ((ScalarQuantity<double, Second>(ScalarQuantity<double, HourRaw<24>>(2.0)).data()), 7200.0);
    // pi/12 = 0.26179938779914943653855361527329..., pi/43200 = 7.2722052166430399038487115353692e-05
    EXPECT_NEAR((ScalarQuantity<double, Radian>(ScalarQuantity<double, HourRaw<24>>(1.0)).data()),
                0.26179938779914943654, 6e-17);
    // The spacing of doubles at this size is about 1.4e-20, so the tolerance allows one step.
    EXPECT_NEAR((ScalarQuantity<double, Radian>(ScalarQuantity<double, Second>(1.0)).data()),
                7.2722052166430399038e-05, 2e-20);
    // A unit into itself is a copy, without normalisation.
    ScalarQuantity<double, DegreeRaw<8>> d360;
    DegreeRaw<8> tag;
    // Building the scalar from 400 would wrap it to 40 before the conversion, so convertUnit
    // writes straight into the stored value.
    convertUnit(d360.data(), tag, 400.0, DegreeRaw<8>());
    EXPECT_EQ(d360.data(), 400.0);
}

TEST(Quantity, NonFiniteValuesThroughStaticConversions) {
    EXPECT_TRUE(std::isnan((ScalarQuantity<double, Km>(ScalarQuantity<double, AU>(kNaN)).data())));
    EXPECT_EQ((ScalarQuantity<double, Km>(ScalarQuantity<double, AU>(kInf)).data()), kInf);
    EXPECT_EQ((ScalarQuantity<double, Radian>(ScalarQuantity<double, DegreeRaw<7>>(-kInf)).data()), -kInf);
    // An infinite angle stays infinite through the Deg360 and Deg180 wraps.
    EXPECT_EQ((ScalarQuantity<double, DegreeRaw<8>>(kInf).data()), kInf);
    // fmod and remainder give NaN for an infinite argument, so the wrap has to let infinities
    // pass. Here the value meets the conversion factor first and the wrap after it.
    EXPECT_EQ((ScalarQuantity<double, DegreeRaw<9>>(ScalarQuantity<double, Radian>(-kInf)).data()), -kInf);
    EXPECT_TRUE(std::isnan((ScalarQuantity<double, DegreeRaw<8>>(kNaN).data())));
}

TEST(Quantity, IsFinite) {
    EXPECT_FALSE(isFinite(kNaN));
    EXPECT_FALSE(isFinite(kInf));
    EXPECT_FALSE(isFinite(-kInf));
    // The largest double is the limit case: a check that scaled the value up would overflow and
    // call it infinite.
    EXPECT_TRUE(isFinite(std::numeric_limits<double>::max()));
    EXPECT_TRUE(isFinite(-std::numeric_limits<double>::max()));
    EXPECT_TRUE(isFinite(0.0));
}

// Units of different kinds cannot be converted into each other.
template <typename D, typename S, typename = void> struct Convertible : std::false_type {};
// Chosen when a call of convertUnit with these argument types is well formed. Otherwise the
// substitution fails without an error and the primary template answers false. The call stands in
// an unevaluated operand and is not run.
template <typename D, typename S>
struct Convertible<
    D, S,
    std::void_t<decltype(convertUnit(std::declval<double&>(), std::declval<D&>(),
                                     std::declval<const double&>(), std::declval<const S&>()))>>
    : std::true_type {};
static_assert(Convertible<Km, AU>::value);
// Second counts as an angle too and so reaches Radian, whereas Day and Minute are refused below.
static_assert(Convertible<Radian, Second>::value);
static_assert(Convertible<Day, Minute>::value);
static_assert(!Convertible<Km, Radian>::value);
static_assert(!Convertible<Day, Radian>::value);
static_assert(!Convertible<Minute, DegreeRaw<7>>::value);
// Two time scales are separate tags, and convertUnit does not link them.
static_assert(!Convertible<TT, TAI>::value);

// The decimal durations between themselves, against the definitions of the units (1 d = 24 h =
// 1440 min = 86400 s); 1.5 units and 7 units are exact in every unit but 7 s into days, which is
// the correctly rounded 8.1018518518518518e-05.
TEST(Quantity, DurationPairs) {
    // Leads from two run-time identifiers to two static types: the outer switch picks the source,
    // withDst the target, and run makes the call. The default branches stand for 26, so an
    // identifier outside 23 to 26 would be taken for seconds without a complaint.
    auto convert = [](double v, int from, int to) {
        double out = 0;
        auto run = [&](auto dst, auto src) {
            convertUnit(out, dst, v, src);
            return out;
        };
        auto withDst = [&](auto src) {
            switch (to) {
            case 23:
                return run(Day(), src);
            case 24:
                return run(HourRaw<24>(), src);
            case 25:
                return run(Minute(), src);
            default:
                return run(Second(), src);
            }
        };
        switch (from) {
        case 23:
            return withDst(Day());
        case 24:
            return withDst(HourRaw<24>());
        case 25:
            return withDst(Minute());
        default:
            return withDst(Second());
        }
    };
    // Indexed by identifier - 23, so the order must follow the identifiers: day, hour, minute,
    // second.
    const double secondsPer[] = {86400, 3600, 60, 1};
    for (int from = 23; from <= 26; ++from)
        for (int to = 23; to <= 26; ++to)
            for (double v : {1.5, 7.0, -0.25}) {
                // 1.5 hours into minutes: 1.5 * 3600 / 60 = 90.
                const double want = v * secondsPer[from - 23] / secondsPer[to - 23];
                // Neighbouring doubles differ by at least 1.1e-16 of their value, so this
                // tolerance in effect demands the same double as want.
                EXPECT_NEAR(convert(v, from, to), want, 1e-16 * std::fabs(want))
                    << from << "->" << to << " " << v;
            }
    EXPECT_EQ(convert(7.0, 26, 23), 8.1018518518518518e-05);
}
