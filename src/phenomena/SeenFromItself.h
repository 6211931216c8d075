#pragma once
// The refusal of a phenomena search that looks at a body from that body: its
// direction from its own centre is undefined, and a scan of it would report an
// "event" at every sample or none at all (not for callers).

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"

namespace orvel::internal {

/// Throws std::runtime_error "The body '<id>' cannot be seen from itself: the
/// observer of the <events> should be on another body" when `target` is a body
/// that the search would see from itself: the observer's body when the search
/// moves the observer to the centre of its body (`centred`), else the body at
/// whose centre the observer's place is. A target or an observer that is a star
/// is never refused here.
void refuseSeenFromItself(const Place& target, const Observer& observer, bool centred, const char* events);

} // namespace orvel::internal
