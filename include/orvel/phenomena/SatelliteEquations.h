#pragma once
// The geometry of the satellite-planet phenomena. The planet is an oblate
// spheroid x^T Q x = a^2, Q = diag(1, 1, 1/(1-f)^2) in its body-fixed axes;
// the Sun and the observer are points. Every contact is a line through a
// point source (the Sun, or the observer's body) and the satellite's centre
// that touches the spheroid, or that meets its surface on the polar plane of
// another point (a limb or a terminator). All positions are geometric,
// planet-centred, each body taken when its light leaves along the path that
// matters (the light-time model of the caller's models).
//
// With G(x, y) = x^T Q y - a^2:
//   Delta(x, y) = G(x, y)^2 - G(x, x) G(y, y): > 0 when the line x-y meets
//     the spheroid, 0 tangent, < 0 when it misses;
//   Pi(x, y; z) = F^2 G(x, x) + 2 F F' G(x, y) + F'^2 G(y, y), F = -G(z, y),
//     F' = G(z, x): the spheroid's equation at the point of the line x-y on
//     the polar plane of z (< 0 inside, 0 on the limb seen from z).

#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/phenomena/SatellitePhenomena.h"
#include "orvel/positions/LightTimeTravel.h"

namespace orvel {

class Orvel;
class OrientationBody;

namespace internal {
using Km3 = PosCartesian<Km>;
double quadricG(const MatrixMN<double, 3, 3>& q, double a, const Km3& x, const Km3& y);
double quadricDelta(const MatrixMN<double, 3, 3>& q, double a, const Km3& x, const Km3& y);
double quadricPi(const MatrixMN<double, 3, 3>& q, double a, const Km3& x, const Km3& y, const Km3& z);
} // namespace internal

class EqEvalPhPredSat {
public:
    /// Periods from their date on, up to the next element's date, in which
    /// one order of the two normal planes holds (true) or the other.
    using NormalPlane = std::vector<std::tuple<JulianDay<TT>, bool>>;
    using Triple = std::array<PosCartesian<Km>, 3>;
    using TripleCache = std::map<JulianDay<TT>, Triple>;

    /// Reads the planet's radii from the first ephemeris provider ("No
    /// available provider  (DataManager::getProvider)" without one); throws
    /// the accessors' messages without a light-time or orientation model.
    EqEvalPhPredSat(Orvel& engine, NaifIdBody planet, Observer observer, SatPlanetPhenomenaRequest request,
                    ScalarQuantity<double, Day> step, const AppliedModel& model);

    /// (s, S, O) at time t at the planet: satellite and Sun dated back by
    /// their light times to the planet, the observer's body forward by the
    /// light time from the planet; body-fixed axes at t.
    Triple getShadowPos(JulianDay<TT> t, NaifIdBody satellite) const;
    Triple getShadowPos(JulianDay<TT> t, NaifIdBody satellite, TripleCache& cache) const;
    /// (s, S, O) seen by the observer at t: the satellite and the planet
    /// dated back by their light times to the observer, the Sun by its light
    /// time to the planet from there.
    Triple getTransitPos(JulianDay<TT> t, NaifIdBody satellite) const;
    Triple getTransitPos(JulianDay<TT> t, NaifIdBody satellite, TripleCache& cache) const;

    /// Eclipse: Delta(S, s) at time t at the satellite; dot s.S.
    PredictionData getEquation2(JulianDay<TT> t, NaifIdBody satellite) const;
    /// Occultation: Delta(O, s) seen by the observer at t; dot s.O.
    PredictionData getEquation3(JulianDay<TT> t, NaifIdBody satellite) const;
    /// Shadow transit on the terminator: Delta(S, s), applies where the plane order is false.
    PredictionData getShadowEquation2(JulianDay<TT> t, NaifIdBody satellite, const NormalPlane& plane,
                                      TripleCache& cache) const;
    /// Shadow transit on the limb: Pi(S, s; O), applies where the plane order is true.
    PredictionData getShadowEquation4(JulianDay<TT> t, NaifIdBody satellite, const NormalPlane& plane,
                                      TripleCache& cache) const;
    /// Transit on the limb: Delta(O, s), applies where the plane order is false.
    PredictionData getTransitEquation3(JulianDay<TT> t, NaifIdBody satellite, const NormalPlane& plane,
                                       TripleCache& cache) const;
    /// Transit on the terminator: Pi(O, s; S), applies where the plane order is true.
    PredictionData getTransitEquation5(JulianDay<TT> t, NaifIdBody satellite, const NormalPlane& plane,
                                       TripleCache& cache) const;

