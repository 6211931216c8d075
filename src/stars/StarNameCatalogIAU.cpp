// Readers of the two layouts of the IAU Catalog of Star Names.

#include "orvel/stars/StarNameCatalogIAU.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "orvel/format/Utf8Prefix.h"
#include "stars/CatalogLines.h"

#include <cctype>
#include <stdexcept>

namespace orvel {

// Reads a star name list whose fields sit at fixed character columns, not byte offsets. Loading
// takes the file name from the configuration and runs the loadCatalogFile of the layout, which
// hands its column pairs to a shared loader. That loader finds where each UTF-8 character starts,
// cuts the fields there, decodes them with the helpers of the base class and appends an entry to
// the list that the look-ups search.
void StarNameCatalogIAU::loadConfig(ConfigReader& reader) {
    reader.get("file", file);
    loadCatalogFile();
}

void StarNameCatalogIAU::saveConfig(ConfigWriter& writer) const {
    writer.set("file", file);
}

int StarNameCatalogIAU::countNumberOfBytesInUTF8(unsigned char lead) {
    // Only the first byte of a character is meaningful here. The tests run from the highest
    // threshold down: "é" starts with 0xC3 and takes 2 bytes.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0x80)
        return 2;
    return 1;
}

std::vector<int> StarNameCatalogIAU::findStartOfUTF8Characters(const std::string& line) {
    std::vector<int> starts;
    std::size_t offset = 0;
    while (offset < line.size()) {
        // For "aéb" the starts are 0, 1 and 3. Without this table an accented letter would shift
        // all later columns of its line by a byte.
        starts.push_back(static_cast<int>(offset));
        offset += countNumberOfBytesInUTF8(static_cast<unsigned char>(line[offset]));
    }
    return starts;
}

std::string StarNameCatalogIAU::extractField(const std::string& line, std::tuple<int, int> positions,
                                             const std::vector<int>& starts) {
    // Columns count from 1 and the second one is exclusive: {19, 37} takes characters 19 to 36.
    // The line must still have a character 37, or at() throws out_of_range.
    const int first = starts.at(std::get<0>(positions) - 1);
    const int end = starts.at(std::get<1>(positions) - 1);
    return line.substr(first, end - first);
}

void StarNameCatalogIAU::loadCatalogFileOffsets(const CSNIAUOffsets& offsets) {
    const std::map<std::string, std::string> greek = greekTableIAU();
    const std::vector<std::string> lines = getDataFromFileAsVectorString(file);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.empty() || line[0] == '#' || line[0] == '$')
            continue;
        // The numbers would be read up to a NUL byte, and the format message below, which quotes the line,
        // would end there.
        internal::refuseNulByte(file, line, k + 1);
        try {
            const std::vector<int> starts = findStartOfUTF8Characters(line);
            StarNameMagnitude entry;
            StarNameData& data = entry.data;
            data.name = trim(extractField(line, offsets.name, starts));
            const std::string designation = trim(extractField(line, offsets.designation, starts));
            if (!designation.empty()) {
                decodeBayerDesignation(designation, greek, data.bayer, data.bayerGreek);
                // The column can hold either kind of designation: "alf" is found in the Greek
                // table, while "51" is not and is then tried as a Flamsteed number. Other text
                // leaves both empty.
                if (data.bayer.empty())
                    data.flamsteed = decodeNumberFlamsteed(designation);
            }
            data.constellation = extractField(line, offsets.constellation, starts);
            // toupper is undefined for negative values, which a plain char may hold, hence the
            // cast to unsigned char.
            for (char& c : data.constellation)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            entry.magnitude = decodeMagnitude(trim(extractField(line, offsets.magnitude, starts)));
            const std::string hip = trim(extractField(line, offsets.hip, starts));
            // Blanks or underscores would make stoi throw, so they are filtered out before the
            // conversion.
            if (hip.find_first_not_of(" _\t") == std::string::npos)
                continue; // no Hipparcos number: the catalogue could never answer for this star
            data.id = HIPStar{std::stoi(hip)};
            stars.push_back(entry);
        } catch (const std::invalid_argument& error) {
            // Text where a number belongs is what shifted columns produce, hence the hint about
            // the release date.
            throw std::invalid_argument(std::string(error.what()) + " at the line '" + utf8Prefix(line, 15) +
                                        "...'. '" + file +
                                        "' is an unsupported file format for the IAU Catalog of Star Names "
                                        "provider ('IAU-CSN-...'). Check that the file release date is "
                                        "compatible with the provider");
        } catch (const std::out_of_range& error) {
            // A line shorter than the columns, or a number beyond an int: the library's message, placed.
            throw std::out_of_range(internal::inFileAtLine(file, k + 1, error.what()));
        }
    }
}

void StarNameCatalogIAU2018::loadCatalogFile() {
    // Only the last pair differs between the two layouts: {88, 94} here and {91, 97} for 2022,
    // three characters further right.
    loadCatalogFileOffsets({{19, 37}, {50, 56}, {81, 89}, {62, 65}, {88, 94}});
}

void StarNameCatalogIAU2022::loadCatalogFile() {
    loadCatalogFileOffsets({{19, 37}, {50, 56}, {81, 89}, {62, 65}, {91, 97}});
}

} // namespace orvel
