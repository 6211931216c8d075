// Messages that quote a text of an ephemeris file (a variable name, a value, a
// DAF word): whatever the file holds (bytes that are not UTF-8, a megabyte of
// them), the message is valid UTF-8 and quotes a short start, marked as cut.

#include "orvel/ephemfile/Ephemeris.h"

#include "config/HostileTexts.h"
#include "ephemfile/QuotedText.h"
#include "ephemfile/support/FileWriters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace orvel::ephemfile;
using ephemtest::Bytes;
using ephemtest::CapturedErrors;
using ephemtest::TempFile;

namespace {

// Valid UTF-8 by decoding each code point: the shortest form only, no surrogate, at most U+10FFFF. Written
// apart from the reader's quote so that the two do not share a mistake.
bool isValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        std::size_t length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
        if (length == 0 || i + length > s.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            code = code << 6 | (c & 0x3F);
        }
        const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

Bytes validSpk() {
    ephemtest::DafSpec spec;
    ephemtest::DafSegment s;
    s.target = 1000;
    s.startSec = 0;
    s.endSec = 16 * 86400.0;
    s.array = ephemtest::chebyshevArray(0, 8 * 86400.0, 2, 3, 3, [](int, int, int) { return 1.0; });
    spec.segments = {s};
    return ephemtest::writeDaf(spec);
}

// The SPK with the 8-byte word at `at` replaced by `start` then text, cut or padded with blanks.
Bytes spkWithWord(std::size_t at, const std::string& start, const std::string& text) {
    Bytes bytes = validSpk();
    const std::string word = (start + text + std::string(8, ' ')).substr(0, 8);
    std::memcpy(bytes.data() + at, word.data(), 8);
    return bytes;
}

} // namespace

TEST(EphemerisQuotedFileTexts, MessagesStayShortAndValid) {
    struct Kind {
        const char* label;
        std::function<Bytes(const std::string&)> file; // a file whose message quotes the text
        bool quotesWhole;                              // false: the file holds only a few bytes of the text
    };
    const auto kernel = [](const std::string& data) {
        const std::string text = "KPL/PCK\n\\begindata\n" + data + "\n";
        return Bytes(text.begin(), text.end());
    };
    const Kind kinds[] = {
        {"a long variable name", [&](const std::string& t) { return kernel(t + std::string(33, 'A')); },
         true},
        {"an incomplete assignment", [&](const std::string& t) { return kernel(t); }, true},
        {"a name without '='", [&](const std::string& t) { return kernel(t + " ( 1 )"); }, true},
        {"a missing value", [&](const std::string& t) { return kernel(t + " ="); }, true},
        {"values not closed", [&](const std::string& t) { return kernel(t + " = ( 1"); }, true},
        {"a string not closed", [&](const std::string& t) { return kernel(t + " = ( 'open"); }, true},
        {"a value expected", [&](const std::string& t) { return kernel(t + " = ="); }, true},
        {"a number", [&](const std::string& t) { return kernel("A = ( 1 " + t + " )"); }, true},
        {"a date", [&](const std::string& t) { return kernel("A = @" + t); }, true},
        {"a DAF format word", [](const std::string& t) { return spkWithWord(88, "", t); }, false},
        {"a VAX format word", [](const std::string& t) { return spkWithWord(88, "VAX-", t); }, false},
        {"a DAF kind", [](const std::string& t) { return spkWithWord(0, "DAF/", t); }, false},
    };
    const auto messageOf = [](const Bytes& bytes) {
        TempFile file("quoted.bin", bytes);
        CapturedErrors errors;
        EXPECT_FALSE(Ephemeris::open({file.path()}));
        return errors.messages().size() == 1 ? errors.last() : std::string("not one message");
    };
    const std::vector<orvel::test::LabelledText> texts = orvel::test::hostileTexts();
    for (const Kind& kind : kinds) {
        const std::size_t ownBytes = messageOf(kind.file("x")).size();
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(kind.label) + ", " + text.label);
            const std::string message = messageOf(kind.file(text.text));
            EXPECT_NE(message, "not one message");
            EXPECT_TRUE(isValidUtf8(message)) << "the message is not valid UTF-8";
            EXPECT_LT(message.size(), ownBytes + 1024u) << message;
            if (kind.quotesWhole && text.text.size() > 1000) {
                EXPECT_NE(message.find("...'"), std::string::npos) << "the cut is not marked: " << message;
            }
        }
    }
}

// The quote keeps a valid text of up to 256 bytes whole, cuts only between characters, and puts U+FFFD for
// each byte that begins no character.
TEST(EphemerisQuotedFileTexts, QuoteKeepsWholeCharacters) {
    const std::string e = "\xC3\xA9"; // é, 2 bytes
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string want;
    } cases[] = {
        {"", ""},
        {"BODY399_RADII", "BODY399_RADII"},
        {std::string(256, 'a'), std::string(256, 'a')},
        {std::string(257, 'a'), std::string(256, 'a') + "..."},
        {std::string(255, 'a') + e, std::string(255, 'a') + "..."},
        {std::string(254, 'a') + e, std::string(254, 'a') + e},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // U+1F600
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}, // U+10FFFF
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"\xE0\x80\xAF", fffd + fffd + fffd},
        {"\xF0\x8F\xBF\xBF", fffd + fffd + fffd + fffd},
        {"\xED\x9F\xBF", "\xED\x9F\xBF"}, // U+D7FF, the last before the surrogates
        {"\xED\xA0\x80", fffd + fffd + fffd},
        {"a\xC3", "a" + fffd},
        {"\x80z", fffd + "z"},
        {std::string(254, 'a') + "\xFF", std::string(254, 'a') + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orvel::ephemfile::internal::quotedText(c.text), c.want) << c.text;
}
