// Reader of the Gaia DR2 band files.

#include "orvel/stars/GaiaDR2Audela.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "orvel/config/RegularFile.h"
#include "orvel/stars/StarCatalogZone.h"
#include "orvel/stars/StarFieldSearch.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace orvel {

namespace {

constexpr int kRecordBytes = 160;
constexpr std::size_t kIndexEntryBytes = 8; // int32 count, int32 first record
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kArcsecToRad = 4.84813681109536e-6;

std::uint64_t littleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | p[k];
    return v;
}

std::int32_t int32At(const unsigned char* p) {
    const std::uint32_t u = static_cast<std::uint32_t>(littleEndian(p, 4));
    std::int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

double doubleAt(const unsigned char* p) {
    const std::uint64_t u = littleEndian(p, 8);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

std::string indexSizeMessage(std::streamoff size) {
    const std::size_t wanted =
        static_cast<std::size_t>(GaiaDR2Audela::kNLon) * GaiaDR2Audela::kNLat * kIndexEntryBytes;
    return "the Gaia DR2 index holds " + std::to_string(size) + " bytes, not the " + std::to_string(wanted) +
           " bytes of its " + std::to_string(GaiaDR2Audela::kNLon) + " x " +
           std::to_string(GaiaDR2Audela::kNLat) + " zone entries of " + std::to_string(kIndexEntryBytes) +
           " bytes";
}

std::string zoneText(std::tuple<int, int> zone) {
    return "zone (" + std::to_string(std::get<0>(zone)) + ", " + std::to_string(std::get<1>(zone)) + ")";
}

[[noreturn]] void refuseEntry(const std::string& prefix, std::tuple<int, int> zone,
                              const std::string& fault) {
    throw std::runtime_error("In the file '" + prefix + ".index' : " + zoneText(zone) + " " + fault);
}

// The index has no check of its own: an entry of a damaged index would seek before the start of its band
// file, or size the read buffer from its count (40 million records are 6.4 GB for a band of 1000 records).
// The records of a zone must therefore lie inside its band file; a zone without records only positions it.
void checkEntryInBand(const GaiaDR2IndexCatalog& entry, std::tuple<int, int> zone, std::int64_t bandRecords,
                      const std::string& prefix) {
    const auto band = [&] {
        return "its band file '" + GaiaDR2Audela::bandFilePath(prefix, entry.fileNumber) + "'";
    };
    if (entry.firstRecord < 0)
        refuseEntry(prefix, zone,
                    "starts at record " + std::to_string(entry.firstRecord) +
                        ", before the first record of " + band());
    if (entry.count > 0 && static_cast<std::int64_t>(entry.firstRecord) + entry.count > bandRecords)
        refuseEntry(prefix, zone,
                    "holds " + std::to_string(entry.count) + " records from record " +
                        std::to_string(entry.firstRecord) + ", past the end of " + band() + " of " +
                        std::to_string(bandRecords) + " records");
}

} // namespace

GaiaDR2Audela::GaiaDR2Audela() : StarCatalog({SearchOperation::Position, SearchOperation::Magnitude}) {}

void GaiaDR2Audela::loadConfig(ConfigReader& reader) {
    reader.get("prefixFile", prefixFile);
    loadIndexFile();
}

void GaiaDR2Audela::saveConfig(ConfigWriter& writer) const {
    writer.set("prefixFile", prefixFile);
}

std::string GaiaDR2Audela::bandFilePath(const std::string& prefix, int fileNumber) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", fileNumber);
    return prefix + "_" + number + ".bin";
}

void GaiaDR2Audela::loadIndexFile() {
    std::function<void(std::istream&, std::vector<GaiaDR2IndexCatalog>&)> read =
        [](std::istream& in, std::vector<GaiaDR2IndexCatalog>& table) {
            const std::size_t total = static_cast<std::size_t>(kNLon) * kNLat;
            const std::size_t bytes = total * kIndexEntryBytes;
            // The index has no header: a file of another size is truncated or no index at all, and reading
            // it would give zones without entries or entries that point anywhere in the band files.
            in.seekg(0, std::ios_base::end);
            const std::streamoff size = in.tellg();
            if (size != static_cast<std::streamoff>(bytes))
                throw std::runtime_error(indexSizeMessage(size));
            in.seekg(0, std::ios_base::beg);
            const std::size_t held = table.size(); // a second reading keeps the entries already held
            table.reserve(total);
            std::vector<unsigned char> band(static_cast<std::size_t>(kNLon) * kIndexEntryBytes);
            for (std::size_t k = 0; k < total;) {
                const std::streamsize got = in.rdbuf()->sgetn(reinterpret_cast<char*>(band.data()),
                                                              static_cast<std::streamsize>(band.size()));
                if (static_cast<std::size_t>(got) < band.size()) { // the file shrank while it was read
                    table.resize(held); // no zone is left with an entry of a file that is not an index
                    throw std::runtime_error(
                        indexSizeMessage(static_cast<std::streamoff>(k * kIndexEntryBytes) + got));
                }
                for (std::size_t e = 0; e < static_cast<std::size_t>(kNLon); ++e, ++k)
                    if (k >= held)
                        table.push_back({int32At(&band[e * kIndexEntryBytes]),
                                         int32At(&band[e * kIndexEntryBytes + 4]),
                                         static_cast<std::int32_t>(k / kNLon + 1)});
            }
        };
    openAndRead(prefixFile + ".index", read, index, std::ios_base::binary);
}

