// The format language: parsing of format strings into fields and key lists,
// the rounding target of a component, and parsing beyond the patterns' reach
// (the invalid formats and their messages are rows of the printing table).

#include "orvel/format/FormatDataSpecifier.h"
#include "orvel/format/StringList.h"

#include "search/AddressSpaceCap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

// Expected fields, in the order of FormatFlag.
struct Field {
    // Literal text before the field. Only a first field can have one, since text between two
    // fields goes to the suffix of the earlier field.
    std::string prefix;
    std::string suffix;
    // -1 when the format gives no width, which differs from an explicit width of 0 as in "%00dN".
    int width;
    int precision;
    // The character right after the conversion. A "%s" format has 's' both here and as its
    // conversion, and an empty format has 0 in both.
    char key;
    char conversion;
    bool zeroPad;
    bool plusSign;
};

// One format string with the fields and the key list expected from it. The key list pairs each key
// with its number of printed decimals, in field order and with repeats kept; a "%s" format has no
// pairs.
struct ParseCase {
    const char* format;
    std::vector<Field> fields;
    FormatKeyPrecisions keys;
};

// "%dN%s" shows the fallback: "%s" cannot stand in a row of fields, so the whole string becomes
// one text format and "%dN" turns into a literal prefix. In "%d%x" the second "%" is taken as the
// key of "%d", which leaves "x" as the suffix.
const ParseCase kParseCases[] = {
    {"%3dd %2dm %5.2fs ",
     {{"", " ", 3, -1, 'd', 'd', false, false},
      {"", " ", 2, -1, 'm', 'd', false, false},
      {"", " ", 5, 2, 's', 'f', false, false}},
     {{'d', 0}, {'m', 0}, {'s', 2}}},
    {"%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz ",
     {{"", "-", 4, -1, 'Y', 'd', true, false},
      {"", "-", 2, -1, 'M', 'd', true, false},
      {"", "T", 2, -1, 'D', 'd', true, false},
      {"", ":", 2, -1, 'h', 'd', true, false},
      {"", ":", 2, -1, 'm', 'd', true, false},
      {"", "", 5, 2, 's', 'f', true, false},
      {"", " ", -1, -1, 'z', 'c', false, false}},
     {{'Y', 0}, {'M', 0}, {'D', 0}, {'h', 0}, {'m', 0}, {'s', 2}, {'z', 6}}},
    {"    %18.8fN", {{"    ", "", 18, 8, 'N', 'f', false, false}}, {{'N', 8}}},
    {"%+4dd %2dm",
     {{"", " ", 4, -1, 'd', 'd', false, true}, {"", "", 2, -1, 'm', 'd', false, false}},
     {{'d', 0}, {'m', 0}}},
    // 0 flag without a width; width without 0 flag; 0 flag and width 0.
    {"%0.2fN", {{"", "", -1, 2, 'N', 'f', true, false}}, {{'N', 2}}},
    {"%10dN", {{"", "", 10, -1, 'N', 'd', false, false}}, {{'N', 0}}},
    {"%00dN", {{"", "", 0, -1, 'N', 'd', true, false}}, {{'N', 0}}},
    // No precision: 0 recorded for d, 6 for the others; the flag keeps -1.
    {"%fN%eN%cN",
     {{"", "", -1, -1, 'N', 'f', false, false},
      {"", "", -1, -1, 'N', 'e', false, false},
      {"", "", -1, -1, 'N', 'c', false, false}},
     {{'N', 6}, {'N', 6}, {'N', 6}}},
    // The key may be any character, "%" included.
    {"%d%x", {{"", "x", -1, -1, '%', 'd', false, false}}, {{'%', 0}}},
    {"%dN%s", {{"%dN", "", -1, -1, 's', 's', false, false}}, {}},
    {"%s", {{"", "", -1, -1, 's', 's', false, false}}, {}},
    {"<td>%s</td>", {{"<td>", "</td>", -1, -1, 's', 's', false, false}}, {}},
    {"", {{"", "", -1, -1, 0, 0, false, false}}, {{0, -1}}},
};

