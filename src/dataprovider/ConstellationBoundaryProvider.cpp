/*
 * Reads constellation outlines from a text file and tells in which constellation a direction on
 * the sky lies. Loading fills `boundaries` with the vertices as read, refuses a file that lacks a
 * constellation, and then builds `polygons` from the same outlines taken to B1875. A look-up takes
 * its direction to B1875 as well and returns the name of the first polygon that holds it, so
 * loadConfig has to run first: with no polygons a look-up ends in an exception. getBoundary
 * answers from `boundaries`, not from the polygons.
 */
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "dataprovider/ConstellationBoundaryArcs.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kMaxLineLength = 500;

// The 88 IAU constellations as the boundary file names them, Serpens in its
// two parts (Caput and Cauda), which count as one constellation.
constexpr const char* kIauConstellations[] = {
    "AND", "ANT", "APS", "AQL", "AQR", "ARA", "ARI", "AUR", "BOO", "CAE", "CAM", "CAP", "CAR", "CAS",  "CEN",
    "CEP", "CET", "CHA", "CIR", "CMA", "CMI", "CNC", "COL", "COM", "CRA", "CRB", "CRT", "CRU", "CRV",  "CVN",
    "CYG", "DEL", "DOR", "DRA", "EQU", "ERI", "FOR", "GEM", "GRU", "HER", "HOR", "HYA", "HYI", "IND",  "LAC",
    "LEO", "LEP", "LIB", "LMI", "LUP", "LYN", "LYR", "MEN", "MIC", "MON", "MUS", "NOR", "OCT", "OPH",  "ORI",
    "PAV", "PEG", "PER", "PHE", "PIC", "PSA", "PSC", "PUP", "PYX", "RET", "SCL", "SCO", "SCT", "SER1", "SER2",
    "SEX", "SGE", "SGR", "TAU", "TEL", "TRA", "TRI", "TUC", "UMA", "UMI", "VEL", "VIR", "VOL", "VUL"};

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string formatNumber(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

using Direction = ConstellationBoundaryProvider::Direction;
using Polygon = std::vector<Direction>;

// An edge spanning more than half a turn in longitude is taken to go the short way, across 0 h: 23
// h and 1 h differ by 22 h, which is a hop; 1 h and 3 h are not.
bool detectHop(const Direction& a, const Direction& b) {
    return std::fabs(a.lon() - b.lon()) > kPi;
}

// Counts the edges that a ray from the point towards greater longitude crosses; an odd count means
// inside. Only consecutive vertices are paired, so the polygon must repeat its first vertex at the
// end.
bool contains(const Polygon& polygon, double lon, double lat) {
    bool inside = false;
    for (std::size_t k = 1; k < polygon.size(); ++k) {
        const Direction& i = polygon[k];
        const Direction& j = polygon[k - 1];
        // The half-open test skips edges of constant latitude, which also keeps the divisor below
        // from being zero. A box over longitude 1 to 2 and latitude 0 to 1 holds (1, 0) but
        // neither (2, 0) nor (1, 1), so two boxes side by side do not both claim their common
        // edge.
        if ((lat < i.lat()) != (lat < j.lat())) {
            const double x = (j.lon() - i.lon()) * (lat - i.lat()) / (j.lat() - i.lat()) + i.lon();
            if (lon < x)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace

namespace internal {

void readConstellationBoundaryList(std::istream& in, ConstellationBoundaryProvider::BoundaryMap& map) {
    // The end of the file ends the loop by the stream's exception, or by the
    // test for a stream without exceptions.
    std::string line;
    std::size_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.size() > kMaxLineLength)
            throw std::runtime_error("line " + std::to_string(lineNumber) + ": the line is longer than " +
                                     std::to_string(kMaxLineLength) + " characters");
        // The length is tested first, because index 28 exists only from 29 characters on.
        if (line.size() < 29 || (line[28] != 'O' && line[28] != 'I'))
            continue;
        std::istringstream fields(line);
        double raHours = 0.0;
        double decDegrees = 0.0;
        std::string abbreviation;
        if (!(fields >> raHours >> decDegrees >> abbreviation))
            continue; // nothing usable on this line
        // Drops whatever is written directly after a four-character name: SER1O becomes SER1.
        if (abbreviation.size() > 4)
            abbreviation.resize(4);
        // A vertex out of the sky would answer the wrong constellation, silently.
        if (!(raHours >= 0.0 && raHours <= 24.0 && decDegrees >= -90.0 && decDegrees <= 90.0))
            throw std::runtime_error("line " + std::to_string(lineNumber) + ": the vertex of '" +
                                     abbreviation + "' at RA " + formatNumber("%.7g", raHours) + " h, Dec " +
                                     formatNumber("%.7g", decDegrees) +
                                     " deg lies outside RA 0 to 24 h, Dec -90 to +90 deg");
        // Hours to seconds of time, to seconds of arc, to radians: 6 h gives 21600 s, 324000
        // arcsec and pi/2. An input of 24 h stays 2 pi here.
        const double lon = raHours * 3600.0 * 15.0 * (kPi / 648000.0);
        const double lat = decDegrees * (kPi / 180.0);
        map[abbreviation].emplace_back(lon, lat);
    }
}

} // namespace internal

ConfigReader& operator>>(ConfigReader& reader, ConstellationBoundaryConfigData& data) {
    reader.get("file", data.file);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const ConstellationBoundaryConfigData& data) {
    writer.set("file", data.file);
    return writer;
}

ConstellationBoundaryProvider::~ConstellationBoundaryProvider() = default;

namespace {

void checkAllConstellations(const ConstellationBoundaryProvider::BoundaryMap& boundaries,
                            const std::string& path) {
    // Names compared without case: copies of the file spell them "And", "Ser1".
    std::vector<std::string> present;
    for (const auto& entry : boundaries)
        present.push_back(upper(entry.first));
    std::string missing;
    // Counts names of the list, not constellations: a file without SER1 and SER2 reports two. The
    // gaps are gathered before the throw, so that one message names them all.
    int count = 0;
    for (const char* name : kIauConstellations) {
        if (std::find(present.begin(), present.end(), name) != present.end())
            continue;
        missing += (count++ == 0 ? "" : ", ") + std::string(name);
    }
    if (count != 0)
        throw std::runtime_error("In the file '" + path + "' : the boundaries of " + std::to_string(count) +
                                 (count == 1 ? " constellation is" : " constellations are") +
                                 " missing (each of the 88 IAU constellations must have its outline, "
                                 "Serpens in its two parts SER1 and SER2): " +
                                 missing);
}

} // namespace

void ConstellationBoundaryProvider::loadConfig(ConfigReader& reader) {
    reader >> config;
    frame = BCRF{};
    openAndRead<BoundaryMap>(config.file, &internal::readConstellationBoundaryList, boundaries, std::nullopt);
    checkAllConstellations(boundaries, config.file);
    transformBoundariesToPolygons();
}

void ConstellationBoundaryProvider::saveConfig(ConfigWriter& writer) const {
    writer << config;
}

void ConstellationBoundaryProvider::transformBoundariesToPolygons() {
    polygons.clear();
    for (const auto& entry : boundaries)
        if (entry.second.size() < 3)
            throw std::runtime_error("Malformed constellation with less than 3 points");
    // The polygons are built in B1875, where every edge is an arc of constant
    // right ascension or declination: a straight line in the plane of the look-up.
    for (const auto& [abbreviation, vertices] : internal::outlinesInB1875(boundaries)) {
        Polygon polygon = vertices;
        // contains needs the closing edge, and the hop search below must see it too. front() is
        // valid because outlines of three or more vertices never merge down to none.
        polygon.push_back(vertices.front());
        std::vector<std::size_t> hops;
        for (std::size_t k = 1; k < polygon.size(); ++k)
            if (detectHop(polygon[k - 1], polygon[k]))
                hops.push_back(k);
        if (hops.size() == 1) {
            // Round a pole: run past both ends of [0, 2 pi) and over the pole.
            const std::size_t q = hops.front();
            // Copies, since the insert below may move the polygon's storage.
            const Direction p = polygon[q - 1];
            const Direction qv = polygon[q];
            // The sign of p's latitude picks the pole. The cap lies at 135 degrees, past the pole
            // at 90, so that latitudes up to the pole itself stay within it.
            const double cap = p.lat() < 0.0 ? -3.0 * kPi / 4.0 : 3.0 * kPi / 4.0;
            const bool decreasing = qv.lon() < p.lon();
            // For p at 23 h and qv at 1 h the path runs from p on to 27 h, over the cap, back to
            // -3 h and up to qv. The upright edges thus stand outside the range of look-up
            // longitudes.
            const double x1 = decreasing ? 9.0 * kPi / 4.0 : -kPi / 4.0;
            const double x2 = decreasing ? -kPi / 4.0 : 9.0 * kPi / 4.0;
            const Direction cap4[] = {Direction(x1, p.lat()), Direction(x1, cap), Direction(x2, cap),
                                      Direction(x2, qv.lat())};
            polygon.insert(polygon.begin() + static_cast<std::ptrdiff_t>(q), std::begin(cap4),
                           std::end(cap4));
            polygons.emplace_back(abbreviation, std::move(polygon));
        } else if (hops.size() >= 2) {
            // Straddles 0 h: one copy shifted towards 24 h, one towards 0 h.
            Polygon shiftedDown = polygon;
            // The copy had to be taken before this loop. An outline from 23 h to 1 h becomes 23 h
            // to 25 h here and -1 h to 1 h in the copy, so 23.5 h is found in the first and 0.5 h
            // in the second.
            for (Direction& v : polygon)
                if (v.lon() < kPi)
                    v.lon() += 2.0 * kPi;
            for (Direction& v : shiftedDown)
                if (v.lon() > kPi)
                    v.lon() -= 2.0 * kPi;
            polygons.emplace_back(abbreviation, std::move(polygon));
            polygons.emplace_back(abbreviation, std::move(shiftedDown));
        } else {
            polygons.emplace_back(abbreviation, std::move(polygon));
        }
    }
}

const std::vector<ConstellationBoundaryProvider::Direction>&
ConstellationBoundaryProvider::getBoundary(const std::string& abbreviation) const {
    // The name must be spelled as in the file: the check on loading ignores case, this search does
    // not.
    auto it = boundaries.find(abbreviation);
    if (it == boundaries.end())
        throw std::runtime_error("Unknown constellation name : '" + utf8Quoted(abbreviation) +
                                 "'. Possible values : " + buildStringFromKeysMap(boundaries));
    return it->second;
}

std::string ConstellationBoundaryProvider::getShortNameFromPosition(Direction direction) const {
    const double lat = direction.lat();
    // Both poles are accepted. A NaN latitude passes this test but lies in no polygon, so it ends
    // in the exception at the bottom.
    if (lat < -kPi / 2.0 || lat > kPi / 2.0)
        throw std::runtime_error("Position latitude must be normalized in the [-pi/2, pi/2] interval");
    const Direction b1875 =
        internal::directionInB1875(Direction(normalizeAngle(direction.lon(), {0.0, 2.0 * kPi}), lat));
    for (const auto& [abbreviation, polygon] : polygons)
        if (contains(polygon, b1875.lon(), b1875.lat()))
            return abbreviation;
    throw std::runtime_error(
        formatNumber("No constellation contains the location (%.8f rad ", direction.lon()) +
        formatNumber(",%.8f rad)", lat));
}

} // namespace orvel
