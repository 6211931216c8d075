#pragma once
// StarNameCatalog: the common base of the catalogues that name stars rather
// than place them (the IAU star-name lists, the IV/27A cross index).
//
// It keeps the entries its readers found, in file order, and answers the name
// look-up, the magnitude look-up and the listing of names brighter than a
// limit, always for Hipparcos stars: any other kind of identifier is never
// matched. Look-ups scan the entries linearly and answer with the first match.
//
// It also holds the field decoders the readers share: the Bayer designation
// (with the two Greek-letter tables, which differ in the abbreviations of
// theta and chi), the Flamsteed number and the magnitude.

#include "orvel/stars/StarCatalog.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvel {

class StarNameCatalog : public StarCatalog {
public:
    /// One entry: a name record and its magnitude (NaN when the source's field is not numeric).
    struct StarNameMagnitude {
        StarNameData data;
        double magnitude = 0.0;
    };

    /// Declares the operations Name then Magnitude.
    StarNameCatalog();

    std::optional<StarNameData> getStarNameData(const StarId& id) const override;
    /// Appends every entry with magnitude <= limit (NaN never passes) whose Hipparcos star is not yet in
    /// `names`, whichever catalogue put it there.
    void getStarNameData(double magnitudeLimit, std::vector<StarNameData>& names) const override;
    /// The entry's magnitude, NaN included.
    std::optional<StarMagnitudeData> getStarMagnitudeData(const StarId& id) const override;

    /// The first entry of a HIPStar with the same number; end() for any other identifier or none.
    static std::vector<StarNameMagnitude>::const_iterator find(const std::vector<StarNameMagnitude>& stars,
                                                               const StarId& id);

    /// Greek tables: three-character abbreviation -> lower-case Greek letter in UTF-8.
    static std::map<std::string, std::string> greekTableIAU();   ///< theta "tet", chi "khi"
    static std::map<std::string, std::string> greekTableIV27A(); ///< theta "the", chi "chi"

    /// The first three characters of `text` looked up (case-sensitively) in `greek`; when found, the
    /// abbreviation and the letter, each followed by the rest of the text with one leading "0" dropped
    /// (alf01 -> alf1, α1). Not found: both empty.
    static void decodeBayerDesignation(const std::string& text,
                                       const std::map<std::string, std::string>& greek, std::string& bayer,
                                       std::string& bayerGreek);
    /// `text` without surrounding blanks and tabs when only digits remain, otherwise "".
    static std::string decodeNumberFlamsteed(const std::string& text);
    /// NaN when `text` holds anything but blanks, tabs, "-", digits and "."; otherwise the number at its
    /// start. No number there: std::invalid_argument "stod"; out of range: std::out_of_range "stod".
    static double decodeMagnitude(const std::string& text);

protected:
    std::vector<StarNameMagnitude> stars;
};

} // namespace orvel
