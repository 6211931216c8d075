// Extrema of elongation, distance, latitude and equation of time: a scalar
// function of time handed to the extremum search with a comparator map.
#include <cmath>

#include "PhenomenaSearch.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/positions/EquationOfTime.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

using internal::Days;

// A natural satellite of a planet other than the Earth: its distance and
// latitude extrema can come less than a day apart (Io: 0.9 day).
bool isFastSatellite(NaifIdBody id) {
    const std::int32_t v = id;
    // 501 passes, since 501 % 100 is 1; 599 fails on its remainder of 99 and 5 on its size. 301
    // would pass the other tests and has to be ruled out by itself.
    return v > 100 && v < 1000 && v % 100 >= 1 && v % 100 <= 98 && v != 301;
}

constexpr double kHour_days = 1.0 / 24.0;

} // namespace

std::vector<ElongationEvent>
Orvel::getElongationPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, const Place& first, const Place& second,
                              Observer observer, const std::vector<ElongationPhenomena>& kinds,
                              ScalarQuantity<double, Day> step, ScalarQuantity<double, Second> precision,
                              const AppliedModel& models) {
    internal::refuseSeenFromItself(first, observer, "elongation extrema");
    internal::refuseSeenFromItself(second, observer, "elongation extrema");
    internal::refuseAgainstItself(first, second, "second body", "elongation extrema");
    // The empty last argument means that no filter on the intervals is given; the function below
    // accepts one.
    return internal::searchElongationExtrema(*this, t0, t1, first, second, observer, kinds, step, precision,
                                             models, {});
}

// Makes none of the checks on the bodies, so a caller has to refuse a body seen from itself or set
// against itself first. The step and the filter are also the caller's choice.
std::vector<ElongationEvent> internal::searchElongationExtrema(
    Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1, const Place& first, const Place& second,
    const Observer& observer, const std::vector<ElongationPhenomena>& kinds, Days step,
    ScalarQuantity<double, Second> precision, const AppliedModel& models,
    const std::function<bool(const JulianDay<TT>&, const JulianDay<TT>&)>& mayHoldEvent) {
    using Value = ScalarQuantity<double, DegreeRaw<7>>;
    // An angle between two directions is the same in every frame: BCRF spares the rotations.
    const Observer sampled(observer.place, Frame(BCRF{}));
    // The function holds references to the arguments and to the sampled observer, so it must not
    // be kept after this call returns.
    const std::function<Value(JulianDay<TT>)> f = [&](JulianDay<TT> t) {
        return Value(engine.getElongation(t, first, second, sampled, models).data() * internal::kRadToDeg);
    };
    // The map holds a comparator for each kind of extremum, and kinds tells the search which of
    // them are wanted.
    return internal::runExtremumSearch<ElongationPhenomena, Value>(
        engine, t0, t1, kinds, ElongationStatus<JulianDay<TT>>::getAllComparator(), step, precision, f,
        mayHoldEvent);
}

std::vector<DistanceEvent> Orvel::getDistancePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                       Observer observer,
                                                       const std::vector<DistancePhenomena>& kinds,
                                                       ScalarQuantity<double, Second> precision,
                                                       const AppliedModel& models) {
    using Value = ScalarQuantity<double, Km>;
    internal::refuseSeenFromItself(Place(body), observer, "distance extrema");
    const std::int32_t observerBody = observer.place.getNaifIdBody();
    const std::int32_t target = body;
    // The daily step needs an observer with an id from 0 to 400 and a target outside that range
    // that is no fast satellite. From 399, the target 499 is sampled daily, but 501, 301 and 10
    // hourly. A negative observer id fails the test, so its scan is hourly too.
    const bool nearObserver = observerBody >= 0 && observerBody <= 400;
    const bool nearTarget = target >= 0 && target <= 400;
    const double step_days = (nearObserver && !nearTarget && !isFastSatellite(body)) ? 1.0 : kHour_days;
    const AppliedModel airless = models.selectAirlessModels();
    // A length is the same in every frame: BCRF spares the rotation into the observer's.
    const Observer sampled(observer.place, Frame(BCRF{}));
    // The search compares plain lengths in kilometres, so only the norm of the position is kept
    // and its direction plays no part.
    const std::function<Value(JulianDay<TT>)> f = [&](JulianDay<TT> t) {
        return Value(norm(getPos(t, Place(body), sampled, airless).getCartesianKm().vector()));
    };
    return internal::runExtremumSearch<DistancePhenomena, Value>(
        *this, t0, t1, kinds, DistanceStatus<JulianDay<TT>>::getAllComparator(), Days(step_days), precision,
        f);
}

std::vector<LatitudeEvent> Orvel::getLatitudePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                       Observer observer,
                                                       const std::vector<LatitudePhenomena>& kinds,
                                                       ScalarQuantity<double, Second> precision,
                                                       const AppliedModel& models) {
    using Value = ScalarQuantity<double, Radian>;
    internal::refuseSeenFromItself(Place(body), observer, "latitude extrema");
    // The Moon does not count as fast here and gets the four days, well below the roughly two
    // weeks between its extrema of latitude. A satellite that circles its planet in a day or two
    // would turn several times unseen in such a step.
    const double step_days = isFastSatellite(body) ? kHour_days : 4.0;
    const AppliedModel airless = models.selectAirlessModels();
    // The observer keeps its own frame here, unlike for the distance: a latitude depends on the
    // plane it is measured from, and BCRF would give the extrema of another quantity.
    const std::function<Value(JulianDay<TT>)> f = [&](JulianDay<TT> t) {
        PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction;
        getPos(t, Place(body), observer, airless, direction);
        return Value(direction.lat());
    };
    return internal::runExtremumSearch<LatitudePhenomena, Value>(
        *this, t0, t1, kinds, LatitudeStatus<JulianDay<TT>>::getAllComparator(), Days(step_days), precision,
        f);
}

std::vector<EquationOfTimeEvent>
Orvel::getEquationOfTimePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, Observer observer,
                                  const std::vector<EquationOfTimePhenomena>& kinds,
                                  ScalarQuantity<double, Second> precision, const AppliedModel& models) {
    using Value = ScalarQuantity<double, Radian>;
    // No body is passed in, so there is nothing to refuse, and the observer goes to the model as
    // it is given.
    const AppliedModel airless = models.selectAirlessModels();
    const std::function<Value(JulianDay<TT>)> f = [&](JulianDay<TT> t) {
        // The model comes out of the airless set and receives that same set for its positions, so
        // both are chosen in one place.
        return airless.getSafeEquationOfTime().compute(t, observer, *this, airless);
    };
    // From the Earth the equation of time has four extrema a year, weeks apart, so samples four
    // days apart still tell neighbouring ones from each other.
    return internal::runExtremumSearch<EquationOfTimePhenomena, Value>(
        *this, t0, t1, kinds, EquationOfTimeStatus<JulianDay<TT>>::getAllComparator(), Days(4.0), precision,
        f);
}

} // namespace orvel
