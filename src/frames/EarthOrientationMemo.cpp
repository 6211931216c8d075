/*
 * Holds a per-thread switch for the Earth-orientation memo, initially on; a scoped object turns it
 * off, then restores the previous state.
 */
#include "orvel/frames/EarthOrientationMemo.h"

namespace orvel {

namespace {
thread_local bool memoEnabled = true;
}

bool isEarthOrientationMemoEnabled() noexcept {
    return memoEnabled;
}

ScopedEarthOrientationMemoOff::ScopedEarthOrientationMemoOff() noexcept : previous_(memoEnabled) {
    memoEnabled = false;
}

ScopedEarthOrientationMemoOff::~ScopedEarthOrientationMemoOff() {
    memoEnabled = previous_;
}

} // namespace orvel