TEST(FormatDataSpecifier, ParsesFieldsAndKeyLists) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.format);
        const FormatDataSpecifier spec(c.format);
        ASSERT_EQ(spec.size(), 1u);
        const std::vector<FormatFlag>& flags = spec.getFlags(0);
        // Fatal on a mismatch, because the loop below indexes the expected fields with the parsed
        // count.
        ASSERT_EQ(flags.size(), c.fields.size());
        for (std::size_t i = 0; i < flags.size(); ++i) {
            SCOPED_TRACE(i);
            const Field& f = c.fields[i];
            EXPECT_EQ(flags[i].prefix, f.prefix);
            EXPECT_EQ(flags[i].suffix, f.suffix);
            EXPECT_EQ(flags[i].width, f.width);
            EXPECT_EQ(flags[i].precision, f.precision);
            EXPECT_EQ(flags[i].key, f.key);
            EXPECT_EQ(flags[i].conversion, f.conversion);
            EXPECT_EQ(flags[i].zeroPad, f.zeroPad);
            EXPECT_EQ(flags[i].plusSign, f.plusSign);
        }
        EXPECT_EQ(spec.getKeyPrecisions(0), c.keys);
    }
}

TEST(FormatDataSpecifier, FormatTextRunsFromTheFieldToTheEnd) {
    const FormatDataSpecifier spec("%3dd %2dx %5.2fs");
    const std::vector<FormatFlag>& flags = spec.getFlags(0);
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0].formatText, "%3dd %2dx %5.2fs");
    EXPECT_EQ(flags[1].formatText, "%2dx %5.2fs");
    EXPECT_EQ(flags[2].formatText, "%5.2fs");
    // Text before the first field belongs to that field's formatText, so here it covers the whole
    // string.
    EXPECT_EQ(FormatDataSpecifier("ab%s").getFlags(0)[0].formatText, "ab%s");
}

TEST(FormatDataSpecifier, ParsesOneListPerStringAndChecksIndexes) {
    // The empty string in the middle still takes an index, so "%30.16fN" stays at 2. An empty
    // vector, by contrast, gives no list at all.
    const FormatDataSpecifier spec(std::vector<std::string>{"%3dd %2dm", "", "%30.16fN"});
    ASSERT_EQ(spec.size(), 3u);
    EXPECT_EQ(spec.getFlags(0).size(), 2u);
    EXPECT_TRUE(spec.getFlags(1)[0].isEmpty());
    EXPECT_EQ(spec.getKeyPrecisions(2), (FormatKeyPrecisions{{'N', 16}}));
    EXPECT_THROW(spec.getFlags(3), std::out_of_range);
    EXPECT_THROW(spec.getKeyPrecisions(3), std::out_of_range);
    // A negative index is refused with the same exception as one past the end.
    EXPECT_THROW(spec.getFlags(-1), std::out_of_range);
    EXPECT_EQ(FormatDataSpecifier(std::vector<std::string>{}).size(), 0u);
}

TEST(FormatDataSpecifier, FromFlagsHoldsOneListAndNoKeys) {
    const FormatDataSpecifier parsed("%3dd %2dm");
    const FormatDataSpecifier spec = FormatDataSpecifier::fromFlags(parsed.getFlags(0));
    ASSERT_EQ(spec.size(), 1u);
    EXPECT_EQ(spec.getFlags(0).size(), 2u);
    // After fromFlags the two lists differ in length: size() is 1 while keyPrecisions() has no
    // entry.
    EXPECT_TRUE(spec.keyPrecisions().empty());
}

