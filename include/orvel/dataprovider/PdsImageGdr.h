#pragma once
// RasterMapData and PdsImageGdr: a PDS gridded relief record (label
// <path>.lbl, image <path>.img of 32-bit little-endian IEEE floats) and the
// bilinear interpolation of its longitude/latitude grid.
//
// Grid: row r (0 the southernmost, the first stored) has its centre at
// latitude (r + 0.5 - lines / 2) * pixelSize + centre latitude, column c
// (0 the westernmost) at longitude (c + 0.5 - samples / 2) * pixelSize +
// centre longitude, in degrees. Columns wrap round in longitude; beyond the
// first and last row centres the grid closes on the mean of that row (the
// pole value of a global map).
//
// open() checks the label (UNIT "KILOMETER", SAMPLE_BITS 32, units of the
// resolution and the angles) and refuses what it cannot read as the grid the
// label describes: a SAMPLE_TYPE other than PC_REAL (little-endian IEEE
// float), a size that is not positive, and an image holding fewer than
// lines x samples values. TARGET_NAME must be "VENUS" (299), "MOON" (301) or
// "MARS" (499).
//
// A direction outside the grid throws std::logic_error
// "computeBilinearInterpolation : trying to access at <c0>,<r0> and <c1>,<r1>
// in a <samples>x<lines>raster map". After open every query is const.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// Longitude in [0, 360) and latitude in [-180, 180), degrees.
using PosDirLonLatDeg = PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosLonLat>;

template <class Sample> class RasterMapData {
public:
    /// combine(z00, z01, z10, z11, res, dLon, lat, rowLatitude) over the four
    /// cell neighbours of the direction (res = cells per degree, dLon the
    /// longitude east of the western neighbour, degrees).
    template <class R>
    R computeBilinearInterpolation(
        PosDirLonLatDeg direction,
        const std::function<R(double, double, double, double, double, double, double, double)>& combine) const;

    std::vector<Sample> data;
    std::int64_t lines = 0;
    std::int64_t samples = 0;
    std::int64_t rowStride = 0;
    std::array<double, 2> center{0.0, 0.0}; ///< degrees
    double pixelSize = std::numeric_limits<double>::quiet_NaN(); ///< degrees
    std::array<double, 2> origin{0.0, 0.0}; ///< degrees (west edge, south edge)
};

extern template double RasterMapData<float>::computeBilinearInterpolation<double>(
    PosDirLonLatDeg, const std::function<double(double, double, double, double, double, double, double, double)>&)
    const;

class PdsImageGdr {
public:
    PdsImageGdr() = default;

    /// Reads path + ".lbl" and path + ".img".
    void open(const std::string& path);
    /// Distance from the body's centre to the surface in the planetocentric direction, km.
    ScalarQuantity<double, Km> computeDistanceToCenter(PosDirLonLatDeg direction) const;

    RasterMapData<float> raster;
    double scalingFactor = 0.0;
    double offset = 0.0; ///< km
    double maximum = 0.0;
    double minimum = 0.0;
    NaifIdBody body = std::numeric_limits<std::int32_t>::min();
};

} // namespace orvel
