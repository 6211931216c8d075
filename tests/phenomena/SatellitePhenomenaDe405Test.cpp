// The synthetic satellites on circles about DE405's real Jupiter barycentre,
// seen from the real Earth, against ref/satellite_phenomena_jplephem.py: a
// brute-force script that reads the SPK this test writes (with jplephem),
// scans minute by minute the same contact conditions with the same light
// times, and bisects them. The script states the conditions physically (the
// lit disk for transits, the visible hemisphere for shadow transits, the
// hidden state for the removal); the two agree to 0.05 s, and the tolerance
// is the search's precision, 0.1 s.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "orvel/phenomena/SatellitePhenomena.h"
#include "phenomena/PhenomenaTestUtils.h"
#include "phenomena/support/SatelliteScene.h"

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

} // namespace
} // namespace orvel::test
