#pragma once
// UT1mTTModel: the family of UT1-TT models.
//
// UT1-TT in seconds at a TT or a UT1 instant, taken from the leap-second
// table, a configured constant, Earth-orientation data or a long-term spline.
// Keys: "TimeScale-UT1mTT-noUT1mUTC", "-FixedDifference", "-EOPUT1mUTC",
// "-EOPUT1mUTCSplineLongTerm". Only the fixed difference reads a key:
// "UT1mTT" (seconds, mandatory).
//
// The computing operations and the Earth-orientation and spline evaluators
// arrive with the time-scale conversions and the data providers; until then
// the models are registered, configurable shells.

#include <limits>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class UT1mTTModel : public ModelBase {
public:
    ~UT1mTTModel() override;

protected:
    UT1mTTModel() = default;
};

template <class T> class UT1mTTModelChild : public UT1mTTModel {};

/// "TimeScale-UT1mTT-noUT1mUTC": UT1 taken equal to UTC. No keys.
class UT1mTT_noUT1mUTC : public UT1mTTModelChild<UT1mTT_noUT1mUTC> {
public:
    ~UT1mTT_noUT1mUTC() override;
};

/// "TimeScale-UT1mTT-FixedDifference": one configured constant.
class UT1mTT_FixedDifference : public UT1mTTModelChild<UT1mTT_FixedDifference> {
public:
    ~UT1mTT_FixedDifference() override;

    /// Reads "UT1mTT" (seconds, mandatory).
    void loadConfig(ConfigReader& reader) override;
    /// Writes "UT1mTT" (left out while it is unset).
    void saveConfig(ConfigWriter& writer) const override;

    /// The configured UT1-TT in seconds; NaN until configured.
    double getDifference_s() const noexcept { return difference_s_; }

private:
    double difference_s_ = std::numeric_limits<double>::quiet_NaN();
};

/// "TimeScale-UT1mTT-EOPUT1mUTC": the Earth-orientation data. No keys.
class UT1mTT_EOPUT1mUTC : public UT1mTTModelChild<UT1mTT_EOPUT1mUTC> {
public:
    ~UT1mTT_EOPUT1mUTC() override;
};

/// "TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm": the Earth-orientation data
/// inside their span, the long-term spline outside. No keys.
class UT1mTT_EOPUT1mUTCSplineLongTerm : public UT1mTTModelChild<UT1mTT_EOPUT1mUTCSplineLongTerm> {
public:
    ~UT1mTT_EOPUT1mUTCSplineLongTerm() override;

    /// Offset between the EOP series and the spline at the last EOP date, seconds.
    double getOffset_s() const noexcept { return offset_s_; }

private:
    double offset_s_ = 0.0;
};

} // namespace orvel
