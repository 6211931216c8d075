// Equinoxes and solstices of a planet and the planetocentric orbital
// longitude of the Sun that dates them for planets other than the Earth.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "LongitudeRateBounds.h"
#include "PhenomenaSearch.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/phenomena/PhenomenaStatusRules.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/NormalizeAngle.h"
#include "positions/EphemerisAtSpanEnds.h"
#include "timescale/DateNodeGrid.h"

namespace orvel {

namespace {

using internal::Days;
using Rad = ScalarQuantity<double, Radian>;
using SeasonSearch =
    SearchEventLocalZero<double, EquinoxSolstice, Rad, EquinoxSolsticeEvent, Days, JulianDay<TT>>;

constexpr double kPi = 3.141592653589793;
// Days skipped after a season found: no other crossing of the same angle
// comes within a quarter of a year on any planet.
constexpr double kSeasonJump_days = 85.0;
/// The daily scans of the season angle, whose derivatives reach a hundredth of a step beyond the span.
constexpr double kScanStep_days = 1.0;
constexpr double kScanReach_days = kScanStep_days / derivativeStepDivisor;

/// The seasons of the Earth are first found on the probe's longitude of the Sun, then each is polished
/// on the apparent one. The probe stays within 0.1 deg of it (see kLongitudeProbeError_deg), which the
/// Sun's longitude crosses in less than 0.11 day: the full root lies within kPolishReach_days of the
/// probe's, and a root that the probe puts beyond the span can still lie inside it that close to an end.
constexpr double kPolishReach_days = 0.15;
/// The probe's roots are taken to this precision: the polish starts there.
constexpr double kProbeTolerance_days = 1e-3;
/// Secant steps of one polish before it gives the root back to the full search.
constexpr int kPolishSteps = 12;

using SeasonAngle = std::function<double(JulianDay<TT>)>;
/// A probe's value this close to a season at an end of the span: the season may lie inside the span.
constexpr double kEndWindow_rad = 0.3 / internal::kRadToDeg;

/// The slowest apparent motion of the Sun, with a margin: a value v of the season angle puts its date
/// within |v| / rate of the root.
double sunSlowestRate_radPerDay() {
    return internal::minLongitudeRate_degPerDay(NaifIdBody(10)) / internal::kRadToDeg;
}
/// The probe's slope is taken over this half-width.
constexpr double kSlopeHalfWidth_days = 0.01;

/// The root of the full season angle `full` near `a`, by secant steps from (a, fa) and b: the first
/// date whose value puts it within half the tolerance of the root. Nothing when the steps stray
/// beyond kPolishReach_days of `a` or out of [lo, hi] (the dates the scans of the span may evaluate),
/// or do not settle.
std::optional<JulianDay<TT>> polishRoot(const SeasonAngle& full, JulianDay<TT> a, double fa, JulianDay<TT> b,
                                        double tolerance_days, JulianDay<TT> lo, JulianDay<TT> hi) {
    const JulianDay<TT> start = a;
    const double rate = sunSlowestRate_radPerDay();
    if (std::fabs(fa) / rate <= 0.5 * tolerance_days)
        return a;
    for (int i = 0; i < kPolishSteps; ++i) {
        if (!(std::fabs((b - start).data()) <= kPolishReach_days) || b < lo || hi < b)
            return std::nullopt;
        const double fb = full(b);
        if (!std::isfinite(fb))
            return std::nullopt;
        if (std::fabs(fb) / rate <= 0.5 * tolerance_days)
            return b;
        if (fb == fa)
            return std::nullopt;
        const double step = -fb * (b - a).data() / (fb - fa);
        a = b;
        fa = fb;
        b = b + Days(step);
    }
    return std::nullopt;
}

/// A date where a season of `kind` may lie: a root of the probe, or an end of the span.
struct SeasonCandidate {
    EquinoxSolstice kind;
    JulianDay<TT> date;
    int end; // -1 the start of the span, +1 its end, 0 a root of the probe
};

using KindAngle = std::function<SeasonAngle(EquinoxSolstice)>;
/// The events of one kind in [a, b], found on the probe (true) or on the full angle (false).
using KindSearch =
    std::function<std::vector<EquinoxSolsticeEvent>(EquinoxSolstice, JulianDay<TT>, JulianDay<TT>, bool)>;

/// The seasons of the Earth in [t0, t1], kind by kind: the roots of the probe, each polished on the
/// full angle at its own dates (no grid window: a few dates per season), and the ends of the span
/// where the probe lies near a season. A polish that does not settle gives its neighbourhood to the
/// full search.
std::vector<std::vector<EquinoxSolsticeEvent>>
polishedSeasons(const Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1,
                const std::vector<EquinoxSolstice>& kinds, Days tolerance, const KindAngle& probeAngle,
                const KindAngle& fullAngle, const KindSearch& search) {
    std::vector<SeasonCandidate> candidates;
    for (const EquinoxSolstice kind : kinds) {
        for (const EquinoxSolsticeEvent& e : search(kind, t0, t1, true))
            candidates.push_back({kind, std::get<0>(e), 0});
        const SeasonAngle probe = probeAngle(kind);
        if (std::fabs(probe(t0)) < kEndWindow_rad)
            candidates.push_back({kind, t0, -1});
        if (t0 < t1 && std::fabs(probe(t1)) < kEndWindow_rad)
            candidates.push_back({kind, t1, 1});
    }
    // Each candidate fills its own slot (empty: its polish failed): the same roots at any thread count.
    std::vector<std::optional<JulianDay<TT>>> roots(candidates.size());
    std::vector<std::size_t> indices(candidates.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    const auto polish = [&](std::size_t i) {
        const SeasonCandidate& c = candidates[i];
        const internal::DateNodeGrid::Bypass literal;
        const SeasonAngle full = fullAngle(c.kind);
        const double fa = full(c.date);
        JulianDay<TT> next = c.date;
        if (c.end == 0) {
            const SeasonAngle probe = probeAngle(c.kind);
            const double slope =
                (probe(c.date + Days(kSlopeHalfWidth_days)) - probe(c.date + Days(-kSlopeHalfWidth_days))) /
                (2.0 * kSlopeHalfWidth_days);
            next = c.date + Days(-fa / slope);
        } else {
            next = c.date + Days(-c.end * kPolishReach_days);
        }
        roots[i] = polishRoot(full, c.date, fa, next, tolerance.data(), t0 + Days(-kScanReach_days),
                              t1 + Days(kScanReach_days));
    };
    if (engine.parallelAllowed && candidates.size() >= 2 && execution::getConcurrency() >= 2)
        execution::for_eachException(execution::parallel_policy(), indices.begin(), indices.end(), polish);
    else
        std::for_each(indices.begin(), indices.end(), polish);

    std::vector<std::vector<EquinoxSolsticeEvent>> found(kinds.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const SeasonCandidate& c = candidates[i];
        std::vector<EquinoxSolsticeEvent>& list = found[static_cast<std::size_t>(c.kind)];
        if (!roots[i]) {
            JulianDay<TT> a = c.date + Days(-2.0 * kPolishReach_days);
            JulianDay<TT> b = c.date + Days(2.0 * kPolishReach_days);
            if (a < t0)
                a = t0;
            if (t1 < b)
                b = t1;
            for (const EquinoxSolsticeEvent& e : search(c.kind, a, b, false))
                list.push_back(e);
        } else if (!(*roots[i] < t0) && !(t1 < *roots[i])) {
            list.emplace_back(*roots[i], c.kind);
        }
    }
    // One season of a kind a year: an end and a root of the probe can give the same one.
    for (std::vector<EquinoxSolsticeEvent>& list : found) {
        std::sort(list.begin(), list.end(), [](const EquinoxSolsticeEvent& x, const EquinoxSolsticeEvent& y) {
            return std::get<0>(x) < std::get<0>(y);
        });
        std::vector<EquinoxSolsticeEvent> kept;
        for (const EquinoxSolsticeEvent& e : list)
            if (kept.empty() || !(std::get<0>(e) < std::get<0>(kept.back()) + Days(1.0)))
                kept.push_back(e);
        list = std::move(kept);
    }
    return found;
}

} // namespace

std::vector<EquinoxSolsticeEvent> Orvel::getEquinoxSolstice(JulianDay<TT> t0, JulianDay<TT> t1,
                                                            NaifIdBody planet,
                                                            ScalarQuantity<double, Day> tolerance,
                                                            const AppliedModel& models) {
    if (!models.properDirection)
        throw std::runtime_error("A model Aberration-ProperDirection-... should be provided for the "
                                 "computation of equinoxes and soltices");
    if (!isPlanet(planet))
        throw std::runtime_error("The target for the equinox/solstice should be a planet");
    internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, 1.0, t0, t1);
    const std::map<EquinoxSolstice, Rad> angles{{EquinoxSolstice::VernalEquinox, Rad(0.0)},
                                                {EquinoxSolstice::SummerSolstice, Rad(1.5707963267948966)},
                                                {EquinoxSolstice::AutumnalEquinox, Rad(3.141592653589793)},
                                                {EquinoxSolstice::WinterSolstice, Rad(4.71238898038469)}};
    const AppliedModel airless = models.selectAirlessModels();
    const Observer earth(NaifIdBody(399), Frame(EclipticTrueOfDate{}));
    const std::function<double(JulianDay<TT>)> seasonAngle = [&](JulianDay<TT> t) {
        if (planet == NaifIdBody(399)) {
            PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> sun;
            getPos(t, Place(NaifIdBody(10)), earth, airless, sun);
            return static_cast<double>(sun.lon());
        }
        return getPlanetocentricOrbitalLongitudeOfSun(t, planet, earth, models).data();
    };
    // The scans pass over most dates unevaluated, the Earth's on a longitude of the Sun read at the TT
    // date as TDB, and their jumps over the end of the span.
    std::vector<NaifIdBody> bodies{NaifIdBody(10)};
    if (planet != NaifIdBody(399))
        bodies.push_back(planet);
    internal::requireEphemerisAtSpanEnds(*this, t0, t1, kScanStep_days, bodies, NaifIdBody(399),
                                         [&](const JulianDay<TT>& t) { seasonAngle(t); });
    const AppliedModel geometric = airless.selectGeometricModels();
    const SeasonSearch::Functions::ConvertToResultFunction convert =
        SeasonSearch::Functions::defaultConvertNoValueToResult;
    const SeasonSearch::Functions::ConvertToFloatFunction toFloat =
        SeasonSearch::Functions::defaultConvertToFloat;
    const SeasonSearch::Functions::CheckFunction status = [](Rad a, Rad b) {
        return internal::checkEquinoxSolstice(a.data(), b.data());
    };

