// Mutual eclipses and occultations on the synthetic scene of MutualScene.h,
// the expected instants solved from its circles: occultation contacts within
// 0.1 s (those of the whole Earth: on these grazing events about 1.2 s before
// and after the geocentric ones), eclipse contacts within 0.2 s.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "orvel/astro/solareclipse/MutualEclipseSearch.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/phenomena/MutualPhenomena.h"
#include "phenomena/PhenomenaTestUtils.h"
#include "phenomena/support/MutualScene.h"
#include "phenomena/support/MutualSceneKernel.h"
#include "phenomena/support/SatelliteScene.h"

namespace orvel::test {
namespace {

constexpr double kEpoch = 2460000.5;
constexpr double kDay = 86400.0;
constexpr NaifIdBody kA{501};
constexpr NaifIdBody kB{502};

SatelliteScene& scene() {
    static SatelliteScene s(mutualSceneSpec(), {mutualSceneKernel().path()});
    return s;
}

Observer earthObserver() {
    return Observer(NaifIdBody(399), Frame(GCRF{}));
}

double jd(const JulianDay<TT>& t) {
    return t.data()[0] + t.data()[1];
}

std::vector<SatMutualPhenomenaDescription> predict(const std::vector<std::array<NaifIdBody, 2>>& pairs) {
    SatelliteScene& s = scene();
    return s.engine().getSatMutualPhenomenaPrediction(
        ttJd(kEpoch + 1.0), ttJd(kEpoch + 9.0), pairs, NaifIdBody(599), earthObserver(),
        ScalarQuantity<double, Second>(0.1), s.lightTimeModels());
}

TEST(MutualPhenomenaScene, ContactsAndGreatestMatchTheCircles) {
    const MutualGeometry g(scene());
    const auto found = predict({{kA, kB}, {kB, kA}});
    int eclipses = 0, occultations = 0;
    for (const SatMutualPhenomenaDescription& d : found) {
        SCOPED_TRACE(std::to_string(static_cast<std::int32_t>(d.eclipsedBody)) + " by " +
                     std::to_string(static_cast<std::int32_t>(d.eclipsingBody)) + " at " +
                     std::to_string(jd(d.greatest.date)));
        const std::size_t i = g.index(d.eclipsedBody), j = g.index(d.eclipsingBody);
        EXPECT_EQ(d.countLocalGreatest, 1);
        EXPECT_NEAR(d.duration.data(), (jd(d.end.date) - jd(d.begin.date)) * 1440.0, 1e-6);
        EXPECT_GT(d.dropNormalizedFlux, 0.0);
        EXPECT_GE(d.deltaCombinedMagnitude, 0.0);
        if (d.type == SatMutualPhenomenaType::Occultation) {
            ++occultations;
            const auto margin = [&](double t) { return g.occultationMarginWholeEarth(i, j, t); };
            const double p1 = bisectRoot(margin, jd(d.begin.date) - 60.0 / kDay, jd(d.greatest.date));
            const double p4 = bisectRoot(margin, jd(d.greatest.date), jd(d.end.date) + 60.0 / kDay);
            EXPECT_NEAR((jd(d.begin.date) - p1) * kDay, 0.0, 0.1);
            EXPECT_NEAR((jd(d.end.date) - p4) * kDay, 0.0, 0.1);
            EXPECT_GT(d.deltaCombinedMagnitude, 0.0);
            EXPECT_EQ(jd(d.begin.date), jd(d.begin.dateAtSatellites));
            // Greatest at the least separation: the separation there is the least of the scan.
            double least = 1e9, when = 0;
            for (double t = p1; t <= p4; t += 0.5 / kDay) {
                const double sep = g.separation(i, j, t);
                if (sep < least) {
                    least = sep;
                    when = t;
                }
            }
            EXPECT_NEAR((jd(d.greatest.date) - when) * kDay, 0.0, 2.0);
            // 1e-3 of the separation: about 1 km at the satellites.
            EXPECT_NEAR(d.greatest.separation.data(), least, 1e-3 * least);
            // Straight path: the least separation over the sum of the radii at the contacts.
            EXPECT_NEAR(d.impactFactor, least / g.separation(i, j, p1), 2e-3);
        } else {
            ++eclipses;
            const auto margin = [&](double t) { return g.eclipseMargin(i, j, t); };
            const double p1 = bisectRoot(margin, jd(d.begin.dateAtSatellites) - 60.0 / kDay,
                                         jd(d.greatest.dateAtSatellites));
            const double p4 =
                bisectRoot(margin, jd(d.greatest.dateAtSatellites), jd(d.end.dateAtSatellites) + 60.0 / kDay);
            EXPECT_NEAR((jd(d.begin.dateAtSatellites) - p1) * kDay, 0.0, 0.2);
            EXPECT_NEAR((jd(d.end.dateAtSatellites) - p4) * kDay, 0.0, 0.2);
            EXPECT_NEAR((jd(d.begin.date) - g.observedEclipse(i, p1)) * kDay, 0.0, 0.2);
        }
    }
    EXPECT_GE(eclipses, 1);
    EXPECT_GE(occultations, 1);
}

TEST(MutualPhenomenaScene, OnePairGivesOnlyItsDirection) {
    const auto found = predict({{kA, kB}});
    ASSERT_FALSE(found.empty());
    for (const SatMutualPhenomenaDescription& d : found) {
        EXPECT_EQ(d.eclipsedBody, kA);
        EXPECT_EQ(d.eclipsingBody, kB);
    }
    for (std::size_t k = 1; k < found.size(); ++k)
        EXPECT_FALSE(found[k].begin.date < found[k - 1].begin.date);
    EXPECT_TRUE(predict({}).empty());
}

TEST(MutualPhenomenaScene, SameResultsAtEveryBudget) {
    ASSERT_TRUE(scene().engine().parallelAllowed);
    std::vector<std::vector<SatMutualPhenomenaDescription>> runs;
    for (int budget : {1, 2, 4, 16}) {
        BudgetScope scope(budget);
        runs.push_back(predict({{kA, kB}, {kB, kA}}));
    }
    ASSERT_FALSE(runs[0].empty());
    for (std::size_t r = 1; r < runs.size(); ++r) {
        ASSERT_EQ(runs[r].size(), runs[0].size());
        for (std::size_t k = 0; k < runs[0].size(); ++k) {
            EXPECT_EQ(runs[r][k].type, runs[0][k].type);
            EXPECT_EQ(runs[r][k].eclipsedBody, runs[0][k].eclipsedBody);
            EXPECT_EQ(jd(runs[r][k].begin.date), jd(runs[0][k].begin.date));
            EXPECT_EQ(jd(runs[r][k].end.date), jd(runs[0][k].end.date));
            EXPECT_EQ(runs[r][k].dropNormalizedFlux, runs[0][k].dropNormalizedFlux);
        }
    }
}

// The light curve: whole outside the phenomenon, 1 - drop at greatest (which for an eclipse checks that the
// observer's date is moved back by the same light time as the event's).
TEST(MutualPhenomenaScene, FluxCurveOfEachKind) {
    SatelliteScene& s = scene();
    const auto found = predict({{kA, kB}, {kB, kA}});
    bool seen[2] = {false, false};
    for (const SatMutualPhenomenaDescription& d : found) {
        seen[static_cast<int>(d.type)] = true;
        const std::vector<JulianDay<TT>> dates{d.begin.date + ScalarQuantity<double, Day>(-60.0 / kDay),
                                               d.greatest.date,
                                               d.end.date + ScalarQuantity<double, Day>(60.0 / kDay)};
        const std::vector<double> flux = s.engine().getSatMutualPhenomenaFlux(
            dates, d, NaifIdBody(599), earthObserver(), s.lightTimeModels());
        ASSERT_EQ(flux.size(), 3u);
        EXPECT_DOUBLE_EQ(flux[0], 1.0);
        EXPECT_NEAR(flux[1], 1.0 - d.dropNormalizedFlux, 1e-9);
        EXPECT_DOUBLE_EQ(flux[2], 1.0);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(
        s.engine()
            .getSatMutualPhenomenaFlux({}, found[0], NaifIdBody(599), earthObserver(), s.lightTimeModels())
            .empty());
    SatMutualPhenomenaDescription odd = found[0];
    odd.type = static_cast<SatMutualPhenomenaType>(2);
    try {
        s.engine().getSatMutualPhenomenaFlux({ttJd(kEpoch + 2.0)}, odd, NaifIdBody(599), earthObserver(),
                                             s.lightTimeModels());
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unknown type of phenomena in Orvel::getSatMutualPhenomenaFlux");
    }
}

// Candidates of one phenomenon collapse into the first of their run (begin and end within 1.5 x 0.1 s),
// which takes the greatest event of the one with the larger drop but keeps its own begin and end; the
// comparison is with that first one only, so a candidate 100 s later starts a new phenomenon.
TEST(MutualPhenomenaScene, DuplicateCandidatesMergeIntoTheFirst) {
    const MutualEclipseSearch search(scene().engine(), NaifIdBody(599), kA, kB, earthObserver(),
                                     ScalarQuantity<double, Second>(0.1), scene().lightTimeModels());
    const auto make = [](double beginOffset_s, double drop, double greatestJd) {
        SatMutualPhenomenaDescription d;
        d.eclipsedBody = kA;
        d.eclipsingBody = kB;
        d.begin.date = ttJd(kEpoch + 2.0 + beginOffset_s / kDay);
        d.end.date = ttJd(kEpoch + 2.01 + beginOffset_s / kDay);
        d.greatest.date = ttJd(greatestJd);
        d.dropNormalizedFlux = drop;
        return d;
    };
    std::vector<SatMutualPhenomenaDescription> list{make(0.0, 0.1, 1.0), make(0.14, 0.3, 2.0),
                                                    make(0.07, 0.2, 3.0), make(100.0, 0.5, 4.0),
                                                    make(100.1, 0.4, 5.0)};
    search.mergeDuplicate(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].countLocalGreatest, 3);
    EXPECT_EQ(list[0].dropNormalizedFlux, 0.3);
    EXPECT_EQ(jd(list[0].greatest.date), 2.0);
    EXPECT_EQ(jd(list[0].begin.date), jd(ttJd(kEpoch + 2.0)));
    EXPECT_EQ(list[1].countLocalGreatest, 2);
    EXPECT_EQ(list[1].dropNormalizedFlux, 0.5);
}

} // namespace
} // namespace orvel::test
