// The lunar phases and the Moon's age as services of the facade.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/horizon/MoonPhase.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/Rotation.h"
#include "positions/EphemerisAtSpanEnds.h"

namespace orvel {

namespace {

using Days = ScalarQuantity<double, Day>;
using Angle_rad = ScalarQuantity<double, Radian>;
using PhaseFunctions = SearchEventFunctions<double, MoonPhase, Angle_rad, MoonPhaseEvent, JulianDay<TT>>;
using PhaseSearch = SearchEventLocalZero<double, MoonPhase, Angle_rad, MoonPhaseEvent, Days, JulianDay<TT>>;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// One day per scan step; a phase of one kind does not recur within 25 days
// (the shortest synodic month is about 29.3 days).
constexpr double kScanStep_days = 1.0;
constexpr double kSkip_days = 25.0;
/// The shortest sub-range of one phase's scan on a thread of its own: ten lunations.
constexpr double kMinBlock_days = 10 * 29.530589;
// More than the longest synodic month (about 29.9 days).
constexpr double kAgeLookBack_days = 32.0;

// Only rising crossings are events: the fall of 2 pi once per lunation is not.
int phaseStatus(Angle_rad a, Angle_rad b) {
    const double va = a.data();
    if (std::isnan(va))
        return 0;
    if (va == 0.0)
        return 2;
    if (va > 0.0)
        return 0;
    return b.data() > 0.0 ? 1 : 0;
}

JulianDay<TT> shiftWholeDays(const JulianDay<TT>& t, double days) {
    ensureWellFormated(t.data());
    return JulianDay<TT>(makeJulianDayRaw(t.date1() + days, t.date2()), TT());
}

bool earlier(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return a.date1() < b.date1() || (a.date1() == b.date1() && a.date2() < b.date2());
}

void sortEvents(MoonPhaseEvents& events) {
    std::sort(events.begin(), events.end(), [](const MoonPhaseEvent& a, const MoonPhaseEvent& b) {
        return earlier(std::get<0>(a), std::get<0>(b));
    });
}

// The age at d from the sorted new moons: d minus the latest one not later
// than d + precision, clamped at 0 (such a new moon found just after d lies
// within the search tolerance of d).
double ageAt(const JulianDay<TT>& d, const MoonPhaseEvents& newMoons, double precision_days) {
    const JulianDay<TT> limit(addJulianDayRawDt(d.data(), precision_days), TT());
    auto after = std::upper_bound(
        newMoons.begin(), newMoons.end(), limit,
        [](const JulianDay<TT>& t, const MoonPhaseEvent& e) { return earlier(t, std::get<0>(e)); });
    if (after == newMoons.begin())
        throw std::logic_error("Internal error : getMoonPhase returns an empty vector");
    const double age = (d - std::get<0>(*(after - 1))).data();
    return age > 0.0 ? age : 0.0;
}

} // namespace

PosLonLatDist<Radian, Radian, Km> convertCartesianToLonLatDist(const PosCartesian<Km>& p) {
    const double x = p.x();
    const double y = p.y();
    const double z = p.z();
    const double rho = std::sqrt(x * x + y * y);
    const double lon = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
    const double lat = z == 0.0 ? 0.0 : std::atan2(z, rho);
    return PosLonLatDist<Radian, Radian, Km>(lon, lat, std::sqrt(rho * rho + z * z));
}

namespace {

// The rotation to the ecliptic of the EMB orbit at a TDB date (see Orvel.h).
MatrixMN<double, 3, 3> embPlaneMatrix(const DataManager& data, const JulianDay<TDB>& tdb) {
    const std::shared_ptr<PosEphProvider> provider = data.getPtrPosEphProvider();
    if (!provider)
        throw std::runtime_error("No available provider  (DataManager::getProvider)");
    const Observer sun(10, Frame(BCRF{}));
    const PosCartesian<Km> r = provider->getPos(tdb, 3, sun, Km());
    const PosCartesian<Km> v = provider->getVel(tdb, 3, sun, Km(), Second());
    double nx = r.y() * v.z() - r.z() * v.y();
    double ny = r.z() * v.x() - r.x() * v.z();
    double nz = r.x() * v.y() - r.y() * v.x();
    const double norm = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= norm;
    ny /= norm;
    nz /= norm;
    const double rho2 = nx * nx + ny * ny;
    const double lambda = rho2 == 0.0 ? 0.0 : std::atan2(ny, nx);
    const double beta = nz == 0.0 ? 0.0 : std::atan2(nz, std::sqrt(rho2));
    return matrixRx(Angle_rad(beta - kPi / 2.0)) * matrixRz(Angle_rad(-(lambda + kPi / 2.0)));
}

} // namespace

MatrixMN<double, 3, 3> Orvel::getMatrixBCRFToEclipticFromEMBplane(JulianDay<TT> t,
                                                                  const AppliedModel& models) {
    return embPlaneMatrix(dataManager, convertTimeScale(t, TDB(), models.getSafeGeocentricTTmTDB()));
}

MoonPhaseEvents Orvel::getMoonPhase(const std::vector<MoonPhase>& phases, JulianDay<TT> t0, JulianDay<TT> t1,
                                    ScalarQuantity<double, Day> precision, const AppliedModel& models) {
    internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, kScanStep_days, t0, t1);
    const Observer geocentre(399, Frame(BCRF{}));
    const std::map<MoonPhase, double> angles{{MoonPhase::NewMoon, 0.0},
                                             {MoonPhase::FirstQuarter, kPi / 2.0},
                                             {MoonPhase::FullMoon, kPi},
                                             {MoonPhase::LastQuarter, 1.5 * kPi}};
    const AppliedModel airless = models.selectAirlessModels();
    const GeocentricTTmTDBModel& ttmtdb = airless.getSafeGeocentricTTmTDB();
    PhaseSearch search(precision, parallelAllowed);
    // A sub-range of a scan pays for its thread with a hundred evaluations or more; a phase costs some
    // thirteen a lunation (the scan from the end of a skip, the refinement).
    search.minBlock_days = kMinBlock_days;
    const PhaseFunctions::ConvertToResultFunction toResult = PhaseFunctions::defaultConvertNoValueToResult;
    const PhaseFunctions::ConvertToFloatFunction toFloat = PhaseFunctions::defaultConvertToFloat;
    const PhaseFunctions::CheckFunction check = phaseStatus;
    // The Moon's longitude from the Sun's in [0, 2 pi), on the ecliptic of the EMB's orbit.
    const auto elongation = [&](JulianDay<TT> t) {
        // One TT -> TDB conversion for the three quantities, from the TT-TDB
        // model's grid (within 1e-12 s of the series, whose terms were two
        // thirds of the cost of an evaluation). With the observer on BCRF
        // axes the TDB form of the position is the TT one.
        const JulianDay<TDB> tdb = ttmtdb.toTDBOnGrid(t);
        PosCartesian<Km> sun;
        PosCartesian<Km> moon;
        getPos(tdb, Place(10), geocentre, airless, sun);
        getPos(tdb, Place(301), geocentre, airless, moon);
        const MatrixMN<double, 3, 3> m = embPlaneMatrix(dataManager, tdb);
        const double lonS = convertCartesianToLonLatDist(PosCartesian<Km>(m * sun.vector())).lon();
        const double lonM = convertCartesianToLonLatDist(PosCartesian<Km>(m * moon.vector())).lon();
        return normalizeAngle(lonM - lonS, {0.0, kTwoPi});
    };
    // The skips after each phase pass over the end of the span.
    internal::requireEphemerisAtSpanEnds(*this, t0, t1, kScanStep_days,
                                         {NaifIdBody(10), NaifIdBody(301), NaifIdBody(3)}, NaifIdBody(399),
                                         [&](const JulianDay<TT>& t) { elongation(t); });
    auto run = [&](MoonPhase kind) {
        const double phi = angles.at(kind);
        const PhaseFunctions::EvaluateFunction f = [&, phi](JulianDay<TT> t) {
            double d = elongation(t);
            if (phi == 0.0 && d > kPi)
                d -= kTwoPi;
            return Angle_rad(d - phi);
        };
        search.find(kind, t0, t1, Days(kScanStep_days), Days(kSkip_days),
                    PhaseFunctions(f, toResult, toFloat, check));
    };
    if (parallelAllowed && phases.size() >= 2 && execution::getConcurrency() >= 2)
        execution::for_eachException(search.policy, phases.begin(), phases.end(), run);
    else
        for (MoonPhase kind : phases)
            run(kind);
    MoonPhaseEvents events = std::move(search.results);
    sortEvents(events);
    return events;
}

