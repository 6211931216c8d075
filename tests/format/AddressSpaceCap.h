#pragma once
// Runs a piece of code in a child process whose address space is capped, for
// tests that pin memory to a bound (a run-away allocation then fails in the
// child instead of swapping the machine).

#include <sys/resource.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

#include <gtest/gtest.h>

namespace orvel::test {

// The sanitizers reserve terabytes of shadow memory: a cap cannot be set under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceCapWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kAddressSpaceCapWorks = false;
#else
constexpr bool kAddressSpaceCapWorks = true;
#endif
#else
constexpr bool kAddressSpaceCapWorks = true;
#endif

/// Caps the address space of this process at its present size plus extraBytes.
inline void capAddressSpace(std::size_t extraBytes) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * 4096u + extraBytes;
    const rlimit cap{limit, limit};
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        std::_Exit(3);
}

/// Runs work in a forked child capped at its present size plus extraBytes; the
/// test fails when work throws, the cap is hit or the child dies otherwise.
template <class Work> void expectWithinAddressSpace(std::size_t extraBytes, Work work) {
    EXPECT_EXIT(
        {
            capAddressSpace(extraBytes);
            try {
                work();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "exception: %s\n", e.what());
                std::_Exit(2);
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace orvel::test