// Regression: a million-digit width came out as the bare "stoi"; the message now
// names the field, its number and the format string.
TEST(FormatDataSpecifier, WidthOrPrecisionBeyondIntIsOutOfRange) {
    // One '%' and a million digits. The expected message quotes only the first 20 digits and the
    // first 256 characters of the format, so it stays short for any input.
    const std::string million = "%" + std::string(1000000, '7') + "dN";
    const struct {
        std::string format, message;
    } cases[] = {
        {"%99999999999dN",
         "FormatData: the width 99999999999 (11 digits) of field 1 is larger than 2147483647 "
         "in the format string '%99999999999dN'"},
        {"%2dh %.2147483648fN", "FormatData: the precision 2147483648 (10 digits) of field 2 is larger than "
                                "2147483647 in the format string '%2dh %.2147483648fN'"},
        {million, "FormatData: the width 77777777777777777777... (1000000 digits) of field 1 is larger than "
                  "2147483647 in the format string '" +
                      million.substr(0, 256) + "...'"},
    };
    for (const auto& c : cases) {
        try {
            FormatDataSpecifier spec(c.format.c_str());
            ADD_FAILURE() << "no error for " << c.format.substr(0, 40);
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The largest int itself is still accepted.
    EXPECT_EQ(FormatDataSpecifier("%2147483647dN").getFlags(0)[0].width, 2147483647);
    // The limit applies to the value and not to the digit count: these are more digits than
    // 2147483647 has, yet the precision is 2.
    EXPECT_EQ(FormatDataSpecifier("%.0000000000002fN").getFlags(0)[0].precision, 2);
}

TEST(FormatDataSpecifier, NullFormatIsRefusedAsByStdString) {
    // The cast selects the const char* constructor. libstdc++ throws std::logic_error when a
    // std::string is built from a null pointer; the C++ standard itself promises no exception
    // there, so the expectation depends on that library.
    EXPECT_THROW(FormatDataSpecifier(static_cast<const char*>(nullptr)), std::logic_error);
}

TEST(FormatDataSpecifier, WholeStringPatternNeedsOnlyFields) {
    EXPECT_TRUE(std::regex_match("%3dd %2dm", FormatDataSpecifier::isValidFormat()));
    EXPECT_FALSE(std::regex_match("%3dd %2dm%", FormatDataSpecifier::isValidFormat()));
    // The pattern needs at least one field, although the class accepts an empty string as one
    // empty flag.
    EXPECT_FALSE(std::regex_match("", FormatDataSpecifier::isValidFormat()));
    std::cmatch m;
    ASSERT_TRUE(std::regex_search("ab%+05.3fNcd", m, FormatDataSpecifier::singleFormat()));
    // The whole match and eight groups: prefix, plus sign, zero flag, width, precision,
    // conversion, key and suffix. ParserAgreesWithThePatterns below reads the groups by these
    // numbers.
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[1].str(), "ab");
    EXPECT_EQ(m[2].str(), "+");
    EXPECT_EQ(m[3].str(), "0");
    EXPECT_EQ(m[4].str(), "5");
    EXPECT_EQ(m[5].str(), "3");
    EXPECT_EQ(m[6].str(), "f");
    EXPECT_EQ(m[7].str(), "N");
    EXPECT_EQ(m[8].str(), "cd");
}

struct PrecisionCase {
    // The candidate keys, one character each, from the most to the least significant.
    const char* priority;
    const char* format;
    bool found;
    char most;
    char least;
    // Decimals printed for the least significant key found, which is where rounding has to take
    // place.
    int precision;
};

// In "%2dm %2dd" with "dims" the field order is m, d, but the priority string decides: d is the
// most significant key and m the least. Keys outside the priority string are passed over, so "%cz"
// finds nothing in "YMDhms".
const PrecisionCase kPrecisionCases[] = {
    {"dims", "%3dd %2dm %5.2fs ", true, 'd', 's', 2},
    {"YMDhms", "%4dY %2dM %2dD ", true, 'Y', 'D', 0},
    {"YMDhms", "%23.16fN ", false, 0, 0, 0},
    {"YMDhms", "%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz ", true, 'Y', 's', 2},
    {"hims", "%2dm %5.3fs %2dh", true, 'h', 's', 3}, // field order plays no part
    {"hims", "%5di %4.1fs", true, 'i', 's', 1},
    {"dims", "%2dm %2dd", true, 'd', 'm', 0},
    {"N", "%10.5fN", true, 'N', 'N', 5},
    {"N", "%fN", true, 'N', 'N', 6},
    {"N", "%.3fN %.1fN", true, 'N', 'N', 3}, // the first pair with the key
    {"YMDhms", "%4dY %2dM %02dh %02dm", true, 'Y', 'm', 0},
    {"", "%dN", false, 0, 0, 0},
    {"N", "", false, 0, 0, 0},
    {"YMDhms", "%cz", false, 0, 0, 0},
};

TEST(GetUnitPrecision, FindsMostAndLeastSignificantPrintedKeys) {
    for (const PrecisionCase& c : kPrecisionCases) {
        SCOPED_TRACE(std::string(c.priority) + " / " + c.format);
        // Copies the characters without the terminating zero, so an empty priority string gives an
        // empty vector.
        const std::vector<char> priority(c.priority, c.priority + std::char_traits<char>::length(c.priority));
        const FormatDataSpecifier spec(c.format);
        const auto target = getUnitPrecision(priority, spec.getKeyPrecisions(0));
        ASSERT_EQ(target.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(std::get<0>(*target), c.most);
            EXPECT_EQ(std::get<1>(*target), c.least);
            EXPECT_EQ(std::get<2>(*target), c.precision);
        }
    }
    // An empty key list is also what a "%s" format produces, so such a format has no rounding
    // target.
    EXPECT_FALSE(getUnitPrecision({'N'}, {}).has_value());
}

TEST(StringList, BracketsAndQuotesEveryItem) {
    // The spaces inside both brackets are written even when no item stands between them.
    EXPECT_EQ(buildStringFromVectorString({}), "[  ]");
    EXPECT_EQ(buildStringFromVectorString({"a", "b"}), "[ 'a', 'b' ]");
    EXPECT_EQ(buildStringFromVectorString({"HMS"}), "[ 'HMS' ]");
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// The parser scans by hand; the patterns are the definition. Over many short
// strings of the grammar's own characters, both must agree on the verdict and
// on every group of every field.
TEST(FormatDataSpecifier, ParserAgreesWithThePatterns) {
    // Characters with a role in the grammar, with a line break and a plain letter among them to
    // land in prefixes, keys and suffixes.
    const char alphabet[] = {'%', '+', '0', '5', '1', '.', 'd', 'e', 'f', 'c', 's', 'N', ' ', '\n', 'x'};
    // A fixed seed gives the same 20000 strings on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed]() {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined and intended here.
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped before the remainder is taken.
        return seed >> 8;
    };
    for (int n = 0; n < 20000; ++n) {
        std::string format;
        // Lengths 1 to 12. Length 0 is left out because the pattern refuses the empty string while
        // the class accepts it, which would fail the check for invalid formats below.
        const std::size_t length = 1 + next() % 12;
        for (std::size_t i = 0; i < length; ++i)
            format += alphabet[next() % sizeof alphabet];
        SCOPED_TRACE(format);
        const bool valid = std::regex_match(format, FormatDataSpecifier::isValidFormat());
        std::vector<FormatFlag> expected;
        if (valid) {
            auto begin = format.cbegin();
            std::smatch m;
            while (begin != format.cend() &&
                   std::regex_search(begin, format.cend(), m, FormatDataSpecifier::singleFormat())) {
                FormatFlag f;
                f.prefix = m[1].str();
                f.plusSign = m[2].length() > 0;
                f.zeroPad = m[3].length() > 0;
                // std::stoi cannot overflow here: of at most 12 characters, three are needed for
                // '%', the conversion and the key, leaving nine digits at most.
                f.width = m[4].length() > 0 ? std::stoi(m[4].str()) : -1;
                f.precision = m[5].length() > 0 ? std::stoi(m[5].str()) : -1;
                f.conversion = m[6].str()[0];
                f.key = m[7].str()[0];
                f.suffix = m[8].str();
                // The rest of the string from this field on. With at most 12 characters it is
                // never long enough to be cut.
                f.formatText.assign(begin, format.cend());
                expected.push_back(f);
                // The match includes the suffix, so the next search begins exactly at the
                // following field.
                begin = m[0].second;
            }
        }
        try {
            const FormatDataSpecifier spec(format.c_str());
            const std::vector<FormatFlag>& got = spec.getFlags(0);
            if (!valid) {
                // Not a row of fields: only a text format is accepted.
                ASSERT_NE(format.find("%s"), std::string::npos);
                // The whole string counts as a single text flag, even when parts of it look like
                // number fields.
                ASSERT_EQ(got.size(), 1u);
                EXPECT_EQ(got[0].conversion, 's');
                continue;
            }
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].formatText, expected[i].formatText);
                EXPECT_EQ(got[i].prefix, expected[i].prefix);
                EXPECT_EQ(got[i].suffix, expected[i].suffix);
                EXPECT_EQ(got[i].width, expected[i].width);
                EXPECT_EQ(got[i].precision, expected[i].precision);
                EXPECT_EQ(got[i].conversion, expected[i].conversion);
                EXPECT_EQ(got[i].key, expected[i].key);
                EXPECT_EQ(got[i].zeroPad, expected[i].zeroPad);
                EXPECT_EQ(got[i].plusSign, expected[i].plusSign);
            }
        } catch (const std::runtime_error& e) {
            // An exception is right only when the pattern refuses the string and it holds no "%s"
            // either. A std::out_of_range is not a std::runtime_error, so it would escape this
            // handler and fail the test.
            EXPECT_FALSE(valid) << e.what();
            EXPECT_EQ(format.find("%s"), std::string::npos);
        }
    }
}

