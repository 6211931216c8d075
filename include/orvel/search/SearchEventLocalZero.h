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
// 3. skip > 0: after an event refined at x (recorded or vanished), nothing
//    before x + skip is examined: x + skip is evaluated afresh and the scan
//    steps on from there by whole steps, so several events of one step are
//    all found; it ends when x + skip is not before t1. An event recorded
//    with check 2 is not followed by a skip. Every fixedSampleSpacing-th
//    grid sample (and t1) is fixed: a scan off the grid shortens the step
//    that would pass one to end on it, and goes on on the grid from there.
//    Between fixed samples the scan is thus the plain scan from x + skip,
//    and at each of them it meets the grid again whatever the events.
// 4. With parallelAllowed and a thread budget n >= 2, [t0, t1] is cut by
//    splitRangeJulianDay into at most n sub-ranges (and at most
//    (t1 - t0) / minBlock_days of them when minBlock_days is set), snapped
//    to fixed samples, each scanned on a thread of its own. After the joins the
//    events are recorded in scan order; where a skip reaches past the end of
//    a sub-range, the calling thread scans on from x + skip until it meets a
//    fixed sample that the scan of the sub-range holding it also passed
//    through (from there both scans are the same). So the events, their
//    dates to the last bit and their order do not depend on the number of
//    threads. When a sub-range fails, the events found by every sub-range
//    are recorded as each scan found them, without that continuation, and
//    the failure is rethrown.
// 5. quietSpan (optional, set by the caller before find): for a value v
//    evaluated at a date t, a number of days q(v) >= 0 such that over
//    [t - q, t + q] the function has no zero and no jump that check would
//    report (a wrap of an angle that check ignores may lie inside), from a
//    bound on its rate; 0 when no such span is known. quietSpanAfter
//    (optional) gives such days after a date of the scan, from its value
//    and that of the date before (their slope and a bound on the second
//    derivative, or the direction in which the function moves). The caller
//    sets them only with a check that answers 0 for two values of one
//    strict sign. A step of the scan that these spans cover holds no event
//    and no hidden pair: its end is then not evaluated (nor the derivatives
//    of the hidden-pair test), the scan passes over it as above. The steps
//    that can hold an event are evaluated and refined as without them, so
//    the events and their dates are the same to the last bit.
//    quietProbe (optional, with quietSpan) gives such days after a date from
//    a cheaper evaluation whose error it bounds itself. It is asked where the
//    scan would evaluate a date only to start a step (where a scan or a
//    sub-range starts, at a skip's end, and where a step leaves the quiet
//    days): when its days cover that step, the date is passed over
//    unevaluated. The steps that can hold an event still have both ends
//    evaluated, so the events are again the same to the last bit.
// Inputs: t0, t1 TT dates; step and skip durations in days; tolerance
// (constructor) in days.
// Throws: std::invalid_argument for a step that is zero, negative, infinite
// or NaN, or so small for the range that the scan would take more than
// 10^8 steps (the message gives the step and the range; checked before any
// evaluation); std::runtime_error when a refinement does not end within
// maxDekkerIterations; the callbacks' exceptions unchanged (in parallel, one
// of them after all threads are joined, the events of the other sub-ranges
// recorded); the date checks of the time-scale arithmetic (std::logic_error).
// Method: Dekker (1969) for the refinement.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "orvel/engine/execution/ForBlock.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventDiscreteFunction.h"
#include "orvel/search/SplitRangeJulianDay.h"

