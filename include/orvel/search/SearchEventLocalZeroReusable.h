#pragma once
// The zero-crossing search with the values of its function of time kept in
// a cache keyed by date, for pairs of searches over the same dates.

#include <map>

#include "orvel/search/SearchEventLocalZero.h"

namespace orvel {

/// Both find forms below scan sequentially on the calling thread (whatever
/// parallelAllowed), with a skip of zero days, every date they evaluate
/// going through a wrapper of functions.evaluate; the other callbacks are
/// passed on unchanged and events are recorded as by SearchEventLocalZero.
/// A cache is valid only for the evaluate that filled it (and what that
/// depends on). It has no lock: one cache serves one search at a time.
/// Dates with a non-finite part are evaluated but never cached (they cannot
/// be ordered).
template <typename Float, typename Kind, typename Value, typename Result, typename Step, typename Time>
class SearchEventLocalZeroReusable : public SearchEventLocalZero<Float, Kind, Value, Result, Step, Time> {
    using Base = SearchEventLocalZero<Float, Kind, Value, Result, Step, Time>;

public:
    using typename Base::Functions;
    /// Exact order of the two parts (whole day, then fraction); no tolerance.
    using Cache = std::map<Time, Value>;

    using Base::Base;
    using Base::find;

    /// The recording search: evaluate is always called; a date not yet in the
    /// new cache is added with its value (a date evaluated twice keeps its
    /// first value). Returns the cache of every date evaluated.
    template <typename StepT>
    Cache find(Kind kind, Time t0, Time t1, StepT step, const Functions& functions) {
        Cache cache;
        const typename Functions::EvaluateFunction recording = [&cache, &functions](Time t) {
            Value v = functions.evaluate(t);
            if (t.isFinite() && t.date1() - t.date1() == 0.0) {
                cache.emplace(t, v);
            }
            return v;
        };
        const Functions wrapped(recording, functions.convertToResult, functions.convertToFloat,
                                functions.check);
        this->findSequential(kind, t0, t1, step, StepT(0.0), wrapped);
        return cache;
    }

    /// The memoising search over the caller's cache: a cached date returns a
    /// copy of its value without calling evaluate; a new date is evaluated
    /// and added.
    template <typename StepT>
    void find(Kind kind, Time t0, Time t1, StepT step, const Functions& functions, Cache& cache) {
        const typename Functions::EvaluateFunction memoising = [&cache, &functions](Time t) {
            const bool cacheable = t.isFinite() && t.date1() - t.date1() == 0.0;
            if (cacheable) {
                const auto it = cache.find(t);
                if (it != cache.end()) {
                    return it->second;
                }
            }
            Value v = functions.evaluate(t);
            if (cacheable) {
                cache.emplace(t, v);
            }
            return v;
        };
        const Functions wrapped(memoising, functions.convertToResult, functions.convertToFloat,
                                functions.check);
        this->findSequential(kind, t0, t1, step, StepT(0.0), wrapped);
    }
};

} // namespace orvel
