#pragma once
// The zero-search instances of the rise and set models.

#include "orvel/horizon/RiseSetModel.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/search/SearchEventLocalZeroReusable.h"

namespace orvel::internal {

using Days = ScalarQuantity<double, Day>;
/// The sampling step of every rise and set search.
inline constexpr double kSampleStep_days = 0.25;

using RiseSetFunctions = SearchEventFunctions<double, RiseSetPhenomena, RiseSetSearchZero::RiseSetSearchData,
                                              RiseSetEvent, JulianDay<TT>>;
using RiseSetZeroSearch = SearchEventLocalZero<double, RiseSetPhenomena, RiseSetSearchZero::RiseSetSearchData,
                                               RiseSetEvent, Days, JulianDay<TT>>;
using RiseSetReusableSearch =
    SearchEventLocalZeroReusable<double, RiseSetPhenomena, RiseSetSearchZero::RiseSetSearchData, RiseSetEvent,
                                 Days, JulianDay<TT>>;

} // namespace orvel::internal
