/*
 * Throws std::runtime_error, with the body's number in the message, when the target body is also
 * the observer's, and returns silently otherwise.
 */
#include "SeenFromItself.h"

#include <stdexcept>
#include <string>
#include <variant>

namespace orvel::internal {

void refuseSeenFromItself(const Place& target, const Observer& observer, bool centred, const char* events) {
    const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value);
    if (!body || observer.place.isStar())
        return;
    const NaifIdBody* atCentre = std::get_if<NaifIdBody>(&observer.place.value);
    // With centred, an observatory or a point on the body counts as that body; without it, only a
    // place given as the body itself does.
    const bool seenFromItself =
        centred ? observer.place.getNaifIdBody() == *body : atCentre && *atCentre == *body;
    if (seenFromItself)
        throw std::runtime_error("The body '" + std::to_string(static_cast<std::int32_t>(*body)) +
                                 "' cannot be seen from itself: the observer of the " + events +
                                 " should be on another body");
}

} // namespace orvel::internal
