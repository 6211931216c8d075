// Rounding of angles and elapsed times at their last printed field.
#include "orvel/units/RoundAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

using namespace orvel;

namespace {

// Tests round, which rounds an angle or an elapsed time at the last field to be printed and
// carries into the fields above. One form takes an AngleValue with a run-time unit, the other a
// value with fields and a static unit; both get the letter of the last field and a number of
// decimals. The unit decides what happens at the end of a range: some angle units wrap, while
// others and the elapsed times count on. The tests go through tables of cases, using the helpers
// below to build units and to compare and print variants.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();

UnitAngle angleUnit(Unit::eUnit id) {
    return UnitAngle(id, internal::unitName(id));
}
UnitElapsedTime timeUnit(Unit::eUnit id) {
    return UnitElapsedTime(id, internal::unitName(id));
}

// 17 significant digits tell two different doubles apart, so a failure shows a difference that the
// default six would hide.
std::string text(const AngleValue& v) {
    std::ostringstream os;
    os.precision(17);
    std::visit([&](const auto& x) { os << x; }, v);
    return os.str();
}

// The alternatives must agree first: 12.0 as a double is not the same as the fields 12, 0, 0.
// After that check std::get cannot throw.
bool same(const AngleValue& a, const AngleValue& b) {
    if (a.index() != b.index())
        return false;
    if (a.index() == 0)
        return std::get<0>(a) == std::get<0>(b);
    if (a.index() == 1)
        return std::get<1>(a) == std::get<1>(b);
    return std::get<2>(a) == std::get<2>(b);
}

} // namespace

TEST(RoundAngle, AnglesAtTheirLastField) {
    struct Case {
        Unit::eUnit unit;
        AngleValue value;
        // With three fields, 'd' or 'h' means the first, 'i' or 'm' the minutes and 's' the
        // seconds. With two fields, 'm' is accepted for the minutes but 'i' is refused, as the
        // Failures test shows.
        char last;
        // Decimals kept in the last field; the fields after it become 0.
        int n;
        AngleValue want;
    };
    // Halves go away from zero: -0.125 gives -0.13 and 2.5 gives 3. Carries climb: 12, 59, 59.996
    // at two decimals has 60.00 seconds, hence 60 minutes, hence 13, 0, 0. The wrap comes after
    // the rounding: 359.996 becomes 360 and then 0 in unit 8, and 179.996 becomes 180 and then
    // -180 in unit 9. Units 16, 19 and 22 have no such range and reach 24.
    const Case cases[] = {
        {7, 12.3456, 'N', 2, 12.35},
        {7, -0.125, 'N', 2, -0.13},
        {7, 2.5, 'q', 0, 3.0}, // a decimal unit accepts any letter
        {8, 359.996, 'N', 2, 0.0},
        {9, -180.004, 'N', 2, -180.0},
        {9, 179.996, 'N', 2, -180.0},
        {22, 23.996, 'N', 2, 24.0}, // no wrap for Hour24
        {6, 1.23456789, 'N', 4, 1.2346},
        {26, 1e300, 'N', 400, 1e300}, // nothing to round at that scale
        {14, AngleXMSRaw(179, 59, 59.96), 's', 1, AngleXMSRaw(-180, 0, 0)},
        {12, AngleXMSRaw(10, 29, 45), 'd', 0, AngleXMSRaw(10, 0, 0)},
        {12, AngleXMSRaw(10, 30, 0), 'd', 0, AngleXMSRaw(11, 0, 0)},
        {12, AngleXMSRaw(10, 29, 45), 'i', 0, AngleXMSRaw(10, 30, 0)},
        {12, AngleXMSRaw(10, 29, 45), 'm', 0, AngleXMSRaw(10, 30, 0)},
        {12, AngleXMSRaw(12, 59, 59.996), 's', 2, AngleXMSRaw(13, 0, 0)},
        {12, AngleXMSRaw(359, 59, 59.6), 's', 0, AngleXMSRaw(0, 0, 0)},
        {12, AngleXMSRaw(359, 41, 59.99999999995907), 's', 3, AngleXMSRaw(359, 42, 0)},
        {14, AngleXMSRaw(-10, -30, -15), 'h', 0, AngleXMSRaw(-11, 0, 0)},
        {16, AngleXMSRaw(-1, -59, -59.7), 's', 0, AngleXMSRaw(-2, 0, 0)},
        {16, AngleXMSRaw(23, 59, 59.5), 's', 0, AngleXMSRaw(24, 0, 0)},
        {17, AngleXMSRaw(11, 59, 59.9), 's', 0, AngleXMSRaw(-12, 0, 0)},
        {18, AngleXMSRaw(23, 59, 59.9), 's', 0, AngleXMSRaw(0, 0, 0)},
        {21, AngleXMRaw(23, 59.7), 'm', 0, AngleXMRaw(0, 0)},
        {19, AngleXMRaw(23, 59.7), 'm', 0, AngleXMRaw(24, 0)},
        {20, AngleXMRaw(-12, -0.2), 'm', 0, AngleXMRaw(-12, 0)},
        {13, AngleXMRaw(359, 30), 'd', 0, AngleXMRaw(0, 0)},
        {15, AngleXMRaw(-5, -29.9), 'h', 0, AngleXMRaw(-5, 0)},
        {13, AngleXMRaw(10, 20.25), 'm', 1, AngleXMRaw(10, 20.3)},
    };
    for (const Case& c : cases) {
        // The decimal units are rounded by the same call as the sexagesimal ones; the alternative
        // held by the value has to fit the unit.
        const AngleValue got = round<double>(c.value, angleUnit(c.unit), 'd', c.last, c.n);
        EXPECT_TRUE(same(got, c.want)) << "unit " << c.unit << " " << text(c.value) << " at '" << c.last
                                       << "' " << c.n << ": got " << text(got) << " wanted " << text(c.want);
    }
}

