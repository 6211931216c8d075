#include "orvel/photometry/HeliacalRiseSet.h"

namespace orvel {

HeliacalRiseSet::~HeliacalRiseSet() = default;
HeliacalRiseSetGadre2008::~HeliacalRiseSetGadre2008() = default;

} // namespace orvel
