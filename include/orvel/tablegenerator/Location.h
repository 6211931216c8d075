#pragma once
// Location: where one part of a table is observed from, and the frame of its results.
//
// "frame" names the frame of the results; "observer" is one of five forms,
// tested in this order on the value (an object holding several marker keys
// takes the first that matches):
//   1. an object with "observatoryCode": ObsCodeObserver;
//   2. an object with "geometry": a GeoJSON point feature (on the WGS84 Earth);
//   3. an object with "fixedGeometricPosition": FixedGeometricObserver, a
//      Cartesian vector in km, in its own "frame", from the centre of "body";
//   4. a JSON integer: a body identifier (its centre);
//   5. an object with "longitude": CelestiodeticObserver; its numbers stay
//      texts until the observer is built.
// After reading exactly one of the five fields is present. When several layers
// hold "observer", the tests look at every layer and the value read is the
// highest-priority one.
//
// Throws (std::runtime_error): " key 'observer' is missing"; " key 'longitude'
// is missing in 'observer' " for a value of none of the five forms (a string
// among them); the reader's missing-key and type errors. Writing a location
// with no field present: std::bad_optional_access.

#include "orvel/coordinates/VectorND.h"
#include "orvel/format/GeoJson.h"

#include <optional>
#include <string>

namespace orvel {
class ConfigReader;
class ConfigWriter;
} // namespace orvel

namespace orvel::tablegenerator {

struct CelestiodeticObserver {
    int body = 0;
    std::string longitude;
    std::string latitude;
    std::string altitude;
    std::string celestiodeticFrame;
};

struct ObsCodeObserver {
    std::string observatoryCode;
};

struct FixedGeometricObserver {
    int body = 0;
    VectorND<double, 3> fixedGeometricPosition;
    std::string frame;
};

struct Location {
    std::optional<int> observerBody;
    std::optional<CelestiodeticObserver> observerCelestiodetic;
    std::optional<ObsCodeObserver> observerObsCode;
    std::optional<GeoJsonGeometryPoint> observerGeoJson;
    std::optional<FixedGeometricObserver> observerFixed;
    std::string frame;
};

ConfigReader& operator>>(ConfigReader& reader, CelestiodeticObserver& observer);
ConfigReader& operator>>(ConfigReader& reader, ObsCodeObserver& observer);
ConfigReader& operator>>(ConfigReader& reader, FixedGeometricObserver& observer);
ConfigReader& operator>>(ConfigReader& reader, Location& location);

ConfigWriter& operator<<(ConfigWriter& writer, const CelestiodeticObserver& observer);
ConfigWriter& operator<<(ConfigWriter& writer, const ObsCodeObserver& observer);
ConfigWriter& operator<<(ConfigWriter& writer, const FixedGeometricObserver& observer);
/// "frame", then "observer" from the first present field in the order body, celestiodetic,
/// observatory code, fixed vector, GeoJSON point.
ConfigWriter& operator<<(ConfigWriter& writer, const Location& location);

} // namespace orvel::tablegenerator
