/*
 * Runs the search shared by eclipses and occultations between two bodies. It collects candidate
 * greatest dates through the subclass, adds contacts, magnitudes and flux drop to them, removes
 * the hidden ones and merges repeats. Candidates are minima of an elongation, located by a cheap
 * geometric scan before the full models are applied. An event carries a date at the satellites and
 * one at the observer, which are set apart by the light time for eclipses and are equal for
 * occultations. The subclass decides which candidates are valid and supplies the sub-type, impact
 * and distances.
 */
#include "orvel/astro/solareclipse/MutualPhenomenaSearch.h"

#include "MutualScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/ProjTan.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/phenomena/PhenomenaKinds.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/search/SearchEventLocalMinMax.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "positions/PositionMemo.h"

namespace orvel {

namespace {

// The constant's name is built from the numeric body code: body 501 is looked up as
// BODY501_ALBEDO.
double readAlbedo(PosEphProvider& provider, NaifIdBody body) {
    return provider.getConstantAsDouble("BODY" + std::to_string(static_cast<std::int32_t>(body)) + "_ALBEDO");
}

} // namespace

MutualPhenomenaSearch::MutualPhenomenaSearch(Orvel& engine_, NaifIdBody planet_, NaifIdBody covered_,
                                             NaifIdBody covering_, Observer observer_,
                                             ScalarQuantity<double, Second> precision_,
                                             const AppliedModel& model_, const BesselPlaneEclipse& bessel_,
                                             SatMutualPhenomenaType type_)
    : engine(engine_), planet(planet_), covered(covered_), covering(covering_),
      observer(std::move(observer_)), precision(precision_), model(model_), bessel(bessel_), type(type_) {
    PosEphProvider& provider = engine.dataManager.getProvider<PosEphProvider>();
    albedoCovering = readAlbedo(provider, covering);
    albedoCovered = readAlbedo(provider, covered);
}

// The flag tells which end of the light path the date belongs to: true when it is the reception at
// the observer, false when it is the emission at the body. Callers subtract the result in the
// first case and add it in the second; mixing them up shifts the date the wrong way.
ScalarQuantity<double, Day> MutualPhenomenaSearch::lightTimeToObserver(JulianDay<TT> date, NaifIdBody body,
                                                                       bool received) const {
    const LightTimeTravel& lightTime = model.getSafeLightTimeTravel();
    const JulianDay<TDB> tb = convertTimeScale(date, TDB(), model.getSafeGeocentricTTmTDB());
    return lightTime.compute(tb, Place(body), Observer(observer.place, Frame(BCRF{})), engine,
                             model.selectGeometricModels(),
                             received ? LightTimeTravel::ObserverReceives : LightTimeTravel::TargetEmits);
}

void MutualPhenomenaSearch::search(JulianDay<TT> t0, JulianDay<TT> t1, Writer& out) const {
    Descriptions local;
    {
        // The inner block ends the writer's life before the list is read.
        Writer writer(local);
        findGreatestDates(writer, {t0, t1});
    }
    // The order matters. This step clears the visibility of candidates without outer contacts, the
    // next one removes them, and only then can the merge compare begin and end dates, which those
    // candidates never received.
    computeAuxiliaryData(local);
    removeInvisible(local);
    mergeDuplicate(local);
    for (SatMutualPhenomenaDescription& d : local)
        out.push_back(std::move(d));
}

namespace {

using ElongationValue = ScalarQuantity<double, DegreeRaw<7>>;
/// Degrees per radian, the factor of the elongation search's values.
constexpr double kRadToDeg = 57.29577951308232;
using MinimumSearch =
    SearchEventLocalMinMax<ElongationPhenomena, ElongationValue, ScalarQuantity<double, Day>>;

/// Grid samples evaluated on each side of a least sample of the elongation: a bracket spans one.
constexpr std::size_t kBracketMargin = 2;

/// The minima of the elongation of `first` and `second` seen from `from` (BCRF) over [t0, t1], as
/// getElongationPhenomena finds them: the same grid of dates, the same brackets, the same refinement,
/// to the last bit. Only the grid samples near a least sample are evaluated with the models in force:
/// the geometric elongation, cheap, is scanned first on the grid widened by the light times, and from
/// each of its least samples the elongation itself is followed downhill to its own least sample (light
/// time delays it by the light time of the satellites, the whole light time of the observer's distance
/// at most). A walk that does not settle within the widening scans the whole grid as the search does.
std::vector<ElongationEvent> elongationMinima(Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1,
                                              NaifIdBody firstBody, NaifIdBody secondBody,
                                              NaifIdBody fromBody, double step_days,
                                              ScalarQuantity<double, Second> precision,
                                              const AppliedModel& models,
                                              const internal::GeometricScreen* shared) {
    const Place first(firstBody);
    const Place second(secondBody);
    const Observer from(fromBody, Frame(BCRF{}));
    using Days = ScalarQuantity<double, Day>;
    // An empty or reversed interval has no minima; returning here also keeps the sample count
    // below from being computed on a negative span.
    if (!(t0 < t1))
        return {};
    const AppliedModel geometric = models.selectGeometricModels();
    const auto elongation = [&](JulianDay<TT> t, const AppliedModel& m) {
        return ElongationValue(engine.getElongation(t, first, second, from, m).data() * kRadToDeg);
    };
    // The grid starts three steps before t0 and ends more than two steps after t1, so a minimum
    // close to either end still has neighbours on both sides. A span of 10.5 steps gives n = 17,
    // with samples from 3 steps before t0 to 13 steps after it.
    const auto n = static_cast<std::ptrdiff_t>(std::trunc((t1 - t0).data() / step_days) + 7);
    const JulianDay<TT> start = t0 + Days(-3 * step_days);
    const auto dateOf = [&](std::ptrdiff_t i) {
        // Each date is computed from the start, not from the previous date, so rounding does not
        // build up. ScreenGrid::dateOf uses the same formula, which makes index i the same date in
        // a shared table.
        return i == 0 ? start : start + Days(static_cast<double>(i) * step_days);
    };
    // The larger light time of the two bodies, taken once at t0; it stays zero when the models
    // carry no light time.
    double delay_days = 0.0;
    if (models.lightTimeTravel) {
        const JulianDay<TDB> tb = convertTimeScale(t0, TDB(), models.getSafeGeocentricTTmTDB());
        for (const Place& p : {first, second})
            delay_days = std::max(
                delay_days, models.lightTimeTravel
                                ->compute(tb, p, from, engine, geometric, LightTimeTravel::ObserverReceives)
                                .data());
    }
    // The margin covers the shift that light time can give a minimum, with a tenth more because
    // the delay is sampled only at t0, and two spare steps. A delay of 3 steps gives ceil(3.3) + 2
    // = 6.
    const auto widening = static_cast<std::ptrdiff_t>(std::ceil(1.1 * delay_days / step_days)) + 2;

    // The screen: the geometric elongation on the grid widened on both sides.
    const std::ptrdiff_t w0 = -widening;
    const std::ptrdiff_t w1 = n + widening;
    std::vector<double> screen(static_cast<std::size_t>(w1 - w0));
    const internal::ScreenGrid wanted{start, step_days, w0, w1};
    // The shared table serves only if it has the same start and step, covers the range and holds
    // all three bodies; otherwise the values are computed here. Its angles lack the kRadToDeg
    // factor of the other branch, which does no harm because the screen's values are only compared
    // with one another.
    if (shared && shared->grid().contains(wanted) && shared->holds(firstBody) && shared->holds(secondBody) &&
        shared->holds(fromBody)) {
        for (std::ptrdiff_t i = w0; i < w1; ++i)
            screen[static_cast<std::size_t>(i - w0)] = shared->elongation(i, firstBody, secondBody, fromBody);
    } else {
        for (std::ptrdiff_t i = w0; i < w1; ++i)
            screen[static_cast<std::size_t>(i - w0)] = elongation(dateOf(i), geometric).data();
    }
    std::vector<std::ptrdiff_t> screenMinima;
    // The first and last samples lack a neighbour and cannot be tested. The negated comparisons
    // let ties through: in 3, 2, 2, 4 both samples of value 2 are kept, so a flat bottom is not
    // missed.
    for (std::ptrdiff_t i = w0 + 1; i + 1 < w1; ++i) {
        const double* g = &screen[static_cast<std::size_t>(i - w0)];
        if (!(g[-1] < g[0]) && !(g[1] < g[0]))
            screenMinima.push_back(i);
    }
    const MinimumSearch::Functions::EvaluateFunction evaluate = [&](JulianDay<TT> t) {
        return elongation(t, models);
    };
    const MinimumSearch::Functions::ConvertToResultFunction convert =
        MinimumSearch::Functions::defaultConvertToResult;
    const MinimumSearch::Functions::ConvertToFloatFunction toFloat =
        MinimumSearch::Functions::defaultConvertToFloat;
    const MinimumSearch::Functions::CheckFunction check = MinimumSearch::Functions::defaultCheck;
    const MinimumSearch::Functions functions(evaluate, convert, toFloat, check);
    const MinimumSearch::KindEntry minimal(
        ElongationPhenomena::Minimal,
        ElongationStatus<JulianDay<TT>>::getAllComparator().at(ElongationPhenomena::Minimal));
    const auto& less = std::get<1>(minimal);
    // The precision is given in seconds and the search works in days.
    MinimumSearch search(Days(precision.data() / 86400.0), false);
    // Samples under the full models are costly, so each is computed on first use and kept. The
    // vector is never resized, so the references that sample() returns stay valid while several of
    // them are passed to one refinement.
    std::vector<std::optional<MinimumSearch::Sample>> samples(static_cast<std::size_t>(n));
    const auto sample = [&](std::ptrdiff_t i) -> const MinimumSearch::Sample& {
        std::optional<MinimumSearch::Sample>& s = samples[static_cast<std::size_t>(i)];
        if (!s)
            s.emplace(dateOf(i), evaluate(dateOf(i)));
        return *s;
    };
    const auto value = [&](std::ptrdiff_t i) { return std::get<1>(sample(i)).data(); };
    std::vector<bool> needed(static_cast<std::size_t>(n), false);
    // Marks the samples around a settled walk, cut off at the ends of the grid. Two on each side
    // give the three windows of three samples that contain the centre.
    const auto need = [&](std::ptrdiff_t centre) {
        for (std::ptrdiff_t k =
                 std::max<std::ptrdiff_t>(0, centre - static_cast<std::ptrdiff_t>(kBracketMargin));
             k < n && k <= centre + static_cast<std::ptrdiff_t>(kBracketMargin); ++k)
            needed[static_cast<std::size_t>(k)] = true;
    };
    bool whole = false;
    for (const std::ptrdiff_t m : screenMinima) {
        // Screen indices may lie outside [0, n). Clamping to [1, n - 2] guarantees that j - 1 and
        // j + 1 exist; n is at least 7, so this range is not empty.
        std::ptrdiff_t j = std::min(std::max<std::ptrdiff_t>(m, 1), n - 2);
        // Moves to a strictly smaller neighbour until there is none or the edge of the inner range
        // is reached. Since the value falls at each move, the walk cannot go back and forth.
        for (std::ptrdiff_t walked = 0;; ++walked) {
            // With a widening of 6, a walk that makes a 13th move is given up and the whole grid
            // is evaluated instead.
            if (walked > 2 * widening) {
                whole = true;
                break;
            }
            if (value(j - 1) < value(j) && j - 1 >= 1) {
                --j;
            } else if (value(j + 1) < value(j) && j + 2 <= n - 1) {
                ++j;
            } else {
                break;
            }
        }
        need(j);
    }
    if (whole)
        needed.assign(static_cast<std::size_t>(n), true);
    // The windows of three samples of the extremum search where the walks settled.
    for (std::ptrdiff_t i = 2; i < n; ++i) {
        if (!needed[static_cast<std::size_t>(i - 2)] || !needed[static_cast<std::size_t>(i - 1)] ||
            !needed[static_cast<std::size_t>(i)])
            continue;
        const double a = value(i - 2);
        const double b = value(i - 1);
        const double c = value(i);
        // Two equal samples have no strict minimum between them, so they form a bracket of their
        // own. Values 5, 3, 4 take the other branch, with 3 as the middle point; 5, 3, 3 refines
        // between the two equal samples.
        if (b == c)
            search.refine(minimal, sample(i - 1), sample(i), functions);
        else if (less(b, c) && less(b, a))
            search.refineWithMidPoint(minimal, sample(i - 2), sample(i - 1), sample(i), functions);
    }
    search.sortResult();
    // The grid reaches beyond the interval on both sides, so minima refined there have to be
    // dropped.
    search.removeOutsideRange(t0, t1);
    std::vector<ElongationEvent> minima = std::move(search.results);
    // mergeDuplicate compares an event only with the last one it kept, so it relies on this order
    // by date.
    std::sort(minima.begin(), minima.end(), [](const ElongationEvent& x, const ElongationEvent& y) {
        return std::get<0>(x) < std::get<0>(y);
    });
    return minima;
}

} // namespace

void MutualPhenomenaSearch::addElongationMinima(Writer& out, std::array<JulianDay<TT>, 2> interval,
                                                NaifIdBody first, NaifIdBody second, NaifIdBody from) const {
    // The pointer from screen may be null, in which case the geometric scan computes its own
    // values.
    addGreatestDates(out,
                     elongationMinima(engine, interval[0], interval[1], first, second, from,
                                      internal::kMutualCandidateStep_days, precision, model, screen.get()));
}

void MutualPhenomenaSearch::addGreatestDates(Writer& out, const std::vector<ElongationEvent>& minima) const {
    for (const ElongationEvent& minimum : minima) {
        const JulianDay<TT> d = std::get<0>(minimum);
        // The minimum of an angle alone does not prove an event, so the subclass tests the date
        // before the costlier event data are computed.
        if (!isValid(d))
            continue;
        SatMutualPhenomenaDescription description;
        description.type = type;
        description.greatest = computeEventData(d);
        out.push_back(std::move(description));
    }
}

SatMutualPhenomenaEvent MutualPhenomenaSearch::computeEventData(JulianDay<TT> dateAtSatellites) const {
    // The places of one event (the two satellites and the planet) share their date's states.
    const internal::PositionMemoScope scope;
    SatMutualPhenomenaEvent event;
    event.dateAtSatellites = dateAtSatellites;
    // An eclipse happens at the satellites and is seen later, when light leaving the covered body
    // arrives. An occultation exists only along the observer's line of sight, so its two dates are
    // the same.
    event.date = type == SatMutualPhenomenaType::Eclipse
                     ? dateAtSatellites + lightTimeToObserver(dateAtSatellites, covered, false)
                     : dateAtSatellites;
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>> plane;
    engine.getPosPlane(event.date, covered, covering, observer, ProjTan(), model, plane);
    event.separation = ScalarQuantity<double, Radian>(plane.first());
    event.positionAngle = ScalarQuantity<double, Radian>(plane.second());
    const double radius =
        engine.getAppAngularRadius(event.date, Place(planet), observer, Axis::Equatorial, model).data();
    const double elongation =
        engine.getElongation(event.date, Place(covered), Place(planet), observer, model).data();
    // Angle from the planet's limb to the covered body, negative when that body lies within the
    // planet's disc. The next value counts the same angle in planet radii: an elongation of 5 for
    // a radius of 1 gives 4.
    event.distanceLimbAngle = ScalarQuantity<double, Radian>(elongation - radius);
    event.distanceLimb = (elongation - radius) / radius;
    event.visibility = isVisible(event.date, event.distanceLimb);
    // Stays undefined until computeMagnitudes fills it, which happens only for events with both
    // outer contacts.
    event.combinedMagnitude = std::numeric_limits<double>::quiet_NaN();
    return event;
}

bool MutualPhenomenaSearch::isVisible(JulianDay<TT> date, double distanceLimb) const {
    // A planet that takes part in the event is not tested as an obstacle to it.
    if (planet == covered || planet == covering)
        return true;
    PosLonLatDist<Radian, Radian, Km> p;
    PosLonLatDist<Radian, Radian, Km> s;
    engine.getPos(date, Place(planet), observer, model, p);
    engine.getPos(date, Place(covered), observer, model, s);
    // The covered body is hidden only if the planet is not farther away than it and its direction
    // falls inside the planet's disc. A limb distance of -0.2 is thus still visible when the body
    // passes in front.
    return p.dist() > s.dist() || distanceLimb >= 0.0;
}

MutualPhenomenaSearch::Contacts MutualPhenomenaSearch::computeContacts(JulianDay<TT> date) const {
    return bessel.getEvent(
        date, precision,
        {EclipseEvent::P1, EclipseEvent::P4, EclipseEvent::C1, EclipseEvent::U1, EclipseEvent::Greatest});
}

void MutualPhenomenaSearch::computeAuxiliaryData(Descriptions& list) const {
    for (SatMutualPhenomenaDescription& d : list) {
        const Contacts contacts = computeContacts(d.greatest.dateAtSatellites);
        const auto first = [&contacts](EclipseEvent e) {
            return std::find_if(
                contacts.begin(), contacts.end(),
                [e](const std::tuple<JulianDay<TT>, EclipseEvent>& c) { return std::get<1>(c) == e; });
        };
        const auto p1 = first(EclipseEvent::P1);
        const auto p4 = first(EclipseEvent::P4);
        if (contacts.empty() || p1 == contacts.end() || p4 == contacts.end()) {
            // Without both outer contacts there is no begin or end to describe: drop it like a candidate
            // without contacts rather than failing the whole search.
            d.begin.visibility = d.greatest.visibility = d.end.visibility = false;
            continue;
        }
        // Set first because the flux drop of an eclipse depends on it. Likewise the begin and end
        // events must exist before the duration, the impact and the magnitudes, which write into
        // them.
        d.subType = computeSubType(d.greatest, contacts);
        JulianDay<TT> b = std::get<0>(*p1);
        JulianDay<TT> e = std::get<0>(*p4);
        // The contacts may come in either order; the earlier one becomes the begin, which keeps
        // the duration from turning negative.
        if (e < b)
            std::swap(b, e);
        d.eclipsedBody = covered;
        d.eclipsingBody = covering;
        d.begin = computeEventData(b);
        d.end = computeEventData(e);
        // Measured between the observer's dates, in days times 1440: 0.005 day is 7.2 minutes.
        d.duration = ScalarQuantity<double, Minute>((d.end.date - d.begin.date).data() * 1440.0);
        d.impactFactor = getImpact(d.begin, d.end);
        d.countLocalGreatest = 1;
        d.dropNormalizedFlux = computeDropNormalizedFlux(d);
        computeMagnitudes(d);
    }
}

// The visibility at greatest decides alone; an event hidden only at its begin or end is kept.
void MutualPhenomenaSearch::removeInvisible(Descriptions& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const SatMutualPhenomenaDescription& d) { return !d.greatest.visibility; }),
               list.end());
}