// Every field once kept the whole rest of the string: 300 KB of "%dx" took 7.7 GB.
TEST(FormatDataSpecifier, ManySmallFieldsTakeLinearMemory) {
    // Ends at exactly 300000 bytes, that is 100000 fields of three bytes.
    std::string format;
    while (format.size() < 300000)
        format += "%dx";
    // With each formatText cut to 256 bytes and "...", the texts add up to about 26 MB, well below
    // the cap of 256 MiB. Whole tails would need gigabytes.
    const std::string outcome = test::outcomeUnderAddressSpaceCap(
        [&format] {
            if (FormatDataSpecifier(format.c_str()).getFlags(0).size() != 100000u)
                throw std::runtime_error("wrong field count");
        },
        std::size_t(256) << 20);
    EXPECT_EQ(outcome, "returned");
    // A long tail is quoted cut, a short one whole.
    const FormatDataSpecifier spec(format.c_str());
    const std::vector<FormatFlag>& flags = spec.getFlags(0);
    EXPECT_EQ(flags.front().formatText, format.substr(0, 256) + "...");
    // This field is the 86th from the end: 86 * 3 = 258 bytes remain, two more than the limit, so
    // the text is cut.
    EXPECT_EQ(flags[flags.size() - 86].formatText, format.substr(format.size() - 258, 256) + "...");
    // One field later 85 * 3 = 255 bytes remain, which fit and are quoted without dots.
    EXPECT_EQ(flags[flags.size() - 85].formatText, format.substr(format.size() - 255));
}

