// The phenomenon equations of a satellite and its planet, the order of the
// two normal planes, and the observed instants, contacts and circumstances.
#include "orvel/phenomena/SatelliteEquations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/ProjTan.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {

namespace internal {

namespace {
double quadricForm(const MatrixMN<double, 3, 3>& q, const Km3& x, const Km3& y) {
    return dot(x.vector(), q * y.vector());
}
} // namespace

// With the same point given twice, the form is negative inside the ellipsoid, zero on its surface
// and positive outside.
double quadricG(const MatrixMN<double, 3, 3>& q, double a, const Km3& x, const Km3& y) {
    return quadricForm(q, x, y) - a * a;
}

// Discriminant of the form along the line through x and y: positive when the line cuts the
// ellipsoid, zero when tangent, negative when it misses. On a unit sphere, (2, 1, 0) and (-2, 1,
// 0) give G(x, y) = -4 and G = 4 at both points, so 16 - 16 = 0.
double quadricDelta(const MatrixMN<double, 3, 3>& q, double a, const Km3& x, const Km3& y) {
    const double gxy = quadricG(q, a, x, y);
    return gxy * gxy - quadricG(q, a, x, x) * quadricG(q, a, y, y);
}

// The weights f and fp pick the point of the line xy where G(z, point) = 0, the plane holding the
// contour of the ellipsoid seen from z. The result is the form at that point times a square, so it
// vanishes when the line meets the contour.
double quadricPi(const MatrixMN<double, 3, 3>& q, double a, const Km3& x, const Km3& y, const Km3& z) {
    const double f = -quadricG(q, a, z, y);
    const double fp = quadricG(q, a, z, x);
    return f * f * quadricG(q, a, x, x) + 2.0 * f * fp * quadricG(q, a, x, y) +
           fp * fp * quadricG(q, a, y, y);
}

} // namespace internal

namespace {
// Also the half-width of the central differences in getEquationLieskeTq, whose divisor of 120
// seconds must change with it.
constexpr double kMinute_days = 0.0006944444444444445;
constexpr double kPi = 3.14159265358979323846;
using Days = ScalarQuantity<double, Day>;

PosEphProvider& ephemerisProvider(Orvel& engine) {
    return engine.dataManager.getProvider<PosEphProvider>();
}

// Positive when the two directions from the planet's centre are less than 90 degrees apart. A
// tangent line touches the planet alike whether the satellite is in front or behind, and this sign
// tells the two apart.
double satPos(const PosCartesian<Km>& a, const PosCartesian<Km>& b) {
    return dot(a.vector(), b.vector());
}
} // namespace

// The model is kept as a pointer, so the caller's AppliedModel must outlive this object. The step
// must be positive, since searchNormalPlaneFirst advances by it.
EqEvalPhPredSat::EqEvalPhPredSat(Orvel& engine_, NaifIdBody planet_, Observer observer_,
                                 SatPlanetPhenomenaRequest request_, ScalarQuantity<double, Day> step_,
                                 const AppliedModel& model_)
    : engine(engine_), planet(planet_), observer(std::move(observer_)), request(request_), model(&model_),
      geometricModel(model_.selectGeometricModels()), lightTime(model_.getSafeLightTimeTravel()),
      orientation(model_.getSafeOrientationBody()), step(step_) {
    const auto radii = ephemerisProvider(engine).getBodyRadii(planet);
    equatorialRadius = radii[0].data();
    flattening = (radii[0].data() - radii[2].data()) / radii[0].data();
    // Scales z so that the spheroid's surface satisfies x.Qx = a * a: with flattening 0.1, k is 1
    // / 0.81, and the pole at z = 0.9 a gives 0.81 a * a / 0.81 = a * a.
    const double k = 1.0 / ((1.0 - flattening) * (1.0 - flattening));
    quadric = MatrixMN<double, 3, 3>(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, k);
}

JulianDay<TDB> EqEvalPhPredSat::toTdb(JulianDay<TT> t) const {
    return convertTimeScale(t, TDB(), model->getSafeGeocentricTTmTDB());
}

