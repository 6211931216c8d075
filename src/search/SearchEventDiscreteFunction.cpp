/*
 * Throws std::invalid_argument unless a duration in days is finite and strictly positive.
 */
#include "orvel/search/SearchEventDiscreteFunction.h"

#include <cmath>

namespace orvel::internal {

void checkSearchDuration(const char* what, double days) {
    // Negating the comparison refuses NaN too; infinity passes it and needs its own test.
    if (!(days > 0) || std::isinf(days)) {
        std::ostringstream out;
        out.precision(17);
        out << what << " of an event search should be a strictly positive number of days, not " << days;
        throw std::invalid_argument(out.str());
    }
}

} // namespace orvel::internal
