/*
 * Shifts a position vector for the aberration caused by the observer's motion, using the
 * special-relativistic formula. The observer's velocity relative to the solar-system barycentre
 * comes from the engine and the speed of light from its ephemeris provider; the direction changes
 * while the length is kept.
 */
#include "orvel/positions/ProperDirection.h"

#include <cmath>

#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "positions/PositionMath.h"
#include "positions/PositionMemo.h"

namespace orvel {

ProperDirection::~ProperDirection() = default;
ProperDirectionRelativity1::~ProperDirectionRelativity1() = default;

PosCartesian<Km> ProperDirectionRelativity1::computeModel(JulianDay<TDB> date, PosCartesian<Km> vector,
                                                          Observer observer, Orvel& engine,
                                                          const AppliedModel& models) const {
    using internal::dot;
    using internal::norm;
    using internal::scaled;
    const Observer barycentre = observer.createAtCenterOfBody(NaifIdBody(0));
    const double c = internal::ephemerisProvider(engine.dataManager).getSpeedOfLight();
    const VectorND<double, 3> v = engine.getVelGeometric(date, observer, barycentre, models).vector();
    const VectorND<double, 3>& p = vector.vector();
    const double d = norm(p);
    // A zero vector has no direction, and k below would divide by zero.
    if (d == 0.0)
        return vector;
    const double beta = norm(v) / c;
    const double b = std::sqrt(1.0 - beta * beta);
    const double k = dot(p, v) / (d * c);
    const double w = 1.0 + k / (1.0 + b);
    // With v perpendicular to p, k = 0 and w = 1, so the length is d * sqrt(b^2 + beta^2) = d.
    return PosCartesian<Km>(scaled(scaled(p, b) + scaled(v, w * d / c), 1.0 / (1.0 + k)));
}

} // namespace orvel
