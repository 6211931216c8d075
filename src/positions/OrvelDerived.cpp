// The facade's derived quantities and body-figure operations.
#include <string>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/AirMass.h"
#include "orvel/positions/BodyFigure.h"
#include "orvel/positions/Ring.h"
#include "orvel/positions/SubObserverPointModel.h"
#include "orvel/positions/SubSolarPointModel.h"
#include "orvel/timescale/DateConversion.h"

namespace orvel {

namespace {

// The local shared_ptr ends with this call, so the returned reference relies on another owner
// keeping the provider alive. Use it at once, as the callers below do, and do not store it. A null
// provider goes to throwNoAvailableProvider before the dereference.
PosEphProvider& firstPosEphProvider(const DataManager& dataManager) {
    const std::shared_ptr<PosEphProvider> provider = dataManager.getPtrPosEphProvider();
    if (!provider)
        internal::throwNoAvailableProvider();
    return *provider;
}

// Both angles are in radians: (0, 0) gives the x axis, and latitude pi/2 gives the z axis whatever
// the longitude.
VectorND<double, 3> unitVector(double lon_rad, double lat_rad) {
    const double c = std::cos(lat_rad);
    return VectorND<double, 3>(c * std::cos(lon_rad), c * std::sin(lon_rad), std::sin(lat_rad));
}

} // namespace

double Orvel::getAirMass(ScalarQuantity<double, Radian> zenithDistance, Observer observer,
                         const AppliedModel& models) {
    const AirMass& model = models.getSafeAirMass();
    return model.compute(zenithDistance, observer, *this, models);
}

template <class JD>
double Orvel::getAirMass(JD date, Place place, Observer observer, const AppliedModel& models) {
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
    getPos(date, place, observer, models, azEl);
    // The air mass model takes a distance from the zenith, so the elevation is subtracted from
    // pi/2: 0.5236 rad (30 degrees) gives 1.0472 rad (60 degrees). The elevation comes from the
    // caller's own models and frame; nothing here selects a horizontal frame or removes
    // refraction.
    const ScalarQuantity<double, Radian> zenithDistance(1.5707963267948966 - azEl.lat());
    return getAirMass(zenithDistance, observer, models);
}

// The template body is in this source file, so a caller elsewhere links against this
// instantiation. Another date type needs its own line.
template double Orvel::getAirMass<JulianDay<TT>>(JulianDay<TT>, Place, Observer, const AppliedModel&);

template <class JD>
Pos Orvel::getSubObserverPoint(JD date, NaifIdBody body, Observer observer, const AppliedModel& models) {
    const SubObserverPointModel& model = models.getSafeSubObserverPoint();
    // This model is handed a TDB date, so the conversion comes first; the sub-solar model below
    // takes the caller's date as it is.
    const JulianDay<TDB> dateTDB = toJulianDay(date, TDB{}, models);
    return Pos(model.compute(dateTDB, body, observer, *this, models), BodyFixed{});
}

template <class JD>
Pos Orvel::getSubSolarPoint(JD date, NaifIdBody body, Observer observer, const AppliedModel& models) {
    const SubSolarPointModel& model = models.getSafeSubSolarPoint();
    // The model returns the point together with a date; the date is dropped here, while
    // getSubSolarPointPositionAngle needs both.
    return Pos(model.compute(date, body, observer, *this, models).first, BodyFixed{});
}

template Pos Orvel::getSubObserverPoint(JulianDay<TT>, NaifIdBody, Observer, const AppliedModel&);
template Pos Orvel::getSubSolarPoint(JulianDay<TT>, NaifIdBody, Observer, const AppliedModel&);

std::vector<PosCelestiodetic<Radian, Radian, Km>>
Orvel::getLimb(const VectorND<double, 3>& direction, const ScalarQuantity<double, Radian>& step,
               const CelestiodeticFrameProperty& ellipsoid) const {
    return computeLimb(direction, step, ellipsoid);
}

std::vector<PosCelestiodetic<Radian, Radian, Km>>
Orvel::getLimb(const PosCelestiodetic<Radian, Radian, Km>& position,
               const ScalarQuantity<double, Radian>& step) const {
    // The longitude and latitude of the position become the direction, and its own frameProperty
    // supplies the ellipsoid. The third coordinate plays no part.
    return computeLimb(unitVector(position.lon(), position.lat()), step, position.frameProperty);
}

std::vector<PosCelestiodetic<Radian, Radian, Km>>
Orvel::getLimb(const PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& direction,
               const ScalarQuantity<double, Radian>& step,
               const CelestiodeticFrameProperty& ellipsoid) const {
    VectorND<double, 3> d = unitVector(direction.lon(), direction.lat());
    // The vector already has length 1 up to rounding; dividing by the norm takes out that last
    // error.
    d *= 1.0 / norm(d);
    return computeLimb(d, step, ellipsoid);
}

std::array<ScalarQuantity<double, Km>, 2> Orvel::getRingRadius(Ring ring) const {
    std::array<double, 2> radii{};
    // The two values keep the order in which the provider stores them and are taken as kilometres
    // without conversion.
    firstPosEphProvider(dataManager).getConstantAsArray(ring.radiiConstantName, radii);
    return {ScalarQuantity<double, Km>(radii[0]), ScalarQuantity<double, Km>(radii[1])};
}

bool Orvel::isPlanetographicLongitudeDirect(NaifIdBody body) const {
    // The Sun (10), the Earth (399) and the Moon (301) are answered before the provider is asked,
    // so they need no constant.
    if (body.id == 10 || body.id == 399 || body.id == 301)
        return false;
    std::array<double, 2> pm{};
    // The name is built from the NAIF number: body 499 reads BODY499_PM. Element 1 of that
    // constant is the rotation rate, the term of the prime meridian angle that grows with time,
    // and the free function decides from it.
    firstPosEphProvider(dataManager).getConstantAsArray("BODY" + std::to_string(body.id) + "_PM", pm);
    return ::orvel::isPlanetographicLongitudeDirect(body, pm[1]);
}

} // namespace orvel
