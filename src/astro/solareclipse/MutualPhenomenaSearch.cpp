#include "orvel/astro/solareclipse/MutualPhenomenaSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/ProjTan.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {

namespace {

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
        Writer writer(local);
        findGreatestDates(writer, {t0, t1});
    }
    computeAuxiliaryData(local);
    removeInvisible(local);
    mergeDuplicate(local);
    for (SatMutualPhenomenaDescription& d : local)
        out.push_back(std::move(d));
}

void MutualPhenomenaSearch::addElongationMinima(Writer& out, std::array<JulianDay<TT>, 2> interval,
                                                NaifIdBody first, NaifIdBody second, NaifIdBody from) const {
    std::vector<ElongationEvent> minima = engine.getElongationPhenomena(
        interval[0], interval[1], Place(first), Place(second), Observer(from, Frame(BCRF{})),
        {ElongationPhenomena::Minimal}, ScalarQuantity<double, Day>(1.0 / 144.0), precision, model);
    std::sort(minima.begin(), minima.end(), [](const ElongationEvent& a, const ElongationEvent& b) {
        return std::get<0>(a) < std::get<0>(b);
    });
    addGreatestDates(out, minima);
}

void MutualPhenomenaSearch::addGreatestDates(Writer& out, const std::vector<ElongationEvent>& minima) const {
    for (const ElongationEvent& minimum : minima) {
        const JulianDay<TT> d = std::get<0>(minimum);
        if (!isValid(d))
            continue;
        SatMutualPhenomenaDescription description;
        description.type = type;
        description.greatest = computeEventData(d);
        out.push_back(std::move(description));
    }
}

SatMutualPhenomenaEvent MutualPhenomenaSearch::computeEventData(JulianDay<TT> dateAtSatellites) const {
    SatMutualPhenomenaEvent event;
    event.dateAtSatellites = dateAtSatellites;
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
    event.distanceLimbAngle = ScalarQuantity<double, Radian>(elongation - radius);
    event.distanceLimb = (elongation - radius) / radius;
    event.visibility = isVisible(event.date, event.distanceLimb);
    event.combinedMagnitude = std::numeric_limits<double>::quiet_NaN();
    return event;
}

bool MutualPhenomenaSearch::isVisible(JulianDay<TT> date, double distanceLimb) const {
    if (planet == covered || planet == covering)
        return true;
    PosLonLatDist<Radian, Radian, Km> p;
    PosLonLatDist<Radian, Radian, Km> s;
    engine.getPos(date, Place(planet), observer, model, p);
    engine.getPos(date, Place(covered), observer, model, s);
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
        d.subType = computeSubType(d.greatest, contacts);
        JulianDay<TT> b = std::get<0>(*p1);
        JulianDay<TT> e = std::get<0>(*p4);
        if (e < b)
            std::swap(b, e);
        d.eclipsedBody = covered;
        d.eclipsingBody = covering;
        d.begin = computeEventData(b);
        d.end = computeEventData(e);
        d.duration = ScalarQuantity<double, Minute>((d.end.date - d.begin.date).data() * 1440.0);
        d.impactFactor = getImpact(d.begin, d.end);
        d.countLocalGreatest = 1;
        d.dropNormalizedFlux = computeDropNormalizedFlux(d);
        computeMagnitudes(d);
    }
}

void MutualPhenomenaSearch::removeInvisible(Descriptions& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const SatMutualPhenomenaDescription& d) { return !d.greatest.visibility; }),
               list.end());
}

void MutualPhenomenaSearch::mergeDuplicate(Descriptions& list) const {
    if (list.empty())
        return;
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
    const double f1 = std::pow(10.0, -m1 / 2.5);
    const double f2 = std::pow(10.0, -m2 / 2.5);
    const double c0 = -2.5 * std::log10(f1 + f2);
    d.begin.combinedMagnitude = c0;
    d.end.combinedMagnitude = c0;
    const auto [dist, r, R] = getDistances(d.greatest);
    const double k = computeK2(dist, r, R);
    d.greatest.combinedMagnitude = -2.5 * std::log10(k * f1 + f2);
    d.deltaCombinedMagnitude = d.greatest.combinedMagnitude - c0;
}

} // namespace orvel
