// The rise, set and transit services beyond the reference tables: the same
// events at any thread budget, the models against each other, the per-date
// records, the checks and refusals, range ends and accuracies.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "HorizonTestUtils.h"
#include "orvel/frames/OrientationBodyEarthIAU.h"
#include "orvel/horizon/PhenomenaStatus.h"
#include "orvel/timescale/DateConversion.h"

namespace orvel {
namespace {

using test::HorizonSuite;
using test::tt;
using Seconds = ScalarQuantity<double, Second>;

const Observer kParis = test::siteObserver(48.8566, 2.3522);
const Observer kTromso = test::siteObserver(69.65, 18.96);
const Place kSun(NaifIdBody(10));
const Place kMoon(NaifIdBody(301));
const std::vector<RiseSetPhenomena> kRiseSet{RiseSetPhenomena::Rise, RiseSetPhenomena::Set};
const std::vector<RiseSetPhenomena> kAllKinds = RiseSetStatus<JulianDay<TT>>::getAllPhenomena();

std::vector<JulianDay<TT>> dailyDates(double jd0, int days) {
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; i <= days; ++i)
        dates.push_back(tt(jd0 + i));
    return dates;
}

// The events of two runs, kind by kind and date by date: to the last bit when
// `tolerance_s` is 0.
template <class Kind>
void expectSameEvents(const std::vector<PhenomenaEvent<Kind>>& a, const std::vector<PhenomenaEvent<Kind>>& b,
                      double tolerance_s, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(std::get<1>(a[i]), std::get<1>(b[i])) << what << " #" << i;
        if (tolerance_s == 0.0) {
            EXPECT_EQ(std::get<0>(a[i]).date1(), std::get<0>(b[i]).date1()) << what << " #" << i;
            EXPECT_EQ(std::get<0>(a[i]).date2(), std::get<0>(b[i]).date2()) << what << " #" << i;
            EXPECT_EQ(std::get<2>(a[i]).data(), std::get<2>(b[i]).data()) << what << " #" << i;
        } else {
            EXPECT_LE(std::fabs(test::secondsBetween(std::get<0>(a[i]), std::get<0>(b[i]))), tolerance_s)
                << what << " #" << i;
        }
    }
}

// Budgets 1, 2, 4 and 16 cut the ranges into different blocks: the rise/set
// models give the same events to the last bit (the blocks sample the dates of
// one scan), the recurrence transits the same transits within the accuracy.
TEST_F(HorizonSuite, SameEventsAtEveryBudget) {
    ASSERT_TRUE(engine->parallelAllowed);
    struct Case {
        const char* what;
        const char* model;
        Observer observer;
        JulianDay<TT> t0, t1;
        std::vector<RiseSetPhenomena> kinds;
    };
    const Case cases[] = {
        {"Paris year, cache", "RiseSet-FixedSize", kParis, tt(2459215.5), tt(2459580.5), kRiseSet},
        {"Tromso July, cache", "RiseSet-Cache", kTromso, tt(2459396.5), tt(2459427.5), kAllKinds},
        {"Tromso July, zero search", "RiseSet-SearchZero", kTromso, tt(2459396.5), tt(2459427.5), kAllKinds},
    };
    for (const Case& c : cases) {
        const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", c.model});
        RiseSetEvents reference;
        for (int budget : {1, 2, 4, 16}) {
            test::BudgetScope scope(budget);
            const RiseSetEvents events = engine->getRiseSet(c.t0, c.t1, kSun, c.observer, c.kinds,
                                                            RiseSetDisk::UpperLimb, Seconds(1.0), models);
            if (budget == 1)
                reference = events;
            else
                expectSameEvents(events, reference, 0.0,
                                 std::string(c.what) + " at budget " + std::to_string(budget));
        }
    }
    const AppliedModel recurrence = test::horizonModels(*engine, {"Transit-Recurrence"});
    TransitEvents reference;
    for (int budget : {1, 2, 4, 16}) {
        test::BudgetScope scope(budget);
        const TransitEvents events = engine->getTransit(
            tt(2459215.5), tt(2459580.5), kMoon, kParis,
            {TransitPhenomena::UpperTransit, TransitPhenomena::LowerTransit}, Seconds(1.0), recurrence);
        if (budget == 1)
            reference = events;
        else
            expectSameEvents(events, reference, 1.0, "recurrence at budget " + std::to_string(budget));
    }
}

