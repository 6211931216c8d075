#pragma once
// RiseSetModel: the family of rise, set and twilight search models.
//
// "RiseSet-SearchZero" (no keys): one zero-crossing search per requested
// kind over the whole range, the kinds on threads of their own.
// "RiseSet-Cache" (no keys): the range cut into blocks on threads of their
// own, the two kinds of a pair sharing the evaluations of their function.
// "RiseSet-FixedSize": the cached search with the limb distance read from
// "apparentRadii" (mandatory): an object whose member names are NAIF body
// numbers written in decimal and whose values are apparent radii in
// arcminutes.
//
// The threshold function of every model, at a TT date (radians, wrapped into
// [-pi, pi)): for rising and setting h + R + L, h the airless apparent
// elevation of the target, R the refraction in force at a zenith distance of
// 90 degrees, L the limb distance of a body's upper limb (0 for its centre
// and for a target that is not a body); for a twilight of depression d,
// h + d. Every search samples t0 + i * 0.25 day (formed from t0, the last
// sample clipped to t1) and refines each crossing to the accuracy.

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/engine/execution/ConcurrentWriter.h"
#include "orvel/horizon/RiseSetPhenomena.h"

namespace orvel {

class RiseSetModel : public ModelBase {
public:
    ~RiseSetModel() override;

    /// The events of the kinds asked (azimuths in radians) in [t0, t1], each
    /// refined to `accuracy` seconds, sorted by date. Throws
    /// std::runtime_error when rising or setting is asked and the refraction
    /// in force gives no finite horizontal refraction for the observer (the
    /// message names the model), "A Refraction model should be provided."
    /// without one; std::invalid_argument for an accuracy that is not a
    /// positive finite number; the failures of positions and limb distances.
    virtual RiseSetEvents computeRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                         Observer observer, const std::vector<RiseSetPhenomena>& kinds,
                                         RiseSetDisk disk, ScalarQuantity<double, Second> accuracy,
                                         Orvel& engine, const AppliedModel& models) const = 0;

    /// The angle (radians) from the centre of the body's disk to its limb.
    virtual ScalarQuantity<double, Radian> getLimbDistance(Orvel& engine, JulianDay<TT> date, NaifIdBody body,
                                                           Observer observer,
                                                           const AppliedModel& models) const = 0;

protected:
    RiseSetModel() = default;
};

/// "RiseSet-SearchZero".
class RiseSetSearchZero : public RiseSetModel {
public:
    using AzElRad = PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>;

    /// What a search evaluates at a date.
    struct RiseSetSearchData {
        AzElRad position;        ///< airless azimuth and elevation of the target
        AzElRad shiftedPosition; ///< the same azimuth, the threshold value as elevation
        RiseSetPhenomena phenomenon = RiseSetPhenomena::Rise;
    };
    /// 0 no event between two samples, 1 one inside, 2 the first sample is it.
    using StatusFunction = std::function<int(RiseSetSearchData, RiseSetSearchData)>;
    /// (kind, depression in degrees, status function).
    using SearchEntry = std::tuple<RiseSetPhenomena, ScalarQuantity<double, DegreeRaw<7>>, StatusFunction>;

    ~RiseSetSearchZero() override;

    /// One zero search per kind asked (a kind asked twice yields its events
    /// twice), the kinds on threads of their own when the engine allows it
    /// and the budget is at least 2; each search may cut its range into
    /// sub-ranges as the zero search does. Same events at any budget.
    RiseSetEvents computeRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                                 const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                                 ScalarQuantity<double, Second> accuracy, Orvel& engine,
                                 const AppliedModel& models) const override;

    /// asin(equatorial radius / distance) of the body from the first
    /// ephemeris provider's radius ("No available provider
    /// (DataManager::getProvider)" without one) and the astrometric distance.
    ScalarQuantity<double, Radian> getLimbDistance(Orvel& engine, JulianDay<TT> date, NaifIdBody body,
                                                   Observer observer,
                                                   const AppliedModel& models) const override;

    /// The threshold function at one date for a kind of depression
    /// `depression` (radians; exactly 0 for rising and setting, which then
    /// computes the horizontal refraction of `models` here).
    RiseSetSearchData getRiseSetSearchData(Orvel& engine, JulianDay<TT> date, const Place& target,
                                           Observer observer, RiseSetDisk disk, RiseSetPhenomena kind,
                                           ScalarQuantity<double, Radian> depression,
                                           const AppliedModel& models) const;

    /// One entry per kind asked, in the order asked: (Rise, 0, upward),
    /// (Set, 0, downward), (CivilDawn, 6, upward), (CivilDusk, 6, downward),
    /// (NauticalDawn, 12, ...), (AstronomicalDawn, 18, ...).
    static std::vector<SearchEntry> buildRiseSetSearch(const std::vector<RiseSetPhenomena>& kinds);
    /// The kinds unchanged for the Sun (Place(10)); otherwise Rise and Set
    /// only, in their order.
    static std::vector<RiseSetPhenomena> removeTwilight(const std::vector<RiseSetPhenomena>& kinds,
                                                        const Place& target);
    /// The threshold value (elevation of shiftedPosition), radians.
    static std::function<double(RiseSetSearchData)> getFconvToFloat();
    /// (date, kind, azimuth of position).
    static std::function<RiseSetEvent(JulianDay<TT>, RiseSetPhenomena, RiseSetSearchData)> getFconvToResult();

