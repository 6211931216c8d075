#pragma once
// The geometric positions that screen the candidates of the mutual phenomena:
// every body of a request at every date of the candidates' 10-minute grid,
// computed once for all the pairs instead of once per pair and kind.

#include <cstddef>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/VectorND.h"
#include "orvel/timescale/JulianDay.h"

namespace orvel {
class AppliedModel;
class Orvel;
} // namespace orvel

namespace orvel::internal {

/// The scan step of the mutual candidates' elongation search (10 minutes).
inline constexpr double kMutualCandidateStep_days = 1.0 / 144.0;

/// The grid of that search over [t0, t1] widened by `widening` steps on each side.
struct ScreenGrid;
ScreenGrid mutualCandidateGrid(JulianDay<TT> t0, JulianDay<TT> t1, std::ptrdiff_t widening);

/// The grid start + i step (days), i in [first, last), each date formed from start and its multiple of
/// the step as the extremum search forms them.
struct ScreenGrid {
    JulianDay<TT> start;
    double step_days = 0.0;
    std::ptrdiff_t first = 0;
    std::ptrdiff_t last = 0;

    JulianDay<TT> dateOf(std::ptrdiff_t i) const;
    bool contains(const ScreenGrid& other) const;
};

/// The geometric barycentric positions (BCRF, km) of `bodies` at every date of `grid` (with the engine's
/// threads when it allows them: the table is some ten thousand dates long). Read-only once built: the
/// pairs' threads share it.
class GeometricScreen {
public:
    GeometricScreen(Orvel& engine, const ScreenGrid& grid, std::vector<NaifIdBody> bodies,
                    const AppliedModel& models);

    const ScreenGrid& grid() const { return grid_; }
    bool holds(NaifIdBody body) const { return indexOf(body) >= 0; }
    /// The angle (rad) between `first` and `second` seen from `from` at grid index i (the three held,
    /// i within the grid).
    double elongation(std::ptrdiff_t i, NaifIdBody first, NaifIdBody second, NaifIdBody from) const;

private:
    int indexOf(NaifIdBody body) const;
    ScreenGrid grid_;
    std::vector<NaifIdBody> bodies_;
    std::vector<VectorND<double, 3>> positions_; // date-major: (i - first) * bodies + body
};

} // namespace orvel::internal
