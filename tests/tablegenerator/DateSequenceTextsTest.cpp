// The date texts of a request: the four patterns matched against the whole
// text (accepted fields, refused texts with their exact messages), UTC
// offsets, and the decimals of seconds a text raises the precision to.

#include "orvel/tablegenerator/dates/DateTexts.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "config/ThrowMessage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvel::tablegenerator {
namespace {

using test::messageOf;

TEST(DateTexts, JulianDays) {
    struct Case {
        const char* text;
        double day, fraction;
    };
    const Case accepted[] = {
        {"  45  ", 45, 0},
        {"45.5", 45, 0.5},
        {"0.000000001", 0, 1e-9},
        {"60.", 60, 0},
        {"999999999.25", 999999999, 0.25},
        {"2451545.0000000000000000000000000000000000000001", 2451545, 1e-40},
    };
    for (const Case& c : accepted) {
        double day = -1, fraction = -1;
        parseJulianDay(c.text, day, fraction);
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(fraction, c.fraction) << c.text;
        EXPECT_TRUE(matchRegexJulianDay(c.text)) << c.text;
    }
    const char* refused[] = {"1e6",  "-5",          "+5",
                             "45,5", "1234567890",  "1.00000000000000000000000000000000000000001",
                             "",     "2451545.5 TT"};
    for (const char* text : refused) {
        double day = -1, fraction = -1;
        EXPECT_EQ(messageOf<std::runtime_error>([&] { parseJulianDay(text, day, fraction); }),
                  "'" + std::string(text) + "'  is not a valid julian day : JJJJJJJJ.JJJJJJJ");
        EXPECT_EQ(day, -1) << "outputs untouched: " << text;
        EXPECT_FALSE(matchRegexJulianDay(text)) << text;
    }
}

struct Fields {
    int year, month, day, hour, minute;
    const char* seconds;
};

void expectFields(const Fields& got, const Fields& want, const std::string& text) {
    EXPECT_EQ(got.year, want.year) << text;
    EXPECT_EQ(got.month, want.month) << text;
    EXPECT_EQ(got.day, want.day) << text;
    EXPECT_EQ(got.hour, want.hour) << text;
    EXPECT_EQ(got.minute, want.minute) << text;
    EXPECT_STREQ(got.seconds, want.seconds) << text;
}

TEST(DateTexts, Iso8601AndSpacedDates) {
    struct Case {
        const char* unit;
        const char* text;
        Fields want;
    };
    const Case accepted[] = {
        {"Iso8601", "2024-01-01T12:30:", {2024, 1, 1, 12, 30, ""}},
        {"Iso8601", " 2024-01-01T12:30:07.125 ", {2024, 1, 1, 12, 30, "07.125"}},
        {"Iso8601", "2024-01-01T12:30:07.", {2024, 1, 1, 12, 30, "07."}},
        {"Iso8601", "2023-02-31T00:00:00", {2023, 2, 31, 0, 0, "00"}},
        {"JulianCalendarDate", "-0044-03-15T12:00:00", {-44, 3, 15, 12, 0, "00"}},
        {"GregorianDate", "2024 3 1 0 0 0", {2024, 3, 1, 0, 0, "0"}},
        {"GregorianDate", "2024 1 1 0 0 ", {2024, 1, 1, 0, 0, ""}},
        {"GregorianDate", "2024 13 45 99 0 30.", {2024, 13, 45, 99, 0, "30."}},
        {"GregorianDate", "-44 1 1 0 0 30.5", {-44, 1, 1, 0, 0, "30.5"}},
    };
    for (const Case& c : accepted) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        std::string s = "unset";
        GeneratorVectorDate::parseDate(StartDate{c.text, c.unit, "TT"}, y, mo, d, h, mi, s);
        expectFields({y, mo, d, h, mi, s.c_str()}, c.want, c.text);
    }
    EXPECT_TRUE(matchRegexIso8601Date("2024-01-01T12:30:"));

    const std::string iso = " is not a valid date ";
    const std::string isoTail = " : YYYY-MM-DDThh:mm:ss.ssss";
    const std::string spaced = "  is not a valid gregorian date : YYYY MM DD hh mm ss.ssss";
    struct Refused {
        const char* unit;
        const char* text;
        std::string message;
    };
    const Refused refused[] = {
        {"Iso8601", "2024-01-01T12:30", "'2024-01-01T12:30'  is not a valid date Iso8601" + isoTail},
        {"Iso8601", "2024-01-01", "'2024-01-01' " + iso + "Iso8601" + isoTail},
        {"Iso8601", "2024-01-01 12:30:00", "'2024-01-01 12:30:00' " + iso + "Iso8601" + isoTail},
        {"GregorianCalendarDate", "2024-01-01T24:00:00",
         "'2024-01-01T24:00:00' " + iso + "GregorianCalendarDate" + isoTail},
        {"Iso8601", "2016-12-31T23:59:60", "'2016-12-31T23:59:60' " + iso + "Iso8601" + isoTail},
        {"JulianCalendarDate", "12024-01-01T00:00:00",
         "'12024-01-01T00:00:00' " + iso + "JulianCalendarDate" + isoTail},
        {"GregorianDate", "2024 3 1 0 0", "'2024 3 1 0 0'" + spaced},
        {"GregorianDate", "2024-3-1 0 0 0", "'2024-3-1 0 0 0'" + spaced},
    };
    for (const Refused& c : refused) {
        int y = -1, mo = -1, d = -1, h = -1, mi = -1;
        std::string s = "unset";
        EXPECT_EQ(messageOf<std::runtime_error>([&] {
                      GeneratorVectorDate::parseDate(StartDate{c.text, c.unit, "TT"}, y, mo, d, h, mi, s);
                  }),
                  c.message);
        EXPECT_EQ(s, "unset") << "outputs untouched: " << c.text;
    }
    // A spaced field beyond 32 bits.
    int y, mo, d, h, mi;
    std::string s;
    EXPECT_EQ(messageOf<std::out_of_range>([&] {
                  GeneratorVectorDate::parseSpacedGregorianCalendarDate("2024 99999999999 1 0 0 0", y, mo, d,
                                                                        h, mi, s);
              }),
              "stoi");
}

