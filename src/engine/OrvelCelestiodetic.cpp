// The facade's body ellipsoids and celestiodetic conversions: the ellipsoid of a
// body from the ephemeris provider, around the free conversions of the
// coordinates area.

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"

#include <array>
#include <memory>
#include <tuple>

namespace orvel {

// The Earth (399) gets the WGS84 ellipsoid without asking for an ephemeris, so it works with no
// provider configured. Other bodies take their three radii in kilometres from the provider, and
// throw when there is none.
CelestiodeticFrameProperty Orvel::getCelestiodeticFrameProperty(NaifIdBody body) const {
    if (body.id == 399)
        return makeCelestiodeticFramePropertyWGS84();
    const std::shared_ptr<PosEphProvider> provider = dataManager.getPtrPosEphProvider();
    if (!provider)
        internal::throwNoAvailableProvider();
    const std::array<ScalarQuantity<double, Km>, 3> radii = provider->getBodyRadii(body);
    return makeCelestiodeticFrameProperty(body, radii[0].data(), radii[1].data(), radii[2].data());
}

Pos Orvel::convertToCelestiodetic(Pos pos, NaifIdBody body) const {
    const PosCartesian<Km> p = pos.convertToCartesian(Unit::Id::Km).getCartesianKm();
    const CelestiodeticFrameProperty ellipsoid = getCelestiodeticFrameProperty(body);
    PosCelestiodetic<Radian, Radian, Km> out;
    convertCartesianToCelestiodetic(p, ellipsoid, out);
    return Pos(out);
}

// Goes through celestiodetic coordinates first, then adapts them to the body's longitude
// direction, which isPlanetographicLongitudeDirect supplies. The ellipsoid is needed only in the
// first step.
Pos Orvel::convertToPlanetographic(Pos pos, NaifIdBody body) const {
    const PosCartesian<Km> p = pos.convertToCartesian(Unit::Id::Km).getCartesianKm();
    PosCelestiodetic<Radian, Radian, Km> celestiodetic;
    convertCartesianToCelestiodetic(p, getCelestiodeticFrameProperty(body), celestiodetic);
    PosPlanetographic<Radian, Radian, Km> out;
    convertCelestiodeticToPlanetographic(celestiodetic, isPlanetographicLongitudeDirect(body), out);
    return Pos(out);
}

// Reduces the body to an equatorial radius and a flattening, so the surface met is an ellipsoid of
// revolution even where the provider gives three different radii.
PosLonLatDist<Radian, Radian, Km> Orvel::getIntersectionDirectionWithSurface(PosCartesian<Km> d,
                                                                             NaifIdBody body) const {
    const CelestiodeticFrameProperty e = getCelestiodeticFrameProperty(body);
    std::tuple<double, double, double> out;
    intersectDirectionWithEllipsoid(d, e.equatorialRadius.data(), e.flattening, out);
    // The tuple holds longitude, latitude and distance in that order, in radians and kilometres.
    return PosLonLatDist<Radian, Radian, Km>(std::get<0>(out), std::get<1>(out), std::get<2>(out));
}

} // namespace orvel
