#pragma once
// ConstellationBoundaryProvider: the constellation boundaries ("data" key
// "constellationboundaryprovider") and the constellation of a direction.
//
// Section: {"file": path of the boundary file}. The file lists one vertex a
// line: right ascension (decimal hours), declination (decimal degrees), the
// constellation abbreviation (its first 4 characters kept, case as written),
// then the point type; a line is a vertex line when its 29th character is 'O'
// or 'I', other lines are skipped. Vertices are J2000 equatorial, so the
// provider's frame is BCRF.
//
// A damaged file is refused at load (std::runtime_error, "In the file '<path>' : "
// and then):
//   "line <n>: the line is longer than 500 characters";
//   "line <n>: the vertex of '<abbr>' at RA <h> h, Dec <d> deg lies outside RA 0
//     to 24 h, Dec -90 to +90 deg";
//   "the boundaries of <k> constellations are missing (...): <names>" unless
//     each of the 88 IAU constellations has an outline (names compared without
//     case; Serpens as SER1 and SER2). Other names are kept as they come.
//
// The boundaries are Delporte's (1930), drawn along arcs of constant right
// ascension and declination of the mean equator and equinox of B1875, which
// the file lists precessed to J2000. At load every boundary is taken back to
// B1875 and rebuilt on those arcs, so that two neighbours share their edges
// exactly (see ConstellationBoundaryArcs.h), and becomes a closed polygon in
// the B1875 (RA, Dec) plane: a boundary that runs round a celestial pole gets
// a cap up to that pole, one that straddles 0 h is listed twice, shifted by
// +-2 pi. The look-up takes the direction to B1875 (IAU 1976 precession, as
// the file) and tries the polygons in abbreviation order with the even-odd
// crossing rule; a direction exactly on an edge belongs to the polygon on its
// higher-longitude (meridian edge) or higher-latitude (parallel edge) side.
// So every direction belongs to exactly one constellation of the shipped file.
// Accuracy: the 1930 definition's constellation for every direction farther
// than 1.5" from an outline, against astropy's table of it (Roman 1987) on a
// modern precession (IAU 2006), which differs from the file's by up to 0.45".
//
// Errors (std::runtime_error):
//   "Malformed constellation with less than 3 points" (load);
//   "Unknown constellation name : '<abbr>'. Possible values : [ ... ]";
//   "Position latitude must be normalized in the [-pi/2, pi/2] interval";
//   "No constellation contains the location (<lon> rad ,<lat> rad)" (a NaN
//     direction, or a file whose outlines do not cover the sky), the angles
//     in radians with 8 decimals, the longitude as given.
// After loading the provider is read-only and may be queried concurrently.

#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/DataProvider.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

struct ConstellationBoundaryConfigData {
    std::string file;
};

ConfigReader& operator>>(ConfigReader& reader, ConstellationBoundaryConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const ConstellationBoundaryConfigData& data);

class ConstellationBoundaryProvider : public DataProvider {
public:
    /// Right ascension and declination in radians.
    using Direction = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;
    using BoundaryMap = std::map<std::string, std::vector<Direction>>;

    ConstellationBoundaryProvider() = default;
    ~ConstellationBoundaryProvider() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// The vertices of a constellation as read (file order, not closed).
    const std::vector<Direction>& getBoundary(const std::string& abbreviation) const;
    /// The abbreviation of the constellation containing the direction (in `frame`).
    /// Allocates nothing but its result.
    std::string getShortNameFromPosition(Direction direction) const;

    BoundaryMap boundaries;
    Frame frame;
    ConstellationBoundaryConfigData config;
    /// The closed polygons of the look-up, in B1875 (see above).
    std::vector<std::pair<std::string, std::vector<Direction>>> polygons;

private:
    void transformBoundariesToPolygons();
};

namespace internal {
/// Parses the boundary file into map (appending to the vertex lists).
void readConstellationBoundaryList(std::istream& in, ConstellationBoundaryProvider::BoundaryMap& map);
} // namespace internal

} // namespace orvel
