#pragma once
// SubObserverPointModel: the family of sub-observer point models.
//
// "SubObserverPoint-Center" has no keys. "SubObserverPoint-Surface" reads
// (both mandatory) "maxIteration" (integer, the cap on light-time
// evaluations) and "tolerance" (number, days); a new model holds -1 and NaN.
//
// The computation arrives with the positions subsystem; until then the
// models are registered, configurable shells.

#include <cstdint>
#include <limits>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class SubObserverPointModel : public ModelBase {
public:
    ~SubObserverPointModel() override;

protected:
    SubObserverPointModel() = default;
};

template <class T> class SubObserverPointModelChild : public SubObserverPointModel {};

/// "SubObserverPoint-Center".
class SubObserverPointCenter : public SubObserverPointModelChild<SubObserverPointCenter> {
public:
    ~SubObserverPointCenter() override;
};

struct SubObserverPointSurfaceConfigData {
    std::int32_t maxIteration = -1;
    double tolerance_days = std::numeric_limits<double>::quiet_NaN();
};

/// Reads "maxIteration" then "tolerance" (both mandatory).
ConfigReader& operator>>(ConfigReader& reader, SubObserverPointSurfaceConfigData& data);
/// Writes "maxIteration" then "tolerance".
ConfigWriter& operator<<(ConfigWriter& writer, const SubObserverPointSurfaceConfigData& data);

/// "SubObserverPoint-Surface".
class SubObserverPointSurface : public SubObserverPointModelChild<SubObserverPointSurface> {
public:
    ~SubObserverPointSurface() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    const SubObserverPointSurfaceConfigData& getConfigData() const noexcept { return config_; }

private:
    SubObserverPointSurfaceConfigData config_;
};

} // namespace orvel
