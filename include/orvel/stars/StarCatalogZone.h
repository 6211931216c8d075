#pragma once
// StarCatalogZone: a star catalogue whose records are kept in a fixed grid of
// zones of equal extent in right ascension and declination.
//
// Template arguments: the record type Data (it begins with a StarPosData, or is
// one), the number NLon of zones in right ascension and NLat in declination,
// with 360/NLon equal to 180/NLat (square zones: 1 degree for 360 x 180).
//
// Zone (i, j) covers right ascensions [i 360/NLon, (i+1) 360/NLon) degrees and
// declinations [j 180/NLat - 90, (j+1) 180/NLat - 90) degrees; the last band also
// holds +90 degrees. Records of one zone keep the order in which they were added.
//
// MemoryStarCatalogZone adds the magnitude filter over records held in memory.
//
// Filled once while the catalogue loads; read-only afterwards, from any thread.
#include "orvel/stars/StarCatalog.h"
#include "orvel/stars/StarFieldSearch.h"
#include <array>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace orvel {

namespace internal {

/// The zone (i, j) of a direction on an NLon x NLat grid.
/// Inputs: ra_rad, dec_rad (radians). The right ascension is wrapped into [0, 360) degrees, the
/// declination into [-180, 180) degrees; both indices are clamped into the grid (+90 degrees lies in the
/// last band, anything below -90 in the first).
/// Throws std::out_of_range when either angle is not a finite number.
std::tuple<int, int> zoneOfDirection(double ra_rad, double dec_rad, int nLon, int nLat);

/// Throws std::out_of_range "zone (i, j) is outside the star catalogue grid".
[[noreturn]] void throwZoneOutsideGrid(int i, int j);

} // namespace internal

/// The position record at the head of a catalogue record.
inline const StarPosData& starPosDataOf(const StarPosData& record) {
    return record;
}
template <class Data> const StarPosData& starPosDataOf(const Data& record) {
    return record.posData;
}

template <class Data, int NLon, int NLat> class StarCatalogZone : public StarCatalog {
    static_assert(360 * NLat == 180 * NLon, "zones must be square in degrees");

public:
    using Zone = std::tuple<int, int>;

    /// The working buffers of one star-field search.
    struct StarFieldData {
        virtual ~StarFieldData() = default;
        std::vector<StarPosData> stars;          ///< records of the zone in hand kept by the filter
        std::vector<PosDirLonLatRad> directions; ///< one direction per kept record, radians
    };

    explicit StarCatalogZone(const std::vector<SearchOperation>& ops) : StarCatalog(ops) {}

    /// Stores a copy of the record at the end of its zone's list. Throws std::out_of_range (and stores
    /// nothing) when its right ascension or declination is not finite.
    void push_back(const Data& record) {
        const StarPosData& pos = starPosDataOf(record);
        const auto [i, j] = internal::zoneOfDirection(pos.ra.data(), pos.dec.data(), NLon, NLat);
        zones[i][j].push_back(record);
    }

    /// Appends to buffers.stars the position record of every record of `zone` whose magnitude is not
    /// greater than the limit (NaN magnitudes never pass). Throws std::out_of_range outside the grid.
    virtual void filterByMagnitude(Zone zone, double magnitudeLimit, StarFieldData& buffers) const = 0;

    /// New, empty search buffers.
    virtual std::shared_ptr<StarFieldData> createStarFieldData() const {
        return std::make_shared<StarFieldData>();
    }

    /// The stars of the view not fainter than the limit, by a flood fill from the zone under the view
    /// centre (StarFieldSearch.h); appended to fieldStars, which is never cleared.
    void getStarFieldPlane(JulianDay<TT> date, double magnitudeLimit, const FieldProjSphere& view,
                           const ViewFunction& callback, const MatrixMN<double, 3, 3>& matrix,
                           std::vector<Star>& fieldStars) const override {
        const std::shared_ptr<StarFieldData> buffers = createStarFieldData();
        internal::searchStarField(
            NLon, NLat, date, view, callback, matrix,
            [&](Zone zone, std::vector<StarPosData>&) { filterByMagnitude(zone, magnitudeLimit, *buffers); },
            buffers->stars, buffers->directions, fieldStars);
    }

    /// The records of a zone, indices checked against the grid.
    const std::vector<Data>& zoneRecords(Zone zone) const {
        const auto [i, j] = zone;
        if (i < 0 || i >= NLon || j < 0 || j >= NLat)
            internal::throwZoneOutsideGrid(i, j);
        return zones[i][j];
    }

protected:
    /// Indexed by the longitude index, then the latitude index.
    std::array<std::array<std::vector<Data>, NLat>, NLon> zones;
};

template <class Data, int NLon, int NLat>
class MemoryStarCatalogZone : public StarCatalogZone<Data, NLon, NLat> {
public:
    using Base = StarCatalogZone<Data, NLon, NLat>;
    using Base::Base;
    using typename Base::StarFieldData;
    using typename Base::Zone;

    void filterByMagnitude(Zone zone, double magnitudeLimit, StarFieldData& buffers) const override {
        for (const Data& record : this->zoneRecords(zone)) {
            const StarPosData& pos = starPosDataOf(record);
            if (magnitudeLimit >= pos.magnitude)
                buffers.stars.push_back(pos);
        }
    }
};

} // namespace orvel
