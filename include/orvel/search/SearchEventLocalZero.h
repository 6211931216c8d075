#pragma once
// Zero-crossing event search over a TT date range.
//
// find(kind, t0, t1, step, skip, functions) appends to results every event
// that functions.check reports in [t0, t1]:
// 1. The scan samples the grid t0 + i * step (i = 0, 1, ...; each date formed
//    from t0 and its multiple of step, never by accumulating steps), the last
//    sample being t1 itself; evaluate runs once per sample.
// 2. Per step [tA, tB]: check 2 records (tA, kind, vA) at once; check 1 is
//    refined by findbyDekker (bisection and secant) down to `tolerance` and
//    the last date evaluated is recorded with its value; check 0 with both
//    samples on one side looks for a hidden pair of crossings: central
//    derivatives at both ends (h = step / 100) of opposite signs, the start
//    moving towards zero, then a breadth-first bisection (findbyDichotomy) and
//    a refinement of the bracket it returns.
// 3. skip > 0: events dated less than skip after a refined event are dropped
//    (the grid is kept, so the samples do not depend on the events found).
// 4. With parallelAllowed and a thread budget n >= 2, [t0, t1] is cut by
//    splitRangeJulianDay into at most n sub-ranges, snapped to grid samples,
//    each scanned on a thread of its own. Every step is examined exactly as
//    the sequential scan does and the events are recorded in scan order after
//    the joins, so the events, their dates to the last bit and their order do
//    not depend on the number of threads.
// Inputs: t0, t1 TT dates; step and skip durations in days; tolerance
// (constructor) in days.
// Throws: std::invalid_argument for a step that is zero, negative, infinite
// or NaN; std::runtime_error when a refinement does not end within
// maxDekkerIterations; the callbacks' exceptions unchanged (in parallel, one
// of them after all threads are joined, the events of the other sub-ranges
// recorded); the date checks of the time-scale arithmetic (std::logic_error).
// Method: Dekker (1969) for the refinement.

#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "orvel/engine/execution/ForBlock.h"
#include "orvel/search/SearchEventDiscreteFunction.h"
#include "orvel/search/SplitRangeJulianDay.h"

namespace orvel {

/// Most iterations of one refinement by findbyDekker; a bisection alone
/// narrows a one-day bracket to 1e-15 day in 50.
inline constexpr int maxDekkerIterations = 1000;

/// Most steps of one scan (2^40): beyond, the step is taken as a mistake.
inline constexpr double maxScanSteps = 1099511627776.0;

template <typename Float, typename Kind, typename Value, typename Result, typename Step, typename Time>
class SearchEventLocalZero : public SearchEventDiscreteFunction<Float, Value, Result, Step> {
    using Base = SearchEventDiscreteFunction<Float, Value, Result, Step>;

public:
    using Functions = SearchEventFunctions<Float, Kind, Value, Result, Time>;
    /// start date, end date, start value, end value, derivative at the start,
    /// derivative at the end.
    using Bracket = std::tuple<Time, Time, Value, Value, Float, Float>;

    using Base::Base;

