/*
 * Streams the number of a luminance with the first format string; the unit is not passed on.
 */
#include "orvel/format/PrintLuminance.h"

#include "orvel/format/PrintFields.h"

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<Luminance>& data) {
    internal::printNumberFields(out, data.getFlags(0), data.getValue().getValue());
    return out;
}

} // namespace orvel
