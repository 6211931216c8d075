#include "QuotedText.h"

namespace orvel::ephemfile::internal {
namespace {

// The length of the valid UTF-8 character at the start of s, 0 when none begins there. The range of the
// second byte rules out the overlong forms, the surrogates and the code points past U+10FFFF.
std::size_t validCharacter(std::string_view s) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < secondLow || byte(1) > secondHigh)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string quotedText(std::string_view text) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD
    std::string out;
    while (!text.empty()) {
        const std::size_t length = validCharacter(text);
        const std::string_view piece = length != 0 ? text.substr(0, length) : replacement;
        if (out.size() + piece.size() > kQuotedBytes)
            return out + "...";
        out += piece;
        text.remove_prefix(length != 0 ? length : 1);
    }
    return out;
}

} // namespace orvel::ephemfile::internal
