#pragma once
// WashingtonDoubleStar2022: the Washington Double Star catalogue (key
// "WDS-2022"), one record per system in a 1-degree zone grid.
//
// The main file is fixed-column text of at most 131 characters a line; runs
// of consecutive lines with one designation give one record, from the first
// line of the run. Positions are the precise J2000 coordinates of the primary
// (columns 113-130), its proper motion (81-88, mas/yr) and magnitude (59-64,
// NaN when blank). A cross-reference file (designation 1-10, HIP 24-29) names
// systems "HIP-<n>"; the others are named "WDS-J<designation>".
//
// Look-ups by designation search the zone the designation points to, then its
// eight neighbours: designations are truncated toward zero, so a system can
// sit one zone away from the one its designation names (a system designated
// "-0500" at -5 deg 00' 30" lies a band further south).
//
// Configuration: "prefixFile", "mainCatalogFile", "crossReferenceHipFile",
// all mandatory; a file's path is the prefix followed directly by its name.

#include "orvel/stars/StarCatalogZone.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace orvel {

struct WDSStarCatalogData {
    StarPosData posData;
    WDSStar star;
};
std::ostream& operator<<(std::ostream& os, const WDSStarCatalogData& record);

/// 1-based columns of the main file's fields.
struct WDSOffsets {
    int raHoursColumn = 113;
    int raMinutesColumn = 115;
    int raSecondsColumn = 117;
    int decDegreesColumn = 123; ///< the sign stands in the column before
    int decMinutesColumn = 125;
    int decSecondsColumn = 127;
    int pmRACosDecColumn = 81;
    int pmDecColumn = 85;
    int magnitudeColumn = 59;
    int designationColumn = 1;
};

class WashingtonDoubleStar2022 : public MemoryStarCatalogZone<WDSStarCatalogData, 360, 180> {
public:
    WashingtonDoubleStar2022();

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// The record of a WDSStar; empty for any other identifier.
    std::optional<StarPosData> getStarPosData(const StarId& id) const override;
    std::optional<StarNameData> getStarNameData(const StarId& id) const override;
    /// Appends the names of the systems not fainter than the limit whose name is not in `names` yet.
    void getStarNameData(double magnitudeLimit, std::vector<StarNameData>& names) const override;

    /// Adds the records of prefixFile + mainCatalogFile. Errors: the file helpers' I/O error for a file that
    /// cannot be read or a line over 131 characters; "In the file '...' : line N ..." for a non-empty line
    /// under 126 characters, a line holding a NUL byte or opposite signs in an angle; std::invalid_argument
    /// "stod" for a real field that is no number; std::out_of_range for a right ascension that is not finite.
    /// Empty lines are skipped. Records read before a failure stay.
    void loadMainCatalogWDSFile();
    /// Adds the pairs of prefixFile + crossReferenceHipFile; malformed lines are dropped, the first pair of
    /// a designation is kept. A line over 100 characters is the file helpers' I/O error; a line holding a
    /// NUL byte (a damaged or binary file) ends the reading with "In the file '...' : line N ...".
    void loadCrossReferenceHipFile();

    /// atoi of text[index] and text[index + 1].
    static int extractTwoDigits(const char* text, int index);

    /// The records of the zone a designation points to.
    const std::vector<WDSStarCatalogData>& getWDSZone(const WDSStar& star) const;
    /// Calls `found` on the first record with the identifier's designation, in its zone or, failing that,
    /// in the eight neighbouring zones; nothing for other identifiers or no match.
    void execFunctionIfFound(const StarId& id,
                             const std::function<void(const WDSStarCatalogData&)>& found) const;

    /// The name record of a system.
    StarNameData getStarNameData(const WDSStarCatalogData& record) const;

    std::string prefixFile;
    std::string mainCatalogFile;
    std::string crossReferenceHipFile;
    std::map<WDSStar, std::int32_t> crossReferenceHip;

private:
    Zone zoneOfDesignation(const WDSStar& star) const;
};

} // namespace orvel