void MutualPhenomenaSearch::mergeDuplicate(Descriptions& list) const {
    if (list.empty())
        return;
    // Two searches for the same contact can differ by about the precision, so equality is tested
    // with half as much again: a precision of 1 s gives a window of 1.5 s, in days.
    const double window = 1.5 * precision.data() / 86400.0;
    Descriptions kept;
    kept.push_back(std::move(list.front()));
    for (std::size_t i = 1; i < list.size(); ++i) {
        SatMutualPhenomenaDescription& k = kept.back();
        SatMutualPhenomenaDescription& p = list[i];
        const bool duplicate = p.type == k.type && p.eclipsedBody == k.eclipsedBody &&
                               p.eclipsingBody == k.eclipsingBody &&
                               std::abs((k.begin.date - p.begin.date).data()) < window &&
                               std::abs((k.end.date - p.end.date).data()) < window;
        if (!duplicate) {
            kept.push_back(std::move(p));
            continue;
        }
        // One pair of contacts can enclose several minima of the elongation. They become one event
        // that counts them; its begin, end and duration stay those of the first, and the greatest
        // with its depth values comes from the minimum with the largest drop.
        ++k.countLocalGreatest;
        if (p.dropNormalizedFlux > k.dropNormalizedFlux) {
            k.subType = p.subType;
            k.greatest = p.greatest;
            k.impactFactor = p.impactFactor;
            k.deltaCombinedMagnitude = p.deltaCombinedMagnitude;
            k.dropNormalizedFlux = p.dropNormalizedFlux;
        }
    }
    list = std::move(kept);
}

