#pragma once
// Refraction: the family of atmospheric refraction models.
//
// Every model reads the shared keys (both mandatory):
//   "maxIteration"  integer, the cap on evaluations of the apparent-from-true
//                   inversion;
//   "tolerance"     number, its convergence threshold in arcseconds;
// and the models with an atmosphere read their own keys after them
// (RefractionModels.h). A new model holds maxIteration 0 and NaN in every
// real parameter. saveConfig writes the keys in the order they are read.
//
// The refraction laws arrive with the horizon subsystem; until then the
// models are registered, configurable shells.

#include <cstdint>
#include <limits>

#include "orvel/engine/ModelBase.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

struct RefractionConfigData {
    std::int32_t maxIteration = 0;
    double tolerance_arcsec = std::numeric_limits<double>::quiet_NaN();
};

/// Reads "maxIteration" then "tolerance" (both mandatory).
ConfigReader& operator>>(ConfigReader& reader, RefractionConfigData& data);
/// Writes "maxIteration" then "tolerance".
ConfigWriter& operator<<(ConfigWriter& writer, const RefractionConfigData& data);

class Refraction : public ModelBase {
public:
    ~Refraction() override;

    /// Reads the shared keys.
    void loadConfig(ConfigReader& reader) override;
    /// Writes the shared keys.
    void saveConfig(ConfigWriter& writer) const override;

    const RefractionConfigData& getRefractionConfigData() const noexcept { return config_; }

    /// The largest zenith distance at which the model is valid, degrees. It
    /// bounds the apparent-from-true inversion; the refraction itself does
    /// not compare its argument with it.
    virtual ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const = 0;

protected:
    Refraction() = default;

private:
    RefractionConfigData config_;
};

/// Checks the observer and forwards the family's operations to T.
template <class T> class RefractionChild : public Refraction {};

} // namespace orvel