NaifIdBody EqEvalPhPredSat::observerBody() const {
    return observer.place.getNaifIdBody();
}

// The callers apply the sign themselves: they subtract the result for ObserverReceives and add it
// for ObserverEmits.
ScalarQuantity<double, Day> EqEvalPhPredSat::lightTimeFrom(JulianDay<TDB> t, NaifIdBody from,
                                                           const Observer& to,
                                                           LightTimeTravel::Mode mode) const {
    return lightTime.compute(t, Place(from), to, engine, geometricModel, mode);
}

PosCartesian<Km> EqEvalPhPredSat::barycentric(JulianDay<TDB> t, NaifIdBody body) const {
    PosCartesian<Km> p;
    engine.getPos(t, Place(body), Observer(NaifIdBody(0), Frame(BCRF{})), geometricModel, p);
    return p;
}

// The quadric is diagonal only in the planet's own axes, so vectors must pass through this matrix
// before they reach the quadric functions.
MatrixMN<double, 3, 3> EqEvalPhPredSat::toBodyFixed(JulianDay<TDB> t) const {
    return orientation.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, t, planet, engine, *model);
}

// Here t is the date at the planet. The Sun and the satellite are taken earlier, when the light
// now reaching the planet left them, and the observer later, when light leaving the planet now
// arrives. The triple is satellite, Sun, observer, in km from the planet's centre in its
// body-fixed axes.
EqEvalPhPredSat::Triple EqEvalPhPredSat::getShadowPos(JulianDay<TT> t, NaifIdBody satellite) const {
    const JulianDay<TDB> tb = toTdb(t);
    const Observer atPlanet(planet, Frame(BCRF{}));
    const Days tauS = lightTimeFrom(tb, NaifIdBody(10), atPlanet, LightTimeTravel::ObserverReceives);
    const Days tauSat = lightTimeFrom(tb, satellite, atPlanet, LightTimeTravel::ObserverReceives);
    const Days tauO = lightTimeFrom(tb, observerBody(), atPlanet, LightTimeTravel::ObserverEmits);
    const PosCartesian<Km> p = barycentric(tb, planet);
    const PosCartesian<Km> s = barycentric(tb + Days(-tauSat.data()), satellite) - p;
    const PosCartesian<Km> sun = barycentric(tb + Days(-tauS.data()), NaifIdBody(10)) - p;
    const PosCartesian<Km> o = barycentric(tb + tauO, observerBody()) - p;
    const MatrixMN<double, 3, 3> r = toBodyFixed(tb);
    return {r * s, r * sun, r * o};
}

// Here t is the date of reception at the observer. Satellite and planet are each set back by their
// own light time, and the Sun by a further one counted from the planet's date tp, which also fixes
// the rotation. The triple has the same order as in getShadowPos.
EqEvalPhPredSat::Triple EqEvalPhPredSat::getTransitPos(JulianDay<TT> t, NaifIdBody satellite) const {
    const JulianDay<TDB> tb = toTdb(t);
    const Observer seenBy(observer.place, Frame(BCRF{}));
    const Days tau1 = lightTimeFrom(tb, satellite, seenBy, LightTimeTravel::ObserverReceives);
    const Days tau2 = lightTimeFrom(tb, planet, seenBy, LightTimeTravel::ObserverReceives);
    const JulianDay<TDB> tp = tb + Days(-tau2.data());
    const Days tau3 =
        lightTimeFrom(tp, NaifIdBody(10), Observer(planet, Frame(BCRF{})), LightTimeTravel::ObserverReceives);
    const PosCartesian<Km> p = barycentric(tp, planet);
    const PosCartesian<Km> s = barycentric(tb + Days(-tau1.data()), satellite) - p;
    const PosCartesian<Km> sun = barycentric(tp + Days(-tau3.data()), NaifIdBody(10)) - p;
    const PosCartesian<Km> o = barycentric(tb, observerBody()) - p;
    const MatrixMN<double, 3, 3> r = toBodyFixed(tp);
    return {r * s, r * sun, r * o};
}

