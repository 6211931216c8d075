/*
 * Gives the geodetic position of an observatory from its IAU/MPC code. Loading the configuration
 * chooses a list reader by format name and fills the table of sites with it. A position request
 * then finds the site, checks its constants and converts them through Cartesian coordinates to
 * longitude, latitude and height on the WGS84 ellipsoid. Sites without a longitude can stay in the
 * table; the refusal comes when their position is requested.
 */
#include "orvel/dataprovider/ObservatoryCodeProvider.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "orvel/config/ParameterRange.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/units/BuildStringFromKeysMap.h"

namespace orvel {

namespace {
using ListReader = std::function<void(std::istream&, std::map<std::string, MPCObservatoryData>&)>;

// Maps a format name to the function that reads it. A format added here is accepted by loadConfig
// and listed in its error message.
const std::map<std::string, ListReader>& listReaders() {
    static const std::map<std::string, ListReader> readers{{"MPCjson", &readListObservatoryCodeFormatMPC}};
    return readers;
}
} // namespace

ConfigReader& operator>>(ConfigReader& reader, ObservatoryCodeConfigData& data) {
    reader.get("file", data.file, "format", data.format);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const ObservatoryCodeConfigData& data) {
    writer.set("file", data.file, "format", data.format);
    return writer;
}

ConfigReader& operator>>(ConfigReader& reader, MPCObservatoryData& data) {
    reader.get("Longitude", data.longitude);
    reader.get("cos", data.parallaxCos);
    reader.get("sin", data.parallaxSin);
    reader.get("Name", data.name);
    return reader;
}

// The top-level keys of the document are the observatory codes. Each one is also copied into its
// site, because checkSiteConstants names the code in its errors from the site alone.
void readListObservatoryCodeFormatMPC(std::istream& in, std::map<std::string, MPCObservatoryData>& codes) {
    ConfigReader reader;
    in >> reader;
    for (const std::string& key : reader.getKeyNames())
        reader.get(key.c_str(), codes[key]);
    for (auto& [key, site] : codes)
        site.code = key;
}

ObservatoryCodeProvider::~ObservatoryCodeProvider() = default;

void ObservatoryCodeProvider::loadConfig(ConfigReader& reader) {
    reader >> configData;
    const auto& readers = listReaders();
    // The format is looked up before the file is opened, so an unknown name is reported even if
    // the file does not exist.
    auto it = readers.find(configData.format);
    if (it == readers.end())
        throw std::runtime_error("The format '" + utf8Quoted(configData.format) + "' is not in the list " +
                                 buildStringFromKeysMap(readers));
    openAndRead<std::map<std::string, MPCObservatoryData>>(configData.file, it->second, codes, std::nullopt);
}

void ObservatoryCodeProvider::saveConfig(ConfigWriter& writer) const {
    writer << configData;
}

// Needs all three constants to be set; value() throws std::bad_optional_access otherwise. For
// longitude 90, cos 1 and sin 0 the point is about (0, 6378.137, 0) km, which gives a longitude of
// pi/2, latitude 0 and height 0.
template <class T>
PosCelestiodetic<Radian, Radian, Km>
ObservatoryCodeProvider::computePosition(const MPCObservatoryData& site) {
    // The table holds degrees; the factor is pi/180.
    const T lambda = site.longitude.value() * T(0.017453292519943295);
    const T rhoCos = site.parallaxCos.value();
    const T rhoSin = site.parallaxSin.value();
    // The parallax constants are in units of the WGS84 equatorial radius.
    const CelestiodeticFrameProperty wgs84 = makeCelestiodeticFramePropertyWGS84();
    const double a_km = wgs84.equatorialRadius.data();
    const PosCartesian<Km> p(std::cos(lambda) * a_km * rhoCos, std::sin(lambda) * a_km * rhoCos,
                             a_km * rhoSin);
    PosCelestiodetic<Radian, Radian, Km> out;
    convertCartesianToCelestiodetic(p, wgs84, out);
    return out;
}

// Expects the longitude to be set, which getPosition ensures, since it is dereferenced here
// without a test.
void ObservatoryCodeProvider::checkSiteConstants(const MPCObservatoryData& site) const {
    const std::string where = "In the file '" + configData.file + "' : the IAU/MPC observatory code '" +
                              utf8Quoted(site.code) + "'";
    // Presence is tested before the ranges, because the range table dereferences both values.
    const std::pair<const char*, const std::optional<double>*> keys[] = {{"cos", &site.parallaxCos},
                                                                         {"sin", &site.parallaxSin}};
    for (const auto& [key, value] : keys)
        if (!*value)
            throw std::runtime_error(where + " has a \"Longitude\" but no \"" + key + "\"");
    // A site lies near the surface: |rho cos phi'| and |rho sin phi'| stay near 1
    // Earth radius; far larger values give an infinite or NaN position.
    const std::tuple<const char*, double, double> ranges[] = {{"Longitude", *site.longitude, 360.0},
                                                              {"cos", *site.parallaxCos, 2.0},
                                                              {"sin", *site.parallaxSin, 2.0}};
    // Written as a negated comparison so that NaN is refused too. The limits themselves are
    // accepted, and a longitude may be given as -70 or as 290 degrees.
    for (const auto& [key, value, limit] : ranges)
        if (!(std::fabs(value) <= limit))
            throw std::runtime_error(where + " holds " + internal::shortestNumberText(value) + " under \"" +
                                     key + "\", outside the accepted range [-" +
                                     internal::shortestNumberText(limit) + ", " +
                                     internal::shortestNumberText(limit) + "]");
}

// An unknown code and a site without a longitude raise different RuntimeError codes, so callers
// can tell them apart. The constants are checked at this point rather than at loading, so a bad
// entry stops requests for its own code and leaves the other sites usable.
template <class T>
ObservatoryCodeProvider::Position ObservatoryCodeProvider::getPosition(const std::string& code) const {
    auto it = codes.find(code);
    if (it == codes.end())
        throw RuntimeError(RuntimeError::Code::UnknownObservatoryCode,
                           "IAU/MPC observatory code '" + utf8Quoted(code) + "' is not available or unknown");
    const MPCObservatoryData& site = it->second;
    if (!site.longitude)
        throw RuntimeError(RuntimeError::Code::ObservatoryWithoutPosition,
                           "spacecraft " + utf8Quoted(site.name) + " (IAU/MPC observatory code '" +
                               utf8Quoted(code) + "') does not provide a geodetic position");
    checkSiteConstants(site);
    const PosCelestiodetic<Radian, Radian, Km> p = computePosition<T>(site);
    // The raw form carries its units along with the numbers: radians for both angles and
    // kilometres for the height, as computePosition returns them.
    const PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance> raw(
        AngleValue(p.lon()), AngleValue(p.lat()), p.height(), UnitAngle(Radian()), UnitAngle(Radian()),
        UnitSignedDistance(Km()));
    // The frame property goes with the position, because latitude and height have a meaning only
    // relative to an ellipsoid.
    return Position(raw, p.frameProperty);
}

// Only double is instantiated; another type needs its own lines here, or callers will not link.
template PosCelestiodetic<Radian, Radian, Km>
ObservatoryCodeProvider::computePosition<double>(const MPCObservatoryData&);
template ObservatoryCodeProvider::Position
ObservatoryCodeProvider::getPosition<double>(const std::string&) const;

} // namespace orvel
