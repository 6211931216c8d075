// Texts quoted in messages: whole valid characters, U+FFFD for each byte that
// begins none, within a bound of bytes.

#include "orvel/format/Utf8Prefix.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel {
namespace {

// Three bytes in UTF-8, so one invalid byte grows to three in the output. The bounds count output
// bytes: 64 leaves room for 21 replacements (63 bytes), not for 22 (66).
const std::string kFffd = "\xEF\xBF\xBD";

std::string times(const std::string& piece, int count) {
    std::string text;
    for (int k = 0; k < count; ++k)
        text += piece;
    return text;
}

TEST(Utf8Prefix, QuotesWholeValidCharactersOnly) {
    // Replacement goes byte by byte, not once per broken sequence: the cut "\xE2\x82" gives two
    // U+FFFD and the three bytes of a surrogate give three.
    struct Case {
        const char* label;
        std::string text;
        std::size_t maxBytes;
        std::string quoted;
    };
    // These 63 bytes leave one free below the bound of 64. The replacement for a following lone
    // 0xC3 needs three, so the prefix ends there and the "bc" behind it is not pulled forward.
    const std::string a63(63, 'a');
    // The literals are split after \xC3 because a hex escape takes in every hex digit that
    // follows, and 'b' and 'c' are hex digits.
    const Case cases[] = {
        {"valid text within the bound", "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 10,
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {"a character that would not fit whole", "a\xF0\x9D\x84\x9E", 4, "a"},
        {"a lone lead byte at byte 63", a63 + "\xC3" + "bc", 64, a63},
        {"a lone lead byte inside the bound",
         "a\xC3"
         "bc",
         64, "a" + kFffd + "bc"},
        {"only continuation bytes", std::string(70, '\x80'), 64, times(kFffd, 21)},
        {"a character cut by the end of the text", "ab\xE2\x82", 64, "ab" + kFffd + kFffd},
        {"overlong forms", "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF", 64, times(kFffd, 11)},
        {"smallest forms that are not overlong", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", 64,
         "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80"},
        {"a surrogate", "\xED\xA0\x80", 64, times(kFffd, 3)},
        {"the last code points before the surrogates and of Unicode", "\xED\x9F\xBF\xF4\x8F\xBF\xBF", 64,
         "\xED\x9F\xBF\xF4\x8F\xBF\xBF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80", 64, times(kFffd, 6)},
        {"bytes that are never UTF-8", "\xFE\xFF", 64, times(kFffd, 2)},
        {"a replacement that would not fit", "ab\xFF", 4, "ab"},
        {"no room at all", "abc", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Prefix(c.text, c.maxBytes), c.quoted) << c.label;
        EXPECT_LE(utf8Prefix(c.text, c.maxBytes).size(), c.maxBytes) << c.label;
    }
    EXPECT_EQ(utf8Valid(std::string(70, '\x80')), times(kFffd, 70));
    // The explicit length keeps the NUL and the 'b' after it, which construction from a bare
    // literal would drop.
    EXPECT_EQ(utf8Valid(std::string("a\0b", 3)), std::string("a\0b", 3));
}

// A quoted text says when it is cut: "..." follows a start that holds at most the bound, and never a text
// whose valid form fits, however close to the bound.
TEST(Utf8Prefix, QuotedTextMarksItsCut) {
    struct Case {
        const char* label;
        std::string text;
        std::size_t maxBytes;
        std::string quoted;
    };
    // The valid form decides, not the input size: "ab\xFF" has 3 bytes but becomes 2 + 3 = 5, over
    // the bound of 4, while "a\xFF" becomes exactly 4. The mark comes on top of the bound, so a
    // bound of 0 still gives "...".
    const Case cases[] = {
        {"a text that fits", "abc", 3, "abc"},
        {"a text one byte too long", "abcd", 3, "abc..."},
        {"a replacement that makes the valid form too long", "ab\xFF", 4, "ab..."},
        {"a replacement that fits", "a\xFF", 4, "a" + kFffd},
        {"a character that would not fit whole", "ab\xE2\x82\xAC", 4, "ab..."},
        {"an empty text", "", 0, ""},
        {"no room", "a", 0, "..."},
        {"a megabyte of 5-byte leads", std::string(1 << 20, '\xF8'), 256, times(kFffd, 85) + "..."},
        {"a megabyte of valid text", times("\xC3\xA9", 1 << 19), 255, times("\xC3\xA9", 127) + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8Quoted(c.text, c.maxBytes), c.quoted) << c.label;
    // With the bound left out, kQuotedTextBytes applies; it has to stay below 300 for this text to
    // be cut.
    EXPECT_EQ(utf8Quoted(std::string(300, 'a')), std::string(kQuotedTextBytes, 'a') + kQuotedTextCut);
}

} // namespace
} // namespace orvel
