#include "orvel/format/FormatDataSpecifier.h"

#include "orvel/format/Utf8Prefix.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace orvel {

namespace {

const char* const kFieldPattern = R"(([^%]*)%(\+?)(0?)(\d*)(?:\.(\d+))?([defc])(.)([^%]*))";

// The longest tail of a format string kept in a flag's formatText. Each field
// quotes the text from its '%' to the end of the string, so whole tails would
// make memory grow with the square of the string's length (a 300 KB string of
// small fields took 7.7 GB); longer tails are cut there, before a UTF-8
// character that would not fit whole, and end with "...".
constexpr std::size_t kMaxQuotedFormat = 256;

std::string quotedTail(const std::string& format, std::size_t at) {
    return utf8Quoted(std::string_view(format).substr(at), kMaxQuotedFormat);
}

[[noreturn]] void throwInvalidFormat(const std::string& format) {
    throw std::runtime_error("FormatData: invalid format string: '" + quotedTail(format, 0) + "'");
}

// A width or a precision of a field: beyond the range of an int, the message
// names the field (counted from 1), its number (its first digits when long)
// and the format string (its tail cut as a flag's text is).
int readFieldNumber(std::string_view digits, const char* what, std::size_t field, const std::string& format) {
    // Leading zeros of a precision say nothing of its size.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const std::string_view significant = digits.substr(first);
    if (significant.size() <= 9)
        return significant.empty() ? 0 : std::stoi(std::string(significant));
    if (significant.size() == 10 && significant <= std::string_view("2147483647"))
        return std::stoi(std::string(significant));
    const std::string shown =
        digits.size() <= 20 ? std::string(digits) : std::string(digits.substr(0, 20)) + "...";
    throw std::out_of_range("FormatData: the " + std::string(what) + " " + shown + " (" +
                            std::to_string(digits.size()) + " digits) of field " + std::to_string(field) +
                            " is larger than 2147483647 in the format string '" + quotedTail(format, 0) +
                            "'");
}

// One field of the grammar, as the field pattern's groups give it.
struct FieldMatch {
    std::string_view prefix, width, precision, suffix;
    bool plus = false, zero = false;
    char conversion = 0, key = 0;
};

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Matches one field at `p`, as the field pattern does (the grammar leaves no
// choice to backtracking, so a left-to-right scan finds the same groups).
// Returns the end of the field, or nullptr when no field starts at `p`. Written
// out because the library's regular expressions recurse once per character and
// overflow the stack on long format strings.
const char* matchField(const char* p, const char* end, FieldMatch& m) {
    const char* start = p;
    while (p != end && *p != '%')
        ++p;
    if (p == end)
        return nullptr;
    m.prefix = std::string_view(start, static_cast<std::size_t>(p - start));
    ++p;
    m.plus = p != end && *p == '+';
    if (m.plus)
        ++p;
    m.zero = p != end && *p == '0';
    if (m.zero)
        ++p;
    start = p;
    while (p != end && isDigit(*p))
        ++p;
    m.width = std::string_view(start, static_cast<std::size_t>(p - start));
    m.precision = std::string_view();
    if (p != end && *p == '.' && p + 1 != end && isDigit(p[1])) {
        start = ++p;
        while (p != end && isDigit(*p))
            ++p;
        m.precision = std::string_view(start, static_cast<std::size_t>(p - start));
    }
    if (p == end || (*p != 'd' && *p != 'e' && *p != 'f' && *p != 'c'))
        return nullptr;
    m.conversion = *p++;
    if (p == end || *p == '\n' || *p == '\r')
        return nullptr;
    m.key = *p++;
    start = p;
    while (p != end && *p != '%')
        ++p;
    m.suffix = std::string_view(start, static_cast<std::size_t>(p - start));
    return p;
}

// Parses `format` as a row of fields; false (and nothing appended) when it is not one.
bool parseFields(const std::string& format, std::vector<FormatFlag>& flags, FormatKeyPrecisions& keys) {
    const char* p = format.data();
    const char* const end = p + format.size();
    std::vector<FieldMatch> matches;
    while (p != end) {
        FieldMatch m;
        p = matchField(p, end, m);
        if (p == nullptr)
            return false;
        matches.push_back(m);
    }
    if (matches.empty())
        return false;
    std::size_t at = 0;
    for (const FieldMatch& m : matches) {
        FormatFlag flag;
        flag.formatText = quotedTail(format, at);
        flag.prefix = std::string(m.prefix);
        flag.plusSign = m.plus;
        flag.zeroPad = m.zero;
        const std::size_t field = flags.size() + 1;
        if (!m.width.empty())
            flag.width = readFieldNumber(m.width, "width", field, format);
        if (!m.precision.empty())
            flag.precision = readFieldNumber(m.precision, "precision", field, format);
        flag.conversion = m.conversion;
        flag.key = m.key;
        flag.suffix = std::string(m.suffix);
        const int precision = flag.precision >= 0 ? flag.precision : (flag.conversion == 'd' ? 0 : 6);
        keys.emplace_back(flag.key, precision);
        at = static_cast<std::size_t>(m.suffix.data() + m.suffix.size() - format.data());
        flags.push_back(std::move(flag));
    }
    return true;
}

} // namespace

const std::regex& FormatDataSpecifier::singleFormat() {
    static const std::regex pattern(kFieldPattern, std::regex::ECMAScript);
    return pattern;
}

const std::regex& FormatDataSpecifier::isValidFormat() {
    static const std::regex pattern(std::string("^(?:") + kFieldPattern + ")+$", std::regex::ECMAScript);
    return pattern;
}

FormatDataSpecifier::FormatDataSpecifier(const char* format)
    : FormatDataSpecifier(std::vector<std::string>{std::string(format)}) {}

FormatDataSpecifier::FormatDataSpecifier(const std::vector<std::string>& formats) {
    // Build into locals so that a failure leaves nothing half-parsed behind.
    std::vector<std::vector<FormatFlag>> allFlags;
    std::vector<FormatKeyPrecisions> allKeys;
    allFlags.reserve(formats.size());
    allKeys.reserve(formats.size());
    for (const std::string& format : formats) {
        std::vector<FormatFlag> flags;
        FormatKeyPrecisions keys;
        if (parseFields(format, flags, keys)) {
            // a row of fields
        } else if (format.empty()) {
            flags.emplace_back();
            keys.emplace_back(char(0), -1);
        } else {
            // A text format: only the first string of the list may hold it, and alone.
            const std::string& first = formats.front();
            const std::size_t at = first.find("%s");
            if (at == std::string::npos)
                throwInvalidFormat(format);
            if (formats.size() > 1)
                throw std::runtime_error(
                    "The format of FormatData for a string should contain only one element");
            FormatFlag flag;
            flag.formatText = first;
            flag.prefix = first.substr(0, at);
            flag.suffix = first.substr(at + 2);
            flag.key = 's';
            flag.conversion = 's';
            flags.push_back(std::move(flag));
        }
        allFlags.push_back(std::move(flags));
        allKeys.push_back(std::move(keys));
    }
    lists_ = std::make_shared<const Lists>(Lists{std::move(allFlags), std::move(allKeys)});
}

FormatDataSpecifier FormatDataSpecifier::fromFlags(const std::vector<FormatFlag>& flags) {
    return FormatDataSpecifier(std::make_shared<const Lists>(Lists{{flags}, {}}));
}

const std::vector<FormatFlag>& FormatDataSpecifier::getFlags(int i) const {
    return lists_->flags.at(static_cast<std::size_t>(i));
}

const FormatKeyPrecisions& FormatDataSpecifier::getKeyPrecisions(int i) const {
    return lists_->keyPrecisions.at(static_cast<std::size_t>(i));
}

std::optional<UnitPrecision> getUnitPrecision(const std::vector<char>& priority,
                                              const FormatKeyPrecisions& keys) {
    auto findKey = [&keys](char letter) -> const std::pair<char, int>* {
        for (const auto& pair : keys)
            if (pair.first == letter)
                return &pair;
        return nullptr;
    };
    const std::pair<char, int>* least = nullptr;
    for (auto it = priority.rbegin(); it != priority.rend() && least == nullptr; ++it)
        least = findKey(*it);
    if (least == nullptr)
        return std::nullopt;
    char most = least->first;
    for (char letter : priority) {
        if (findKey(letter) != nullptr) {
            most = letter;
            break;
        }
    }
    return UnitPrecision{most, least->first, least->second};
}

} // namespace orvel
