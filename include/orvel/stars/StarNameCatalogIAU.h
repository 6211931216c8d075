#pragma once
// StarNameCatalogIAU: the IAU Catalog of Star Names, a UTF-8 text file of fixed
// character columns (positions count characters, not bytes, so accented names
// shift the byte offsets of everything after them).
//
// Two releases differ only in where the Hipparcos number stands: characters 88
// to 93 for "IAU-CSN-2018", 91 to 96 for "IAU-CSN-2022". Only stars with a
// Hipparcos number are kept. Lines that are empty or start with "#" or "$" are
// comments. Configuration: the mandatory key "file", the path of the list.

#include "orvel/stars/StarNameCatalog.h"

#include <string>
#include <tuple>
#include <vector>

namespace orvel {

class StarNameCatalogIAU : public StarNameCatalog {
public:
    /// 1-based character positions (first, end): a field is the characters first to end - 1.
    struct CSNIAUOffsets {
        std::tuple<int, int> name;
        std::tuple<int, int> designation;
        std::tuple<int, int> magnitude;
        std::tuple<int, int> constellation;
        std::tuple<int, int> hip;
    };

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// Reads `file` with the layout of the release and appends its entries.
    virtual void loadCatalogFile() = 0;

    /// Appends the entries of `file` read with `offsets`. A blank magnitude or a Hipparcos field that is not
    /// a number stops the reading with a std::invalid_argument naming the line and the file; a line too short
    /// for a field, or a number beyond an int, is std::out_of_range "In the file '<file>' : line <n>: "
    /// followed by the library's message; a data line holding a NUL byte is std::runtime_error "In the file
    /// '<file>' : line <n> holds a NUL byte at column <c>; a catalogue line is text". Entries read before an
    /// error stay.
    void loadCatalogFileOffsets(const CSNIAUOffsets& offsets);

    /// The length in bytes of the UTF-8 character that starts with `lead`.
    static int countNumberOfBytesInUTF8(unsigned char lead);
    /// The byte offset of the start of every character of the line.
    static std::vector<int> findStartOfUTF8Characters(const std::string& line);
    /// The bytes of characters first to end - 1; std::out_of_range when the line has fewer than `end`
    /// characters.
    static std::string extractField(const std::string& line, std::tuple<int, int> positions,
                                    const std::vector<int>& starts);

    std::string file;
};

class StarNameCatalogIAU2018 : public StarNameCatalogIAU {
public:
    void loadCatalogFile() override;
};

class StarNameCatalogIAU2022 : public StarNameCatalogIAU {
public:
    void loadCatalogFile() override;
};

} // namespace orvel
