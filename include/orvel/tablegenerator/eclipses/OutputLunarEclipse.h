#pragma once
// OutputLunarEclipse: the table "LunarEclipse": one row per lunar eclipse of the
// request's span (Orvel::getLunarEclipse, seen from the Earth's centre in the
// observer's frame), filed under the last row date strictly before its greatest
// eclipse (an eclipse at or before the first row date under the first), and for
// the observer whether the Moon's centre is above the horizon (airless) at each
// event and at some time between P1 and P2.
//
// Columns (22): "Type" (String: "PenumbralEclipse", "PartialEclipse",
// "TotalEclipse", "TotalPenumbralEclipse"), "Magnitude" (Scalar),
// "Penumbral-Radius" and "Umbral-Radius" (Deg, at the greatest eclipse),
// "Penumbral-PhaseDuration", "Partial-PhaseDuration", "Total-PhaseDuration"
// (Minute, NaN for a phase the eclipse lacks), then for P1, U1, U2, Greatest,
// U3, U4, P2 a "-Date" (YMDhms) and a "-Visibility" (Integer 1 or 0; 0 for an
// event the eclipse lacks) column, and "Visibility" (Integer).
// Request keys: the common ones only.
//
// Structured output: member "lunareclipse", one object per eclipse with "type",
// "magnitude", "radius" {"penumbra", "umbra"}, "events" (one object per event it
// has: "date", "axis", "p", "Sun" and "Moon" {"RA", "DEC", "radius", "parallax"},
// "zenith" (a GeoJSON point), "UT1-TT"), "duration" (per phase it has),
// "calendarDate", and the FeatureCollections "visibilityPaths" (per event a
// MultiPolygon of the area where the Moon is up) and "visibilityLines" (per event
// a MultiLineString of that area's outline), JSON null when there is no event.
// Every value goes through mapUnit/mapFormat under the keys "type", "magnitude",
// "radius", "date", "RA", "DEC", "parallax", "duration", "axis", "p",
// "calendarDate", "UT1-TT".
// Throws: std::runtime_error "Unit for the duration of the phases of the eclipse
// should be expressed in minutes" for a duration unit other than "Minute"
// (checked first); "The target must be located the Moon" for a target other
// than 301; the observer checks of checkParamsEarthObserver; the unit errors of
// the radius columns; "The phenomena has not been computed for the class
// RiseSetStatus"; the searches' failures.

#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/eclipses/LunarEclipseLines.h"

#include <list>
#include <map>
#include <tuple>

namespace orvel::tablegenerator {

class OutputLunarEclipse : public OutputObserver {
public:
    OutputLunarEclipse();
    ~OutputLunarEclipse() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;

    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               NaifIdBody target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;
    using OutputObserver::generateobsStructured;

    /// The object of one eclipse with its maps. std::out_of_range "map::at" for a record without its
    /// greatest eclipse or with a type outside 1 to 4.
    ConfigWriter generateJsonEclipse(const FormatStructuredTextJsonOptions& options,
                                     const LunarEclipse<JulianDay<TT>>& eclipse,
                                     const LunarEclipseLines& lines, Orvel& engine,
                                     const AppliedModel& models) const;
    ConfigWriter generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                   const std::tuple<JulianDay<TT>, LunarEclipseEventData>& event,
                                   Orvel& engine, const AppliedModel& models) const;
    ConfigWriter generateJsonBody(const FormatStructuredTextJsonOptions& options,
                                  const LunarEclipseEventBodyData& body) const;
    /// {"type": "FeatureCollection", "features": [...]}: one MultiLineString per event with curves.
    static ConfigWriter
    generateJsonLines(const std::map<LunarEclipseEvent, std::list<LunarEclipseCurve>>& lines);
    /// The same with one MultiPolygon per event.
    static ConfigWriter generateJsonPath(const std::map<LunarEclipseEvent, LunarEclipseCurve>& paths);

    /// Passes for the Moon (301) seen by an observer on the Earth in a frame other than
    /// LocalCelestiodeticENU; else "The target must be located the Moon", or the observer's message.
    static void checkParams(NaifIdBody target, const Observer& observer);

private:
    /// The angular step of the lines of the structured output (1 degree).
    Angle stepLine;
};

} // namespace orvel::tablegenerator
