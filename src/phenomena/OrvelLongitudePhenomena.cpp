// Conjunctions, oppositions, quadratures and stations: zero crossings of a
// longitude difference (or of a longitude rate) sampled daily.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "LongitudeRateBounds.h"
#include "PhenomenaSearch.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/phenomena/PhenomenaStatusRules.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/units/NormalizeAngle.h"
#include "positions/EphemerisAtSpanEnds.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace internal {

// Sets up one zero search for a function of the date and returns the dates it finds. The four
// optional hooks tell the search which dates it may pass over; they change how much is evaluated,
// and must never call a day quiet that holds an event.
std::vector<JulianDay<TT>> getEventSoughtLongitudeFcn(
    JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Second> precision, Orvel& engine, Days step,
    const std::function<int(Deg180Value, Deg180Value)>& status,
    const std::function<Deg180Value(JulianDay<TT>)>& timeFunction,
    const std::function<double(const Deg180Value&)>& quietSpan,
    const std::function<double(const Deg180Value&, const Deg180Value&, double)>& quietSpanAfter,
    double minBlock_days, const std::function<double(const JulianDay<TT>&)>& quietProbe) {
    using Search = SearchEventLocalZero<double, Phenomena, Deg180Value, JulianDay<TT>, Days, JulianDay<TT>>;
    // The span and the step are checked before any sample is computed.
    checkSearchSpan(SearchScan::ZeroCrossing, step.data(), t0, t1);
    // The search works in days, so a precision of 1 second becomes 1/86400, about 0.0000116 day.
    Search search(Days(precision.data() / 86400.0), engine.parallelAllowed);
    search.quietSpan = quietSpan;
    search.quietSpanAfter = quietSpanAfter;
    search.minBlock_days = minBlock_days;
    search.quietProbe = quietProbe;
    const Search::Functions::ConvertToResultFunction convert =
        Search::Functions::defaultConvertNoValueToResult;
    const Search::Functions::ConvertToFloatFunction toFloat = Search::Functions::defaultConvertToFloat;
    search.find(Phenomena{}, t0, t1, step, step, Search::Functions(timeFunction, convert, toFloat, status));
    // The dates are put in order before they are handed out, so a caller that only walks through
    // them need not sort.
    search.sortResult();
    return search.results;
}

} // namespace internal

namespace {

using internal::Days;
using internal::Deg180Value;
using LonLat = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;

/// The longitude phenomena see the target and the reference from the centre of the observer's body.
void refuseSeenFromItself(const Place& target, NaifIdBody reference, const Observer& observer,
                          const char* events) {
    // The first two checks keep both longitudes defined; the third refuses a difference that would
    // be zero at every date.
    internal::refuseSeenFromItself(target, observer, events);
    internal::refuseSeenFromItself(Place(reference), observer, events);
    internal::refuseAgainstItself(target, Place(reference), "reference body", events);
}

const std::function<int(Deg180Value, Deg180Value)> kLongitudeStatus = [](Deg180Value a, Deg180Value b) {
    return internal::checkSoughtlongitude(a.data(), b.data());
};

/// The daily scans of the longitude phenomena and the stations.
constexpr double kScanStep_days = 1.0;

/// The bodies a longitude of `target` asks the ephemeris files for besides the observer's, each once:
/// the target when it is a body, `reference` when given, and the Sun of the deflection.
std::vector<NaifIdBody> bodiesOf(const Place& target, const std::optional<NaifIdBody>& reference) {
    std::vector<NaifIdBody> bodies;
    const auto add = [&bodies](NaifIdBody body) {
        // The list holds three bodies at most, so a linear search is enough to keep each once: a
        // target 599 with the reference 10 gives 599 and 10, the Sun not being added twice. A
        // target that is no body adds nothing.
        if (std::find(bodies.begin(), bodies.end(), body) == bodies.end())
            bodies.push_back(body);
    };
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value))
        add(*body);
    if (reference)
        add(*reference);
    add(NaifIdBody(10));
    return bodies;
}

