// Reader of the Hipparcos-Bayer-Flamsteed cross index IV/27A.

#include "orvel/stars/StarNameCatalogHIPBayerFlamsteed27A.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "stars/CatalogLines.h"

#include <cctype>
#include <stdexcept>

namespace orvel {

void StarNameCatalogHIPBayerFlamsteed27A::loadConfig(ConfigReader& reader) {
    reader.get("file", file);
    loadCatalogFile();
}

void StarNameCatalogHIPBayerFlamsteed27A::saveConfig(ConfigWriter& writer) const {
    writer.set("file", file);
}

std::string StarNameCatalogHIPBayerFlamsteed27A::extractField(const std::string& line,
                                                              std::tuple<int, int> positions) {
    const int first = std::get<0>(positions);
    return line.substr(first - 1, std::get<1>(positions) - first);
}

void StarNameCatalogHIPBayerFlamsteed27A::loadCatalogFile() {
    const std::map<std::string, std::string> greek = greekTableIV27A();
    const std::vector<std::string> lines = getDataFromFileAsVectorString(file);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.empty() || line[0] == '-' || line[0] == '#')
            continue;
        internal::refuseNulByte(file, line, k + 1); // the numbers would be read up to the NUL byte
        // The errors of the fields (a line cut short, a number that does not read) keep the library's
        // message and kind, placed in the file and the line.
        try {
            const std::string hip = trim(line.substr(31, 6));
            if (hip.find_first_not_of(" HIP-") == std::string::npos)
                continue; // a header or a star without a Hipparcos number
            StarNameMagnitude entry;
            StarNameData& data = entry.data;
            data.id = HIPStar{std::stoi(hip)};
            const std::string bayer = trim(line.substr(68, 5));
            decodeBayerDesignation(bayer, greek, data.bayer, data.bayerGreek);
            data.flamsteed = decodeNumberFlamsteed(line.substr(64, 3));
            data.constellation = line.substr(74, 3);
            for (char& c : data.constellation)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            entry.magnitude = decodeMagnitude(trim(line.substr(58, 5)));
            if (!data.flamsteed.empty() || !bayer.empty())
                stars.push_back(entry);
        } catch (const std::out_of_range& error) {
            throw std::out_of_range(internal::inFileAtLine(file, k + 1, error.what()));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(internal::inFileAtLine(file, k + 1, error.what()));
        }
    }
}

} // namespace orvel
