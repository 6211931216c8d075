/*
 * Prints a body as its prefixed id, so 399 becomes NAIFID_399.
 */
#include "orvel/coordinates/NaifIdBody.h"

#include <ostream>

namespace orvel {

std::ostream& operator<<(std::ostream& os, const NaifIdBody& body) {
    return os << "NAIFID_" << body.id;
}

} // namespace orvel
