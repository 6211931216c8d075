#pragma once
// Spans whose start or end lies from 30 s to 3 days on either side of an
// event: a search over such a span must give exactly the events of a wide
// span that lie inside it, whatever the scan grid the span's ends set (a scan
// that examines its samples in brackets can miss an event whose nearest
// sample lies beyond an end).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "orvel/timescale/JulianDay.h"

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

/// For each event of [first, last] among `wide` (the events of a span reaching more than
/// `reach_days` + 3 days beyond both), spans from the event +/- each offset to `reach_days` after it
/// (the start moving) and from `reach_days` before it to the event +/- each offset (the end moving):
/// each gives the events of `wide` inside it, the same kinds, the dates within `tolerance_s`.
/// `eventStride` > 1 takes every that many events only.
inline void expectSameEventsNearSpanEdges(const EdgeSearch& search, const std::vector<EdgeEvent>& wide,
                                          const JulianDay<TT>& first, const JulianDay<TT>& last,
                                          double reach_days, double tolerance_s, const std::string& what,
                                          std::size_t eventStride = 1) {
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

} // namespace orvel::test
