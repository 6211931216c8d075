#include "orvel/format/FormatDataSpecifier.h"

#include <stdexcept>

namespace orvel {

namespace {

const char* const kFieldPattern = R"(([^%]*)%(\+?)(0?)(\d*)(?:\.(\d+))?([defc])(.)([^%]*))";

[[noreturn]] void throwInvalidFormat(const std::string& format) {
    throw std::runtime_error("FormatData: invalid format string: '" + format + "'");
}

// Parses one row of fields; `format` is known to match isValidFormat as a whole.
void parseFields(const std::string& format, std::vector<FormatFlag>& flags, FormatKeyPrecisions& keys) {
    const std::regex& field = FormatDataSpecifier::singleFormat();
    auto begin = format.cbegin();
    const auto end = format.cend();
    std::smatch match;
    while (begin != end && std::regex_search(begin, end, match, field)) {
        FormatFlag flag;
        flag.formatText.assign(begin, end);
        if (match[1].matched && match[1].length() > 0)
            flag.prefix = match[1].str();
        if (match[2].matched && match[2].length() > 0)
            flag.plusSign = true;
        if (match[3].matched && match[3].length() > 0)
            flag.zeroPad = true;
        if (match[4].matched && match[4].length() > 0)
            flag.width = std::stoi(match[4].str());
        if (match[5].matched && match[5].length() > 0)
            flag.precision = std::stoi(match[5].str());
        if (match[6].matched && match[6].length() > 0)
            flag.conversion = *match[6].first;
        if (match[7].matched && match[7].length() > 0)
            flag.key = *match[7].first;
        if (match[8].matched && match[8].length() > 0)
            flag.suffix = match[8].str();
        const int precision = flag.precision >= 0 ? flag.precision : (flag.conversion == 'd' ? 0 : 6);
        keys.emplace_back(flag.key, precision);
        flags.push_back(std::move(flag));
        begin = match[0].second;
    }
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
        if (std::regex_match(format, isValidFormat())) {
            parseFields(format, flags, keys);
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
                throw std::runtime_error("The format of FormatData for a string should contain only one element");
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
    flags_ = std::move(allFlags);
    keyPrecisions_ = std::move(allKeys);
}

FormatDataSpecifier FormatDataSpecifier::fromFlags(const std::vector<FormatFlag>& flags) {
    FormatDataSpecifier specifier;
    specifier.flags_.push_back(flags);
    return specifier;
}

const std::vector<FormatFlag>& FormatDataSpecifier::getFlags(int i) const {
    return flags_.at(static_cast<std::size_t>(i));
}

const FormatKeyPrecisions& FormatDataSpecifier::getKeyPrecisions(int i) const {
    return keyPrecisions_.at(static_cast<std::size_t>(i));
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
