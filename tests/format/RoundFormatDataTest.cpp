// Rounding at the last printed field: one table of cases for every kind of
// value (numbers, luminances, distances, angles, durations, pairs, positions
// and dates), the unit failures, and the values that must come back unchanged.

#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintElapsedTime.h"
#include "orvel/format/PrintLuminance.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/PrintPos.h"
#include "orvel/format/RoundFormatData.h"
#include "orvel/format/RoundPriority.h"
#include "orvel/units/TimeScaleTag.h"
#include "format/PrintedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

// NaN differs from itself under ==, so checks that may meet it compare printed text or use
// std::isnan.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using test::text;

UnitLuminance luminanceUnit(Unit::eUnit id) {
    return UnitLuminance(id, id == 39 ? "NanoLambert" : id == 40 ? "MPSAS" : internal::unitName(id));
}

// A plain number rounded through its kind: the printed text after rounding.
struct NumberCase {
    // The unit picks the type under test: from 39 upwards a luminance, below that a distance. A
    // null expected text means the value must come back exactly equal.
    const char* format;
    Unit::eUnit unit;  // 39/40 a luminance, 1/4/5 a distance
    double value;
    const char* expected;
};

// Several values lie exactly halfway, where printing alone commonly rounds to even: 2.5 would
// print as 2, so the expected 3 shows that the value was rounded before printing. In the row with
// two N fields, 1.04449 is rounded once, to 1.0, which the second field then prints as 1.000.
const NumberCase kNumberCases[] = {
    {"%.2fN", 39, 0.125, "0.13"},              // half away from zero on the scaled 12.5
    {"%.2fN", 40, -0.125, "-0.13"},
    {"%.0fN", 39, 2.5, "3"},
    {"%dN", 40, 21.5, "22"},                   // d without precision: 0 decimals
    {"%.3eN", 39, 123.4565, "1.235e+02"},      // decimals of the field, whatever the notation
    {"%.1fN %.3fN", 39, 1.04449, "1.0 1.000"}, // the first field that prints N decides
    {"%cz", 39, 1.23456, ""},                  // no N: nothing to round (and z is no number key)
    {"%.400fN", 39, 12.5, nullptr},            // beyond a double: unchanged, finite
    {"%.2fN", 1, 149597870.7049, "149597870.70"},
    {"%.1fN", 4, -0.05, "-0.1"},
    {"%.0fN", 5, 1e300, nullptr},
    {"%.2fN", 39, kNaN, "nan"},
};

TEST(RoundFormatData, PlainNumbersRoundAtTheirPrintedDecimals) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.value);
        const FormatDataSpecifier spec(c.format);
        if (c.unit >= 39) {
            const Luminance value(c.value, luminanceUnit(c.unit));
            const FormatData<Luminance> rounded = roundFormatData(spec, value);
            // Rounding may change the number but must hand back the same unit.
            EXPECT_EQ(rounded.getValue().getUnit().getUnit(), c.unit);
            if (c.expected == nullptr) {
                EXPECT_EQ(rounded.getValue().getValue(), c.value);
            } else if (std::string(c.format) == "%cz") {
                // This format prints no N, so the check is on the stored number; the empty
                // expected text of the row is not compared.
                EXPECT_EQ(rounded.getValue().getValue(), c.value);
            } else {
                EXPECT_EQ(text(rounded), c.expected);
            }
            // The std::isnan half is needed for the NaN row, where the equality is false even
            // though nothing changed.
            EXPECT_TRUE(value.getValue() == c.value || std::isnan(c.value)) << "the input is not changed";
        } else {
            const ScalarQuantity<double, UnitSignedDistance> value(
                c.value, UnitSignedDistance(c.unit, internal::unitName(c.unit)));
            const auto rounded = roundFormatData(spec, value);
            EXPECT_EQ(rounded.getValue().cunit<0>().getUnit(), c.unit);
            if (c.expected == nullptr) {
                EXPECT_EQ(rounded.getValue().data(), c.value);
            } else {
                // The rounded number is taken out of its quantity and bound as a plain double,
                // which only prints it, so the value is not rounded a second time by its unit.
                EXPECT_EQ(text(FormatData<double>(spec, rounded.getValue().data())), c.expected);
            }
        }
    }
}

