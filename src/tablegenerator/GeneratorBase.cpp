/*
 * Prepares and runs the tables of a request. Observer descriptions are checked and turned into
 * Observer objects; processTable pairs each of them with the target of the table and hands both to
 * a callback, once for each output. A table with a target needs an observer in every part, and one
 * without a target must have none. A separate pass gives the outputs the time scale and models of
 * the request where they have none of their own.
 */
#include "orvel/tablegenerator/GeneratorBase.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/FrameManager.h"
#include "orvel/stars/StarPosData.h"
#include "orvel/units/Angle.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

// The manager is built at the first call and shared by later ones, so its setup is paid for once.
Frame frameFromName(const std::string& name) {
    static const FrameManager frames;
    return frames.getFrameFromName(name);
}

[[noreturn]] void throwObserverValue(const char* key, const char* wanted, double value) {
    std::ostringstream message;
    // With the default six digits, a latitude of 90.00000000000001 would be reported as 90, which
    // looks valid.
    message.precision(17);
    message << "The '" << key << "' of the observer " << wanted << " (received: " << value << ")";
    throw std::runtime_error(message.str());
}

/// The observer on the WGS84 Earth at a longitude and latitude in degrees and a height in km.
/// A latitude beyond the poles, or a longitude or height that is no finite number, would be
/// computed on without a word: they are refused, naming the key and the value.
Observer earthObserver(double longitude_deg, double latitude_deg, double height_km, const Frame& frame) {
    // Negating the range test also refuses NaN, for which both comparisons are false.
    if (!(latitude_deg >= -90.0 && latitude_deg <= 90.0))
        throwObserverValue("latitude", "should be in [-90, 90] degrees", latitude_deg);
    if (!std::isfinite(longitude_deg))
        throwObserverValue("longitude", "should be a finite number of degrees", longitude_deg);
    if (!std::isfinite(height_km))
        throwObserverValue("altitude", "should be a finite number", height_km);
    Place place;
    place.value = Place::Celestiodetic(
        PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(
            makeAngle(longitude_deg, Unit::Id::Deg), makeAngle(latitude_deg, Unit::Id::Deg),
            ScalarQuantity<double, UnitSignedDistance>(height_km, UnitSignedDistance(Km()))),
        makeCelestiodeticFramePropertyWGS84());
    return Observer(place, frame);
}

// Writes the section back as configuration text ahead of the message, so that the user can see
// which of several sections is wrong.
[[noreturn]] void throwExceptionPartTable(const std::string& message, const PartTable& part) {
    ConfigWriter writer;
    writer << part;
    std::ostringstream text;
    text << "In the section" << '\n' << writer << '\n' << message << '\n';
    throw std::runtime_error(text.str());
}

} // namespace

Observer GeneratorBase::getObserver(const std::string& frameName, const CelestiodeticObserver& observer) {
    const Frame frame = frameFromName(frameName);
    // std::stod throws on text without a number but accepts "nan" and "inf"; the checks in
    // earthObserver catch those.
    const double longitude_deg = std::stod(observer.longitude);
    const double latitude_deg = std::stod(observer.latitude);
    const double height_km = std::stod(observer.altitude);
    // 399 is the NAIF number of the Earth. earthObserver builds only WGS84 positions, so another
    // body or frame is refused rather than silently replaced.
    if (observer.body != 399)
        throw std::runtime_error("observer::body should be 399");
    if (observer.celestiodeticFrame != "WGS84")
        throw std::runtime_error("celestiodeticFrame should be 'WGS84'");
    return earthObserver(longitude_deg, latitude_deg, height_km, frame);
}

Observer GeneratorBase::getObserver(ConfigReader& reader) {
    Location location;
    reader >> location;
    return validateObserver(location);
}

// The kinds of observer are tried in a fixed order and the first one present wins. The GeoJSON
// point comes last without a test of its own, so a location with no observer at all ends in
// std::bad_optional_access from value().
Observer GeneratorBase::validateObserver(const Location& location) {
    if (location.observerBody)
        return Observer(NaifIdBody(*location.observerBody), frameFromName(location.frame));
    if (location.observerCelestiodetic)
        return getObserver(location.frame, *location.observerCelestiodetic);
    if (location.observerObsCode) {
        const Frame frame = frameFromName(location.frame);
        return Observer(ObservatoryCode(location.observerObsCode->observatoryCode), frame);
    }
    if (location.observerFixed) {
        const FixedGeometricObserver& fixed = *location.observerFixed;
        // Two frames are in play: the one in which the fixed vector is given, and the one of the
        // observer itself. They may differ and must not be swapped.
        const Frame vectorFrame = frameFromName(fixed.frame);
        const Frame frame = frameFromName(location.frame);
        const Pos vector(Pos::Cartesian(fixed.fixedGeometricPosition[0], fixed.fixedGeometricPosition[1],
                                        fixed.fixedGeometricPosition[2], UnitSignedDistance(Km())),
                         vectorFrame);
        return Observer(Place(vector, NaifIdBody(fixed.body)), frame);
    }
    const Frame frame = frameFromName(location.frame);
    const GeoJsonGeometryPoint& point = location.observerGeoJson.value();
    return earthObserver(point.longitude.value, point.latitude.value, point.height.value, frame);
}

// Stands in where a table has no target, so that the callback still gets an Observer. Its body
// number is the lowest 32-bit value, -2147483648, and it marks no real place.
Observer GeneratorBase::placeholderObserver() {
    return Observer(NaifIdBody(std::numeric_limits<std::int32_t>::min()), Frame());
}

// Target and observer must be both present or both absent; either one alone is reported together
// with its section.
Observer GeneratorBase::validateOptionalObserver(const PartTable& part, bool observerNeeded) {
    if (observerNeeded && !part.location)
        throwExceptionPartTable("'frame' and 'observer' are missing. 'id' is present", part);
    if (observerNeeded)
        return validateObserver(*part.location);
    if (part.location)
        throwExceptionPartTable("'id' is missing. An observer is present ", part);
    return placeholderObserver();
}

void GeneratorBase::processTable(const SingleTable& table, const OutputFunction& function,
                                 std::ostream& messages) {
    // Only the first entry of a list is used, and at(0) throws when the list is empty. If both id
    // and starid are given, the star replaces the body.
    std::optional<Place> target;
    if (table.id)
        target = Place(NaifIdBody(table.id->at(0)));
    if (table.starid)
        target = Place(StarPosData::decodeStar(table.starid->at(0)));
    const bool observerNeeded = target.has_value();
    for (const PartTable& part : table.content) {
        // Observers are checked part by part, so an error in a later part comes after the outputs
        // of the earlier ones have run.
        const Observer observer = validateOptionalObserver(part, observerNeeded);
        for (const std::shared_ptr<OutputBase>& output : part.output) {
            // std::endl flushes, so the message shows before the possibly long computation starts.
            messages << "    processing the output '" << PartTable::getTypeAsName(output) << "' ..."
                     << std::endl;
            function(target, observer, *output);
            messages << std::endl;
        }
        messages << std::endl;
    }
}

// Values that an output already carries are left alone. The request is const, but its outputs are
// held by pointer, so this does change them for everyone who shares them.
void GeneratorBase::setDefaultsForOutput(const ConfigTableGenerator& request) {
    const std::string& timescale = request.dates.getTimeScale();
    for (const PartTable& part : request.table.content)
        for (const std::shared_ptr<OutputBase>& output : part.output) {
            if (!output->getTimeScale())
                output->setTimeScaleInForce(timescale);
            if (!output->getModels())
                output->setModelsInForce(request.models.defaultModels);
        }
}

} // namespace orvel::tablegenerator
