// Angle texts: the accept/refuse table of every kind with exact values and
// messages, the sexagesimal splitters at their limits, and the small string
// utilities. Values are exact (parsed decimal texts), so equality is exact.

#include "orvel/format/ParseData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace orvel {
namespace {

// The exception class a refused text must raise. Runtime stands for the parser's own checks; the
// other two are what std::stod and std::stoi throw for a text that is no number or a number too
// large, which is why their expected messages are just "stod" and "stoi".
enum class Error { None, Runtime, InvalidArgument, OutOfRange };

// The value expected: a decimal, an (units, minutes, seconds) or an (units, minutes) value.
struct XMS { int u; int m; double s; };
// With no seconds field, the fraction belongs to the minutes, so these are a double here and an
// int in XMS.
struct XM { int u; double m; };
using Expected = std::variant<double, XMS, XM>;

// One row of the table. The alternative held by value also says which representation the parsed
// angle must have, so a right number stored in the wrong form fails too. Refused rows fill value
// and unit with placeholders that are not looked at.
struct Case {
    const char* kind;
    std::string text;
    Error error;
    Expected value;        // when error is None
    Unit::eUnit unit;      // when error is None
    std::string message;   // when error is not None
};

// The table is a local static, built on the first call and kept until the program ends, so the
// returned reference stays valid and no work is done during static initialisation.
const std::vector<Case>& cases() {
    using E = Error;
    // Upper bounds are accepted but nothing beyond them: Deg360 turns 360 into 0, Deg180 turns 180
    // into -180, and Hour24 keeps 24. With minutes or seconds the whole angle counts, so "180 0 0"
    // passes and "180 0 1" does not. The sign applies to every field: "-12 30 15.5" is stored as
    // -12, -30, -15.5. A leading blank is accepted and a trailing one refused. The smallest int is
    // written -2147483647 - 1 because the literal 2147483648 does not fit an int.
    static const std::vector<Case> table = {
        // Numbers.
        {"Degree", "12.5", E::None, 12.5, Unit::Id::Deg, ""},
        {"Degree", " 12.5", E::None, 12.5, Unit::Id::Deg, ""},
        {"Degree", "12.5 ", E::Runtime, 0.0, 0, "The angle 12.5  should be a floating-point number"},
        {"Degree", "-1e3", E::None, -1000.0, Unit::Id::Deg, ""},
        {"Degree", "abc", E::InvalidArgument, 0.0, 0, "stod"},
        {"Degree", "", E::InvalidArgument, 0.0, 0, "stod"},
        {"Degree", "1e999", E::OutOfRange, 0.0, 0, "stod"},
        {"Degree", "1,5", E::Runtime, 0.0, 0,
         "The angle 1,5 uses a decimal comma: write the decimal part after a point"},
        {"Arcminute", "30.25", E::None, 30.25, Unit::Id::Arcmin, ""},
        {"Arcsecond", "-0.5", E::None, -0.5, Unit::Id::Arcsec, ""},
        {"Hour", "25.5", E::None, 25.5, Unit::Id::Hour, ""},
        {"Deg360", "360", E::None, 0.0, Unit::Id::Deg360, ""},
        {"Deg360", "0", E::None, 0.0, Unit::Id::Deg360, ""},
        {"Deg360", "359.5", E::None, 359.5, Unit::Id::Deg360, ""},
        {"Deg360", "360.5", E::Runtime, 0.0, 0, "The angle 360.5 should be in a limited set [0, 360["},
        {"Deg360", "-1", E::Runtime, 0.0, 0, "The angle -1 should be in a limited set [0, 360["},
        {"Deg360", "nan", E::Runtime, 0.0, 0, "The angle nan should be in a limited set [0, 360["},
        {"Deg180", "180", E::None, -180.0, Unit::Id::Deg180, ""},
        {"Deg180", "-180", E::None, -180.0, Unit::Id::Deg180, ""},
        {"Deg180", "180.1", E::Runtime, 0.0, 0, "The angle 180.1 should be in a limited set [-180, 180["},
        {"Hour24", "24", E::None, 24.0, Unit::Id::Hour24, ""},
        {"Hour24", "24.01", E::Runtime, 0.0, 0, "The angle (24.01) should be in a limited set ([0, 24])"},
        // Degrees, minutes, seconds.
        {"DMS180", "-12 30 15.5", E::None, XMS{-12, -30, -15.5}, Unit::Id::DMS180, ""},
        {"DMS180", "- 12 30 15.5", E::None, XMS{-12, -30, -15.5}, Unit::Id::DMS180, ""},
        {"DMS180", "+12 30 15.", E::None, XMS{12, 30, 15.0}, Unit::Id::DMS180, ""},
        {"DMS180", "12  30 15.5", E::Runtime, 0.0, 0,
         "The angle 12  30 15.5 int,int,double 12  30 15.5 is not in a valid format"},
        {"DMS180", "12 30 .5", E::Runtime, 0.0, 0,
         "The angle 12 30 .5 int,int,double 12 30 .5 is not in a valid format"},
        {"DMS180", "12 30 15,5", E::Runtime, 0.0, 0,
         "The angle 12 30 15,5 uses a decimal comma: write the decimal part after a point"},
        {"DMS180", "180 0 0", E::None, XMS{180, 0, 0.0}, Unit::Id::DMS180, ""},
        {"DMS180", "-180 0 0", E::None, XMS{-180, 0, 0.0}, Unit::Id::DMS180, ""},
        {"DMS180", "180 0 1", E::Runtime, 0.0, 0,
         "The angle (180 0 1) should be in a limited set ([-180, 180[, [0, 60[, [0, 60[)"},
        {"DMS180", "-180 30 0", E::Runtime, 0.0, 0,
         "The angle (-180 30 0) should be in a limited set ([-180, 180[, [0, 60[, [0, 60[)"},
        {"DMS180", "10 61 0", E::Runtime, 0.0, 0,
         "The angle (10 61 0) should be in a limited set ([-180, 180[, [0, 60[, [0, 60[)"},
        {"DMS180", "10 0 60.5", E::Runtime, 0.0, 0,
         "The angle (10 0 60.5) should be in a limited set ([-180, 180[, [0, 60[, [0, 60[)"},
        {"DMS180", "99999999999 0 0", E::OutOfRange, 0.0, 0, "stoi"},
        {"DMS360", "-0 30 0", E::Runtime, 0.0, 0,
         "The angle (-0 30 0) should be in a limited set ([0, 360[, [0, 60[, [0, 60[)"},
        {"HMS24", "-1 0 0", E::Runtime, 0.0, 0,
         "The angle (-1 0 0) should be in a limited set ([0, 24[, [0, 60[, [0, 60[)"},
        {"HMS24", "23 59 59.25", E::None, XMS{23, 59, 59.25}, Unit::Id::HMS24, ""},
        {"HMS12", "12 0 0", E::None, XMS{12, 0, 0.0}, Unit::Id::HMS12, ""},
        {"HMS12", "12 0 0.5", E::Runtime, 0.0, 0,
         "The angle (12 0 0.5) should be in a limited set ([0, 12[, [0, 60[, [0, 60[)"},
        // The whole part of the smallest int: accepted at the lower bound, with no
        // undefined absolute value on the way.
        {"HMS", "-2147483648 0 0", E::None, XMS{-2147483647 - 1, 0, 0.0}, Unit::Id::HMS, ""},
        {"HMS", "-2147483648 0 1", E::Runtime, 0.0, 0,
         "The angle (-2147483648 0 1) should be in a limited set ([-2147483648, 2147483647[, [0, 60[, [0, 60[)"},
        {"HMS", "2147483648 0 0", E::OutOfRange, 0.0, 0, "stoi"},
        {"HMS", "-5 6 7.5", E::None, XMS{-5, -6, -7.5}, Unit::Id::HMS, ""},
        // Degrees or hours and minutes.
        {"DM180", "45 30.5", E::None, XM{45, 30.5}, Unit::Id::DM180, ""},
        {"DM180", "45 30.5 0", E::Runtime, 0.0, 0, "The angle 45 30.5 0 int,double is not in a valid format"},
        {"DM180", "-180 0.5", E::Runtime, 0.0, 0,
         "The angle (-180 0.5) should be in a limited set ([-180, 180[0, 60[)"},
        {"DM360", "359 60", E::None, XM{359, 60.0}, Unit::Id::DM360, ""},
        {"DM360", "-1 0", E::Runtime, 0.0, 0, "The angle (-1 0) should be in a limited set ([0, 360[0, 60[)"},
        {"HM", "-2147483648 0", E::None, XM{-2147483647 - 1, 0.0}, Unit::Id::HM, ""},
        {"HM12", "11 59.5", E::None, XM{11, 59.5}, Unit::Id::HM12, ""},
        {"HM24", "24 0", E::None, XM{24, 0.0}, Unit::Id::HM24, ""},
        {"HM24", "24 0.1", E::Runtime, 0.0, 0, "The angle (24 0.1) should be in a limited set ([0, 24[0, 60[)"},
        // Kind names are exact.
        {"degree", "1", E::Runtime, 0.0, 0, "ParseData : Unkown type degree"},
        {"Deg", "1", E::Runtime, 0.0, 0, "ParseData : Unkown type Deg"},
    };
    return table;
}

std::string describe(const Case& c) {
    return std::string(c.kind) + " '" + c.text + "'";
}

TEST(ParseData, AcceptsAndRefusesEachKind) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(describe(c));
        // A known value of 7 degrees, so that the check after a refusal can tell whether the
        // parser touched the angle.
        Angle angle = makeAngle(7.0, Unit::Id::Deg);
        if (c.error != Error::None) {
            try {
                ParseData::parseData(c.kind, c.text, angle);
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(c.error, Error::InvalidArgument);
                EXPECT_EQ(e.what(), c.message);
            } catch (const std::out_of_range& e) {
                EXPECT_EQ(c.error, Error::OutOfRange);
                EXPECT_EQ(e.what(), c.message);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(c.error, Error::Runtime);
                EXPECT_EQ(e.what(), c.message);
            }
            // A failure stores nothing.
            EXPECT_EQ(angle.cunit<0>().getUnit(), Unit::Id::Deg);
            EXPECT_EQ(std::get<double>(angle.data()), 7.0);
            continue;
        }
        // An ASSERT, because the value checks below make no sense after a refusal. It ends the
        // whole test, so the rows after the failing one are not run.
        ASSERT_NO_THROW(ParseData::parseData(c.kind, c.text, angle));
        EXPECT_EQ(angle.cunit<0>().getUnit(), c.unit);
        const AngleValue& v = angle.data();
        // The expected alternative selects the branch. Each branch first asserts that the angle
        // holds the same form, since std::get on another alternative would throw instead of
        // reporting a plain failure.
        if (const double* d = std::get_if<double>(&c.value)) {
            ASSERT_TRUE(std::holds_alternative<double>(v));
            EXPECT_EQ(std::get<double>(v), *d);
        } else if (const XMS* x = std::get_if<XMS>(&c.value)) {
            ASSERT_TRUE(std::holds_alternative<AngleXMSRaw>(v));
            const auto& a = std::get<AngleXMSRaw>(v);
            EXPECT_EQ(a.units, x->u);
            EXPECT_EQ(a.minutes, x->m);
            EXPECT_EQ(a.seconds, x->s);
        } else {
            const XM& xm = std::get<XM>(c.value);
            ASSERT_TRUE(std::holds_alternative<AngleXMRaw>(v));
            const auto& a = std::get<AngleXMRaw>(v);
            EXPECT_EQ(a.units, xm.u);
            EXPECT_EQ(a.minutes, xm.m);
        }
    }
}

