/*
 * Streams plain numbers as a single component with the key N. Unlike printNumberFields, which gets
 * one flag list, these operators hand the whole specifier to printFormatData. Doubles go in as
 * decimal components, int and long as integer ones, under the same unit name.
 */
#include "orvel/format/PrintNumber.h"

#include "orvel/format/FormatField.h"

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<double>& data) {
    const std::array<FormatComponent, 1> components{FormatComponent::decimalOf('N', data.getValue())};
    printFormatData(out, data.getSpecifier(), components, "TFloat", false, false);
    return out;
}

std::ostream& operator<<(std::ostream& out, const FormatData<int>& data) {
    const std::array<FormatComponent, 1> components{FormatComponent::integerOf('N', data.getValue())};
    printFormatData(out, data.getSpecifier(), components, "TFloat", false, false);
    return out;
}

std::ostream& operator<<(std::ostream& out, const FormatData<long>& data) {
    const std::array<FormatComponent, 1> components{FormatComponent::integerOf('N', data.getValue())};
    printFormatData(out, data.getSpecifier(), components, "TFloat", false, false);
    return out;
}

} // namespace orvel