namespace orvel {

/// Most iterations of one refinement by findbyDekker; a bisection alone
/// narrows a one-day bracket to 1e-15 day in 50.
inline constexpr int maxDekkerIterations = 1000;

/// Grid steps between two fixed samples of the zero-crossing scan: after a
/// skip the scan steps from the skip's end and meets the grid again at the
/// next fixed sample; sub-ranges for threads start at fixed samples.
inline constexpr std::int64_t fixedSampleSpacing = 32;

/// The hidden-pair test takes its central derivatives at a date t from t - h and t + h, h being the
/// step divided by this: the scan evaluates dates up to h before t0 and after t1.
inline constexpr double derivativeStepDivisor = 100.0;

template <typename Float, typename Kind, typename Value, typename Result, typename Step, typename Time>
class SearchEventLocalZero : public SearchEventDiscreteFunction<Float, Value, Result, Step> {
    using Base = SearchEventDiscreteFunction<Float, Value, Result, Step>;

public:
    using Functions = SearchEventFunctions<Float, Kind, Value, Result, Time>;
    /// start date, end date, start value, end value, derivative at the start,
    /// derivative at the end.
    using Bracket = std::tuple<Time, Time, Value, Value, Float, Float>;

    using Base::Base;

    /// See the file comment (5.); empty: every date of the scan is evaluated.
    std::function<double(const Value&)> quietSpan;
    /// Optional, with quietSpan: for the values vP and vE of two consecutive dates of the scan,
    /// d days apart (vP the earlier), the days after the date of vE over which the function has
    /// no zero and check answers 0 (from the slope between them and a bound on the second
    /// derivative, or from the known direction of its motion); d = 0 (and vP = vE) for a date
    /// without an earlier one; 0 for a vE at a zero (that date is itself an event).
    std::function<double(const Value& vP, const Value& vE, double d)> quietSpanAfter;
    /// Optional, with quietSpan: the days after the date over which the function has no zero and
    /// check answers 0, from an evaluation cheaper than `evaluate` whose error the probe itself
    /// allows for; 0 when none can be given (see the file comment).
    std::function<double(const Time&)> quietProbe;
    /// The least length in days of a sub-range of a parallel find (0: none): with quiet spans
    /// most dates cost nothing, and a thread pays only for a range that holds many events.
    double minBlock_days = 0.0;

    /// The search of [t0, t1]; events are appended to results (see the file
    /// comment for the parallel rule).
    template <typename StepT>
    void find(Kind kind, Time t0, Time t1, StepT stepIn, StepT skipIn, const Functions& functions) {
        const Step step(stepIn); // converted to days when given in another unit
        const Step skip(skipIn);
        internal::checkSearchDuration("The step", step.data());
        const Grid grid(t0, t1, step.data());
        // At most as many sub-ranges as minBlock_days allows.
        const double pieces = minBlock_days > 0 ? std::floor((t1 - t0).data() / minBlock_days) : 1e9;
        if (!this->parallelAllowed || execution::getConcurrency() < 2 || grid.steps < 2 || !(pieces >= 2)) {
            scanSequential(kind, grid, skip.data(), functions);
            return;
        }
        const auto split = [pieces](const Time& a, const Time& b, std::uint32_t n) {
            return splitRangeJulianDay(a, b, static_cast<std::uint32_t>(std::min<double>(n, pieces)));
        };
        std::mutex mutex;
        std::vector<Block> blocks;
        try {
            execution::forBlock(this->policy, t0, t1, split, [&](const Time& a, const Time& b) {
                Block block;
                block.first = grid.fixedAtOrAfter(grid.indexAtOrAfter(a));
                block.last = grid.fixedAtOrAfter(grid.indexAtOrAfter(b));
                if (block.first >= block.last) {
                    return; // narrower than a step: nothing of its own to scan
                }
                try {
                    BlockSink sink{block};
                    block.carry = scanSteps(kind, grid, Start{block.first, std::nullopt}, block.last,
                                            skip.data(), functions, sink);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(mutex);
                    blocks.push_back(std::move(block));
                    throw;
                }
                std::lock_guard<std::mutex> lock(mutex);
                blocks.push_back(std::move(block));
            });
        } catch (...) {
            sortBlocks(blocks);
            for (Block& block : blocks) {
                for (auto& event : block.events) {
                    this->writer.push_back(std::move(event.second));
                }
            }
            throw;
        }
        mergeBlocks(kind, grid, skip.data(), functions, blocks);
    }

