#pragma once
// OutputSolarEclipse, "SolarEclipse": the solar eclipses of the request's
// span, one entry per eclipse filed under the last row date before its
// greatest eclipse (an eclipse at or before the first row date under the
// first), with its type, magnitude and the dates of P1, U1, U2, the greatest
// eclipse, U3, U4 and P4 (a missing contact shows the column's missing cell).
//
// The target must be the Sun; the observer on the Earth, not in
// LocalCelestiodeticENU. An observer at a position on the Earth (an
// observatory code or a celestiodetic place) gets the eclipses seen from
// there (observer kinds), any other the eclipses of the whole WGS84 Earth.
// Key "stepLine": the angular step (degrees) of the line search of the
// structured output, 1 by default; refused below 0.01 degree, zero, negative
// or NaN ("stepLine" must be a number of degrees not below 0.01), since such a
// step would make that search endless.
// Throws: "The target must be located the Sun"; the observer checks of the
// output base; the failures of the search.
//
// Structured output (OutputSolarEclipseStructured.cpp): member "solareclipse",
// one object per eclipse with "type", "magnitude", "obscuration" (percent, for
// an observer on the Earth; null otherwise), "duration" {"umbral" (null for a
// partial eclipse), "penumbral"}, "physicalData" {"Earth" {"radius",
// "inverseFlattening"}, "Moon" {"radius"}, "Sun" {"radius"}}, "events" (one
// object per contact it has, "P1" ... "P4" and "greatest": "date", "location"
// (a GeoJSON point, null for an observer), "UT1-TT", "p" and "zenith" (null
// for the whole Earth), "Sun" and "Moon" {"RA", "DEC", "azimuth",
// "elevation", "radius", "parallax", "centerOfFigure" when used}),
// "calendarDate", and for the whole Earth the FeatureCollections
// "visibilityPaths" (one MultiPolygon per shadow reached, "umbra" then
// "penumbra") and "visibilityLines" (one MultiLineString per line kind found,
// of the umbra's "central" line and the penumbra's rise, set, maximum and
// limit lines), both null when the line search gives no shadow area or for an
// observer. Every value goes through mapUnit/mapFormat under the 19 keys of
// the constructor. The line search of one eclipse lives only while its object
// is written; its failures end the document.

#include <list>
#include <map>
#include <string>
#include <tuple>

#include "orvel/astro/solareclipse/EclipseLines.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/units/Angle.h"

namespace orvel::tablegenerator {

class OutputSolarEclipse : public OutputObserver {
public:
    OutputSolarEclipse();
    ~OutputSolarEclipse() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               NaifIdBody target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;
    using OutputObserver::generateobsStructured;

    /// The object of one eclipse (EventData: EclipseEventData or EclipseEventDataLocal of
    /// EclipseEventBodyData) with the maps of `lines` when it holds a path. std::out_of_range for a
    /// record without its greatest eclipse or of a type outside maptype.
    template <class EventData>
    ConfigWriter generateJsonEclipse(const FormatStructuredTextJsonOptions& options,
                                     const SolarEclipse<JulianDay<TT>, EventData>& eclipse,
                                     const EclipseLines& lines, Orvel& engine,
                                     const AppliedModel& models) const;
    ConfigWriter
    generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                      const std::tuple<JulianDay<TT>, EclipseEventData<EclipseEventBodyData>>& event,
                      Orvel& engine, const AppliedModel& models) const;
    ConfigWriter
    generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                      const std::tuple<JulianDay<TT>, EclipseEventDataLocal<EclipseEventBodyData>>& event,
                      Orvel& engine, const AppliedModel& models) const;
    ConfigWriter generateJsonBody(const FormatStructuredTextJsonOptions& options,
                                  const EclipseEventBodyData& body) const;
    ConfigWriter generateJsonPhysicalData(const FormatStructuredTextJsonOptions& options,
                                          const EclipsePhysicalData& data) const;
    /// {"type": "FeatureCollection", "features": [...]}: the umbra's then the penumbra's area.
    static ConfigWriter generateJsonPath(const std::map<EclipseShadow, EclipsePolyline>& paths);
    /// The same with one MultiLineString per written (shadow, kind) pair holding a polyline, in map
    /// order, named by its kind only.
    static ConfigWriter generateJsonLines(const std::map<EclipseLineKey, std::list<EclipsePolyline>>& lines);
    /// The name of each written (shadow, line kind) pair: the umbra's "central" and the penumbra's
    /// eight rise, set, maximum and limit lines; other pairs are never written.
    static const std::map<EclipseLineKey, std::string>& writtenLineNames();

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// "The target must be located the Sun" for a target other than 10, then checkParamsEarthObserver.
    static void checkParams(NaifIdBody target, const Observer& observer);
    /// The names of the types, 1 to 10.
    static const std::map<SolarEclipseType, std::string> maptype;

    /// The line step, degrees.
    double getStepLine() const noexcept { return stepLine_deg; }

private:
    double stepLine_deg = 1.0;
};

/// Into `object`, the members that the body objects of the eclipse and the occultation documents share:
/// "RA" (in [0, 2 pi)), "DEC", "azimuth", "elevation", "apparentRadius", "parallax", and
/// "centerOfFigure" when known, each in the angle format that `output` gives its key.
void generateJsonEclipseBodyMembers(const OutputBase& output, ConfigWriter& object,
                                    const FormatStructuredTextJsonOptions& options,
                                    const EclipseEventBodyData& body);

/// The Earth's WGS84 ellipsoid of the eclipse tables: 6378.137 km, 1/298.257223563, "WGS84", 399.
CelestiodeticFrameProperty eclipseTableEllipsoid();

} // namespace orvel::tablegenerator
