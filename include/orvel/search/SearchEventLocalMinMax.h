#pragma once
// Local minima and maxima of a scalar function of time over a TT date range.
//
// find(kinds, t0, t1, step, functions):
// 1. Samples the grid start + i * step, start = t0 - 3 step, i = 0 .. N - 1,
//    N = trunc((t1 - t0) / step) + 7 (no sample unless t0 < t1), each date
//    formed from start and its multiple of step; evaluated once per date
//    (in blocks of at least 30 dates per thread when parallel).
// 2. For each kind entry (kind, cmp), cmp(a, b) meaning a strictly better
//    than b: every window of three samples a, b, c is examined; b == c starts a
//    refinement of the pair, else cmp(b, c) && cmp(b, a) one of the triple.
// 3. A bracket A-B-C is narrowed by evaluating the middle of its larger half
//    until C - A <= tolerance; the result is (date of B, kind, value of B).
// 4. The results are sorted by date and kept within [t0, t1] (ends kept).
// 5. mayHoldEvent (optional, set by the caller before find): asked with the
//    ends of each bracket (A and C of a triple, the two equal samples of a
//    pair) before it is refined; a bracket it answers false for is neither
//    refined nor reported. The other brackets are refined as without it, so
//    their results are the same to the last bit.
// The results do not depend on the number of threads (up to the order of
// equal dates).
// Throws: std::logic_error for a malformed t0 (before any evaluation);
// std::invalid_argument for a step that is zero, negative, infinite or NaN,
// or a grid of more than 10^8 samples (the message gives the step and the
// range; checked before anything is allocated or evaluated); std::runtime_error when a bracket
// is not narrowed to the tolerance within maxExtremumIterations (a tolerance
// below the resolution of the dates); the callbacks' exceptions (in parallel,
// one of them after the joins; results are then neither sorted nor filtered).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "orvel/engine/execution/ForBlock.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/engine/execution/SplitRangeIterators.h"
#include "orvel/engine/execution/TransformException.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventDiscreteFunction.h"

