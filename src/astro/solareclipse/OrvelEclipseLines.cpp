// The facade of the line search of solar eclipses.
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/BodyFigure.h"

namespace orvel {

namespace {

using Rad = ScalarQuantity<double, Radian>;

bool isBefore(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return a.date1() < b.date1() || (a.date1() == b.date1() && a.date2() < b.date2());
}

} // namespace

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

EclipseCentralLimit Orvel::getSolarEclipseCentralLimit(JulianDay<TT> date, const SolarEclipseGlobal& eclipse,
                                                       CelestiodeticFrameProperty ellipsoid, Frame frame,
                                                       const AppliedModel& models) {
    // No grid and no line: every quantity comes from exact elements at one or two dates.
    const auto search =
        createInstanceSolarEclipseLineSearch(*this, eclipse, Rad(0.0), ellipsoid, frame, models);
    EclipseCentralLimit out;
    out.centre = search.computeUmbraCentralPosition(date);
    const ScalarQuantity<double, Second> second(1.0);
    JulianDay<TT> later = date + second;
    const auto c2 = eclipse.events.find(EclipseEvent::C2);
    if (c2 != eclipse.events.end() && isBefore(std::get<0>(c2->second), later))
        later = date + ScalarQuantity<double, Second>(-1.0);
    const auto centre2 = search.computeUmbraCentralPosition(later);
    std::tie(out.north, out.south) = search.computeUmbraNorthSouthPosition(date);
    out.width = search.computeUmbraWidth(date, out.centre);
    out.centreSpeed = distanceGreatArc(out.centre, centre2);
    return out;
}

std::map<EclipseShadow, EclipsePolyline>
Orvel::getSolarEclipseShadowOutline(JulianDay<TT> date, const SolarEclipseGlobal& eclipse, Rad stepLine,
                                    CelestiodeticFrameProperty ellipsoid, Frame frame,
                                    const AppliedModel& models) {
    return createInstanceSolarEclipseLineSearch(*this, eclipse, stepLine, ellipsoid, frame, models)
        .computeShadowOutline(date);
}

std::map<EclipseLineKey, std::list<EclipsePolyline>>
Orvel::getSolarEclipseSplitShadowOutline(JulianDay<TT> date, const SolarEclipseGlobal& eclipse, Rad stepLine,
                                         CelestiodeticFrameProperty ellipsoid, Frame frame,
                                         const AppliedModel& models) {
    return createInstanceSolarEclipseLineSearch(*this, eclipse, stepLine, ellipsoid, frame, models)
        .computeSplitShadowOutline(date);
}

} // namespace orvel