// 400 days at Paris, every kind: the cached search (kinds in either order)
// finds what the zero search finds, each date within the two tolerances.
TEST_F(HorizonSuite, CacheAgreesWithZeroSearch) {
    const JulianDay<TT> t0 = tt(2459200.5), t1 = tt(2459600.5);
    const AppliedModel zero = test::horizonModels(*engine, {"Refraction-Nautical", "RiseSet-SearchZero"});
    const AppliedModel cache = test::horizonModels(*engine, {"Refraction-Nautical", "RiseSet-Cache"});
    const std::vector<RiseSetPhenomena> reversed(kAllKinds.rbegin(), kAllKinds.rend());
    const RiseSetEvents wanted =
        engine->getRiseSet(t0, t1, kSun, kParis, kAllKinds, RiseSetDisk::UpperLimb, Seconds(0.1), zero);
    EXPECT_GT(wanted.size(), 3000u);
    for (const auto* kinds : {&kAllKinds, &reversed}) {
        const RiseSetEvents found =
            engine->getRiseSet(t0, t1, kSun, kParis, *kinds, RiseSetDisk::UpperLimb, Seconds(0.1), cache);
        expectSameEvents(found, wanted, 0.2, "cache");
    }
}

// A refraction model without a value at the horizon would hide every rising
// and setting and read as polar night: refused, naming the model. Twilights
// use no refraction and are found.
TEST_F(HorizonSuite, HorizontalRefractionMustBeFinite) {
    for (const char* refraction : {"Refraction-SOFA", "Refraction-VEXA2021-Analytic"}) {
        const AppliedModel models = test::horizonModels(*engine, {refraction, "RiseSet-Cache"});
        const std::string message = test::errorOf([&] {
            engine->getRiseSet(tt(2459215.5), tt(2459217.5), kSun, kParis, kRiseSet, RiseSetDisk::Center,
                               Seconds(1.0), models);
        });
        EXPECT_NE(message.find(std::string("The refraction model '") + refraction + "'"), std::string::npos)
            << message;
        EXPECT_NE(message.find("rising and setting cannot be searched"), std::string::npos) << message;
        const RiseSetEvents twilights =
            engine->getRiseSet(tt(2459215.5), tt(2459217.5), kSun, kParis,
                               {RiseSetPhenomena::CivilDawn, RiseSetPhenomena::CivilDusk},
                               RiseSetDisk::Center, Seconds(1.0), models);
        EXPECT_EQ(twilights.size(), 4u) << refraction;
    }
}

// Per-day records at Tromso against a minute scan (ref/tromso_days.py): the
// midnight sun 2021-05-17..07-24 and the polar night 2021-11-27..2022-01-14
// (upper limb, -50'), the Moon circumpolar and never rising in January 2025;
// the days around them hold events.
TEST_F(HorizonSuite, TromsoDaysAgainstMinuteScan) {
    const auto rows = test::readCsv("tromso-days.csv");
    struct Case {
        NaifIdBody body;
        const char* model;
        RiseSetDisk disk;
        double jd0;
        int days;
    };
    const Case cases[] = {{10, "RiseSet-FixedSize", RiseSetDisk::UpperLimb, 2459344.5, 83},
                          {10, "RiseSet-FixedSize", RiseSetDisk::UpperLimb, 2459538.5, 62},
                          {301, "RiseSet-Cache", RiseSetDisk::Center, 2460676.5, 31}};
    int above = 0, below = 0;
    for (const Case& c : cases) {
        const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", c.model});
        const auto dates = dailyDates(c.jd0, c.days);
        const auto statuses =
            engine->getRiseSet(dates, Place(c.body), kTromso, kRiseSet, c.disk, Seconds(1.0), models);
        ASSERT_EQ(statuses.size(), static_cast<std::size_t>(c.days));
        for (const auto& row : rows) {
            if (static_cast<int>(row[1]) != c.body.id || row[0] < c.jd0 || row[0] >= c.jd0 + c.days)
                continue;
            const auto& s = statuses[static_cast<std::size_t>(row[0] - c.jd0)];
            const ElevationStatus& h = s.getElevationStatus(RiseSetElevation::Horizon);
            const int state = static_cast<int>(row[2]);
            const bool events =
                s.hasPhenomena(RiseSetPhenomena::Rise) || s.hasPhenomena(RiseSetPhenomena::Set);
            EXPECT_EQ(events, state == 0) << c.body.id << " day " << row[0];
            EXPECT_EQ(h.alwaysAbove, state == 1) << c.body.id << " day " << row[0];
            EXPECT_EQ(h.alwaysBelow, state == -1) << c.body.id << " day " << row[0];
            above += state == 1;
            below += state == -1;
        }
    }
    EXPECT_EQ(above, 69 + 6);
    EXPECT_EQ(below, 49 + 1 + 7);
}

