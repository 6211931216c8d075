#pragma once
// FormatData<T>: a value bound to its parsed format, ready for operator<<.
//
// Holds a copy of a FormatDataSpecifier and a copy of the value; building one
// never rounds (the roundFormatData family rounds first, then binds). The
// printers read the specifier and the value and change neither, so the same
// FormatData prints the same text any number of times.
//
// Throws what FormatDataSpecifier throws for the forms that parse a format.

#include "orvel/format/FormatDataSpecifier.h"

#include <string>
#include <utility>
#include <vector>

namespace orvel {

template <typename T>
class FormatData {
public:
    FormatData(const FormatDataSpecifier& specifier, const T& value) : specifier_(specifier), value_(value) {}
    FormatData(FormatDataSpecifier&& specifier, T value) : specifier_(std::move(specifier)), value_(std::move(value)) {}
    /// Parses `format` (a null pointer fails with std::logic_error, as std::string does).
    FormatData(const char* format, const T& value) : specifier_(format), value_(value) {}
    /// Parses one format string per component.
    FormatData(const std::vector<std::string>& formats, const T& value) : specifier_(formats), value_(value) {}

    /// One copy of `flags` as the only field list, no key list, the value unconverted.
    /// Such a FormatData carries no keys, so it is never rounded.
    static FormatData createFromFlag(const std::vector<FormatFlag>& flags, const T& value) {
        return FormatData(FormatDataSpecifier::fromFlags(flags), value);
    }

    const T& getValue() const noexcept { return value_; }
    const FormatDataSpecifier& getSpecifier() const noexcept { return specifier_; }
    /// The flag list of format string i; std::out_of_range when there is none.
    const std::vector<FormatFlag>& getFlags(int i) const { return specifier_.getFlags(i); }

private:
    FormatDataSpecifier specifier_;
    T value_;
};

} // namespace orvel