/// The searches of the difference of longitude `sought_deg`; with `samples`, the differences
/// already computed at a date are taken from there (the two quadratures sample the same ones).
/// With `checkSpan`, a span beyond the ephemeris files fails first (the second quadrature has the
/// span of the first).
std::vector<JulianDay<TT>> soughtLongitude(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                           NaifIdBody reference, const Observer& observer, double sought_deg,
                                           ScalarQuantity<double, Second> precision, Orvel& engine,
                                           const AppliedModel& models,
                                           internal::SharedSamples<double>* samples = nullptr,
                                           bool checkSpan = true) {
    const AppliedModel airless = models.selectAirlessModels();
    // The nutation in longitude shifts both longitudes by the same angle and cancels in their
    // difference, so it can be left out of the samples.
    const Observer centred = internal::withoutNutationInLongitude(observer.getAtCenterOfBody());
    const auto difference_deg = [&](JulianDay<TT> t) {
        const auto delta = engine.getPosDiffDelta(t, target, Place(reference), centred, airless);
        return normalizeAngle(delta.first() * internal::kRadToDeg, {-180.0, 180.0});
    };
    const std::function<Deg180Value(JulianDay<TT>)> f = [&](JulianDay<TT> t) {
        // The stored value is the difference before the sought angle is taken off; only so can
        // searches for -90 and 90 degrees share one store.
        const double dLon_deg =
            samples ? samples->get(t, [&] { return difference_deg(t); }) : difference_deg(t);
        // Taking off the sought angle moves the event to zero, and the second wrap brings the
        // result back into range: a difference of -170 with 90 sought gives -260, hence 100.
        return Deg180Value(normalizeAngle(dLon_deg - sought_deg, {-180.0, 180.0}));
    };
    // The scan passes over most dates unevaluated (and its skips over the end of the span).
    if (checkSpan)
        internal::requireEphemerisAtSpanEnds(engine, t0, t1, kScanStep_days, bodiesOf(target, reference),
                                             centred.place.getNaifIdBody(),
                                             [&](const JulianDay<TT>& t) { f(t); });
    // The days that cannot bring the difference to the sought value need no evaluation (the
    // status ignores its wrap at -180/180 degrees).
    std::function<double(const Deg180Value&)> quiet;
    // This hook and the others stay empty unless bounds are found below; a target that is no body,
    // or another observer or frame, therefore gives the search nothing to skip by.
    std::function<double(const Deg180Value&, const Deg180Value&, double)> quietAfter;
    double minBlock_days = 0.0;
    std::function<double(const JulianDay<TT>&)> probe;
    // The probe refers to this object, to centred and to the engine, so they have to live until
    // the search below has returned.
    const AppliedModel geometric = airless.selectGeometricModels();
    const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value);
    if (body && internal::longitudeBoundsApply(centred, airless)) {
        const double rate = internal::maxLongitudeDifferenceRate_degPerDay(*body, reference);
        // The second derivative of a difference is at most the sum of the two bounds. For Mercury
        // and the Sun this is 1.25 * (0.19860 + 0.00066) = 0.249 degrees per day squared.
        const double acceleration = internal::maxLongitudeAcceleration_degPerDay2(*body) +
                                    internal::maxLongitudeAcceleration_degPerDay2(reference);
        // A rate of zero means that one of the two bodies has no row in the table, and the sum
        // above then misses its share; the hooks must not be set from it.
        if (rate > 0.0) {
            // For the Moon and the Sun the rate is 14.436 + 4.102 = 18.54 degrees per day, so at
            // 100 degrees from the event the next 5.4 days are quiet.
            quiet = [rate](const Deg180Value& v) { return internal::quietDays(v.data(), 360.0, rate); };
            // When the difference always moves one way, a date just past an event can skip nearly
            // a whole turn; with direction 0 the nearest multiple on either side limits the skip.
            const int direction = internal::longitudeDifferenceDirection(*body, reference);
            quietAfter = [rate, acceleration, direction](const Deg180Value& p, const Deg180Value& e,
                                                         double d) {
                return internal::quietDaysAfter(p.data(), e.data(), d, 360.0, rate, acceleration, direction);
            };
            // The length is that of a number of whole turns at the largest rate: one turn of the
            // Moon against the Sun takes 19.4 days at 18.54 degrees per day.
            minBlock_days = internal::kLongitudeTurnsPerBlock * 360.0 / rate;
            // Most dates of the scan only show the sought value still far: cheap longitudes
            // show it as well, without TT-TDB, light time or a rotation of date from its series.
            probe = [&engine, &centred, &geometric, target = *body, reference, sought_deg, rate,
                     direction](const JulianDay<TT>& t) {
                // Both longitudes come from atan2, so their difference can reach almost a full
                // turn either way; it is wrapped together with the sought angle before use.
                const double d_deg = internal::probeLongitude_deg(engine, t, target, centred, geometric) -
                                     internal::probeLongitude_deg(engine, t, reference, centred, geometric);
                // The probe is never taken for the sample itself: its error is taken off the quiet
                // days, and a value too close to the event yields none, which leaves the date to
                // the full function.
                return internal::quietDaysWithin(normalizeAngle(d_deg - sought_deg, {-180.0, 180.0}),
                                                 internal::kLongitudeProbeError_deg, 360.0, rate, direction);
            };
        }
    }
    return internal::getEventSoughtLongitudeFcn(t0, t1, precision, engine, Days(kScanStep_days),
                                                kLongitudeStatus, f, quiet, quietAfter, minBlock_days, probe);
}

} // namespace

