/*
 * Tabulates the geometric positions of a few bodies on a regular grid of dates, so that several
 * elongation scans can share them. The constructor checks the ends of the grid, then fills the
 * table, in parallel when it is large enough. A scan first asks whether its own grid is contained
 * and its bodies are held, and then reads angles by grid index.
 */
#include "MutualScreen.h"

#include <algorithm>
#include <cmath>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/units/AngleMath.h"
#include "positions/EphemerisAtSpanEnds.h"

namespace orvel::internal {

JulianDay<TT> ScreenGrid::dateOf(std::ptrdiff_t i) const {
    return i == 0 ? start : start + ScalarQuantity<double, Day>(static_cast<double>(i) * step_days);
}

// Start, step and count must follow the same formulas as elongationMinima; a start differing in
// its last bit would make contains() refuse the table.
ScreenGrid mutualCandidateGrid(JulianDay<TT> t0, JulianDay<TT> t1, std::ptrdiff_t widening) {
    const double step = kMutualCandidateStep_days;
    const auto n = static_cast<std::ptrdiff_t>(std::trunc((t1 - t0).data() / step) + 7);
    return ScreenGrid{t0 + ScalarQuantity<double, Day>(-3 * step), step, -widening, n + widening};
}

// Equality of start and step is exact because the index alone identifies a date in both grids.
// After that only the ranges matter: [-6, 23) contains [-4, 21).
bool ScreenGrid::contains(const ScreenGrid& other) const {
    return start.date1() == other.start.date1() && start.date2() == other.start.date2() &&
           step_days == other.step_days && first <= other.first && other.last <= last;
}

GeometricScreen::GeometricScreen(Orvel& engine, const ScreenGrid& grid, std::vector<NaifIdBody> bodies,
                                 const AppliedModel& models)
    : grid_(grid), bodies_(std::move(bodies)) {
    // A grid whose last index is not above its first counts as empty rather than wrapping to a
    // huge unsigned size.
    const auto dates = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, grid_.last - grid_.first));
    const Observer barycentre(NaifIdBody(0), Frame(BCRF{}));
    // A grid that leaves the ephemeris files fails at its end before its table is allocated.
    if (dates > 0)
        requireEphemerisAtSpanEnds(engine, grid_.dateOf(grid_.first), grid_.dateOf(grid_.last - 1),
                                   grid_.step_days, bodies_, NaifIdBody(0), [&](const JulianDay<TT>& t) {
                                       for (const NaifIdBody body : bodies_)
                                           engine.getPosGeometric(t, Place(body), barycentre, models);
                                   });
    // One row per date, with the bodies in the order of bodies_. The table gets its full size
    // before the fill, so the blocks can write to separate elements at the same time.
    positions_.resize(dates * bodies_.size());
    // Blocks of consecutive dates, one per thread: each date's bodies take some microseconds.
    constexpr std::size_t kDatesPerBlock = 512;
    std::vector<std::size_t> blocks;
    // For 1200 dates the blocks start at 0, 512 and 1024, and the last one holds 176 dates.
    for (std::size_t b = 0; b < dates; b += kDatesPerBlock)
        blocks.push_back(b);
    const auto fill = [&](std::size_t b) {
        for (std::size_t d = b; d < std::min(dates, b + kDatesPerBlock); ++d) {
            const JulianDay<TT> t = grid_.dateOf(grid_.first + static_cast<std::ptrdiff_t>(d));
            for (std::size_t k = 0; k < bodies_.size(); ++k)
                positions_[d * bodies_.size() + k] =
                    engine.getPosGeometric(t, Place(bodies_[k]), barycentre, models).vector();
        }
    };
    if (engine.parallelAllowed && blocks.size() >= 2 && execution::getConcurrency() >= 2)
        execution::for_eachException(execution::parallel_policy{}, blocks.begin(), blocks.end(), fill);
    else
        std::for_each(blocks.begin(), blocks.end(), fill);
}

int GeometricScreen::indexOf(NaifIdBody body) const {
    for (std::size_t k = 0; k < bodies_.size(); ++k)
        if (bodies_[k] == body)
            return static_cast<int>(k);
    return -1;
}

// The index must lie within the grid and all three bodies must be in the table, as neither is
// checked here: a body not held has index -1, which would read outside its row.
double GeometricScreen::elongation(std::ptrdiff_t i, NaifIdBody first, NaifIdBody second,
                                   NaifIdBody from) const {
    const std::size_t row = static_cast<std::size_t>(i - grid_.first) * bodies_.size();
    const VectorND<double, 3>& o = positions_[row + static_cast<std::size_t>(indexOf(from))];
    // Subtracting the observer's position cancels the barycentre, the common origin of the table.
    // The positions belong to one instant, so light time plays no part.
    const VectorND<double, 3> a = positions_[row + static_cast<std::size_t>(indexOf(first))] - o;
    const VectorND<double, 3> b = positions_[row + static_cast<std::size_t>(indexOf(second))] - o;
    return getAngleBetweenUnitVectors(a * (1.0 / norm(a)), b * (1.0 / norm(b))).data();
}

} // namespace orvel::internal