const GaiaDR2IndexCatalog& GaiaDR2Audela::indexEntry(int i, int j) const {
    if (i < 0 || i >= kNLon || j < 0 || j >= kNLat)
        internal::throwZoneOutsideGrid(i, j);
    const std::size_t k = static_cast<std::size_t>(j) * kNLon + i;
    if (k >= index.size())
        throw std::out_of_range("zone (" + std::to_string(i) + ", " + std::to_string(j) +
                                ") has no entry in the Gaia DR2 index '" + prefixFile + ".index'");
    return index[k];
}

std::shared_ptr<GaiaDR2Audela::Gaia2StarFieldData> GaiaDR2Audela::createStarFieldData() const {
    return std::make_shared<Gaia2StarFieldData>();
}

void GaiaDR2Audela::filterByMagnitude(std::tuple<int, int> zone, double magnitudeLimit,
                                      Gaia2StarFieldData& buffers) const {
    const GaiaDR2IndexCatalog& entry = indexEntry(std::get<0>(zone), std::get<1>(zone));
    if (entry.fileNumber != buffers.fileNumber || !buffers.file) {
        // The records are counted from the size of the file opened, which must be a regular file: a
        // directory reports a size of its own and a FIFO would block the opening. The path is not checked
        // before: it may name another file by the time it is opened.
        auto file = std::make_shared<const internal::RegularFile>(bandFilePath(prefixFile, entry.fileNumber),
                                                                  "Open data");
        buffers.bandRecords = file->sizeBytes() / kRecordBytes;
        buffers.file = std::move(file); // the previous band's file closes as it is released
        buffers.fileNumber = entry.fileNumber;
    }
    checkEntryInBand(entry, zone, buffers.bandRecords, prefixFile);
    if (entry.count <= 0)
        return;
    std::vector<unsigned char> records(static_cast<std::size_t>(entry.count) * kRecordBytes);
    const std::size_t read = buffers.file->readAt(static_cast<std::int64_t>(kRecordBytes) * entry.firstRecord,
                                                  records.data(), records.size());
    if (read < records.size()) // the file shrank after its records were counted
        throw std::ios_base::failure("Open data, of the file: '" + buffers.file->path() +
                                         "', fails : it ends inside the " + std::to_string(entry.count) +
                                         " records of " + zoneText(zone) + " from record " +
                                         std::to_string(entry.firstRecord),
                                     std::make_error_code(std::io_errc::stream));
    for (std::int32_t r = 0; r < entry.count; ++r) {
        const unsigned char* p = &records[static_cast<std::size_t>(r) * kRecordBytes];
        const double magnitude = doubleAt(p + 88);
        if (!(magnitudeLimit >= magnitude))
            continue;
        StarPosData star;
        star.ra = ScalarQuantity<double, Radian>(doubleAt(p + 8) * kDegToRad);
        star.dec = ScalarQuantity<double, Radian>(doubleAt(p + 24) * kDegToRad);
        star.parallax = ScalarQuantity<double, Radian>(doubleAt(p + 40) * kArcsecToRad);
        star.pmRACosDec = ScalarQuantity<double, Radian>(doubleAt(p + 56) * 0.001 * kArcsecToRad);
        star.pmDec = ScalarQuantity<double, Radian>(doubleAt(p + 72) * 0.001 * kArcsecToRad);
        star.magnitude = magnitude;
        star.colorIndex = std::nan("");
        star.epoch = 2015.5;
        buffers.stars.push_back(star);
    }
}

void GaiaDR2Audela::getStarFieldPlane(JulianDay<TT> date, double magnitudeLimit, const FieldProjSphere& view,
                                      const ViewFunction& callback, const MatrixMN<double, 3, 3>& matrix,
                                      std::vector<Star>& fieldStars) const {
    const std::shared_ptr<Gaia2StarFieldData> buffers = createStarFieldData();
    internal::searchStarField(
        kNLon, kNLat, date, view, callback, matrix,
        [&](std::tuple<int, int> zone, std::vector<StarPosData>&) {
            filterByMagnitude(zone, magnitudeLimit, *buffers);
        },
        buffers->stars, buffers->directions, fieldStars);
}

} // namespace orvel
