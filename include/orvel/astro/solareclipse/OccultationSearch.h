#pragma once
// OccultationSearch: the occultations of one object (the light source of the
// fundamental plane: a star or a body) by one occulting body, seen on the whole
// surface of a receiving body. Candidates are the least elongations of the two
// seen from the receiving body's centre; each contact is a zero of its own
// function of the Besselian elements in the 4 hours before or after the
// candidate.
//
// Immutable after construction; every operation is const and may be called
// from several threads at once.

#include <optional>
#include <vector>

#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"
#include "orvel/astro/solareclipse/Occultation.h"

namespace orvel {

class OccultationSearch : public BesselPlaneEclipse {
public:
    /// BesselPlaneEclipse(engine, occulted, occulting, the ellipsoid's body, false, ellipsoid, frame,
    /// models).
    OccultationSearch(Orvel& engine, Place occulted, Place occulting, CelestiodeticFrameProperty ellipsoid,
                      const Frame& frame, const AppliedModel& models);

    /// isEclipse (with parallaxes), and for an occulted body, that it lies strictly farther from the
    /// receiving body's centre than the occulting place (astrometric distances): a nearer body is never
    /// occulted.
    bool isOccultation(JulianDay<TT> date) const;
    /// Every root of P1, P4 (penumbra outside), U1, U4 (|l2| outside), U2, U3 (|l2| inside), C1, C2 (the
    /// axis on the outline) in [t - 4 h, t] (P1, U1, C1, U2) or [t, t + 4 h], scanned every 0.02 day and
    /// refined to `precision`; sorted by (event, date), then (t, Greatest).
    std::vector<EventDate> getEvent(JulianDay<TT> date, ScalarQuantity<double, Second> precision) const;
    /// None without contacts; NonCentralPartial with P1 alone; else central (C1) or non-central total,
    /// annular when the occulted body looks larger at every one of the greatest, U1 and U4 that was found.
    OccultationType getType(const std::vector<EventDate>& contacts) const;
    /// False for a star or an undefined location; else whether, seen from the event's location, the
    /// occulting body's apparent radius is smaller than the occulted body's (astrometric, equatorial).
    bool isAnnular(JulianDay<TT> date, OccultationType type, EclipseEvent event) const;
    /// True when cheap places already show that isAnnular is false at `date`, wherever the location: the
    /// occulting body's radius seen from the farthest point of the receiving body still exceeds the
    /// occulted body's seen from the nearest (geometric distances at the TT date read as TDB, widened by
    /// 1 % against light time). Never true for a star (isAnnular is false there anyway).
    bool surelyNotAnnular(JulianDay<TT> date) const;
    /// The surface point of an event: C1, C2 the axis on the outline; the greatest of a non-central type
    /// the outline point nearest the axis, of another type where the axis meets the surface (NaN when it
    /// misses); any other event the outline point towards the axis.
    PosCelestiodetic<Radian, Radian, Km>
    getLocationOnSurfaceObserver(JulianDay<TT> date, OccultationType type, EclipseEvent event) const;
    /// The fields of BesselPlaneEclipse::getEventBodyData, the magnitude from the Earth's centre (absent
    /// when none is known), and for a valid location and a body other than the Sun the illuminated
    /// fraction and the defect of illumination (bodies only) and the solar elongation.
    OccultationEventBodyData getEventBodyData(JulianDay<TT> date, const Place& body,
                                              const Observer& observer) const;
    /// The apparent magnitude of `body` seen from the Earth's centre (GCRF); absent for a body no
    /// magnitude model knows or a star without a catalogue magnitude (the other failures pass through).
    static std::optional<double> magnitudeFromEarth(Orvel& engine, JulianDay<TT> date, const Place& body,
                                                    const AppliedModel& models);
    /// Location, UT1 - TT, the Sun, the occulted and the occulting bodies seen from the location, and
    /// their elongation. Throws "A TimeScale-UT1mTT model should be provided." without a UT1 model.
    OccultationEventData getEventData(JulianDay<TT> date, OccultationType type, EclipseEvent event) const;
    /// The cusp angle of a contact point at position angle `positionAngle` (degrees) on the occulting
    /// body's limb; absent when the body data have no defect of illumination (the Sun, an invalid place).
    static std::optional<CuspAngle> getCuspAngle(const OccultationEventBodyData& occultingBody,
                                                 ScalarQuantity<double, DegreeRaw<8>> positionAngle);
    /// The occultations whose greatest occultation lies in [t0, t1], candidates every `step`. With
    /// `described`, only the events it names get their circumstances (getEventData); the others keep a
    /// default OccultationEventData.
    std::vector<OccultationSearchRow<OccultationEventData>>
    search(JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Day> step,
           ScalarQuantity<double, Second> precision,
           const std::optional<std::vector<EclipseEvent>>& described = std::nullopt) const;

    // ---- One observer on the receiving body (OccultationSearchLocal.cpp) --------------------------
    // The observer is an observatory code or a celestiodetic place on the receiving body ("The observer
    // should have a celestiodetic position" otherwise); every direction is taken in the search's frame.

    /// isOccultation(date), and the two discs overlapping for the observer: E <= s_occ + s_src.
    bool isOccultation(JulianDay<TT> date, const Observer& observer) const;
    /// Every root of P1, P4 (E - |s_occ + s_src|) and U1, U4 (E - |s_occ - s_src|) seen by the observer,
    /// in [t - 4 h, t] (P1, U1) or [t, t + 4 h]; sorted by (event, date), then (t, Greatest). For a star
    /// both functions are one: P1 = U1 and P4 = U4.
    std::vector<EventDate> getEvent(JulianDay<TT> date, ScalarQuantity<double, Second> precision,
                                    const Observer& observer) const;
    /// None without contacts; ObserverPartial with P1 alone; with U1 ObserverTotal, or ObserverAnnular when
    /// the occulted body looks the larger at the greatest occultation (std::out_of_range without one).
    OccultationType getTypeLocal(const std::vector<EventDate>& contacts, const Observer& observer) const;
    /// The position angle, seen from the axis point, of the observer's projection on the fundamental
    /// plane: where on the occulting body's limb the occulted object disappears or reappears.
    ScalarQuantity<double, DegreeRaw<8>> getPositionAngle(JulianDay<TT> date, const Observer& observer) const;
    /// The position angle less that of the observer's zenith projected on the fundamental plane.
    ScalarQuantity<double, DegreeRaw<8>> getZenithAngle(JulianDay<TT> date, const Observer& observer) const;
    /// UT1 - TT, the two angles, the Sun, the occulted and the occulting bodies seen by the observer, the
    /// cusp angle and the elongation of the two places.
    OccultationEventDataLocal getEventData(JulianDay<TT> date, const Observer& observer) const;
    /// Whether the occulted object is above the (airless) horizon at one event at least.
    static bool isOneEventAboveHorizon(
        const std::vector<std::tuple<EclipseEvent, JulianDay<TT>, OccultationEventDataLocal>>& events);
    /// The occultations seen by the observer whose greatest occultation (the least elongation the observer
    /// sees) lies in [t0, t1], candidates every `step`; those with the occulted object below the horizon
    /// at every event are dropped.
    std::vector<OccultationSearchRow<OccultationEventDataLocal>>
    search(JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Day> step,
           ScalarQuantity<double, Second> precision, const Observer& observer) const;
};

} // namespace orvel