TEST(RoundFormatData, PlainDoubleIsOnlyBound) {
    // A bare double has no unit to give it a rounding priority, so 0.26 stays 0.26 even with one
    // decimal. The 0.33 below comes from printing alone.
    EXPECT_EQ(roundFormatData("%.1fN", 0.26).getValue(), 0.26);
    EXPECT_EQ(roundFormatData(std::vector<std::string>{"%.0fN"}, 2.5).getValue(), 2.5);
    EXPECT_EQ(text(roundFormatData("%.2fN", 1.0 / 3.0)), "0.33");
    EXPECT_THROW(roundFormatData("%5.fN", 1.0), std::runtime_error);
}

TEST(RoundFormatData, FormatFromFlagsIsNeverRounded) {
    const FormatDataSpecifier parsed("%.1fN");
    // Carries over the flags of a parsed format but not its text. With the parsed format the value
    // 0.26 would round to 0.3; with this one it must stay as it is.
    const FormatDataSpecifier flagsOnly = FormatDataSpecifier::fromFlags(parsed.getFlags(0));
    const Luminance value(0.26, luminanceUnit(39));
    EXPECT_EQ(roundFormatData(flagsOnly, value).getValue().getValue(), 0.26);
}

// The unchecked factories let the tables write any field values. Every nonzero field of a negative
// angle carries the sign itself, because an integer zero cannot: minus 59 minutes is written as 0,
// -59 and not as -0, 59.
AngleValue xms(int u, int m, double s) { return AngleXMSRaw::fromFieldsUnchecked(u, m, s); }
AngleValue xm(int u, double m) { return AngleXMRaw::fromFieldsUnchecked(u, m); }
UnitAngle angleUnit(Unit::eUnit id) { return UnitAngle(id, internal::unitName(id)); }
// Joins a value to a unit without checking that they fit, which the failure tests use to put
// sexagesimal fields in a decimal unit and the reverse.
Angle angle(const AngleValue& v, Unit::eUnit id) {
    return Angle(ScalarQuantity<AngleValue, UnitAngle>(v, angleUnit(id)));
}

// Turns a value into text so that rows holding NaN can be compared, which == would refuse.
// Seventeen significant digits tell any two different finite doubles apart, so for a decimal angle
// equal text means the same number. It also keeps a negative zero distinct from zero.
std::string fields(const AngleValue& v) {
    std::ostringstream out;
    out.precision(17);
    switch (v.index()) {
    case 0:
        out << std::get<0>(v);
        break;
    case 1:
        out << std::get<1>(v);
        break;
    default:
        out << std::get<2>(v);
        break;
    }
    return out.str();
}

// One table of the carries at the last printed field, for angles of every
// unit: the rounded fields, and the text printed with the same format.
struct AngleCase {
    // The unit decides which form the value must have and whether a carry wraps: 23:59:59.96
    // becomes 24 hours in unit 16 but 0 hours in unit 18.
    Unit::eUnit unit;
    AngleValue value;
    const char* format;
    AngleValue expected;
    const char* printed;
};