namespace {
template <class F>
EqEvalPhPredSat::Triple cached(JulianDay<TT> t, EqEvalPhPredSat::TripleCache& cache, const F& compute) {
    const auto it = cache.find(t);
    // A stored triple is used only when both parts of its date match those of t, not merely when
    // the lookup finds the key equivalent.
    if (it != cache.end() && it->first.date1() == t.date1() && it->first.date2() == t.date2())
        return it->second;
    const EqEvalPhPredSat::Triple v = compute();
    cache[t] = v;
    return v;
}
} // namespace

// The key is the date alone, so a cache must serve one satellite and one kind of triple: an entry
// stored for another satellite, or by getTransitPos, would be returned as it is.
EqEvalPhPredSat::Triple EqEvalPhPredSat::getShadowPos(JulianDay<TT> t, NaifIdBody satellite,
                                                      TripleCache& cache) const {
    return cached(t, cache, [&] { return getShadowPos(t, satellite); });
}

EqEvalPhPredSat::Triple EqEvalPhPredSat::getTransitPos(JulianDay<TT> t, NaifIdBody satellite,
                                                       TripleCache& cache) const {
    return cached(t, cache, [&] { return getTransitPos(t, satellite); });
}

// Here t is the date at the satellite: the planet is taken at tp, when light now arriving passed
// it, and the Sun earlier still. The main value vanishes when the line from Sun to satellite
// grazes the planet; the second is negative when the satellite is behind the planet as seen from
// the Sun.
PredictionData EqEvalPhPredSat::getEquation2(JulianDay<TT> t, NaifIdBody satellite) const {
    const JulianDay<TDB> tb = toTdb(t);
    const Observer atSatellite(satellite, Frame(BCRF{}));
    const Days tauA = lightTimeFrom(tb, NaifIdBody(10), atSatellite, LightTimeTravel::ObserverReceives);
    const Days tauB = lightTimeFrom(tb, planet, atSatellite, LightTimeTravel::ObserverReceives);
    const JulianDay<TDB> tp = tb + Days(-tauB.data());
    const PosCartesian<Km> p = barycentric(tp, planet);
    const MatrixMN<double, 3, 3> r = toBodyFixed(tp);
    const PosCartesian<Km> s = r * (barycentric(tb, satellite) - p);
    const PosCartesian<Km> sun = r * (barycentric(tb + Days(-tauA.data()), NaifIdBody(10)) - p);
    return {internal::quadricDelta(quadric, equatorialRadius, sun, s), satPos(s, sun), true};
}

// The same tangency with the observer in place of the Sun; t is now the date of reception at the
// observer.
PredictionData EqEvalPhPredSat::getEquation3(JulianDay<TT> t, NaifIdBody satellite) const {
    const JulianDay<TDB> tb = toTdb(t);
    const Observer seenBy(observer.place, Frame(BCRF{}));
    const Days tau1 = lightTimeFrom(tb, satellite, seenBy, LightTimeTravel::ObserverReceives);
    const Days tau2 = lightTimeFrom(tb, planet, seenBy, LightTimeTravel::ObserverReceives);
    const JulianDay<TDB> tp = tb + Days(-tau2.data());
    const PosCartesian<Km> p = barycentric(tp, planet);
    const MatrixMN<double, 3, 3> r = toBodyFixed(tp);
    const PosCartesian<Km> s = r * (barycentric(tb + Days(-tau1.data()), satellite) - p);
    const PosCartesian<Km> o = r * (barycentric(tb, observerBody()) - p);
    return {internal::quadricDelta(quadric, equatorialRadius, o, s), satPos(s, o), true};
}