// Which level records the per-date form fills: a pair needs both its kinds;
// twilights only for the Sun; a Paris summer night has no astronomical dusk.
TEST_F(HorizonSuite, StatusRecordsFollowTheKindsAsked) {
    const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", "RiseSet-Cache"});
    const auto june = dailyDates(2459386.5, 2); // 2021-06-21, 22, 23
    const auto onlyRise = engine->getRiseSet(june, kSun, kParis, {RiseSetPhenomena::Rise},
                                             RiseSetDisk::Center, Seconds(1.0), models);
    ASSERT_EQ(onlyRise.size(), 2u);
    EXPECT_TRUE(onlyRise[0].hasPhenomena(RiseSetPhenomena::Rise));
    EXPECT_FALSE(onlyRise[0].hasPhenomena(RiseSetPhenomena::Set));
    EXPECT_EQ(test::errorOf([&] { onlyRise[0].getElevationStatus(RiseSetElevation::Horizon); }),
              "The phenomena has not been computed for the class RiseSetStatus");

    const auto sun =
        engine->getRiseSet(june, kSun, kParis, kAllKinds, RiseSetDisk::Center, Seconds(1.0), models);
    const ElevationStatus& horizon = sun[0].getElevationStatus(RiseSetElevation::Horizon);
    EXPECT_FALSE(horizon.alwaysAbove || horizon.alwaysBelow);
    const ElevationStatus& astronomical = sun[0].getElevationStatus(RiseSetElevation::Astronomical);
    EXPECT_TRUE(astronomical.alwaysAbove);
    EXPECT_FALSE(sun[0].hasPhenomena(RiseSetPhenomena::AstronomicalDusk));
    EXPECT_TRUE(sun[0].hasPhenomena(RiseSetPhenomena::NauticalDusk));

    const auto moon =
        engine->getRiseSet(june, kMoon, kParis, kAllKinds, RiseSetDisk::Center, Seconds(1.0), models);
    EXPECT_NO_THROW(moon[0].getElevationStatus(RiseSetElevation::Horizon));
    EXPECT_THROW(moon[0].getElevationStatus(RiseSetElevation::Civil), std::runtime_error);
    for (const auto& s : moon)
        for (const auto& entry : s.getAllEvents())
            EXPECT_TRUE(entry.first == RiseSetPhenomena::Rise || entry.first == RiseSetPhenomena::Set);

    for (const auto& dates : {std::vector<JulianDay<TT>>{}, std::vector<JulianDay<TT>>{tt(2459386.5)}}) {
        EXPECT_TRUE(
            engine->getRiseSet(dates, kSun, kParis, kRiseSet, RiseSetDisk::Center, Seconds(1.0), models)
                .empty());
        EXPECT_TRUE(
            engine->getTransit(dates, kSun, kParis, {TransitPhenomena::UpperTransit}, Seconds(1.0), models)
                .empty());
    }
}

// A kind asked twice: the zero search searches it twice, the cached search
// once per pair. Twilights of another body than the Sun are dropped.
TEST_F(HorizonSuite, KindsAskedTwiceAndTwilightsOfTheMoon) {
    const std::vector<RiseSetPhenomena> twice{RiseSetPhenomena::Rise, RiseSetPhenomena::Rise};
    const std::vector<RiseSetPhenomena> twilights{RiseSetPhenomena::CivilDawn, RiseSetPhenomena::CivilDusk};
    struct Case {
        const char* model;
        std::size_t risings;
    };
    for (const Case& c : {Case{"RiseSet-SearchZero", 4}, Case{"RiseSet-Cache", 2}}) {
        const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", c.model});
        EXPECT_EQ(engine
                      ->getRiseSet(tt(2459215.5), tt(2459217.5), kSun, kParis, twice, RiseSetDisk::Center,
                                   Seconds(1.0), models)
                      .size(),
                  c.risings)
            << c.model;
        EXPECT_TRUE(engine
                        ->getRiseSet(tt(2459215.5), tt(2459217.5), kMoon, kParis, twilights,
                                     RiseSetDisk::Center, Seconds(1.0), models)
                        .empty())
            << c.model;
    }
}

