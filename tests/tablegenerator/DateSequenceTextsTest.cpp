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

// Day and fraction come back as two doubles, so a fraction too small to survive beside a large day
// number is kept: added to 2451545, the 1e-40 of the last accepted text would vanish in a double.
// Each text also goes through matchRegexJulianDay, which has to agree with the parser on what is
// accepted.
TEST(DateTexts, JulianDays) {
    struct Case {
        const char* text;
        double day, fraction;
    };
    // Blanks around the number are dropped, and a point with no decimals after it reads as a
    // fraction of 0. Nine digits before the point still pass; the ten of "1234567890" below do
    // not.
    const Case accepted[] = {
        {"  45  ", 45, 0},
        {"45.5", 45, 0.5},
        {"0.000000001", 0, 1e-9},
        {"60.", 60, 0},
        {"999999999.25", 999999999, 0.25},
        {"2451545.0000000000000000000000000000000000000001", 2451545, 1e-40},
    };
    for (const Case& c : accepted) {
        // The outputs start at -1, which no accepted text yields, so a fraction of 0 proves that
        // the parser wrote it.
        double day = -1, fraction = -1;
        parseJulianDay(c.text, day, fraction);
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(fraction, c.fraction) << c.text;
        EXPECT_TRUE(matchRegexJulianDay(c.text)) << c.text;
    }
    // Signs, exponents, a decimal comma, the empty text and anything after the number are refused,
    // since the pattern has to cover the whole text. The long fraction is refused for its number
    // of decimals alone.
    const char* refused[] = {"1e6",  "-5",          "+5",
                             "45,5", "1234567890",  "1.00000000000000000000000000000000000000001",
                             "",     "2451545.5 TT"};
    for (const char* text : refused) {
        // Here -1 serves the other way round: it has to survive, because a refused text may not
        // leave a half-written day behind.
        double day = -1, fraction = -1;
        EXPECT_EQ(messageOf<std::runtime_error>([&] { parseJulianDay(text, day, fraction); }),
                  "'" + std::string(text) + "'  is not a valid julian day : JJJJJJJJ.JJJJJJJ");
        EXPECT_EQ(day, -1) << "outputs untouched: " << text;
        EXPECT_FALSE(matchRegexJulianDay(text)) << text;
    }
}

// The seconds stay text, because "07.", "07.125" and "" differ in ways a number would lose, and
// the count of decimals is later taken from the text.
struct Fields {
    int year, month, day, hour, minute;
    const char* seconds;
};

// EXPECT_STREQ compares the characters of the seconds, where EXPECT_EQ on two char pointers would
// compare addresses. The EXPECT forms do not stop at a mismatch, so one run reports each wrong
// field of a text.
void expectFields(const Fields& got, const Fields& want, const std::string& text) {
    EXPECT_EQ(got.year, want.year) << text;
    EXPECT_EQ(got.month, want.month) << text;
    EXPECT_EQ(got.day, want.day) << text;
    EXPECT_EQ(got.hour, want.hour) << text;
    EXPECT_EQ(got.minute, want.minute) << text;
    EXPECT_STREQ(got.seconds, want.seconds) << text;
}

// The unit given to parseDate selects the form: "GregorianDate" reads fields separated by blanks,
// the other units used here read the dashed form with a T. In the dashed form the unit is also
// repeated in the refusal message.
TEST(DateTexts, Iso8601AndSpacedDates) {
    struct Case {
        const char* unit;
        const char* text;
        Fields want;
    };
    // Matching checks the form and not the calendar, so February 31 passes. The spaced form is
    // looser still and lets month 13, day 45 and hour 99 through, while the dashed form refuses
    // hour 24 and second 60. Seconds may be empty, but the separator before them may not be
    // missing: "2024 1 1 0 0 " is read, and the same text without its last blank is refused.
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
        // Starting from "unset" tells an empty seconds text that was written from one that was
        // never touched.
        std::string s = "unset";
        GeneratorVectorDate::parseDate(StartDate{c.text, c.unit, "TT"}, y, mo, d, h, mi, s);
        expectFields({y, mo, d, h, mi, s.c_str()}, c.want, c.text);
    }
    EXPECT_TRUE(matchRegexIso8601Date("2024-01-01T12:30:"));

    // The messages carry two blanks after the closing quote: one stands in the literals of the
    // table, the other opens this string. The messages are compared whole, so losing either blank
    // fails the test.
    const std::string iso = " is not a valid date ";
    const std::string isoTail = " : YYYY-MM-DDThh:mm:ss.ssss";
    const std::string spaced = "  is not a valid gregorian date : YYYY MM DD hh mm ss.ssss";
    struct Refused {
        const char* unit;
        const char* text;
        std::string message;
    };
    // A year in the dashed form has exactly four digits, with an optional minus sign as in the
    // accepted -0044, so 12024 is refused.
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
    // The pattern sets no limit that stops these eleven digits, so the refusal comes from
    // std::stoi, as 99999999999 exceeds the int maximum of 2147483647. std::out_of_range is a
    // std::logic_error, so a handler for the std::runtime_error of the other refusals does not
    // catch it. The text "stoi" is the standard library's own and can differ between
    // implementations.
    EXPECT_EQ(messageOf<std::out_of_range>([&] {
                  GeneratorVectorDate::parseSpacedGregorianCalendarDate("2024 99999999999 1 0 0 0", y, mo, d,
                                                                        h, mi, s);
              }),
              "stoi");
}

