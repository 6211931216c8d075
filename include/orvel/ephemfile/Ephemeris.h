#pragma once
// Ephemeris: a set of ephemeris files opened together as one read-only handle.
//
// Files: SPICE DAF kernels (SPK segment types 2, 3 and 20, including the
// TT-TDB time ephemeris stored as target 1000000001 relative to 1000000000;
// binary PCK segment types 2 and 20), SPICE text kernels (constants, and the
// IAU rotational elements of bodies that no binary orientation segment
// covers) and the original binary format of DE and INPOP files. Byte order is
// detected per file.
//
// Dates are TDB Julian days in two parts (jd0, time); the reader works with
// (jd0 - 2451545) * 86400 and time * 86400 seconds apart and never forms
// jd0 + time first, so that a whole-day jd0 and a fraction keep their full
// precision. Bodies are NAIF identifiers.
//
// Segment choice: where several segments of one body cover a date, the last
// file opened wins, then the last segment in that file. A body relative to
// another is found by chaining segments from each up to their first common
// body (usually the solar-system barycentre 0), across files.
//
// Thread safety: open() reads everything it needs into memory; the handle is
// immutable afterwards and every query may run on many threads at once.
//
// Failures call the error handler (ErrorHandler.h) on the calling thread and
// return the failure value stated below; the outputs are then left untouched.

#include <memory>
#include <string>
#include <vector>

namespace orvel::ephemfile {

/// Unit flags of computeOrder and orientOrder; add them up. Their values are
/// those the providers pass (38 positions in km and km/day, 42 km and km/s,
/// 40 TT-TDB in seconds, 52 angles in rad and rad/day).
enum UnitFlag : int {
    UnitAu = 1,     ///< distances in astronomical units (the files' "AU", else 149597870.7 km)
    UnitKm = 2,     ///< distances in km
    UnitDay = 4,    ///< rates per day; TT-TDB in days
    UnitSec = 8,    ///< rates per second; TT-TDB in seconds
    UnitRad = 16,   ///< angles in radians
    UseNaifId = 32, ///< bodies are NAIF identifiers (required)
};

constexpr int NaifTimeCenter = 1000000000; ///< centre of the time ephemerides
constexpr int NaifTTmTDB = 1000000001;     ///< TT-TDB at the geocentre
constexpr int NaifTCGmTCB = 1000000002;    ///< TCG-TCB (files in TCB, which are refused)

/// One stored series of positions: target relative to centre over
/// [firstJD, lastJD] (TDB Julian days), axes of the frame (1 = ICRF/J2000).
struct PositionRecord {
    int target = -1;
    int centre = -1;
    double firstJD = 0.0;
    double lastJD = 0.0;
    int frame = 0;
};

/// One stored series of Euler angles of a body frame relative to frame.
struct OrientationRecord {
    int target = -1;
    double firstJD = 0.0;
    double lastJD = 0.0;
    int frame = 0;
};

class Ephemeris {
public:
    /// Opens all files together. Returns null after calling the error handler
    /// when a file is missing, unreadable, truncated, corrupt, in TCB or of an
    /// unknown kind (the message names the file), or when the list is empty.
    static std::unique_ptr<Ephemeris> open(const std::vector<std::string>& paths);

    ~Ephemeris();
    Ephemeris(const Ephemeris&) = delete;
    Ephemeris& operator=(const Ephemeris&) = delete;
    // Closing a handle is destroying it.

    /// Everything is in memory after open: nothing to do, returns 1.
    int prefetch() const;

    /// 1: a handle may be queried from several threads at once.
    int isThreadSafe() const;

    /// State of target relative to centre at TDB jd0 + time.
    /// order 0 fills result[0..2] (position), order 1 also result[3..5]
    /// (velocity). Position units: UnitKm or UnitAu; velocity per UnitDay or
    /// UnitSec. For target NaifTTmTDB and centre NaifTimeCenter, result[0] is
    /// TT-TDB (UnitSec: seconds, UnitDay: days), result[3] its rate
    /// (dimensionless) and the other components 0.
    /// Returns 1, or 0 (handler called) for bad flags or order, a body that
    /// no chain of segments links, or a date outside the segments.
    int computeOrder(double jd0, double time, int target, int centre, int unit, int order,
                     double* result) const;

    /// Euler angles of the body frame of target relative to the ICRF, 3-1-3
    /// sequence: the rotation ICRF -> body is R3(result[2]) R1(result[1])
    /// R3(result[0]) (for the Moon: phi, theta, psi; for a body given by pole
    /// and prime meridian: RA + 90 deg, 90 deg - Dec, W). order 0 fills
    /// result[0..2] in radians (UnitRad required), order 1 also the rates in
    /// result[3..5] per UnitDay or UnitSec. Binary PCK or libration data win;
    /// a body they do not cover at that date is answered from the IAU
    /// rotational elements of the text kernels. A query for the Moon (301)
    /// also finds the lunar principal-axis frames 31000, 31002, 31004, 31006
    /// and 31008 of binary PCK files.
    /// Returns 1, or 0 (handler called).
    int orientOrder(double jd0, double time, int target, int unit, int order, double* result) const;

    /// First value of a constant. Returns its number of values, or 0 without
    /// calling the handler when it is absent (value untouched).
    int getConstant(const std::string& name, double* value) const;

    /// Values of a constant: stores at most count of them in values and
    /// returns the total number stored in the files (which may be larger), or
    /// 0 silently when absent.
    int getConstantValues(const std::string& name, double* values, int count) const;

    /// Number of constants, all files together.
    int getConstantCount() const;

    /// Constant number index (1-based): its name (at most 32 characters) and
    /// its first value (value may be null). Returns its number of values, or
    /// 0 (handler called) when the index is out of range.
    int getConstantIndex(int index, std::string* name, double* value) const;

    /// Number of position records, all files together, in opening order.
    int getPositionRecordCount() const;

    /// Position record number index (1-based). Returns 1, or 0 (handler
    /// called) when the index is out of range.
    int getPositionRecordIndex(int index, PositionRecord* record) const;

    /// Number of orientation records (binary PCK segments, librations).
    int getOrientRecordCount() const;

    /// Orientation record number index (1-based). Returns 1, or 0 (handler
    /// called) when the index is out of range.
    int getOrientRecordIndex(int index, OrientationRecord* record) const;

    struct Impl;

private:
    explicit Ephemeris(std::unique_ptr<const Impl> impl);
    std::unique_ptr<const Impl> impl_;
};

} // namespace orvel::ephemfile