// Tangency of the line from the Sun through the satellite. The plane table must come from
// searchShadowNormalPlaneFirst for the same satellite. The flag is the opposite of the one
// getShadowEquation4 returns for the same date, so just one of the two equations is flagged true.
PredictionData EqEvalPhPredSat::getShadowEquation2(JulianDay<TT> t, NaifIdBody satellite,
                                                   const NormalPlane& plane, TripleCache& cache) const {
    const Triple x = getShadowPos(t, satellite, cache);
    return {internal::quadricDelta(quadric, equatorialRadius, x[1], x[0]), satPos(x[0], x[1]),
            !isNormalPlaneFirstSun(t, plane)};
}

// Vanishes when the line from the Sun through the satellite meets the planet's contour as seen by
// the observer.
PredictionData EqEvalPhPredSat::getShadowEquation4(JulianDay<TT> t, NaifIdBody satellite,
                                                   const NormalPlane& plane, TripleCache& cache) const {
    const Triple x = getShadowPos(t, satellite, cache);
    return {internal::quadricPi(quadric, equatorialRadius, x[1], x[0], x[2]), satPos(x[0], x[1]),
            isNormalPlaneFirstSun(t, plane)};
}

PredictionData EqEvalPhPredSat::getTransitEquation3(JulianDay<TT> t, NaifIdBody satellite,
                                                    const NormalPlane& plane, TripleCache& cache) const {
    const Triple x = getTransitPos(t, satellite, cache);
    return {internal::quadricDelta(quadric, equatorialRadius, x[2], x[0]), satPos(x[0], x[2]),
            !isNormalPlaneFirstSun(t, plane)};
}

// Vanishes when the line from the observer through the satellite meets the contour seen from the
// Sun, that is the terminator.
PredictionData EqEvalPhPredSat::getTransitEquation5(JulianDay<TT> t, NaifIdBody satellite,
                                                    const NormalPlane& plane, TripleCache& cache) const {
    const Triple x = getTransitPos(t, satellite, cache);
    return {internal::quadricPi(quadric, equatorialRadius, x[2], x[0], x[1]), satPos(x[0], x[2]),
            isNormalPlaneFirstSun(t, plane)};
}

// The line from B through A crosses two planes through the origin, one normal to B and one normal
// to N. The result is the distance from B to the first crossing less that to the second, so it is
// positive when N's plane is nearer to B. With A = (5, 1, 0), B = (10, 0, 0), N = (1, -1, 0), e is
// 1 and h is 2/3, giving 10.20 - 8.50 = 1.70.
ScalarQuantity<double, Km> EqEvalPhPredSat::getDifferenceNormalPlaneQS(const PosCartesian<Km>& A,
                                                                       const PosCartesian<Km>& B,
                                                                       const PosCartesian<Km>& N) {
    const VectorND<double, 3> d = A.vector() - B.vector();
    const double e = -dot(A.vector(), B.vector()) / dot(B.vector(), d);
    const double h = -dot(A.vector(), N.vector()) / dot(N.vector(), d);
    return ScalarQuantity<double, Km>(norm((1.0 + e) * d) - norm((1.0 + h) * d));
}

// The table must be sorted by date and not empty. A date equal to an entry's still belongs to the
// interval before it: with entries (0, true) and (5, false), t = 5 gives true. Dates up to the
// first entry take that entry's flag.
bool EqEvalPhPredSat::isNormalPlaneFirstSun(JulianDay<TT> t, const NormalPlane& plane) {
    // The first element dated at or after t; the one before it is the last strictly before t.
    const auto it = std::lower_bound(
        plane.begin(), plane.end(), t,
        [](const std::tuple<JulianDay<TT>, bool>& e, const JulianDay<TT>& d) { return std::get<0>(e) < d; });
    if (it == plane.begin())
        return std::get<1>(plane.front());
    return std::get<1>(*(it - 1));
}