// The checks before any search, with their messages.
TEST_F(HorizonSuite, ObserverAndModelChecks) {
    const AppliedModel full =
        test::horizonModels(*engine, {"Refraction-Nautical", "RiseSet-FixedSize", "Transit-SearchZero"});
    const AppliedModel noRefraction = test::horizonModels(*engine, {"RiseSet-Cache"});
    const AppliedModel noModels = test::horizonModels(*engine, {});
    const Observer onMoon(301, Frame(LocalCelestiodeticENU{}));
    const Observer gcrf = test::siteObserver(48.8566, 2.3522, 0.0, Frame(GCRF{}));
    const JulianDay<TT> t0 = tt(2459215.5), t1 = tt(2459216.5);
    auto riseSet = [&](const Place& target, const Observer& observer, RiseSetDisk disk,
                       const AppliedModel& models) {
        return [&, target, observer, disk] {
            engine->getRiseSet(t0, t1, target, observer, kRiseSet, disk, Seconds(1.0), models);
        };
    };
    auto transit = [&](const Observer& observer, std::vector<TransitPhenomena> kinds,
                       const AppliedModel& models) {
        return
            [&, observer, kinds] { engine->getTransit(t0, t1, kSun, observer, kinds, Seconds(1.0), models); };
    };
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {riseSet(kSun, onMoon, RiseSetDisk::Center, full),
         "The observer should be located on Earth : Orvel::getRiseSet"},
        {riseSet(kSun, gcrf, RiseSetDisk::Center, full),
         "The frame of the observer should be a celestiodetic frame : Orvel::getRiseSet"},
        {riseSet(kSun, kParis, RiseSetDisk::Center, noModels), "A RiseSet model should be provided."},
        {riseSet(kSun, kParis, RiseSetDisk::Center, noRefraction), "A Refraction model should be provided."},
        {riseSet(kMoon, kParis, RiseSetDisk::UpperLimb, full),
         "Radius of the body 301 is not available in the model RiseSet-FixedSize"},
        {transit(onMoon, {TransitPhenomena::UpperTransit}, full),
         "The observer must be located on the Earth"},
        {transit(gcrf, {TransitPhenomena::UpperTransit}, full),
         "The observer must be located by a geodetic position or by the prime meridian of a body (BodyFixed "
         "Frame)"},
        {transit(kParis, {TransitPhenomena::UpperTransit}, noModels), "A Transit model should be provided."},
        {transit(kParis, {static_cast<TransitPhenomena>(2)}, full), "map::at"},
        {[&] { engine->getRiseSet(t0, t1, kSun, kParis, kRiseSet, RiseSetDisk::Center, Seconds(0.0), full); },
         "The tolerance of an event search should be a strictly positive number of days, not 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::errorOf(c.call), c.message);
}

// Mauna Kea (4205 m) with each integrated refraction model in force, against
// skyfield with the horizontal refraction of each model's independent
// reference (ref/mauna_kea.py): the models' 0.3" from those references move a
// sunrise by 0.02 s.
TEST_F(HorizonSuite, MaunaKeaWithTheIntegratedModels) {
    const Observer maunaKea = test::siteObserver(19.8207, -155.4681, 4205.0);
    const auto rows = test::readCsv("mauna-kea-2021-03.csv");
    const char* refraction[] = {"Refraction-Hohenkerk-1985", "Refraction-VEXA2021-Numerical"};
    for (int m = 0; m < 2; ++m) {
        const AppliedModel models = test::horizonModels(*engine, {refraction[m], "RiseSet-Cache"});
        const RiseSetEvents found = engine->getRiseSet(tt(2459274.5), tt(2459305.5), kSun, maunaKea, kRiseSet,
                                                       RiseSetDisk::Center, Seconds(0.1), models);
        std::vector<const std::vector<double>*> wanted;
        for (const auto& row : rows)
            if (static_cast<int>(row[2]) == m)
                wanted.push_back(&row);
        ASSERT_EQ(found.size(), wanted.size()) << refraction[m];
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(static_cast<int>(std::get<1>(found[i])), static_cast<int>((*wanted[i])[3]));
            EXPECT_LT(
                std::fabs(test::secondsBetween(std::get<0>(found[i]), tt((*wanted[i])[0], (*wanted[i])[1]))),
                1.0)
                << refraction[m] << " #" << i;
        }
    }
}