TEST(RoundAngle, ElapsedTimes) {
    struct Case {
        Unit::eUnit unit;
        AngleValue value;
        char last;
        int n;
        AngleValue want;
    };
    // Results may pass the usual limits of a field: 59.96 minutes at one decimal stay 60.0
    // minutes, and 47 h 30 min at the hour become 48 h, with no wrap at a day.
    const Case cases[] = {
        {23, 0.123456, 'N', 3, 0.123},
        {26, -0.5, 'N', 0, -1.0},
        {25, 59.96, 'N', 1, 60.0},
        {24, 1.25, 'N', 1, 1.3},
        {19, AngleXMRaw(1, 59.96), 'm', 1, AngleXMRaw(2, 0)},
        {16, AngleXMSRaw(25, 59, 59.6), 's', 0, AngleXMSRaw(26, 0, 0)}, // no wrap
        {16, AngleXMSRaw(47, 30, 0), 'h', 0, AngleXMSRaw(48, 0, 0)},
    };
    for (const Case& c : cases) {
        const AngleValue got = round<double>(c.value, timeUnit(c.unit), 'h', c.last, c.n);
        EXPECT_TRUE(same(got, c.want)) << "unit " << c.unit << " " << text(c.value) << ": got " << text(got);
    }
}

TEST(RoundAngle, UndefinedValuesComeBackUnchanged) {
    const AngleXMSRaw undefinedXMS = AngleXMSRaw(1, 2, kNaN);
    const AngleValue got = round<double>(AngleValue(undefinedXMS), angleUnit(18), 'h', 's', 2);
    // A NaN given for the seconds makes the whole value undefined: both integer fields hold the
    // largest int, although 1 and 2 were passed in.
    EXPECT_EQ(std::get<AngleXMSRaw>(got).units, kIntMax);
    EXPECT_EQ(std::get<AngleXMSRaw>(got).minutes, kIntMax);
    EXPECT_TRUE(std::isnan(std::get<AngleXMSRaw>(got).seconds));
    // Fields as they are, even when not the undefined ones.
    const AngleXMRaw xm = AngleXMRaw::fromFieldsUnchecked(5, kNaN);
    // fromFieldsUnchecked leaves the 5 beside the NaN, and round must hand back that pair without
    // turning it into the undefined value.
    EXPECT_EQ(round<HMRaw<19>>(xm, HMRaw<19>(), 'h', 'm', 0).units, 5);
    EXPECT_TRUE(std::isnan(std::get<double>(round<double>(AngleValue(kNaN), angleUnit(8), 'N', 'N', 2))));
}

