/*
 * Rejects a target that coincides with the body it is observed from or compared with, by throwing
 * std::runtime_error. The overload taking an observer reduces it to a body id and passes on to the
 * one taking an id. That one and the check against a second place share isOnePoint for the
 * comparison and refuse for the message, and return silently when there is no pair of bodies to
 * compare.
 */
#include "positions/SeenFromItself.h"

#include <stdexcept>
#include <string>
#include <variant>

#include "orvel/engine/Orvel.h"

namespace orvel::internal {

namespace {

/// The one text of the refusals: "The body '<id>' cannot be seen <how>: the <role> of the <events>
/// should be <instead>".
[[noreturn]] void refuse(NaifIdBody body, const char* how, const char* role, const char* events,
                         const char* instead) {
    throw std::runtime_error("The body '" + std::to_string(static_cast<std::int32_t>(body)) +
                             "' cannot be seen " + how + ": the " + role + " of the " + events +
                             " should be " + instead);
}

} // namespace

bool isOnePoint(NaifIdBody a, NaifIdBody b) {
    if (a == b)
        return true;
    const auto planetAndBarycentre = [](NaifIdBody planet, NaifIdBody barycentre) {
        // For 599 and 5, 599 / 100 gives 5. Io, 501, also divides to 5, so the isPlanet test is
        // what keeps satellites apart from their barycentre.
        return Orvel::isPlanet(planet) && planet.id / 100 == barycentre.id;
    };
    return planetAndBarycentre(a, b) || planetAndBarycentre(b, a);
}

void refuseSeenFromItself(const Place& target, const Observer& observer, const char* events) {
    if (!observer.place.isStar())
        refuseSeenFromItself(target, observer.place.getNaifIdBody(), events);
}

void refuseSeenFromItself(const Place& target, NaifIdBody from, const char* events) {
    const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value);
    if (!body)
        return;
    // Tested before isOnePoint, which is also true for equal ids and would lead to the other
    // message.
    if (from == *body)
        refuse(*body, "from itself", "observer", events, "on another body");
    if (isOnePoint(from, *body))
        refuse(*body, "from within its system", "observer", events, "on a body of another system");
}

void refuseAgainstItself(const Place& target, const Place& other, const char* role, const char* events) {
    const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value);
    const NaifIdBody* second = std::get_if<NaifIdBody>(&other.value);
    if (body && second && isOnePoint(*body, *second))
        refuse(*body, "against itself", role, events, "another body");
}

} // namespace orvel::internal
