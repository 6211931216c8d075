#pragma once
// The result holder shared by the zero-crossing and the extremum searches.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/engine/execution/ConcurrentWriter.h"
#include "orvel/engine/execution/ParallelPolicy.h"
#include "orvel/search/SearchEventFunctions.h"
#include "orvel/timescale/JulianDay.h"

namespace orvel {

template <class S> struct SearchResultDate<JulianDay<S>> {
    static JulianDay<S> get(const JulianDay<S>& r) { return r; }
};

namespace internal {

/// Throws std::invalid_argument "<what> of an event search should be a
/// strictly positive number of days, not <value>" unless 0 < days < inf.
void checkSearchDuration(const char* what, double days);

} // namespace internal

/// results: the events, in the order recorded (appended through writer, under
/// its mutex); policy and parallelAllowed: the engine's permission to run in
/// parallel, copied when the search is built; tolerance: the bracket width in
/// days at which a refinement stops.
/// Throws std::invalid_argument for a tolerance that is zero, negative,
/// infinite or NaN (a refinement would never end).
template <typename Float, typename Value, typename Result, typename Step> class SearchEventDiscreteFunction {
public:
    explicit SearchEventDiscreteFunction(const Step& tolerance_, bool parallelAllowed_ = false)
        : writer(results), parallelAllowed(parallelAllowed_), tolerance(tolerance_) {
        internal::checkSearchDuration("The tolerance", tolerance.data());
    }
    SearchEventDiscreteFunction(const SearchEventDiscreteFunction&) = delete;
    SearchEventDiscreteFunction& operator=(const SearchEventDiscreteFunction&) = delete;

    std::vector<Result> results;
    execution::ConcurrentWriter<std::vector<Result>> writer;
    execution::parallel_policy policy;
    bool parallelAllowed;
    Step tolerance;

    /// Sorts results by date (whole day, then fraction); equal dates keep no
    /// defined order.
    void sortResult() {
        std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) {
            return SearchResultDate<Result>::get(a) < SearchResultDate<Result>::get(b);
        });
    }

    /// Erases the results dated before t0 or after t1 (both ends kept),
    /// keeping the order of the others.
    void removeOutsideRange(const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
        results.erase(std::remove_if(results.begin(), results.end(),
                                     [&](const Result& r) {
                                         const auto t = SearchResultDate<Result>::get(r);
                                         return t < t0 || t1 < t;
                                     }),
                      results.end());
    }
};

} // namespace orvel
