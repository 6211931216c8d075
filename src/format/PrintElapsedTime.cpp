/*
 * Streams an elapsed time through printAngleValue, since its data is an AngleValue like that of an
 * angle.
 */
#include "orvel/format/PrintElapsedTime.h"

#include "orvel/format/PrintAngle.h"

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<ElapsedTime>& data) {
    internal::printAngleValue(out, data.getFlags(0), data.getValue().data());
    return out;
}

} // namespace orvel
