#pragma once
// Hipparcos311: the main file of the Hipparcos new reduction (van Leeuwen 2007),
// one star a line in fixed columns, positions in radians at the epoch 1991.25.
//
// Every star is held in memory twice: in its 1-degree zone and in a hash index by
// Hipparcos number (the first line of a number wins the index; every line is in
// the zones). Answers position and magnitude look-ups for HIPStar identifiers;
// gives no star names.
//
// Record conversions: ra, dec as read (radians); pmRACosDec, pmDec and parallax
// from mas (per year) to radians (per year); magnitude Hp; colour index B-V;
// pmRA absent; epoch as given to the loader (1991.25 for the main file).
//
// Lines: at most 277 characters (a longer line fails the load with the file's
// I/O error, which names the line); an empty line is skipped; a line holding a
// NUL byte (whose fields would end there) or shorter than the last field read
// (column 158) is refused with the line number in the message.
#include "orvel/stars/StarCatalogZone.h"
#include <iosfwd>
#include <string>
#include <unordered_map>

namespace orvel {

struct HIPStarCatalogData {
    StarPosData posData;
    HIPStar hip;
};
std::ostream& operator<<(std::ostream& os, const HIPStarCatalogData& record);

/// 1-based columns at which each field begins.
struct HipparcosOffsets {
    int raColumn = 16;
    int decColumn = 30;
    int pmRACosDecColumn = 52;
    int pmDecColumn = 61;
    int magnitudeColumn = 130;
    int hipColumn = 1;
    int parallaxColumn = 44;
    int colorIndexColumn = 153;
};

class Hipparcos311 : public MemoryStarCatalogZone<HIPStarCatalogData, 360, 180> {
public:
    Hipparcos311();

    /// Reads the mandatory string "file" and loads that file at once.
    void loadConfig(ConfigReader& reader) override;
    /// Writes "file".
    void saveConfig(ConfigWriter& writer) const override;
    /// The record of a HIPStar in the index; empty for an unknown number and for any other identifier.
    std::optional<StarPosData> getStarPosData(const StarId& id) const override;

    /// Loads `file` with the default columns and the epoch 1991.25.
    void loadMainCatalogHipparcosFile();
    /// Adds the records of one file (nothing is cleared). Throws the file helpers' I/O error ("Open data")
    /// for a file that cannot be read or a line over 277 characters ("... fails : line N is longer than 277
    /// characters ..."), std::runtime_error "In the file '...' : line N ..." for a short line or one that
    /// holds a NUL byte, std::out_of_range for a right ascension that is not finite. Records read before a
    /// failure stay.
    void loadCatalogHipparcosFile(const std::string& path, const HipparcosOffsets& offsets, double epoch);

    /// The number of records held in the index.
    std::size_t size() const noexcept { return hipIndex.size(); }

private:
    std::string file;
    std::unordered_map<int, HIPStarCatalogData> hipIndex;
};

} // namespace orvel