TEST(RoundAngle, HourFormsWithoutWrap) {
    // 59.5 s rounds to 60, which makes 60 minutes and then hour 24. Unit 16 keeps 24, where unit
    // 18 gives 0 in the table above.
    EXPECT_EQ(round<HMSRaw<16>>(AngleXMSRaw(23, 59, 59.5), HMSRaw<16>(), 'h', 's', 0), AngleXMSRaw(24, 0, 0));
    // 29 min 30 s is exactly half a minute past 29, and the negative value moves away from zero to
    // -30.
    EXPECT_EQ(round<HMSRaw<16>>(AngleXMSRaw(-5, -29, -30), HMSRaw<16>(), 'h', 'i', 0),
              AngleXMSRaw(-5, -30, 0));
    EXPECT_EQ(round<HMRaw<19>>(AngleXMRaw(-5, -30), HMRaw<19>(), 'h', 'h', 0), AngleXMRaw(-6, 0));
    EXPECT_EQ(round<HMRaw<19>>(AngleXMRaw(7, 0.04), HMRaw<19>(), 'h', 'm', 1), AngleXMRaw(7, 0.0));
    // A carry past the 32-bit fields gives the infinite value instead of overflowing.
    const AngleXMSRaw over =
        round<HMSRaw<16>>(AngleXMSRaw::fromFieldsUnchecked(kIntMax, 45, 0.0), HMSRaw<16>(), 'h', 'h', 0);
    // 45 minutes call for one more hour, which an int at its maximum cannot hold. The infinite
    // value has the largest int in units and infinity in seconds, where the undefined one has NaN.
    EXPECT_EQ(over.units, kIntMax);
    EXPECT_EQ(over.seconds, std::numeric_limits<double>::infinity());
}

TEST(RoundAngle, Failures) {
    struct Case {
        // The call is kept as a function so that it runs, and throws, inside the try block of the
        // loop.
        std::function<void()> call;
        std::string type, message;
    };
    auto angle = [](Unit::eUnit u, AngleValue v, char last) {
        // The captures are copies because the lambda runs after this function has returned, when
        // references would dangle. The unit is built inside it too, so an exception from building
        // it is caught as well.
        return [=] { round<double>(v, angleUnit(u), 'd', last, 0); };
    };
    // Refused letters appear in the message as character codes: 's' is 115, 'i' 105, 'x' 120, 'N'
    // 78 and 'q' 113. A value whose form does not fit its unit, such as a double in unit 12, ends
    // in bad_variant_access. A unit of the wrong sort is refused with the list of those accepted,
    // which is shorter for elapsed times.
    const Case cases[] = {
        {angle(13, AngleXMRaw(10, 20.5), 's'), "range_error", "Invalid round field : '115'"},
        {angle(19, AngleXMRaw(10, 20.5), 'i'), "range_error", "Invalid round field : '105'"},
        {angle(12, AngleXMSRaw(1, 2, 3), 'x'), "range_error", "Invalid round field : '120'"},
        {angle(16, AngleXMSRaw(1, 2, 3), 'N'), "range_error", "Invalid round field : '78'"},
        {angle(12, AngleValue(1.0), 's'), "bad_variant_access", ""},
        {angle(7, AngleXMRaw(1, 2), 'N'), "bad_variant_access", ""},
        {angle(23, AngleValue(1.0), 'N'), "runtime_error",
         "Unit Day is not in the list Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, "
         "HMS12, "
         "HM, HM12, HM24, DM360, DM180, Hour, Hour24, Second"},
        {angle(47, AngleValue(1.0), 'N'), "runtime_error", "Invalid unit identifier  47"},
        {[] { round<double>(AngleValue(1.0), timeUnit(7), 'd', 'N', 0); }, "runtime_error",
         "Unit Deg is not in the list HMS, HM, Day, Hour, Minute, Second"},
        {[] { round<double>(AngleValue(1.0), UnitElapsedTime(), 'd', 'N', 0); }, "runtime_error",
         "In Unit::getUnitFromId : Unknown unit '44'"},
        {[] { round<HMSRaw<16>>(AngleXMSRaw(1, 2, 3), HMSRaw<16>(), 'h', 'q', 0); }, "range_error",
         "Invalid round field : '113'"},
    };
    for (const Case& c : cases) {
        // "none" remains when the call returns normally, so a refusal that no longer happens fails
        // the comparison of types.
        std::string type = "none", message;
        try {
            c.call();
        } catch (const std::range_error& e) {
            // range_error derives from runtime_error, so its handler has to come first: the
            // handler of the base class would take it and report the wrong type.
            type = "range_error";
            message = e.what();
        } catch (const std::bad_variant_access&) {
            // The text of this exception is left to the standard library, so the message stays
            // empty, as in the table.
            type = "bad_variant_access";
        } catch (const std::runtime_error& e) {
            type = "runtime_error";
            message = e.what();
        }
        EXPECT_EQ(type, c.type) << c.message;
        EXPECT_EQ(message, c.message);
    }
}
