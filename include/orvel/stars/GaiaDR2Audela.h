#pragma once
// GaiaDR2Audela: the Gaia DR2 catalogue stored in declination bands of 0.1
// degree (key "GAIA-DR2-AUDELA"), serving star fields only.
//
// Files, from the configuration key "prefixFile" (a path prefix):
//   prefix.index      3600 x 1800 entries (int32 count, int32 first record),
//                     little-endian, band by band from the south, in right
//                     ascension order inside a band; read at configuration.
//   prefix_NNNN.bin   band j, NNNN = j + 1 with at least four digits: records
//                     of 160 bytes of little-endian float64 (RA deg at +8, Dec
//                     +24, parallax arcsec +40, pmRA cos(dec) +56 and pmDec +72
//                     mas/yr, magnitude +88), epoch 2015.5; read only for the
//                     zones a search visits.
//
// Only the first index entry of a zone is ever used, so the index is one flat
// table of 6.48 million entries (about 78 MB) instead of a list per zone;
// reading the index again leaves the entries already held unchanged. The index
// has no header, so its size is its only check: a file of any other size than
// 3600 x 1800 x 8 bytes (truncated, or not an index) is refused and nothing of
// it is kept. An entry is checked against its band file when a search reaches
// its zone: records outside the band file are refused before any is read.
//
// The catalogue has no star identifiers: every look-up by identifier is empty.

#include "orvel/stars/StarCatalog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace orvel {

namespace internal {
class RegularFile;
} // namespace internal

struct GaiaDR2IndexCatalog {
    std::int32_t count = 0;       ///< star records of the zone
    std::int32_t firstRecord = 0; ///< its first record in the band file, from 0
    std::int32_t fileNumber = 0;  ///< band j + 1
};

class GaiaDR2Audela : public StarCatalog {
public:
    static constexpr int kNLon = 3600;
    static constexpr int kNLat = 1800;

    /// The working state of one star-field search: its buffers and the band file kept open between zones.
    struct Gaia2StarFieldData {
        std::vector<StarPosData> stars;
        std::vector<PosDirLonLatRad> directions;
        int fileNumber = 0; ///< 0: none open
        std::shared_ptr<const internal::RegularFile> file;
        std::int64_t bandRecords = 0; ///< the whole records the open band file held when it was opened
    };

    GaiaDR2Audela();

    /// Reads the mandatory "prefixFile", then the index.
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// Reads prefix + ".index". A file that cannot be opened is the file helpers' I/O error ("Open data"); an
    /// index of the wrong size is a std::runtime_error "In the file '<prefix>.index' : the Gaia DR2 index
    /// holds <n> bytes, not the 51840000 bytes of its 3600 x 1800 zone entries of 8 bytes", and leaves the
    /// entries held before unchanged.
    void loadIndexFile();

    void getStarFieldPlane(JulianDay<TT> date, double magnitudeLimit, const FieldProjSphere& view,
                           const ViewFunction& callback, const MatrixMN<double, 3, 3>& matrix,
                           std::vector<Star>& fieldStars) const override;

    /// Appends the records of zone (i, j) not fainter than the limit, opening its band file unless it is the
    /// one open in `buffers`. std::out_of_range outside the grid or for a zone without index entry; a band
    /// file that cannot be opened or read is a std::ios_base::failure "Open data, of the file: '...' ...",
    /// and a band file that is no regular file (a directory, a FIFO, a device) is refused as it is opened,
    /// before anything is read or allocated: "Open data, of the file: '<band>', fails : not a regular file
    /// (it is a FIFO)". The file checked, measured and read is the one opened, whatever its path names
    /// afterwards.
    /// An entry whose records do not lie in its band file is refused before anything is read or allocated,
    /// with a std::runtime_error "In the file '<prefix>.index' : zone (i, j) " then "starts at record
    /// <first>, before the first record of its band file '<band>'" or "holds <count> records from record
    /// <first>, past the end of its band file '<band>' of <n> records", <n> counted from the size of the
    /// file opened (a zone without records reads nothing).
    void filterByMagnitude(std::tuple<int, int> zone, double magnitudeLimit,
                           Gaia2StarFieldData& buffers) const;
    std::shared_ptr<Gaia2StarFieldData> createStarFieldData() const;

    /// prefix + "_" + the number with at least four digits + ".bin".
    static std::string bandFilePath(const std::string& prefix, int fileNumber);

    /// The index entry of zone (i, j); std::out_of_range when it has none.
    const GaiaDR2IndexCatalog& indexEntry(int i, int j) const;
    /// The number of zones that have an index entry.
    std::size_t indexSize() const noexcept { return index.size(); }

    std::string prefixFile;

private:
    std::vector<GaiaDR2IndexCatalog> index; ///< zone (i, j) at j * kNLon + i, the order of the index file
};

} // namespace orvel
