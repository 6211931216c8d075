#pragma once
// Helpers of the frame tests: matrix comparisons that print wanted, got and
// the difference, the dates used throughout, and the three model sets.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/frames/ReferenceFrameBaseFunctions.h"

namespace orvel::test {

inline Matrix33 fromRows(const double (&m)[3][3]) {
    return Matrix33(m);
}

/// Every element within tol of the wanted one.
inline ::testing::AssertionResult matrixNear(const Matrix33& wanted, const Matrix33& got, double tol) {
    double worst = 0.0;
    std::ostringstream out;
    out.precision(17);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double d = std::fabs(got(i, j) - wanted(i, j));
            if (!(d <= tol)) {
                out << "\n  (" << i << "," << j << ") wanted " << wanted(i, j) << " got " << got(i, j)
                    << " diff " << got(i, j) - wanted(i, j);
                worst = std::isnan(d) ? d : std::max(worst, d);
            }
        }
    if (out.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tolerance " << tol << out.str();
}

/// Element (i, j) of b is element (j, i) of a, bit for bit.
inline ::testing::AssertionResult exactTranspose(const Matrix33& a, const Matrix33& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(a(i, j) == b(j, i)))
                return ::testing::AssertionFailure()
                       << "(" << i << "," << j << ") " << a(i, j) << " vs " << b(j, i);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult exactlyEqual(const Matrix33& a, const Matrix33& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(a(i, j) == b(i, j)))
                return ::testing::AssertionFailure()
                       << "(" << i << "," << j << ") " << a(i, j) << " vs " << b(i, j);
    return ::testing::AssertionSuccess();
}

/// Two-part TT dates from 1800 to 2200: whole day and fraction in [0, 1).
struct TestDate {
    double tt1, tt2;   // TT
    double ut11, ut12; // UT1 of the same instant (a plausible UT1-TT)
};
inline const std::vector<TestDate>& testDates() {
    static const std::vector<TestDate> dates = {
        {2451545.0, 0.0, 2451544.0, 0.99926047},             // J2000.0
        {2458849.0, 0.75, 2458849.0, 0.7492},                // 2020-01-01 06h
        {2458849.0, 0.623456789, 2458849.0, 0.6226572},      // 2020-01-01
        {2415020.0, 0.3, 2415020.0, 0.29996},                // 1900
        {2488069.0, 0.25, 2488069.0, 0.2488},                // 2100
        {2378496.0, 0.0, 2378495.0, 0.99985},                // 1800
        {2524593.0, 0.375, 2524593.0, 0.372},                // 2200
        {2446895.0, 0.6543210987654321, 2446895.0, 0.65395}, // 1987
        {2455197.0, 0.9, 2455197.0, 0.89922},                // 2010
    };
    return dates;
}

inline JulianDay<TT> ttOf(const TestDate& d) {
    return JulianDay<TT>(JulianDayRaw{d.tt1, d.tt2}, TT());
}
inline JulianDay<UT1> ut1Of(const TestDate& d) {
    return JulianDay<UT1>(JulianDayRaw{d.ut11, d.ut12}, UT1());
}

} // namespace orvel::test
