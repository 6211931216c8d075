/*
 * Replaces costly evaluations at arbitrary dates by interpolation between stored grid values.
 * interpolate finds the interval of a date, looks for its window among the thread's own slots and,
 * on a miss, calls fillWindow, which reads the shared table and computes what is lacking. fill
 * does that work ahead for a list of dates, possibly in parallel. mutex_ guards chunks_ and
 * stored_, and compute runs outside it, so a long evaluation holds up no other thread.
 */
#include "timescale/DateNodeGrid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForBockVector.h"

namespace orvel::internal {

namespace {

constexpr double kJ2000 = 2451545.0;
// With order 8 this is 3, so the window of interval k runs from node k - 3 to node k + 4.
constexpr int kBefore = DateNodeGrid::kOrder / 2 - 1; // nodes before the interval's first node
constexpr double kLimit_days = 3.6525e8;              // +-1e6 years

// The chunk that holds node k and k's place in it (floor division).
std::int64_t chunkOf(std::int64_t k) {
    // Integer division truncates toward zero and would put nodes -1 and 1 in the same chunk. With
    // 64 nodes a chunk, -1 gives -(64 / 64) = -1, -64 gives -(127 / 64) = -1 and -65 gives -(128 /
    // 64) = -2.
    return k >= 0 ? k / DateNodeGrid::kChunkNodes
                  : -((-k + DateNodeGrid::kChunkNodes - 1) / DateNodeGrid::kChunkNodes);
}
// The place lies in 0 to 63 for negative k too: node -1 is in chunk -1, at -1 + 64 = 63.
std::size_t placeOf(std::int64_t k) {
    return static_cast<std::size_t>(k - chunkOf(k) * DateNodeGrid::kChunkNodes);
}

// Ids start at 1, so the 0 of an unused slot matches no grid. Slots outlive grids, and an id,
// unlike an address, is not reused by a later grid.
std::uint64_t nextGridId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// The windows a thread used last, one per grid in turn.
struct ThreadWindows {
    static constexpr std::size_t kWindows = 4;
    struct Slot {
        std::uint64_t grid = 0;
        std::int64_t first = 0;
        std::array<DateNodeGrid::Values, DateNodeGrid::kOrder> nodes{};
    };
    std::array<Slot, kWindows> slots{};
    std::size_t next = 0;
};

bool& bypassed() {
    thread_local bool b = false;
    return b;
}

ThreadWindows& windows() {
    thread_local ThreadWindows w;
    return w;
}

} // namespace

DateNodeGrid::DateNodeGrid(std::size_t count, double step_days)
    : count_(std::min(count, kMaxValues)), step_days_(step_days), id_(nextGridId()) {}

JulianDay<TT> DateNodeGrid::nodeDate(std::int64_t k) const {
    return JulianDay<TT>(kJ2000, static_cast<double>(k) * step_days_);
}

bool DateNodeGrid::intervalOf(const JulianDay<TT>& date, std::int64_t& k, double& u) const {
    // The epoch is subtracted before date2 is added, so a small date2 is not rounded against a
    // number of about 2.45 million.
    const double d_days = (date.date1() - kJ2000) + date.date2();
    if (!std::isfinite(d_days) || std::fabs(d_days) > kLimit_days)
        return false;
    const double x = d_days / step_days_;
    // floor, not truncation, keeps u in [0, 1) before the epoch: with a step of 0.5, -0.2 days
    // gives x = -0.4, hence k = -1 and u = 0.6.
    const double f = std::floor(x);
    k = static_cast<std::int64_t>(f);
    u = x - f;
    return true;
}

void DateNodeGrid::fillWindow(std::int64_t first, const Compute& compute, std::array<Values, kOrder>& nodes) {
    std::array<bool, kOrder> found{};
    {
        const std::shared_lock<std::shared_mutex> lock(mutex_);
        // A window lies in one chunk or two: one look-up per chunk.
        const Chunk* chunk = nullptr;
        // Starting one below the first chunk forces a look-up on the first pass.
        std::int64_t chunkIndex = chunkOf(first) - 1;
        for (int i = 0; i < kOrder; ++i) {
            const std::int64_t k = first + i;
            if (chunkOf(k) != chunkIndex) {
                chunkIndex = chunkOf(k);
                const auto it = chunks_.find(chunkIndex);
                chunk = it == chunks_.end() ? nullptr : it->second.get();
            }
            if (chunk && chunk->present[placeOf(k)]) {
                nodes[i] = chunk->values[placeOf(k)];
                found[i] = true;
            }
        }
    }
    // The shared lock is released by now. Two threads may compute the same node, which costs time
    // but not consistency, as the values are equal. If compute throws, none of the nodes computed
    // in this call is stored.
    std::vector<std::int64_t> added;
    std::vector<Values> values;
    for (int i = 0; i < kOrder; ++i) {
        if (found[i])
            continue;
        Values v{};
        compute(nodeDate(first + i), v);
        nodes[i] = v;
        added.push_back(first + i);
        values.push_back(v);
    }
    if (!added.empty())
        store(added, values);
}

DateNodeGrid::Bypass::Bypass() : previous_(bypassed()) {
    bypassed() = true;
}

// Restoring the earlier value, not false, lets an inner Bypass end while an outer one stays in
// force.
DateNodeGrid::Bypass::~Bypass() {
    bypassed() = previous_;
}

bool DateNodeGrid::interpolate(const JulianDay<TT>& date, const Compute& compute, Values& out) {
    if (bypassed())
        return false;
    std::int64_t k = 0;
    double u = 0.0;
    if (!intervalOf(date, k, u))
        return false;
    const std::int64_t first = k - kBefore;
    ThreadWindows& tw = windows();
    ThreadWindows::Slot* slot = nullptr;
    for (auto& s : tw.slots)
        if (s.grid == id_ && s.first == first)
            slot = &s;
    if (!slot) {
        ThreadWindows::Slot& s = tw.slots[tw.next];
        std::array<Values, kOrder> nodes{};
        fillWindow(first, compute, nodes); // may throw: the slot is left as it was
        s.grid = id_;
        s.first = first;
        s.nodes = nodes;
        tw.next = (tw.next + 1) % ThreadWindows::kWindows;
        slot = &s;
    }
    // The Lagrange weights of the kOrder nodes at offsets -kBefore .. kOrder - 1 - kBefore from the
    // interval's first node, at u in [0, 1): one set for all the values.
    std::array<double, kOrder> w{};
    // Weight j is 1 at node j and 0 at the others. At u = 0 only j = kBefore keeps a weight, so a
    // date on a node gets that node's values back.
    for (int j = 0; j < kOrder; ++j) {
        double p = 1.0;
        for (int m = 0; m < kOrder; ++m)
            if (m != j)
                p *= (u - static_cast<double>(m - kBefore)) / static_cast<double>(j - m);
        w[j] = p;
    }
    Values result{};
    for (std::size_t c = 0; c < count_; ++c) {
        double sum = 0.0;
        for (int i = 0; i < kOrder; ++i)
            sum += w[i] * slot->nodes[i][c];
        result[c] = sum;
    }
    out = result;
    return true;
}

std::vector<std::int64_t> DateNodeGrid::missingNodes(const std::vector<JulianDay<TT>>& dates) {
    std::vector<std::int64_t> wanted;
    std::int64_t last = 0;
    bool any = false;
    for (const JulianDay<TT>& date : dates) {
        std::int64_t k = 0;
        double u = 0.0;
        // Only the previous interval is compared, which is enough for dates in order; other
        // repeats go in the sort and unique below.
        if (!intervalOf(date, k, u) || (any && k == last))
            continue;
        for (int i = 0; i < kOrder; ++i)
            wanted.push_back(k - kBefore + i);
        last = k;
        any = true;
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<std::int64_t> missing;
    const std::shared_lock<std::shared_mutex> lock(mutex_);
    for (std::int64_t k : wanted)
        if (!find(k))
            missing.push_back(k);
    return missing;
}

void DateNodeGrid::store(const std::vector<std::int64_t>& nodes, const std::vector<Values>& values) {
    const std::unique_lock<std::shared_mutex> lock(mutex_);
    // The whole table goes at once. Threads keep the copies in their slots, so a window already in
    // use stays valid.
    if (stored_ + nodes.size() > kMaxNodes) {
        chunks_.clear();
        stored_ = 0;
    }
    for (std::size_t i = 0; i < nodes.size() && i < values.size(); ++i) {
        std::unique_ptr<Chunk>& chunk = chunks_[chunkOf(nodes[i])];
        if (!chunk)
            chunk = std::make_unique<Chunk>();
        const std::size_t place = placeOf(nodes[i]);
        // Another thread may have stored the node since it was found missing; counting new nodes
        // only keeps stored_ equal to the number of present flags.
        if (!chunk->present[place]) {
            chunk->values[place] = values[i];
            chunk->present[place] = true;
            ++stored_;
        }
    }
}

void DateNodeGrid::fill(const std::vector<JulianDay<TT>>& dates, const Compute& compute, bool parallel) {
    const std::vector<std::int64_t> missing = missingNodes(dates);
    if (missing.empty())
        return;
    std::vector<Values> values(missing.size());
    // Bytes, not std::vector<bool>, whose packed bits would make threads writing neighbouring
    // entries race.
    std::vector<unsigned char> computed(missing.size(), 0);
    const auto run = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            try {
                compute(nodeDate(missing[i]), values[i]);
                computed[i] = 1;
            } catch (const std::exception&) {
            }
        }
    };
    // 100 missing nodes and 16 threads give min(16, 100 / 8) = 12 blocks, starting at 0, 8, 16, 25
    // and so on. Below 16 nodes there is at most one block, run on the calling thread.
    const std::size_t blocks =
        parallel ? std::min<std::size_t>(execution::getConcurrency(), missing.size() / kMinNodesPerBlock) : 1;
    if (blocks < 2) {
        run(0, missing.size());
    } else {
        std::vector<std::size_t> starts;
        for (std::size_t b = 0; b <= blocks; ++b)
            starts.push_back(missing.size() * b / blocks);
        std::vector<std::size_t> indices;
        for (std::size_t b = 0; b < blocks; ++b)
            indices.push_back(b);
        execution::forBockVector(execution::parallel_policy{}, indices,
                                 [&](std::size_t b) { run(starts[b], starts[b + 1]); });
    }
    std::vector<std::int64_t> nodes;
    std::vector<Values> kept;
    for (std::size_t i = 0; i < missing.size(); ++i)
        if (computed[i]) {
            nodes.push_back(missing[i]);
            kept.push_back(values[i]);
        }
    // The blocks wrote only to their own ranges, so one exclusive lock here, after they end,
    // covers the whole batch.
    store(nodes, kept);
}

// The caller must hold mutex_ for as long as it uses the pointer, since store may clear the
// chunks.
const DateNodeGrid::Values* DateNodeGrid::find(std::int64_t k) const {
    const auto it = chunks_.find(chunkOf(k));
    if (it == chunks_.end())
        return nullptr;
    const std::size_t place = placeOf(k);
    return it->second->present[place] ? &it->second->values[place] : nullptr;
}

} // namespace orvel::internal
