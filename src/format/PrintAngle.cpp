/*
 * Streams angles held in a FormatData, using the flag list of the first format string. The
 * operators for the two raw types pass their fields straight to the field printers, while those
 * for AngleValue and Angle go through printAngleValue, which picks the printer by the alternative
 * the variant holds. Elapsed times and position components are printed through that same function.
 */
#include "orvel/format/PrintAngle.h"

#include "orvel/format/PrintFields.h"

#include <variant>

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<AngleXMSRaw>& data) {
    const AngleXMSRaw& v = data.getValue();
    internal::printAngleXMSFields(out, data.getFlags(0), v.units, v.minutes, v.seconds);
    return out;
}

std::ostream& operator<<(std::ostream& out, const FormatData<AngleXMRaw>& data) {
    const AngleXMRaw& v = data.getValue();
    internal::printAngleXMFields(out, data.getFlags(0), v.units, v.minutes);
    return out;
}

std::ostream& operator<<(std::ostream& out, const FormatData<AngleValue>& data) {
    internal::printAngleValue(out, data.getFlags(0), data.getValue());
    return out;
}

std::ostream& operator<<(std::ostream& out, const FormatData<Angle>& data) {
    internal::printAngleValue(out, data.getFlags(0), data.getValue().data());
    return out;
}

namespace internal {

void printAngleValue(std::ostream& out, const std::vector<FormatFlag>& flags, const AngleValue& value) {
    // Each case label is the variant index that std::get then reads, so the two must change
    // together. A valueless variant has the index variant_npos and reaches the throwing default.
    switch (value.index()) {
    case 0:
        printNumberFields(out, flags, std::get<0>(value));
        break;
    case 1: {
        const AngleXMRaw& v = std::get<1>(value);
        printAngleXMFields(out, flags, v.units, v.minutes);
        break;
    }
    case 2: {
        const AngleXMSRaw& v = std::get<2>(value);
        printAngleXMSFields(out, flags, v.units, v.minutes, v.seconds);
        break;
    }
    default:
        throw std::bad_variant_access();
    }
}

} // namespace internal
} // namespace orvel
