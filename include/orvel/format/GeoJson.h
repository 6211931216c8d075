#pragma once
// GeoJSON (RFC 7946) records: a point feature of one place, multi-line-string
// features of lines on a body and multi-polygon features of areas, their
// writers and readers on the layered JSON configuration, and the builders that
// turn lines and outlines of surface points into GeoJSON geometries.
//
// Inside the library a surface point is a PosCelestiodetic<Radian, Radian, Km>
// (longitude and latitude in radians, height in km); a GeoJSON position is
// longitude and latitude in degrees, each brought into [-180, 180), and the
// height in metres. Lines are split and polygons cut where a segment crosses
// the antimeridian (a step between consecutive longitudes that is shorter the
// other way round the globe), so that no segment crosses it; the crossing
// latitude is interpolated linearly in unwrapped longitude. A line segment
// whose great-circle arc passes over a pole (within 1e-9 rad) is cut there
// instead: the pole, at the longitude of the segment's start, ends one line
// string and the pole at the longitude of its end starts the next, so that
// neither half is drawn along a parallel. An outline that
// winds around a pole (findSpherePolygonType) is first routed through that
// pole along the antimeridian, at its crossing nearest the pole.
//
// Throws:
//  - toGeoJsonMultiPolygon: std::logic_error "Normal polygon cuts odd times the
//    anti-meridian. It should be a multiple of 2." when the outline (after the
//    detour through a pole) crosses the antimeridian an odd number of times,
//    which is also the case of an outline winding twice around a pole;
//  - point reader: std::runtime_error
//    `GeoJson data should be : {"type" : "Feature", "geometry" : {...} }`,
//    `GeoJson data should be a "Point"`, "The coordinates of the GeoJson data
//    must contain only 2 or 3 coordinates", and the reader's own messages for a
//    missing key or a value of the wrong JSON type; the record is changed only
//    when every check has passed.
// All functions are free of shared state.

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/format/FormatData.h"
#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/Unit.h"
#include "orvel/units/UnitStatic.h"

#include <array>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace orvel {

class ConfigReader;
class ConfigWriter;

/// Longitude (deg), latitude (deg), height (m).
using GeoJsonPosition = std::array<double, 3>;

/// One geometry with a flat list of numbers (a point).
struct GeoJsonGeometry {
    std::string type;
    std::vector<double> coordinates;
};

/// A number with the identifier of its unit.
struct GeoJsonQuantity {
    double value = std::numeric_limits<double>::quiet_NaN();
    Unit::eUnit unit = 0;
};

/// A point feature. The writer takes the values as degrees, degrees and km whatever their
/// identifiers hold; the reader fills Deg (7), Deg (7), Km (1).
struct GeoJsonGeometryPoint {
    GeoJsonQuantity longitude;
    GeoJsonQuantity latitude;
    GeoJsonQuantity height;
};

struct GeoJsonMultiLineString {
    std::vector<std::vector<GeoJsonPosition>> coordinates;
    std::map<std::string, std::string> properties;
};

/// Every polygon built here holds exactly one ring.
struct GeoJsonMultiPolygon {
    std::vector<std::vector<std::vector<GeoJsonPosition>>> coordinates;
    std::map<std::string, std::string> properties;
};

/// The GeoJSON position of a surface point; non-finite angles pass unchanged.
GeoJsonPosition toGeoJsonPointCoordinates(const PosCelestiodetic<Radian, Radian, Km>& position);

/// One line string per stretch between antimeridian crossings and poles passed over, for every
/// line in order; an empty line gives none. The first stretch of a crossing ends at (+-180,
/// latitude, 0), the next starts at its mirror (-+180, latitude, 0); at a pole the stretch ends
/// at (lon of the last point, +-90, 0) and the next starts at (lon of the next point, +-90, 0).
GeoJsonMultiLineString
toGeoJsonMultiLineString(const std::list<std::vector<PosCelestiodetic<Radian, Radian, Km>>>& lines,
                         const std::map<std::string, std::string>& properties);

/// The polygons of a closed outline (the first point is repeated at the end when it is not
/// already): the pieces beyond the antimeridian first, each closed along it, the remainder last.
GeoJsonMultiPolygon toGeoJsonMultiPolygon(const std::vector<PosCelestiodetic<Radian, Radian, Km>>& outline,
                                          const std::map<std::string, std::string>& properties);

/// {"type": "FeatureCollection", "features": features}, the maps of the eclipse documents.
ConfigWriter toGeoJsonFeatureCollection(const std::vector<ConfigWriter>& features);

/// "type" and "coordinates" into the writer's object.
ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonGeometry& geometry);
/// "type": "Feature", "geometry": a Point (height in metres), "properties":
/// {"coordinatesDMS": [longitude "%dd:%02dm:%04.01fs", latitude likewise, height "%.01fN" in metres]};
/// the texts use the angles brought into [-180, 180), the coordinates the angles as held.
ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonGeometryPoint& point);
ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonMultiLineString& lines);
ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonMultiPolygon& polygons);

/// "type" (mandatory string) and "coordinates" (array of numbers).
ConfigReader& operator>>(ConfigReader& reader, GeoJsonGeometry& geometry);
/// A "Feature" whose "geometry" is a "Point" of 2 or 3 numbers (height in metres, 0 when absent).
ConfigReader& operator>>(ConfigReader& reader, GeoJsonGeometryPoint& point);

/// A degree-minute-second angle printed by its sexagesimal value with the same format list.
std::ostream& operator<<(std::ostream& out, const FormatData<ScalarQuantity<AngleXMSRaw, DMS180>>& data);

} // namespace orvel
