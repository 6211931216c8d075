// GeoJSON records: the point feature, the writers of the three features and
// the readers of the point feature.

#include "orvel/format/GeoJson.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/RoundFormatData.h"
#include "orvel/units/NormalizeAngle.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace orvel {

namespace {

constexpr double kDegPerRad = 57.29577951308232;

// The angle in [-180, 180); infinities and NaN unchanged.
double wrap180(double deg) noexcept {
    // The range is half-open, so 180 comes back as -180 and 190 as -170.
    return std::isfinite(deg) ? normalizeAngle(deg, {-180.0, 180.0}) : deg;
}

// The angle in degrees split into one-signed degrees, minutes and seconds (truncated toward
// zero), rounded at its last printed field and printed with "%dd:%02dm:%04.01fs".
std::string dmsText(double deg) {
    const char* const format = "%dd:%02dm:%04.01fs";
    const double x = std::isnan(deg) ? deg : normalizeAngle(deg, {-180.0, 180.0});
    AngleXMSRaw raw = AngleXMSRaw::undefined();
    if (std::isfinite(x)) {
        // Truncation toward zero gives the nonzero fields the sign of the angle: -12.5125 gives d
        // = -12, then minutes = -30.75 and m = -30, then -45 seconds. For -0.5, d is 0 and the
        // sign survives only in m = -30.
        const int d = static_cast<int>(std::trunc(x));
        const double minutes = (x - d) * 60.0;
        const int m = static_cast<int>(std::trunc(minutes));
        raw = AngleXMSRaw::fromFieldsUnchecked(d, m, (minutes - m) * 60.0);
    }
    const ScalarQuantity<AngleXMSRaw, DMS180> value(raw);
    std::ostringstream out;
    out << roundFormatData(format, value);
    return out.str();
}

std::string metresText(double metres) {
    std::ostringstream out;
    out << FormatData<double>("%.01fN", metres);
    return out.str();
}

// An empty map gives a writer with nothing set, and the feature still gets its "properties"
// member.
ConfigWriter propertiesObject(const std::map<std::string, std::string>& properties) {
    ConfigWriter object;
    for (const auto& [key, value] : properties)
        object.set(key.c_str(), value);
    return object;
}

// The coordinates of lines and polygons nest to different depths, hence the template parameter.
// The geometry is filled in a writer of its own and then nested, while the feature's members go
// straight into the caller's writer.
template <class Coordinates>
ConfigWriter& writeFeature(ConfigWriter& writer, const char* geometryType, const Coordinates& coordinates,
                           const std::map<std::string, std::string>& properties) {
    ConfigWriter geometry;
    geometry.set("type", geometryType);
    geometry.set("coordinates", coordinates);
    writer.set("type", "Feature");
    writer.set("geometry", geometry);
    writer.set("properties", propertiesObject(properties));
    return writer;
}

} // namespace

// Longitude comes first, as GeoJSON orders a position, and kilometres become metres. A longitude
// of 3.5 rad is about 200.54 degrees and is returned as about -159.46; latitudes within [-90, 90]
// are not changed by the wrapping.
GeoJsonPosition toGeoJsonPointCoordinates(const PosCelestiodetic<Radian, Radian, Km>& position) {
    return {wrap180(position.lon() * kDegPerRad), wrap180(position.lat() * kDegPerRad),
            position.height() * 1000.0};
}

std::ostream& operator<<(std::ostream& out, const FormatData<ScalarQuantity<AngleXMSRaw, DMS180>>& data) {
    return out << FormatData<AngleXMSRaw>(data.getSpecifier(), data.getValue().data());
}

ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonGeometry& geometry) {
    writer.set("type", geometry.type);
    writer.set("coordinates", geometry.coordinates);
    return writer;
}

// The stored values are taken as degrees and kilometres, the units the reader below gives them.
// The numeric coordinates are written unwrapped, but the text is wrapped: a longitude of 190 stays
// 190 as a number while its text is made from -170.
ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonGeometryPoint& point) {
    const double metres = point.height.value * 1000.0;
    const std::vector<std::string> texts = {dmsText(point.longitude.value), dmsText(point.latitude.value),
                                            metresText(metres)};
    const GeoJsonGeometry geometry{"Point", {point.longitude.value, point.latitude.value, metres}};
    ConfigWriter properties;
    properties.set("coordinatesDMS", texts);
    writer.set("type", "Feature");
    writer.set("geometry", geometry);
    writer.set("properties", properties);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonMultiLineString& lines) {
    return writeFeature(writer, "MultiLineString", lines.coordinates, lines.properties);
}

// The elements are nested as they stand, without a check that each is a feature.
ConfigWriter toGeoJsonFeatureCollection(const std::vector<ConfigWriter>& features) {
    ConfigWriter list;
    list.set(features);
    ConfigWriter collection;
    collection.set("type", "FeatureCollection");
    collection.set("features", list);
    return collection;
}

ConfigWriter& operator<<(ConfigWriter& writer, const GeoJsonMultiPolygon& polygons) {
    return writeFeature(writer, "MultiPolygon", polygons.coordinates, polygons.properties);
}

// Reads into a local object, so if either get throws, the caller's geometry keeps its former
// value.
ConfigReader& operator>>(ConfigReader& reader, GeoJsonGeometry& geometry) {
    GeoJsonGeometry read;
    reader.get("type", read.type);
    reader.get("coordinates", read.coordinates);
    geometry = std::move(read);
    return reader;
}

// The checks come before the first assignment, so refused data leaves the point as it was. The
// "properties" are not read: the position comes from the numeric coordinates alone.
ConfigReader& operator>>(ConfigReader& reader, GeoJsonGeometryPoint& point) {
    std::string type;
    GeoJsonGeometry geometry;
    reader.get("type", type);
    reader.get("geometry", geometry);
    if (type != "Feature")
        throw std::runtime_error(R"(GeoJson data should be : {"type" : "Feature", "geometry" : {...} })");
    if (geometry.type != "Point")
        throw std::runtime_error(R"(GeoJson data should be a "Point")");
    const std::size_t n = geometry.coordinates.size();
    if (n != 2 && n != 3)
        throw std::runtime_error("The coordinates of the GeoJson data must contain only 2 or 3 coordinates");
    point.longitude = {geometry.coordinates[0], Unit::Id::Deg};
    point.latitude = {geometry.coordinates[1], Unit::Id::Deg};
    // The data holds metres and the point kilometres, so 350 is stored as 0.35. Without a third
    // coordinate the height is 0.
    point.height = {n == 3 ? geometry.coordinates[2] / 1000.0 : 0.0, Unit::Id::Km};
    return reader;
}

} // namespace orvel
