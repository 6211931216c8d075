#pragma once
// BoundError: a request refused because it passes one of the library's bounds
// on what one computation may hold or take.
//
// The bounds keep a mistyped range or step from exhausting memory or running
// for days: the cells of a table computed whole, the dates of a sequence, the
// samples of a search or of a sampled curve. Such a refusal is no failure of
// the library: the caller may tell it apart and ask for a larger step or a
// shorter range. The refusal keeps the standard kind its message always had
// (std::runtime_error for cells and dates, std::invalid_argument for samples)
// and carries, beside the message, which bound it is, the bound and the count
// requested, so that a caller can word it in its own language.
//
// A caller catches the standard kind as before, or any of them as
// `const BoundExceeded&` (dynamic_cast from std::exception works as well).

#include <stdexcept>
#include <string>

namespace orvel {

/// What every refusal by a bound carries.
class BoundExceeded {
public:
    enum class Bound {
        TableCells,    ///< the cells of a table computed whole (rows times columns)
        SequenceDates, ///< the dates of a sequence or of a set of date texts
        Samples,       ///< the samples of a search, the points of a sampled curve
    };

    BoundExceeded(Bound bound, double limit, double requested) noexcept
        : bound_(bound), limit_(limit), requested_(requested) {}
    BoundExceeded(const BoundExceeded&) = default;
    BoundExceeded& operator=(const BoundExceeded&) = default;
    virtual ~BoundExceeded() = default;

    Bound bound() const noexcept { return bound_; }
    /// The most the bound allows.
    double limit() const noexcept { return limit_; }
    /// What the request would have needed (more than limit()).
    double requested() const noexcept { return requested_; }

private:
    Bound bound_;
    double limit_;
    double requested_;
};

/// The refusal itself, of the standard kind Standard (std::runtime_error or std::invalid_argument).
template <class Standard> class BoundError : public Standard, public BoundExceeded {
public:
    BoundError(Bound bound, double limit, double requested, const std::string& message)
        : Standard(message), BoundExceeded(bound, limit, requested) {}
};

using BoundRuntimeError = BoundError<std::runtime_error>;
using BoundInvalidArgument = BoundError<std::invalid_argument>;

} // namespace orvel
