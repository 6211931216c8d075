// Fuzz target of the parser of original-format DE/INPOP files: every input
// must parse or fail with std::runtime_error, and every series of a parsed
// file must evaluate over its span without reading outside its records.
#include "../ephemfile_daf/EvaluateSegments.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel::ephemfile::internal;
    const Bytes bytes(data, data + size);
    try {
        const ParsedFile file = parseJplFile(bytes, "fuzz-input");
        evaluateAll(file.positions, {0.0, 0.3, 0.5, 1.0});
        evaluateAll(file.orientations, {0.0, 0.3, 0.5, 1.0});
    } catch (const std::runtime_error&) {
    }
    return 0;
}
