// The global solar eclipse search: the eclipses seen on the whole Earth, their
// contacts with its outline, type, magnitude and per-event data.
#include "orvel/astro/solareclipse/SolarEclipseSearch.h"

#include <cmath>
#include <limits>
#include <memory>

#include "ContactWindowSearch.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/positions/SolarEclipseModel.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace internal {

// Going through Pos gives the celestiodetic form that a Place holds, with the ellipsoid carried by
// the position.
Place placeAt(const PosCelestiodetic<Radian, Radian, Km>& p) {
    Place place;
    place.value = std::get<Pos::Celestiodetic>(Pos(p).coordinates);
    return place;
}

// The site is brought to radians and kilometres whatever units the observer's place uses, and
// keeps the ellipsoid it was given on.
PosCelestiodetic<Radian, Radian, Km> siteOf(const Orvel& engine, const Observer& observer) {
    Place::Celestiodetic site;
    observer.place.getPosCelestiodetic(engine.dataManager, site);
    PosCelestiodeticRaw<Radian, Radian, Km> radians;
    radians.convertFrom(site);
    return PosCelestiodetic<Radian, Radian, Km>(radians, site.frameProperty);
}

} // namespace internal

namespace {

using Days = ScalarQuantity<double, Day>;
using Rad = ScalarQuantity<double, Radian>;
using Type = SolarEclipseType;
// Marks a value that does not exist: the global obscuration, or the third coordinate of a point
// off the Earth's outline.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The test relies on the numeric values of the enumerators: the central types must stay together
// at 5 to 7, or the surface point and the magnitude take the wrong branch.
bool isCentral(Type type) {
    return static_cast<int>(type) >= 5 && static_cast<int>(type) <= 7;
}

} // namespace

SolarEclipseSearch::SolarEclipseSearch(Orvel& engine_, Place sun, Place moon,
                                       CelestiodeticFrameProperty ellipsoid, const Frame& frame_,
                                       const AppliedModel& models)
    : BesselPlaneEclipse(engine_, std::move(sun), std::move(moon), NaifIdBody(399), false, ellipsoid, frame_,
                         models) {}

// Builds the search for both the global and the local facades, so the check below covers every
// eclipse they look for.
SolarEclipseSearch createSolarEclipseSearch(Orvel& engine, CelestiodeticFrameProperty ellipsoid,
                                            const Frame& frame, const AppliedModel& models) {
    // The shadow falls on the ellipsoid's body: neither the Sun nor the Moon can be seen from it.
    for (const NaifIdBody body : {NaifIdBody(10), NaifIdBody(301)})
        internal::refuseSeenFromItself(Place(body), ellipsoid.body, "solar eclipses");
    // The model chooses the point that stands for the Moon, which need not be the centre of body
    // 301. Code that wants the plain body has to name 301 itself, as isAnnular does.
    const Place moon = models.getSafeSolarEclipse().getCenterOfMoon();
    return SolarEclipseSearch(engine, Place(NaifIdBody(10)), moon, ellipsoid, frame, models);
}

