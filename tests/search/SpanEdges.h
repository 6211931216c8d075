#pragma once
// Spans whose start or end lies from 30 s to 3 days on either side of an
// event: a search over such a span must give exactly the events of a wide
// span that lie inside it, whatever the scan grid the span's ends set (a scan
// that examines its samples in brackets can miss an event whose nearest
// sample lies beyond an end); and spans that no search can take.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "orvel/timescale/JulianDay.h"
#include "search/AddressSpaceCap.h"

namespace orvel::test {

/// One event of a search: its TT date and its kind (0 for a search of one kind).
struct EdgeEvent {
    JulianDay<TT> date;
    int kind;
};

/// The events of a search over a TT span [t0, t1], in date order.
using EdgeSearch = std::function<std::vector<EdgeEvent>(const JulianDay<TT>&, const JulianDay<TT>&)>;

/// The distances of a moving end from an event, in days: 30 s to 3 days, with the ones near half a
/// scan step of 3.5 days.
inline const std::vector<double>& edgeOffsets_days() {
    static const std::vector<double> offsets{30.0 / 86400.0, 1.0 / 24.0, 0.25, 1.0, 1.5, 1.75, 2.0, 3.0};
    return offsets;
}

inline JulianDay<TT> shiftedDays(const JulianDay<TT>& t, double days) {
    return t + ScalarQuantity<double, Day>(days);
}

/// The decade of the edge tests, TT 2001-01-01 to 2011-01-01.
inline const JulianDay<TT> kEdgeDecadeStart(2451910.5, 0.0);
inline const JulianDay<TT> kEdgeDecadeEnd(2455562.5, 0.0);

/// For each event of the decade (every `eventStride`-th), spans from the event +/- each offset to
/// `reach_days` after it (the start moving) and from `reach_days` before it to the event +/- each offset
/// (the end moving): each gives the events of a wide span (the decade and reach_days + 4 days on both
/// sides) inside it, the same kinds, the dates within `tolerance_s`. The wide span is searched by
/// `reference` when one is given (the literal path of the same search), by `search` otherwise.
inline void expectSameEventsNearSpanEdges(const EdgeSearch& search, double reach_days, double tolerance_s,
                                          const std::string& what, std::size_t eventStride = 1,
                                          const EdgeSearch& reference = {}) {
    const JulianDay<TT>& first = kEdgeDecadeStart;
    const JulianDay<TT>& last = kEdgeDecadeEnd;
    const std::vector<EdgeEvent> wide = (reference ? reference : search)(
        shiftedDays(first, -reach_days - 4.0), shiftedDays(last, reach_days + 4.0));
    std::size_t events = 0;
    std::size_t spans = 0;
    std::size_t failures = 0;
    for (std::size_t e = 0; e < wide.size(); e += eventStride) {
        const JulianDay<TT>& at = wide[e].date;
        if (at < first || last < at)
            continue;
        ++events;
        for (const double offset : edgeOffsets_days()) {
            for (const double side : {-1.0, 1.0}) {
                for (const bool startMoves : {true, false}) {
                    const JulianDay<TT> t0 =
                        startMoves ? shiftedDays(at, side * offset) : shiftedDays(at, -reach_days);
                    const JulianDay<TT> t1 =
                        startMoves ? shiftedDays(at, reach_days) : shiftedDays(at, side * offset);
                    std::vector<EdgeEvent> wanted;
                    for (const EdgeEvent& w : wide)
                        if (!(w.date < t0) && !(t1 < w.date))
                            wanted.push_back(w);
                    const std::vector<EdgeEvent> got = search(t0, t1);
                    ++spans;
                    bool same = got.size() == wanted.size();
                    for (std::size_t i = 0; same && i < got.size(); ++i)
                        same = got[i].kind == wanted[i].kind &&
                               std::fabs((got[i].date - wanted[i].date).data()) * 86400.0 <= tolerance_s;
                    if (!same && ++failures <= 10) {
                        std::string list;
                        for (const EdgeEvent& g : got)
                            list += " " + std::to_string(g.date.date1() + g.date.date2());
                        ADD_FAILURE() << what << ": event at TT " << std::to_string(at.date1() + at.date2())
                                      << ", span [" << std::to_string(t0.date1() + t0.date2()) << ", "
                                      << std::to_string(t1.date1() + t1.date2()) << "] ("
                                      << (startMoves ? "start" : "end") << " " << side * offset
                                      << " day from it): " << got.size() << " events instead of "
                                      << wanted.size() << ";" << list;
                    }
                }
            }
        }
    }
    EXPECT_GT(events, 0u) << what;
    EXPECT_EQ(failures, 0u) << what << ": " << failures << " of " << spans << " spans differ";
    std::printf("%s: %zu events, %zu spans\n", what.c_str(), events, spans);
}

/// A search over a TT span [t0, t1], its result dropped.
using SpanCall = std::function<void(const JulianDay<TT>&, const JulianDay<TT>&)>;

/// The bound of a search that scans its span every day with the zero-crossing search, or every 3.5 days
/// with the extremum search, and its message for TT [2451545, 2e9].
struct ScanBound {
    std::string bound;
    std::string longSpan;
};
inline const ScanBound kDailyZeroCrossingBound{
    "The zero-crossing search needs more than 100000000 steps",
    "The zero-crossing search needs more than 100000000 steps (1997548455): a step of 1 day over 1997548455 "
    "days, from 2451545 + 0 to 2000000000 + 0"};
inline const ScanBound kExtremumBound{
    "The extremum search needs more than 100000000 samples",
    "The extremum search needs more than 100000000 samples (570728137): a step of 3.5 day over 1997548455 "
    "days, from 2451545 + 0 to 2000000000 + 0"};

/// A NaN or infinite start or end, and a span of 2e9 days, are refused with the scan's bound (the
/// count NaN for a non-finite end), before anything beyond it is allocated: each call runs in a child
/// process whose address space is capped.
inline void expectUnboundedSpansRefused(const SpanCall& search, const ScanBound& scan,
                                        const std::string& what) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const JulianDay<TT> j2000(2451545.0, 0.0);
    struct Case {
        const char* name;
        JulianDay<TT> t0, t1;
    };
    const Case cases[] = {
        {"NaN end", j2000, JulianDay<TT>(nan, 0.0)},
        {"NaN start", JulianDay<TT>(nan, 0.0), j2000},
        {"infinite end", j2000, JulianDay<TT>(inf, 0.0)},
        {"infinite start", JulianDay<TT>(-inf, 0.0), j2000},
        {"end at +inf, start at -inf", JulianDay<TT>(-inf, 0.0), JulianDay<TT>(inf, 0.0)},
    };
    const std::string nonFinite = scan.bound + " (nan): a step of ";
    for (const Case& c : cases) {
        const std::string outcome = outcomeUnderAddressSpaceCap([&] { search(c.t0, c.t1); });
        EXPECT_EQ(outcome.substr(0, nonFinite.size()), nonFinite)
            << what << ", " << c.name << ": " << outcome;
    }
    EXPECT_EQ(outcomeUnderAddressSpaceCap([&] { search(j2000, JulianDay<TT>(2e9, 0.0)); }), scan.longSpan)
        << what << ", 2e9 days";
}

} // namespace orvel::test