// Across the leap second of 2016-12-31 (UT1 following UTC): the range gives
// the events of its two halves, cut at the leap second.
TEST_F(HorizonSuite, LeapSecondRangeEqualsItsHalves) {
    std::vector<Model> list;
    for (const char* name : {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                             "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                             "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC",
                             "TimeScale-TAImUTC-SOFA", "Refraction-Nautical", "RiseSet-Cache"})
        list.push_back(engine->getModel(name));
    const AppliedModel models(list);
    const JulianDay<TT> t0 = tt(2457745.5), t1 = tt(2457765.5);
    const JulianDay<TT> leap =
        toJulianDay(GregorianCalendarDate<UTC>(2017, 1, 1, 0, 0, 0.0, UTC{}), TT{}, models);
    const RiseSetEvents whole =
        engine->getRiseSet(t0, t1, kSun, kParis, kAllKinds, RiseSetDisk::Center, Seconds(0.1), models);
    RiseSetEvents halves =
        engine->getRiseSet(t0, leap, kSun, kParis, kAllKinds, RiseSetDisk::Center, Seconds(0.1), models);
    const RiseSetEvents second =
        engine->getRiseSet(leap, t1, kSun, kParis, kAllKinds, RiseSetDisk::Center, Seconds(0.1), models);
    halves.insert(halves.end(), second.begin(), second.end());
    EXPECT_EQ(whole.size(), 20u * 8u);
    expectSameEvents(whole, halves, 0.2, "leap second");
}