protected:
    /// What one search needs besides the date, fixed for the whole search:
    /// the airless models and the horizontal refraction are computed once.
    struct Threshold {
        Orvel& engine;
        const Place& target;
        const Observer& observer;
        RiseSetDisk disk;
        const AppliedModel& models;
        AppliedModel airless;
        /// R(90 degrees) of the refraction in force; NaN when rising and
        /// setting are not searched.
        double horizontalRefraction_rad;
        /// The limb is looked for (upper limb of a body).
        bool withLimb;
        /// The model's limb is the ephemeris radius seen at the target's
        /// distance (getLimbDistance not overridden): the distance is then
        /// read from the position already computed, whose light-time
        /// corrected distance aberration and deflection keep, instead of
        /// computing the astrometric position a second time.
        bool limbFromPosition = false;
        /// The equatorial radius of the target body (km) for limbFromPosition.
        double bodyRadius_km = 0.0;
    };
    /// The context without the horizontal refraction.
    Threshold makeContext(Orvel& engine, const Place& target, const Observer& observer, RiseSetDisk disk,
                          const AppliedModel& models) const;
    /// The context of a search of `kinds`; refuses a horizontal refraction
    /// that is not finite when Rise or Set is among them.
    Threshold makeThreshold(Orvel& engine, const Place& target, const Observer& observer,
                            const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                            const AppliedModel& models) const;
    /// The threshold function at a date for a kind of depression `depression_rad`.
    RiseSetSearchData evaluate(const Threshold& threshold, JulianDay<TT> date, RiseSetPhenomena kind,
                               double depression_rad) const;
};

/// "RiseSet-Cache".
class RiseSetCache : public RiseSetSearchZero {
public:
    ~RiseSetCache() override;

    /// Cuts [t0, t1] into blocks (splitRangeJulianDay with the budget, each
    /// end moved to the sample at or after it, so that every block samples
    /// the dates of one scan of the whole range) searched on threads of their
    /// own when the engine allows it; else one block. Same events at any
    /// budget.
    RiseSetEvents computeRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                                 const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                                 ScalarQuantity<double, Second> accuracy, Orvel& engine,
                                 const AppliedModel& models) const override;

    /// One block on the calling thread: per pair asked, the first kind asked
    /// records every evaluation in a memo, the other kind of the pair reuses
    /// it; a kind asked twice is searched once. Events appended unsorted.
    void computeRiseSetSequential(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                                  const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                                  ScalarQuantity<double, Second> accuracy, Orvel& engine,
                                  const AppliedModel& models,
                                  execution::ConcurrentWriter<RiseSetEvents>& writer) const;

private:
    void searchBlock(const Threshold& threshold, JulianDay<TT> t0, JulianDay<TT> t1,
                     const std::vector<RiseSetPhenomena>& kinds, double tolerance_days,
                     execution::ConcurrentWriter<RiseSetEvents>& writer) const;
};

/// "RiseSet-FixedSize": a fixed apparent radius per body.
class RiseSetFixedSize : public RiseSetCache {
public:
    ~RiseSetFixedSize() override;

    /// Reads "apparentRadii" and builds the radius table. Each member name is
    /// read as a signed decimal integer (leading blanks and a sign accepted,
    /// the number ends at the first other character); a name without a
    /// leading number, or beyond the 32-bit range, throws
    /// std::invalid_argument "invalid id '" + name + "'for the model RiseSet-FixedSize ".
    /// Of two names giving one number, the first in name order wins.
    void loadConfig(ConfigReader& reader) override;
    /// Writes "apparentRadii" as read (names and arcminute values).
    void saveConfig(ConfigWriter& writer) const override;

    /// The configured radius of the body (radians); a body without one throws
    /// std::runtime_error "Radius of the body <id> is not available in the
    /// model RiseSet-FixedSize".
    ScalarQuantity<double, Radian> getLimbDistance(Orvel& engine, JulianDay<TT> date, NaifIdBody body,
                                                   Observer observer,
                                                   const AppliedModel& models) const override;

    /// The radii as configured, arcminutes.
    const std::map<std::string, double>& getApparentRadii_arcmin() const noexcept { return apparentRadii_; }
    /// NAIF body number to apparent radius, radians.
    const std::map<int, double>& getRadiusTable_rad() const noexcept { return radii_rad_; }

private:
    std::map<std::string, double> apparentRadii_;
    std::map<int, double> radii_rad_;
};

} // namespace orvel
