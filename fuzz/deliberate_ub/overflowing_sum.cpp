// The undefined behaviour of the fuzz target deliberate_ub, in an archive
// built with the library's own options.

#include <cstddef>
#include <cstdint>
#include <limits>

// The largest int plus the first byte of the input: a signed overflow for any
// byte but 0; 0 for an empty input.
int overflowingSum(const std::uint8_t* data, std::size_t size) {
    const int largest = std::numeric_limits<int>::max();
    return size > 0 ? largest + data[0] : 0;
}
