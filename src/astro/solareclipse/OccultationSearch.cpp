// The occultation search over the whole receiving body: candidates, the distance
// test, contacts, type, where each contact is seen and the bodies seen there.
#include "orvel/astro/solareclipse/OccultationSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ContactWindowSearch.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/positions/ApparentAngularRadius.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/units/AngleMath.h"
#include "phenomena/PhenomenaSearch.h"
#include "positions/PositionMemo.h"

namespace orvel {

namespace {

using Rad = ScalarQuantity<double, Radian>;
using Deg360Value = ScalarQuantity<double, DegreeRaw<8>>;
using Type = OccultationType;
// Marks what is undefined: the third coordinate of a point where the shadow's axis misses the
// body, and the elongation of the two bodies at an invalid site.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
constexpr double kDegPerRad = 57.29577951308232;

bool isNonCentral(Type type) {
    return type == Type::NonCentralPartialOccultation || type == Type::NonCentralAnnularOccultation ||
           type == Type::NonCentralTotalOccultation;
}

// Brings an angle in radians into [0, 360) degrees: -30 degrees stays -30 after fmod and becomes
// 330.
Deg360Value degrees360(Rad angle) {
    double d = std::fmod(angle.data() * kDegPerRad, 360.0);
    if (d < 0.0)
        d += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which must come out as 0.
    if (d >= 360.0)
        d -= 360.0;
    return Deg360Value(d);
}

double distanceKm(Orvel& engine, JulianDay<TT> date, const Place& place, const Observer& centre,
                  const AppliedModel& astrometric) {
    PosLonLatDist<Radian, Radian, Km> p;
    engine.getPos(date, place, centre, astrometric, p);
    return p.dist();
}

} // namespace

OccultationSearch::OccultationSearch(Orvel& engine_, Place occulted, Place occulting_,
                                     CelestiodeticFrameProperty ellipsoid, const Frame& frame_,
                                     const AppliedModel& models)
    : BesselPlaneEclipse(engine_, std::move(occulted), std::move(occulting_), ellipsoid.body, false,
                         ellipsoid, frame_, models) {}

// Needs the shadow test and, for a body, an occulted object strictly farther from the receiving
// body's centre than the occulting one. The cheap refusal comes first, and the memo scope covers
// both steps as they work on the same date.
bool OccultationSearch::isOccultation(JulianDay<TT> date) const {
    const internal::PositionMemoScope scope;
    if (!isEclipse(date))
        return false;
    // A star counts as farther than the occulting body without a distance being asked for.
    if (sourceIsStar)
        return true;
    const Observer centre(receivingBody, frame);
    const AppliedModel astrometric = appliedModel.selectAstrometricModels();
    return distanceKm(engine, date, source, centre, astrometric) >
           distanceKm(engine, date, occulting, centre, astrometric);
}

std::vector<BesselPlaneEclipse::EventDate>
OccultationSearch::getEvent(JulianDay<TT> t, ScalarQuantity<double, Second> precision) const {
    const std::vector<internal::ContactItem<double>> items =
        internal::fundamentalPlaneContactItems(*this, false);
    const std::function<int(double, double)> status = checkSolution;
    return internal::searchContactWindows<double>(engine, t, precision, items, status);
}

// Reads the type from which contacts exist: C1 makes it central, U1 without C1 non-central total
// or annular, P1 alone partial. With none of them the type is None, and search drops the
// candidate.
OccultationType OccultationSearch::getType(const std::vector<EventDate>& contacts) const {
    const auto first = internal::firstOfEachEvent(contacts);
    const bool central = first.count(EclipseEvent::C1) > 0;
    if (!central && !first.count(EclipseEvent::U1))
        return first.count(EclipseEvent::P1) ? Type::NonCentralPartialOccultation : Type::None;
    // The annular test needs a location, and the location needs a type before the final one is
    // known. The total type serves, since getLocationOnSurfaceObserver asks of the type just
    // whether it is non-central.
    const Type provisional = central ? Type::CentralTotalOccultation : Type::NonCentralTotalOccultation;
    const auto [tested, annular] = internal::countAnnularContacts(
        first, [&](JulianDay<TT> date, EclipseEvent event) { return isAnnular(date, provisional, event); });
    // Annular needs every tested contact to be annular: three out of four leave the total type.
    // The check on `tested` keeps 0 == 0 from passing as annular.
    if (tested > 0 && annular == tested)
        return central ? Type::CentralAnnularOccultation : Type::NonCentralAnnularOccultation;
    return provisional;
}

// A bound without the location: the occulting body is taken at its farthest and the source at its
// nearest. True settles the matter, false leaves it open. For radii of 1737 and 71492 km at 384400
// and 6e8 km, with r = 6378 km, the angles are about 0.00445 and 0.00012 rad before widening, so
// the answer is true.
bool OccultationSearch::surelyNotAnnular(JulianDay<TT> date) const {
    if (sourceIsStar)
        return false;
    const auto [o, s] = cheapPlaces(date);
    const double dO = norm(o), dS = norm(s);
    // The location lies on the surface, within the larger of the two equatorial radii of the centre.
    const double r = std::max(physicalData.radiusReceiving.data(), surfaceEllipsoid.equatorialRadius.data());
    // Guards the division by dS - r below, which would be by zero or a negative number. Written
    // with a negation so that a NaN distance also leaves the question open.
    if (!(dS > r))
        return false;
    const double smallestOcculting =
        physicalData.radiusOcculting.data() / (kCheapDistanceWidening * (dO + r));
    const double largestSource = kCheapDistanceWidening * physicalData.radiusSource.data() / (dS - r);
    return smallestOcculting > largestSource;
}

// Compares the two apparent radii as seen from the contact's place on the surface. Annular needs
// the occulting disc to be strictly smaller, so equal discs are not annular.
bool OccultationSearch::isAnnular(JulianDay<TT> date, OccultationType type, EclipseEvent event) const {
    if (sourceIsStar)
        return false;
    // The Moon before a planet is never annular: most tests end here, without the location's elements.
    if (surelyNotAnnular(date))
        return false;
    const PosCelestiodetic<Radian, Radian, Km> location = getLocationOnSurfaceObserver(date, type, event);
    // Without a defined location there is no site to measure the discs from, so the contact is
    // reported as not annular.
    if (std::isnan(location.lon()) || std::isnan(location.lat()))
        return false;
    const Observer site(internal::placeAt(location), Frame(LocalCelestiodeticENU{}));
    const AppliedModel astrometric = appliedModel.selectAstrometricModels();
    PosEphProvider& provider = engine.dataManager.getProvider<PosEphProvider>();
    const Place occultedCentre(source.getNaifIdBody());
    const Rad sOcc = internal::getAppAngularRadius(
        engine, date, occulting, site, provider.getBodyRadius(occulting.getNaifIdBody(), Axis::Equatorial),
        astrometric);
    const Rad sSrc = internal::getAppAngularRadius(
        engine, date, occultedCentre, site, provider.getBodyRadius(source.getNaifIdBody(), Axis::Equatorial),
        astrometric);
    return sOcc.data() < sSrc.data();
}

// Chooses a point in the fundamental plane's scaled coordinates by the kind of event, then
// converts it to the ellipsoid. Dividing y by rho1 lets the limb be treated as the circle x * x +
// y1 * y1 = 1.
PosCelestiodetic<Radian, Radian, Km>
OccultationSearch::getLocationOnSurfaceObserver(JulianDay<TT> date, OccultationType type,
                                                EclipseEvent event) const {
    const auto [b, a] = computeElements(date);
    const double x = b.x, y1 = b.y / a.rho1;
    if (event == EclipseEvent::C1 || event == EclipseEvent::C2)
        return convertPosFundSystemToGeodetic(x, y1, 0.0, b, a);
    if (event == EclipseEvent::Greatest) {
        // The axis misses the body, so the limb point nearest to it is taken: x = 0.6, y1 = 1.2
        // becomes about (0.447, 0.894).
        if (isNonCentral(type)) {
            const double q = std::atan2(x, y1);
            return convertPosFundSystemToGeodetic(std::sin(q), std::cos(q), 0.0, b, a);
        }
        // The height of the surface above the plane where the axis meets it: x = 0.6, y1 = 0 gives
        // z2 = 0.64 and a height of 0.8. A negative z2 means the axis misses the body, and NaN
        // then stands for the missing height.
        const double z2 = 1.0 - x * x - y1 * y1;
        return convertPosFundSystemToGeodetic(x, y1, z2 >= 0.0 ? std::sqrt(z2) : kNaN, b, a);
    }
    // The remaining contacts are placed on the limb in the direction of the axis: (1.5, 0) becomes
    // (1, 0).
    const double r = std::sqrt(x * x + y1 * y1);
    return convertPosFundSystemToGeodetic(x / r, y1 / r, 0.0, b, a);
}

OccultationEventBodyData OccultationSearch::getEventBodyData(JulianDay<TT> date, const Place& body,
                                                             const Observer& observer) const {
    OccultationEventBodyData data;
    // Fills the part inherited from the eclipse data through the base class; the fields added for
    // occultations keep their defaults until set below.
    static_cast<EclipseEventBodyData&>(data) = BesselPlaneEclipse::getEventBodyData(date, body, observer);
    const NaifIdBody observerBody = observer.place.getNaifIdBody();
    if (observerBody == NaifIdBody(399))
        data.magnitude = magnitudeFromEarth(engine, date, body, appliedModel);
    const bool isSun = !body.isStar() && body.getNaifIdBody() == NaifIdBody(10);
    // The magnitude is set before this return because it does not depend on the site. The Sun, or
    // any body at an invalid site, leaves with the remaining fields unset.
    if (!isValidLocation(observer) || isSun)
        return data;
    if (!body.isStar()) {
        const NaifIdBody id = body.getNaifIdBody();
        // From the Sun a body shows its lit side in full, so no phase is asked for. Otherwise the
        // fraction is that seen from the observer's body as a whole, not from the site.
        data.illuminatedFraction = observerBody == NaifIdBody(10)
                                       ? 1.0
                                       : engine.getIlluminatedFraction(
                                             date, id, Observer(observerBody, Frame(GCRF{})), appliedModel);
        // The unlit side lies opposite the direction of the sub-solar point, hence the half turn.
        // The result is not wrapped here (0.5 becomes about 3.64); getCuspAngle wraps it before
        // use.
        const double theta = engine.getSubSolarPointPositionAngle(date, id, observer, appliedModel).data();
        data.defectIlluminationPositionAngle = Rad(theta >= 0.0 ? theta + kPi : theta - kPi);
    }
    // Stars skip the block above but do get their elongation from the Sun.
    data.solarElongation =
        degrees360(engine.getElongation(date, body, Place(NaifIdBody(10)), observer, appliedModel));
    return data;
}

std::optional<double> OccultationSearch::magnitudeFromEarth(Orvel& engine, JulianDay<TT> date,
                                                            const Place& body, const AppliedModel& models) {
    // A body no magnitude model knows, or a star without a catalogue magnitude, has none: the occultation
    // itself is still reported.
    try {
        // Asked from the centre of the Earth, so the contacts' sites make no difference to the
        // value. A NaN magnitude falls through to the empty result.
        const double m = engine.getAppMagnitude(date, body, Observer(NaifIdBody(399), Frame(GCRF{})), models);
        if (!std::isnan(m))
            return m;
    } catch (const RuntimeError& e) {
        // Just these two codes mean "no magnitude"; any other error must reach the caller.
        if (e.code() != RuntimeError::Code::MagnitudeNotComputable &&
            e.code() != RuntimeError::Code::StarNotAvailable)
            throw;
    }
    return std::nullopt;
}

// The location comes first, because the site built from it feeds every body's data. If it is
// undefined the record is still returned, with NaN as the elongation of the two bodies.
OccultationEventData OccultationSearch::getEventData(JulianDay<TT> date, OccultationType type,
                                                     EclipseEvent event) const {
    // The bodies of one event share their date's time scales, states and rotations.
    const internal::PositionMemoScope scope;
    OccultationEventData data;
    data.location = getLocationOnSurfaceObserver(date, type, event);
    data.ut1MinusTT = appliedModel.getSafeUT1mTT().compute(date);
    const Observer site(internal::placeAt(data.location), frame);
    data.sun = getEventBodyData(date, Place(NaifIdBody(10)), site);
    data.occultedBody = getEventBodyData(date, source, site);
    data.occultingBody = getEventBodyData(date, occulting, site);
    data.bodiesElongation =
        isValidLocation(site) ? degrees360(engine.getElongation(date, source, occulting, site, appliedModel))
                              : Deg360Value(kNaN);
    return data;
}

// Measures the contact from the nearer cusp of the occulting body, positive on the dark side and
// negative on the bright one. With the defect at 90 degrees the northern cusp is at 0: a contact
// at 150 gives 30 from S, one at 300 gives -60 from N.
std::optional<CuspAngle> OccultationSearch::getCuspAngle(const OccultationEventBodyData& occultingBody,
                                                         ScalarQuantity<double, DegreeRaw<8>> positionAngle) {
    if (!occultingBody.defectIlluminationPositionAngle)
        return std::nullopt;
    const double a = wrapToPi(*occultingBody.defectIlluminationPositionAngle).data();
    // The cusps lie a quarter turn on either side of the defect's direction. Stepping towards zero
    // picks the one within 90 degrees of north.
    const double k = a >= 0.0 ? a - kPi / 2.0 : a + kPi / 2.0; // the northern cusp
    const double p = wrapToPi(Rad(positionAngle.data() / kDegPerRad)).data();
    const double d = std::fabs(wrapToPi(Rad(p - a)).data());
    const double f = std::fabs(wrapToPi(Rad(p - k)).data());
    CuspAngle cusp;
    double size = f;
    // More than a quarter turn from the northern cusp, the southern one is nearer, and the
    // distance to it is the supplement.
    if (f > kPi / 2.0) {
        cusp.pole = 'S';
        size = kPi - f;
    }
    cusp.angle = Rad(d <= kPi / 2.0 ? size : -size);
    return cusp;
}

std::vector<OccultationSearchRow<OccultationEventData>>
OccultationSearch::search(JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Day> step,
                          ScalarQuantity<double, Second> precision,
                          const std::optional<std::vector<EclipseEvent>>& described) const {
    const Observer centre(receivingBody, frame);
    // A bracket of the minimum search where the cheap screen holds throughout would give a candidate that
    // isOccultation turns away: it is not refined.
    const auto mayHoldOccultation = [this](const JulianDay<TT>& a, const JulianDay<TT>& b) {
        return mayBeEclipseWithin(a, b);
    };
    const auto candidates = internal::searchElongationExtrema(engine, t0, t1, occulting, source, centre,
                                                              {ElongationPhenomena::Minimal}, step, precision,
                                                              appliedModel, mayHoldOccultation);
    // The candidates in the shadow, then one task each: contacts and circumstances take some hundred
    // evaluations, which pays for a thread; each task fills its own slot, kept in the candidates' order.
    std::vector<JulianDay<TT>> kept;
    for (const auto& candidate : candidates)
        if (isOccultation(std::get<0>(candidate)))
            kept.push_back(std::get<0>(candidate));
    // A slot stays empty when its candidate turns out to have no type. Its size is fixed before
    // the tasks start, so that tasks write to separate elements without a lock.
    std::vector<std::optional<OccultationSearchRow<OccultationEventData>>> slots(kept.size());
    std::vector<std::size_t> indices(kept.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    const auto examine = [&](std::size_t i) {
        const JulianDay<TT> t = kept[i];
        const std::vector<EventDate> contacts = getEvent(t, precision);
        const Type type = getType(contacts);
        if (type == Type::None)
            return;
        std::vector<std::tuple<EclipseEvent, JulianDay<TT>, OccultationEventData>> events;
        for (const auto& [date, event] : contacts) {
            // An empty `described` asks for the data of every event. Otherwise the events left out
            // keep their date and a default record, so the durations can still be found.
            const bool wanted =
                !described || std::find(described->begin(), described->end(), event) != described->end();
            events.emplace_back(event, date,
                                wanted ? getEventData(date, type, event) : OccultationEventData{});
        }
        // Must come before the row is built, which moves `events` away.
        const SolarEclipseDurations durations{findDuration(EclipseEvent::U1, EclipseEvent::U4, events),
                                              findDuration(EclipseEvent::P1, EclipseEvent::P4, events)};
        slots[i].emplace(type, std::move(events), durations, physicalData);
    };
    // Threads are used for two candidates or more, when the engine allows them; the plain loop
    // runs the same task on the same slots.
    if (engine.parallelAllowed && kept.size() >= 2 && execution::getConcurrency() >= 2)
        execution::for_eachException(execution::parallel_policy{}, indices.begin(), indices.end(), examine);
    else
        std::for_each(indices.begin(), indices.end(), examine);
    std::vector<OccultationSearchRow<OccultationEventData>> rows;
    for (auto& slot : slots)
        if (slot)
            rows.push_back(std::move(*slot));
    return rows;
}

} // namespace orvel