// Rounding at the hour or degree looks at the whole minutes alone: 10h 29m 59.9s gives 10, whereas
// rounding the seconds first would make 30 minutes and wrongly 11. Unlike dates, angles carry past
// the highest printed field, so 10 degrees 59 minutes 59.96 seconds prints 00 00.0 and holds 11
// degrees. The key i counts total minutes, so 2 hours print as 120 and 10 degrees 30 minutes as
// 630.
const AngleCase kAngleCases[] = {
    // Hours, minutes, seconds without a wrap.
    {16, xms(0, 59, 59.9995), "%dh:%02dm:%05.2fs", xms(1, 0, 0.0), "1:00:00.00"},
    {16, xms(0, 59, 59.9995), "%dh:%02dm", xms(1, 0, 0.0), "1:00"},        // seconds of 30 or more
    {16, xms(0, -59, -59.9995), "%dh:%02dm:%05.2fs", xms(-1, 0, 0.0), "-1:00:00.00"},
    {16, xms(0, -59, -59.9995), "%dh:%02dm", xms(-1, 0, 0.0), "-1:00"},
    {16, xms(23, 59, 59.96), "%dh %02dm %04.1fs", xms(24, 0, 0.0), "24 00 00.0"},
    {16, xms(10, 29, 59.9), "%dh", xms(10, 0, 0.0), "10"},
    {16, xms(10, 30, 0.0), "%dh", xms(11, 0, 0.0), "11"},
    {16, xms(-1, -59, -59.7), "%dh %dm %.0fs", xms(-2, 0, 0.0), "-2 0 0"},
    {16, xms(1, 59, 59.96), "%di %04.1fs", xms(2, 0, 0.0), "120 00.0"},     // total minutes and seconds
    {16, xms(1, 2, std::numeric_limits<double>::quiet_NaN()), "%dh %.1fs",
     xms(1, 2, std::numeric_limits<double>::quiet_NaN()), "1 nan"},          // NaN unchanged
    {18, xms(23, 59, 59.96), "%dh %02dm %04.1fs", xms(0, 0, 0.0), "0 00 00.0"},
    {17, xms(11, 59, 59.9), "%dh %dm %.0fs", xms(-12, 0, 0.0), "-12 0 0"},
    // Degrees, minutes, seconds, wrapped into the unit's range.
    {12, xms(359, 59, 59.9999), "%dd %02dm %05.2fs", xms(0, 0, 0.0), "0 00 00.00"},
    {12, xms(359, 59, 59.96), "%3dd %02dm %04.1fs", xms(0, 0, 0.0), "  0 00 00.0"},
    {12, xms(12, 59, 59.996), "%dd %dm %.2fs", xms(13, 0, 0.0), "13 0 0.00"},
    {12, xms(10, 59, 59.96), "%02dm %04.1fs", xms(11, 0, 0.0), "00 00.0"},  // the upper key plays no part
    {12, xms(10, 29, 45.0), "%dd", xms(10, 0, 0.0), "10"},
    {12, xms(10, 30, 0.0), "%dd", xms(11, 0, 0.0), "11"},
    {12, xms(10, 29, 45.0), "%di", xms(10, 30, 0.0), "630"},
    {14, xms(-10, -29, -45.0), "%dd %02dm", xms(-10, -30, 0.0), "-10 30"},
    {14, xms(-10, -29, -45.0), "%dd", xms(-10, 0, 0.0), "-10"},             // -29 minutes are not below -29
    {14, xms(179, 59, 59.96), "%dd %dm %.1fs", xms(-180, 0, 0.0), "-180 0 0.0"},
    {12, xms(1, 2, 3.0), "%10.3fT", xms(1, 2, 3.0), nullptr},               // no key of the priority
    // Degrees or hours and decimal minutes.
    {13, xm(10, 29.7), "%dd", xm(10, 0.0), "10"},
    {13, xm(10, 30.0), "%dd", xm(11, 0.0), "11"},
    {13, xm(359, 59.96), "%dd %04.1fm", xm(0, 0.0), "0 00.0"},
    {21, xm(23, 59.7), "%dh %02.0fm", xm(0, 0.0), "0 00"},
    {19, xm(23, 59.7), "%dh %02.0fm", xm(24, 0.0), "24 00"},
    {20, xm(-12, -0.2), "%dh %.0fm", xm(-12, -0.0), "-12 0"},
    {19, xm(1, std::numeric_limits<double>::quiet_NaN()), "%dh %.1fm",
     xm(1, std::numeric_limits<double>::quiet_NaN()), "1 nan"},
    // Decimal units: halves away from zero, Deg360 and Deg180 wrapped, Hour24 not.
    {7, AngleValue(12.3456), "%.2fN", AngleValue(12.35), "12.35"},
    {7, AngleValue(-0.125), "%.2fN", AngleValue(-0.13), "-0.13"},
    {7, AngleValue(-2.5), "%.0fN", AngleValue(-3.0), "-3"},
    {8, AngleValue(359.996), "%.2fN", AngleValue(0.0), "0.00"},
    {9, AngleValue(179.996), "%.2fN", AngleValue(-180.0), "-180.00"},
    {9, AngleValue(-180.004), "%.2fN", AngleValue(-180.0), "-180.00"},
    {22, AngleValue(23.996), "%.2fN", AngleValue(24.0), "24.00"},
    {6, AngleValue(6.2831853), "%.3fN", AngleValue(6.283), "6.283"},
    {7, AngleValue(1.0), "%.400fN", AngleValue(1.0), nullptr},              // beyond a double: unchanged
};

