// The synthetic satellites on circles about DE405's real Jupiter barycentre,
// seen from the real Earth, against ref/satellite_phenomena_jplephem.py: a
// brute-force script that reads the SPK this test writes (with jplephem),
// scans minute by minute the same contact conditions with the same light
// times, and bisects them. The script states the conditions physically (the
// lit disk for transits, the visible hemisphere for shadow transits, the
// hidden state for the removal); the two agree to 0.05 s, and the tolerance
// is the search's precision, 0.1 s.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/phenomena/MutualPhenomena.h"
#include "orvel/phenomena/SatellitePhenomena.h"
#include "phenomena/PhenomenaTestUtils.h"
#include "phenomena/support/SatelliteScene.h"
#include "search/SpanEdges.h"

namespace orvel::test {
namespace {

using K = SatPlanetPhenomenaType;

/// The scene of the script: four satellites from JD 2460320.5 (TDB), ten
/// days, Jupiter's radii (f = 0.06487) and pole, around DE405's barycentre 5.
SatelliteSceneSpec de405Spec() {
    SatelliteSceneSpec spec;
    spec.epochJd = 2460320.5;
    spec.days = 10.0;
    spec.satellites = galileanLikeSatellites();
    spec.fixedBodies = false;
    spec.flattening = 1.0 - 66854.0 / 71492.0;
    spec.poleRa_deg = 268.056595; // Jupiter's pole (IAU 2015, at J2000)
    spec.poleDec_deg = 64.495303;
    return spec;
}

struct Reference {
    int satellite;
    K kind;
    double jdTT;
};

// Output of ref/satellite_phenomena_jplephem.py (TT Julian days of the
// observed instants).
const Reference kReference[] = {
#include "ref/satellite_phenomena_jplephem.inc"
};

TEST(SatellitePhenomenaDe405, AgainstABruteForceScan) {
    SatelliteScene scene(de405Spec(), {std::string(ORVEL_DATA_DIR) + "/ephem/de405_1960_2060.bsp"});
    if (const char* out = std::getenv("ORVEL_SATELLITE_SPK_OUT")) {
        // For the reference script: the SPK exactly as this test writes it.
        std::ifstream in(scene.spkPath(), std::ios::binary);
        std::ofstream(out, std::ios::binary) << in.rdbuf();
    }
    const double t0 = 2460321.5;
    const double t1 = 2460328.5;
    const auto found = scene.engine().getSatPlanetPhenomenaPrediction(
        ttJd(t0), ttJd(t1), {NaifIdBody(501), NaifIdBody(502), NaifIdBody(503), NaifIdBody(504)},
        NaifIdBody(599), Observer(NaifIdBody(399), Frame(GCRF{})), SatPlanetPhenomenaRequest::Minimal,
        ScalarQuantity<double, Second>(0.1), scene.lightTimeModels());
    std::size_t compared = 0;
    for (const Reference& r : kReference) {
        if (r.jdTT < t0 + 0.01 || r.jdTT > t1 - 0.01)
            continue;
        ++compared;
        const SatPlanetPhenomena* match = nullptr;
        for (const auto& d : found)
            if (static_cast<std::int32_t>(d.satellite) == r.satellite && d.type == r.kind &&
                std::fabs(secondsFrom(d.greatest.date, r.jdTT)) < 120.0)
                match = &d;
        ASSERT_NE(match, nullptr) << r.satellite << " " << satPlanetPhenomenaCode(r.kind) << " " << std::fixed
                                  << r.jdTT;
        EXPECT_NEAR(secondsFrom(match->greatest.date, r.jdTT), 0.0, 0.1)
            << r.satellite << " " << satPlanetPhenomenaCode(r.kind);
    }
    std::size_t inside = 0;
    for (const auto& d : found) {
        const double t = d.greatest.date.date1() + d.greatest.date.date2();
        inside += (t > t0 + 0.01 && t < t1 - 0.01) ? 1 : 0;
    }
    EXPECT_EQ(inside, compared);
    EXPECT_GT(compared, 40u);
}

/// The scene of the test above, for the searches that refuse their request before they compute.
SatelliteScene& de405Scene() {
    static SatelliteScene scene(de405Spec(), {std::string(ORVEL_DATA_DIR) + "/ephem/de405_1960_2060.bsp"});
    return scene;
}

const std::vector<NaifIdBody> kGalilean{NaifIdBody(501), NaifIdBody(502), NaifIdBody(503), NaifIdBody(504)};
const ScalarQuantity<double, Second> kTenthOfSecond(0.1);

std::vector<SatPlanetPhenomena> satellitePhenomena(const JulianDay<TT>& t0, const JulianDay<TT>& t1,
                                                   const std::vector<NaifIdBody>& satellites,
                                                   NaifIdBody planet, const Observer& observer) {
    SatelliteScene& scene = de405Scene();
    return scene.engine().getSatPlanetPhenomenaPrediction(t0, t1, satellites, planet, observer,
                                                          SatPlanetPhenomenaRequest::Minimal, kTenthOfSecond,
                                                          scene.lightTimeModels());
}

std::vector<SatMutualPhenomenaDescription>
mutualPhenomena(const JulianDay<TT>& t0, const JulianDay<TT>& t1,
                const std::vector<std::array<NaifIdBody, 2>>& pairs, NaifIdBody planet,
                const Observer& observer) {
    SatelliteScene& scene = de405Scene();
    return scene.engine().getSatMutualPhenomenaPrediction(t0, t1, pairs, planet, observer, kTenthOfSecond,
                                                          scene.lightTimeModels());
}

Observer geocentre() {
    return Observer(NaifIdBody(399), Frame(GCRF{}));
}

// A NaN end gave no event and no error; the mutual phenomena allocated their grid of dates for a long span
// (a bare std::bad_alloc for 2e9 days, std::length_error for an infinite end) before failing.
TEST(SatellitePhenomenaDe405, UnboundedSpansAreRefused) {
    using JD = JulianDay<TT>;
    // The scan step of the satellites is taken from their orbits at the start of the span: a span that the
    // largest step, 0.1 day, cannot scan is refused first.
    const ScanBound satelliteBound{
        kDailyZeroCrossingBound.bound,
        "The zero-crossing search needs more than 100000000 steps (19975484550): a step of 0.1 day over "
        "1997548455 days, from 2451545 + 0 to 2000000000 + 0"};
    expectUnboundedSpansRefused(
        [](const JD& t0, const JD& t1) { satellitePhenomena(t0, t1, kGalilean, 599, geocentre()); },
        satelliteBound, "satellite phenomena");
    // Every pair's candidates are the minima of an elongation sampled every 10 minutes.
    const ScanBound mutualBound{
        kExtremumBound.bound,
        "The extremum search needs more than 100000000 samples (287646977527): a step of 0.00694444444444444 "
        "day over 1997548455 days, from 2451545 + 0 to 2000000000 + 0"};
    expectUnboundedSpansRefused(
        [](const JD& t0, const JD& t1) {
            mutualPhenomena(t0, t1, {{{501, 502}}}, 599, geocentre());
        },
        mutualBound, "mutual phenomena");
    // From a start the files hold: a NaN or infinite end, spans the bound refuses, and a span of 1e5 days
    // that it lets through (1.44e7 samples) but the files do not hold, which fails at its end before its
    // positions are allocated (1.37 GB).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double start = 2460321.5;
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string outcome;
    };
    const Case cases[] = {
        {"satellite phenomena to a NaN end",
         [&] { satellitePhenomena(ttJd(start), JD(nan, 0.0), kGalilean, 599, geocentre()); },
         kDailyZeroCrossingBound.bound + " (nan): a step of 0.1 day"},
        // 8e7 steps of 0.1 day, but some 1.36e8 of Io's step (a thirtieth of its period of 1.77 days) over
        // the span widened by the light times.
        {"satellite phenomena over 8e6 days",
         [&] { satellitePhenomena(ttJd(start), ttJd(start + 8e6), kGalilean, 599, geocentre()); },
         kDailyZeroCrossingBound.bound + " (1356"},
        {"mutual phenomena to a NaN end",
         [&] {
             mutualPhenomena(ttJd(start), JD(nan, 0.0), {{{501, 502}}}, 599, geocentre());
         },
         kExtremumBound.bound + " (nan): a step of 0.00694444444444444 day"},
        {"mutual phenomena to an infinite end",
         [&] {
             mutualPhenomena(ttJd(start), JD(inf, 0.0), {{{501, 502}}}, 599, geocentre());
         },
         kExtremumBound.bound + " (nan): a step of 0.00694444444444444 day"},
        {"mutual phenomena over 1e6 days",
         [&] {
             mutualPhenomena(ttJd(start), ttJd(start + 1e6), {{{501, 502}}}, 599, geocentre());
         },
         kExtremumBound.bound + " (144000007): a step of 0.00694444444444444 day over 1000000 days"},
        {"mutual phenomena over 1e5 days",
         [&] {
             mutualPhenomena(ttJd(start), ttJd(start + 1e5), {{{501, 502}}}, 599, geocentre());
         },
         "The ephemeris files hold no position of body 10 at JD 2560321"},
    };
    for (const Case& c : cases) {
        const std::string outcome = outcomeUnderAddressSpaceCap(c.call);
        EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << c.name << ": " << outcome;
    }
}

TEST(SatellitePhenomenaDe405, ABodySeenFromItsOwnSystemOrAgainstItselfIsRefused) {
    const JulianDay<TT> t0 = ttJd(2460321.5), t1 = ttJd(2460323.5);
    const Observer fromJupiter(NaifIdBody(599), Frame(GCRF{}));
    const Observer fromIo(NaifIdBody(501), Frame(GCRF{}));
    const Observer fromBarycentre(NaifIdBody(5), Frame(GCRF{}));
    using Case = OutcomeCase;
    const std::string satellite = "the observer of the satellite phenomena should be on ";
    const std::string mutual = "the observer of the mutual phenomena should be on ";
    const Case cases[] = {
        {"satellite phenomena seen from the planet",
         [&] { return satellitePhenomena(t0, t1, kGalilean, 599, fromJupiter).size(); },
         "The body '599' cannot be seen from itself: " + satellite + "another body"},
        {"satellite phenomena of Io seen from Io",
         [&] { return satellitePhenomena(t0, t1, kGalilean, 599, fromIo).size(); },
         "The body '501' cannot be seen from itself: " + satellite + "another body"},
        // Io is not at its system's barycentre: the search is not refused, and fails for the barycentre,
        // which has no figure of its own to cast a shadow.
        {"satellite phenomena of the barycentre's satellites seen from Io",
         [&] { return satellitePhenomena(t0, t1, {NaifIdBody(502)}, 5, fromIo).size(); },
         "BODY5_RADII should contain 3 components"},
        {"satellite phenomena of Io seen from Jupiter's barycentre",
         [&] { return satellitePhenomena(t0, t1, {NaifIdBody(501)}, 599, fromBarycentre).size(); },
         "The body '599' cannot be seen from within its system: " + satellite + "a body of another system"},
        {"satellite phenomena of Io about Jupiter's barycentre seen from Jupiter",
         [&] { return satellitePhenomena(t0, t1, {NaifIdBody(501)}, 5, fromJupiter).size(); },
         "The body '5' cannot be seen from within its system: " + satellite + "a body of another system"},
        {"satellite phenomena of the planet as its own satellite",
         [&] { return satellitePhenomena(t0, t1, {NaifIdBody(599)}, 599, geocentre()).size(); },
         "The body '599' cannot be seen against itself: the planet of the satellite phenomena should be "
         "another body"},
        {"mutual phenomena seen from the planet",
         [&] {
             return mutualPhenomena(t0, t1, {{{501, 502}}}, 599, fromJupiter).size();
         },
         "The body '599' cannot be seen from itself: " + mutual + "another body"},
        {"mutual phenomena of Europa and Io seen from Io",
         [&] {
             return mutualPhenomena(t0, t1, {{{502, 501}}}, 599, fromIo).size();
         },
         "The body '501' cannot be seen from itself: " + mutual + "another body"},
        {"mutual phenomena seen from Jupiter's barycentre",
         [&] {
             return mutualPhenomena(t0, t1, {{{501, 502}}}, 599, fromBarycentre).size();
         },
         "The body '599' cannot be seen from within its system: " + mutual + "a body of another system"},
        {"mutual phenomena of Io and Jupiter about Jupiter's barycentre",
         [&] {
             return mutualPhenomena(t0, t1, {{{501, 599}}}, 5, geocentre()).size();
         },
         "The body '599' cannot be seen against itself: the planet of the mutual phenomena should be another "
         "body"},
        {"mutual phenomena of Io and Io",
         [&] {
             return mutualPhenomena(t0, t1, {{{502, 503}}, {{501, 501}}}, 599, geocentre()).size();
         },
         "The body '501' cannot be seen against itself: the second body of the mutual phenomena should be "
         "another body"},
    };
    expectOutcomes({std::begin(cases), std::end(cases)});
}

// A satellite and its planet, or its system's barycentre, are two points: each is seen from the other,
// at the radius of the satellite's circle in the scene (421700 km for Io, the planet at the barycentre).
// The records fit the circle to far better than the tolerance of 1 m.
TEST(SatellitePhenomenaDe405, ASatelliteAndItsPlanetOrBarycentreSeeEachOther) {
    SatelliteScene& scene = de405Scene();
    const std::vector<JulianDay<TT>> dates{ttJd(2460321.5), ttJd(2460322.25), ttJd(2460323.5)};
    const Frame gcrf(GCRF{});
    const struct {
        const char* name;
        int target;
        int observer;
    } cases[] = {
        {"Io seen from Jupiter", 501, 599},
        {"Jupiter seen from Io", 599, 501},
        {"Jupiter's barycentre seen from Io", 5, 501},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Pos> positions =
            scene.engine().getPos(dates, Place(NaifIdBody(c.target)), Observer(NaifIdBody(c.observer), gcrf),
                                  scene.geometricModels());
        ASSERT_EQ(positions.size(), dates.size());
        for (const Pos& p : positions)
            EXPECT_NEAR(norm(p.getCartesianKm().vector()), 421700.0, 1e-3);
    }
}

} // namespace
} // namespace orvel::test
