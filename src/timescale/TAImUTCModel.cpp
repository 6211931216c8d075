#include "orvel/timescale/TAImUTCModel.h"

#include "orvel/timescale/UTCMinuteLength.h"

namespace orvel {

TAImUTCModel::~TAImUTCModel() = default;
TAImUTC_SOFA::~TAImUTC_SOFA() = default;

double TAImUTC_SOFA::getSecondLimitModel(int year, int month, int day, int hour, int minute) const {
    return getUTCMinuteLength(year, month, day, hour, minute);
}

} // namespace orvel
