#include "dataprovider/TextScan.h"

namespace orvel::internal {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

char lowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t digitsEnd(std::string_view line, std::size_t at) noexcept {
    while (at < line.size() && isDigit(line[at]))
        ++at;
    return at;
}

} // namespace

bool isAsciiSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t numberEnd(std::string_view line, std::size_t at) noexcept {
    std::size_t p = at;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        ++p;
    const std::size_t digits = digitsEnd(line, p);
    if (digits == p)
        return npos;
    p = digits;
    // The optional groups are taken whenever they can be: the greedy choice of the regex.
    if (p + 1 < line.size() && line[p] == '.' && isDigit(line[p + 1]))
        p = digitsEnd(line, p + 1);
    if (p < line.size() && (line[p] == 'e' || line[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < line.size() && (line[q] == '+' || line[q] == '-'))
            ++q;
        const std::size_t exponent = digitsEnd(line, q);
        if (exponent != q)
            p = exponent;
    }
    return p;
}

int countNumbers(std::string_view line) noexcept {
    int count = 0;
    std::size_t p = 0;
    while (p < line.size()) {
        const std::size_t end = numberEnd(line, p);
        if (end == npos) {
            ++p;
            continue;
        }
        ++count;
        p = end;
    }
    return count;
}

bool isNumberLine(std::string_view line) noexcept {
    // A shorter match of a number always leaves a digit, '.', 'e' or 'E' after
    // it, never white space, so the greedy number is the only one that can
    // lead to a whole-line match: no backtracking is needed.
    std::size_t p = 0;
    bool any = false;
    for (;;) {
        const std::size_t spaces = p;
        while (p < line.size() && isAsciiSpace(line[p]))
            ++p;
        if (p == line.size())
            return any;
        if (any && p == spaces)
            return false; // a number glued to the one before it
        const std::size_t end = numberEnd(line, p);
        if (end == npos)
            return false;
        any = true;
        p = end;
    }
}

bool isBlankLine(std::string_view line) noexcept {
    for (char c : line)
        if (!isAsciiSpace(c))
            return false;
    return true;
}

std::size_t afterSpacesAndPrefixNoCase(std::string_view line, std::string_view prefix) noexcept {
    std::size_t p = 0;
    while (p < line.size() && isAsciiSpace(line[p]))
        ++p;
    if (line.size() - p < prefix.size())
        return npos;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(line[p + i]) != lowerAscii(prefix[i]))
            return npos;
    return p + prefix.size();
}

} // namespace orvel::internal
