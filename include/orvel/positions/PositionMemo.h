#pragma once
// The per-call memo of the apparent positions.
//
// One apparent position seen from a site evaluates the site's BCRF vector
// several times at the same few dates (the light-time iteration, the
// observer, the deflection's Sun, the 10-second difference of the site's
// velocity). While one outermost Orvel::getPos or Orvel::getPosGeometric
// runs on a thread, the TT date of each TDB date and the rotation of each
// site's frame into BCRF are kept, keyed by the exact bits of the date, the
// body, the frame and the models; a hit returns the stored bits, so results
// never depend on the memo. The memo is emptied when that outermost call
// returns, so nothing outlives a call and nothing is shared between threads.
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
