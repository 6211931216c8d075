#pragma once
// The per-call memo of the apparent positions.
//
// One apparent position seen from a site evaluates the site's BCRF vector
// several times at the same few dates (the light-time iteration, the
// observer, the deflection's Sun, the 10-second difference of the site's
// velocity). While one outermost Orvel::getPos or Orvel::getPosGeometric
// runs on a thread, the TT date of each TDB date (the one a TT date was
// converted to gives that TT date back), the rotation of each site's frame
// into BCRF and, with the Earth model's grid on, the ephemeris states of the
// body centres are kept, keyed by the exact bits of the date, the bodies, the
// frame and the models; a hit returns the stored bits, so results never
// depend on the memo. These are emptied when that outermost call returns.
// The standard selections of the models (selectGeometricModels, ...) are
// kept across the calls of a thread, a dozen model sets at most, and hold
// their models alive until the thread ends or the list is emptied. Nothing is
// shared between threads.
//
// ScopedPositionMemoOff turns it off on the calling thread for its lifetime
// (benchmarks, and tests that compare both paths); it nests.

namespace orvel {

class ScopedPositionMemoOff {
public:
    ScopedPositionMemoOff() noexcept;
    ~ScopedPositionMemoOff();
    ScopedPositionMemoOff(const ScopedPositionMemoOff&) = delete;
    ScopedPositionMemoOff& operator=(const ScopedPositionMemoOff&) = delete;

private:
    bool previous_;
};

} // namespace orvel
