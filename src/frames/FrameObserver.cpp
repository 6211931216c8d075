#include "orvel/frames/FrameObserver.h"

#include <stdexcept>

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

} // namespace orvel
