// Rounding at the last printed field: one table of cases for every kind of
// value (numbers, luminances, distances, angles, durations, pairs, positions
// and dates), the unit failures, and the values that must come back unchanged.

#include "orvel/format/PrintLuminance.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/RoundFormatData.h"
#include "orvel/format/RoundPriority.h"
#include "orvel/units/TimeScaleTag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename T>
std::string text(const FormatData<T>& data) {
    std::ostringstream out;
    out << data;
    return out.str();
}

UnitLuminance luminanceUnit(Unit::eUnit id) {
    return UnitLuminance(id, id == 39 ? "NanoLambert" : id == 40 ? "MPSAS" : internal::unitName(id));
}

// A plain number rounded through its kind: the printed text after rounding.
struct NumberCase {
    const char* format;
    Unit::eUnit unit;  // 39/40 a luminance, 1/4/5 a distance
    double value;
    const char* expected;
};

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
            EXPECT_EQ(rounded.getValue().getUnit().getUnit(), c.unit);
            if (c.expected == nullptr) {
                EXPECT_EQ(rounded.getValue().getValue(), c.value);
            } else if (std::string(c.format) == "%cz") {
                EXPECT_EQ(rounded.getValue().getValue(), c.value);
            } else {
                EXPECT_EQ(text(rounded), c.expected);
            }
            EXPECT_TRUE(value.getValue() == c.value || std::isnan(c.value)) << "the input is not changed";
        } else {
            const ScalarQuantity<double, UnitSignedDistance> value(
                c.value, UnitSignedDistance(c.unit, internal::unitName(c.unit)));
            const auto rounded = roundFormatData(spec, value);
            EXPECT_EQ(rounded.getValue().cunit<0>().getUnit(), c.unit);
            if (c.expected == nullptr) {
                EXPECT_EQ(rounded.getValue().data(), c.value);
            } else {
                EXPECT_EQ(text(FormatData<double>(spec, rounded.getValue().data())), c.expected);
            }
        }
    }
}

TEST(RoundFormatData, PlainDoubleIsOnlyBound) {
    EXPECT_EQ(roundFormatData("%.1fN", 0.26).getValue(), 0.26);
    EXPECT_EQ(roundFormatData(std::vector<std::string>{"%.0fN"}, 2.5).getValue(), 2.5);
    EXPECT_EQ(text(roundFormatData("%.2fN", 1.0 / 3.0)), "0.33");
    EXPECT_THROW(roundFormatData("%5.fN", 1.0), std::runtime_error);
}

TEST(RoundFormatData, FormatFromFlagsIsNeverRounded) {
    const FormatDataSpecifier parsed("%.1fN");
    const FormatDataSpecifier flagsOnly = FormatDataSpecifier::fromFlags(parsed.getFlags(0));
    const Luminance value(0.26, luminanceUnit(39));
    EXPECT_EQ(roundFormatData(flagsOnly, value).getValue().getValue(), 0.26);
}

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
            roundFormatData(spec, Luminance(1.0, UnitLuminance(c.id, nullptr)));
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

struct PriorityCase {
    int kind;  // 0 angle, 1 elapsed time, 2 distance, 3 luminance
    Unit::eUnit id;
    const char* priority;  // nullptr: fails with `message`
    const char* message;
};

const char* const kAngleList = "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, HMS12, HM, "
                               "HM12, HM24, DM360, DM180, Hour, Hour24, Second";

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
            if (c.kind == 0 && expected.back() == ' ')
                expected += kAngleList;
            EXPECT_EQ(e.what(), expected);
        }
    }
    const std::vector<char> date = getUnitRoundPriority(TT{});
    EXPECT_EQ(std::string(date.begin(), date.end()), "YMDhms");
}

} // namespace
} // namespace orvel
