#pragma once
// Test-side writers of small ephemeris files with known contents: SPICE DAF
// (SPK and binary PCK) in either byte order, and the original DE/INPOP
// binary format. Each returns the file's bytes; TempFile puts them on disk.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ephemtest {

using Bytes = std::vector<std::uint8_t>;

/// One DAF segment: for an SPK, target relative to centre in frame; for a
/// PCK, target is the frame class id and frame the reference frame.
struct DafSegment {
    int target = 0;
    int centre = 0;
    int frame = 1;
    int type = 2;
    double startSec = 0; ///< coverage, TDB seconds from J2000
    double endSec = 0;
    std::vector<double> array; ///< the whole array, directory included
};

struct DafSpec {
    bool pck = false;
    bool littleEndian = true;
    int summariesPerRecord = 25; ///< fewer chains several summary records
    std::vector<DafSegment> segments;
};

Bytes writeDaf(const DafSpec& spec);

/// Coefficient c of component k, degree j in record i.
using CoefficientFn = std::function<double(int i, int k, int j)>;

/// Type 2 (series = 3) or type 3 (series = 6) array: count records of
/// intlen seconds from init, MID at the centre of each, RADIUS intlen / 2.
std::vector<double> chebyshevArray(double init, double intlen, int count, int ncoef, int series,
                                   const CoefficientFn& coef);

/// Type 20 array: count records of intlenDays from initJD + initFraction;
/// per component degree + 1 velocity coefficients then the midpoint value.
std::vector<double> chebyshevVelocityArray(double scale, double tscale, double initJD, double initFraction,
                                           double intlenDays, int count, int degree,
                                           const CoefficientFn& coef);

/// An original-format DE/INPOP file. items: (offset, ncoef, nsub) of the 13
/// classic items (index 12 = librations), and for INPOP the TT-TDB item.
struct JplSpec {
    bool littleEndian = true;
    int denum = 405;
    double start = 2451536.5;
    double span = 32.0;
    int records = 2;
    double au = 149597870.691;
    double emrat = 81.30056;
    int items[13][3] = {};
    int timeItem[3] = {}; ///< INPOP only: TT-TDB, one component
    int timeComponents = 1;
    std::vector<std::pair<std::string, double>> constants;
    /// Coefficient j of component k, sub-interval s, of item (0-based; 13 = TT-TDB) in record r.
    std::function<double(int r, int item, int s, int k, int j)> coef;
    int ncoeffOverride = 0; ///< INPOP record length, 0 = computed
};

Bytes writeJpl(const JplSpec& spec);

/// A file in the test's build folder, removed at destruction.
class TempFile {
public:
    TempFile(const std::string& name, const Bytes& bytes);
    TempFile(const std::string& name, const std::string& text);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Rows of a CSV file with a header line, as doubles.
std::vector<std::vector<double>> readCsv(const std::string& path);

/// Captures the messages of the ephemeris reader's error handler on this
/// thread while it lives.
class CapturedErrors {
public:
    CapturedErrors();
    ~CapturedErrors();
    const std::vector<std::string>& messages() const;
    std::string last() const;
    void clear();
};

} // namespace ephemtest
