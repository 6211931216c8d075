#pragma once
// GeneratorBase: the target, the observers and the walk of a table's parts.
//
// The target of a table is the body of the first "id", or the star decoded
// from the first "starid", or none. Each part's observer comes from its
// location: a body's centre; a celestiodetic point on the WGS84 Earth
// (longitude, latitude in degrees and height in km, read from their texts
// like std::stod); an observatory code (not looked up here); a constant vector
// in km, in its own frame, from a body's centre; a GeoJSON point on the WGS84
// Earth. A table without target computes its outputs with the placeholder
// observer: body -2147483648 and a frame that is not initialised, so that any
// use of it fails with "Frame not initialized".
//
// Throws: the frame look-up's "In FrameManager::getFrameFromName : Unknown
// frame '<name>'. ..."; std::invalid_argument / std::out_of_range "stod" for a
// celestiodetic text without number or out of range; "observer::body should be
// 399"; "celestiodeticFrame should be 'WGS84'"; for a celestiodetic or GeoJSON
// observer, "The 'latitude' of the observer should be in [-90, 90] degrees
// (received: <v>)", "The 'longitude' of the observer should be a finite number
// of degrees (received: <v>)", "The 'altitude' of the observer should be a
// finite number (received: <v>)"; "In the section\n<the part as
// JSON>\n'frame' and 'observer' are missing. 'id' is present\n" (a target
// and a part without location) or "...'id' is missing. An observer is present
// \n" (no target and a part with a location); the star decoding's errors;
// std::bad_optional_access for a location without observer. All stateless.

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/tablegenerator/ConfigTableGenerator.h"

#include <functional>
#include <optional>
#include <ostream>

namespace orvel::tablegenerator {

class GeneratorBase {
public:
    using OutputFunction =
        std::function<void(std::optional<Place> target, const Observer& observer, const OutputBase& output)>;

    /// The Earth observer at the texts of `observer`, results in the frame named `frameName`.
    static Observer getObserver(const std::string& frameName, const CelestiodeticObserver& observer);
    /// Reads a Location from the reader and validates it.
    static Observer getObserver(ConfigReader& reader);
    static Observer validateObserver(const Location& location);
    /// The part's observer when one is needed, the placeholder otherwise; see the messages above.
    static Observer validateOptionalObserver(const PartTable& part, bool observerNeeded);
    /// The placeholder observer of a table without target.
    static Observer placeholderObserver();

    /// Calls function(target, observer, output) for every output of every part, in request order,
    /// writing "    processing the output '<type>' ..." and a line end before each call, a line end
    /// after it, and one more after each part's last output.
    static void processTable(const SingleTable& table, const OutputFunction& function,
                             std::ostream& messages);

    /// Puts the request's time scale and "defaultModels" in force in every output that gives no
    /// "timescale" or "models" of its own (the outputs are shared with every copy of the request).
    static void setDefaultsForOutput(const ConfigTableGenerator& request);
};

} // namespace orvel::tablegenerator
