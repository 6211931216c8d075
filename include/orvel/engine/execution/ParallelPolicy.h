#pragma once
// The tag that every parallel loop form takes first.

namespace orvel::execution {

/// Empty tag naming the block-parallel forms; it carries no state. Whether a
/// loop may run in parallel at all is decided by its caller (the engine's
/// parallelAllowed flag, or a search object's copy of it) before it chooses
/// a parallel form.
struct parallel_policy {};

} // namespace orvel::execution
