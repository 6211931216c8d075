#pragma once
// OccultationLineSearch: the lines of one occultation on the surface of the
// receiving body, drawn by the line search of solar eclipses with the occulted
// object as the source, renamed to the occultation's line kinds, and cut where
// the sky at the point changes between night, twilight and daylight.
//
// The sky at a point of a line is judged from the Sun's airless elevation
// there, at the date at which the line passes that point. Each consecutive
// pair of pieces of one line in different lights shares its boundary point:
// the first point in the new light also ends the piece of the old one.
//
// Threads: the line search runs as EclipseLineSearch says; the cutting runs in
// the calling thread, one apparent position of the Sun per point it cuts.

#include <list>
#include <map>
#include <optional>
#include <tuple>

#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/astro/solareclipse/OccultationLines.h"
#include "orvel/coordinates/PosDirLonLat.h"

namespace orvel {

class OccultationLineSearch : public EclipseLineSearch<OccultationSearch> {
public:
    using EclipseLineSearch<OccultationSearch>::EclipseLineSearch;
    using LinesByLight = std::map<OccultationLightKey, std::list<EclipsePolyline>>;
    /// The Sun seen from a point: azimuth in [0, 360) deg, elevation in [-180, 180) deg.
    using SunAzimuthElevation = PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosAzEl>;

    /// Each line kind to the occultation kind of the same number (eleven pairs); never changes.
    static const std::map<EclipseLineType, OccultationLineType> translateType;

    /// Umbra for the central line, Penumbra for every other kind.
    static EclipseShadow getShadowType(OccultationLineType kind);
    /// Night for an elevation (taken in [-180, 180) deg) at most -18 deg, Twilight at most 0 deg,
    /// Daylight above and for a NaN elevation.
    static OccultationLineLight findSkyBrightness(const SunAzimuthElevation& sunAzimuthElevation);
    /// Moves a non-empty run, ended by `closingPoint` when given, into `linesByLight` as one more piece
    /// under (getShadowType(kind), kind, light); the run is left empty. An empty run is left alone and
    /// the closing point dropped.
    static void flushLineIfNotEmpty(OccultationLineType kind, LinesByLight& linesByLight,
                                    OccultationLineLight light, EclipsePolyline& run,
                                    std::optional<Position> closingPoint);

    /// Cuts each piece of one kind, in list order, where the light at its points changes; the dates are
    /// dropped. The Sun's position failures pass through.
    void computeVisibilityLimits(const OccultationLineType& kind, const std::list<DateStampLine>& pieces,
                                 LinesByLight& linesByLight) const;
    /// Cuts every kind present under the shadow of its occultation kind: the umbra's central line and the
    /// ten other kinds of the penumbra.
    void computeVisibilityLimits(const EclipseDateStampLines& dateStampLines,
                                 LinesByLight& linesByLight) const;
    /// The whole search: the line search, the lines cut by the sky, the lines with the occultation's
    /// kinds and the paths.
    OccultationLines computeLines();

    /// The open outlines of both shadows at `date`, split where the occultation is beginning and ending
    /// (beginOccultedRiseSet and endOccultedRiseSet): always the four keys. Throws
    /// std::invalid_argument for a step that is zero, negative or NaN.
    std::map<std::tuple<EclipseShadow, OccultationLineType>, std::list<EclipsePolyline>>
    computeSplitShadowOutline(JulianDay<TT> date) const;
};

/// The line search of an occultation of `occulted` by `occulting`; an occulting body 301 stands for the
/// Moon's place of the occultation model.
OccultationLineSearch
createInstanceOccultationLineSearch(Orvel& engine, Place occulted, Place occulting,
                                    const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                    ScalarQuantity<double, Radian> stepLine,
                                    CelestiodeticFrameProperty ellipsoid, const Frame& frame,
                                    const AppliedModel& models);

} // namespace orvel