// The offset is a signed number of seconds: 05:30 gives 5 * 3600 + 30 * 60 = 19800, and the sign
// applies to hours and minutes together. Only the number of digits is checked, not their range, so
// 99:99 is read as 362340.
TEST(DateTexts, UTCOffsets) {
    struct Case {
        const char* text;
        int seconds;
    };
    const Case accepted[] = {
        {"UTC+05:30", 19800}, {"UTC-05:30", -19800}, {"UTC+00:00", 0}, {"UTC+99:99", 99 * 3600 + 99 * 60}};
    for (const Case& c : accepted)
        EXPECT_EQ(GeneratorVectorDate::parseUTCOffset(c.text).offset, c.seconds) << c.text;
    // Unlike the date texts, an offset is not trimmed: a blank before, inside or after it refuses
    // it, as do lower case letters and a one-digit hour. Its message has a single blank after the
    // quote.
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
    // Decimals are counted from the point up to the first character that is no digit, so "30.12
    // 456" gives 2.
    const Case cases[] = {{"30", 0}, {"30.", 0}, {"30.125", 3}, {"30.12 456", 2}, {"", 0}, {"05.1234", 4}};
    for (const Case& c : cases) {
        // Each case needs its own generator, because the precision only grows: after "30.125" a
        // shared one would still report 3 for "30.12 456".
        GeneratorVectorDate generator;
        generator.computePrecisionSecond(c.seconds);
        EXPECT_EQ(generator.precisionSecond, c.decimals) << c.seconds;
    }
    // On one generator the second text, with one decimal, must not lower the 3 set by the first.
    GeneratorVectorDate generator;
    generator.computePrecisionSecond("1.123");
    generator.computePrecisionSecond("1.5");
    EXPECT_EQ(generator.precisionSecond, 3);
}

TEST(DateTexts, SecondsTextsReadAsNumbers) {
    // An empty seconds text reads 0: the sequences need a finite second.
    EXPECT_EQ(internal::readSeconds("07.125"), 7.125);
    // The parsers hand on "07." and "" as they stand, so both have to convert here.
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
    // Without the bound this would be a valid day 45 after trimming, so the refusal shows that the
    // length is checked on the raw text.
    const std::string blanks = std::string(100000, ' ') + "45";
    const std::string start64 = "'" + std::string(64, ' ') + "...' ";
    const std::string length = " (a date text holds at most 256 characters, this one 100002)";
    double day = 0, fraction = 0;
    EXPECT_EQ(messageOf<std::runtime_error>([&] { parseJulianDay(blanks, day, fraction); }),
              start64 + " is not a valid julian day : JJJJJJJJ.JJJJJJJ" + length);
    // The match function answers false for a text beyond the bound instead of throwing.
    EXPECT_FALSE(matchRegexJulianDay(blanks));
    // The 13 characters of the prefix and 99989 digits make 100002, as do the 20 and 99982 of the
    // dashed text below, so the three messages share one length suffix.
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
    // 254 blanks and two digits are exactly 256 characters, the longest text still accepted.
    EXPECT_EQ(day, 45);
}