TEST(ParseData, SignOfNegativeZeroCarriesIntoEveryField) {
    // The minus sign of "-0 30 0" makes the minutes negative where the range allows it.
    const Angle a = ParseData::parseDataAngle("DMS180", "-0 30 0");
    const auto& x = std::get<AngleXMSRaw>(a.data());
    // An int has no negative zero, so the sign of "-0" is lost in this field and can only show in
    // the minutes and seconds.
    EXPECT_EQ(x.units, 0);
    EXPECT_EQ(x.minutes, -30);
    // The seconds are -0.0, which compares equal to 0.0; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(x.seconds));
}

TEST(ParseData, DMS360IsMadeAsDMS180AndConverted) {
    // 359 59 60 passes the check (60 seconds accepted); it is 360 degrees, which the
    // conversion into DMS360 wraps to 0 0 0.
    const auto q = ParseData::parseDMS360("359 59 60");
    EXPECT_EQ(q.data().units, 0);
    EXPECT_EQ(q.data().minutes, 0);
    EXPECT_EQ(q.data().seconds, 0.0);
    // An angle well inside the range must come through the same conversion unchanged, down to the
    // exact 15.5 seconds.
    const auto r = ParseData::parseDMS360("12 30 15.5");
    EXPECT_EQ(r.data().units, 12);
    EXPECT_EQ(r.data().minutes, 30);
    EXPECT_EQ(r.data().seconds, 15.5);
}

