// Apparent angular radii of bodies along an axis, and of rings.
#include <cmath>
#include <stdexcept>

#include "orvel/coordinates/Pos.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/AppAngularPolarRadius.h"
#include "orvel/positions/ApparentAngularRadius.h"
#include "orvel/positions/Ring.h"
#include "positions/PositionMemo.h"

namespace orvel {

namespace internal {

// Scales the equatorial angular radius by 1 - f cos^2(lat), with lat the latitude of the
// sub-observer point; this is first order in the flattening. Seen from above the equator the
// factor is 1 - f, the full flattening; from above a pole it is 1, as the outline is then the
// equator.
template <class JD>
ScalarQuantity<double, Radian>
getAppAngularPolarRadius(Orvel& engine, JD date, Place place, Observer observer,
                         const std::array<ScalarQuantity<double, Km>, 3>& radii, double flattening,
                         const AppliedModel& models) {
    const ScalarQuantity<double, Radian> equatorial =
        getAppAngularRadius(engine, date, place, observer, radii[0], models);
    // For a sphere the factor is 1 whatever the latitude, so the sub-observer point is not
    // computed.
    if (flattening == 0.0)
        return equatorial;
    const double lat = engine.getSubObserverPoint(date, place.getNaifIdBody(), observer, models)
                           .getLonLatDistRadianKm()
                           .lat();
    const double c = std::cos(lat);
    return ScalarQuantity<double, Radian>(equatorial.data() * (1.0 - flattening * c * c));
}

template ScalarQuantity<double, Radian>
getAppAngularPolarRadius(Orvel&, JulianDay<TT>, Place, Observer,
                         const std::array<ScalarQuantity<double, Km>, 3>&, double, const AppliedModel&);

} // namespace internal

namespace {

// The Axis type also has ring values such as MajorEllipsis, which have no meaning for a body.
void checkBodyAxis(Axis axis) {
    if (axis != Axis::Equatorial && axis != Axis::Polar)
        throw std::runtime_error("Axis of a target should be the equatorial or polar axis");
}

/// The radii one evaluation needs, read once.
struct BodyRadii {
    Axis axis;
    std::array<ScalarQuantity<double, Km>, 3> radii;
    // Stays 0 for the equatorial axis even when the body is flattened, so it has a meaning only
    // for the polar axis.
    double flattening = 0.0;
};

// Every axis other than Equatorial is read as polar here, so checkBodyAxis must have run first.
// For the equatorial axis only radii[0] is filled.
BodyRadii readRadii(Orvel& engine, const Place& place, Axis axis) {
    PosEphProvider& provider = internal::ephemerisProvider(engine.dataManager);
    BodyRadii r{axis, {}, 0.0};
    if (axis == Axis::Equatorial) {
        r.radii[0] = provider.getBodyRadius(place.getNaifIdBody(), Axis::Equatorial);
    } else {
        r.radii = provider.getBodyRadii(place.getNaifIdBody());
        // (a - c) / a from the first and third radii; the second is not used. With 6378.1366 and
        // 6356.7519 km it gives 0.0033528.
        r.flattening = (r.radii[0].data() - r.radii[2].data()) / r.radii[0].data();
    }
    return r;
}

// Expects radii from readRadii, whose stored axis selects the branch, and models already reduced
// to the astrometric selection.
template <class JD>
ScalarQuantity<double, Radian> evaluate(Orvel& engine, JD date, const Place& place, const Observer& observer,
                                        const BodyRadii& r, const AppliedModel& models) {
    if (r.axis == Axis::Equatorial)
        return internal::getAppAngularRadius(engine, date, place, observer, r.radii[0], models);
    return internal::getAppAngularPolarRadius(engine, date, place, observer, r.radii, r.flattening, models);
}

} // namespace

// The axis is checked before readRadii, so a wrong one is refused without asking the ephemeris for
// a radius.
template <class JD>
ScalarQuantity<double, Radian> Orvel::getAppAngularRadius(JD date, Place place, Observer observer, Axis axis,
                                                          const AppliedModel& models) {
    const internal::PositionMemoScope scope;
    const internal::SelectedModels astrometric(models, internal::Selection::Astrometric);
    checkBodyAxis(axis);
    return evaluate(*this, date, place, observer, readRadii(*this, place, axis), astrometric.get());
}

template <class JD>
std::vector<ScalarQuantity<double, Radian>>
Orvel::getAppAngularRadius(const std::vector<JD>& dates, Place place, Observer observer, Axis axis,
                           const AppliedModel& models) {
    // The models, the axis check and the radii do not depend on the date, so they are handled
    // once, ahead of the loop. A wrong axis therefore throws even when the list of dates is empty.
    const AppliedModel astrometric = models.selectAstrometricModels();
    checkBodyAxis(axis);
    const BodyRadii radii = readRadii(*this, place, axis);
    return transformVector(dates, [this, &place, &observer, &radii, &astrometric](const JD& date) {
        return evaluate(*this, date, place, observer, radii, astrometric);
    });
}

// Treats the ring as a circle of its outer radius, centred on the planet and lying in its equator.
template <class JD>
std::vector<ScalarQuantity<double, Radian>>
Orvel::getAppAngularRadius(const std::vector<JD>& dates, Ring ring, Observer observer, Axis axis,
                           const AppliedModel& models) {
    const AppliedModel astrometric = models.selectAstrometricModels();
    const ScalarQuantity<double, Km> outer = getRingRadius(ring)[1];
    const Place planet(ring.planet);
    return transformVector(dates, [this, &planet, &observer, outer, axis, &astrometric](const JD& date) {
        // Tested for each date, so a wrong axis raises no error when there are no dates, unlike in
        // the version for bodies.
        if (axis != Axis::MajorEllipsis && axis != Axis::MinorEllipsis)
            throw std::runtime_error("Axis of a ring should be the major or minor axis");
        const ScalarQuantity<double, Radian> major =
            internal::getAppAngularRadius(*this, date, planet, observer, outer, astrometric);
        if (axis == Axis::MajorEllipsis)
            return major;
        const double lat = getSubObserverPoint(date, planet.getNaifIdBody(), observer, astrometric)
                               .getLonLatDistRadianKm()
                               .lat();
        // A circle seen from latitude lat above its plane is foreshortened by sin(lat): half the
        // major axis at 30 degrees, 0 edge-on. The sign of the latitude is kept, so -30 degrees
        // gives minus half.
        return ScalarQuantity<double, Radian>(major.data() * std::sin(lat));
    });
}

// Only TT dates are instantiated, for one date or a list with a body, and for a list alone with a
// ring.
template ScalarQuantity<double, Radian> Orvel::getAppAngularRadius(JulianDay<TT>, Place, Observer, Axis,
                                                                   const AppliedModel&);
template std::vector<ScalarQuantity<double, Radian>>
Orvel::getAppAngularRadius(const std::vector<JulianDay<TT>>&, Place, Observer, Axis, const AppliedModel&);
template std::vector<ScalarQuantity<double, Radian>>
Orvel::getAppAngularRadius(const std::vector<JulianDay<TT>>&, Ring, Observer, Axis, const AppliedModel&);

} // namespace orvel