// The cut of a long tail once fell inside a UTF-8 character, leaving invalid
// UTF-8 in the flag's text and in the messages that quote it.
TEST(FormatDataSpecifier, LongTailsAreCutBeforeACharacterThatWouldNotFitWhole) {
    const std::string degree = "\xC2\xB0", euro = "\xE2\x82\xAC";
    struct Case {
        const char* label;
        std::string format;
        // How many bytes of the format are kept before the "...".
        std::size_t quoted;
    };
    // The limit is 256 bytes. "%d" and 253 letters make 255, so the 2-byte character would end at
    // 257 and is dropped whole. With 252 letters it ends at exactly 256 and stays, while a 3-byte
    // character would again end at 257, leaving 254.
    const Case cases[] = {
        {"a 2-byte character across the cut",
         "%d" + std::string(253, 'x') + degree + "%d" + std::string(300, 'x'), 255},
        {"a 2-byte character ending at the cut",
         "%d" + std::string(252, 'x') + degree + "%d" + std::string(300, 'x'), 256},
        {"a 3-byte character across the cut",
         "%d" + std::string(252, 'x') + euro + "%d" + std::string(300, 'x'), 254},
    };
    for (const Case& c : cases) {
        const FormatDataSpecifier spec(c.format.c_str());
        EXPECT_EQ(spec.getFlags(0).front().formatText, c.format.substr(0, c.quoted) + "...") << c.label;
    }
    // A byte that begins no character is quoted as U+FFFD, in a long tail as in a short one.
    const std::string fffd = "\xEF\xBF\xBD";
    const FormatDataSpecifier lone(("%d" + std::string(250, 'x') + "\xC3%d" + std::string(300, 'x')).c_str());
    // The limit counts the bytes written and not those read: 252 bytes, then three for the
    // replacement character, then '%' make 256.
    EXPECT_EQ(lone.getFlags(0).front().formatText, "%d" + std::string(250, 'x') + fffd + "%...");
    EXPECT_EQ(lone.getFlags(0).back().formatText, "%d" + std::string(254, 'x') + "...");
    const FormatDataSpecifier shortTail("%dN\xE2\x82");
    // The first two bytes of a 3-byte character are replaced one by one, giving two replacement
    // characters.
    EXPECT_EQ(shortTail.getFlags(0).front().formatText, "%dN" + fffd + fffd);
    try {
        // Neither a field nor a "%s", so the constructor throws. Its message goes through the same
        // replacement and remains valid UTF-8.
        FormatDataSpecifier("ab\xFF");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "FormatData: invalid format string: 'ab" + fffd + "'");
    }
}

TEST(FormatDataSpecifier, ParsesVeryLongFormatsWithoutOverflow) {
    // libstdc++ matches a regex by recursion and can exhaust the stack on input of this length, so
    // building a specifier must not run the patterns over the whole string.
    const std::string prefix(1000000, 'a');
    const FormatDataSpecifier spec((prefix + "%5.2fN" + prefix).c_str());
    ASSERT_EQ(spec.getFlags(0).size(), 1u);
    EXPECT_EQ(spec.getFlags(0)[0].prefix.size(), prefix.size());
    EXPECT_EQ(spec.getFlags(0)[0].suffix.size(), prefix.size());
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "%dN,";
    EXPECT_EQ(FormatDataSpecifier(many.c_str()).getFlags(0).size(), 5000u);
    // A long string without a field ends in the ordinary format error.
    EXPECT_THROW(FormatDataSpecifier(prefix.c_str()), std::runtime_error);
}

} // namespace
} // namespace orvel
