// Fuzz target of the parser of original-format DE/INPOP files: every input
// must parse or fail with std::runtime_error, and every series of a parsed
// file must evaluate over its span without reading outside its records.
#include "../../src/ephemfile/ParsedFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel::ephemfile::internal;
    const Bytes bytes(data, data + size);
    try {
        const ParsedFile file = parseJplFile(bytes, "fuzz-input");
        for (const auto* list : {&file.positions, &file.orientations})
            for (const SegmentPtr& s : *list)
                for (double f : {0.0, 0.3, 0.5, 1.0}) {
                    const double sec = s->startSec() + f * (s->endSec() - s->startSec());
                    const Epoch t = Epoch::fromJulianDay(2451545.0, sec / 86400.0);
                    if (!s->covers(t))
                        continue;
                    double out[6];
                    try {
                        s->evaluate(t, f != 0.5, out);
                    } catch (const std::runtime_error&) {
                    }
                }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
