#pragma once
// The per-thread memo of the Earth-orientation series.
//
// A topocentric position asks for the same precession-nutation quantities
// several times at one date (the site's BCRF vector, the final rotation into
// the observer's frame, sidereal times). The base functions therefore keep,
// on each thread and for each IAU model, the last few results of every
// costly series (nutation, CIP, CIO locator, BPN matrix, equation of the
// equinoxes), keyed by the exact bits of the two-part TT date (and of X, Y
// for the CIO locator). A hit returns the stored bits, so results never
// depend on the memo; nothing is shared between threads, so nothing locks.
//
// The memo is on by default. ScopedEarthOrientationMemoOff turns it off on
// the calling thread for its lifetime (benchmarks, and tests that compare
// both paths); it nests.

namespace orvel {

/// True when the calling thread uses the memo.
bool isEarthOrientationMemoEnabled() noexcept;

class ScopedEarthOrientationMemoOff {
public:
    ScopedEarthOrientationMemoOff() noexcept;
    ~ScopedEarthOrientationMemoOff();
    ScopedEarthOrientationMemoOff(const ScopedEarthOrientationMemoOff&) = delete;
    ScopedEarthOrientationMemoOff& operator=(const ScopedEarthOrientationMemoOff&) = delete;

private:
    bool previous_;
};

} // namespace orvel
