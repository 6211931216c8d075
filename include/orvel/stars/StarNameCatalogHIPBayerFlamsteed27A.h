#pragma once
// StarNameCatalogHIPBayerFlamsteed27A: the cross index IV/27A of Hipparcos
// stars to their Bayer and Flamsteed designations (CDS catalog.dat, fixed byte
// columns). Entries have no proper name; a star with neither a Bayer letter nor
// a Flamsteed number is not entered. Lines that are empty or start with "-" or
// "#" are skipped, and so are lines whose Hipparcos columns hold no number.
// Configuration: the mandatory key "file", the path of the cross index.

#include "orvel/stars/StarNameCatalog.h"

#include <string>
#include <tuple>

namespace orvel {

class StarNameCatalogHIPBayerFlamsteed27A : public StarNameCatalog {
public:
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// Appends the entries of `file`. Errors keep the library's kind and message, after "In the file
    /// '<file>' : line <n>: ": a data line shorter than 31 bytes, or one with a Hipparcos number shorter
    /// than 74 bytes, is std::out_of_range (the substring's message); a Hipparcos field that is not a number
    /// is std::invalid_argument "stoi"; a blank magnitude std::invalid_argument "stod". A data line holding a
    /// NUL byte is std::runtime_error "In the file '<file>' : line <n> holds a NUL byte at column <c>; a
    /// catalogue line is text". Entries read before an error stay.
    void loadCatalogFile();

    /// The bytes first to end - 1 (1-based) of the line, shortened at its end; std::out_of_range when
    /// first - 1 lies past the end.
    static std::string extractField(const std::string& line, std::tuple<int, int> positions);

    std::string file;
};

} // namespace orvel
