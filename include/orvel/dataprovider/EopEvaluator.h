#pragma once
// EopEvaluator: the Earth-orientation records as the UT1-TT models read them.
//
// Record i is dated at 0h UTC of its day; the evaluator holds three parallel
// vectors derived from it with the TAI-UTC model: the TT date, the UT1 date
// (TT date + (UT1-TT) / 86400 days) and UT1-TT in seconds
// ((UT1-UTC) - (TAI-UTC + 32.184 s)). The interpolation over them uses a
// window of p records (p = the interpolation's number of points).

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvel/dataprovider/EOPColumn.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class EopEvaluator {
public:
    using Seconds = ScalarQuantity<double, Second>;
    using Arcseconds = ScalarQuantity<double, Arcsecond>;

    /// What an interpolation gives outside the table: 0, or the first value
    /// before the first record and the last after the last (or for NaN).
    enum Outside : int { Zero = 0, EdgeValue = 1 };

    virtual ~EopEvaluator() = default;

    /// The record dates in TT, ascending.
    virtual const std::vector<JulianDay<TT>>& getDatesTT() const = 0;
    /// The same records dated in UT1.
    virtual const std::vector<JulianDay<UT1>>& getDatesUT1() const = 0;
    /// UT1-TT of each record, seconds.
    virtual const std::vector<Seconds>& getUT1mTT() const = 0;

    /// (first, last) record indices whose interpolation window is centred:
    /// with n records and p points, (p / 2, n - p / 2 - 1) when an
    /// interpolation exists and n >= max(p, 2); otherwise (0, n). Never throws.
    virtual std::pair<std::size_t, std::size_t> getFirstLastCenteredPoint() const = 0;

    /// The UT1 date of the last centred record; empty without records. Throws
    /// std::out_of_range when records exist but fewer than max(p, 2), or
    /// without an interpolation.
    virtual std::optional<JulianDay<UT1>> getLastDateUT1() const = 0;

    /// The value at `date` over (dates, values): with outside = 1, a date
    /// before the first record gives the first value, after the last (or NaN)
    /// the last value; inside, ends included, the interpolation over the
    /// window of p records around `date`. Throws std::runtime_error when
    /// there are fewer records than p.
    virtual Seconds interpolate(const std::vector<JulianDay<TT>>& dates, const std::vector<Seconds>& values,
                                const JulianDay<TT>& date, int outside) const = 0;
    virtual Seconds interpolate(const std::vector<JulianDay<UT1>>& dates, const std::vector<Seconds>& values,
                                const JulianDay<UT1>& date, int outside) const = 0;

    /// The angle columns (x 4, y 5, dX 8, dY 9, arcseconds) at a TT date, one
    /// value per column in their order, replacing the content of out; 0
    /// outside the table. Another column throws std::logic_error "The
    /// interpolated data of the EOP ephemerids can't be converted to an
    /// angle" before anything is computed. Returns out.
    template <class S>
    std::vector<Arcseconds>& interpolate(JulianDay<S> date, const std::vector<EOPColumn>& columns,
                                         std::vector<Arcseconds>& out) const {
        static_assert(std::is_same_v<S, TT>, "the EOP angles are interpolated at TT dates");
        interpolateAngles(date, columns, out);
        return out;
    }

    /// The work of interpolate<TT>; an evaluator without angle columns
    /// answers std::logic_error.
    virtual void interpolateAngles(const JulianDay<TT>& /*date*/, const std::vector<EOPColumn>& /*columns*/,
                                   std::vector<Arcseconds>& /*out*/) const {
        throw std::logic_error("This EOP evaluator holds no angle columns");
    }

protected:
    EopEvaluator() = default;
    EopEvaluator(const EopEvaluator&) = default;
    EopEvaluator& operator=(const EopEvaluator&) = default;
};

} // namespace orvel