    /// The scan of [t0, t1] on the calling thread.
    template <typename StepT>
    void findSequential(Kind kind, Time t0, Time t1, StepT stepIn, StepT skipIn, const Functions& functions) {
        const Step step(stepIn);
        const Step skip(skipIn);
        internal::checkSearchDuration("The step", step.data());
        const Grid grid(t0, t1, step.data());
        scanSequential(kind, grid, skip.data(), functions);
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
    // The sample dates of a scan: t0 + i * step for i < steps, t1 for
    // i = steps (no step when t0 is not before t1).
    struct Grid {
        Time t0;
        Time t1;
        double step;
        std::int64_t steps = 0;

        Grid(Time t0_, Time t1_, double step_) : t0(t0_), t1(t1_), step(step_) {
            // A span without finite ends, or too long for a scan, is refused before anything is built.
            internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, step, t0, t1);
            if (!(t0 < t1)) {
                return;
            }
            const double estimate = std::ceil((t1 - t0).data() / step);
            steps = estimate < 1 ? 1 : static_cast<std::int64_t>(estimate);
            while (steps > 1 && !(grid(steps - 1) < t1)) {
                --steps;
            }
            while (grid(steps) < t1) {
                ++steps;
            }
        }
        Time grid(std::int64_t i) const { return i == 0 ? t0 : addDays(t0, static_cast<double>(i) * step); }
        // Every fixedSampleSpacing-th sample, and t1, is one the scan always
        // passes through, whatever the events (see the file comment).
        bool isFixed(std::int64_t i) const { return i % fixedSampleSpacing == 0 || i >= steps; }
        std::int64_t fixedAtOrAfter(std::int64_t i) const {
            const std::int64_t up = (i + fixedSampleSpacing - 1) / fixedSampleSpacing * fixedSampleSpacing;
            return std::min(up, steps);
        }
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

    // Where a scan starts: at grid sample `index`, or at the date `landing`
    // (a skip's end) strictly before sample `index`.
    struct Start {
        std::int64_t index;
        std::optional<Time> landing;
    };

    // What a sub-range's scan found: the grid samples it started a step from
    // (ascending), its events with the last such sample before each, and the
    // skip end that lies past its last sample, if any.
    struct Block {
        std::int64_t first = 0;
        std::int64_t last = 0;
        std::vector<std::int64_t> arrivals;
        std::vector<std::pair<std::int64_t, Result>> events;
        std::optional<Time> carry;
    };

    struct WriterSink {
        SearchEventLocalZero& search;
        void record(Result&& r) { search.writer.push_back(std::move(r)); }
        bool arrive(std::int64_t) { return false; }
    };

    struct BlockSink {
        Block& block;
        void record(Result&& r) {
            block.events.emplace_back(block.arrivals.empty() ? block.first : block.arrivals.back(),
                                      std::move(r));
        }
        bool arrive(std::int64_t i) {
            block.arrivals.push_back(i);
            return false;
        }
    };

    // Records through writer and stops at the first grid sample from which
    // one of the blocks also started a step.
    struct ResyncSink {
        SearchEventLocalZero& search;
        const std::vector<Block>& blocks;
        std::size_t* stoppedIn;
        std::int64_t resumedAt = 0;
        void record(Result&& r) { search.writer.push_back(std::move(r)); }
        bool arrive(std::int64_t i) {
            const auto it = std::upper_bound(blocks.begin(), blocks.end(), i,
                                             [](std::int64_t v, const Block& b) { return v < b.first; });
            if (it == blocks.begin()) {
                return false;
            }
            const Block& b = *(it - 1);
            if (!(i < b.last) || !std::binary_search(b.arrivals.begin(), b.arrivals.end(), i)) {
                return false;
            }
            *stoppedIn = static_cast<std::size_t>((it - 1) - blocks.begin());
            resumedAt = i;
            return true;
        }
    };

    static Time addDays(const Time& t, double days) { return t + Step(days); }

    static void sortBlocks(std::vector<Block>& blocks) {
        std::sort(blocks.begin(), blocks.end(), [](const Block& x, const Block& y) {
            return x.first < y.first || (x.first == y.first && x.last < y.last);
        });
    }
    static double daysBetween(const Time& later, const Time& earlier) { return (later - earlier).data(); }

    void scanSequential(Kind kind, const Grid& grid, double skip, const Functions& functions) {
        if (grid.steps == 0) {
            (void)functions.evaluate(grid.t0); // an inverted or undefined range: t0 only
            return;
        }
        WriterSink sink{*this};
        scanSteps(kind, grid, Start{0, std::nullopt}, grid.steps, skip, functions, sink);
    }

    // Records the blocks' events in scan order; where a block's scan skipped
    // past its end, scans on from the skip end until the scan meets a grid
    // sample that the block holding it started a step from.
    void mergeBlocks(Kind kind, const Grid& grid, double skip, const Functions& functions,
                     std::vector<Block>& blocks) {
        sortBlocks(blocks);
        std::optional<Time> carry;
        std::size_t k = 0;
        while (k < blocks.size()) {
            std::int64_t from = blocks[k].first;
            if (carry) {
                if (!(*carry < grid.t1)) {
                    return; // the skip reaches t1: the scan has ended
                }
                std::size_t stoppedIn = blocks.size();
                ResyncSink sink{*this, blocks, &stoppedIn};
                const std::int64_t i = grid.indexAtOrAfter(*carry);
                const Start start = grid.sample(i) == *carry ? Start{i, std::nullopt} : Start{i, *carry};
                carry = scanSteps(kind, grid, start, grid.steps, skip, functions, sink);
                if (stoppedIn == blocks.size()) {
                    return; // scanned on to t1
                }
                k = stoppedIn;
                from = sink.resumedAt;
            }
            for (auto& event : blocks[k].events) {
                if (event.first >= from) {
                    this->writer.push_back(std::move(event.second));
                }
            }
            carry = blocks[k].carry;
            ++k;
        }
    }

    // Steps from `start` until the fixed sample `last` or until sink.arrive
    // asks to stop at a fixed sample. Returns the end of a skip that lies
    // beyond sample `last` (or at or beyond t1), where this scan stopped.
    template <class Sink>
    std::optional<Time> scanSteps(Kind kind, const Grid& grid, Start start, std::int64_t last, double skip,
                                  const Functions& functions, Sink& sink) {
        const Step h(grid.step / derivativeStepDivisor);
        // On the grid, tA is sample `index`; off it (after a skip), tA is a
        // skip's end and the steps run from it until the fixed sample `fixed`.
        bool onGrid = !start.landing;
        std::int64_t index = start.index;
        std::int64_t fixed = grid.fixedAtOrAfter(start.index);
        Time tA = onGrid ? grid.sample(index) : *start.landing;
        if (onGrid && (index >= last || sink.arrive(index))) {
            return std::nullopt;
        }
        bool haveDA = false; // the derivative at tA, kept from the step before
        Float dA = 0;
        // With quietSpan: the last date of the scan evaluated, tE, its quiet span qE and the days
        // after it that are quiet (`cover`, at least qE); while `passing`, tA lies in them and vA
        // is not evaluated. A scan that starts where the probe covers its first step starts so.
        Quiet quiet(*this);
        bool passing = quiet.probe(tA, addDays(tA, grid.step));
        Value vA = passing ? Value{} : functions.evaluate(tA);
        if (!passing) {
            quiet.anchor(tA, vA, false);
        }
        for (;;) {
            Time tB;
            bool toGrid = true;
            std::int64_t indexB = onGrid ? index + 1 : fixed;
            if (onGrid) {
                tB = grid.sample(indexB);
            } else {
                tB = addDays(tA, grid.step);
                if (tB < grid.sample(fixed)) {
                    toGrid = false;
                } else {
                    tB = grid.sample(fixed); // the step is shortened to end at the fixed sample
                }
            }
            // Ends the step at tB; true when the scan stops at the fixed sample reached.
            const auto stepOn = [&]() {
                tA = tB;
                if (toGrid) {
                    onGrid = true;
                    index = indexB;
                    if (grid.isFixed(index)) {
                        fixed = grid.fixedAtOrAfter(index + 1);
                        return index >= last || sink.arrive(index);
                    }
                }
                return false;
            };
            if (passing && !quiet.covers(tB) && !quiet.probe(tA, tB)) {
                vA = functions.evaluate(tA); // the step leaves the span: from an evaluated start
                quiet.anchor(tA, vA, true);
                passing = false;
            }
            if (quiet.covers(tB)) {
                // [tA, tB] lies in the quiet span of tE: no event, no hidden pair.
                passing = true;
                haveDA = false;
                if (stepOn()) {
                    return std::nullopt;
                }
                if (onGrid) {
                    if (passOver(grid, quiet, last, sink, index, fixed)) {
                        return std::nullopt;
                    }
                    tA = grid.sample(index);
                }
                continue;
            }
            Value vB = functions.evaluate(tB);
            const double qA = quiet.qE;
            quiet.anchor(tB, vB, true);
            const double qB = quiet.qE;
            const int c = functions.check(vA, vB);
            if (c == 2) {
                sink.record(functions.convertToResult(tA, kind, vA));
            }
            const Float fA = functions.convertToFloat(vA);
            const Float fB = functions.convertToFloat(vB);
            std::optional<Time> refined;
            if (c != 0) {
                haveDA = false;
                if (c == 1) {
                    refined = dekker(kind, tA, tB, vA, vB, functions, sink);
                }
            } else if (!(fA * fB > 0)) {
                haveDA = false;
            } else if (qA + qB > daysBetween(tB, tA)) {
                haveDA = false; // the spans of both ends cover the step: no hidden pair
            } else {
                const Float derivA = haveDA ? dA : computeDerivative(tA, h, functions);
                const Float derivB = computeDerivative(tB, h, functions);
                dA = derivB;
                haveDA = true;
                if (derivA * derivB < 0 && fA * derivA < 0) {
                    Bracket out(tA, tB, vA, vB, derivA, derivB);
                    const int r =
                        dichotomy(kind, Bracket(tA, tB, vA, vB, derivA, derivB), out, functions, sink);
                    if (r == 1) {
                        refined = dekker(kind, std::get<0>(out), std::get<1>(out), std::get<2>(out),
                                         std::get<3>(out), functions, sink);
                    }
                }
            }
            // A skip that would not move the scan past the start of this step
            // (a refinement that ended outside its bracket, or a skip below
            // the resolution of the dates) is not taken: the scan must move on.
            const std::optional<Time> end =
                refined && skip > 0 ? std::optional<Time>(addDays(*refined, skip)) : std::nullopt;
            if (end && tA < *end) {
                if (!(*end < grid.t1)) {
                    return end;
                }
                const std::int64_t i = grid.indexAtOrAfter(*end);
                if (i > last) {
                    return end;
                }
                tA = *end;
                haveDA = false;
                onGrid = grid.sample(i) == tA;
                index = i;
                fixed = grid.fixedAtOrAfter(i);
                // Passed over when the probe covers the step from it, evaluated otherwise.
                passing = quiet.probe(tA, addDays(tA, grid.step));
                if (!passing) {
                    vA = functions.evaluate(tA);
                    quiet.anchor(tA, vA, false);
                }
                if (onGrid && grid.isFixed(i) && (i >= last || sink.arrive(i))) {
                    return std::nullopt;
                }
                continue;
            }
            vA = std::move(vB);
            if (stepOn()) {
                return std::nullopt;
            }
        }
    }

    // The quiet days around and after the last date of the scan evaluated (none without
    // quietSpan; a span that is not a positive number counts as none).
    struct Quiet {
        const SearchEventLocalZero& search;
        std::optional<Time> tP, tE;  // the two last dates evaluated or probed, tP earlier
        std::optional<Value> vP, vE; // vE empty for a date probed
        double qE = 0.0;             // the span around tE
        double cover = 0.0;          // the quiet days after tE

        explicit Quiet(const SearchEventLocalZero& s) : search(s) {}
        static double positive(double q) { return q > 0 ? q : 0.0; }
        // A new date evaluated on the scan; `follows`: right after tE (no refinement between).
        void anchor(const Time& t, const Value& v, bool follows) {
            if (!search.quietSpan) {
                return;
            }
            if (follows && tE && vE) {
                tP = tE;
                vP = std::move(vE);
            } else {
                tP.reset();
                vP.reset();
            }
            tE = t;
            vE = v;
            qE = positive(search.quietSpan(v));
            cover = qE;
            if (search.quietSpanAfter) {
                const double after = tP ? search.quietSpanAfter(*vP, v, daysBetween(t, *tP))
                                        : search.quietSpanAfter(v, v, 0.0);
                cover = std::max(cover, positive(after));
            }
        }
        bool covers(const Time& t) const { return tE && daysBetween(t, *tE) < cover; }
        // With quietProbe: true when its days after t cover tB, which then bound the days after
        // t in place of those of the last date evaluated. A date already probed is not asked again.
        bool probe(const Time& t, const Time& tB) {
            if (!search.quietSpan || !search.quietProbe || (tE && !vE && *tE == t)) {
                return false;
            }
            const double days = positive(search.quietProbe(t));
            if (!(daysBetween(tB, t) < days)) {
                return false;
            }
            tP.reset();
            vP.reset();
            tE = t;
            vE.reset();
            qE = 0.0;
            cover = days;
            return true;
        }
    };

    // From grid sample `index`, moves `index` to the last grid sample that the quiet days still
    // cover, reaching the fixed samples on the way as single steps would (`fixed`: the next one
    // after `index`); true when the scan stops at one of them.
    template <class Sink>
    static bool passOver(const Grid& grid, const Quiet& quiet, std::int64_t last, Sink& sink,
                         std::int64_t& index, std::int64_t& fixed) {
        const double reach = std::floor((daysBetween(*quiet.tE, grid.t0) + quiet.cover) / grid.step);
        std::int64_t far = std::min<std::int64_t>(
            grid.steps, std::max<std::int64_t>(index, static_cast<std::int64_t>(std::min(reach, 9e15))));
        while (far > index && !quiet.covers(grid.sample(far))) {
            --far;
        }
        while (far < grid.steps && quiet.covers(grid.sample(far + 1))) {
            ++far;
        }
        for (std::int64_t f = grid.fixedAtOrAfter(index + 1); f <= far; f = grid.fixedAtOrAfter(f + 1)) {
            index = f;
            fixed = grid.fixedAtOrAfter(f + 1);
            if (f >= last || sink.arrive(f)) {
                return true;
            }
        }
        index = far;
        fixed = grid.fixedAtOrAfter(far + 1);
        return false;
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
                    const Float dm =
                        computeDerivative(mid, Step(daysBetween(b, a) / derivativeStepDivisor), functions);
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
                sink.record(functions.convertToResult(mid, kind, vm));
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
                    sink.record(functions.convertToResult(x, kind, vx));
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
                sink.record(functions.convertToResult(x, kind, vx));
                return x;
            }
        }
        throw std::runtime_error("SearchEventLocalZero: the refinement of an event did not end within " +
                                 std::to_string(maxDekkerIterations) + " iterations");
    }
};

} // namespace orvel
