#pragma once
// LightTimeTravel: the family of light-time models.
//
// Its one model, "Aberration-LightTime-Newton", iterates on the barycentric
// distance. Section (both keys mandatory):
//   "maxIteration"  integer, the cap on evaluations of the moving end;
//   "tolerance"     number, the convergence threshold in days.
// A new model holds maxIteration -1 and tolerance NaN.
//
// The light-time computation arrives with the positions subsystem; until
// then the model is a registered, configurable shell.

#include <cstdint>
#include <limits>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class LightTimeTravel : public ModelBase {
public:
    /// Which end is fixed at the given date and which way the light goes.
    enum Mode : std::int32_t { ObserverReceives = 0, ObserverEmits = 1, TargetReceives = 2, TargetEmits = 3 };

    ~LightTimeTravel() override;

protected:
    LightTimeTravel() = default;
};

template <class T> class LightTimeTravelChild : public LightTimeTravel {};

struct LightTimeTravelNewtonConfigData {
    std::int32_t maxIteration = -1;
    double tolerance_days = std::numeric_limits<double>::quiet_NaN();
};

/// Reads "maxIteration" then "tolerance" (both mandatory).
ConfigReader& operator>>(ConfigReader& reader, LightTimeTravelNewtonConfigData& data);
/// Writes "maxIteration" then "tolerance".
ConfigWriter& operator<<(ConfigWriter& writer, const LightTimeTravelNewtonConfigData& data);

/// "Aberration-LightTime-Newton".
class LightTimeTravelNewton : public LightTimeTravelChild<LightTimeTravelNewton> {
public:
    ~LightTimeTravelNewton() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    const LightTimeTravelNewtonConfigData& getConfigData() const noexcept { return config_; }

private:
    LightTimeTravelNewtonConfigData config_;
};

} // namespace orvel
