// The meridian-transit services of the facade.
#include <cmath>
#include <map>
#include <stdexcept>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/horizon/Transit.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

constexpr double kPi = 3.141592653589793;
using Direction = Transit::Direction;
using Angle_rad = ScalarQuantity<double, Radian>;

// Only in this frame do the latitude and longitude of the site enter the angles built below; a
// body-fixed observer is referred to the prime meridian.
bool inLocalFrame(const Observer& observer) {
    return observer.frame == Frame(LocalCelestiodeticENU{});
}

// The geodetic longitude and latitude (radians) of the observer's place.
PosCelestiodeticRaw<Radian, Radian, Km> siteOf(const Orvel& engine, const Observer& observer) {
    Place::Celestiodetic site;
    observer.place.getPosCelestiodetic(engine.dataManager, site);
    // The place reports its position in its own units; convertFrom brings it to the radians that
    // std::sin and the sidereal-time sum need.
    PosCelestiodeticRaw<Radian, Radian, Km> radians;
    radians.convertFrom(site);
    return radians;
}

} // namespace

// Both getTransitImpl versions end here with a function of time whose first component, in radians,
// is zero at the wanted event.
TransitEvents Orvel::getTransitModel(JulianDay<TT> t0, JulianDay<TT> t1,
                                     const Transit::PositionFunction& position, Observer observer,
                                     TransitPhenomena kind, ScalarQuantity<double, Second> accuracy,
                                     const AppliedModel& models) {
    // 399 is the NAIF number of the Earth. The callers build their angle function before this
    // check runs, so they test for 399 themselves before they ask for a site.
    if (observer.place.getNaifIdBody() != 399)
        throw std::runtime_error("The observer must be located on the Earth");
    if (!(observer.frame == Frame(BodyFixed{})) && !inLocalFrame(observer))
        throw std::runtime_error(
            "The observer must be located by a geodetic position or by the prime meridian of a "
            "body (BodyFixed Frame)");
    return models.getSafeTransit().computeTransit(t0, t1, position, kind, accuracy, *this, models);
}

TransitEvents Orvel::getTransitImpl(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                    Observer observer, TransitPhenomena kind,
                                    ScalarQuantity<double, Radian> offset,
                                    ScalarQuantity<double, Second> accuracy, const AppliedModel& models) {
    // The search uses the airless direction; refraction changes the elevation and not the hour
    // angle, so it is applied afterwards to the events found.
    const AppliedModel airless = models.selectAirlessModels();
    const bool local = inLocalFrame(observer);
    double sinPhi = 0.0;
    double cosPhi = 1.0;
    if (local && observer.place.getNaifIdBody() == 399) {
        const double phi = siteOf(*this, observer).lat();
        sinPhi = std::sin(phi);
        cosPhi = std::cos(phi);
    }
    const double offset_rad = offset.data();
    // The target, the observer and the airless models are captured by reference, so this function
    // must not be kept beyond the present call.
    const Transit::PositionFunction angle = [this, &target, &observer, &airless, local, sinPhi, cosPhi,
                                             offset_rad](JulianDay<TT> t) {
        Direction d;
        getPos(t, target, observer, airless, d);
        // In the body-fixed frame the longitude already is the angle from the prime meridian, and
        // it is used as it stands.
        double lambda = d.lon();
        if (local) {
            // East, north, up to the observer's equator: x towards the meridian
            // point of the equator, y east, z the pole; lambda = -hour angle.
            const double cl = std::cos(d.lat());
            const double e = cl * std::cos(d.lon());
            const double n = cl * std::sin(d.lon());
            const double u = std::sin(d.lat());
            // For a target due south at elevation 45 degrees, seen from latitude 45: e = 0, n =
            // -0.707, u = 0.707, so the second argument is 1 and lambda is 0. Due east on the
            // horizon gives pi/2, so lambda falls through zero as the target crosses.
            lambda = std::atan2(e, -n * sinPhi + u * cosPhi);
        }
        // At the lower transit lambda is pi or -pi; adding the offset pi and wrapping brings it to
        // zero, so both kinds are found as the same sort of crossing. The elevation is carried
        // along for the event.
        return Direction(wrapToPi(Angle_rad(offset_rad + lambda)).data(), d.lat());
    };
    TransitEvents events = getTransitModel(t0, t1, angle, observer, kind, accuracy, airless);
    // The elevation seen through the atmosphere, where it is above the horizon.
    // Only an elevation in the local frame can be refracted.
    if (models.refraction && local) {
        for (TransitEvent& event : events) {
            const PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> airlessDir(
                0.0, std::get<2>(event).data());
            // The azimuth 0 is only a filler, since the conversion copies it without using it.
            const double apparent = getPosApparentFromTrue(airlessDir, observer, models).lat();
            // The test is also false for NaN, so an event outside the range of the refraction
            // model keeps its airless elevation, as does one below the horizon.
            if (apparent >= 0.0)
                std::get<2>(event) = Angle_rad(apparent);
        }
    }
    return events;
}