// Regression: the quote of a long text ended after its 64th byte, inside a
// UTF-8 character when one began just before it, and the message was no longer
// valid UTF-8. The quote now ends before such a character. A text that is no
// valid UTF-8 (a lone lead byte, stray continuation bytes) was still quoted as
// it was: each byte that begins no character is now quoted as U+FFFD.
TEST(DateTexts, LongTextsAreQuotedWholeCharactersAtMost64Bytes) {
    const std::string e2 = "\xC3\xA9", e3 = "\xE2\x82\xAC", e4 = "\xF0\x9D\x84\x9E"; // é, €, a G clef
    auto repeated = [](const std::string& piece, int times) {
        std::string text;
        for (int k = 0; k < times; ++k)
            text += piece;
        return text;
    };
    // A case gives its expected quote either as a count of leading bytes or, when bytes are
    // replaced, as the full text in `replaced`; `quoted` is then ignored.
    struct Case {
        const char* label;
        std::string start; // the text is this, then blanks up to 300 bytes
        std::size_t quoted;
        std::string replaced = ""; // when not empty: the quote, instead of the first `quoted` bytes
    };
    // U+FFFD takes three bytes itself, and these count towards the 64 of the quote.
    const std::string fffd = "\xEF\xBF\xBD";
    // The quote ends before the first character that would take it past 64 bytes: 61 digits and a
    // 4-byte character would be 65, so 61 remain. The limit holds after replacement: 60 digits and
    // one U+FFFD make 63 and a second would make 66, while five replaced bytes leave room for 49
    // digits, 5 * 3 + 49 = 64.
    const Case cases[] = {
        {"ASCII only", std::string(64, '1'), 64},
        {"a 2-byte character across the cut", std::string(63, '1') + e2, 63},
        {"a 2-byte character ending at the cut", std::string(62, '1') + e2, 64},
        {"a 3-byte character, one byte before the cut", std::string(63, '1') + e3, 63},
        {"a 3-byte character, two bytes before the cut", std::string(62, '1') + e3, 62},
        {"a 3-byte character ending at the cut", std::string(61, '1') + e3, 64},
        {"a 4-byte character, three bytes before the cut", std::string(61, '1') + e4, 61},
        {"a 4-byte character, one byte before the cut", std::string(63, '1') + e4, 63},
        {"a 4-byte character ending at the cut", std::string(60, '1') + e4, 64},
        {"2-byte characters only", repeated(e2, 150), 64},
        {"3-byte characters only", repeated(e3, 100), 63},
        {"4-byte characters only", repeated(e4, 75), 64},
        {"stray continuation bytes are no character", std::string(60, '1') + std::string(8, '\x80'), 0,
         std::string(60, '1') + fffd},
        {"only continuation bytes", std::string(300, '\x80'), 0, repeated(fffd, 21)},
        {"a lone lead byte at byte 63", std::string(63, '1') + "\xC3" + std::string(10, '1'), 63},
        {"a lone lead byte at byte 10", std::string(10, '1') + "\xC3" + std::string(60, '1'), 0,
         std::string(10, '1') + fffd + std::string(51, '1')},
        {"an overlong form and a surrogate", "\xC0\xAF\xED\xA0\x80" + std::string(60, '1'), 0,
         repeated(fffd, 5) + std::string(49, '1')},
    };
    // The length in the message counts bytes: the 150 two-byte characters are reported as 300 too.
    const std::string length = " (a date text holds at most 256 characters, this one 300)";
    for (const Case& c : cases) {
        // Padding to 300 puts each case beyond the bound, so the long form of the quote is used. A
        // start may not exceed 300 bytes, or the unsigned subtraction would wrap to a huge count.
        const std::string text = c.start + std::string(300 - c.start.size(), ' ');
        const std::string quote =
            "'" + (c.replaced.empty() ? text.substr(0, c.quoted) : c.replaced) + "...'  is not a valid ";
        double day = 0, fraction = 0;
        EXPECT_EQ(messageOf<std::runtime_error>([&] { parseJulianDay(text, day, fraction); }),
                  quote + "julian day : JJJJJJJJ.JJJJJJJ" + length)
            << c.label;
        // The three forms quote through the same cut.
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        std::string s;
        EXPECT_EQ(
            messageOf<std::runtime_error>([&] { parseISO8601Date(text, y, mo, d, h, mi, s, "Iso8601"); }),
            quote + "date Iso8601 : YYYY-MM-DDThh:mm:ss.ssss" + length)
            << c.label;
        EXPECT_EQ(messageOf<std::runtime_error>([&] {
                      GeneratorVectorDate::parseSpacedGregorianCalendarDate(text, y, mo, d, h, mi, s);
                  }),
                  quote + "gregorian date : YYYY MM DD hh mm ss.ssss" + length)
            << c.label;
    }
}

// A short text is quoted whole, in the same valid form.
TEST(DateTexts, ShortTextsAreQuotedAsValidUtf8) {
    const std::string fffd = "\xEF\xBF\xBD";
    double day = 0, fraction = 0;
    EXPECT_EQ(messageOf<std::runtime_error>([&] {
                  // The literal is split because a hex escape takes in as many hex digits as
                  // follow: joined, \xFF12 would be read as one escape.
                  parseJulianDay("\xFF"
                                 "12\xC3",
                                 day, fraction);
              }),
              "'" + fffd + "12" + fffd + "'  is not a valid julian day : JJJJJJJJ.JJJJJJJ");
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    std::string s;
    // This text is below the bound, so the message has neither the dots nor the length suffix.
    EXPECT_EQ(messageOf<std::runtime_error>(
                  [&] { parseISO8601Date("2024-01-01\x80T00:00", y, mo, d, h, mi, s, "Iso8601"); }),
              "'2024-01-01" + fffd + "T00:00'  is not a valid date Iso8601 : YYYY-MM-DDThh:mm:ss.ssss");
    // A character cut short gives one U+FFFD for each of its bytes, here two, and not one for the
    // whole. The offset message replaces bytes by the same rule as the date messages.
    EXPECT_EQ(messageOf<std::runtime_error>([] { GeneratorVectorDate::parseUTCOffset("UTC+\xE2\x82"); }),
              "'UTC+" + fffd + fffd + "' is not a valid UTC offset : UTC+hh:mm or UTC-hh:mm");
    // Valid characters stay as they are.
    EXPECT_EQ(messageOf<std::runtime_error>([&] { parseJulianDay("\xC3\xA9", day, fraction); }),
              "'\xC3\xA9'  is not a valid julian day : JJJJJJJJ.JJJJJJJ");
}

} // namespace
} // namespace orvel::tablegenerator
