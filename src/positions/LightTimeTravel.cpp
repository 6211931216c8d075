/*
 * Computes the time light takes between a target and an observer by repeated substitution: one end
 * stays at the given date while the other is moved by the light time found so far. computeModelObs
 * holds the observer fixed and computeModelTarget the target; each passes iterate a sign that puts
 * the moving end before or after the date. Both ends are geometric positions from body 0, obtained
 * from the engine. The iteration limit and the tolerance live in config_, which loadConfig fills
 * and the computations only read.
 */
#include "orvel/positions/LightTimeTravel.h"

#include <cmath>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/ParameterRange.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "positions/PositionMath.h"
#include "positions/PositionMemo.h"

namespace orvel {

LightTimeTravel::~LightTimeTravel() = default;
LightTimeTravelNewton::~LightTimeTravelNewton() = default;

ConfigReader& operator>>(ConfigReader& reader, LightTimeTravelNewtonConfigData& data) {
    internal::readIterationSettings(reader, data.maxIteration, data.tolerance_days);
    return reader;
}

// The tolerance is written in days, though its key does not say so.
ConfigWriter& operator<<(ConfigWriter& writer, const LightTimeTravelNewtonConfigData& data) {
    writer.set("maxIteration", data.maxIteration);
    internal::setRealParameter(writer, "tolerance", data.tolerance_days);
    return writer;
}

void LightTimeTravelNewton::loadConfig(ConfigReader& reader) {
    reader >> config_;
}
void LightTimeTravelNewton::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

namespace {

// These overloads let one template body accept a Place or an Observer as the target; of an
// Observer only the place is used.
const Place& placeOf(const Place& p) {
    return p;
}
const Place& placeOf(const Observer& o) {
    return o.place;
}

// The fixed end at `date`, the moving end evaluated at date + sign * tau until tau settles.
template <class Moving>
ScalarQuantity<double, Day> iterate(JulianDay<TDB> date, const PosCartesian<Km>& fixed, double sign,
                                    const LightTimeTravelNewtonConfigData& config, double c_kmPerS,
                                    Moving moving) {
    // Distances in km divided by this give days, the unit of the date shift and of the tolerance:
    // at 299792.458 km/s it is about 2.59e10 km.
    const double lightDay_km = 86400.0 * c_kmPerS;
    double tau = 0.0;
    double next = 0.0;
    // The first pass uses tau = 0, the light time without motion; at 1 au it gives about 0.00577
    // day. Each further pass shrinks the change by roughly v / c, 1e-4 at 30 km/s. The test comes
    // after the evaluation, so even a limit of 0 or 1 yields one pass, and reaching the limit
    // raises no error: the last value is returned.
    for (int i = 1;; ++i) {
        const JulianDay<TDB> t = internal::shiftTDB(date, sign * tau);
        // The two positions belong to different dates, so they may be subtracted only because both
        // start from the same origin.
        next = internal::norm((moving(t) - fixed).vector()) / lightDay_km;
        if (!(i < config.maxIteration && std::fabs(next - tau) > config.tolerance_days))
            break;
        tau = next;
    }
    return ScalarQuantity<double, Day>(next);
}

} // namespace

// With ObserverReceives the light left the target earlier, hence the sign -1; otherwise it leaves
// the observer at `date` and meets the target later, hence +1.
template <class P>
ScalarQuantity<double, Day>
LightTimeTravelNewton::computeModelObs(JulianDay<TDB> date, P target, Observer observer, Mode mode,
                                       Orvel& engine, const AppliedModel& models) const {
    const Observer barycentre = observer.createAtCenterOfBody(NaifIdBody(0));
    const double c = internal::ephemerisProvider(engine.dataManager).getSpeedOfLight();
    const PosCartesian<Km> o = engine.getPosGeometric(date, observer.place, barycentre, models);
    const Place& moving = placeOf(target);
    return iterate(date, o, mode == ObserverReceives ? -1.0 : 1.0, config_, c,
                   [&](JulianDay<TDB> t) { return engine.getPosGeometric(t, moving, barycentre, models); });
}

// Mirror of computeModelObs: the target stays at `date` and the observer's place is re-evaluated,
// earlier when the target receives the light and later otherwise.
template <class P>
ScalarQuantity<double, Day>
LightTimeTravelNewton::computeModelTarget(JulianDay<TDB> date, P target, Observer observer, Mode mode,
                                          Orvel& engine, const AppliedModel& models) const {
    const Observer barycentre = observer.createAtCenterOfBody(NaifIdBody(0));
    const double c = internal::ephemerisProvider(engine.dataManager).getSpeedOfLight();
    const PosCartesian<Km> p = engine.getPosGeometric(date, placeOf(target), barycentre, models);
    return iterate(date, p, mode == TargetReceives ? -1.0 : 1.0, config_, c, [&](JulianDay<TDB> t) {
        return engine.getPosGeometric(t, observer.place, barycentre, models);
    });
}

// The template bodies are visible only in this source file, so a target type other than Place or
// Observer needs its own instantiations here to link.
template ScalarQuantity<double, Day> LightTimeTravelNewton::computeModelObs(JulianDay<TDB>, Place, Observer,
                                                                            Mode, Orvel&,
                                                                            const AppliedModel&) const;
template ScalarQuantity<double, Day> LightTimeTravelNewton::computeModelObs(JulianDay<TDB>, Observer,
                                                                            Observer, Mode, Orvel&,
                                                                            const AppliedModel&) const;
template ScalarQuantity<double, Day> LightTimeTravelNewton::computeModelTarget(JulianDay<TDB>, Place,
                                                                               Observer, Mode, Orvel&,
                                                                               const AppliedModel&) const;
template ScalarQuantity<double, Day> LightTimeTravelNewton::computeModelTarget(JulianDay<TDB>, Observer,
                                                                               Observer, Mode, Orvel&,
                                                                               const AppliedModel&) const;

} // namespace orvel