// Builds a table of intervals, each with its start date and whether the difference is positive or
// zero inside it. Two crossings within one step cancel in sign and go unnoticed, so the step must
// be shorter than their spacing.
EqEvalPhPredSat::NormalPlane EqEvalPhPredSat::searchNormalPlaneFirst(
    JulianDay<TT> t0, JulianDay<TT> t1,
    const std::function<ScalarQuantity<double, Km>(JulianDay<TT>)>& difference) const {
    struct EmptyPhenomena {};
    using Value = ScalarQuantity<double, Km>;
    using Search = SearchEventLocalZero<double, EmptyPhenomena, Value, JulianDay<TT>, Days, JulianDay<TT>>;
    Search search(Days(1.0 / 86400.0), false);
    const Search::Functions::EvaluateFunction evaluate = difference;
    const Search::Functions::ConvertToResultFunction convert =
        Search::Functions::defaultConvertNoValueToResult;
    const Search::Functions::ConvertToFloatFunction toFloat = Search::Functions::defaultConvertToFloat;
    const Search::Functions::CheckFunction check = [](Value a, Value b) {
        // A zero at b is left to the next step, where it is the value at a, so it is not recorded
        // twice.
        if (a.data() == 0.0)
            return 2;
        return a.data() * b.data() < 0.0 ? 1 : 0;
    };
    const Search::Functions functions(evaluate, convert, toFloat, check);
    std::vector<JulianDay<TT>> crossings;
    // Both ends are evaluated on every step; the steps are not clipped to t1.
    for (JulianDay<TT> t = t0; t < t1;) {
        const JulianDay<TT> next = t + step;
        const Value a = difference(t);
        const Value b = difference(next);
        const int status = check(a, b);
        if (status == 2) {
            crossings.push_back(t);
        } else if (status == 1) {
            // The search object is reused between brackets, so old results are dropped before the
            // new ones are copied.
            search.results.clear();
            search.findbyDekker(EmptyPhenomena{}, t, next, a, b, functions);
            crossings.insert(crossings.end(), search.results.begin(), search.results.end());
        }
        t = next;
    }
    std::sort(crossings.begin(), crossings.end());
    // The entry at t0 keeps the table from being empty, as isNormalPlaneFirstSun requires, even
    // when no crossing was found.
    crossings.insert(crossings.begin(), t0);
    NormalPlane plane;
    plane.reserve(crossings.size());
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        // The sign is read away from the crossings, where the difference is close to zero: halfway
        // to the next one, or a minute after the last. Crossings at 0, 2 and 5 are probed at 1,
        // 3.5 and 5 plus one minute.
        const JulianDay<TT> probe = i + 1 < crossings.size()
                                        ? crossings[i] + Days((crossings[i + 1] - crossings[i]).data() / 2.0)
                                        : crossings[i] + Days(kMinute_days);
        plane.emplace_back(crossings[i], difference(probe).data() >= 0.0);
    }
    return plane;
}

// Passes the Sun as B and the observer as N, so a true flag here means that the observer's plane
// is met first when coming from the Sun.
EqEvalPhPredSat::NormalPlane EqEvalPhPredSat::searchShadowNormalPlaneFirst(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                           NaifIdBody satellite) const {
    return searchNormalPlaneFirst(t0, t1, [&](JulianDay<TT> t) {
        const Triple x = getShadowPos(t, satellite);
        return getDifferenceNormalPlaneQS(x[0], x[1], x[2]);
    });
}

// Observer and Sun swap roles: a true flag means that the Sun's plane is met first when coming
// from the observer.
EqEvalPhPredSat::NormalPlane EqEvalPhPredSat::searchTransitNormalPlaneFirst(JulianDay<TT> t0,
                                                                            JulianDay<TT> t1,
                                                                            NaifIdBody satellite) const {
    return searchNormalPlaneFirst(t0, t1, [&](JulianDay<TT> t) {
        const Triple x = getTransitPos(t, satellite);
        return getDifferenceNormalPlaneQS(x[0], x[2], x[1]);
    });
}

// ---- observed instants, contacts and circumstances ----------------------------------------------

namespace {
SatPlanetPhenomena startDescription(SatPlanetPhenomenaType type, NaifIdBody satellite, NaifIdBody planet) {
    SatPlanetPhenomena d;
    d.type = type;
    d.satellite = satellite;
    d.planet = planet;
    return d;
}
} // namespace