TEST(RoundFormatData, AnglesCarryAtTheirLastPrintedField) {
    for (const AngleCase& c : kAngleCases) {
        SCOPED_TRACE(testing::Message() << internal::unitName(c.unit) << " " << fields(c.value) << " " << c.format);
        const Angle value = angle(c.value, c.unit);
        const FormatData<Angle> rounded = roundFormatData(FormatDataSpecifier(c.format), value);
        EXPECT_EQ(rounded.getValue().cunit<0>().getUnit(), c.unit);
        // Rounding must keep the form of the value, so seconds may not turn into decimal minutes.
        // Being an ASSERT, a mismatch ends the whole test and not just this row.
        ASSERT_EQ(rounded.getValue().data().index(), c.expected.index());
        // The match is exact: the result must be the very double that the literal gives, such as
        // 12.35, and not a close neighbour that happens to print alike.
        EXPECT_EQ(fields(rounded.getValue().data()), fields(c.expected));
        EXPECT_EQ(fields(value.data()), fields(c.value)) << "the input is not changed";
        if (c.printed != nullptr) {
            EXPECT_EQ(text(rounded), c.printed);
        }
    }
}

// Has no expected fields, so a row checks the printed text, or, when that is null, that the fields
// are unchanged.
struct ElapsedCase {
    Unit::eUnit unit;
    AngleValue value;
    const char* format;
    const char* printed;
};

// The same carries as for angles, through the separate list of duration units. In the row of 25h
// 59m 59.6s the seconds reach 60, the minutes 60, and the hours go to 26 without a wrap at 24.
const ElapsedCase kElapsedCases[] = {
    {16, xms(0, 59, 59.9995), "%dh:%02dm:%05.2fs", "1:00:00.00"},
    {16, xms(0, 59, 59.9995), "%dh:%02dm", "1:00"},
    {16, xms(0, -59, -59.9995), "%dh:%02dm:%05.2fs", "-1:00:00.00"},
    {16, xms(25, 59, 59.6), "%dh %02dm %02.0fs", "26 00 00"},   // durations never wrap
    {19, xm(1, 59.96), "%dh %04.1fm", "2 00.0"},
    {23, AngleValue(0.123456), "%.3fN", "0.123"},
    {26, AngleValue(-0.5), "%.0fN", "-1"},
    {25, AngleValue(59.5), "%cz", nullptr},                      // no key of the priority: unchanged
};

TEST(RoundFormatData, DurationsCarryAtTheirLastPrintedField) {
    for (const ElapsedCase& c : kElapsedCases) {
        SCOPED_TRACE(testing::Message() << internal::unitName(c.unit) << " " << fields(c.value) << " " << c.format);
        const ElapsedTime value(
            ScalarQuantity<AngleValue, UnitElapsedTime>(c.value, UnitElapsedTime(c.unit, internal::unitName(c.unit))));
        const FormatData<ElapsedTime> rounded = roundFormatData(FormatDataSpecifier(c.format), value);
        EXPECT_EQ(rounded.getValue().cunit<0>().getUnit(), c.unit);
        if (c.printed != nullptr) {
            EXPECT_EQ(text(rounded), c.printed);
        } else {
            EXPECT_EQ(fields(rounded.getValue().data()), fields(c.value));
        }
    }
    // Built outside the try block because a duration accepts a foreign unit when it is
    // constructed; the error is expected only from the rounding call.
    const ElapsedTime badUnit(ScalarQuantity<AngleValue, UnitElapsedTime>(AngleValue(1.0), UnitElapsedTime(7, "Deg")));
    try {
        roundFormatData(FormatDataSpecifier("%.1fN"), badUnit);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unit Deg is not in the list HMS, HM, Day, Hour, Minute, Second");
    }
}

TEST(RoundFormatData, AngleInAnotherUnitOrAlternativeFails) {
    const FormatDataSpecifier spec("%.2fN");
    try {
        // The angle is built without complaint even in a distance unit, and the rounding call
        // reports the unit together with the list of those it accepts.
        roundFormatData(spec, angle(AngleValue(1.0), 1));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Unit Km is not in the list ") +
                                             "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, "
                                             "HMS24, HMS12, HM, HM12, HM24, DM360, DM180, Hour, Hour24, Second");
    }
    // The unit alone decides which alternative is read. Unit 7 expects a decimal number and finds
    // sexagesimal fields here; unit 12 below expects fields and finds a number.
    EXPECT_THROW(roundFormatData(spec, angle(xms(1, 2, 3.0), 7)), std::bad_variant_access);
    EXPECT_THROW(roundFormatData(FormatDataSpecifier("%dd"), angle(AngleValue(1.0), 12)),
                 std::bad_variant_access);
}

