#pragma once
// Texts that a message may have to quote from a request, a configuration or a data file: bytes that are not
// UTF-8 (a 5-byte lead, 0xFF, an overlong form, a surrogate, a cut character) and a megabyte of them.

#include <cstddef>
#include <string>
#include <vector>

namespace orvel::test {

struct LabelledText {
    std::string label;
    std::string text;
};

inline std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string out;
    while (out.size() < bytes)
        out += piece;
    return out;
}

/// Each text is quoted by a message that must stay valid UTF-8 and short; those over a kilobyte must be
/// marked as cut.
inline std::vector<LabelledText> hostileTexts() {
    const std::string megabyte = "a megabyte of ";
    return {
        {"a 5-byte lead", "\xF8\x88\x80\x80\x80"},
        {"0xFF", "x\xFF"},
        {"an overlong form", "\xC0\xAF"},
        {"a surrogate", "\xED\xA0\x80"},
        {"a cut character", "\xE2\x82"},
        {megabyte + "5-byte leads", repeated("\xF8\x88\x80\x80\x80", 1 << 20)},
        {megabyte + "0xFF", repeated("\xFF", 1 << 20)},
        {megabyte + "overlong forms", repeated("\xC0\xAF", 1 << 20)},
        {megabyte + "surrogates", repeated("\xED\xA0\x80", 1 << 20)},
        {megabyte + "valid text", repeated("\xC3\xA9t\xC3\xA9", 1 << 20)},
    };
}

} // namespace orvel::test
