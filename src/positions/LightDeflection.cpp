#include "orvel/positions/LightDeflection.h"

#include <cmath>

#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/ApparentAngularRadius.h"
#include "positions/PositionMath.h"
#include "positions/PositionMemo.h"

namespace orvel {

LightDeflection::~LightDeflection() = default;
LightDeflectionRelativity1::~LightDeflectionRelativity1() = default;

PosCartesian<Km> LightDeflectionRelativity1::computeModel(JulianDay<TDB> date, PosCartesian<Km> vector,
                                                          Place target, Observer observer, Orvel& engine,
                                                          const AppliedModel& models) const {
    using internal::dot;
    using internal::norm;
    using internal::scaled;
    const NaifIdBody sun(10);
    const internal::SelectedModels selected(models, internal::Selection::Geometric);
    const AppliedModel& geometric = selected.get();
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value); body && *body == sun)
        return vector;
    if (observer.place.getNaifIdBody() == sun)
        return vector;
    const VectorND<double, 3>& p = vector.vector();
    const double d = norm(p);
    if (d == 0.0)
        return vector;

    const Observer atSun = observer.createAtCenterOfBody(sun);
    const VectorND<double, 3> u = engine.getPosGeometric(date, observer.place, atSun, geometric).vector();
    const double e = norm(u);
    const VectorND<double, 3> q = p + u;
    const VectorND<double, 3> pHat = scaled(p, 1.0 / d);
    const VectorND<double, 3> eHat = scaled(u, 1.0 / e);
    const VectorND<double, 3> qHat = scaled(q, 1.0 / norm(q));

    PosEphProvider& provider = internal::ephemerisProvider(engine.dataManager);
    const double gm = provider.getBodyGM(sun);
    const double c = provider.getSpeedOfLight();
    const double g = (2.0 * gm / (c * c * e)) / (1.0 + dot(qHat, eHat));
    const VectorND<double, 3> bent =
        pHat + scaled(scaled(eHat, dot(pHat, qHat)) - scaled(qHat, dot(pHat, eHat)), g);
    const VectorND<double, 3> deflected = scaled(bent, d);

    // Light that would reach the observer through the solar disk is not deflected: it does not arrive.
    const ScalarQuantity<double, Km> sunRadius = provider.getBodyRadius(sun, Axis::Equatorial);
    const VectorND<double, 3> s =
        engine.getPos(date, Place(sun), observer, geometric).getCartesianKm().vector();
    const double theta = std::acos(dot(deflected, s) / (d * norm(s)));
    // The disc's radius seen with light time differs from the geometric asin(R / |s|) by the Sun's
    // motion during the light time, a relative 1e-7: well away from the disc the test cannot hold,
    // and the light-time Sun it needs is not computed.
    if (theta > 1.01 * std::asin(sunRadius.data() / norm(s)))
        return PosCartesian<Km>(deflected);
    const double radius_rad = internal::getAppAngularRadius(
                                  engine, date, Place(sun), observer, sunRadius,
                                  internal::SelectedModels(geometric, internal::Selection::Astrometric).get())
                                  .data();
    if (radius_rad > theta)
        return vector;
    return PosCartesian<Km>(deflected);
}

} // namespace orvel
