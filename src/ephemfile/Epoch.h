#pragma once
// Epoch: a TDB date kept in two parts, in days and in seconds from J2000.

namespace orvel::ephemfile::internal {

constexpr double kJ2000 = 2451545.0; ///< JD of J2000.0 (TDB)
constexpr double kSecPerDay = 86400.0;

/// A TDB date given as jd0 + jd1 (Julian days). The two parts are never
/// added: evaluators form (sec0 - reference) + sec1 (or the same in days), so
/// that a whole-day jd0 keeps the full precision of the fraction.
struct Epoch {
    double jd0 = kJ2000;
    double jd1 = 0.0;
    double sec0 = 0.0; ///< (jd0 - 2451545) * 86400, seconds from J2000
    double sec1 = 0.0; ///< jd1 * 86400, seconds

    static Epoch fromJulianDay(double jd0, double jd1) {
        Epoch e;
        e.jd0 = jd0;
        e.jd1 = jd1;
        e.sec0 = (jd0 - kJ2000) * kSecPerDay;
        e.sec1 = jd1 * kSecPerDay;
        return e;
    }

    /// Seconds from the reference time ref (seconds from J2000).
    double secondsSince(double ref) const { return (sec0 - ref) + sec1; }
    /// Days from the reference Julian day ref.
    double daysSince(double refJD) const { return (jd0 - refJD) + jd1; }
};

} // namespace orvel::ephemfile::internal