// Here t is the date at the source, and the light time from there to the observer turns it into an
// observed date. A Minimal request gets only the greatest date.
SatPlanetPhenomena EqEvalPhPredSat::getObservedTimeAtDistance(JulianDay<TT> t, NaifIdBody source,
                                                              NaifIdBody satellite,
                                                              SatPlanetPhenomenaType type) const {
    SatPlanetPhenomena d = startDescription(type, satellite, planet);
    const JulianDay<TDB> tb = toTdb(t);
    const auto observedAt = [&](JulianDay<TT> u, JulianDay<TDB> ub) {
        return u + lightTime.compute(ub, Place(source), Observer(observer.place, Frame(BCRF{})), engine,
                                     geometricModel, LightTimeTravel::TargetEmits);
    };
    d.greatest.date = observedAt(t, tb);
    if (request == SatPlanetPhenomenaRequest::Minimal)
        return d;
    // The sign of the half duration depends on the direction of motion, so it is dropped to keep
    // begin before end: -216 s gives 0.0025 day on either side.
    const double half_days = std::fabs(getEquationLieskeTq(tb, satellite, type).data()) / 86400.0;
    const JulianDay<TT> before = t + Days(-half_days);
    const JulianDay<TT> after = t + Days(half_days);
    // Begin and end each get their own light time, so they need not lie evenly around the greatest
    // date.
    d.begin.date = observedAt(before, toTdb(before));
    d.end.date = observedAt(after, toTdb(after));
    fillSatPlanetPhenomenaDescription(d);
    return d;
}

// The light that shows the event leaves the satellite itself.
SatPlanetPhenomena EqEvalPhPredSat::getObservedTimeEquation2(JulianDay<TT> t, NaifIdBody satellite,
                                                             SatPlanetPhenomenaType type) const {
    return getObservedTimeAtDistance(t, satellite, satellite, type);
}

// The shadow is seen on the planet, so the light time counts from there.
SatPlanetPhenomena EqEvalPhPredSat::getObservedTimeShadowEquation4(JulianDay<TT> t, NaifIdBody satellite,
                                                                   SatPlanetPhenomenaType type) const {
    return getObservedTimeAtDistance(t, planet, satellite, type);
}

// The date is already the observer's, so no light time is added to it.
SatPlanetPhenomena EqEvalPhPredSat::getObservedTimeEquation3(JulianDay<TT> t, NaifIdBody satellite,
                                                             SatPlanetPhenomenaType type) const {
    SatPlanetPhenomena d = startDescription(type, satellite, planet);
    d.greatest.date = t;
    if (request == SatPlanetPhenomenaRequest::Minimal)
        return d;
    const JulianDay<TDB> tb = toTdb(t);
    const Days tauP = lightTime.compute(tb, Place(planet), Observer(observer.place, Frame(BCRF{})), engine,
                                        geometricModel, LightTimeTravel::ObserverReceives);
    // The half duration is computed for a date at the planet, hence the light time taken off
    // first.
    const double half_days =
        std::fabs(getEquationLieskeTq(tb + Days(-tauP.data()), satellite, type).data()) / 86400.0;
    d.begin.date = t + Days(-half_days);
    d.end.date = t + Days(half_days);
    fillSatPlanetPhenomenaDescription(d);
    return d;
}