// The date within the accuracy asked of skyfield's (refined to 1e-8 day) for
// 0.1, 1 and 60 s; a range shorter than one step, and one of exactly 2 days
// (a single block at any budget), find their events.
TEST_F(HorizonSuite, AccuracyAndShortRanges) {
    const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", "RiseSet-FixedSize"});
    std::vector<std::pair<JulianDay<TT>, int>> reference;
    for (const auto& row : test::readCsv("paris-2021-events.csv"))
        if (static_cast<int>(row[2]) == 10 && row[3] < 2 && row[0] + row[1] < 2459246.5)
            reference.emplace_back(tt(row[0], row[1]), static_cast<int>(row[3]));
    for (double accuracy_s : {0.1, 1.0, 60.0}) {
        const RiseSetEvents found = engine->getRiseSet(tt(2459215.5), tt(2459246.5), kSun, kParis, kRiseSet,
                                                       RiseSetDisk::UpperLimb, Seconds(accuracy_s), models);
        ASSERT_EQ(found.size(), reference.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_LE(std::fabs(test::secondsBetween(std::get<0>(found[i]), reference[i].first)),
                      accuracy_s + 0.05)
                << accuracy_s << " #" << i;
    }
    const JulianDay<TT> sunrise = reference[0].first;
    const RiseSetEvents shortRange = engine->getRiseSet(
        sunrise + ScalarQuantity<double, Day>(-0.05), sunrise + ScalarQuantity<double, Day>(0.05), kSun,
        kParis, kRiseSet, RiseSetDisk::UpperLimb, Seconds(0.1), models);
    ASSERT_EQ(shortRange.size(), 1u);
    EXPECT_LT(std::fabs(test::secondsBetween(std::get<0>(shortRange[0]), sunrise)), 0.2);
    test::BudgetScope scope(16);
    const RiseSetEvents twoDays = engine->getRiseSet(tt(2459215.5), tt(2459217.5), kSun, kParis, kRiseSet,
                                                     RiseSetDisk::UpperLimb, Seconds(0.1), models);
    ASSERT_EQ(twoDays.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_LT(std::fabs(test::secondsBetween(std::get<0>(twoDays[i]), reference[i].first)), 0.2);
}

// The published times of 2024-06-21 at Paris (to the minute, UTC): sunrise
// 03:47, sunset 19:58, noon 11:52; each within a minute (we find 03:47:03,
// 19:57:57 and 11:52:31).
TEST_F(HorizonSuite, PublishedParisSolsticeTimes) {
    // The noon transit airless: the nautical refraction exists at the horizon only.
    const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", "RiseSet-FixedSize"});
    const AppliedModel airless = test::horizonModels(*engine, {"Transit-Recurrence"});
    const JulianDay<TT> t0 =
        toJulianDay(GregorianCalendarDate<UTC>(2024, 6, 21, 0, 0, 0.0, UTC{}), TT{}, models);
    const JulianDay<TT> t1 = t0 + ScalarQuantity<double, Day>(1.0);
    auto minuteOfDay = [&](const JulianDay<TT>& t) {
        const GregorianCalendarDateRaw utc = toGregorianCalendarDate(t, UTC{}, models).data();
        return utc.hour * 60 + utc.minute + utc.second / 60.0;
    };
    const RiseSetEvents events =
        engine->getRiseSet(t0, t1, kSun, kParis, kRiseSet, RiseSetDisk::UpperLimb, Seconds(1.0), models);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_LT(std::fabs(minuteOfDay(std::get<0>(events[0])) - (3 * 60 + 47)), 1.0);
    EXPECT_LT(std::fabs(minuteOfDay(std::get<0>(events[1])) - (19 * 60 + 58)), 1.0);
    const TransitEvents noon = engine->getUpperTransit(t0, t1, 10, kParis, Seconds(1.0), airless);
    ASSERT_EQ(noon.size(), 1u);
    EXPECT_LT(std::fabs(minuteOfDay(std::get<0>(noon[0])) - (11 * 60 + 52)), 1.0);
}

// A range starting 0.3 s before a transit: the recurrence reports it at the
// start of the range (within its 1-s accuracy), the zero search at the
// refined date; in the per-date form the transit at the first date goes into
// the first interval.
TEST_F(HorizonSuite, TransitJustAfterTheStart) {
    const AppliedModel zero = test::horizonModels(*engine, {"Transit-SearchZero"});
    const AppliedModel recurrence = test::horizonModels(*engine, {"Transit-Recurrence"});
    const std::vector<TransitPhenomena> upper{TransitPhenomena::UpperTransit};
    const TransitEvents refined =
        engine->getTransit(tt(2459215.5), tt(2459216.5), kSun, kParis, upper, Seconds(0.001), zero);
    ASSERT_EQ(refined.size(), 1u);
    const JulianDay<TT> transit = std::get<0>(refined[0]);
    const JulianDay<TT> t0 = transit + Seconds(-0.3);
    const JulianDay<TT> t1 = t0 + ScalarQuantity<double, Day>(0.5);
    const TransitEvents byRecurrence =
        engine->getTransit(t0, t1, kSun, kParis, upper, Seconds(1.0), recurrence);
    ASSERT_EQ(byRecurrence.size(), 1u);
    EXPECT_EQ(std::get<0>(byRecurrence[0]), t0);
    const TransitEvents byZero = engine->getTransit(t0, t1, kSun, kParis, upper, Seconds(1.0), zero);
    ASSERT_EQ(byZero.size(), 1u);
    EXPECT_LT(std::fabs(test::secondsBetween(std::get<0>(byZero[0]), transit)), 1.0);
    const auto statuses = engine->getTransit({t0, t1}, kSun, kParis, upper, Seconds(1.0), recurrence);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].getPhenomena(TransitPhenomena::UpperTransit).size(), 1u);
}

// An Earth model whose sidereal time does not advance: the recurrence would
// never end; it is refused.
struct FrozenEarth : OrientationBodyEarthIAU2006A {
    double computeGreenwichApparentSiderealTime(JulianDay<UT1>, JulianDay<TT>) const override { return 1.0; }
};

TEST_F(HorizonSuite, RecurrenceRefusesARotationPeriodThatIsNotOne) {
    AppliedModel models = test::horizonModels(*engine, {"Transit-Recurrence"});
    auto frozen = std::make_shared<FrozenEarth>();
    ConfigReader reader = test::readerFrom(R"({"celestialPoleOffset": false, "polarMotion": false})");
    frozen->loadConfig(reader);
    models.orientationBody = frozen;
    const std::string message = test::errorOf([&] {
        engine->getTransitImpl(tt(2459215.5), tt(2459216.5), AriesPoint{}, kParis,
                               TransitPhenomena::UpperTransit, ScalarQuantity<double, Radian>(0.0),
                               Seconds(1.0), models);
    });
    EXPECT_NE(message.find("is not between 0.5 and 2 days"), std::string::npos) << message;
}