void MutualPhenomenaSearch::computeMagnitudes(SatMutualPhenomenaDescription& d) const {
    const double m1 = engine.getAppMagnitude(d.greatest.date, Place(covered), observer, model);
    const double m2 = engine.getAppMagnitude(d.greatest.date, Place(covering), observer, model);
    // Magnitudes cannot be added, so both go to fluxes and back. Two bodies of magnitude 5 have
    // fluxes of 0.01 each, and together a magnitude of about 4.25.
    const double f1 = std::pow(10.0, -m1 / 2.5);
    const double f2 = std::pow(10.0, -m2 / 2.5);
    const double c0 = -2.5 * std::log10(f1 + f2);
    // At the outer contacts nothing is covered yet, so both bodies count in full.
    d.begin.combinedMagnitude = c0;
    d.end.combinedMagnitude = c0;
    const auto [dist, r, R] = getDistances(d.greatest);
    const double k = computeK2(dist, r, R);
    // Only the covered body's flux is reduced, by the factor k. In the example above, k = 0 leaves
    // magnitude 5, a change of about 0.75; a positive change means fainter.
    d.greatest.combinedMagnitude = -2.5 * std::log10(k * f1 + f2);
    d.deltaCombinedMagnitude = d.greatest.combinedMagnitude - c0;
}

} // namespace orvel
