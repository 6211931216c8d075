// "HeliacalRiseSet-Gadre2008" with "Visibility-Elongation" (10 degrees, Bennett
// refraction) at Paris against an independent minute-by-minute scan of the
// same windows with skyfield (ref/heliacal_reference.py); the widening of the
// range for long synodic periods; the request bounds; the thread budgets; the
// merge and ordering rules on small lists; the errors.
#include <cmath>
#include <map>

#include "horizon/HorizonTestUtils.h"
#include "orvel/photometry/HeliacalRiseSet.h"
#include "orvel/photometry/Visibility.h"
#include "positions/SuiteHelpers.h"

namespace orvel::test {
namespace {

using Gadre = HeliacalRiseSetGadre2008;
using Kind = Gadre::HeliacalRiseSetPhenomena;
using Days = ScalarQuantity<double, Day>;

const ScalarQuantity<double, Second> kAccuracy(1.0);
const Days kMinute(1.0 / 1440.0);

struct Expected {
    HeliacalPhenomena kind;
    JulianDay<TT> date;
};

// One expected event: the body searched over [t0, t1] (JD TT), the kind and its date (JD TT).
struct DatedEvent {
    int body;
    double t0, t1;
    HeliacalPhenomena kind;
    double date;
};

class HeliacalRiseSetTest : public HorizonSuite {
protected:
    static AppliedModel models() {
        return horizonModels(*engine, {"Refraction-Bennett-G", "RiseSet-SearchZero", "Visibility-Elongation",
                                       "HeliacalRiseSet-Gadre2008"});
    }
    static HeliacalEvents search(int body, JulianDay<TT> t0, JulianDay<TT> t1) {
        return search(body, t0, t1, models());
    }
    static HeliacalEvents search(int body, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
        return engine->getHeliacalRiseSet(t0, t1, Place(body), paris(), *engine, kAccuracy, m);
    }
    static Observer paris() { return siteObserver(48.8566, 2.3522); }
    static std::map<int, std::vector<Expected>> reference() {
        std::map<int, std::vector<Expected>> rows;
        for (const std::vector<double>& row : readCsv("heliacal-elongation.csv"))
            rows[static_cast<int>(row[0])].push_back(
                {static_cast<HeliacalPhenomena>(static_cast<int>(row[1])), tt(row[2], row[3])});
        return rows;
    }
};

// The script's events, same kinds in the same order, none missed, none extra,
// each within 62 s: an event is a rise, set or sunset instant plus whole
// minutes; the sample at the instant itself sits on the horizon, so either
// side may call it seen and the other take the next minute (60 s), and the
// two rise/set searches agree to their 1 s accuracy.
TEST_F(HeliacalRiseSetTest, ElongationCriterionAgainstSkyfield) {
    struct Case {
        int body;
        double t0, t1;
    };
    const std::map<int, std::vector<Expected>> expected = reference();
    for (const Case& c : {Case{299, 2458849.5, 2461041.5}, Case{199, 2459215.5, 2459580.5},
                          Case{4, 2459215.5, 2460462.5}, Case{5, 2459366.5, 2460097.5}}) {
        SCOPED_TRACE(c.body);
        const std::vector<Expected>& want = expected.at(c.body);
        const HeliacalEvents got = search(c.body, tt(c.t0), tt(c.t1));
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(std::get<1>(got[i]), want[i].kind) << i;
            EXPECT_NEAR((std::get<0>(got[i]) - want[i].date).data() * 86400.0, 0.0, 62.0) << i;
        }
    }
}

// The one-minute windows named by the sky they fall in, around the superior
// conjunctions of January 2026 (the script's second list): Venus first seen in
// the evening just before it sets, 2026-02-17 18:03 UTC, is its evening rising
// (not a morning setting); Mercury last seen in the morning just after it
// rises, 2026-01-04 07:12 UTC, its morning setting (not an evening rising).
TEST_F(HeliacalRiseSetTest, InnerPlanetsNamedByTheirSky) {
    for (const DatedEvent& c :
         {DatedEvent{299, 2461050.5, 2461100.5, HeliacalPhenomena::ApparentEveningRising, 2461089.253168},
          DatedEvent{199, 2461020.5, 2461060.5, HeliacalPhenomena::ApparentMorningSetting, 2461044.801010}}) {
        SCOPED_TRACE(c.body);
        int found = 0;
        for (const HeliacalEvent& e : search(c.body, tt(c.t0), tt(c.t1))) {
            const HeliacalPhenomena kind = std::get<1>(e);
            if (kind != HeliacalPhenomena::ApparentEveningRising &&
                kind != HeliacalPhenomena::ApparentMorningSetting)
                continue;
            ++found;
            EXPECT_EQ(kind, c.kind);
            EXPECT_NEAR(static_cast<double>(std::get<0>(e)), c.date, 62.0 / 86400.0);
        }
        EXPECT_EQ(found, 1);
    }
}

// Requests whose +-367 days hold one conjunction only: Mars in October 2023
// (conjunctions 2021-10-08 and 2023-11-18) and Jupiter from five days before
// its evening setting of 2022-02-19 (conjunctions 2021-01-29, 2022-03-05).
// Both keep the event the whole-range search finds.
TEST_F(HeliacalRiseSetTest, RangeWidenedUntilAConjunctionOnEachSide) {
    for (const DatedEvent& c :
         {DatedEvent{4, 2460218.5, 2460248.5, HeliacalPhenomena::ApparentEveningSetting, 2460234.223101},
          DatedEvent{5, 2459625.5, 2459635.5, HeliacalPhenomena::ApparentEveningSetting, 2459630.258470}}) {
        SCOPED_TRACE(c.body);
        const HeliacalEvents got = search(c.body, tt(c.t0), tt(c.t1));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(std::get<1>(got[0]), c.kind);
        EXPECT_NEAR(static_cast<double>(std::get<0>(got[0])), c.date, 60.0 / 86400.0);
    }
}

// The request bounds are closed: an event at t0 or t1 is kept, one a minute
// outside is not. (A search from another t0 starts its conjunction scan on
// another grid and dates the same event some 1e-14 day apart, so "at" the
// bound is taken 1e-9 day, 0.1 ms, inside it.)
TEST_F(HeliacalRiseSetTest, RequestBoundsClosed) {
    const HeliacalEvents all = search(199, tt(2459215.5), tt(2459580.5));
    ASSERT_GE(all.size(), 3u);
    const JulianDay<TT> e = std::get<0>(all[1]);
    const Days jitter(1e-9);
    const auto countNear = [&](JulianDay<TT> t0, JulianDay<TT> t1) {
        std::size_t n = 0;
        for (const HeliacalEvent& x : search(199, t0, t1))
            n += std::fabs((std::get<0>(x) - e).data()) < 1e-9 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(countNear(e + Days(-jitter.data()), e + Days(1.0)), 1u) << "at t0";
    EXPECT_EQ(countNear(e + Days(-1.0), e + jitter), 1u) << "at t1";
    EXPECT_EQ(countNear(e + kMinute, e + Days(1.0)), 0u) << "a minute after t0";
    EXPECT_EQ(countNear(e + Days(-1.0), e + Days(-kMinute.data())), 0u) << "a minute before t1";
}

// The same events, bit for bit, at every budget (Mercury 2021: 18 intervals,
// blocks of several intervals and the visibility vectors' own blocks).
TEST_F(HeliacalRiseSetTest, SameEventsAtEveryBudget) {
    ASSERT_TRUE(engine->parallelAllowed);
    HeliacalEvents sequential;
    {
        BudgetScope budget(1);
        sequential = search(199, tt(2459215.5), tt(2459580.5));
    }
    ASSERT_FALSE(sequential.empty());
    for (const int b : {2, 4, 16}) {
        BudgetScope budget(b);
        EXPECT_EQ(search(199, tt(2459215.5), tt(2459580.5)), sequential) << "budget " << b;
    }
}

// A criterion nothing can meet gives no event; the heliacal dates follow the
// visibility model in force (a larger elongation moves Venus's morning
// rising of 2020 later).
TEST_F(HeliacalRiseSetTest, FollowsTheVisibilityModelInForce) {
    const auto withElongation = [](const std::string& degrees) {
        auto model = std::make_shared<VisibilityElongation>();
        ConfigReader config = readerFrom(R"({"elongationCriterion": {}, "default": )" + degrees +
                                         R"(, "minimalElevation": 0})");
        model->loadConfig(config);
        AppliedModel m = models();
        m.visibility = model;
        return m;
    };
    EXPECT_TRUE(search(299, tt(2458849.5), tt(2459215.5), withElongation("179")).empty());
    const HeliacalEvents at10 = search(299, tt(2459000.5), tt(2459030.5));
    const HeliacalEvents at15 = search(299, tt(2459000.5), tt(2459100.5), withElongation("15"));
    ASSERT_EQ(at10.size(), 1u);
    ASSERT_FALSE(at15.empty());
    EXPECT_EQ(std::get<1>(at15[0]), HeliacalPhenomena::ApparentMorningRising);
    EXPECT_GT((std::get<0>(at15[0]) - std::get<0>(at10[0])).data(), 2.0);
}

// At 80 N Saturn stays below the horizon between its conjunctions of
// 2021-01-24 and 2022-02-04 (declination about -15 to -20 degrees): no target
// rise or set, no window, no event.
TEST_F(HeliacalRiseSetTest, TargetThatNeverRisesGivesNoEvent) {
    const Observer north = siteObserver(80.0, 15.0);
    const AppliedModel m = models();
    const RiseSetEvents saturn = engine->getRiseSet(tt(2459238.5), tt(2459614.5), Place(6), north,
                                                    {RiseSetPhenomena::Rise, RiseSetPhenomena::Set},
                                                    RiseSetDisk::Center, kAccuracy, m);
    ASSERT_TRUE(saturn.empty());
    EXPECT_TRUE(
        engine->getHeliacalRiseSet(tt(2459245.5), tt(2459610.5), Place(6), north, *engine, kAccuracy, m)
            .empty());
}

TEST_F(HeliacalRiseSetTest, Errors) {
    const AppliedModel without =
        horizonModels(*engine, {"Refraction-Bennett-G", "RiseSet-SearchZero", "Visibility-Elongation"});
    EXPECT_EQ(runtimeMessage([&] { search(299, tt(2459000.5), tt(2459030.5), without); }),
              "A HeliacalRiseSet model should be provided.");
    const Observer ofDate = siteObserver(48.8566, 2.3522, 0.0, Frame(TrueOfDate{}));
    EXPECT_EQ(runtimeMessage([&] {
                  engine->getHeliacalRiseSet(tt(2459000.5), tt(2459030.5), Place(299), ofDate, *engine,
                                             kAccuracy, models());
              }),
              "The frame of the observer should be a celestiodetic frame : Orvel::getRiseSet");
}

// The merged list puts the Sun first at equal dates, so a target rise at a
// sunrise serves the next sunrise; the ordering of one interval puts the
// backward side first at equal dates and swaps a side's two events when they
// come out of order.
TEST_F(HeliacalRiseSetTest, MergeAndOrderingRules) {
    const Gadre model;
    const ScalarQuantity<double, Radian> az(0.0);
    const RiseSetEvents target{{tt(2459000.5, 0.25), RiseSetPhenomena::Rise, az},
                               {tt(2459000.5, 0.75), RiseSetPhenomena::Set, az}};
    const RiseSetEvents sun{{tt(2459000.5, 0.25), RiseSetPhenomena::Rise, az},
                            {tt(2459000.5, 0.8), RiseSetPhenomena::Set, az}};
    const std::vector<Gadre::HorizonEvent> merged = model.mergeSortPhenomena(target, sun);
    std::vector<Kind> kinds;
    for (const auto& e : merged)
        kinds.push_back(std::get<1>(e));
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::SunRise, Kind::TargetRise, Kind::TargetSet, Kind::SunSet}));

    const auto order = [](HeliacalEvents v) {
        if (v.size() == 2 && std::get<0>(v[1]) < std::get<0>(v[0]))
            std::swap(v[0], v[1]);
        return v;
    };
    const JulianDay<TT> a = tt(2459000.5, 0.1), b = tt(2459000.5, 0.2), c = tt(2459000.5, 0.3);
    const HeliacalEvents forward{{c, HeliacalPhenomena::ApparentMorningSetting},
                                 {a, HeliacalPhenomena::ApparentMorningRising}};
    const HeliacalEvents backward{{c, HeliacalPhenomena::ApparentEveningSetting},
                                  {b, HeliacalPhenomena::ApparentEveningRising}};
    EXPECT_EQ(sortDayPhenomena(order, forward, backward),
              (HeliacalEvents{{a, HeliacalPhenomena::ApparentMorningRising},
                              {b, HeliacalPhenomena::ApparentEveningRising},
                              {c, HeliacalPhenomena::ApparentEveningSetting},
                              {c, HeliacalPhenomena::ApparentMorningSetting}}));
}