namespace orvel {

/// Most narrowing steps of one extremum bracket (each removes at least a
/// quarter of its width).
inline constexpr int maxExtremumIterations = 400;

template <typename Kind, typename Value, typename Step>
class SearchEventLocalMinMax
    : public SearchEventDiscreteFunction<double, Value, std::tuple<JulianDay<TT>, Kind, Value>, Step> {
    using Base = SearchEventDiscreteFunction<double, Value, std::tuple<JulianDay<TT>, Kind, Value>, Step>;

public:
    using Time = JulianDay<TT>;
    using Result = std::tuple<Time, Kind, Value>;
    using Functions = SearchEventFunctions<double, Kind, Value, Result, Time>;
    using Comparator = std::function<bool(double, double)>;
    using KindEntry = std::tuple<Kind, Comparator>;
    using Sample = std::tuple<Time, Value>;
    using SampleIterator = typename std::vector<Sample>::const_iterator;

    using Base::Base;

    /// Whether a bracket between two dates can hold a result the caller wants (see 5 above).
    std::function<bool(const Time&, const Time&)> mayHoldEvent;

    void find(const std::vector<KindEntry>& kinds, Time t0, Time t1, Step step, const Functions& functions) {
        ensureWellFormated(t0.data());
        internal::checkSearchDuration("The step", step.data());
        const std::vector<Sample> samples = computeInitialValues(t0, t1, step, functions);
        if (samples.empty()) {
            return;
        }
        const auto one = [&](const KindEntry& entry) { findWithInitialValues(entry, samples, functions); };
        if (this->parallelAllowed) {
            execution::for_eachException(this->policy, kinds.begin(), kinds.end(), one);
        } else {
            for (const auto& entry : kinds) {
                one(entry);
            }
        }
        this->sortResult();
        this->removeOutsideRange(t0, t1);
    }

    std::vector<Sample> computeInitialValues(Time t0, Time t1, Step step, const Functions& functions) const {
        // A span without finite ends, or too long for a scan, is refused before anything is built.
        internal::checkSearchSpan(internal::SearchScan::Extremum, step.data(), t0, t1);
        if (!(t0 < t1)) {
            return {};
        }
        const double count = std::trunc((t1 - t0).data() / step.data()) + 7;
        const auto n = static_cast<std::size_t>(count);
        const Time start = t0 + Step(-3 * step.data());
        // The dates are written first and each sample is then evaluated in
        // place: one array of samples, no copies of the dates or the values.
        std::vector<Sample> samples(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::get<0>(samples[i]) = i == 0 ? start : start + Step(static_cast<double>(i) * step.data());
        }
        const auto evaluateSample = [&functions](const Sample& s) {
            return Sample(std::get<0>(s), functions.evaluate(std::get<0>(s)));
        };
        if (this->parallelAllowed) {
            execution::transformException(this->policy, samples.begin(), samples.end(), samples.begin(),
                                          evaluateSample);
        } else {
            std::transform(samples.begin(), samples.end(), samples.begin(), evaluateSample);
        }
        return samples;
    }

    void findWithInitialValues(const KindEntry& entry, const std::vector<Sample>& samples,
                               const Functions& functions) {
        if (samples.size() < 3) {
            return;
        }
        const SampleIterator first = samples.begin() + 2;
        const SampleIterator last = samples.end();
        if (this->parallelAllowed) {
            execution::forBlock(this->policy, first, last, execution::splitRangeIterators<SampleIterator>,
                                [&](const SampleIterator& a, const SampleIterator& b) {
                                    findOnInterval(entry, a, b, functions);
                                });
        } else {
            findOnInterval(entry, first, last, functions);
        }
    }

    /// The windows ending at each sample of [first, last); two samples must
    /// exist before first.
    void findOnInterval(const KindEntry& entry, SampleIterator first, SampleIterator last,
                        const Functions& functions) {
        const Comparator& cmp = std::get<1>(entry);
        for (SampleIterator it = first; it != last; ++it) {
            const double a = functions.convertToFloat(std::get<1>(*(it - 2)));
            const double b = functions.convertToFloat(std::get<1>(*(it - 1)));
            const double c = functions.convertToFloat(std::get<1>(*it));
            if (b == c) {
                if (!mayHoldEvent || mayHoldEvent(std::get<0>(*(it - 1)), std::get<0>(*it)))
                    refine(entry, *(it - 1), *it, functions);
            } else if (cmp(b, c) && cmp(b, a)) {
                if (!mayHoldEvent || mayHoldEvent(std::get<0>(*(it - 2)), std::get<0>(*it)))
                    refineWithMidPoint(entry, *(it - 2), *(it - 1), *it, functions);
            }
        }
    }

    /// Evaluates the midpoint of s1 and s2 (s1 earlier), then narrows s1, the
    /// midpoint, s2.
    void refine(const KindEntry& entry, const Sample& s1, const Sample& s2, const Functions& functions) {
        const Time& t1 = std::get<0>(s1);
        const Time mid = t1 + Step((std::get<0>(s2) - t1).data() / 2);
        refineWithMidPoint(entry, s1, Sample(mid, functions.evaluate(mid)), s2, functions);
    }

    /// Narrows the bracket A-B-C (date order, B the best) and appends one
    /// result.
    void refineWithMidPoint(const KindEntry& entry, Sample A, Sample B, Sample C,
                            const Functions& functions) {
        const Comparator& cmp = std::get<1>(entry);
        for (int iteration = 0; iteration < maxExtremumIterations; ++iteration) {
            const Time& tA = std::get<0>(A);
            const Time& tB = std::get<0>(B);
            const Time& tC = std::get<0>(C);
            if (!((tC - tA).data() > this->tolerance.data())) {
                this->writer.push_back(Result(tB, std::get<0>(entry), std::get<1>(B)));
                return;
            }
            const double dl = (tB - tA).data();
            const double dr = (tC - tB).data();
            const Time x = dl > dr ? tA + Step(dl / 2) : tB + Step(dr / 2);
            Sample X(x, functions.evaluate(x));
            const bool xFirst = x < tB;
            Sample P = xFirst ? X : B;
            Sample Q = xFirst ? B : X;
            const double p = functions.convertToFloat(std::get<1>(P));
            const double q = functions.convertToFloat(std::get<1>(Q));
            const double r = functions.convertToFloat(std::get<1>(C));
            if (p == q) {
                refine(entry, P, Q, functions);
                return;
            }
            if (cmp(p, q) && cmp(p, r)) {
                B = std::move(P);
                C = std::move(Q);
            } else {
                A = std::move(P);
                B = std::move(Q);
            }
        }
        throw std::runtime_error(
            "SearchEventLocalMinMax: a bracket was not narrowed to the tolerance within " +
            std::to_string(maxExtremumIterations) + " iterations");
    }
};

} // namespace orvel
