// The facade of the line search of solar eclipses and occultations.
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/astro/solareclipse/OccultationLineSearch.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/BodyFigure.h"

namespace orvel {

namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;

// Compares the two parts in turn and not their sum, so both dates must be split in the same way:
// 2451545.0 + 0.9 would count as before 2451545.5 + 0.1.
bool isBefore(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return a.date1() < b.date1() || (a.date1() == b.date1() && a.date2() < b.date2());
}

// The umbra at one date from exact elements only: no grid and no line (the search has a zero step).
template <class LineSearch, class Record>
EclipseCentralLimit centralLimit(const LineSearch& search, JulianDay<TT> date, const Record& record) {
    EclipseCentralLimit out;
    // The centre at the date itself serves both the width and the speed below, so it is computed
    // once.
    out.centre = search.computeUmbraCentralPosition(date);
    // The speed against the point a second later, or earlier when that would be past C2.
    JulianDay<TT> other = date + Sec(1.0);
    // A record without C2 sets no bound, and the later point is used.
    const auto c2 = record.events.find(EclipseEvent::C2);
    // For a date 0.4 s before C2, one second later would be 0.6 s past it, where the central line
    // has ended; the point 1.4 s before C2 is used instead. Landing exactly on C2 is still
    // accepted.
    if (c2 != record.events.end() && isBefore(std::get<0>(c2->second), other))
        other = date + Sec(-1.0);
    const auto centre2 = search.computeUmbraCentralPosition(other);
    // The pair is unpacked straight into the two limits, north first.
    std::tie(out.north, out.south) = search.computeUmbraNorthSouthPosition(date);
    out.width = search.computeUmbraWidth(date, out.centre);
    // The two centres are one second apart, so the great-circle distance between them is already a
    // speed per second. It has no sign, which is why stepping backwards gives the same kind of
    // value.
    out.centreSpeed = distanceGreatArc(out.centre, centre2);
    return out;
}

} // namespace

// Runs the whole line computation and keeps the lines and paths; the dated points that come with
// them are dropped. Both are moved, as the result is not used again.
EclipseLines Orvel::getSolarEclipseVisibilityLimit(const SolarEclipseGlobal& eclipse, Rad stepLine,
                                                   CelestiodeticFrameProperty ellipsoid, Frame frame,
                                                   const AppliedModel& models) {
    auto search = createInstanceSolarEclipseLineSearch(*this, eclipse, stepLine, ellipsoid, frame, models);
    auto result = search.computeDateStampLines();
    EclipseLines out;
    out.lines = std::move(result.lines);
    out.paths = std::move(result.paths);
    return out;
}

// The eclipse is handed over twice: to build the search, and as the record whose C2 bounds the
// speed's second point.
EclipseCentralLimit Orvel::getSolarEclipseCentralLimit(JulianDay<TT> date, const SolarEclipseGlobal& eclipse,
                                                       CelestiodeticFrameProperty ellipsoid, Frame frame,
                                                       const AppliedModel& models) {
    return centralLimit(
        createInstanceSolarEclipseLineSearch(*this, eclipse, Rad(0.0), ellipsoid, frame, models), date,
        eclipse);
}

// The same computation as for a solar eclipse. The search comes from the occultation factory, so a
// Moon given as the occulting body is replaced by the model's centre here as well.
EclipseCentralLimit
Orvel::getOccultationCentralLimit(JulianDay<TT> date, Place occulted, Place occulting,
                                  const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                  CelestiodeticFrameProperty ellipsoid, Frame frame,
                                  const AppliedModel& models) {
    return centralLimit(createInstanceOccultationLineSearch(*this, occulted, occulting, occultation, Rad(0.0),
                                                            ellipsoid, frame, models),
                        date, occultation);
}

// Builds a new search for each call and asks it for a single date, so nothing is kept between
// calls and a series of dates pays for the set-up each time. The outline is one polyline per
// shadow.
std::map<EclipseShadow, EclipsePolyline>
Orvel::getSolarEclipseShadowOutline(JulianDay<TT> date, const SolarEclipseGlobal& eclipse, Rad stepLine,
                                    CelestiodeticFrameProperty ellipsoid, Frame frame,
                                    const AppliedModel& models) {
    return createInstanceSolarEclipseLineSearch(*this, eclipse, stepLine, ellipsoid, frame, models)
        .computeShadowOutline(date);
}

// Unlike the plain outline, this one is cut into pieces, keyed by shadow and line kind together,
// and a key can hold several polylines.
std::map<EclipseLineKey, std::list<EclipsePolyline>>
Orvel::getSolarEclipseSplitShadowOutline(JulianDay<TT> date, const SolarEclipseGlobal& eclipse, Rad stepLine,
                                         CelestiodeticFrameProperty ellipsoid, Frame frame,
                                         const AppliedModel& models) {
    return createInstanceSolarEclipseLineSearch(*this, eclipse, stepLine, ellipsoid, frame, models)
        .computeSplitShadowOutline(date);
}

// computeLines does the extra work of an occultation: it renames the kinds and adds the runs cut
// by the brightness of the sky, which depend on the models' Sun positions.
OccultationLines Orvel::getOccultationVisibilityLimit(
    Place occulted, Place occulting, const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
    Rad stepLine, CelestiodeticFrameProperty ellipsoid, Frame frame, const AppliedModel& models) {
    return createInstanceOccultationLineSearch(*this, occulted, occulting, occultation, stepLine, ellipsoid,
                                               frame, models)
        .computeLines();
}

// The keys hold the shadow alone, so no line kind has to be renamed for an occultation. The step
// sets the spacing of the search as in the other line methods, unlike the zero step of the central
// limits.
std::map<EclipseShadow, EclipsePolyline>
Orvel::getOccultationShadowOutline(JulianDay<TT> date, Place occulted, Place occulting,
                                   const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                   Rad stepLine, CelestiodeticFrameProperty ellipsoid, Frame frame,
                                   const AppliedModel& models) {
    return createInstanceOccultationLineSearch(*this, occulted, occulting, occultation, stepLine, ellipsoid,
                                               frame, models)
        .computeShadowOutline(date);
}

// Here the keys do carry a line kind, and the occultation search translates it from the eclipse
// kinds before returning the pieces.
std::map<std::tuple<EclipseShadow, OccultationLineType>, std::list<EclipsePolyline>>
Orvel::getOccultationSplitShadowOutline(JulianDay<TT> date, Place occulted, Place occulting,
                                        const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                        Rad stepLine, CelestiodeticFrameProperty ellipsoid, Frame frame,
                                        const AppliedModel& models) {
    return createInstanceOccultationLineSearch(*this, occulted, occulting, occultation, stepLine, ellipsoid,
                                               frame, models)
        .computeSplitShadowOutline(date);
}

} // namespace orvel
