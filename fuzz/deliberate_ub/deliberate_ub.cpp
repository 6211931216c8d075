// A fuzz target with undefined behaviour on purpose, built only in the fuzz
// tree: every input but the empty one overflows a signed int in
// overflowingSum, which is compiled as the library's code is. CI runs
// scripts/fuzz.sh on it and requires the run to fail, so that a build in which
// UndefinedBehaviorSanitizer only prints its report and goes on is noticed.
// The file is not named *_fuzz.cpp: no corpus replay and no fuzzing run of
// every target takes it.

#include <cstddef>
#include <cstdint>

int overflowingSum(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    volatile int sink = overflowingSum(data, size);
    (void)sink;
    return 0;
}
