#pragma once
// Segment: one stored series of one body (position, Euler angles or a time
// difference) over a span of TDB, whatever file kind it comes from.

#include "Chebyshev.h"
#include "Epoch.h"

#include <memory>
#include <string>

namespace orvel::ephemfile::internal {

class Segment {
public:
    /// target relative to centre (for orientation: the frame class id and
    /// centre -1), axes of frame, covering [startSec, endSec] seconds of TDB
    /// from J2000, ends included. file names the file in messages.
    Segment(int target, int centre, int frame, double startSec, double endSec,
            std::shared_ptr<const std::string> file)
        : target_(target), centre_(centre), frame_(frame), startSec_(startSec), endSec_(endSec),
          file_(std::move(file)) {}
    virtual ~Segment() = default;

    int target() const { return target_; }
    int centre() const { return centre_; }
    int frame() const { return frame_; }
    double startSec() const { return startSec_; }
    double endSec() const { return endSec_; }
    const std::string& file() const { return *file_; }

    bool covers(const Epoch& t) const {
        return t.secondsSince(startSec_) >= 0.0 && t.secondsSince(endSec_) <= 0.0;
    }

    /// Fills out[0..2] with the three components (km, rad or s) and, when
    /// withRate, out[3..5] with their rates per second. The date must be
    /// covered. basis is the caller's scratch basis: a Chebyshev segment
    /// prepares it for its record (ChebyshevBasis::prepare), so that the
    /// segments of one chain at one date build a shared basis once. Throws
    /// std::runtime_error when the data cannot answer (a segment type the
    /// reader does not evaluate, a date outside the records).
    virtual void evaluate(const Epoch& t, bool withRate, double* out, ChebyshevBasis& basis) const = 0;

private:
    int target_;
    int centre_;
    int frame_;
    double startSec_;
    double endSec_;
    std::shared_ptr<const std::string> file_;
};

using SegmentPtr = std::shared_ptr<const Segment>;

} // namespace orvel::ephemfile::internal