TEST(RoundFormatData, Dms180QuantityCarriesIntoItsRange) {
    // Here the unit is a compile-time type instead of an identifier. The seconds round to 60.0,
    // the carry reaches 180 degrees, and the range wraps that to -180.
    const ScalarQuantity<AngleXMSRaw, DMS180> value(AngleXMSRaw(179, 59, 59.96));
    const auto rounded = roundFormatData("%dd %dm %.1fs", value);
    EXPECT_EQ(fields(AngleValue(rounded.getValue().data())), fields(xms(-180, 0, 0.0)));
}

TEST(RoundFormatData, PairRoundsEachAngleWithItsOwnList) {
    const AngleDifferencePair pair(xms(10, 29, 59.96), xms(-10, -30, 0.0), angleUnit(14), angleUnit(14));
    // One format text per angle, each with its own last field. The first rounds 59.96 seconds to
    // 60.0 and carries to 30 minutes; the second rounds at the degree, where -10 degrees -30
    // minutes is a half and goes away from zero to -11.
    const FormatDataSpecifier spec(std::vector<std::string>{"%dd %02dm %04.1fs|", "%dd"});
    const FormatData<AngleDifferencePair> rounded = roundFormatData(spec, pair);
    EXPECT_EQ(fields(rounded.getValue().first()), fields(xms(10, 30, 0.0)));
    EXPECT_EQ(fields(rounded.getValue().second()), fields(xms(-11, 0, 0.0)));
    EXPECT_EQ(text(rounded), "10 30 00.0|-11");
    // A single format text leaves the second angle without a list of its own, which is an error
    // and not a reason to reuse the first.
    EXPECT_THROW(roundFormatData(FormatDataSpecifier("%dd"), pair), std::out_of_range);
}

TEST(RoundFormatData, PositionRoundsEachCoordinateWithItsOwnList) {
    const UnitSignedDistance km{Km{}};
    const Pos lonLatDist(Pos::LonLatDist(xms(120, 30, 59.996), AngleValue(-5.04), 1.23456, angleUnit(12),
                                         angleUnit(7), km),
                         BCRF{});
    // Each text applies to the coordinate at the same position: 59.996 seconds carry to 31
    // minutes, -5.04 becomes -5.0, and the distance 1.23456 becomes 1.235.
    const FormatDataSpecifier three(std::vector<std::string>{"%dd %dm %.2fs|", "%.1fN|", "%.3fN"});
    const FormatData<Pos> rounded = roundFormatData(three, lonLatDist);
    EXPECT_EQ(text(rounded), "120 31 0.00|-5.0|1.235");
    // The result must keep the same kind of coordinates, and below the same frame, since rounding
    // rebuilds only the numbers.
    EXPECT_EQ(rounded.getValue().kind(), 1u);
    EXPECT_TRUE(rounded.getValue().frame == Frame(BCRF{}));

    const Pos cartesian(Pos::Cartesian(VectorND<double, 3>{1.25, -2.35, 1e-9}, km), GCRF{});
    EXPECT_EQ(text(roundFormatData(FormatDataSpecifier(std::vector<std::string>{"%.1fN ", "%.1fN ", "%.1fN"}),
                                   cartesian)),
              "1.3 -2.4 0.0");
    // One format text rounds the three coordinates of a cartesian position alike.
    const auto one = roundFormatData(FormatDataSpecifier("%.1fN"), cartesian).getValue();
    // Reads the stored coordinate instead of the text, which shows that the single format reached
    // the second coordinate: -2.35 scales to -23.5 and rounds away from zero to -24.
    EXPECT_EQ(std::get<Pos::Cartesian>(one.coordinates).y(), -2.4);

    // Each angle follows its own unit: 359.996 rounds to 360.00 and wraps to 0, while -0.005
    // scales to -0.5 and rounds away from zero to -0.01.
    const Pos azEl(Pos::AzEl(AngleValue(359.996), AngleValue(-0.005), angleUnit(8), angleUnit(9)), BCRF{});
    EXPECT_EQ(text(roundFormatData(FormatDataSpecifier(std::vector<std::string>{"%.2fN ", "%.2fN"}), azEl)),
              "0.00 -0.01");
    // A position needs one format text per coordinate.
    EXPECT_THROW(roundFormatData(FormatDataSpecifier("%.2fN"), azEl), std::out_of_range);
}

