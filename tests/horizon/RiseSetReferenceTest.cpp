// Risings, settings, twilights and transits against skyfield 1.45 on the
// same DE405 file (ref/horizon_events.py, output in the CSV files beside this
// test). Same definitions on both sides: airless apparent elevation +
// R(90 deg) + limb, a fixed UT1 - TT of -69.184 s, no polar motion, WGS84
// sites. Dates within 1 s (skyfield refines to 1e-8 day, we to 0.1 s; the
// nutation models differ by about a milliarcsecond), azimuths within 0.001 deg.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HorizonTestUtils.h"

namespace orvel {
namespace {

using test::HorizonSuite;

struct Reference {
    JulianDay<TT> date;
    int body;
    int kind;
    double value_deg;
};

std::vector<Reference> readReference(const std::string& file, int body, const std::vector<int>& kinds) {
    std::vector<Reference> out;
    for (const std::vector<double>& row : test::readCsv(file)) {
        const int b = static_cast<int>(row[2]);
        const int k = static_cast<int>(row[3]);
        if (b == body && std::find(kinds.begin(), kinds.end(), k) != kinds.end())
            out.push_back({test::tt(row[0], row[1]), b, k, row[4]});
    }
    return out;
}

std::vector<RiseSetPhenomena> riseSetKinds(const std::vector<int>& kinds) {
    std::vector<RiseSetPhenomena> out;
    for (int k : kinds)
        out.push_back(static_cast<RiseSetPhenomena>(k));
    return out;
}

// Every reference event found once, in order, with its kind, its date within
// 1 s and its value within 0.001 deg; nothing else found.
template <class Kind>
void expectSameEvents(const std::vector<PhenomenaEvent<Kind>>& found, const std::vector<Reference>& wanted,
                      const std::string& what, double value_tolerance_deg = 0.001) {
    ASSERT_EQ(found.size(), wanted.size()) << what;
    double worst_s = 0.0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const double dt = test::secondsBetween(std::get<0>(found[i]), wanted[i].date);
        worst_s = std::max(worst_s, std::fabs(dt));
        EXPECT_EQ(static_cast<int>(std::get<1>(found[i])), wanted[i].kind) << what << " #" << i;
        EXPECT_LT(std::fabs(dt), 1.0) << what << " #" << i << " at " << wanted[i].date;
        EXPECT_LT(
            std::fabs(test::degreesApart(std::get<2>(found[i]).data() / test::kDeg, wanted[i].value_deg)),
            value_tolerance_deg)
            << what << " #" << i;
    }
    ::testing::Test::RecordProperty(what + " worst seconds", std::to_string(worst_s));
}

const Observer kParis = test::siteObserver(48.8566, 2.3522);
const Observer kTromso = test::siteObserver(69.65, 18.96);
const ScalarQuantity<double, Second> kAccuracy(0.1);

// The year 2021 at Paris: 730 sunrises and sunsets of the upper limb
// (34' + 16'), the six twilight transitions, the moonrises and moonsets of the
// centre (34'), with both cached models and the zero-search model.
TEST_F(HorizonSuite, ParisYearAgainstSkyfield) {
    const JulianDay<TT> t0 = test::tt(2459215.5), t1 = test::tt(2459580.5);
    struct Case {
        const char* what;
        const char* riseSet;
        NaifIdBody body;
        RiseSetDisk disk;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"Sun, fixed size", "RiseSet-FixedSize", 10, RiseSetDisk::UpperLimb, {0, 1}},
        {"Sun, zero search", "RiseSet-SearchZero", 10, RiseSetDisk::Center, {2, 3, 4, 5, 6, 7}},
        {"Sun, cache", "RiseSet-Cache", 10, RiseSetDisk::Center, {5, 2, 7, 3, 6, 4}},
        {"Moon, cache", "RiseSet-Cache", 301, RiseSetDisk::Center, {0, 1}},
    };
    for (const Case& c : cases) {
        const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", c.riseSet});
        const RiseSetEvents found = engine->getRiseSet(t0, t1, Place(c.body), kParis, riseSetKinds(c.kinds),
                                                       c.disk, kAccuracy, models);
        expectSameEvents(found, readReference("paris-2021-events.csv", c.body, c.kinds), c.what);
    }
    EXPECT_EQ(readReference("paris-2021-events.csv", 10, {0, 1}).size(), 730u);
}

