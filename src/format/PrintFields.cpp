/*
 * Turns the plain fields of numbers, angles and dates into lists of components, each a key letter
 * with its value, and hands them to printFormatData together with the flags of one format string.
 * The typed printers unpack their values and call these functions, so the key letters a format can
 * use for those values are fixed here.
 */
#include "orvel/format/PrintFields.h"

#include "orvel/format/FormatField.h"

namespace orvel {
namespace internal {

void printNumberFields(std::ostream& out, const std::vector<FormatFlag>& flags, double value) {
    const std::array<FormatComponent, 1> components{FormatComponent::decimalOf('N', value)};
    printFormatData(out, flags, components, "TFloat", false, false);
}

void printAngleXMSFields(std::ostream& out, const std::vector<FormatFlag>& flags, int units, int minutes,
                         double seconds) {
    // Widened to long before the multiplication, so that the product is not formed in int; 2 units
    // and 30 minutes give 150.
    const long totalMinutes = static_cast<long>(units) * 60 + minutes;
    const std::array<FormatComponent, 5> components{
        FormatComponent::integerOf('d', units),     FormatComponent::integerOf('h', units),
        FormatComponent::integerOf('m', minutes),   FormatComponent::integerOf('i', totalMinutes),
        FormatComponent::decimalOf('s', seconds)};
    printFormatData(out, flags, components, "AngleXMSRaw", true, true);
}

void printAngleXMFields(std::ostream& out, const std::vector<FormatFlag>& flags, int units, double minutes) {
    // The keys d and h carry the same number, so a format can use either letter. Minutes are the
    // last field of this form and therefore the one with decimals.
    const std::array<FormatComponent, 3> components{FormatComponent::integerOf('d', units),
                                                    FormatComponent::integerOf('h', units),
                                                    FormatComponent::decimalOf('m', minutes)};
    printFormatData(out, flags, components, "AngleXMRaw", true, true);
}

void printCalendarDateFields(std::ostream& out, const std::vector<FormatFlag>& flags, const char* unitName,
                             int year, int month, int day, int hour, int minute, double second,
                             std::string_view zText, std::string_view zoneText) {
    const std::array<FormatComponent, 8> components{
        FormatComponent::integerOf('Y', year),   FormatComponent::integerOf('M', month),
        FormatComponent::integerOf('D', day),    FormatComponent::integerOf('h', hour),
        FormatComponent::integerOf('m', minute), FormatComponent::decimalOf('s', second),
        FormatComponent::textOf('z', zText),     FormatComponent::textOf('Z', zoneText)};
    printFormatData(out, flags, components, unitName, true, false);
}

void printJulianDayFields(std::ostream& out, const std::vector<FormatFlag>& flags, double day, double fraction) {
    // Both parts are summed to one double: 2451545 and 0.25 give 2451545.25. At that size
    // neighbouring doubles lie about 4.7e-10 days, or 40 microseconds, apart.
    const std::array<FormatComponent, 1> components{FormatComponent::decimalOf('T', day + fraction)};
    printFormatData(out, flags, components, "JD", false, false);
}

} // namespace internal
} // namespace orvel