TEST(DateTexts, UTCOffsets) {
    struct Case {
        const char* text;
        int seconds;
    };
    const Case accepted[] = {
        {"UTC+05:30", 19800}, {"UTC-05:30", -19800}, {"UTC+00:00", 0}, {"UTC+99:99", 99 * 3600 + 99 * 60}};
    for (const Case& c : accepted)
        EXPECT_EQ(GeneratorVectorDate::parseUTCOffset(c.text).offset, c.seconds) << c.text;
    for (const char* text :
         {"UTC+5:30", "utc+05:30", "UTC +05:30", " UTC+05:30", "UTC+05:30 ", "UTC+1", "UTC"})
        EXPECT_EQ(messageOf<std::runtime_error>([&] { GeneratorVectorDate::parseUTCOffset(text); }),
                  "'" + std::string(text) + "' is not a valid UTC offset : UTC+hh:mm or UTC-hh:mm");
}

TEST(DateTexts, PrecisionOfSecondsKeepsTheMaximum) {
    struct Case {
        const char* seconds;
        int decimals;
    };
    const Case cases[] = {{"30", 0}, {"30.", 0}, {"30.125", 3}, {"30.12 456", 2}, {"", 0}, {"05.1234", 4}};
    for (const Case& c : cases) {
        GeneratorVectorDate generator;
        generator.computePrecisionSecond(c.seconds);
        EXPECT_EQ(generator.precisionSecond, c.decimals) << c.seconds;
    }
    GeneratorVectorDate generator;
    generator.computePrecisionSecond("1.123");
    generator.computePrecisionSecond("1.5");
    EXPECT_EQ(generator.precisionSecond, 3);
}

TEST(DateTexts, SecondsTextsReadAsNumbers) {
    // An empty seconds text reads 0: the sequences need a finite second.
    EXPECT_EQ(internal::readSeconds("07.125"), 7.125);
    EXPECT_EQ(internal::readSeconds("07."), 7.0);
    EXPECT_EQ(internal::readSeconds(""), 0.0);
}

} // namespace
} // namespace orvel::tablegenerator

namespace orvel::tablegenerator {
namespace {

// Regression: a date text of 100,000 blanks or digits ended the process in
// the regex matcher's recursion; a text beyond 256 characters is refused with
// its form's message before it is matched.
TEST(DateTexts, TextsLongerThanTheBoundAreRefusedBeforeMatching) {
    const std::string blanks = std::string(100000, ' ') + "45";
    const std::string start64 = "'" + std::string(64, ' ') + "...' ";
    const std::string length = " (a date text holds at most 256 characters, this one 100002)";
    double day = 0, fraction = 0;
    EXPECT_EQ(messageOf<std::runtime_error>([&] { parseJulianDay(blanks, day, fraction); }),
              start64 + " is not a valid julian day : JJJJJJJJ.JJJJJJJ" + length);
    EXPECT_FALSE(matchRegexJulianDay(blanks));
    const std::string digits = "2024 1 1 0 0 " + std::string(99989, '1');
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    std::string s;
    EXPECT_EQ(messageOf<std::runtime_error>(
                  [&] { GeneratorVectorDate::parseSpacedGregorianCalendarDate(digits, y, mo, d, h, mi, s); }),
              "'" + digits.substr(0, 64) + "...'  is not a valid gregorian date : YYYY MM DD hh mm ss.ssss" +
                  length);
    const std::string iso = "2024-01-01T00:00:00." + std::string(99982, '5');
    EXPECT_EQ(messageOf<std::runtime_error>([&] { parseISO8601Date(iso, y, mo, d, h, mi, s, "Iso8601"); }),
              "'" + iso.substr(0, 64) + "...'  is not a valid date Iso8601 : YYYY-MM-DDThh:mm:ss.ssss" +
                  length);
    EXPECT_FALSE(matchRegexIso8601Date(iso));
    // At the bound a text is still read.
    parseJulianDay(std::string(254, ' ') + "45", day, fraction);
    EXPECT_EQ(day, 45);
}

} // namespace
} // namespace orvel::tablegenerator