TEST(ParseData, DefaultAngleBeforeParsing) {
    // parseDataAngle returns the angle instead of filling one in, so the unit here can only come
    // from the kind "Degree".
    EXPECT_EQ(ParseData::parseDataAngle("Degree", "1.25").cunit<0>().getUnit(), Unit::Id::Deg);
}

TEST(ParseData, SplittersReturnSignWholeAndFields) {
    // The sign and the magnitude are returned apart. The magnitude of the smallest 32-bit int,
    // 2147483648, does not fit that type, so the whole part needs a wider one; the range check
    // comes later, in the parser of each kind.
    const auto [s, w, m, sec] = ParseData::parseIntIntDouble("-2147483648 1 2.5");
    EXPECT_EQ(s, -1);
    EXPECT_EQ(w, 2147483648LL);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(sec, 2.5);
    // Leading blanks are skipped, and a text without a sign gives 1.
    const auto [s2, w2, m2] = ParseData::parseIntDouble("  7 8.25");
    EXPECT_EQ(s2, 1);
    EXPECT_EQ(w2, 7);
    EXPECT_EQ(m2, 8.25);
    // One white space of any kind separates the fields.
    EXPECT_NO_THROW(ParseData::parseIntIntDouble("1\t2\t3"));
}

TEST(ParseData, FindReturnsGroupsOfEveryMatchWithoutBlanks) {
    // The groups of all matches are returned in one flat list and the whole match is left out: "1
    // 2" and "3 4" with two groups each give four strings.
    EXPECT_EQ(ParseData::find("a 1 2b 3 4", R"(([0-9]) ([0-9]))"),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    // The first group matches the blank before 12 together with the sign, and the blanks are then
    // erased, giving "-12". The optional group that took no part still adds an empty string, so
    // each match contributes as many entries as the pattern has groups.
    EXPECT_EQ(ParseData::find("x- 12 y", R"(([+-]?\s*\d+)(z)?)"), (std::vector<std::string>{"-12", ""}));
    EXPECT_TRUE(ParseData::find("none", R"((\d))").empty());
}

TEST(ParseData, FindMatchesTheSexagesimalFormsOfAngleTexts) {
    // The anchors make the pattern cover the whole text. Blanks may follow the sign, but exactly
    // one white space separates the fields. The seconds need a digit before the point, so "15."
    // matches and ".5" does not.
    const char* const intIntDouble = R"(^([+-]?\s*?\d+)\s(\d+)\s([0-9]+\.?[0-9]*)$)";
    const char* const intDouble = R"(^([+-]?\s*?\d+)\s([0-9]+\.?[0-9]*)$)";
    EXPECT_EQ(ParseData::find("- 12 30 15.5", intIntDouble), (std::vector<std::string>{"-12", "30", "15.5"}));
    EXPECT_EQ(ParseData::find("45 30.5", intDouble), (std::vector<std::string>{"45", "30.5"}));
    // The anchor at the end leaves no place for a third field, so nothing matches and the list is
    // empty rather than holding the first two fields.
    EXPECT_TRUE(ParseData::find("45 30.5 0", intDouble).empty());
}

// Regression: a long text or pattern ended the process in the regex matcher's
// recursion; both are refused before matching, and the message says by how much.
TEST(ParseData, FindRefusesATextOrPatternLongerThanItsBound) {
    // The bound itself is still allowed: a text of exactly kMaxFindLength characters is matched.
    // The count 2 is the outer and the inner group of one single match.
    const std::string atBound(ParseData::kMaxFindLength, '7');
    EXPECT_EQ(ParseData::find(atBound, R"(((1|2|3|4|5|6|7|8|9|0)+))").size(), 2u);

    std::string alternation = "(";
    // Adds "1" once and "|1" 4999 times. With the two parentheses that is 1 + 1 + 9998 + 1 = 10001
    // characters, the number in the message below.
    for (int i = 0; i < 5000; ++i)
        alternation += i == 0 ? "1" : "|1";
    alternation += ")";
    // 257 is the first length over the bound of 256. In the last row the text is only two
    // characters long, so the refusal can come only from the pattern's own check.
    const struct {
        std::string text, pattern, message;
    } cases[] = {
        {std::string(100000, '1'), R"((\d+))",
         "ParseData::find : the text holds 100000 characters, more than the 256 it may hold"},
        {std::string(257, '1'), R"(((1|2)*))",
         "ParseData::find : the text holds 257 characters, more than the 256 it may hold"},
        {"11", alternation, "ParseData::find : the pattern holds 10001 characters, more than the 256 it may hold"},
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped because only the exception matters. A class other than
            // std::length_error is not caught here and fails the test.
            ParseData::find(c.text, c.pattern);
            ADD_FAILURE() << "no error for a text of " << c.text.size() << " characters";
        } catch (const std::length_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(StringNumbers, IsDigitToStringAndEraseAll) {
    using internal::stringnumbers::isDigit;
    // An empty text does not count as digits, although it holds no character that is not one. A
    // sign is refused too, so isDigit accepts unsigned whole numbers only.
    EXPECT_FALSE(isDigit(""));
    EXPECT_TRUE(isDigit("0123"));
    EXPECT_FALSE(isDigit("12a"));
    EXPECT_FALSE(isDigit("-1"));
    // Every blank goes, including both of the double one, and the order of the other characters is
    // kept.
    EXPECT_EQ(eraseAll("1 2  3", ' '), "123");
    // The second argument is the number of decimals, filled up with zeros: 1.5 with 3 gives
    // "1.500".
    EXPECT_EQ(internal::stringnumbers::toString(1.5, 3), "1.500");
}

} // namespace
} // namespace orvel