MoonPhaseEvents Orvel::getMoonPhase(JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Day> precision,
                                    const AppliedModel& models) {
    return getMoonPhase(
        {MoonPhase::NewMoon, MoonPhase::FirstQuarter, MoonPhase::FullMoon, MoonPhase::LastQuarter}, t0, t1,
        precision, models);
}

ScalarQuantity<double, Day> Orvel::getMoonAge(JulianDay<TT> t, ScalarQuantity<double, Day> precision,
                                              const AppliedModel& models) {
    const JulianDay<TT> start = shiftWholeDays(t, -kAgeLookBack_days);
    const JulianDay<TT> end(addJulianDayRawDt(t.data(), precision.data()), TT());
    const MoonPhaseEvents newMoons = getMoonPhase({MoonPhase::NewMoon}, start, end, precision, models);
    return Days(ageAt(t, newMoons, precision.data()));
}

std::vector<ScalarQuantity<double, Day>> Orvel::getMoonAge(const std::vector<JulianDay<TT>>& dates,
                                                           ScalarQuantity<double, Day> precision,
                                                           const AppliedModel& models) {
    std::vector<ScalarQuantity<double, Day>> ages;
    if (dates.empty())
        return ages;
    JulianDay<TT> tmin = dates.front();
    JulianDay<TT> tmax = dates.front();
    for (const JulianDay<TT>& d : dates) {
        if (earlier(d, tmin))
            tmin = d;
        if (earlier(tmax, d))
            tmax = d;
    }
    const JulianDay<TT> start = shiftWholeDays(tmin, -kAgeLookBack_days);
    const JulianDay<TT> end(addJulianDayRawDt(tmax.data(), precision.data()), TT());
    const MoonPhaseEvents newMoons = getMoonPhase({MoonPhase::NewMoon}, start, end, precision, models);
    ages.reserve(dates.size());
    for (const JulianDay<TT>& d : dates)
        ages.emplace_back(ageAt(d, newMoons, precision.data()));
    return ages;
}

} // namespace orvel