// Close pairs near polar day: skyfield's 0.25-day step finds 1 of the 11
// sunrises and sunsets of 2021-07-20..30 at Tromso and 26 of the 32
// moonrises and moonsets of January 2025 (the reference uses 1/144 day); the
// derivative test of the zero search must find every one.
TEST_F(HorizonSuite, TromsoClosePairsAgainstSkyfield) {
    struct Case {
        const char* what;
        const char* riseSet;
        NaifIdBody body;
        RiseSetDisk disk;
        JulianDay<TT> t0, t1;
    };
    const Case cases[] = {
        {"Sun, fixed size", "RiseSet-FixedSize", 10, RiseSetDisk::UpperLimb, test::tt(2459415.5),
         test::tt(2459426.5)},
        {"Moon, cache", "RiseSet-Cache", 301, RiseSetDisk::Center, test::tt(2460676.5), test::tt(2460707.5)},
        {"Moon, zero search", "RiseSet-SearchZero", 301, RiseSetDisk::Center, test::tt(2460676.5),
         test::tt(2460707.5)},
    };
    for (const Case& c : cases) {
        const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", c.riseSet});
        const RiseSetEvents found = engine->getRiseSet(c.t0, c.t1, Place(c.body), kTromso,
                                                       riseSetKinds({0, 1}), c.disk, kAccuracy, models);
        expectSameEvents(found, readReference("tromso-close-pairs.csv", c.body, {0, 1}), c.what);
    }
}

// The North Pole in 2021: one sunrise (March) and one sunset (September).
// The Sun's elevation changes by 0.4 deg a day there, so a date is only as
// good as the elevation: within 60 s; the azimuth is ill-defined at the pole.
TEST_F(HorizonSuite, NorthPoleOneSunriseOneSunset) {
    const AppliedModel models = test::horizonModels(*engine, {"Refraction-Nautical", "RiseSet-FixedSize"});
    const Observer pole = test::siteObserver(90.0, 0.0);
    const RiseSetEvents found =
        engine->getRiseSet(test::tt(2459215.5), test::tt(2459580.5), Place(NaifIdBody(10)), pole,
                           riseSetKinds({0, 1}), RiseSetDisk::UpperLimb, kAccuracy, models);
    const std::vector<Reference> wanted = readReference("north-pole-2021.csv", 10, {0, 1});
    ASSERT_EQ(found.size(), 2u);
    ASSERT_EQ(wanted.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(static_cast<int>(std::get<1>(found[i])), wanted[i].kind);
        EXPECT_LT(std::fabs(test::secondsBetween(std::get<0>(found[i]), wanted[i].date)), 60.0);
    }
}

// Upper and lower transits of the Sun and the Moon at Paris in 2021 by both
// models, the airless elevation at the transit within 0.001 deg.
TEST_F(HorizonSuite, ParisTransitsAgainstSkyfield) {
    const JulianDay<TT> t0 = test::tt(2459215.5), t1 = test::tt(2459580.5);
    for (const char* model : {"Transit-SearchZero", "Transit-Recurrence"}) {
        const AppliedModel models = test::horizonModels(*engine, {model});
        for (NaifIdBody body : {NaifIdBody(10), NaifIdBody(301)}) {
            const TransitEvents found = engine->getTransit(
                t0, t1, body, kParis, {TransitPhenomena::LowerTransit, TransitPhenomena::UpperTransit},
                kAccuracy, models);
            expectSameEvents(found, readReference("paris-2021-transits.csv", body, {0, 1}),
                             std::string(model) + " " + std::to_string(body.id));
        }
    }
}

} // namespace
} // namespace orvel