// Time in seconds for the satellite's radius to cross the boundary of the shadow or of the
// planet's disc, linearised at t, a date at the planet. It is positive when the satellite moves
// inward and negative when it moves outward.
ScalarQuantity<double, Second> EqEvalPhPredSat::getEquationLieskeTq(JulianDay<TDB> t, NaifIdBody satellite,
                                                                    SatPlanetPhenomenaType type) const {
    using Mode = LightTimeTravel::Mode;
    using Geometry = std::tuple<NaifIdBody, Mode, double, Mode, double>;
    const NaifIdBody sun(10);
    const NaifIdBody seen = observerBody();
    using T = SatPlanetPhenomenaType;
    // Each entry holds the body at the apex of the cone, with its light-time mode and sign, then
    // the satellite's. Behind the planet from the Sun the satellite gets the light later (+1),
    // while in a shadow transit the light passed it earlier (-1). A type without an entry makes
    // at() throw std::out_of_range.
    const std::map<T, Geometry> geometry{
        {T::EclipseDisappearance,
         {sun, LightTimeTravel::ObserverReceives, -1.0, LightTimeTravel::ObserverEmits, 1.0}},
        {T::EclipseReappearance,
         {sun, LightTimeTravel::ObserverReceives, -1.0, LightTimeTravel::ObserverEmits, 1.0}},
        {T::OccultationDisappearance,
         {seen, LightTimeTravel::ObserverEmits, 1.0, LightTimeTravel::ObserverReceives, -1.0}},
        {T::OccultationReappearance,
         {seen, LightTimeTravel::ObserverEmits, 1.0, LightTimeTravel::ObserverReceives, -1.0}},
        {T::TransitIngress, {seen, LightTimeTravel::ObserverEmits, 1.0, LightTimeTravel::ObserverEmits, 1.0}},
        {T::TransitEgress, {seen, LightTimeTravel::ObserverEmits, 1.0, LightTimeTravel::ObserverEmits, 1.0}},
        {T::ShadowIngress,
         {sun, LightTimeTravel::ObserverReceives, -1.0, LightTimeTravel::ObserverReceives, -1.0}},
        {T::ShadowEgress,
         {sun, LightTimeTravel::ObserverReceives, -1.0, LightTimeTravel::ObserverReceives, -1.0}},
    };
    // Plain copies, not structured bindings: a lambda may not capture those before C++20.
    const Geometry& chosen = geometry.at(type);
    const NaifIdBody b = std::get<0>(chosen);
    const Mode modeB = std::get<1>(chosen);
    const double signB = std::get<2>(chosen);
    const Mode modeS = std::get<3>(chosen);
    const double signS = std::get<4>(chosen);
    const Observer atPlanet(planet, Frame(BCRF{}));
    struct Local {
        double v, sinD, x0, x1, x2;
    };
    // Rebuilds positions and axes for the given date, so the differences taken below include the
    // turning of the axes as well as the satellite's motion.
    const auto local = [&](JulianDay<TDB> u) {
        const PosCartesian<Km> p = barycentric(u, planet);
        const Days tauB = lightTimeFrom(u, b, atPlanet, modeB);
        const PosCartesian<Km> pb = barycentric(u + Days(signB * tauB.data()), b);
        const Days tauS = lightTimeFrom(u, satellite, atPlanet, modeS);
        const PosCartesian<Km> ps = barycentric(u + Days(signS * tauS.data()), satellite);
        const VectorND<double, 3> bv = p.vector() - pb.vector();
        const double v = norm(bv);
        const VectorND<double, 3> e = (1.0 / v) * bv;
        const MatrixMN<double, 3, 3> toBcrf =
            orientation.computeCoordinateTransformationMatrix(BodyFixed{}, BCRF{}, u, planet, engine, *model);
        const VectorND<double, 3> k = toBcrf * VectorND<double, 3>(0.0, 0.0, 1.0);
        // Perpendicular to both the pole and the line of sight, m1 runs along the planet's equator
        // as projected; m2 then follows the projected pole, the direction in which the disc is
        // flattened.
        VectorND<double, 3> m1 = cross(k, e);
        m1 = (1.0 / norm(m1)) * m1;
        const VectorND<double, 3> m2 = cross(e, m1);
        const VectorND<double, 3> r = ps.vector() - p.vector();
        return Local{v, -dot(k, e), dot(r, e), dot(r, m1), dot(r, m2)};
    };
    const double radius = ephemerisProvider(engine).getBodyRadius(satellite, Axis::Equatorial).data();
    const Local g = local(t);
    const Local gm = local(t + Days(-kMinute_days));
    const Local gp = local(t + Days(kMinute_days));
    // Central difference over two minutes, in km per second.
    const double dx0 = (gp.x0 - gm.x0) / 120.0;
    const double dx1 = (gp.x1 - gm.x1) / 120.0;
    const double dx2 = (gp.x2 - gm.x2) / 120.0;
    const double a = equatorialRadius;
    const double dq = 1.0 / ((1.0 - flattening) * (1.0 - flattening));
    // Weights x2 for the flattened outline at the tilt sinD. With flattening 0.1 the factor is
    // 1.2346 when the equator is edge-on and 1 over the pole, where the outline is a circle.
    const double kk = dq / ((dq - 1.0) * g.sinD * g.sinD + 1.0) * g.x2;
    const double rho = std::sqrt(g.x1 * g.x1 + g.x2 * kk);
    // The bracket is rho times its rate, less the same product for the cone, whose radius at x0 is
    // a * (1 + x0 / v). With radius 1700, x1 = 70000, x2 = 0, dx1 = -17 and dx0 = 0, it gives 1700
    // / 17 = 100 s.
    return ScalarQuantity<double, Second>(
        -radius * rho / (dx2 * kk + dx1 * g.x1 - (a * a / (g.v * g.v)) * (g.v + g.x0) * dx0));
}

