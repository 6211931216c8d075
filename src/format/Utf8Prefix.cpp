#include "orvel/format/Utf8Prefix.h"

namespace orvel {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::size_t kReplacementBytes = sizeof kReplacement - 1;

bool inRange(std::string_view text, std::size_t at, unsigned char low, unsigned char high) {
    if (at >= text.size())
        return false;
    const unsigned char c = static_cast<unsigned char>(text[at]);
    return c >= low && c <= high;
}

// The bytes of the valid character that begins at text[at], 0 when none does. The second byte's range
// excludes the overlong forms, the surrogates and the code points past U+10FFFF (RFC 3629, section 4).
std::size_t characterBytes(std::string_view text, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (!inRange(text, at + 1, low, high))
        return 0;
    for (std::size_t k = 2; k < bytes; ++k)
        if (!inRange(text, at + k, 0x80, 0xBF))
            return 0;
    return bytes;
}

// The valid form of text up to maxBytes bytes into out; returns whether the whole text fitted.
bool appendPrefix(std::string_view text, std::size_t maxBytes, std::string& out) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t bytes = characterBytes(text, at);
        if (out.size() + (bytes != 0 ? bytes : kReplacementBytes) > maxBytes)
            return false;
        if (bytes != 0)
            out.append(text, at, bytes);
        else
            out += kReplacement;
        at += bytes != 0 ? bytes : 1;
    }
    return true;
}

} // namespace

std::string utf8Prefix(std::string_view text, std::size_t maxBytes) {
    std::string out;
    appendPrefix(text, maxBytes, out);
    return out;
}

std::string utf8Valid(std::string_view text) {
    return utf8Prefix(text, std::string::npos);
}

std::string utf8Quoted(std::string_view text, std::size_t maxBytes) {
    std::string out;
    if (!appendPrefix(text, maxBytes, out))
        out += kQuotedTextCut;
    return out;
}

} // namespace orvel