// The equinox point needs no position: its hour angle is the apparent sidereal time itself.
TransitEvents Orvel::getTransitImpl(JulianDay<TT> t0, JulianDay<TT> t1, AriesPoint, Observer observer,
                                    TransitPhenomena kind, ScalarQuantity<double, Radian> offset,
                                    ScalarQuantity<double, Second> accuracy, const AppliedModel& models) {
    double longitude_rad = 0.0;
    if (inLocalFrame(observer) && observer.place.getNaifIdBody() == 399)
        longitude_rad = siteOf(*this, observer).lon();
    const double offset_rad = offset.data();
    const Transit::PositionFunction angle = [this, &models, longitude_rad, offset_rad](JulianDay<TT> t) {
        const double g = getGreenwichApparentSiderealTime(t, models).data() + longitude_rad;
        // The minus sign gives the same falling angle as for a target, where lambda is minus the
        // hour angle. There is no elevation to report, hence the NaN.
        return Direction(wrapToPi(Angle_rad(offset_rad - g)).data(),
                         std::numeric_limits<double>::quiet_NaN());
    };
    return getTransitModel(t0, t1, angle, observer, kind, accuracy, models);
}

TransitEvents Orvel::getTransit(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                                const std::vector<TransitPhenomena>& kinds,
                                ScalarQuantity<double, Second> accuracy, const AppliedModel& models) {
    internal::refuseSeenFromItself(target, observer, "transits");
    // Each offset moves its event to angle zero. A kind without an entry makes at() below throw
    // std::out_of_range.
    const std::map<TransitPhenomena, Angle_rad> offsets{{TransitPhenomena::UpperTransit, Angle_rad(0.0)},
                                                        {TransitPhenomena::LowerTransit, Angle_rad(kPi)}};
    TransitEvents events;
    for (TransitPhenomena kind : kinds) {
        const Angle_rad offset = offsets.at(kind);
        TransitEvents found = getTransitImpl(t0, t1, target, observer, kind, offset, accuracy, models);
        events.insert(events.end(), found.begin(), found.end());
    }
    // The events were appended kind by kind, so upper and lower transits must be interleaved by
    // date before they are returned. A kind listed twice yields its events twice.
    sortByDate(events);
    return events;
}

TransitEvents Orvel::getTransit(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody target, Observer observer,
                                const std::vector<TransitPhenomena>& kinds,
                                ScalarQuantity<double, Second> accuracy, const AppliedModel& models) {
    return getTransit(t0, t1, Place(target), observer, kinds, accuracy, models);
}

std::vector<TransitStatus<JulianDay<TT>>> Orvel::getTransit(const std::vector<JulianDay<TT>>& dates,
                                                            const Place& target, Observer observer,
                                                            const std::vector<TransitPhenomena>& kinds,
                                                            ScalarQuantity<double, Second> accuracy,
                                                            const AppliedModel& models) {
    std::vector<TransitStatus<JulianDay<TT>>> statuses;
    // Statuses belong to the intervals between dates: five dates give four statuses, while none or
    // one gives an empty result without any search.
    if (dates.size() < 2)
        return statuses;
    // The search covers only the first to the last date, so the dates are expected in ascending
    // order.
    const TransitEvents events =
        getTransit(dates.front(), dates.back(), target, observer, kinds, accuracy, models);
    statuses.resize(dates.size() - 1);
    getPhenomenaStatus(dates, events, statuses);
    return statuses;
}

TransitEvents Orvel::getUpperTransit(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody target, Observer observer,
                                     ScalarQuantity<double, Second> accuracy, const AppliedModel& models) {
    return getTransit(t0, t1, Place(target), observer, {TransitPhenomena::UpperTransit}, accuracy, models);
}

} // namespace orvel
