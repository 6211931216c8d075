// The refraction services of the facade.
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/horizon/Refraction.h"

namespace orvel {

namespace {
constexpr double kHalfPi = 1.5707963267948966;
using AzElRadian = PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>;
} // namespace

// The models work in zenith distances, so the elevation is replaced by its complement: an
// elevation of 0 becomes exactly kHalfPi, the horizon.
ScalarQuantity<double, Radian> Orvel::getRefraction(ScalarQuantity<double, Radian> elevation,
                                                    Observer observer, const AppliedModel& models) {
    const Refraction& model = models.getSafeRefraction();
    return model.compute(ScalarQuantity<double, Radian>(kHalfPi - elevation.data()), observer, *this, models);
}

// Needs the model's iterative inverse, because refraction depends on the apparent direction being
// sought. The azimuth passes through unchanged, and a NaN from the solver becomes a NaN elevation.
AzElRadian Orvel::getPosApparentFromTrue(const AzElRadian& direction, Observer observer,
                                         const AppliedModel& models) {
    const Refraction& model = models.getSafeRefraction();
    const double za = model
                          .computeApparentFromTrue(ScalarQuantity<double, Radian>(kHalfPi - direction.lat()),
                                                   observer, *this, models)
                          .data();
    return AzElRadian(direction.lon(), kHalfPi - za);
}

AzElRadian Orvel::getPosTrueFromApparent(const AzElRadian& direction, Observer observer,
                                         const AppliedModel& models) {
    const Refraction& model = models.getSafeRefraction();
    const double r =
        model.compute(ScalarQuantity<double, Radian>(kHalfPi - direction.lat()), observer, *this, models)
            .data();
    // r was evaluated at the apparent zenith distance, so one subtraction is enough: with 34' at
    // the horizon, an apparent elevation of 0 gives a true one of -34'.
    return AzElRadian(direction.lon(), direction.lat() - r);
}

} // namespace orvel
