/*
 * Tests a zero search that stores function values by date, so that a second search over the same
 * grid can take them from the cache instead of evaluating again. Calling find without a cache
 * returns a newly recorded one; calling it with a cache reads what is there and adds what is
 * missing. A log of evaluated dates shows which values were really computed, and a plain search
 * supplies the events to compare with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "orvel/search/SearchEventLocalZeroReusable.h"
#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

using test::Date;
using test::Days;
using test::jd;
using test::ZeroFunctions;
using test::ZeroResult;
using Reusable = SearchEventLocalZeroReusable<double, int, double, ZeroResult, Days, Date>;

constexpr double kPi = 3.141592653589793;

// Both function sets share one evaluation callback and hence one log, so a rising search followed
// by a falling one can be told apart by position in it. The callback captures this, so a copy
// would still write to the original's log.
struct Counting {
    std::vector<Date> evaluated;
    ZeroFunctions::EvaluateFunction evaluate = [this](Date t) {
        evaluated.push_back(t);
        return std::sin(2 * kPi * test::daysFrom2451545(t) / 29.5);
    };
    ZeroFunctions::ConvertToResultFunction toResult = ZeroFunctions::defaultConvertNoValueToResult;
    ZeroFunctions::ConvertToFloatFunction toFloat = ZeroFunctions::defaultConvertToFloat;
    ZeroFunctions::CheckFunction rise = test::rising;
    ZeroFunctions::CheckFunction fall = test::falling;
    ZeroFunctions rising{evaluate, toResult, toFloat, rise};
    ZeroFunctions falling{evaluate, toResult, toFloat, fall};
};

// Starting at 0.1 avoids day 0, where the sine is exactly zero and would count as an event at the
// start.
const Date kStart = jd(2451545.0, 0.1);
const Date kEnd = jd(2451645.0, 0.0);

TEST(SearchEventLocalZeroReusable, PartnerSearchReusesEveryScanDate) {
    Counting c;
    Reusable search(Days(1e-9), true);
    auto cache = search.find(1, kStart, kEnd, Days(0.5), c.rising);
    const std::size_t first = c.evaluated.size();
    EXPECT_EQ(cache.size(), first) << "every date of the recording search is cached (none repeats here)";
    search.find(2, kStart, kEnd, Days(0.5), c.falling, cache);
    const std::vector<Date> second(c.evaluated.begin() + static_cast<std::ptrdiff_t>(first),
                                   c.evaluated.end());
    // Only the partner's own derivative probes and refinement points are new.
    for (const auto& d : second) {
        // Grid dates lie at whole multiples of 0.5 day from the start, so a remainder of 0 marks a
        // sample that should have come from the cache.
        EXPECT_EQ(std::fmod((d - kStart).data(), 0.5) == 0.0 && (d - kStart).data() <= 100.0, false)
            << "scan date evaluated again: " << d;
    }
    EXPECT_LT(second.size(), first / 4);
    // Same events as a plain search of each kind.
    test::ZeroSearch plain(Days(1e-9));
    Counting d;
    // Results accumulate over calls on one object. Running kind 1 before kind 2, as above, is what
    // allows the comparison by index.
    plain.findSequential(1, kStart, kEnd, Days(0.5), Days(0.0), d.rising);
    plain.findSequential(2, kStart, kEnd, Days(0.5), Days(0.0), d.falling);
    ASSERT_EQ(search.results.size(), plain.results.size());
    for (std::size_t i = 0; i < plain.results.size(); ++i) {
        EXPECT_TRUE(search.results[i] == plain.results[i]) << "event " << i;
    }
    EXPECT_EQ(search.results.size(), 6U); // rising at 29.5, 59, 88.5; falling at 14.75, 44.25, 73.75
}

TEST(SearchEventLocalZeroReusable, MemoisingOnAnEmptyCacheFillsIt) {
    Counting c;
    Reusable search(Days(1e-9));
    Reusable::Cache cache;
    search.find(1, kStart, kEnd, Days(0.5), c.rising, cache);
    EXPECT_EQ(cache.size(), c.evaluated.size());
    // A date that differs from a cached one in one part is not found.
    const Date cached = cache.begin()->first;
    // The smallest possible change to the second part of the date must already miss: keys match
    // exactly, with no tolerance.
    const Date nudged(JulianDayRaw{cached.date1(), std::nextafter(cached.date2(), 1.0)}, TT());
    EXPECT_EQ(cache.count(nudged), 0U);
    EXPECT_EQ(cache.count(cached), 1U);
}

// The start is evaluated before the range is found to be empty, which leaves one entry, keyed by
// the later date passed as start.
TEST(SearchEventLocalZeroReusable, InvertedRangeCachesTheStartOnly) {
    Counting c;
    Reusable search(Days(1e-9));
    const auto cache = search.find(1, kEnd, kStart, Days(0.5), c.rising);
    ASSERT_EQ(cache.size(), 1U);
    EXPECT_TRUE(cache.begin()->first == kEnd);
    EXPECT_TRUE(search.results.empty());
}

TEST(SearchEventLocalZeroReusable, FullCacheNeverCallsTheFunction) {
    Counting c;
    Reusable search(Days(1e-9));
    auto cache = search.find(1, kStart, kEnd, Days(0.5), c.rising);
    const ZeroFunctions::EvaluateFunction none; // empty: would throw if called
    const ZeroFunctions again(none, c.toResult, c.toFloat, c.rise);
    // Range, step, tolerance and check must equal those of the recording search. Refinement dates
    // depend on them, and a date missing from the cache would call the empty function and throw.
    Reusable second(Days(1e-9));
    EXPECT_NO_THROW(second.find(1, kStart, kEnd, Days(0.5), again, cache));
    EXPECT_EQ(second.results, search.results);
}

} // namespace
} // namespace orvel