std::vector<JulianDay<TT>> Orvel::getOppositionPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                         NaifIdBody reference, Observer observer,
                                                         ScalarQuantity<double, Second> precision,
                                                         const AppliedModel& models) {
    refuseSeenFromItself(Place(body), reference, observer, "oppositions");
    // Differences of 180 and -180 degrees are the same event and both become 0 once -180 is taken
    // off, so one search finds all oppositions: 179 turns into -1 and -179 into 1.
    return soughtLongitude(t0, t1, Place(body), reference, observer, -180.0, precision, *this, models);
}

std::vector<JulianDay<TT>> Orvel::getQuadraturePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                         NaifIdBody reference, Observer observer,
                                                         ScalarQuantity<double, Second> precision,
                                                         const AppliedModel& models) {
    refuseSeenFromItself(Place(body), reference, observer, "quadratures");
    // The store has to outlive both searches: the second finds there the differences that the
    // first computed at the same dates.
    internal::SharedSamples<double> samples;
    std::vector<JulianDay<TT>> dates =
        soughtLongitude(t0, t1, Place(body), reference, observer, -90.0, precision, *this, models, &samples);
    // The last argument leaves out the check of the span, which the first search has already made
    // for the same dates and bodies.
    const std::vector<JulianDay<TT>> east = soughtLongitude(t0, t1, Place(body), reference, observer, 90.0,
                                                            precision, *this, models, &samples, false);
    dates.insert(dates.end(), east.begin(), east.end());
    // Each list is in order by itself, but the two kinds of quadrature alternate in time, so the
    // joined list has to be sorted again.
    std::sort(dates.begin(), dates.end());
    return dates;
}

std::vector<ConjunctionEvent> Orvel::getConjunctionPhenomena(JulianDay<TT> t0, JulianDay<TT> t1,
                                                             const Place& target, NaifIdBody reference,
                                                             Observer observer,
                                                             ScalarQuantity<double, Second> precision,
                                                             const AppliedModel& models) {
    refuseSeenFromItself(target, reference, observer, "conjunctions");
    const std::vector<JulianDay<TT>> dates =
        soughtLongitude(t0, t1, target, reference, observer, 0.0, precision, *this, models);
    // A kind is given only to an observer on body 399, and there only to 1, 2, 199 or 299 against
    // the Sun and to a satellite against its planet. All other conjunctions stay Unclassed.
    bool classed = false;
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value)) {
        if (observer.place.getNaifIdBody() == NaifIdBody(399)) {
            const std::int32_t id = *body;
            const bool innerWithSun =
                (id == 1 || id == 2 || id == 199 || id == 299) && static_cast<std::int32_t>(reference) == 10;
            classed = innerWithSun || isSatelliteOfPlanet(*body, reference);
        }
    }
    const AppliedModel airless = models.selectAirlessModels();
    std::vector<ConjunctionEvent> events;
    events.reserve(dates.size());
    for (const JulianDay<TT>& t : dates) {
        ConjunctionPhenomena kind = ConjunctionPhenomena::Unclassed;
        if (classed) {
            PosLonLatDist<Radian, Radian, Km> pT;
            PosLonLatDist<Radian, Radian, Km> pR;
            // The distances are taken from the observer as given, while the dates were searched
            // from the centre of its body.
            getPos(t, target, observer, airless, pT);
            getPos(t, Place(reference), observer, airless, pR);
            const double dT = pT.dist();
            const double dR = pR.dist();
            // The target is Inferior when it is nearer than the reference, that is in front of it;
            // equal distances count as Superior.
            kind = (dR > dT) ? ConjunctionPhenomena::Inferior : ConjunctionPhenomena::Superior;
        }
        events.emplace_back(t, kind);
    }
    return events;
}

