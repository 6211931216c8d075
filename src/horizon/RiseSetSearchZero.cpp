// The threshold function of every rise and set model, and the search of
// "RiseSet-SearchZero".
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "horizon/RiseSetSearchTypes.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/horizon/Refraction.h"
#include "orvel/horizon/RiseSetModel.h"
#include "orvel/positions/ApparentAngularRadius.h"
#include "orvel/units/AngleMath.h"

namespace orvel {

namespace {

// Turns the table's depressions into the radians that evaluate expects.
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kHalfPi = 1.5707963267948966;
// The zenith distance of the horizon, at which refraction is asked for.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Unit::eUnit kRadianUnit = Unit::eUnit(6);
constexpr Unit::eUnit kKmUnit = Unit::eUnit(1);

// These two kinds are measured at the refracted horizon; the others use a fixed depression and
// need no refraction.
bool isRiseOrSet(RiseSetPhenomena kind) {
    return kind == RiseSetPhenomena::Rise || kind == RiseSetPhenomena::Set;
}

// The name under which the engine loaded `model`, or a description.
std::string refractionModelName(const Orvel& engine, const Refraction& model) {
    // Compares addresses, so a second model of the same class is not mistaken for this one.
    for (const auto& entry : engine.models)
        if (entry.second.get() == &model)
            return "'" + entry.first + "'";
    return "in force";
}

// Tells whether the shifted latitude rises through zero from sample a to sample b: 0 for no, 1 for
// a zero between them, 2 for a zero on a itself. A zero on b gives 0 and is caught when b is the
// first sample of the next pair, so it counts once. Samples -0.01, 0, 0.03 give 0, then 2.
int upward(const RiseSetSearchZero::RiseSetSearchData& a, const RiseSetSearchZero::RiseSetSearchData& b) {
    const double va = a.shiftedPosition.lat();
    const double vb = b.shiftedPosition.lat();
    // Without this test a NaN would fall through both comparisons below and count as negative,
    // giving a false rise when b is above zero.
    if (std::isnan(va))
        return 0;
    if (va == 0.0)
        return vb > 0.0 ? 2 : 0;
    if (va > 0.0)
        return 0;
    return vb > 0.0 ? 1 : 0;
}

// The mirror of upward. It needs no NaN test, since a NaN makes each of its comparisons false and
// the result 0.
int downward(const RiseSetSearchZero::RiseSetSearchData& a, const RiseSetSearchZero::RiseSetSearchData& b) {
    const double va = a.shiftedPosition.lat();
    const double vb = b.shiftedPosition.lat();
    if (va == 0.0)
        return vb < 0.0 ? 2 : 0;
    return va > 0.0 && vb < 0.0 ? 1 : 0;
}

} // namespace

RiseSetModel::~RiseSetModel() = default;
RiseSetSearchZero::~RiseSetSearchZero() = default;

// Returns one entry for each kind asked, in the caller's order. A kind listed twice gets two
// entries.
std::vector<RiseSetSearchZero::SearchEntry>
RiseSetSearchZero::buildRiseSetSearch(const std::vector<RiseSetPhenomena>& kinds) {
    using Deg = ScalarQuantity<double, DegreeRaw<7>>;
    // Depressions are degrees below the horizon. Exactly 0 makes evaluate use refraction and limb.
    // The two kinds of a pair must keep the same depression, because RiseSetCache evaluates both
    // with that of the first.
    static const SearchEntry table[] = {
        {RiseSetPhenomena::Rise, Deg(0.0), upward},
        {RiseSetPhenomena::Set, Deg(0.0), downward},
        {RiseSetPhenomena::CivilDawn, Deg(6.0), upward},
        {RiseSetPhenomena::CivilDusk, Deg(6.0), downward},
        {RiseSetPhenomena::NauticalDawn, Deg(12.0), upward},
        {RiseSetPhenomena::NauticalDusk, Deg(12.0), downward},
        {RiseSetPhenomena::AstronomicalDawn, Deg(18.0), upward},
        {RiseSetPhenomena::AstronomicalDusk, Deg(18.0), downward},
    };
    std::vector<SearchEntry> out;
    for (RiseSetPhenomena kind : kinds)
        for (const SearchEntry& entry : table)
            if (std::get<0>(entry) == kind) {
                out.push_back(entry);
                break;
            }
    return out;
}

// Keeps the twilight kinds for body 10 alone. For another target asked for twilight only, the list
// becomes empty and the search yields no events.
std::vector<RiseSetPhenomena> RiseSetSearchZero::removeTwilight(const std::vector<RiseSetPhenomena>& kinds,
                                                                const Place& target) {
    if (target == Place(NaifIdBody(10)))
        return kinds;
    std::vector<RiseSetPhenomena> out;
    for (RiseSetPhenomena kind : kinds)
        if (isRiseOrSet(kind))
            out.push_back(kind);
    return out;
}

// The number whose zero is searched: the shifted latitude, not the elevation.
std::function<double(RiseSetSearchZero::RiseSetSearchData)> RiseSetSearchZero::getFconvToFloat() {
    return [](RiseSetSearchData d) { return d.shiftedPosition.lat(); };
}

// The event carries the azimuth, in radians, at the date found.
std::function<RiseSetEvent(JulianDay<TT>, RiseSetPhenomena, RiseSetSearchZero::RiseSetSearchData)>
RiseSetSearchZero::getFconvToResult() {
    return [](JulianDay<TT> t, RiseSetPhenomena kind, RiseSetSearchData d) {
        return RiseSetEvent(t, kind, ScalarQuantity<double, Radian>(d.position.lon()));
    };
}

// Fills what stays constant during a search, except the horizontal refraction. That stays NaN
// until makeThreshold or getRiseSetSearchData sets it, which must happen before evaluate is called
// with depression 0.
RiseSetSearchZero::Threshold RiseSetSearchZero::makeContext(Orvel& engine, const Place& target,
                                                            const Observer& observer, RiseSetDisk disk,
                                                            const AppliedModel& models) const {
    // Positions are computed with the airless models because evaluate adds the refraction itself;
    // otherwise it would count twice. The limb needs a target with a body number, hence the test
    // of the variant's index.
    Threshold threshold{engine,   target,
                        observer, disk,
                        models,   models.selectAirlessModels(),
                        kNaN,     disk == RiseSetDisk::UpperLimb && target.value.index() == 0};
    // Only the two models whose limb is the ephemeris radius take it from the
    // position; any other class keeps its own getLimbDistance.
    const std::type_info& type = typeid(*this);
    if (threshold.withLimb && (type == typeid(RiseSetSearchZero) || type == typeid(RiseSetCache))) {
        const std::shared_ptr<PosEphProvider> provider = engine.dataManager.getPtrPosEphProvider();
        if (!provider)
            throw std::runtime_error("No available provider  (DataManager::getProvider)");
        // Read once here, so that evaluate needs just a division and an asin for the limb.
        threshold.bodyRadius_km = provider->getBodyRadius(target.getNaifIdBody(), Axis::Equatorial).data();
        threshold.limbFromPosition = true;
    }
    return threshold;
}

// Completes makeContext with the horizontal refraction and is called once per search, before any
// evaluation.
RiseSetSearchZero::Threshold RiseSetSearchZero::makeThreshold(Orvel& engine, const Place& target,
                                                              const Observer& observer,
                                                              const std::vector<RiseSetPhenomena>& kinds,
                                                              RiseSetDisk disk,
                                                              const AppliedModel& models) const {
    Threshold threshold = makeContext(engine, target, observer, disk, models);
    bool horizon = false;
    for (RiseSetPhenomena kind : kinds)
        horizon = horizon || isRiseOrSet(kind);
    // With twilight kinds alone the refraction is not asked for, so a model without a value at the
    // horizon does not stop such a search.
    if (!horizon)
        return threshold;
    // R(90 deg) depends on the model and the observer only: once per search.
    // Without a finite value no rising or setting could be found and the
    // target would read as never up.
    const Refraction& refraction = models.getSafeRefraction();
    const double r =
        refraction.compute(ScalarQuantity<double, Radian>(kHalfPi), observer, engine, models).data();
    if (!std::isfinite(r)) {
        std::ostringstream text;
        text << "The refraction model " << refractionModelName(engine, refraction)
             << " gives no horizontal refraction (zenith distance of 90 degrees) for the observer "
             << observer << ": rising and setting cannot be searched with it";
        throw std::runtime_error(text.str());
    }
    threshold.horizontalRefraction_rad = r;
    return threshold;
}

// Computes the function whose zeros are the events. For depression 0 it is elevation plus
// horizontal refraction plus limb: with 34' and 16' it is zero when the centre stands at -50'. For
// a depression of 6 degrees it is zero at an elevation of -6 degrees. The kind is just stored in
// the result and does not change the value.
RiseSetSearchZero::RiseSetSearchData RiseSetSearchZero::evaluate(const Threshold& th, JulianDay<TT> date,
                                                                 RiseSetPhenomena kind,
                                                                 double depression_rad) const {
    const Pos pos = th.engine.getPos(date, th.target, th.observer, th.airless);
    const Pos azel = pos.convertToAzEl({kRadianUnit, kRadianUnit});
    const Pos::AzEl& c = std::get<Pos::AzEl>(azel.coordinates);
    const AzElRad position(std::get<double>(c.lon()), std::get<double>(c.lat()));
    double value = 0.0;
    // An exact comparison works because the table's 0.0 stays 0.0 when converted to radians.
    if (depression_rad == 0.0) {
        double limb = 0.0;
        if (th.limbFromPosition) {
            const PosCartesian<Km> v = pos.convertToCartesian(kKmUnit).getCartesianKm();
            // Angular radius from the distance of the position already at hand, so no second
            // position is computed. A radius of 696000 km at 149600000 km gives about 0.00465 rad,
            // or 16'.
            limb = std::asin(th.bodyRadius_km / std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z()));
        } else if (th.withLimb) {
            limb =
                getLimbDistance(th.engine, date, th.target.getNaifIdBody(), th.observer, th.airless).data();
        }
        value = th.horizontalRefraction_rad + position.lat() + limb;
    } else {
        value = position.lat() + depression_rad;
    }
    RiseSetSearchData data;
    data.position = position;
    // This latitude is a threshold value and no longer an elevation: near the zenith the sum can
    // pass 90 degrees. The azimuth is left as it was.
    data.shiftedPosition = AzElRad(position.lon(), wrapToPi(ScalarQuantity<double, Radian>(value)).data());
    data.phenomenon = kind;
    return data;
}

