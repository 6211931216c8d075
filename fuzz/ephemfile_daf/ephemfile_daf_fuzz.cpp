// Fuzz target of the ephemeris-file parsers reached by the kind detection
// (SPICE DAF kernels first, also text kernels and DE/INPOP files): every
// input must parse or fail with std::runtime_error, and every segment of a
// parsed file must evaluate over its whole span without reading outside its
// data.
#include "../../src/ephemfile/ParsedFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

void evaluateAll(const std::vector<orvel::ephemfile::internal::SegmentPtr>& segments) {
    using orvel::ephemfile::internal::Epoch;
    for (const auto& s : segments) {
        const double span = s->endSec() - s->startSec();
        for (double f : {0.0, 0.25, 0.5, 0.999, 1.0}) {
            const double sec = s->startSec() + f * span;
            const Epoch t = Epoch::fromJulianDay(2451545.0, sec / 86400.0);
            if (!s->covers(t))
                continue;
            double out[6];
            try {
                s->evaluate(t, f != 0.5, out);
            } catch (const std::runtime_error&) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvel::ephemfile::internal::Bytes bytes(data, data + size);
    try {
        const auto file = orvel::ephemfile::internal::parseEphemerisFile(bytes, "fuzz-input");
        evaluateAll(file.positions);
        evaluateAll(file.orientations);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
