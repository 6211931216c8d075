#pragma once
// Appending to one shared container from the threads of a parallel loop.

#include <mutex>
#include <utility>

namespace orvel::execution {

/// A non-owning handle on a container (a std::vector) and a mutex; the
/// threads of one loop append their findings through push_back. The order
/// of elements appended by different threads is not defined: callers that
/// need an order sort the container after the loop. The container outlives
/// the writer; the writer is neither copied nor moved.
template <class C> class ConcurrentWriter {
public:
    explicit ConcurrentWriter(C& container) : container_(&container) {}
    ConcurrentWriter(const ConcurrentWriter&) = delete;
    ConcurrentWriter& operator=(const ConcurrentWriter&) = delete;

    /// Appends `value` by move at the end of the container, holding the
    /// mutex for this append only (released also when the append throws).
    /// A failure to lock throws std::system_error with the platform's code;
    /// the element is then not appended.
    void push_back(typename C::value_type&& value) {
        std::lock_guard<std::mutex> lock(mutex_);
        container_->push_back(std::move(value));
    }

private:
    C* container_;
    std::mutex mutex_;
};

} // namespace orvel::execution