template <class JD>
std::vector<std::tuple<JD, ConjunctionPhenomena>>
Orvel::getConjunctionPhenomena(JD t0, JD t1, NaifIdBody body, NaifIdBody reference, Observer observer,
                               ScalarQuantity<double, Second> precision, const AppliedModel& models) {
    // The Place picks the overload above. With the plain body as argument the call would match
    // this template again and never end.
    return getConjunctionPhenomena(t0, t1, Place(body), reference, observer, precision, models);
}
// Only this date type is instantiated here, and the template has its body in this source file.
template std::vector<ConjunctionEvent> Orvel::getConjunctionPhenomena(JulianDay<TT>, JulianDay<TT>,
                                                                      NaifIdBody, NaifIdBody, Observer,
                                                                      ScalarQuantity<double, Second>,
                                                                      const AppliedModel&);

std::vector<JulianDay<TT>> Orvel::getStationaryPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                         Observer observer,
                                                         ScalarQuantity<double, Second> precision,
                                                         const AppliedModel& models) {
    internal::refuseSeenFromItself(Place(body), observer, "stationary points");
    const AppliedModel airless = models.selectAirlessModels();
    const Observer centred = observer.getAtCenterOfBody();
    constexpr double kMinute_days = 0.0006944444444444445;
    // The change of longitude from one minute before t to one minute after stands in for the rate:
    // it has the same sign and is zero at a station. A motion of 2.2 degrees per day gives about
    // 0.003 degrees.
    const std::function<Deg180Value(JulianDay<TT>)> g = [&](JulianDay<TT> t) {
        LonLat before;
        LonLat after;
        getPos(t + Days(-kMinute_days), Place(body), centred, airless, before);
        getPos(t + Days(kMinute_days), Place(body), centred, airless, after);
        // The wrap keeps the change small where the longitude itself jumps: from 359.999 to 0.001
        // degrees it is 0.002, not -359.998.
        return Deg180Value(
            normalizeAngle((after.lon() - before.lon()) * internal::kRadToDeg, {-180.0, 180.0}));
    };
    // Stations have a status rule of their own, since the samples are tiny changes and not angles
    // spread over the whole circle.
    const std::function<int(Deg180Value, Deg180Value)> status = [](Deg180Value a, Deg180Value b) {
        return internal::checkStationary(a.data(), b.data());
    };
    // There is no reference here, so the files are asked for the target and the Sun besides the
    // observer's body. The check runs g itself, which also reaches the minute before and after a
    // date.
    internal::requireEphemerisAtSpanEnds(*this, t0, t1, kScanStep_days, bodiesOf(Place(body), std::nullopt),
                                         centred.place.getNaifIdBody(),
                                         [&](const JulianDay<TT>& t) { g(t); });
    // The two-minute change moves by at most two minutes of the largest acceleration a day.
    std::function<double(const Deg180Value&)> quiet;
    const double acceleration = internal::maxLongitudeAcceleration_degPerDay2(body);
    // For Mars the change moves by at most 0.0188 * 2 / 1440 = 0.000026 degrees per day, so a
    // value of 0.0005 leaves about 19 quiet days.
    if (acceleration > 0.0 && internal::longitudeBoundsApply(centred, airless))
        quiet = [rate = acceleration * 2.0 * kMinute_days](const Deg180Value& v) {
            return internal::quietDays(v.data(), 360.0, rate);
        };
    // Only the simplest hook is passed; the bounds table has no third derivative, which a skip
    // from the slope between two of these samples would need.
    return internal::getEventSoughtLongitudeFcn(t0, t1, precision, *this, Days(kScanStep_days), status, g,
                                                quiet);
}

} // namespace orvel
