#pragma once
// SolarEclipseSearch: the solar eclipses of a span of TT dates, for the whole
// Earth (global circumstances) or for one observer (local circumstances).
//
// Candidates are the minima of the apparent elongation of the Moon from the
// Sun (new moons, searched every 3.5 days); a geometric test keeps those at
// which the penumbra can reach the observer or the Earth; each contact is a
// zero of its own function in a window of four hours before (P1, U1, C1, U2,
// P2) or after (P3, U3, C2, U4, P4) the candidate, which is the greatest
// eclipse. The type, magnitude, durations and per-event data follow from the
// contacts. Every operation is const and only reads the object, so one object
// serves several threads; the engine must outlive it.
//
// The contact list is ordered by (event, date) whatever the number of threads
// that searched it, Greatest last; the first entry of a repeated event is the
// one used. A contact that is missing (U1 or U4 beyond its window while C1 or
// U1 was found) leaves its cell missing: the type decision uses the points
// that are there.

#include <vector>

#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"

namespace orvel {

class SolarEclipseSearch : public BesselPlaneEclipse {
public:
    using GlobalData = EclipseEventData<EclipseEventBodyData>;
    using LocalData = EclipseEventDataLocal<EclipseEventBodyData>;
    using Deg360 = ScalarQuantity<double, DegreeRaw<8>>;

    /// The Sun `sun` casting the shadow of `moon` on the Earth (399) of surface `ellipsoid`.
    SolarEclipseSearch(Orvel& engine, Place sun, Place moon, CelestiodeticFrameProperty ellipsoid,
                       const Frame& frame, const AppliedModel& models);

    // ---- The whole Earth (SolarEclipseSearch.cpp) -------------------------------------------------

    /// The eclipses whose greatest eclipse lies in [t0, t1], by increasing date; contacts refined to
    /// `precision`. Throws the failures of positions and models ("TimeScale-UT1mTT" missing in the event
    /// data); a failure on a contact thread is rethrown after all are joined.
    std::vector<SolarEclipseSearchRow<GlobalData>> search(JulianDay<TT> t0, JulianDay<TT> t1,
                                                          ScalarQuantity<double, Second> precision) const;
    /// The penumbra may touch the Earth: pM - pS + sM + sS > E seen from the geocentre (NaN is false).
    bool isSolarEclipse(JulianDay<TT> date) const;
    /// The ten contacts found around the candidate, then (date, Greatest).
    SolarEclipseContactList getEvent(JulianDay<TT> date, ScalarQuantity<double, Second> precision) const;
    /// 0 without P1; otherwise 1 to 7 by C1, U1 and the annularity at Greatest, U1 and U4.
    SolarEclipseType getType(const SolarEclipseContactList& contacts) const;
    /// The Sun's apparent radius exceeds the Moon's at the surface point of the event.
    bool isAnnular(JulianDay<TT> date, SolarEclipseType type, EclipseEvent event) const;
    /// Where the event happens on the surface (height 0 km): the axis point on the outline for C1 and C2,
    /// the point where the axis meets the surface at the greatest eclipse of a central type (NaN when it
    /// misses), otherwise the point of the outline in the direction of the axis.
    PosCelestiodetic<Radian, Radian, Km>
    getLocationOnSurfaceObserver(JulianDay<TT> date, SolarEclipseType type, EclipseEvent event) const;
    GlobalData getEventData(JulianDay<TT> date, SolarEclipseType type, EclipseEvent event) const;
    /// At the greatest point: sM / sS for a central type, (sM + sS - E) / (2 sS) otherwise.
    double getMagnitude(JulianDay<TT> date, SolarEclipseType type) const;
    SolarEclipseCharacteristics getCharacteristics(JulianDay<TT> date, SolarEclipseType type) const;

    // ---- One observer (SolarEclipseSearchLocal.cpp) -----------------------------------------------

    /// The eclipses seen by `observer` whose greatest eclipse lies in [t0, t1], kept only when the Sun is
    /// above the horizon (no refraction) at one of their events at least.
    std::vector<SolarEclipseSearchRow<LocalData>> search(JulianDay<TT> t0, JulianDay<TT> t1,
                                                         ScalarQuantity<double, Second> precision,
                                                         const Observer& observer) const;
    /// The discs touch or overlap: E <= sM + sS (NaN is false).
    bool isSolarEclipse(JulianDay<TT> date, const Observer& observer) const;
    /// P1, P4, U1, U4 as found, then (date, Greatest).
    SolarEclipseContactList getEvent(JulianDay<TT> date, ScalarQuantity<double, Second> precision,
                                     const Observer& observer) const;
    /// 0, ObserverPartialEclipse, ObserverTotalEclipse or ObserverAnnularEclipse.
    SolarEclipseType getType(const SolarEclipseContactList& contacts, const Observer& observer) const;
    LocalData getEventData(JulianDay<TT> date, SolarEclipseType type, EclipseEvent event,
                           const Observer& observer) const;
    /// The direction from the observer to the shadow axis in the fundamental plane, from the north towards
    /// the east, turned by 180 degrees at U1 and U4 of a total eclipse.
    Deg360 getPositionAngle(JulianDay<TT> date, SolarEclipseType type, EclipseEvent event,
                            const Observer& observer) const;
    /// The position angle counted from the direction of the observer's zenith.
    Deg360 getZenithAngle(JulianDay<TT> date, SolarEclipseType type, EclipseEvent event,
                          const Observer& observer) const;
    double getMagnitude(JulianDay<TT> date, SolarEclipseType type, const Observer& observer) const;
    /// The fraction of the Sun's disc covered by the Moon's: 0 for discs that do not touch, (sM / sS)^2
    /// or 1 for a disc inside the other.
    double getObscuration(JulianDay<TT> date, const Observer& observer) const;
    SolarEclipseCharacteristics getCharacteristics(JulianDay<TT> date, SolarEclipseType type,
                                                   const Observer& observer) const;
    static bool isOneEventAboveHorizon(const SolarEclipseEventList<LocalData>& events);

    /// The area of the lens of two discs of radii a (the Sun) and b (the Moon) whose centres are E apart,
    /// over the area of the first (all three in one unit).
    static double obscuredFraction(double a, double b, double E);
};

/// The search with the Sun (10) and the Moon place of the models' SolarEclipse model. Throws the failure
/// of AppliedModel::getSafeSolarEclipse without one, and std::runtime_error "The body '10' (or '301')
/// cannot be seen from itself: the observer of the solar eclipses should be on another body" when the
/// ellipsoid is that of the Sun or the Moon.
SolarEclipseSearch createSolarEclipseSearch(Orvel& engine, CelestiodeticFrameProperty ellipsoid,
                                            const Frame& frame, const AppliedModel& models);

/// The records of the rows: the first entry of a repeated event enters `events`.
template <class Data>
std::vector<SolarEclipse<JulianDay<TT>, Data>>
toSolarEclipses(const std::vector<SolarEclipseSearchRow<Data>>& rows) {
    std::vector<SolarEclipse<JulianDay<TT>, Data>> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        SolarEclipse<JulianDay<TT>, Data> e{
            std::get<0>(row), std::get<2>(row), {}, std::get<3>(row), std::get<4>(row)};
        for (const auto& [event, date, data] : std::get<1>(row))
            e.events.emplace(event, std::make_tuple(date, data));
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace orvel
