// Fuzz target of the ephemeris-file parsers reached by the kind detection
// (SPICE DAF kernels first, also text kernels and DE/INPOP files): every
// input must parse or fail with std::runtime_error, and every segment of a
// parsed file must evaluate over its whole span without reading outside its
// data.
#include "EvaluateSegments.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel::ephemfile::internal;
    const Bytes bytes(data, data + size);
    try {
        const auto file = parseEphemerisFile(bytes, "fuzz-input");
        evaluateAll(file.positions, {0.0, 0.25, 0.5, 0.999, 1.0});
        evaluateAll(file.orientations, {0.0, 0.25, 0.5, 0.999, 1.0});
    } catch (const std::runtime_error&) {
    }
    return 0;
}