// Evaluates a single date without a search, with the same formula. The depression is in radians
// here, and the refraction is computed anew on each call with depression 0.
RiseSetSearchZero::RiseSetSearchData RiseSetSearchZero::getRiseSetSearchData(
    Orvel& engine, JulianDay<TT> date, const Place& target, Observer observer, RiseSetDisk disk,
    RiseSetPhenomena kind, ScalarQuantity<double, Radian> depression, const AppliedModel& models) const {
    Threshold threshold = makeContext(engine, target, observer, disk, models);
    if (depression.data() == 0.0) {
        const Refraction& refraction = models.getSafeRefraction();
        threshold.horizontalRefraction_rad =
            refraction.compute(ScalarQuantity<double, Radian>(kHalfPi), observer, engine, models).data();
    }
    return evaluate(threshold, date, kind, depression.data());
}

// The limb for classes whose limb evaluate does not take from the position. It computes the
// apparent radius for the given date, so it costs more per evaluation than the asin above.
ScalarQuantity<double, Radian> RiseSetSearchZero::getLimbDistance(Orvel& engine, JulianDay<TT> date,
                                                                  NaifIdBody body, Observer observer,
                                                                  const AppliedModel& models) const {
    const AppliedModel astrometric = models.selectAstrometricModels();
    const std::shared_ptr<PosEphProvider> provider = engine.dataManager.getPtrPosEphProvider();
    if (!provider)
        throw std::runtime_error("No available provider  (DataManager::getProvider)");
    const ScalarQuantity<double, Km> radius = provider->getBodyRadius(body, Axis::Equatorial);
    return internal::getAppAngularRadius(engine, date, Place(body), observer, radius, astrometric);
}

