#pragma once
// HeliacalRiseSet: the family of heliacal rising and setting models. Its one
// model, "HeliacalRiseSet-Gadre2008" (Gadre 2008), has no configuration keys.
//
// Between two consecutive conjunctions of the target with the Sun the model
// merges the risings and settings of the target and of the Sun (disk centres)
// and tests visibility minute by minute, through Orvel::isVisible, in the
// windows around them: the heliacal dates follow whichever visibility model
// the applied models hold. The forward side (from the first conjunction)
// looks at each sunrise for the first visible minute between the target's
// rising and that sunrise (apparent morning rising) or in the minute before
// the target's setting (apparent morning setting); the backward side (from
// the next conjunction) looks at each sunset for the last visible minute
// between that sunset and the target's setting (apparent evening setting) or
// in the minute after the target's rising (apparent evening rising). Each side
// stops once both of its windows have given an event: an interval gives at
// most one event of each kind.
//
// The two one-minute windows are named by the sky they fall in, nearer the
// sunset (evening) or the sunrise (morning). For an outer planet the minute
// before its setting is in the morning (after opposition) and the minute after
// its rising in the evening (before it). Mercury and Venus are seen setting in
// the evening after their superior conjunction and rising in the morning
// before it: their first sight in the evening sky is the apparent evening
// rising and their last sight in the morning sky the apparent morning setting,
// the first and last appearances of the classical names.
//
// The request range [t0, t1] is widened by 367 days on each side, and again
// by 367 days (at most ten times) on a side that still lacks a conjunction at
// or before t0 (at or after t1), so that every date of the request lies
// between two conjunctions whatever the target's synodic period. Events dated
// exactly t0 or t1 are kept.

#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/horizon/RiseSetPhenomena.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

enum class HeliacalPhenomena : std::int32_t {
    ApparentMorningRising = 0, ///< first sight after a conjunction between the target's rising and sunrise
    /// last sight before the next conjunction just after a rising after sunset; for Mercury and Venus
    /// the first sight in the evening sky, just before a setting after sunset
    ApparentEveningRising = 1,
    /// first sight after a conjunction just before a setting before sunrise; for Mercury and Venus the
    /// last sight in the morning sky, just after a rising before sunrise
    ApparentMorningSetting = 2,
    ApparentEveningSetting = 3, ///< last sight before the next conjunction between sunset and the setting
};

using HeliacalEvent = std::tuple<JulianDay<TT>, HeliacalPhenomena>;
using HeliacalEvents = std::vector<HeliacalEvent>;

class HeliacalRiseSet : public ModelBase {
public:
    ~HeliacalRiseSet() override;

    /// The heliacal events of the target dated from t0 to t1 (both kept), sorted by date (then
    /// kind). `accuracy` is that of the conjunction and rise/set searches. Every computation uses
    /// `engine`.
    virtual HeliacalEvents getHeliacalRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                              Observer observer, Orvel& engine,
                                              ScalarQuantity<double, Second> accuracy,
                                              const AppliedModel& models) const = 0;

protected:
    HeliacalRiseSet() = default;
};

/// "HeliacalRiseSet-Gadre2008".
///
/// Throws: a target seen from the observer's own system, or the Sun, refused
/// before the conjunctions are sought as they would refuse it, but in the name
/// of the "heliacal risings and settings" (Orvel.h, planetary phenomena); the
/// observer check of the rise and set search (an observer off the Earth or
/// outside LocalCelestiodeticENU); the failures of the conjunction
/// search, of the rise/set search and of the visibility model pass unchanged
/// (from worker threads: the one stored last, after all joins; no partial
/// result).
class HeliacalRiseSetGadre2008 : public HeliacalRiseSet {
public:
    /// The kind of an entry of the merged horizon-event list.
    enum class HeliacalRiseSetPhenomena : std::int32_t {
        SunRise = 0,
        SunSet = 1,
        TargetRise = 2,
        TargetSet = 3
    };
    using HorizonEvent = std::tuple<JulianDay<TT>, HeliacalRiseSetPhenomena>;
    /// The answer of getDayVisibility: the offset in minutes of the visible sample, and whether one
    /// was found.
    struct DayVisibility {
        std::int32_t offset_min = 0;
        bool found = false;
    };

    ~HeliacalRiseSetGadre2008() override;

    /// Sequential on the calling thread unless the engine allows threads and the budget is at least 2:
    /// then the conjunction intervals run in contiguous blocks, one thread per block.
    HeliacalEvents getHeliacalRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                      Observer observer, Orvel& engine,
                                      ScalarQuantity<double, Second> accuracy,
                                      const AppliedModel& models) const override;

    /// The dates of the target's conjunctions in right ascension with the Sun seen from the Earth's
    /// centre (observer frame TrueOfDate), in [t0, t1], in date order.
    std::vector<JulianDay<TT>> getConjonction(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                              Observer observer, Orvel& engine,
                                              ScalarQuantity<double, Second> accuracy,
                                              const AppliedModel& models) const;
    /// The events of one interval between two consecutive conjunctions c0 and c1.
    HeliacalEvents getDayPhenomena(JulianDay<TT> c0, JulianDay<TT> c1, const Place& target, Observer observer,
                                   Orvel& engine, ScalarQuantity<double, Second> accuracy,
                                   const AppliedModel& models) const;
    /// Samples ta + k minutes (k = 0, 1, ... while not after tb) through Orvel::isVisible; the offset
    /// of the first (first = true) or last visible sample. No sample or none visible: (0, false).
    DayVisibility getDayVisibility(JulianDay<TT> ta, JulianDay<TT> tb, const Place& target, Observer observer,
                                   bool first, Orvel& engine, const AppliedModel& models) const;
    /// The target's and the Sun's rise/set events as one date-ordered list (the Sun first at equal
    /// dates).
    std::vector<HorizonEvent> mergeSortPhenomena(const RiseSetEvents& targetEvents,
                                                 const RiseSetEvents& sunEvents) const;
    /// Each (date, Rise, ...) as (date, kindForRise), every other kind as (date, kindForSet).
    std::vector<HorizonEvent> transform(const RiseSetEvents& events, HeliacalRiseSetPhenomena kindForRise,
                                        HeliacalRiseSetPhenomena kindForSet) const;
};

/// Applies `order` to a copy of each list and merges the results by date, an event of `backward`
/// first at equal dates.
HeliacalEvents sortDayPhenomena(const std::function<HeliacalEvents(HeliacalEvents)>& order,
                                const HeliacalEvents& forward, const HeliacalEvents& backward);

} // namespace orvel