// The vernal equinox crosses the Greenwich meridian where the sidereal time is
// 0 (upper) and pi (lower), one sidereal day apart; every value is NaN.
TEST_F(HorizonSuite, VernalEquinoxTransits) {
    const AppliedModel models = test::horizonModels(*engine, {"Transit-SearchZero"});
    const Observer greenwich = test::siteObserver(51.4779, 0.0, 0.0, Frame(BodyFixed{}));
    const double offsets[] = {0.0, 3.141592653589793};
    for (int k = 0; k < 2; ++k) {
        const TransitEvents events = engine->getTransitImpl(
            tt(2459215.5), tt(2459225.5), AriesPoint{}, greenwich, static_cast<TransitPhenomena>(k),
            ScalarQuantity<double, Radian>(offsets[k]), Seconds(0.01), models);
        ASSERT_EQ(events.size(), 10u);
        for (const TransitEvent& e : events) {
            const double g = engine->getGreenwichApparentSiderealTime(std::get<0>(e), models).data();
            EXPECT_LT(std::fabs(std::remainder(g - offsets[k], 2.0 * 3.141592653589793)), 1e-6);
            EXPECT_TRUE(std::isnan(std::get<2>(e).data()));
        }
        for (std::size_t i = 1; i < events.size(); ++i)
            EXPECT_NEAR(test::secondsBetween(std::get<0>(events[i]), std::get<0>(events[i - 1])), 86164.09,
                        0.05);
    }
}

// The status functions of the search table, including a zero exactly at a
// sample (2: the event is the sample itself) and an undefined value.
TEST(RiseSetSearchTable, StatusOfTwoSamples) {
    const auto table = RiseSetSearchZero::buildRiseSetSearch({RiseSetPhenomena::Rise, RiseSetPhenomena::Set});
    auto data = [](double value) {
        RiseSetSearchZero::RiseSetSearchData d;
        d.shiftedPosition = RiseSetSearchZero::AzElRad(0.0, value);
        return d;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b;
        int upward, downward;
    };
    const Case cases[] = {{-1, 1, 1, 0}, {1, -1, 0, 1}, {0, 1, 2, 0},   {0, -1, 0, 2}, {0, 0, 0, 0},
                          {1, 2, 0, 0},  {-1, 0, 0, 0}, {nan, 1, 0, 0}, {1, nan, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::get<2>(table[0])(data(c.a), data(c.b)), c.upward) << c.a << " " << c.b;
        EXPECT_EQ(std::get<2>(table[1])(data(c.a), data(c.b)), c.downward) << c.a << " " << c.b;
    }
}

// Events filed under the intervals (dates[i], dates[i + 1]]: one at the first
// date goes into the first interval (a range search reports an event at its
// start), one before it or after the last date is an internal error.
TEST(PhenomenaStatus, FilingEventsUnderIntervals) {
    const std::vector<JulianDay<TT>> dates{tt(10.5), tt(11.5), tt(12.5)};
    auto event = [](double jd) { return TransitEvent(tt(jd), TransitPhenomena::UpperTransit, {}); };
    std::vector<TransitStatus<JulianDay<TT>>> statuses(2);
    Orvel::getPhenomenaStatus(dates, TransitEvents{event(10.5), event(11.5), event(11.6), event(12.5)},
                              statuses);
    EXPECT_EQ(statuses[0].getPhenomena(TransitPhenomena::UpperTransit).size(), 2u);
    EXPECT_EQ(statuses[1].getPhenomena(TransitPhenomena::UpperTransit).size(), 2u);
    for (double outside : {10.4, 12.6}) {
        std::vector<TransitStatus<JulianDay<TT>>> fresh(2);
        EXPECT_EQ(
            test::errorOf([&] { Orvel::getPhenomenaStatus(dates, TransitEvents{event(outside)}, fresh); }),
            "Internal error. bad time returned by fnFill in Orvel::getPhenomenaStatus");
    }
}

} // namespace
} // namespace orvel
