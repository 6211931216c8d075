#pragma once
// The part the ephemeris-file fuzz targets share: every segment of a parsed
// file is evaluated at fractions of its span, with and without rates; a
// segment may refuse a date with std::runtime_error, nothing else.

#include "../../src/ephemfile/ParsedFile.h"

#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace orvel::ephemfile::internal {

inline void evaluateAll(const std::vector<SegmentPtr>& segments, std::initializer_list<double> fractions) {
    for (const SegmentPtr& s : segments) {
        const double span = s->endSec() - s->startSec();
        for (double f : fractions) {
            const double sec = s->startSec() + f * span;
            const Epoch t = Epoch::fromJulianDay(2451545.0, sec / 86400.0);
            if (!s->covers(t))
                continue;
            double out[6];
            ChebyshevBasis basis;
            try {
                s->evaluate(t, f != 0.5, out, basis);
            } catch (const std::runtime_error&) {
            }
        }
    }
}

} // namespace orvel::ephemfile::internal
