// Observers: moving to a body's centre, and the text form.

#include "orvel/coordinates/Observer.h"

#include <ostream>
#include <stdexcept>

namespace orvel {

Observer Observer::getAtCenterOfBody() const {
    return Observer(place.getAtCenterOfBody(), frame);
}

Observer Observer::createAtCenterOfBody(NaifIdBody body) const {
    if (place.getNaifIdBody().id == body.id)
        return Observer(body, frame);
    // The frame's comparisons throw for an uninitialised frame.
    if (frame == Frame(BodyFixed{}) || frame == Frame(LocalCelestiodeticENU{}))
        throw std::logic_error("Create an observer with a frame attached to another body");
    return Observer(body, frame);
}

std::ostream& operator<<(std::ostream& os, const Observer& observer) {
    const char* frameName = observer.frame.getName(); // fails before anything is written
    return os << "[" << observer.place << "," << frameName << "]";
}

} // namespace orvel
