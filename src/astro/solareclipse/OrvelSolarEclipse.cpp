// The facade of the solar eclipse searches and of the visibility of a global
// eclipse from a list of places.
#include <stdexcept>

#include "ContactWindowSearch.h"
#include "orvel/astro/solareclipse/SolarEclipseSearch.h"
#include "orvel/engine/Orvel.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"

namespace orvel {

namespace {

using Sec = ScalarQuantity<double, Second>;

// The ellipsoid of the observer's position (an observatory code is looked up).
CelestiodeticFrameProperty ellipsoidOf(const Orvel& engine, const Observer& observer) {
    // The lookup fills the site through its last argument. Only the ellipsoid is kept here,
    // because the observer itself is passed on separately to the search.
    Place::Celestiodetic site;
    observer.place.getPosCelestiodetic(engine.dataManager, site);
    return site.frameProperty;
}

} // namespace

// The global search as raw rows; the template below turns the same rows into eclipse records, so
// both give the same eclipses for the same arguments.
std::vector<SolarEclipseSearchRow<EclipseEventData<EclipseEventBodyData>>>
Orvel::searchSolarEclipse(JulianDay<TT> t0, JulianDay<TT> t1, CelestiodeticFrameProperty ellipsoid,
                          Sec precision, Frame frame, const AppliedModel& models) {
    // The models are reduced before the search object is built, so the candidate scan, the
    // contacts and the event data all run on one and the same set.
    const AppliedModel airless = models.selectAirlessModels();
    return createSolarEclipseSearch(*this, ellipsoid, frame, airless).search(t0, t1, precision);
}

// This works on the one date given: it goes straight to the contacts, without the elongation scan
// or the eclipse test that a search over an interval runs first. The result holds dates and events
// only, with no type, magnitude or body data.
SolarEclipseContactList Orvel::getSolarEclipseEvent(JulianDay<TT> date, CelestiodeticFrameProperty ellipsoid,
                                                    Sec precision, Frame frame, const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    return createSolarEclipseSearch(*this, ellipsoid, frame, airless).getEvent(date, precision);
}

template <class JD>
std::vector<SolarEclipse<JD, EclipseEventData<EclipseEventBodyData>>>
Orvel::getSolarEclipse(JD t0, JD t1, CelestiodeticFrameProperty ellipsoid, Sec precision, Frame frame,
                       const AppliedModel& models) {
    return toSolarEclipses(searchSolarEclipse(t0, t1, ellipsoid, precision, frame, models));
}

std::vector<SolarEclipseSearchRow<EclipseEventDataLocal<EclipseEventBodyData>>>
Orvel::searchSolarEclipse(JulianDay<TT> t0, JulianDay<TT> t1, Observer observer, Sec precision, Frame frame,
                          const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    // The body of this ellipsoid is the one the factory checks against the Sun and the Moon, so an
    // observer's own body goes through the same refusal as a global search.
    const CelestiodeticFrameProperty ellipsoid = ellipsoidOf(*this, observer);
    return createSolarEclipseSearch(*this, ellipsoid, frame, airless).search(t0, t1, precision, observer);
}

SolarEclipseContactList Orvel::getSolarEclipseEvent(JulianDay<TT> date, Observer observer, Sec precision,
                                                    Frame frame, const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    const CelestiodeticFrameProperty ellipsoid = ellipsoidOf(*this, observer);
    return createSolarEclipseSearch(*this, ellipsoid, frame, airless).getEvent(date, precision, observer);
}

template <class JD>
std::vector<SolarEclipse<JD, EclipseEventDataLocal<EclipseEventBodyData>>>
Orvel::getSolarEclipse(JD t0, JD t1, Observer observer, Sec precision, Frame frame,
                       const AppliedModel& models) {
    return toSolarEclipses(searchSolarEclipse(t0, t1, observer, precision, frame, models));
}

// The template bodies live in this source file, so other translation units can link only to the
// time types instantiated here. A new time type needs its own pair of lines.
template std::vector<SolarEclipseGlobal> Orvel::getSolarEclipse<JulianDay<TT>>(JulianDay<TT>, JulianDay<TT>,
                                                                               CelestiodeticFrameProperty,
                                                                               Sec, Frame,
                                                                               const AppliedModel&);
template std::vector<SolarEclipseLocal> Orvel::getSolarEclipse<JulianDay<TT>>(JulianDay<TT>, JulianDay<TT>,
                                                                              Observer, Sec, Frame,
                                                                              const AppliedModel&);

// Tells whether at least one observer has a local eclipse around the given global one. It stops at
// the first who has, and an empty list of observers gives false. The eclipse must carry both outer
// events read below, since at() throws std::out_of_range for a missing one.
bool Orvel::getSolarEclipseVisibility(const SolarEclipseGlobal& eclipse,
                                      const std::vector<Observer>& observers, Frame frame,
                                      const AppliedModel& models) {
    using Days = ScalarQuantity<double, Day>;
    const JulianDay<TT> p1 = std::get<0>(eclipse.events.at(EclipseEvent::P1));
    const JulianDay<TT> p4 = std::get<0>(eclipse.events.at(EclipseEvent::P4));
    // One hour is added on each side: events at 10:00 and 15:00 give a search from 09:00 to 16:00.
    const JulianDay<TT> t0 = p1 + Days(-1.0 / 24.0);
    const JulianDay<TT> t1 = p4 + Days(1.0 / 24.0);
    // Only the presence of a row matters, so a precision of 60 seconds is enough. The local search
    // drops an eclipse whose events all have the Sun at or below the horizon, hence such an
    // observer does not count.
    for (const Observer& observer : observers)
        if (!getSolarEclipse(t0, t1, observer, Sec(60.0), frame, models).empty())
            return true;
    return false;
}

} // namespace orvel
