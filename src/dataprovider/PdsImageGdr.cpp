/*
 * Loads a planetary grid from a text label and a raw image that share one path prefix, and gives
 * the distance to the body's centre in a direction. open checks the label, then reads the image
 * and fills raster, and computeDistanceToCenter depends on what it stored. The lookup is split:
 * the raster finds the four neighbouring samples and the geometry, and a callback combines them.
 * Row 0 lies at the minimum latitude with rows going north; columns start at the westernmost
 * longitude.
 */
#include "orvel/dataprovider/PdsImageGdr.h"

#include <cmath>
#include <cstring>
#include <istream>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "orvel/config/FileAccess.h"
#include "orvel/dataprovider/LblReader.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

/// The whole stream as little-endian 32-bit floats; a trailing part of fewer
/// than 4 bytes is not read.
void readBinaryFloats(std::istream& in, std::vector<float>& out) {
    in.seekg(0, std::ios_base::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios_base::beg);
    // A failed tellg gives -1, which the division turns into 0 floats.
    const std::size_t count = static_cast<std::size_t>(size / 4);
    std::vector<unsigned char> bytes(count * 4);
    if (count > 0)
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* b = &bytes[4 * i];
        // Shifts give the same value on hosts of either byte order; memcpy then moves the bits
        // into the float without breaking the aliasing rules.
        const std::uint32_t word = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                   (static_cast<std::uint32_t>(b[2]) << 16) |
                                   (static_cast<std::uint32_t>(b[3]) << 24);
        std::memcpy(&out[i], &word, sizeof word);
    }
}

