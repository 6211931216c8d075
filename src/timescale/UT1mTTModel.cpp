#include "orvel/timescale/UT1mTTModel.h"

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

UT1mTTModel::~UT1mTTModel() = default;
UT1mTT_noUT1mUTC::~UT1mTT_noUT1mUTC() = default;
UT1mTT_FixedDifference::~UT1mTT_FixedDifference() = default;
UT1mTT_EOPUT1mUTC::~UT1mTT_EOPUT1mUTC() = default;
UT1mTT_EOPUT1mUTCSplineLongTerm::~UT1mTT_EOPUT1mUTCSplineLongTerm() = default;

void UT1mTT_FixedDifference::loadConfig(ConfigReader& reader) {
    reader.get("UT1mTT", difference_s_);
}

void UT1mTT_FixedDifference::saveConfig(ConfigWriter& writer) const {
    internal::setRealParameter(writer, "UT1mTT", difference_s_);
}

} // namespace orvel