    /// The search of [t0, t1]; events are appended to results (see the file
    /// comment for the parallel rule).
    template <typename StepT>
    void find(Kind kind, Time t0, Time t1, StepT stepIn, StepT skipIn, const Functions& functions) {
        const Step step(stepIn); // converted to days when given in another unit
        const Step skip(skipIn);
        internal::checkSearchDuration("The step", step.data());
        const Grid grid(t0, t1, step.data());
        if (!this->parallelAllowed || execution::getConcurrency() < 2 || grid.steps < 2) {
            scanRecording(kind, grid, 0, grid.steps, skip.data(), functions);
            return;
        }
        std::mutex mutex;
        std::vector<std::pair<std::int64_t, std::vector<Candidate>>> blocks;
        auto flush = [&] {
            std::sort(blocks.begin(), blocks.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            SkipFilter filter(skip.data(), *this);
            for (auto& block : blocks) {
                for (auto& c : block.second) {
                    filter.offer(std::move(c));
                }
            }
        };
        try {
            execution::forBlock(this->policy, t0, t1, splitRangeJulianDay, [&](const Time& a, const Time& b) {
                const std::int64_t first = grid.indexAtOrAfter(a);
                const std::int64_t last = grid.indexAtOrAfter(b);
                std::vector<Candidate> found;
                try {
                    scan(kind, grid, first, last, functions, found);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(mutex);
                    blocks.emplace_back(first, std::move(found));
                    throw;
                }
                std::lock_guard<std::mutex> lock(mutex);
                blocks.emplace_back(first, std::move(found));
            });
        } catch (...) {
            flush();
            throw;
        }
        flush();
    }

    /// The scan of [t0, t1] on the calling thread.
    template <typename StepT>
    void findSequential(Kind kind, Time t0, Time t1, StepT stepIn, StepT skipIn, const Functions& functions) {
        const Step step(stepIn);
        const Step skip(skipIn);
        internal::checkSearchDuration("The step", step.data());
        const Grid grid(t0, t1, step.data());
        scanRecording(kind, grid, 0, grid.steps, skip.data(), functions);
    }

    /// Refines [tA, tB] (values vA, vB, which check reported as enclosing an
    /// event) and records the event through writer; returns the last date
    /// evaluated (the event's date when one was recorded).
    Time findbyDekker(Kind kind, Time tA, Time tB, Value vA, Value vB, const Functions& functions) {
        WriterSink sink{*this};
        return dekker(kind, tA, tB, vA, vB, functions, sink);
    }

    /// Breadth-first bisection of a step whose ends lie on one side and whose
    /// derivatives have opposite signs; records the midpoints check reports
    /// with 2 and returns the code of the last check made (0 when none); on a
    /// non-zero code from a split bracket, that bracket is written to out.
    int findbyDichotomy(Kind kind, Bracket in, Bracket& out, const Functions& functions) {
        WriterSink sink{*this};
        return dichotomy(kind, std::move(in), out, functions, sink);
    }

    /// (f(t + h) - f(t - h)) / (2h) of convertToFloat(evaluate(.)), t - h
    /// evaluated first; in the value's unit per day.
    Float computeDerivative(Time t, Step h, const Functions& functions) const {
        const Float before = functions.convertToFloat(functions.evaluate(addDays(t, -h.data())));
        const Float after = functions.convertToFloat(functions.evaluate(addDays(t, h.data())));
        return (after - before) / (2 * h.data());
    }

private:
    // An event found by a scan, or the mark of a refinement whose event
    // vanished (no result), kept until the skip rule has been applied.
    struct Candidate {
        Time date;
        std::optional<Result> result;
        bool refined;
    };

    struct WriterSink {
        SearchEventLocalZero& search;
        void record(const Time&, Result&& r, bool) { search.writer.push_back(std::move(r)); }
        void mark(const Time&) {}
    };

    struct VectorSink {
        std::vector<Candidate>& out;
        void record(const Time& t, Result&& r, bool refined) { out.push_back({t, std::move(r), refined}); }
        void mark(const Time& t) { out.push_back({t, std::nullopt, true}); }
    };

    // Drops what falls within skip days after a refined event, in scan order.
    class SkipFilter {
    public:
        SkipFilter(double skipDays, SearchEventLocalZero& search) : skip_(skipDays), search_(search) {}
        void offer(Candidate&& c) {
            if (windowEnd_ && c.date < *windowEnd_) {
                return;
            }
            if (c.refined && skip_ > 0) {
                windowEnd_ = addDays(c.date, skip_);
            }
            if (c.result) {
                search_.writer.push_back(std::move(*c.result));
            }
        }

    private:
        double skip_;
        SearchEventLocalZero& search_;
        std::optional<Time> windowEnd_;
    };

    struct FilterSink {
        SkipFilter& filter;
        void record(const Time& t, Result&& r, bool refined) { filter.offer({t, std::move(r), refined}); }
        void mark(const Time& t) { filter.offer({t, std::nullopt, true}); }
    };

    // The sample dates of a scan: t0 + i * step for i < steps, t1 for
    // i = steps (no step when t0 is not before t1).
    struct Grid {
        Time t0;
        Time t1;
        double step;
        std::int64_t steps = 0;

        Grid(Time t0_, Time t1_, double step_) : t0(t0_), t1(t1_), step(step_) {
            if (!(t0 < t1)) {
                return;
            }
            const double estimate = std::ceil((t1 - t0).data() / step);
            if (!(estimate < maxScanSteps)) {
                throw std::invalid_argument(
                    "The step of an event search is too small for its range: more than "
                    "2^40 steps");
            }
            steps = estimate < 1 ? 1 : static_cast<std::int64_t>(estimate);
            while (steps > 1 && !(grid(steps - 1) < t1)) {
                --steps;
            }
            while (grid(steps) < t1) {
                ++steps;
            }
        }
        Time grid(std::int64_t i) const { return i == 0 ? t0 : addDays(t0, static_cast<double>(i) * step); }
        Time sample(std::int64_t i) const { return i >= steps ? t1 : grid(i); }
        // The first sample index whose date is not before t (steps at most).
        std::int64_t indexAtOrAfter(const Time& t) const {
            if (!(t0 < t)) {
                return 0;
            }
            if (!(t < t1)) {
                return steps;
            }
            std::int64_t i = static_cast<std::int64_t>(std::ceil((t - t0).data() / step));
            i = std::min(std::max<std::int64_t>(i, 0), steps);
            while (i > 0 && !(sample(i - 1) < t)) {
                --i;
            }
            while (i < steps && sample(i) < t) {
                ++i;
            }
            return i;
        }
    };

    static Time addDays(const Time& t, double days) { return t + Step(days); }
    static double daysBetween(const Time& later, const Time& earlier) { return (later - earlier).data(); }

    void scanRecording(Kind kind, const Grid& grid, std::int64_t first, std::int64_t last, double skip,
                       const Functions& functions) {
        if (skip > 0) {
            SkipFilter filter(skip, *this);
            FilterSink sink{filter};
            scanInto(kind, grid, first, last, functions, sink);
        } else {
            WriterSink sink{*this};
            scanInto(kind, grid, first, last, functions, sink);
        }
    }

    void scan(Kind kind, const Grid& grid, std::int64_t first, std::int64_t last, const Functions& functions,
              std::vector<Candidate>& out) {
        VectorSink sink{out};
        scanInto(kind, grid, first, last, functions, sink);
    }

    // Steps first .. last - 1 of the grid; the whole empty range of an
    // inverted or undefined [t0, t1] still evaluates t0 once.
    template <class Sink>
    void scanInto(Kind kind, const Grid& grid, std::int64_t first, std::int64_t last,
                  const Functions& functions, Sink& sink) {
        if (first >= last) {
            if (grid.steps == 0) {
                (void)functions.evaluate(grid.t0);
            }
            return;
        }
        const Step h(grid.step / 100);
        Time tA = grid.sample(first);
        Value vA = functions.evaluate(tA);
        std::optional<Float> dA;
        for (std::int64_t i = first; i < last; ++i) {
            const Time tB = grid.sample(i + 1);
            Value vB = functions.evaluate(tB);
            const int c = functions.check(vA, vB);
            if (c == 2) {
                sink.record(tA, functions.convertToResult(tA, kind, vA), false);
            }
            const Float fA = functions.convertToFloat(vA);
            const Float fB = functions.convertToFloat(vB);
            if (c != 0) {
                dA.reset();
                if (c == 1) {
                    const Time x = dekker(kind, tA, tB, vA, vB, functions, sink);
                    sink.mark(x);
                }
            } else if (!(fA * fB > 0)) {
                dA.reset();
            } else {
                const Float derivA = dA ? *dA : computeDerivative(tA, h, functions);
                const Float derivB = computeDerivative(tB, h, functions);
                dA = derivB;
                if (derivA * derivB < 0 && fA * derivA < 0) {
                    Bracket out(tA, tB, vA, vB, derivA, derivB);
                    const int r =
                        dichotomy(kind, Bracket(tA, tB, vA, vB, derivA, derivB), out, functions, sink);
                    if (r == 1) {
                        const Time x = dekker(kind, std::get<0>(out), std::get<1>(out), std::get<2>(out),
                                              std::get<3>(out), functions, sink);
                        sink.mark(x);
                    }
                }
            }
            tA = tB;
            vA = std::move(vB);
        }
    }

    template <class Sink>
    int dichotomy(Kind kind, Bracket in, Bracket& out, const Functions& functions, Sink& sink) {
        std::deque<Bracket> queue;
        queue.push_back(std::move(in));
        int r = 0;
        const double halfTolerance = this->tolerance.data() * 0.5;
        while (!queue.empty()) {
            auto [a, b, va, vb, da, db] = std::move(queue.front());
            queue.pop_front();
            const Time mid = addDays(a, daysBetween(b, a) * 0.5);
            Value vm = functions.evaluate(mid);
            const Float fm = functions.convertToFloat(vm);
            if (functions.convertToFloat(va) * fm > 0) {
                if (daysBetween(mid, a) > halfTolerance) {
                    const Float dm = computeDerivative(mid, Step(daysBetween(b, a) / 100), functions);
                    if (da * dm < 0) {
                        queue.emplace_back(a, mid, va, vm, da, dm);
                    }
                    if (dm * db < 0) {
                        queue.emplace_back(mid, b, vm, vb, dm, db);
                    }
                }
                continue;
            }
            r = functions.check(va, vm);
            if (r != 0) {
                out = Bracket(a, mid, va, vm, Float(0), Float(0));
                return r;
            }
            r = functions.check(vm, vb);
            if (r == 2) {
                sink.record(mid, functions.convertToResult(mid, kind, vm), false);
            } else if (r != 0) {
                out = Bracket(mid, b, vm, vb, Float(0), Float(0));
                return r;
            }
        }
        return r;
    }

    template <class Sink>
    Time dekker(Kind kind, Time lo, Time hi, Value vLo, Value vHi, const Functions& functions, Sink& sink) {
        const Float fLo = functions.convertToFloat(vLo);
        const Float fHi = functions.convertToFloat(vHi);
        const bool loBest = std::fabs(fLo) < std::fabs(fHi); // ties and NaN: the later end
        Time p = loBest ? lo : hi;
        Float fp = loBest ? fLo : fHi;
        Time q = loBest ? hi : lo;
        Float fq = loBest ? fHi : fLo;
        for (int iteration = 0; iteration < maxDekkerIterations; ++iteration) {
            const Time mid = addDays(lo, daysBetween(hi, lo) * 0.5);
            Time x = mid;
            if (fp != fq) {
                const Time s = addDays(p, -(fp / (fp - fq)) * daysBetween(p, q));
                const bool between = mid < p ? (mid <= s && s <= p) : (p <= s && s <= mid);
                if (between && s != lo && s != hi) {
                    x = s;
                }
            }
            Value vx = functions.evaluate(x);
            if (functions.check(vLo, vx) == 1) {
                hi = x;
                vHi = vx;
            } else {
                const int c = functions.check(vx, vHi);
                if (c == 0) {
                    return x;
                }
                if (c == 2) {
                    sink.record(x, functions.convertToResult(x, kind, vx), true);
                    return x;
                }
                lo = x;
                vLo = vx;
            }
            const Float fx = functions.convertToFloat(vx);
            if (std::fabs(fx) <= std::fabs(fp) || std::isnan(fx) || std::isnan(fp)) {
                q = p;
                fq = fp;
                p = x;
                fp = fx;
            } else {
                q = x;
                fq = fx;
            }
            if (!(daysBetween(hi, lo) > this->tolerance.data())) {
                sink.record(x, functions.convertToResult(x, kind, vx), true);
                return x;
            }
        }
        throw std::runtime_error("SearchEventLocalZero: the refinement of an event did not end within " +
                                 std::to_string(maxDekkerIterations) + " iterations");
    }
};

} // namespace orvel
