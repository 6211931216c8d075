/*
 * Reads and writes the place of an observer in the configuration, which can take one of five
 * forms: a body number, celestiodetic coordinates, an observatory code, a fixed position or a
 * GeoJSON geometry. Reading picks the form from the keys found under "observer" and fills the
 * matching optional member of Location; writing looks for the member that is set and puts it back
 * under the same key.
 */
#include "orvel/tablegenerator/Location.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

#include <stdexcept>

namespace orvel::tablegenerator {

ConfigReader& operator>>(ConfigReader& reader, CelestiodeticObserver& observer) {
    reader.get("body", observer.body, "longitude", observer.longitude, "latitude", observer.latitude,
               "altitude", observer.altitude, "celestiodeticFrame", observer.celestiodeticFrame);
    return reader;
}

ConfigReader& operator>>(ConfigReader& reader, ObsCodeObserver& observer) {
    reader.get("observatoryCode", observer.observatoryCode);
    return reader;
}

ConfigReader& operator>>(ConfigReader& reader, FixedGeometricObserver& observer) {
    reader.get("body", observer.body, "fixedGeometricPosition", observer.fixedGeometricPosition, "frame",
               observer.frame);
    return reader;
}

// The order of the tests decides when several keys are present: "observatoryCode" wins over
// "geometry", and that over "fixedGeometricPosition". A bare integer is tried next, and
// "longitude" last.
ConfigReader& operator>>(ConfigReader& reader, Location& location) {
    reader.get("frame", location.frame);
    if (!reader.contains("observer"))
        throw std::runtime_error(" key 'observer' is missing");
    const ConfigReader values = reader.getConfigReader("observer");
    if (values.contains("observatoryCode")) {
        location.observerObsCode.emplace();
        reader.get("observer", *location.observerObsCode);
    } else if (values.contains("geometry")) {
        location.observerGeoJson.emplace();
        reader.get("observer", *location.observerGeoJson);
    } else if (values.contains("fixedGeometricPosition")) {
        location.observerFixed.emplace();
        reader.get("observer", *location.observerFixed);
    } else {
        int body = 0;
        bool isBody = true;
        try {
            reader.get("observer", body);
        } catch (const std::runtime_error&) {
            isBody = false; // not an integer: the celestiodetic form is tried next
        }
        // The coordinates are read outside the try block, so an error in one of their fields
        // reaches the caller instead of being taken for "not an integer".
        if (isBody) {
            location.observerBody = body;
        } else if (values.contains("longitude")) {
            location.observerCelestiodetic.emplace();
            reader.get("observer", *location.observerCelestiodetic);
        } else {
            throw std::runtime_error(" key 'longitude' is missing in 'observer' ");
        }
    }
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const CelestiodeticObserver& observer) {
    writer["body"] = observer.body;
    writer.set("longitude", observer.longitude, "latitude", observer.latitude, "altitude", observer.altitude,
               "celestiodeticFrame", observer.celestiodeticFrame);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const ObsCodeObserver& observer) {
    writer.set("observatoryCode", observer.observatoryCode);
    return writer;
}

ConfigWriter& operator<<(ConfigWriter& writer, const FixedGeometricObserver& observer) {
    writer["body"] = observer.body;
    // The position is written as an array of exactly three numbers, in index order.
    Json::Value vector(Json::arrayValue);
    for (std::size_t i = 0; i < 3; ++i)
        vector.append(observer.fixedGeometricPosition[i]);
    writer["fixedGeometricPosition"] = vector;
    writer.set("frame", observer.frame);
    return writer;
}

// At most one form is written, the first one set in this order. A Location without any observer
// ends in the exception of value() on the GeoJSON member.
ConfigWriter& operator<<(ConfigWriter& writer, const Location& location) {
    writer.set("frame", location.frame);
    if (location.observerBody)
        writer["observer"] = *location.observerBody;
    else if (location.observerCelestiodetic)
        writer.set("observer", *location.observerCelestiodetic);
    else if (location.observerObsCode)
        writer.set("observer", *location.observerObsCode);
    else if (location.observerFixed)
        writer.set("observer", *location.observerFixed);
    else
        writer.set("observer", location.observerGeoJson.value());
    return writer;
}

} // namespace orvel::tablegenerator