// Reads the three dates, so they must be set before the call.
void EqEvalPhPredSat::fillSatPlanetPhenomenaDescription(SatPlanetPhenomena& d) const {
    if (request == SatPlanetPhenomenaRequest::Minimal)
        return;
    d.duration = ScalarQuantity<double, Minute>((d.end.date - d.begin.date).data() * 1440.0);
    fillSatPlanetPhenomenaEvent(d.satellite, d.begin);
    fillSatPlanetPhenomenaEvent(d.satellite, d.greatest);
    fillSatPlanetPhenomenaEvent(d.satellite, d.end);
    // Depends on the numeric order of the enum: values up to 3 take the magnitude at the
    // beginning, the others a NaN, which must be tested with isnan because it equals nothing.
    d.deltaCombinedMagnitude = static_cast<std::int32_t>(d.type) <= 3 ? d.begin.combinedMagnitude
                                                                      : std::nan("not computed magnitude");
}

void EqEvalPhPredSat::fillSatPlanetPhenomenaEvent(NaifIdBody satellite,
                                                  SatPlanetPhenomenaEvent<JulianDay<TT>>& event) const {
    const JulianDay<TT> t = event.date;
    event.combinedMagnitude = engine.getAppMagnitude(t, Place(satellite), observer, *model);
    event.visibility = true;
    engine.getPosPlane(t, satellite, planet, observer, ProjTan(), *model, event.posPlane);
    double rho = engine.getAppAngularRadius(t, Place(planet), observer, Axis::Equatorial, *model).data();
    const auto radii = ephemerisProvider(engine).getBodyRadii(planet);
    // A spherical planet has the same radius in all directions and skips the pole computation.
    if ((radii[0].data() - radii[2].data()) / radii[0].data() != 0.0) {
        const double rhoPolar =
            engine.getAppAngularRadius(t, Place(planet), observer, Axis::Polar, *model).data();
        const double p = engine.getNorthPolePositionAngle(t, planet, observer, *model).data();
        // Angle of the satellite from the planet's projected equator. At 0 rho keeps the
        // equatorial radius and at 90 degrees it becomes the polar one; with radii 20 and 18, 45
        // degrees gives 19.03.
        const double theta = event.posPlane.second() - (kPi / 2.0 + p);
        rho = std::hypot(rho * std::cos(theta), rhoPolar * std::sin(theta));
    }
    const double e = engine.getElongation(t, Place(satellite), Place(planet), observer, *model).data();
    // Negative while the satellite's centre is inside the disc: a separation of 15 with rho 20
    // gives -5, and -0.25 as a fraction of the radius.
    event.distanceLimb = ScalarQuantity<double, Radian>(e - rho);
    event.distanceLimbRadiusPlanet = (e - rho) / rho;
}

} // namespace orvel
