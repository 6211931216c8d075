#pragma once
// The refusal of a search or a position that looks at a body from that body or against itself: a body
// has no direction from its own centre or surface, and a body's longitude or position minus its own is
// zero at every date. A scan would report an "event" at every sample, or noise, and a position table the
// origin on every row (not for callers).
//
// One rule for every family: two places are one point when they are the same body, or when one is a
// planet N99 and the other the barycentre N of its system (the barycentre stays within a few thousand
// kilometres of the planet, inside the Earth for the Earth-Moon barycentre, and its direction from the
// planet wanders with the satellites). An observer on a body (its centre, a site, a point fixed to it)
// is at that body. A satellite is far from its system's barycentre: Jupiter's barycentre seen from Io is a
// real direction, searched.

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"

namespace orvel::internal {

/// Whether the bodies `a` and `b` are one point: equal, or a planet N99 and the barycentre N of its
/// system (N from 1 to 9), in either order.
bool isOnePoint(NaifIdBody a, NaifIdBody b);

/// Refuses a search that would see `target` from the observer's own body. Throws std::runtime_error when
/// `target` is a body and the observer's body (Place::getNaifIdBody: the body itself, the Earth for an
/// observatory, the body under a point or at the origin of a fixed vector) is
/// - the target: "The body '<id>' cannot be seen from itself: the observer of the <events> should be
///   on another body";
/// - the target's point under the other id (a planet and its system's barycentre): "The body '<id>'
///   cannot be seen from within its system: the observer of the <events> should be on a body of another
///   system".
/// A target or an observer that is a star is never refused here.
void refuseSeenFromItself(const Place& target, const Observer& observer, const char* events);

/// The same for an observer at any place on the body `from` (the body receiving a shadow).
void refuseSeenFromItself(const Place& target, NaifIdBody from, const char* events);

/// Refuses a search of `target` against `other` (the reference body of a longitude, the second body of
/// an elongation, the planet of a satellite) when both are one point: throws std::runtime_error "The
/// body '<id of target>' cannot be seen against itself: the <role> of the <events> should be another
/// body". Places that are not both bodies are never refused here.
void refuseAgainstItself(const Place& target, const Place& other, const char* role, const char* events);

} // namespace orvel::internal
