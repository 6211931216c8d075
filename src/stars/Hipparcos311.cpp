// The reader of the Hipparcos new reduction.
#include "orvel/stars/Hipparcos311.h"

#include <algorithm>
#include <ostream>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "stars/CatalogLines.h"

namespace orvel {

namespace {
// Radians per arcsecond divided by 1000: a proper motion of 100 in the file becomes about 4.85e-7
// rad.
constexpr double kRadPerMas = 4.84813681109536e-6 / 1000.0;
// Longest line accepted, line end not counted; a longer one ends the reading with an error.
constexpr std::size_t kMaxLine = 277;
// The last column that the parser reads: the end of B-V (153-158).
constexpr std::size_t kLastColumn = 158;
} // namespace

std::ostream& operator<<(std::ostream& os, const HIPStarCatalogData& record) {
    return os << "(" << record.posData << record.hip << ")";
}

Hipparcos311::Hipparcos311()
    : MemoryStarCatalogZone({SearchOperation::Position, SearchOperation::Magnitude}) {}

void Hipparcos311::loadConfig(ConfigReader& reader) {
    // The path must be set first, since the load that follows reads it from the member.
    reader.get("file", file);
    loadMainCatalogHipparcosFile();
}

void Hipparcos311::saveConfig(ConfigWriter& writer) const {
    writer.set("file", file);
}

// Answers from hipIndex alone. The result is empty both for an identifier that is not a HIPStar
// and for a number that was not loaded.
std::optional<StarPosData> Hipparcos311::getStarPosData(const StarId& id) const {
    const auto* hip = std::get_if<HIPStar>(&id);
    if (!hip)
        return std::nullopt;
    const auto it = hipIndex.find(hip->number);
    if (it == hipIndex.end())
        return std::nullopt;
    return it->second.posData;
}

void Hipparcos311::loadMainCatalogHipparcosFile() {
    // The default offsets give the column layout; the epoch is passed in because it is not read
    // from the lines.
    loadCatalogHipparcosFile(file, HipparcosOffsets(), 1991.25);
}

// Reads each line into a record, with the columns taken from offsets, and adds it to this
// catalogue as it goes. The same epoch is given to every record.
void Hipparcos311::loadCatalogHipparcosFile(const std::string& path, const HipparcosOffsets& offsets,
                                            double epoch) {
    const int lastStart = std::max({offsets.raColumn, offsets.decColumn, offsets.pmRACosDecColumn,
                                    offsets.pmDecColumn, offsets.magnitudeColumn, offsets.hipColumn,
                                    offsets.parallaxColumn, offsets.colorIndexColumn});
    // Every field must start inside its line, as the column readers do not check the length.
    // Offsets up to 158 leave the minimum at 158; one starting at column 170 would raise it to
    // 170.
    const std::size_t minChars = std::max<std::size_t>(kLastColumn, static_cast<std::size_t>(lastStart));
    const std::function<void(std::istream&, Hipparcos311&)> read = [&](std::istream& in, Hipparcos311& self) {
        internal::forEachCatalogLine(in, path, kMaxLine, minChars, [&](char* line, std::size_t) {
            HIPStarCatalogData record;
            StarPosData& p = record.posData;
            // Right ascension and declination are taken as radians without scaling, unlike the
            // proper motions and the parallax below.
            p.ra = ScalarQuantity<double, Radian>(internal::realAtColumn(line, offsets.raColumn));
            p.dec = ScalarQuantity<double, Radian>(internal::realAtColumn(line, offsets.decColumn));
            p.pmRACosDec = ScalarQuantity<double, Radian>(
                internal::realAtColumn(line, offsets.pmRACosDecColumn) * kRadPerMas);
            p.pmDec = ScalarQuantity<double, Radian>(internal::realAtColumn(line, offsets.pmDecColumn) *
                                                     kRadPerMas);
            p.parallax = ScalarQuantity<double, Radian>(internal::realAtColumn(line, offsets.parallaxColumn) *
                                                        kRadPerMas);
            p.magnitude = internal::realAtColumn(line, offsets.magnitudeColumn);
            p.colorIndex = internal::realAtColumn(line, offsets.colorIndexColumn);
            p.epoch = epoch;
            // A column without a number reads as 0, so such a star is filed under number 0.
            record.hip.number = internal::integerAtColumn(line, offsets.hipColumn);
            // Both stores must be filled together: getStarPosData looks only in hipIndex, so a
            // record added here alone could not be found by its number.
            self.push_back(record);
            self.hipIndex.emplace(record.hip.number, record);
        });
    };
    // The object passed here comes back to the lambda as self.
    openAndRead<Hipparcos311>(path, read, *this, std::nullopt);
}

} // namespace orvel
