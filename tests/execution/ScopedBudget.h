#pragma once
// Test helper: sets the process thread budget for one scope.

#include <cstdint>
#include <thread>

#include "orvel/engine/execution/Concurrency.h"

namespace orvel::test {

/// The budget when no loop runs: what static initialisation set.
inline std::int32_t restingBudget() {
    return internal::initialConcurrency(std::thread::hardware_concurrency());
}

/// Moves the budget from its resting value to `wanted` (which may be zero or
/// negative) and back at the end of the scope. Only for tests that run no
/// other loop at the same time.
class ScopedBudget {
public:
    explicit ScopedBudget(std::int32_t wanted) : delta_(static_cast<std::int64_t>(restingBudget()) - wanted) {
        change(delta_);
    }
    ~ScopedBudget() { change(-delta_); }
    ScopedBudget(const ScopedBudget&) = delete;
    ScopedBudget& operator=(const ScopedBudget&) = delete;

private:
    static void change(std::int64_t down) {
        if (down > 0) {
            execution::decreaseConcurrency(static_cast<std::uint64_t>(down));
        } else if (down < 0) {
            execution::increaseConcurrency(static_cast<std::uint64_t>(-down));
        }
    }
    std::int64_t delta_;
};

} // namespace orvel::test
