#pragma once
// The refusal of a phenomena search that looks at a body from that body, from
// within its own planetary system, or against itself: a body has no direction
// from its own centre or surface, the barycentre of a planet's system wanders
// about the planet and its satellites with them, and a body's longitude or
// position minus its own is zero at every date. A scan of any of them would
// report an "event" at every sample, or noise (not for callers).

#include <optional>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"

namespace orvel::internal {

/// The barycentre N of the system of a planet N99 or of one of its satellites N01 to N98 (N from 1 to
/// 9); none for any other body.
std::optional<NaifIdBody> systemBarycentre(NaifIdBody body);

/// Refuses a search that would see `target` from its own body or from within its own system.
/// Throws std::runtime_error when `target` is a body and the observer's body (Place::getNaifIdBody:
/// the body itself, the Earth for an observatory, the body under a point or at the origin of a fixed
/// vector) is
/// - the target: "The body '<id>' cannot be seen from itself: the observer of the <events> should be
///   on another body";
/// - a planet or a satellite of the system whose barycentre the target is: "The body '<id>' cannot be
///   seen from within its system: the observer of the <events> should be on a body of another system".
/// A target or an observer that is a star is never refused here.
void refuseSeenFromItself(const Place& target, const Observer& observer, const char* events);

/// Refuses a search of `target` against `other` (the reference body of a longitude, the second body of
/// an elongation, the planet of a satellite) when both are the same body: throws std::runtime_error
/// "The body '<id>' cannot be seen against itself: the <role> of the <events> should be another body".
/// Places that are not both bodies are never refused here.
void refuseAgainstItself(const Place& target, const Place& other, const char* role, const char* events);

} // namespace orvel::internal
