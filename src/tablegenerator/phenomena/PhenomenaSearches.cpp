/*
 * Gives the event outputs one place through which to reach the engine's searches. Calls are passed
 * to engine_ with their arguments in the order received and the results come back as they are,
 * except in longitudeDifferenceAt, which keeps one component of what the engine returns. Nothing
 * is checked, sorted or cached here, so what happens with an empty or reversed span is settled by
 * the engine.
 */
#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"

#include "orvel/engine/Orvel.h"

namespace orvel::tablegenerator {

PhenomenaSearches::~PhenomenaSearches() = default;

// Returns dates alone, which is why OutputOpposition adds its own label. The body comes before the
// reference, and both share a type.
std::vector<JulianDay<TT>> PhenomenaSearches::opposition(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                         NaifIdBody reference, const Observer& observer,
                                                         ScalarQuantity<double, Second> precision,
                                                         const AppliedModel& models) {
    return engine_.getOppositionPhenomena(t0, t1, body, reference, observer, precision, models);
}

// Takes the same arguments as opposition, so only the engine call sets the two apart; take care
// when copying one from the other.
std::vector<JulianDay<TT>> PhenomenaSearches::quadrature(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                         NaifIdBody reference, const Observer& observer,
                                                         ScalarQuantity<double, Second> precision,
                                                         const AppliedModel& models) {
    return engine_.getQuadraturePhenomena(t0, t1, body, reference, observer, precision, models);
}

// Unlike opposition and quadrature, which have the same parameters, this returns events of their
// own type and not bare dates.
std::vector<ConjunctionEvent> PhenomenaSearches::conjunction(JulianDay<TT> t0, JulianDay<TT> t1,
                                                             NaifIdBody body, NaifIdBody reference,
                                                             const Observer& observer,
                                                             ScalarQuantity<double, Second> precision,
                                                             const AppliedModel& models) {
    return engine_.getConjunctionPhenomena(t0, t1, body, reference, observer, precision, models);
}

// Three body numbers of the same type follow each other here: the two bodies in conjunction, then
// the planet. A wrong order compiles without complaint.
std::vector<ConjunctionEvent>
PhenomenaSearches::conjunctionEqPlanet(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody first,
                                       NaifIdBody second, NaifIdBody planet, const Observer& observer,
                                       ScalarQuantity<double, Second> precision, const AppliedModel& models) {
    return engine_.getConjunctionPhenomenaEqPlanet(t0, t1, first, second, planet, observer, precision,
                                                   models);
}

// Needs no reference body, as the search concerns one body and its observer; the result is again
// bare dates.
std::vector<JulianDay<TT>> PhenomenaSearches::stationary(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                         const Observer& observer,
                                                         ScalarQuantity<double, Second> precision,
                                                         const AppliedModel& models) {
    return engine_.getStationaryPhenomena(t0, t1, body, observer, precision, models);
}

// The kinds list is passed on to the engine as given. OutputNode asks for both nodes and needs the
// kind in each event to choose its text.
std::vector<NodeEvent> PhenomenaSearches::node(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                               const Observer& observer,
                                               const std::vector<NodePhenomena>& kinds,
                                               ScalarQuantity<double, Second> precision,
                                               const AppliedModel& models) {
    return engine_.getNodePhenomena(t0, t1, body, observer, kinds, precision, models);
}

// Takes places where most searches take body numbers. The step is in days and the precision in
// seconds, and their distinct types keep the two from being swapped.
std::vector<ElongationEvent>
PhenomenaSearches::elongation(JulianDay<TT> t0, JulianDay<TT> t1, const Place& first, const Place& second,
                              const Observer& observer, const std::vector<ElongationPhenomena>& kinds,
                              ScalarQuantity<double, Day> step, ScalarQuantity<double, Second> precision,
                              const AppliedModel& models) {
    return engine_.getElongationPhenomena(t0, t1, first, second, observer, kinds, step, precision, models);
}

// The distance in the events is read as kilometres by OutputMinMaxDistance, so a change of unit in
// the engine would have to be carried there.
std::vector<DistanceEvent> PhenomenaSearches::distance(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                       const Observer& observer,
                                                       const std::vector<DistancePhenomena>& kinds,
                                                       ScalarQuantity<double, Second> precision,
                                                       const AppliedModel& models) {
    return engine_.getDistancePhenomena(t0, t1, body, observer, kinds, precision, models);
}

// The events carry the latitude in radians, which OutputMinMaxLatitude relies on when it converts
// to the unit of its column.
std::vector<LatitudeEvent> PhenomenaSearches::latitude(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                       const Observer& observer,
                                                       const std::vector<LatitudePhenomena>& kinds,
                                                       ScalarQuantity<double, Second> precision,
                                                       const AppliedModel& models) {
    return engine_.getLatitudePhenomena(t0, t1, body, observer, kinds, precision, models);
}

// There is no body parameter: the observer and the span are enough, and the value in the events is
// an angle in radians.
std::vector<EquationOfTimeEvent>
PhenomenaSearches::equationOfTime(JulianDay<TT> t0, JulianDay<TT> t1, const Observer& observer,
                                  const std::vector<EquationOfTimePhenomena>& kinds,
                                  ScalarQuantity<double, Second> precision, const AppliedModel& models) {
    return engine_.getEquationOfTimePhenomena(t0, t1, observer, kinds, precision, models);
}

// The criterion is an angle in radians, so callers that keep degrees must convert first. It stands
// before the kinds, then come the step in days and the precision in seconds.
VisibilityPhenomenaEvents
PhenomenaSearches::visibility(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body, const Observer& observer,
                              ScalarQuantity<double, Radian> criterion,
                              const std::vector<VisibilityPhenomena>& kinds, ScalarQuantity<double, Day> step,
                              ScalarQuantity<double, Second> precision, const AppliedModel& models) {
    return engine_.getVisibilityPhenomena(t0, t1, body, observer, criterion, kinds, step, precision, models);
}

// The precision is in days here, not in seconds as in the other searches of this class, so an
// accuracy in seconds must be divided by 86400 beforehand. No observer is taken.
std::vector<CarringtonEvent> PhenomenaSearches::carrington(JulianDay<TT> t0, JulianDay<TT> t1,
                                                           ScalarQuantity<double, Day> precision,
                                                           const AppliedModel& models) {
    return engine_.getSolarSynodicRotationCarrington(t0, t1, precision, models);
}

// Evaluates a single date and searches nothing, so it needs neither span nor precision.
ScalarQuantity<double, Radian> PhenomenaSearches::elongationAt(JulianDay<TT> date, const Place& first,
                                                               const Place& second, const Observer& observer,
                                                               const AppliedModel& models) {
    return engine_.getElongation(date, first, second, observer, models);
}

ScalarQuantity<double, Radian>
PhenomenaSearches::longitudeDifferenceAt(JulianDay<TT> date, const Place& first, const Place& second,
                                         const Observer& observer, const AppliedModel& models) {
    // The engine returns a difference in position with several components; the first is the
    // longitude, in radians. OutputDirectionElongation reads the same component to tell east from
    // west.
    const auto difference = engine_.getPosDiffDelta(date, first, second, observer, models);
    return ScalarQuantity<double, Radian>(difference.first());
}

} // namespace orvel::tablegenerator
