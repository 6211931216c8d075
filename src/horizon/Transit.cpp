#include "orvel/horizon/Transit.h"

namespace orvel {

Transit::~Transit() = default;
TransitSearchZero::~TransitSearchZero() = default;
TransitRecurrence::~TransitRecurrence() = default;

} // namespace orvel
