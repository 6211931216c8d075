#pragma once
// The kinds of horizon events and meridian transits, the point of a disk
// that rises and sets, and the event tuples every horizon search returns.
//
// A horizon kind is the upward (function from negative to positive) or the
// downward crossing of one level's threshold function: the target's
// elevation plus an offset (the horizontal refraction and the limb for the
// horizon, the depression for a twilight). The two kinds of a level form a
// pair that shares the function. Twilight kinds (2 to 7) concern the Sun only.

#include <cstdint>
#include <tuple>
#include <vector>

#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

enum class RiseSetPhenomena : std::int32_t {
    Rise = 0,             ///< upward, horizon
    Set = 1,              ///< downward, horizon
    CivilDawn = 2,        ///< upward, 6 degrees below the horizon
    NauticalDawn = 3,     ///< upward, 12 degrees
    AstronomicalDawn = 4, ///< upward, 18 degrees
    CivilDusk = 5,        ///< downward, 6 degrees
    NauticalDusk = 6,     ///< downward, 12 degrees
    AstronomicalDusk = 7, ///< downward, 18 degrees
};

/// The reference levels, the index of the level records of a RiseSetStatus.
enum class RiseSetElevation : std::int32_t { Horizon = 0, Civil = 1, Nautical = 2, Astronomical = 3 };

enum class TransitPhenomena : std::int32_t { UpperTransit = 0, LowerTransit = 1 };

/// The point of the disk that defines rising and setting ("UpperLimb", "Center").
enum class RiseSetDisk : std::int32_t { UpperLimb = 0, Center = 1 };

/// (TT date, kind, value in radians): the azimuth of the target for a horizon
/// event, the value of the transit search for a transit.
template <class Kind> using PhenomenaEvent = std::tuple<JulianDay<TT>, Kind, ScalarQuantity<double, Radian>>;
using RiseSetEvent = PhenomenaEvent<RiseSetPhenomena>;
using TransitEvent = PhenomenaEvent<TransitPhenomena>;
using RiseSetEvents = std::vector<RiseSetEvent>;
using TransitEvents = std::vector<TransitEvent>;

/// The other kind of the pair of `kind` (Rise <-> Set, CivilDawn <-> CivilDusk, ...).
RiseSetPhenomena getOppositePhenomenon(RiseSetPhenomena kind);

/// Sorts events by date only (whole day, then fraction); equal dates keep no
/// defined order.
template <class Kind> void sortByDate(std::vector<PhenomenaEvent<Kind>>& events);

} // namespace orvel