TEST(HandleRoundMulti, LeavesElementsWithoutTargetAndChecksTheCount) {
    TupleAngleQuantityParent<double, UnitAngle, UnitAngle> pair(AngleValue(1.26), AngleValue(2.26), angleUnit(7),
                                                                angleUnit(7));
    // Changes the pair in place, with one optional target per component in order. The empty target
    // must leave 2.26 alone while 1.26 becomes 1.3.
    handleRoundMulti(pair, {UnitPrecision{'N', 'N', 1}, std::nullopt});
    EXPECT_EQ(std::get<0>(pair.first()), 1.3);
    EXPECT_EQ(std::get<0>(pair.second()), 2.26);
    // A list shorter than the number of components is refused even when its only entry asks for no
    // rounding.
    EXPECT_THROW(handleRoundMulti(pair, {std::nullopt}), std::invalid_argument);
}

// The message must match in full, including the two spaces before an invalid identifier.
struct UnitErrorCase {
    Unit::eUnit id;
    const char* message;
};

TEST(RoundFormatData, LuminanceUnitsOutsideTheListFail) {
    const UnitErrorCase cases[] = {
        {7, "Unit Deg is not in the list NanoLambert, MPSAS"},
        {1, "Unit Km is not in the list NanoLambert, MPSAS"},
        {0, "Invalid unit identifier  0"},
        {46, "Invalid unit identifier  46"},
        {-1, "Invalid unit identifier  -1"},
        {45, "In Unit::getUnitFromId : Unknown unit '45'"},  // the unset luminance unit
    };
    const FormatDataSpecifier spec("%.2fN");
    for (const UnitErrorCase& c : cases) {
        SCOPED_TRACE(c.id);
        try {
            // The unit is given a null name, yet the expected messages say Deg and Km, so the name
            // must be found from the identifier and not read from the unit.
            roundFormatData(spec, Luminance(1.0, UnitLuminance(c.id, nullptr)));
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Exactly one of the two texts is set: the priority letters for a unit that is accepted, or the
// message for one that is refused.
struct PriorityCase {
    int kind;  // 0 angle, 1 elapsed time, 2 distance, 3 luminance
    Unit::eUnit id;
    const char* priority;  // nullptr: fails with `message`
    const char* message;
};

// Completes the angle messages of kPriorityCases, so the long list of names stands in one place
// there.
const char* const kAngleList = "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, HMS12, HM, "
                               "HM12, HM24, DM360, DM180, Hour, Hour24, Second";

// The letters run from the most significant key to the finest. The same identifier can be valid
// for one kind and refused for another: unit 23 is a duration but not an angle, and unit 17 the
// reverse.
const PriorityCase kPriorityCases[] = {
    {0, 6, "N", nullptr},     {0, 8, "N", nullptr},     {0, 12, "dims", nullptr}, {0, 14, "dims", nullptr},
    {0, 13, "dm", nullptr},   {0, 15, "dm", nullptr},   {0, 16, "hims", nullptr}, {0, 17, "hims", nullptr},
    {0, 18, "hims", nullptr}, {0, 19, "hm", nullptr},   {0, 20, "hm", nullptr},   {0, 21, "hm", nullptr},
    {0, 22, "N", nullptr},    {0, 24, "N", nullptr},    {0, 26, "N", nullptr},    {1, 16, "hims", nullptr},
    {1, 19, "hm", nullptr},   {1, 23, "N", nullptr},    {1, 24, "N", nullptr},    {1, 25, "N", nullptr},
    {1, 26, "N", nullptr},    {2, 1, "N", nullptr},     {2, 4, "N", nullptr},     {2, 5, "N", nullptr},
    {3, 39, "N", nullptr},    {3, 40, "N", nullptr},
    {0, 1, nullptr, "Unit Km is not in the list "},  // + the angle list
    {0, 23, nullptr, "Unit Day is not in the list "},
    {1, 7, nullptr, "Unit Deg is not in the list HMS, HM, Day, Hour, Minute, Second"},
    {1, 17, nullptr, "Unit HMS12 is not in the list HMS, HM, Day, Hour, Minute, Second"},
    {2, 6, nullptr, "Unit Rad is not in the list Km, AU, TenMm"},
    {0, 46, nullptr, "Invalid unit identifier  46"},
    {1, 0, nullptr, "Invalid unit identifier  0"},
};

TEST(GetUnitRoundPriority, GivesTheLettersOfEachUnitAndRefusesOthers) {
    for (const PriorityCase& c : kPriorityCases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.id);
        // Wraps the name lookup, the construction of the unit and the query, so that accepted and
        // refused rows make the same call and a throw from any of the three lands in the try block
        // below.
        auto call = [&c]() {
            const char* name = internal::unitName(c.id);
            switch (c.kind) {
            case 0:
                return getUnitRoundPriority(UnitAngle(c.id, name));
            case 1:
                return getUnitRoundPriority(UnitElapsedTime(c.id, name));
            case 2:
                return getUnitRoundPriority(UnitSignedDistance(c.id, name));
            default:
                return getUnitRoundPriority(UnitLuminance(c.id, name));
            }
        };
        if (c.priority != nullptr) {
            const std::vector<char> got = call();
            EXPECT_EQ(std::string(got.begin(), got.end()), c.priority);
            continue;
        }
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            std::string expected = c.message;
            // A trailing space marks a message that still needs the angle list. The row for
            // identifier 46 is also an angle but ends in a digit, so it is compared as written.
            if (c.kind == 0 && expected.back() == ' ')
                expected += kAngleList;
            EXPECT_EQ(e.what(), expected);
        }
    }
    // A date's letters come from its time scale type, with no unit identifier to look up.
    const std::vector<char> date = getUnitRoundPriority(TT{});
    EXPECT_EQ(std::string(date.begin(), date.end()), "YMDhms");
}

TEST(GetQuantityRoundPriority, OneListPerComponent) {
    auto str = [](const std::vector<char>& p) { return std::string(p.begin(), p.end()); };
    const QuantityRoundPriority one = getQuantityRoundPriority(angle(xms(1, 2, 3.0), 16));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(str(one[0]), "hims");
    // The two angles have different units on purpose, so that swapped or repeated lists would
    // show.
    const QuantityRoundPriority two = getQuantityRoundPriority(
        TupleAngleQuantityParent<double, UnitAngle, UnitAngle>(xm(1, 2.0), AngleValue(1.0), angleUnit(13), angleUnit(6)));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(str(two[0]), "dm");
    EXPECT_EQ(str(two[1]), "N");
    const Pos::LonLatDist triple(AngleValue(1.0), xms(1, 2, 3.0), 1.0, angleUnit(8), angleUnit(14),
                                 UnitSignedDistance(AU{}));
    const QuantityRoundPriority three = getQuantityRoundPriority(triple);
    ASSERT_EQ(three.size(), 3u);
    // Joined in order, the three lists read N, dims, N: a decimal angle, an angle in degrees,
    // minutes and seconds, and the distance.
    EXPECT_EQ(str(three[0]) + str(three[1]) + str(three[2]), "NdimsN");
    const ElapsedTime hm(ScalarQuantity<AngleValue, UnitElapsedTime>(xm(1, 2.0), UnitElapsedTime(HMRaw<19>{})));
    EXPECT_EQ(str(getQuantityRoundPriority(hm).at(0)), "hm");
    EXPECT_EQ(str(getQuantityRoundPriority(GregorianCalendarDate<TT>()).at(0)), "YMDhms");
    // Both angles are valid, so the error can come only from the third component, whose unit
    // belongs to durations.
    const Pos::LonLatDist badDistance(AngleValue(1.0), AngleValue(1.0), 1.0, angleUnit(7), angleUnit(7),
                                      UnitSignedDistance(26, "Second"));
    try {
        getQuantityRoundPriority(badDistance);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unit Second is not in the list Km, AU, TenMm");
    }
}

} // namespace
} // namespace orvel