/// floor(x) as an index; values no int can hold (NaN included) become the
/// most negative int, which every grid refuses.
std::int64_t floorIndex(double x) {
    const double f = std::floor(x);
    // Written as a negation so that NaN, for which both comparisons are false, also takes the
    // fallback.
    if (!(f >= -2147483648.0 && f <= 2147483647.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(f);
}

// Gives the interpolation one value for the row that the grid lacks beyond its first or last line.
// The division relies on samples being positive, which open checks.
double rowMean(const RasterMapData<float>& raster, std::int64_t row) {
    double sum = 0.0;
    for (std::int64_t c = 0; c < raster.samples; ++c)
        sum += static_cast<double>(raster.data[static_cast<std::size_t>(row * raster.rowStride + c)]);
    return sum / static_cast<double>(raster.samples);
}

} // namespace

template <class Sample>
template <class R>
R RasterMapData<Sample>::computeBilinearInterpolation(
    PosDirLonLatDeg direction,
    const std::function<R(double, double, double, double, double, double, double, double)>& combine) const {
    const double res = 1.0 / pixelSize;
    const double lon = normalizeAngle(direction.lon(), {0.0, 360.0});
    const double lat = normalizeAngle(direction.lat(), {-180.0, 180.0});
    double dLon0 = lon - origin[0];
    if (lon < origin[0])
        dLon0 += 360.0;
    // Samples sit at pixel centres, hence the 0.5. With 4 pixels per degree, an origin of 0 and
    // 1440 columns, longitude 0.05 gives 0.2 - 0.5 = -0.3, so column -1, which becomes the pair
    // 1439 and 0.
    std::int64_t col0 = floorIndex(dLon0 * res - 0.5);
    const std::int64_t row0 = floorIndex((lat - origin[1]) * res - 0.5);
    std::int64_t col1 = col0 + 1;
    if (col0 == -1) {
        col0 = samples - 1;
        col1 = 0;
    } else if (col0 == samples - 1) {
        col1 = 0;
    }
    const std::int64_t row1 = row0 + 1;
    // Rows -1 and lines - 1 pass, since one row of the pair still exists; anything further out is
    // refused.
    if (col0 >= samples || col1 < 0 || row0 >= lines || row1 < 0)
        throw std::logic_error("computeBilinearInterpolation : trying to access at " + std::to_string(col0) + "," +
                               std::to_string(row0) + " and " + std::to_string(col1) + "," + std::to_string(row1) +
                               " in a " + std::to_string(samples) + "x" + std::to_string(lines) + "raster map");
    auto at = [this](std::int64_t r, std::int64_t c) {
        return static_cast<double>(data[static_cast<std::size_t>(r * rowStride + c)]);
    };
    double z00, z01, z10, z11;
    // Past the centres of an edge row, the mean of that row replaces the missing one, with the
    // same value at both columns.
    if (row0 == -1) {
        z00 = z01 = rowMean(*this, 0);
        z10 = at(0, col0);
        z11 = at(0, col1);
    } else if (row0 == lines - 1) {
        z00 = at(row0, col0);
        z01 = at(row0, col1);
        z10 = z11 = rowMean(*this, row0);
    } else {
        z00 = at(row0, col0);
        z01 = at(row0, col1);
        z10 = at(row1, col0);
        z11 = at(row1, col1);
    }
    // Derived from center, whereas row0 came from origin, so the two must describe the same grid.
    // With 720 lines of 0.25 degrees centred on 0, row 0 lies at -89.875 and row -1 at -90.125.
    const double rowLatitude =
        (static_cast<double>(row0) + 0.5 - static_cast<double>(lines) / 2.0) * pixelSize + center[1];
    const double columnLongitude =
        (static_cast<double>(col0) + 0.5 - static_cast<double>(samples) / 2.0) * pixelSize + center[0];
    // In the wrapped case above, with a centre longitude of 180, column 1439 lies at 359.875, so
    // longitude 0.05 is 0.175 past it and not -359.825.
    double dLon = lon - columnLongitude;
    if (lon < columnLongitude)
        dLon += 360.0;
    return combine(z00, z01, z10, z11, res, dLon, lat, rowLatitude);
}

// The template body is in a source file, so other source files can link to it just for the types
// instantiated here; another pair needs its own line.
template double RasterMapData<float>::computeBilinearInterpolation<double>(
    PosDirLonLatDeg, const std::function<double(double, double, double, double, double, double, double, double)>&)
    const;

void PdsImageGdr::open(const std::string& path) {
    const LblReader label(path + ".lbl");
    const std::optional<std::string> none;
    std::string unitName;
    // The later arithmetic takes kilometres and 4-byte samples for granted.
    label.getAndCheck<std::string>("UNIT", unitName, none, std::string("KILOMETER"));
    int sampleBits = 0;
    label.getAndCheck<int>("SAMPLE_BITS", sampleBits, none, 32);
    if (label.values.count("SAMPLE_TYPE") != 0) {
        // Only little-endian IEEE floats are read; anything else would be read as garbage.
        std::string sampleType;
        std::optional<std::string> unit;
        label.get("SAMPLE_TYPE", sampleType, unit);
        if (sampleType != "PC_REAL")
            throw std::runtime_error("SAMPLE_TYPE = '" +
                                     utf8Quoted(label.values.find("SAMPLE_TYPE")->second) +
                                     "' is not supported by PdsImageGdr (only PC_REAL)");
    }
    int lines = 0;
    int samples = 0;
    double resolution = 0.0;
    label.getAndCheck<int>("LINES", lines, none, std::nullopt);
    label.getAndCheck<int>("LINE_SAMPLES", samples, none, std::nullopt);
    label.getAndCheck<double>("MAP_RESOLUTION", resolution, std::string("pix/deg"), std::nullopt);
    label.getAndCheck<double>("SCALING_FACTOR", scalingFactor, none, std::nullopt);
    label.getAndCheck<double>("OFFSET", offset, none, std::nullopt);
    std::array<double, 2> center{};
    std::array<double, 2> origin{};
    label.getAndCheck<double>("CENTER_LONGITUDE", center[0], std::string("deg"), std::nullopt);
    label.getAndCheck<double>("CENTER_LATITUDE", center[1], std::string("deg"), std::nullopt);
    label.getAndCheck<double>("MINIMUM_LATITUDE", origin[1], std::string("deg"), std::nullopt);
    label.getAndCheck<double>("WESTERNMOST_LONGITUDE", origin[0], std::string("deg"), std::nullopt);
    label.getAndCheck<double>("MAXIMUM", maximum, none, std::nullopt);
    label.getAndCheck<double>("MINIMUM", minimum, none, std::nullopt);
    std::string target;
    label.getAndCheck<std::string>("TARGET_NAME", target, none, std::nullopt);
    static const std::map<std::string, NaifIdBody> targets{{"VENUS", 299}, {"MOON", 301}, {"MARS", 499}};
    auto it = targets.find(target);
    if (it == targets.end())
        throw std::runtime_error("TARGET_NAME = '" + utf8Quoted(target) +
                                 "' is not supported by PdsImageGdr");
    body = it->second;
    // The negated test catches a NaN resolution too, before 1 / resolution is taken below.
    if (lines <= 0 || samples <= 0 || !(resolution > 0.0))
        throw std::runtime_error("The label '" + path + ".lbl' describes an empty grid (LINES = " +
                                 std::to_string(lines) + ", LINE_SAMPLES = " + std::to_string(samples) + ")");

    std::vector<float> values;
    const std::string imagePath = path + ".img";
    openAndRead<std::vector<float>>(imagePath, &readBinaryFloats, values, std::ios_base::binary);
    // Widened before multiplying: 50000 x 50000 is 2500000000, beyond a 32-bit int. An image with
    // more values than needed is accepted.
    const std::int64_t needed = static_cast<std::int64_t>(lines) * samples;
    if (static_cast<std::int64_t>(values.size()) < needed)
        throw std::runtime_error("In the file '" + imagePath + "' : the image holds " +
                                 std::to_string(values.size()) + " values, fewer than the " +
                                 std::to_string(lines) + " x " + std::to_string(samples) + " of its label");
    raster.data = std::move(values);
    raster.lines = lines;
    raster.samples = samples;
    raster.rowStride = samples;
    raster.center = center;
    raster.pixelSize = 1.0 / resolution;
    raster.origin = origin;
}

ScalarQuantity<double, Km> PdsImageGdr::computeDistanceToCenter(PosDirLonLatDeg direction) const {
    const double value = raster.computeBilinearInterpolation<double>(
        direction, [](double z00, double z01, double z10, double z11, double res, double dLon, double lat,
                      double rowLatitude) {
            // t goes from 0 at the left column to 1 at the right one, and u does the same from the
            // lower row to the upper. With t = 0.7, samples 100 and 110 give 107.
            const double t = dLon * res;
            const double top = z00 + t * (z01 - z00);
            const double bottom = z10 + t * (z11 - z10);
            const double u = (lat - rowLatitude) * res;
            return top + u * (bottom - top);
        });
    // The grid keeps raw values, so scaling comes after interpolation: 2000 with a factor of 0.001
    // and an offset of 6000 gives 6002 km.
    return ScalarQuantity<double, Km>(value * scalingFactor + offset);
}

} // namespace orvel
