#pragma once
// AirMass: the family of air-mass models: the length of the path of light
// through the atmosphere towards a direction, relative to the path towards
// the zenith. Its one model, "AirMass-Pickering2002", has no configuration
// keys.

#include "orvel/coordinates/Observer.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

class AirMass : public ModelBase {
public:
    ~AirMass() override;

    /// The air mass (dimensionless) at the apparent zenith distance `zenithDistance` (rad).
    virtual double compute(ScalarQuantity<double, Radian> zenithDistance, Observer observer, Orvel& orvel,
                           const AppliedModel& models) const = 0;

protected:
    AirMass() = default;
};

/// "AirMass-Pickering2002".
///
/// Input: z, the apparent (refracted) zenith distance in rad; the observer and the engine are not read.
/// Output: X = 1 / sin(h + 244 / (165 + 47 h^1.1)) with h = 90 - z in degrees (the sine of degrees).
/// Throws std::runtime_error "The model AirMass-Pickering2002 requires a refraction model" when `models`
/// holds no refraction model: the formula is one of the apparent altitude.
/// Notes: 1.0000002 at the zenith, 38.749 on the horizon; below the horizon h^1.1 is NaN, and so is X.
/// Accuracy: within 0.2 % of the observed air mass down to the horizon (Pickering 2002).
/// Method: Pickering (2002), "The Southern Limits of the Ancient Star Catalog", DIO 12.
class AirMassPickering2002 : public AirMass {
public:
    ~AirMassPickering2002() override;
    double compute(ScalarQuantity<double, Radian> zenithDistance, Observer observer, Orvel& orvel,
                   const AppliedModel& models) const override;
};

} // namespace orvel