// Each minimum of the Moon-Sun elongation seen from the Earth's centre is a candidate. Those that
// pass the quick test get their contacts, then a type, and the type is needed to place each event
// on the ground. The date of the minimum, not that of a contact, is used for the magnitude.
std::vector<SolarEclipseSearchRow<SolarEclipseSearch::GlobalData>>
SolarEclipseSearch::search(JulianDay<TT> t0, JulianDay<TT> t1,
                           ScalarQuantity<double, Second> precision) const {
    const Observer centre(NaifIdBody(399), frame);
    // Such minima come about once in 29.5 days, so a step of 3.5 days samples each cycle some
    // eight times.
    const auto candidates =
        engine.getElongationPhenomena(t0, t1, occulting, source, centre, {ElongationPhenomena::Minimal},
                                      Days(3.5), precision, appliedModel);
    std::vector<SolarEclipseSearchRow<GlobalData>> rows;
    for (const auto& candidate : candidates) {
        const JulianDay<TT> t = std::get<0>(candidate);
        // This needs a few angles at one date, so most new moons are dropped before the costly
        // contact search.
        if (!isSolarEclipse(t))
            continue;
        const SolarEclipseContactList contacts = getEvent(t, precision);
        const Type type = getType(contacts);
        // Type zero means that none of the contacts that define an eclipse was found.
        if (static_cast<int>(type) == 0)
            continue;
        SolarEclipseEventList<GlobalData> events;
        for (const auto& [date, event] : contacts)
            events.emplace_back(event, date, getEventData(date, type, event));
        // The durations read the events, so they must be computed before the list is moved into
        // the row.
        const SolarEclipseDurations durations{findDuration(EclipseEvent::U1, EclipseEvent::U4, events),
                                              findDuration(EclipseEvent::P1, EclipseEvent::P4, events)};
        rows.emplace_back(type, std::move(events), getCharacteristics(t, type), durations, physicalData);
    }
    return rows;
}

// An observer on the surface can see the Moon shifted against the Sun by up to the difference of
// their parallaxes, so the discs meet somewhere if the geocentric elongation is below that shift
// plus both radii. With 0.95 and 0.002 degrees of parallax and radii of 0.26 and 0.27, the limit
// is 1.478: an elongation of 1.2 passes and 1.6 fails.
bool SolarEclipseSearch::isSolarEclipse(JulianDay<TT> t) const {
    const Observer centre(NaifIdBody(399), frame);
    const double E = engine.getElongation(t, occulting, source, centre, appliedModel).data();
    const double sM = engine.getAppAngularRadius(t, occulting, centre, Axis::Equatorial, appliedModel).data();
    const double sS = engine.getAppAngularRadius(t, source, centre, Axis::Equatorial, appliedModel).data();
    const double pM = engine.getEquatorialHorizontalParallax(t, occulting, appliedModel).data();
    const double pS = engine.getEquatorialHorizontalParallax(t, source, appliedModel).data();
    return pM - pS + sM + sS > E;
}

SolarEclipseContactList SolarEclipseSearch::getEvent(JulianDay<TT> t,
                                                     ScalarQuantity<double, Second> precision) const {
    const std::vector<internal::ContactItem<double>> items =
        internal::fundamentalPlaneContactItems(*this, true);
    const std::function<int(double, double)> status = checkSolution;
    return internal::searchContactWindows<double>(engine, t, precision, items, status);
}

// The contacts present decide between central, non-central, partial and none; the radii seen from
// the ground at the contacts then decide between total, annular and hybrid.
SolarEclipseType SolarEclipseSearch::getType(const SolarEclipseContactList& contacts) const {
    const auto first = internal::firstOfEachEvent(contacts);
    const bool central = first.count(EclipseEvent::C1) > 0;
    if (!central && !first.count(EclipseEvent::U1))
        return first.count(EclipseEvent::P1) ? Type::NonCentralPartialEclipse : static_cast<Type>(0);
    // Locating the observer needs a type before the final one is known. Only its central or
    // non-central side is used there, so starting from total does not bias the result.
    const Type provisional = central ? Type::CentralTotalEclipse : Type::NonCentralTotalEclipse;
    const auto [tested, annular] = internal::countAnnularContacts(
        first, [&](JulianDay<TT> date, EclipseEvent event) { return isAnnular(date, provisional, event); });
    // With three contacts tested, three annular ones give annular, none gives total, and one or
    // two give hybrid. When nothing could be tested the count is zero and the type stays total.
    if (tested > 0 && annular == tested)
        return central ? Type::CentralAnnularEclipse : Type::NonCentralAnnularEclipse;
    if (annular == 0)
        return central ? Type::CentralTotalEclipse : Type::NonCentralTotalEclipse;
    return central ? Type::CentralHybridEclipse : Type::NonCentralHybridEclipse;
}

