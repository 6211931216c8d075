/*
 * Describes an observer as a frame and two callables, one returning the body and one returning
 * longitude and latitude in radians. The position is worked out only when the second callable is
 * run with an engine, so an observer at a body's centre can be built freely and throws only when
 * its site is requested.
 */
#include "orvel/frames/FrameObserver.h"

#include <stdexcept>

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/engine/Orvel.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"

namespace orvel {

FrameObserver FrameObserver::atCenter(NaifIdBody body, Frame frame) {
    return FrameObserver{frame, [body] { return body; },
                         [](Orvel&) -> std::array<double, 2> {
                             throw std::runtime_error("The observer should have a celestiodetic position");
                         }};
}

FrameObserver FrameObserver::atSite(NaifIdBody body, double lon_rad, double lat_rad, Frame frame) {
    return FrameObserver{frame, [body] { return body; },
                         [lon_rad, lat_rad](Orvel&) {
                             return std::array<double, 2>{lon_rad, lat_rad};
                         }};
}

FrameObserver FrameObserver::of(const Observer& observer) {
    const Place& place = observer.place;
    // Both lambdas hold their own copy of the place, so they do not depend on the lifetime of the
    // Observer.
    return FrameObserver{observer.frame, [place] { return place.getNaifIdBody(); },
                         [place](Orvel& engine) {
                             Place::Celestiodetic site;
                             place.getPosCelestiodetic(engine.dataManager, site);
                             PosCelestiodeticRaw<Radian, Radian, Km> radians;
                             radians.convertFrom(site);
                             return std::array<double, 2>{radians.lon(), radians.lat()};
                         }};
}

} // namespace orvel
