#pragma once
// Test helper: records on which thread each work item ran, to recover the
// blocks a parallel loop made.

#include <cstddef>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace orvel::test {

class Recorder {
public:
    explicit Recorder(std::size_t items) : threads_(items) {}

    /// Notes that item i runs on the current thread.
    void record(std::size_t i) {
        std::lock_guard<std::mutex> lock(mutex_);
        threads_.at(i) = std::this_thread::get_id();
        ++calls_;
    }

    /// Lengths of the runs of consecutive items done by one thread.
    std::vector<std::size_t> blockLengths() const {
        std::vector<std::size_t> lengths;
        for (std::size_t i = 0; i < threads_.size(); ++i) {
            if (i == 0 || threads_[i] != threads_[i - 1]) {
                lengths.push_back(0);
            }
            ++lengths.back();
        }
        return lengths;
    }

    /// Number of distinct threads used, and whether the calling thread was one.
    std::size_t threadCount() const {
        std::map<std::thread::id, int> seen;
        for (const auto& id : threads_) {
            seen[id] = 0;
        }
        return seen.size();
    }
    bool ranOn(std::thread::id id) const {
        for (const auto& t : threads_) {
            if (t == id) {
                return true;
            }
        }
        return false;
    }
    bool allOn(std::thread::id id) const {
        for (const auto& t : threads_) {
            if (t != id) {
                return false;
            }
        }
        return true;
    }
    std::size_t calls() const { return calls_; }

private:
    std::mutex mutex_;
    std::vector<std::thread::id> threads_;
    std::size_t calls_ = 0;
};

} // namespace orvel::test
