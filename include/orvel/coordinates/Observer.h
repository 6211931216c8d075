#pragma once
// Observer: a Place observed from, with the Frame in which results for it are
// expressed.
//
// Members, in this order: `place`, `frame`. A plain value, copied by value.
// Text form: "[" + the place + "," + the frame's name + "]", for example
// [NAIFID_399,GCRF]; the frame's name is taken first, so an uninitialised
// frame throws "Frame not initialized" before anything is written.

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/Place.h"

#include <iosfwd>

namespace orvel {

class Observer {
public:
    /// At the centre of `body`.
    Observer(NaifIdBody body, const Frame& f) : place(body), frame(f) {}
    /// At an observatory.
    Observer(const ObservatoryCode& code, const Frame& f) : place(code), frame(f) {}
    Observer(const Place& p, const Frame& f) : place(p), frame(f) {}

    /// The same frame, the place moved to the centre of its body; a star observer throws
    /// std::bad_variant_access.
    Observer getAtCenterOfBody() const;

    /// An observer at the centre of `body` with the same frame. When `body` is not the place's body and the
    /// frame is attached to a body (BodyFixed, LocalCelestiodeticENU) it throws std::logic_error "Create an
    /// observer with a frame attached to another body". The place's body is asked first (a star throws
    /// std::bad_variant_access); an uninitialised frame with another body throws "First frame not
    /// initialized".
    Observer createAtCenterOfBody(NaifIdBody body) const;

    Place place;
    Frame frame;
};

std::ostream& operator<<(std::ostream& os, const Observer& observer);

} // namespace orvel
