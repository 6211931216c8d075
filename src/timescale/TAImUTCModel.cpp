#include "orvel/timescale/TAImUTCModel.h"

namespace orvel {

TAImUTCModel::~TAImUTCModel() = default;
TAImUTC_SOFA::~TAImUTC_SOFA() = default;

} // namespace orvel