// Minute samples from the window's start: a window shorter than a minute has
// one sample; the first or the last visible one answers; none, not found.
// 2020-06-10 at Paris: Venus is first seen at its rising, about 03:21 TT (the
// reference's morning rising), and until the Sun rises about half an hour later.
TEST_F(HeliacalRiseSetTest, DayVisibilitySamples) {
    const Gadre model;
    const AppliedModel m = models();
    const JulianDay<TT> seen = tt(2459010.5, 0.139639) + kMinute;
    const auto answer = [&](JulianDay<TT> ta, JulianDay<TT> tb, bool first) {
        const Gadre::DayVisibility v = model.getDayVisibility(ta, tb, Place(299), paris(), first, *engine, m);
        return std::make_pair(v.found, v.offset_min);
    };
    EXPECT_EQ(answer(seen, seen + Days(30.0 / 86400.0), true), std::make_pair(true, 0));
    EXPECT_EQ(answer(seen, seen + Days(-kMinute.data()), true), std::make_pair(false, 0)) << "no sample";
    const auto [foundLast, last] = answer(seen, seen + Days(1.0 / 24.0), false);
    EXPECT_TRUE(foundLast);
    EXPECT_GT(last, 10);
    EXPECT_LT(last, 45);
    EXPECT_EQ(answer(seen + Days(0.1), seen + Days(0.15), true), std::make_pair(false, 0)) << "Sun up";
}

} // namespace
} // namespace orvel::test
