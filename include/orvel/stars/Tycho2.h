#pragma once
// Tycho2: the Tycho-2 catalogue (Hog et al. 2000), its main file and its
// supplements, one star a line in fixed columns separated by "|".
//
// Main-file positions are the mean positions at J2000 (epoch 2000); supplement
// positions are at epoch 1991.25. Records: ra, dec from degrees to radians;
// pmRACosDec and pmDec from mas/yr to rad/yr; no parallax, no pmRA; magnitude VT;
// colour index 0.85 (BT - VT), NaN when BT is blank. The HIPStar is present when
// the HIP field holds 1 to 120404.
//
// Lines: at most 208 characters (line end not counted; the CR of CR LF is
// dropped); an empty line is skipped; a line shorter than its last field read,
// or one holding a NUL byte, is refused with the line number. A main-file line
// whose column 14 (pflag) is not blank, and any line whose VT is blank, gives no
// star. In the supplements column 14 is the H/T source flag, filled on every
// line: it does not drop the line.
//
// Look-ups: HIPStar through a hash index (the first file line of a number wins,
// supplements being read before the main file); TYCStar through a hash index
// built at load that keeps the record a scan of the zones (longitude index outer,
// latitude inner, file order inside a zone) would meet first.
#include "orvel/stars/StarCatalogZone.h"
#include <iosfwd>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace orvel {

struct Tycho2StarCatalogData {
    StarPosData posData;
    std::optional<HIPStar> hip;
    TYCStar tyc;
};
std::ostream& operator<<(std::ostream& os, const Tycho2StarCatalogData& record);

/// 1-based columns; the End columns are the first column after their field.
struct Tycho2Offsets {
    int raColumn, decColumn, flagColumn, pmRACosDecColumn, pmDecColumn;
    int vtColumn, vtEndColumn, btColumn, btEndColumn, hipColumn;
    bool flagDropsLine; ///< true for the main file's pflag

    static Tycho2Offsets mainFile() { return {16, 29, 14, 42, 50, 124, 130, 111, 117, 143, true}; }
    static Tycho2Offsets supplementFile() { return {16, 29, 14, 42, 50, 97, 103, 84, 90, 116, false}; }
};

class Tycho2 : public MemoryStarCatalogZone<Tycho2StarCatalogData, 360, 180> {
public:
    Tycho2();

    /// Reads the mandatory "prefixFile", "mainTycho2", "supplementFiles" (in this order), then loads the
    /// supplements, then the main file. A file's path is the prefix followed directly by its name.
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    std::optional<StarPosData> getStarPosData(const StarId& id) const override;

    void loadSupplementTycho2Files();
    void loadMainCatalogTycho2File();
    /// Adds the records of one file (nothing is cleared); failures as the Hipparcos reader's.
    void loadCatalogTycho2File(const std::string& path, const Tycho2Offsets& offsets, double epoch);

    std::size_t size() const noexcept { return tycIndex.size(); }

private:
    struct TycKeyHash {
        std::size_t operator()(const std::tuple<int, int, int>& k) const noexcept;
    };
    struct TycEntry {
        std::tuple<int, int> zone;
        Tycho2StarCatalogData record;
    };

    std::string prefixFile;
    std::string mainTycho2;
    std::vector<std::string> supplementFiles;
    std::unordered_map<int, Tycho2StarCatalogData> hipIndex;
    std::unordered_map<std::tuple<int, int, int>, TycEntry, TycKeyHash> tycIndex;
};

} // namespace orvel