// Compares the two apparent radii from the point on the ground that belongs to the event. Equal
// radii count as not annular.
bool SolarEclipseSearch::isAnnular(JulianDay<TT> date, SolarEclipseType type, EclipseEvent event) const {
    const Observer site(internal::placeAt(getLocationOnSurfaceObserver(date, type, event)),
                        Frame(LocalCelestiodeticENU{}));
    const double sM =
        engine.getAppAngularRadius(date, Place(NaifIdBody(301)), site, Axis::Equatorial, appliedModel).data();
    const double sS =
        engine.getAppAngularRadius(date, Place(NaifIdBody(10)), site, Axis::Equatorial, appliedModel).data();
    return sS > sM;
}

PosCelestiodetic<Radian, Radian, Km>
SolarEclipseSearch::getLocationOnSurfaceObserver(JulianDay<TT> date, SolarEclipseType type,
                                                 EclipseEvent event) const {
    const auto [b, a] = computeElements(date);
    // Dividing by rho1 stretches the flattened outline of the Earth to a unit circle, which the
    // square root and the scaling below depend on.
    const double xi = b.x, eta1 = b.y / a.rho1;
    const double r = std::sqrt(xi * xi + eta1 * eta1);
    if (event == EclipseEvent::C1 || event == EclipseEvent::C2)
        return convertPosFundSystemToGeodetic(xi, eta1, 0.0, b, a);
    if (event == EclipseEvent::Greatest && isCentral(type)) {
        // The third coordinate lifts the axis point onto the surface: xi 0.6 and eta1 0 give q
        // 0.64 and a height of 0.8. If the axis misses the Earth, q is negative and NaN is passed
        // on instead of an invented point.
        const double q = 1.0 - xi * xi - eta1 * eta1;
        return convertPosFundSystemToGeodetic(xi, eta1, q >= 0.0 ? std::sqrt(q) : kNaN, b, a);
    }
    // Otherwise the point is the one of the outline in the direction of the axis: (0.9, 1.2) has r
    // 1.5 and becomes (0.6, 0.8).
    return convertPosFundSystemToGeodetic(xi / r, eta1 / r, 0.0, b, a);
}

SolarEclipseSearch::GlobalData SolarEclipseSearch::getEventData(JulianDay<TT> date, SolarEclipseType type,
                                                                EclipseEvent event) const {
    GlobalData data;
    data.location = getLocationOnSurfaceObserver(date, type, event);
    data.ut1MinusTT = appliedModel.getSafeUT1mTT().compute(date);
    // The location must be set first, since both bodies are described as seen from it. The
    // search's own frame is used here, not the local one of the radius comparisons.
    const Observer site(internal::placeAt(data.location), frame);
    data.sun = getEventBodyData(date, source, site);
    data.moon = getEventBodyData(date, occulting, site);
    return data;
}

double SolarEclipseSearch::getMagnitude(JulianDay<TT> date, SolarEclipseType type) const {
    const Observer site(internal::placeAt(getLocationOnSurfaceObserver(date, type, EclipseEvent::Greatest)),
                        Frame(LocalCelestiodeticENU{}));
    const double E = engine.getElongation(date, occulting, source, site, appliedModel).data();
    const double sM =
        engine.getAppAngularRadius(date, occulting, site, Axis::Equatorial, appliedModel).data();
    const double sS = engine.getAppAngularRadius(date, source, site, Axis::Equatorial, appliedModel).data();
    // A central eclipse gives the ratio of the diameters, 0.28 / 0.27 = 1.037. Any other gives the
    // covered part of the Sun's diameter: radii 0.26 and 0.27 at elongation 0.33 give 0.20 / 0.54,
    // about 0.37.
    return isCentral(type) ? sM / sS : (sM + sS - E) / (2.0 * sS);
}

SolarEclipseCharacteristics SolarEclipseSearch::getCharacteristics(JulianDay<TT> date,
                                                                   SolarEclipseType type) const {
    // Obscuration depends on where the observer stands, so the global result leaves it as NaN.
    return SolarEclipseCharacteristics{getMagnitude(date, type), kNaN};
}

} // namespace orvel
