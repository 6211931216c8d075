#include "orvel/format/Utf8Prefix.h"

namespace orvel {

namespace {

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string utf8Prefix(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t cut = maxBytes;
    while (cut > 0 && maxBytes - cut < 3 && isUtf8Continuation(text[cut]))
        --cut;
    return text.substr(0, isUtf8Continuation(text[cut]) ? maxBytes : cut);
}

} // namespace orvel
