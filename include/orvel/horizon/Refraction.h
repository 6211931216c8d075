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
// The closed-form laws are in RefractionModels.cpp; the integrated ones
// (Hohenkerk-1985, VEXA2021-Numerical) in IntegratedRefraction.cpp.

#include <cstdint>
#include <limits>

#include "orvel/coordinates/Observer.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;

namespace internal {
/// The observer check of every refraction model: on the Earth, in its local
/// east-north-up frame (Orvel::checkTerrestrialObserverLocalFrame with the
/// context "computeRefraction").
void checkRefractionObserver(const Orvel& engine, const Observer& observer);
} // namespace internal

struct RefractionConfigData {
    std::int32_t maxIteration = 0;
    double tolerance_arcsec = std::numeric_limits<double>::quiet_NaN();
};

/// Reads "maxIteration" then "tolerance" (both mandatory) with internal::readIterationSettings:
/// an iteration limit outside [1, 10000] or a tolerance not above 0 is refused (ParameterRange.h).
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

    /// The refraction (radians) at the apparent zenith distance z (radians)
    /// for an observer on the Earth in its local frame.
    virtual ScalarQuantity<double, Radian> compute(ScalarQuantity<double, Radian> z, Observer observer,
                                                   Orvel& engine, const AppliedModel& models) const = 0;

    /// The apparent zenith distance (radians) of the true one zt, solving
    /// za = zt - R(za) by fixed-point iteration: at most "maxIteration"
    /// evaluations, converged when two estimates differ by at most
    /// "tolerance" arcseconds; estimates are clamped to the model's limit
    /// zmax. NaN when zt > zmax + R(zmax) (the body stays below the apparent
    /// limit), without convergence, or at once with maxIteration <= 0.
    ScalarQuantity<double, Radian> computeApparentFromTrue(ScalarQuantity<double, Radian> trueZenithDistance,
                                                           Observer observer, Orvel& engine,
                                                           const AppliedModel& models) const;

protected:
    Refraction() = default;

private:
    RefractionConfigData config_;
};

/// Checks the observer, then forwards compute to T::computeRefraction.
template <class T> class RefractionChild : public Refraction {
public:
    ScalarQuantity<double, Radian> compute(ScalarQuantity<double, Radian> z, Observer observer, Orvel& engine,
                                           const AppliedModel& models) const override {
        internal::checkRefractionObserver(engine, observer);
        return static_cast<const T&>(*this).computeRefraction(z, observer, engine, models);
    }
};

} // namespace orvel
