// Equinoxes and solstices of a planet and the planetocentric orbital
// longitude of the Sun that dates them for planets other than the Earth.
#include <cmath>
#include <map>
#include <stdexcept>

#include "LongitudeRateBounds.h"
#include "PhenomenaSearch.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/phenomena/PhenomenaStatusRules.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/NormalizeAngle.h"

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
    std::vector<std::vector<EquinoxSolsticeEvent>> found(kinds.size());
    const auto searchKind = [&](const EquinoxSolstice& kind) {
        const double target = angles.at(kind).data();
        const SeasonSearch::Functions::EvaluateFunction evaluate = [&seasonAngle, target](JulianDay<TT> t) {
            double lambda = normalizeAngle(seasonAngle(t), {0.0, 2.0 * kPi});
            // The vernal equinox is searched in [-pi, pi) so that the angle runs through 0.
            if (target == 0.0 && lambda > kPi)
                lambda = wrapToPi(Rad(lambda)).data();
            return Rad(lambda - target);
        };
        SeasonSearch search(tolerance, parallelAllowed);
        if (quietRate_radPerDay > 0.0) {
            // The status ignores the downward jump of the value by 2 pi.
            search.minBlock_days = internal::kQuietTurnsPerBlock * 2.0 * kPi / quietRate_radPerDay;
            search.quietSpan = [rate = quietRate_radPerDay](const Rad& v) {
                return internal::quietDays(v.data(), 2.0 * kPi, rate);
            };
            // The Sun's apparent longitude always increases; the season angle of another planet
            // is taken without a known direction.
            const int direction =
                planet == NaifIdBody(399) ? internal::longitudeDifferenceDirection(10, 0) : 0;
            search.quietSpanAfter = [rate = quietRate_radPerDay, acceleration = quietAcceleration_radPerDay2,
                                     direction](const Rad& p, const Rad& e, double d) {
                return internal::quietDaysAfter(p.data(), e.data(), d, 2.0 * kPi, rate, acceleration,
                                                direction);
            };
            // Most dates of the scan only show that the target is still far ahead: a cheap
            // longitude shows it as well, without the nutation series and TT-TDB of a full one.
            if (direction > 0)
                search.quietProbe = [&, target, rate = quietRate_radPerDay](JulianDay<TT> t) {
                    const double lambda =
                        internal::probeLongitude_deg(*this, t, NaifIdBody(10), earth, geometric) /
                        internal::kRadToDeg;
                    return internal::quietDaysWithin(lambda - target,
                                                     internal::kLongitudeProbeError_deg / internal::kRadToDeg,
                                                     2.0 * kPi, rate, 1);
                };
        }
        search.find(kind, t0, t1, Days(1.0), Days(kSeasonJump_days),
                    SeasonSearch::Functions(evaluate, convert, toFloat, status));
        found[static_cast<std::size_t>(kind)] = std::move(search.results);
    };
    // One kind after the other, each search cutting its span over the whole thread budget: four
    // kinds side by side would leave the budget to whichever search starts first.
    for (const EquinoxSolstice kind : kinds)
        searchKind(kind);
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