    // The season angle moves as fast as the Sun's apparent longitude for the Earth, by at most
    // 12 degrees a day for the other planets (Mercury's orbital motion reaches 6.4 degrees a day
    // at perihelion): the days that cannot bring it to its target need no evaluation (with the
    // grid on).
    const double quietRate_radPerDay =
        !internal::longitudeBoundsApply(Observer(NaifIdBody(399), Frame(EclipticTrueOfDate{})), airless)
            ? 0.0
            : (planet == NaifIdBody(399) ? internal::maxLongitudeRate_degPerDay(NaifIdBody(10)) : 12.0) /
                  internal::kRadToDeg;
    const double quietAcceleration_radPerDay2 =
        quietRate_radPerDay > 0.0 && planet == NaifIdBody(399)
            ? internal::maxLongitudeAcceleration_degPerDay2(NaifIdBody(10)) / internal::kRadToDeg
            : 0.0;
    std::vector<EquinoxSolstice> kinds;
    for (const auto& entry : angles)
        kinds.push_back(entry.first);
    // The season angle of a kind: the longitude in [0, 2 pi) less the target, the vernal equinox
    // searched in [-pi, pi) so that the angle runs through 0.
    const auto angleOf = [](double lambda, double target) {
        lambda = normalizeAngle(lambda, {0.0, 2.0 * kPi});
        if (target == 0.0 && lambda > kPi)
            lambda = wrapToPi(Rad(lambda)).data();
        return lambda - target;
    };
    // The Sun's apparent longitude always increases; the season angle of another planet is taken
    // without a known direction.
    const int direction = planet == NaifIdBody(399) ? internal::longitudeDifferenceDirection(10, 0) : 0;
    // The search of one kind on `evaluate`, its scan passing over the days that the bounds on the
    // angle's rate keep free of a season.
    const auto searchOn = [&](const EquinoxSolstice& kind,
                              const SeasonSearch::Functions::EvaluateFunction& evaluate, Days precision,
                              bool withProbe, JulianDay<TT> a, JulianDay<TT> b) {
        const double target = angles.at(kind).data();
        SeasonSearch search(precision, parallelAllowed);
        if (quietRate_radPerDay > 0.0) {
            // The status ignores the downward jump of the value by 2 pi.
            search.minBlock_days = internal::kQuietTurnsPerBlock * 2.0 * kPi / quietRate_radPerDay;
            search.quietSpan = [rate = quietRate_radPerDay](const Rad& v) {
                return internal::quietDays(v.data(), 2.0 * kPi, rate);
            };
            search.quietSpanAfter = [rate = quietRate_radPerDay, acceleration = quietAcceleration_radPerDay2,
                                     direction](const Rad& p, const Rad& e, double d) {
                return internal::quietDaysAfter(p.data(), e.data(), d, 2.0 * kPi, rate, acceleration,
                                                direction);
            };
            // Most dates of the scan only show that the target is still far ahead: a cheap
            // longitude shows it as well, without the nutation series and TT-TDB of a full one.
            if (withProbe && direction > 0)
                search.quietProbe = [&, target, rate = quietRate_radPerDay](JulianDay<TT> t) {
                    const double lambda =
                        internal::probeLongitude_deg(*this, t, NaifIdBody(10), earth, geometric) /
                        internal::kRadToDeg;
                    return internal::quietDaysWithin(lambda - target,
                                                     internal::kLongitudeProbeError_deg / internal::kRadToDeg,
                                                     2.0 * kPi, rate, 1);
                };
        }
        search.find(kind, a, b, Days(kScanStep_days), Days(kSeasonJump_days),
                    SeasonSearch::Functions(evaluate, convert, toFloat, status));
        return std::move(search.results);
    };
    const KindAngle fullAngle = [&](const EquinoxSolstice& kind) -> SeasonAngle {
        return [&seasonAngle, &angleOf, target = angles.at(kind).data()](JulianDay<TT> t) {
            return angleOf(seasonAngle(t), target);
        };
    };
    std::vector<std::vector<EquinoxSolsticeEvent>> found(kinds.size());
    if (quietRate_radPerDay > 0.0 && direction > 0) {
        // The Earth: each season found on the probe's longitude of the Sun, then polished on the
        // apparent one by a few secant steps, each at its date alone (the grid's window of nodes
        // would cost more than the steps).
        const KindAngle probeAngle = [&](const EquinoxSolstice& kind) -> SeasonAngle {
            return [&, target = angles.at(kind).data()](JulianDay<TT> t) {
                return angleOf(internal::probeLongitude_deg(*this, t, NaifIdBody(10), earth, geometric) /
                                   internal::kRadToDeg,
                               target);
            };
        };
        const KindSearch search = [&](const EquinoxSolstice& kind, JulianDay<TT> a, JulianDay<TT> b,
                                      bool onProbe) {
            const SeasonAngle angle = onProbe ? probeAngle(kind) : fullAngle(kind);
            const SeasonSearch::Functions::EvaluateFunction evaluate = [angle](JulianDay<TT> t) {
                return Rad(angle(t));
            };
            return searchOn(kind, evaluate, onProbe ? Days(kProbeTolerance_days) : tolerance, !onProbe, a, b);
        };
        found = polishedSeasons(*this, t0, t1, kinds, tolerance, probeAngle, fullAngle, search);
    } else {
        // One kind after the other, each search cutting its span over the whole thread budget: four
        // kinds side by side would leave the budget to whichever search starts first.
        for (const EquinoxSolstice kind : kinds) {
            const auto angle = fullAngle(kind);
            const SeasonSearch::Functions::EvaluateFunction evaluate = [&angle](JulianDay<TT> t) {
                return Rad(angle(t));
            };
            found[static_cast<std::size_t>(kind)] = searchOn(kind, evaluate, tolerance, true, t0, t1);
        }
    }
    std::vector<EquinoxSolsticeEvent> events;
    for (auto& list : found)
        events.insert(events.end(), list.begin(), list.end());
    internal::sortByDateThenKind(events);
    return events;
}

template <class JD>
ScalarQuantity<double, Radian> Orvel::getPlanetocentricOrbitalLongitudeOfSun(JD date, NaifIdBody planet,
                                                                             Observer observer,
                                                                             const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    JulianDay<TDB> tau = toJulianDay(date, TDB{}, airless);
    if (airless.lightTimeTravel) {
        const double lightTime_s = getLightTimeFrom(date, planet, observer, airless).data();
        tau = tau + Days(-lightTime_s / 86400.0);
    }
    const AppliedModel geometric = airless.selectGeometricModels();
    const Observer atPlanet(planet, Frame(BCRF{}));
    const VectorND<double, 3> r = getPosGeometric(tau, Place(NaifIdBody(10)), atPlanet, geometric).vector();
    const VectorND<double, 3> v = getVelGeometric(tau, NaifIdBody(10), atPlanet, geometric).vector();
    VectorND<double, 3> n = cross(r, v);
    n = n * (1.0 / norm(n));
    const MatrixMN<double, 3, 3> M = models.getSafeOrientationBody().computeCoordinateTransformationMatrix(
        BCRF{}, BodyFixed{}, tau, planet, *this, models);
    const VectorND<double, 3> B = M * n;
    const double eps = std::acos(B[2]);
    const double J = std::atan2(B[0], -B[1]); // the node (-B_y, B_x, 0) on the equator
    const double cJ = std::cos(J), sJ = std::sin(J);
    const MatrixMN<double, 3, 3> Rz(cJ, sJ, 0.0, -sJ, cJ, 0.0, 0.0, 0.0, 1.0);
    const double cE = std::cos(-eps), sE = std::sin(-eps);
    const MatrixMN<double, 3, 3> Rx(1.0, 0.0, 0.0, 0.0, cE, -sE, 0.0, sE, cE);
    const MatrixMN<double, 3, 3> T = Rx * (Rz * M);
    PosCartesian<Km> sun;
    getPos(tau, Place(NaifIdBody(10)), atPlanet, airless, sun);
    const VectorND<double, 3> s = T * sun.vector();
    return Rad((s[0] == 0.0 && s[1] == 0.0) ? 0.0 : std::atan2(s[1], s[0]));
}

template <class JD>
std::vector<ScalarQuantity<double, Radian>>
Orvel::getPlanetocentricOrbitalLongitudeOfSun(const std::vector<JD>& dates, NaifIdBody planet,
                                              Observer observer, const AppliedModel& models) {
    return transformVector(dates, [&](const JD& t) {
        return getPlanetocentricOrbitalLongitudeOfSun(t, planet, observer, models);
    });
}

template ScalarQuantity<double, Radian>
Orvel::getPlanetocentricOrbitalLongitudeOfSun(JulianDay<TT>, NaifIdBody, Observer, const AppliedModel&);
template std::vector<ScalarQuantity<double, Radian>>
Orvel::getPlanetocentricOrbitalLongitudeOfSun(const std::vector<JulianDay<TT>>&, NaifIdBody, Observer,
                                              const AppliedModel&);

} // namespace orvel