    /// Along the line B-A: the distance from B to its crossing of B's normal
    /// plane (through the centre, perpendicular to B) minus the distance from
    /// B to its crossing of N's normal plane.
    static ScalarQuantity<double, Km> getDifferenceNormalPlaneQS(const PosCartesian<Km>& A,
                                                                 const PosCartesian<Km>& B,
                                                                 const PosCartesian<Km>& N);
    /// The flag of the last element dated strictly before t (the first one's
    /// when none is); the plane is never empty.
    static bool isNormalPlaneFirstSun(JulianDay<TT> t, const NormalPlane& plane);

    /// The order of the two normal planes over [t0, t1]: crossings of the
    /// difference on the evaluator's step (refined to 1 s), t0 in front, each
    /// period flagged by the sign at its middle (a minute after the last date).
    NormalPlane
    searchNormalPlaneFirst(JulianDay<TT> t0, JulianDay<TT> t1,
                           const std::function<ScalarQuantity<double, Km>(JulianDay<TT>)>& difference) const;
    NormalPlane searchShadowNormalPlaneFirst(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody satellite) const;
    NormalPlane searchTransitNormalPlaneFirst(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody satellite) const;

    // ---- observed instants, contacts and circumstances ----
    /// The instant t found at `source`'s end of the light path, seen by the
    /// observer one light time later; with DetailedContact, contacts at
    /// t -+ |half-duration|, each dated by its own light time.
    SatPlanetPhenomena getObservedTimeAtDistance(JulianDay<TT> t, NaifIdBody source, NaifIdBody satellite,
                                                 SatPlanetPhenomenaType type) const;
    /// Eclipses: the light leaves the satellite.
    SatPlanetPhenomena getObservedTimeEquation2(JulianDay<TT> t, NaifIdBody satellite,
                                                SatPlanetPhenomenaType type) const;
    /// Shadow transits: the light leaves the planet's disk.
    SatPlanetPhenomena getObservedTimeShadowEquation4(JulianDay<TT> t, NaifIdBody satellite,
                                                      SatPlanetPhenomenaType type) const;
    /// Occultations and transits: t is already the observer's instant.
    SatPlanetPhenomena getObservedTimeEquation3(JulianDay<TT> t, NaifIdBody satellite,
                                                SatPlanetPhenomenaType type) const;
    /// The signed time (s) the satellite's centre takes to cross one
    /// satellite radius over the boundary of the kind, at the planet at t.
    ScalarQuantity<double, Second> getEquationLieskeTq(JulianDay<TDB> t, NaifIdBody satellite,
                                                       SatPlanetPhenomenaType type) const;
    void fillSatPlanetPhenomenaDescription(SatPlanetPhenomena& description) const;
    void fillSatPlanetPhenomenaEvent(NaifIdBody satellite,
                                     SatPlanetPhenomenaEvent<JulianDay<TT>>& event) const;

    NaifIdBody getPlanet() const { return planet; }
    ScalarQuantity<double, Day> getStep() const { return step; }

private:
    JulianDay<TDB> toTdb(JulianDay<TT> t) const;
    ScalarQuantity<double, Day> lightTimeFrom(JulianDay<TDB> t, NaifIdBody from, const Observer& to,
                                              LightTimeTravel::Mode mode) const;
    PosCartesian<Km> barycentric(JulianDay<TDB> t, NaifIdBody body) const;
    MatrixMN<double, 3, 3> toBodyFixed(JulianDay<TDB> t) const;
    NaifIdBody observerBody() const;

    Orvel& engine;
    NaifIdBody planet;
    Observer observer;
    SatPlanetPhenomenaRequest request;
    const AppliedModel* model;
    AppliedModel geometricModel;
    const LightTimeTravel& lightTime;
    const OrientationBody& orientation;
    ScalarQuantity<double, Day> step;
    MatrixMN<double, 3, 3> quadric;
    double equatorialRadius;
    double flattening;
};

} // namespace orvel
