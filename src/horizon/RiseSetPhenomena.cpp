/*
 * Pairs each rising or dawn kind with its setting or dusk kind and puts event lists in date order.
 */
#include "orvel/horizon/RiseSetPhenomena.h"

#include <algorithm>

namespace orvel {

// Applying it twice gives the first kind back. A value that is none of the enumerators comes back
// unchanged.
RiseSetPhenomena getOppositePhenomenon(RiseSetPhenomena kind) {
    switch (kind) {
    case RiseSetPhenomena::Rise:
        return RiseSetPhenomena::Set;
    case RiseSetPhenomena::Set:
        return RiseSetPhenomena::Rise;
    case RiseSetPhenomena::CivilDawn:
        return RiseSetPhenomena::CivilDusk;
    case RiseSetPhenomena::CivilDusk:
        return RiseSetPhenomena::CivilDawn;
    case RiseSetPhenomena::NauticalDawn:
        return RiseSetPhenomena::NauticalDusk;
    case RiseSetPhenomena::NauticalDusk:
        return RiseSetPhenomena::NauticalDawn;
    case RiseSetPhenomena::AstronomicalDawn:
        return RiseSetPhenomena::AstronomicalDusk;
    case RiseSetPhenomena::AstronomicalDusk:
        return RiseSetPhenomena::AstronomicalDawn;
    }
    return kind;
}

// std::sort is not stable: events with equal dates may end in either order.
template <class Kind> void sortByDate(std::vector<PhenomenaEvent<Kind>>& events) {
    std::sort(events.begin(), events.end(), [](const PhenomenaEvent<Kind>& a, const PhenomenaEvent<Kind>& b) {
        return std::get<0>(a) < std::get<0>(b);
    });
}

// The template body is in this source file, so another event kind needs its own line here to link
// elsewhere.
template void sortByDate<RiseSetPhenomena>(RiseSetEvents&);
template void sortByDate<TransitPhenomena>(TransitEvents&);

} // namespace orvel
