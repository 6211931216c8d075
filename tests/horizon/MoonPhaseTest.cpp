// Lunar phases, the Moon's age and twilight durations against skyfield on
// the same DE405 SPK (scripts in ref/), and against published times.
// GCC 12 at -O2 reports a std::string inside a copied Observer (its place
// variant) as "may be used uninitialized": a false positive of its analysis
// of std::variant copies; every Observer copied here is fully built.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "horizon/HorizonTestUtils.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/horizon/MoonPhase.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "search/SpanEdges.h"

namespace orvel::test {
namespace {

using Days = ScalarQuantity<double, Day>;
const Days kOneSecond(1.0 / 86400.0);

class MoonPhaseSuite : public HorizonSuite {
protected:
    AppliedModel models() const { return horizonModels(*engine, {}); }
};

struct PhaseReference {
    JulianDay<TT> date;
    MoonPhase kind;
};

std::vector<PhaseReference> phaseReference() {
    std::vector<PhaseReference> out;
    for (const std::vector<double>& row : readCsv("moon-phases-2000-2030.csv"))
        out.push_back({tt(row[1], row[2]), static_cast<MoonPhase>(static_cast<int>(row[0]))});
    return out;
}

// The events of [t0, t1] in the reference, in date order.
std::vector<PhaseReference> referenceBetween(const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
    std::vector<PhaseReference> out;
    for (const PhaseReference& r : phaseReference())
        if (!(r.date < t0) && !(t1 < r.date))
            out.push_back(r);
    return out;
}

// Within 1 s of skyfield: the two ecliptics give the same instants within
// 0.083 s, the search refines to 0.1 s.
void expectSamePhases(const MoonPhaseEvents& found, const std::vector<PhaseReference>& wanted) {
    ASSERT_EQ(found.size(), wanted.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(std::get<1>(found[i]), wanted[i].kind) << "event " << i;
        EXPECT_NEAR(secondsBetween(std::get<0>(found[i]), wanted[i].date), 0.0, 1.0)
            << "event " << i << " at " << wanted[i].date;
    }
}

TEST_F(MoonPhaseSuite, ThirtyOneYearsMatchSkyfieldAtEveryBudget) {
    const JulianDay<TT> t0 = tt(2451544.5, 0.0); // 2000-01-01 0h TT
    const JulianDay<TT> t1 = tt(2462866.5, 0.0); // 2030-12-31 0h TT
    const std::vector<PhaseReference> wanted = referenceBetween(t0, t1);
    ASSERT_GT(wanted.size(), 1500u);
    engine->parallelAllowed = true;
    MoonPhaseEvents first;
    for (std::int32_t budget : {1, 2, 4, 16}) {
        BudgetScope scope(budget);
        const MoonPhaseEvents found = engine->getMoonPhase(t0, t1, Days(0.1 / 86400.0), models());
        expectSamePhases(found, wanted);
        if (budget == 1) {
            first = found;
        } else {
            // No event lost or doubled at the borders of the sub-ranges.
            ASSERT_EQ(found.size(), first.size()) << "budget " << budget;
            for (std::size_t i = 0; i < found.size(); ++i)
                EXPECT_EQ(std::get<0>(found[i]), std::get<0>(first[i]))
                    << "budget " << budget << " event " << i;
        }
    }
}

// Published times of 2024 (UTC, to the minute): each within 30 s of the
// minute, plus the rounding of the publication.
TEST_F(MoonPhaseSuite, Published2024PhasesToTheMinute) {
    struct Case {
        MoonPhase kind;
        int month, day, hour, minute;
    };
    const Case cases[] = {{MoonPhase::LastQuarter, 1, 4, 3, 30},
                          {MoonPhase::NewMoon, 1, 11, 11, 57},
                          {MoonPhase::FirstQuarter, 1, 18, 3, 53},
                          {MoonPhase::FullMoon, 1, 25, 17, 54},
                          {MoonPhase::NewMoon, 4, 8, 18, 21}};
    const AppliedModel m = models();
    const MoonPhaseEvents found =
        engine->getMoonPhase(tt(2460310.5, 0.0), tt(2460430.5, 0.0), Days(1.0 / 86400.0), m);
    for (const Case& c : cases) {
        // TT - UTC = 69.184 s in 2024.
        const JulianDay<TT> published(2460310.5, (c.month == 1 ? c.day - 1 : 91 + c.day - 1) +
                                                     (c.hour * 60.0 + c.minute) / 1440.0 + 69.184 / 86400.0);
        bool seen = false;
        for (const MoonPhaseEvent& e : found)
            if (std::get<1>(e) == c.kind && std::fabs(secondsBetween(std::get<0>(e), published)) <= 30.0)
                seen = true;
        EXPECT_TRUE(seen) << "phase " << static_cast<int>(c.kind) << " on " << c.month << "-" << c.day;
    }
}

TEST_F(MoonPhaseSuite, KindListsAndEmptyRanges) {
    const AppliedModel m = models();
    const JulianDay<TT> t0 = tt(2460310.5, 0.0);
    const JulianDay<TT> t1 = tt(2460340.5, 0.0);
    EXPECT_TRUE(engine->getMoonPhase({}, t0, t1, kOneSecond, m).empty());
    EXPECT_TRUE(engine->getMoonPhase(t1, t0, kOneSecond, m).empty());
    // A kind listed twice is searched twice; only the listed kinds come back.
    const MoonPhaseEvents twice =
        engine->getMoonPhase({MoonPhase::FullMoon, MoonPhase::FullMoon}, t0, t1, kOneSecond, m);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(std::get<1>(twice[0]), MoonPhase::FullMoon);
    EXPECT_NEAR(secondsBetween(std::get<0>(twice[0]), std::get<0>(twice[1])), 0.0, 1e-6);
    EXPECT_EQ(errorOf([&] { engine->getMoonPhase({static_cast<MoonPhase>(4)}, t0, t1, kOneSecond, m); }),
              "map::at");
}

TEST_F(MoonPhaseSuite, EmbPlaneMatrixTakesThePoleToZ) {
    const AppliedModel m = models();
    const JulianDay<TT> t = tt(2460310.5, 0.25);
    const MatrixMN<double, 3, 3> rot = engine->getMatrixBCRFToEclipticFromEMBplane(t, m);
    // The pole of the EMB orbit is near the ecliptic pole: on BCRF axes
    // (0, -sin eps, cos eps), eps = 23.44 deg; within 0.01 deg.
    const double eps = 23.4393 * kDeg;
    const VectorND<double, 3> pole{0.0, -std::sin(eps), std::cos(eps)};
    const VectorND<double, 3> z = rot * pole;
    EXPECT_NEAR(z[2], 1.0, 1e-7);
    // The node on the equator is near the equinox direction.
    const VectorND<double, 3> x = rot * VectorND<double, 3>{1.0, 0.0, 0.0};
    EXPECT_NEAR(x[0], 1.0, 1e-6);
}

TEST_F(MoonPhaseSuite, MoonAgeFollowsTheLatestNewMoonInBothForms) {
    const AppliedModel m = models();
    const std::vector<PhaseReference> all = phaseReference();
    // The new moon of 2024-01-11 (skyfield).
    JulianDay<TT> newMoon;
    for (const PhaseReference& r : all)
        if (r.kind == MoonPhase::NewMoon && std::fabs((r.date - tt(2460321.0, 0.0)).data()) < 1.0)
            newMoon = r.date;
    ASSERT_TRUE(newMoon.isFinite());
    struct Case {
        double offset_days;
        double age_days; // NaN: the previous lunation, checked against the previous new moon
    };
    const Case cases[] = {{1.0, 1.0}, {1.0 / 24.0, 1.0 / 24.0}, {0.0, 0.0}, {0.3 / 86400.0, 0.3 / 86400.0}};
    std::vector<JulianDay<TT>> dates;
    for (const Case& c : cases) {
        const JulianDay<TT> d = newMoon + Days(c.offset_days);
        dates.push_back(d);
        // One refinement tolerance (1 s) plus the 1 s of the reference.
        EXPECT_NEAR(engine->getMoonAge(d, kOneSecond, m).data(), c.age_days, 2.0 / 86400.0) << c.offset_days;
    }
    // One hour before: the age since the new moon of 2023-12-12.
    JulianDay<TT> previous;
    for (const PhaseReference& r : all)
        if (r.kind == MoonPhase::NewMoon && r.date < newMoon)
            previous = r.date;
    const JulianDay<TT> before = newMoon + Days(-1.0 / 24.0);
    const double wantedBefore = (before - previous).data();
    EXPECT_NEAR(engine->getMoonAge(before, kOneSecond, m).data(), wantedBefore, 2.0 / 86400.0);
    dates.push_back(before);
    // The vector form in decreasing order gives the same ages, never negative.
    std::reverse(dates.begin(), dates.end());
    const std::vector<ScalarQuantity<double, Day>> ages = engine->getMoonAge(dates, kOneSecond, m);
    ASSERT_EQ(ages.size(), dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        EXPECT_GE(ages[i].data(), 0.0);
        EXPECT_NEAR(ages[i].data(), engine->getMoonAge(dates[i], kOneSecond, m).data(), 2.0 / 86400.0) << i;
    }
    EXPECT_TRUE(engine->getMoonAge(std::vector<JulianDay<TT>>{}, kOneSecond, m).empty());
}

// 2024-01-12 11:57:25 UTC is one day after the new moon of 2024-01-11 11:57 UTC.
TEST_F(MoonPhaseSuite, MoonAgeOfOneDayAfterThePublishedNewMoon) {
    const JulianDay<TT> d(2460321.5, (11.0 * 3600.0 + 57.0 * 60.0 + 25.0 + 69.184) / 86400.0);
    EXPECT_NEAR(engine->getMoonAge(d, kOneSecond, models()).data(), 1.0, 0.5e-4);
}

struct DurationReference {
    int site;
    int kind;
    JulianDay<TT> date;
    double minutes;
};

TEST_F(MoonPhaseSuite, TwilightDurationsMatchSkyfieldAtHighLatitudes) {
    const Observer sites[] = {siteObserver(60.0, 10.0), siteObserver(67.0, 20.0), siteObserver(69.65, 18.96)};
    // The ranges of ref/twilight_durations.py, TT.
    struct Range {
        int site;
        double t0, t1;
    };
    const Range ranges[] = {{0, 2459380.5, 2459392.5}, {0, 2459563.5, 2459575.5}, {1, 2459380.5, 2459392.5},
                            {1, 2459563.5, 2459575.5}, {2, 2459538.5, 2459551.5}, {2, 2459587.5, 2459599.5}};
    std::vector<DurationReference> wanted;
    for (const std::vector<double>& row : readCsv("twilight-durations.csv"))
        wanted.push_back({static_cast<int>(row[0]), static_cast<int>(row[1]), tt(row[2], row[3]), row[4]});
    const AppliedModel m =
        horizonModels(*engine, {"Refraction-Nautical", "RiseSet-FixedSize", "Transit-SearchZero"});
    const std::vector<RiseSetPhenomena> kinds{
        RiseSetPhenomena::CivilDawn, RiseSetPhenomena::NauticalDawn, RiseSetPhenomena::AstronomicalDawn,
        RiseSetPhenomena::CivilDusk, RiseSetPhenomena::NauticalDusk, RiseSetPhenomena::AstronomicalDusk};
    std::size_t total = 0;
    for (const Range& r : ranges) {
        const TwilightDurationEvents found =
            engine->getTwilightDuration(tt(r.t0), tt(r.t1), sites[r.site], kinds, RiseSetDisk::UpperLimb,
                                        ScalarQuantity<double, Second>(0.2), m);
        std::vector<DurationReference> expected;
        for (const DurationReference& w : wanted)
            if (w.site == r.site && !(w.date < tt(r.t0)) && w.date < tt(r.t1))
                expected.push_back(w);
        total += expected.size();
        ASSERT_EQ(found.size(), expected.size()) << "site " << r.site << " from " << r.t0;
        for (const DurationReference& w : expected) {
            bool seen = false;
            for (const TwilightDurationEvent& f : found)
                if (static_cast<int>(std::get<1>(f)) == w.kind &&
                    std::fabs(secondsBetween(std::get<0>(f), w.date)) <= 2.0) {
                    seen = true;
                    // Two dates each within 1 s: 2 s on the duration.
                    EXPECT_NEAR(std::get<2>(f).data(), w.minutes, 2.0 / 60.0) << w.date;
                }
            EXPECT_TRUE(seen) << "site " << w.site << " kind " << w.kind << " at " << w.date;
        }
    }
    EXPECT_EQ(total, wanted.size());
}

// The durations come from one rise and set search, sampled every 6 hours, over the span widened to the
// noons around it; over 2e9 days the noon search at its end failed on TT-TDB ("no convergence").
TEST_F(MoonPhaseSuite, TwilightDurationsRefuseUnboundedSpans) {
    const AppliedModel m =
        horizonModels(*engine, {"Refraction-Nautical", "RiseSet-FixedSize", "Transit-SearchZero"});
    const Observer site = siteObserver(60.0, 10.0);
    const ScanBound bound{
        kDailyZeroCrossingBound.bound,
        "The zero-crossing search needs more than 100000000 steps (7990193820): a step of 0.25 "
        "day over 1997548455 days, from 2451545 + 0 to 2000000000 + 0"};
    expectUnboundedSpansRefused(
        [&](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
            engine->getTwilightDuration(t0, t1, site, {RiseSetPhenomena::CivilDawn}, RiseSetDisk::UpperLimb,
                                        ScalarQuantity<double, Second>(1.0), m);
        },
        bound, "twilight durations");
}

} // namespace
} // namespace orvel::test