// Searches each table entry on its own over the whole range. The kinds of a pair do not share
// evaluations here, unlike in RiseSetCache.
RiseSetEvents RiseSetSearchZero::computeRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                                Observer observer,
                                                const std::vector<RiseSetPhenomena>& kindsIn,
                                                RiseSetDisk disk, ScalarQuantity<double, Second> accuracy,
                                                Orvel& engine, const AppliedModel& models) const {
    const std::vector<RiseSetPhenomena> kinds = removeTwilight(kindsIn, target);
    const std::vector<SearchEntry> table = buildRiseSetSearch(kinds);
    const Threshold threshold = makeThreshold(engine, target, observer, kinds, disk, models);
    // The accuracy comes in seconds and the search works in days: 8.64 s is 0.0001 days.
    internal::RiseSetZeroSearch search(internal::Days(accuracy.data() / 86400.0), engine.parallelAllowed);
    const auto toFloat = getFconvToFloat();
    const auto toResult = getFconvToResult();
    // All runs use the same search object and threshold, and their events gather in
    // search.results.
    auto run = [&](const SearchEntry& entry) {
        const RiseSetPhenomena kind = std::get<0>(entry);
        const double depression_rad = std::get<1>(entry).data() * kDegToRad;
        const internal::RiseSetFunctions::EvaluateFunction f = [&, kind, depression_rad](JulianDay<TT> t) {
            return evaluate(threshold, t, kind, depression_rad);
        };
        const internal::RiseSetFunctions::CheckFunction check = std::get<2>(entry);
        const internal::RiseSetFunctions functions(f, toResult, toFloat, check);
        search.find(kind, t0, t1, internal::Days(internal::kSampleStep_days), internal::Days(0.0), functions);
    };
    if (engine.parallelAllowed)
        execution::for_eachException(search.policy, table.begin(), table.end(), run);
    else
        for (const SearchEntry& entry : table)
            run(entry);
    // Taken after the last run has ended; with parallel runs the order of the kinds is not fixed,
    // hence the sort.
    RiseSetEvents events = std::move(search.results);
    sortByDate(events);
    return events;
}

} // namespace orvel
