#pragma once
// DateNodeGrid: smooth functions of the TT date kept on a regular grid of
// nodes and interpolated between them (not for callers).
//
// Node k is the TT date (2451545.0, k * step_days). A date t is evaluated
// by the Lagrange polynomial through the kOrder nodes around it (kOrder / 2
// on each side of the interval that holds t). The values of a node are a
// pure function of k (the caller's compute), so an interpolated value does
// not depend on which thread filled the node, nor when: results are the same
// at any thread count and in any order of calls.
//
// Nodes are filled lazily and kept in a table shared by all threads, in
// chunks of kChunkNodes consecutive nodes (a window of nodes is then one or
// two look-ups), read under a shared lock and written under an exclusive
// one; each thread also keeps the windows of nodes it used last, so
// consecutive dates of one interval take no lock. The table is emptied when
// it would exceed kMaxNodes (about 180 years of nodes); the values are
// recomputed when asked again, with the same bits.
//
// Accuracy, order 8: with a 12-hour step the CIP coordinates X, Y of IAU
// 2006/2000A are kept within 0.02 microarcsecond of eraXy06 over 1960-2060
// (tests/frames/ref/cip_grid.py); with a 1-day step the SOFA TT-TDB series
// within 3e-13 s.
// Method: Lagrange interpolation at equally spaced nodes, in the Lagrange
// form with one set of weights for all the values of a date (the library's
// Neville scheme takes one series at a time and allocates its tableau on
// every call, which cost more than the rest of the interpolation).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel::internal {

class DateNodeGrid {
public:
    static constexpr int kOrder = 8;
    static constexpr std::size_t kMaxValues = 9;
    static constexpr std::size_t kMaxNodes = std::size_t(1) << 17;
    static constexpr std::int64_t kChunkNodes = 64;

    using Values = std::array<double, kMaxValues>;
    /// Fills the values of the node at the TT date given (the first `count` entries).
    using Compute = std::function<void(const JulianDay<TT>& node, Values& values)>;

    /// `count` values per node (at most kMaxValues), nodes `step_days` apart (a positive number of
    /// days whose multiples are exact, such as 0.5 or 1).
    DateNodeGrid(std::size_t count, double step_days);
    DateNodeGrid(const DateNodeGrid&) = delete;
    DateNodeGrid& operator=(const DateNodeGrid&) = delete;

    /// The TT date of node k.
    JulianDay<TT> nodeDate(std::int64_t k) const;
    /// The index of the node that starts the interval holding `date`; false for a date that is not
    /// finite or lies beyond +-1e6 years of J2000.
    bool intervalOf(const JulianDay<TT>& date, std::int64_t& k, double& u) const;

    /// The interpolated values at `date`; false (out untouched) when intervalOf fails or a Bypass lives
    /// on the calling thread. The errors of
    /// `compute` pass through, and nothing is stored for a node whose compute fails.
    bool interpolate(const JulianDay<TT>& date, const Compute& compute, Values& out);

    /// Computes and stores the nodes that `dates` need and the table lacks; with `parallel`, in
    /// consecutive blocks of at least kMinNodesPerBlock nodes, one thread of the budget each. A
    /// node whose compute throws is left out (asked again at a date, it throws there).
    void fill(const std::vector<JulianDay<TT>>& dates, const Compute& compute, bool parallel);

    /// A node costs a whole series (15 to 100 microseconds), starting a thread tens of
    /// microseconds: a few nodes pay for a thread, where the library's loops over dates ask 30
    /// dates of each block.
    static constexpr std::size_t kMinNodesPerBlock = 8;

    std::size_t count() const noexcept { return count_; }

    /// While one lives on a thread, every grid's interpolate returns false there, so that its callers
    /// evaluate their series at the date itself (as with the grid off). For the searches that
    /// evaluate a few dates days apart: each would fill a whole window of nodes for one date.
    class Bypass {
    public:
        Bypass();
        ~Bypass();
        Bypass(const Bypass&) = delete;
        Bypass& operator=(const Bypass&) = delete;

    private:
        bool previous_;
    };

private:
    // The node indices that the dates need and the table lacks, in increasing order.
    std::vector<std::int64_t> missingNodes(const std::vector<JulianDay<TT>>& dates);
    // Stores computed nodes (a node already present keeps its value, which is the same).
    void store(const std::vector<std::int64_t>& nodes, const std::vector<Values>& values);

    struct Chunk {
        std::array<Values, kChunkNodes> values{};
        std::array<bool, kChunkNodes> present{};
    };

    // The kOrder nodes from `first`, from the table or computed and stored.
    void fillWindow(std::int64_t first, const Compute& compute, std::array<Values, kOrder>& nodes);
    // The stored values of node k, or null (under the lock).
    const Values* find(std::int64_t k) const;

    std::size_t count_;
    double step_days_;
    std::uint64_t id_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::int64_t, std::unique_ptr<Chunk>> chunks_;
    std::size_t stored_ = 0;
};

} // namespace orvel::internal
