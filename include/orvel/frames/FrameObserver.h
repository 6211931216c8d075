#pragma once
// FrameObserver: what the frame chains need of an observer.
//
// The frame of the results, the body of its BodyFixed frame and the site of
// its LocalCelestiodeticENU frame. The body and the site are asked only when
// a factor of the chain needs them, and may fail then (a star has no body, a
// body centre has no site), so they are functions; everything else of an
// observer plays no part in a rotation.
//
// Built from a body, a celestiodetic site or the library's Observer.

#include <array>
#include <functional>

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/NaifIdBody.h"

namespace orvel {

class Observer;
class Orvel;

struct FrameObserver {
    /// The frame the results are expressed in.
    Frame frame;
    /// The body of BodyFixed (may throw).
    std::function<NaifIdBody()> body;
    /// Longitude and celestiodetic latitude of the site, radians (may throw;
    /// the engine lends its data manager to observatory look-ups).
    std::function<std::array<double, 2>(Orvel&)> site;

    /// At the centre of `body`: asking the site throws std::runtime_error
    /// "The observer should have a celestiodetic position".
    static FrameObserver atCenter(NaifIdBody body, Frame frame);
    /// At a celestiodetic site (radians) on `body`.
    static FrameObserver atSite(NaifIdBody body, double lon_rad, double lat_rad, Frame frame);
    /// The frame of `observer`, the body of its place (std::bad_variant_access
    /// for a star) and the celestiodetic site of its place converted to
    /// radians (the errors of Place::getPosCelestiodetic and of the units).
    static FrameObserver of(const Observer& observer);
};

} // namespace orvel
