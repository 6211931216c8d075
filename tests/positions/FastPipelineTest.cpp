// The fast road of the apparent positions (the Earth model's grid "on", the
// default) against the literal pipeline (grid "off": the site velocity by the
// 10-second central difference, TT-TDB by the fixed-point inversion, every
// series evaluated at every date), and its results at any thread count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PositionsTestUtils.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/execution/Concurrency.h"

namespace orvel {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
constexpr double kMicroarcsecond_rad = kPi / 180.0 / 3.6e9;
using V3 = VectorND<double, 3>;

Place site(double lon_deg, double lat_deg, double h_km) {
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon_deg * kDeg, lat_deg * kDeg, h_km),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return place;
}

// An engine on the DE405 test data whose IAU 2006A Earth model has the grid on or off.
std::unique_ptr<Orvel> newEngine(bool grid) {
    auto engine = std::make_unique<Orvel>();
    engine->loadConfig(test::readerFrom(
        R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
        test::dataFile("ephem/de405_1960_2060.bsp") + "," + test::dataFile("ephem/de405_1960_2060.bpc") +
        "," + test::dataFile("kernels/gm_de431.tpc") + "," + test::dataFile("kernels/pck00010.tpc") + ",\"" +
        std::string(ORVEL_TEST_DIR) +
        R"(/fixtures/clight.tpc"]}}, "OrientationBody-Earth-IAU2006A": {"grid": ")" + (grid ? "on" : "off") +
        R"("}})"));
    return engine;
}

double angle(const V3& a, const V3& b) {
    const V3 c(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                      a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}
double length(const V3& a) {
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// n dates spread over 1960-2060 (TT), a Weyl sequence so that every platform draws the same ones.
std::vector<JulianDay<TT>> spreadDates(int n) {
    const double first = 2436935.5, span_days = 36520.0; // 1960-01-02 .. 2059-12-23
    std::vector<JulianDay<TT>> dates;
    for (int k = 1; k <= n; ++k) {
        const double x = std::fmod(k * 0.6180339887498949, 1.0) * span_days;
        dates.emplace_back(first + std::floor(x), x - std::floor(x));
    }
    return dates;
}

struct Site {
    const char* name;
    Place place;
};

const Site kSites[] = {{"Paris", site(2.3372, 48.8363, 0.067)},
                       {"Mauna Kea", site(-155.4681, 19.8207, 4.205)},
                       {"Tromso", site(18.9553, 69.6492, 0.1)}};

// The fast road's bound: 1 microarcsecond in direction and 1 mm in distance, airless ENU vectors of the
// Sun, the Moon, Mars and Jupiter from three sites at 2000 dates, and their geocentric places in
// the true equator and equinox of date. Measured: 0.05 microarcsecond
// (the CIP grid) and 0.6 mm (Jupiter, where one unit of the last bit of a distance is 0.12 mm).
TEST(FastPipeline, AgreesWithTheLiteralPipeline) {
    const std::unique_ptr<Orvel> fast = newEngine(true), literal = newEngine(false);
    const AppliedModel fastModels = test::apparentModels(*fast).selectAirlessModels();
    const AppliedModel literalModels = test::apparentModels(*literal).selectAirlessModels();
    const std::vector<JulianDay<TT>> dates = spreadDates(2000);
    double worstAngle_rad = 0.0, worstDistance_km = 0.0, sumSquares = 0.0;
    int count = 0;
    // The three sites in their local frames, and the geocentre in the true equator and equinox of date.
    std::vector<std::pair<std::string, Observer>> observers;
    for (const Site& s : kSites)
        observers.emplace_back(s.name, Observer(s.place, Frame(LocalCelestiodeticENU{})));
    observers.emplace_back("geocentre", Observer(399, Frame(TrueOfDate{})));
    for (const auto& [name, observer] : observers) {
        for (int body : {10, 301, 4, 5}) {
            const std::vector<Pos> a = fast->getPos(dates, Place(NaifIdBody(body)), observer, fastModels);
            const std::vector<Pos> b =
                literal->getPos(dates, Place(NaifIdBody(body)), observer, literalModels);
            for (std::size_t i = 0; i < dates.size(); ++i) {
                const V3 va = a[i].getCartesianKm().vector(), vb = b[i].getCartesianKm().vector();
                const double d_rad = angle(va, vb), dd_km = std::fabs(length(va) - length(vb));
                EXPECT_LT(d_rad, kMicroarcsecond_rad) << name << " body " << body << " at " << i;
                EXPECT_LT(dd_km, 1e-6) << name << " body " << body << " at " << i;
                worstAngle_rad = std::max(worstAngle_rad, d_rad);
                worstDistance_km = std::max(worstDistance_km, dd_km);
                sumSquares += d_rad * d_rad;
                ++count;
            }
        }
    }
    std::printf("fast against literal: max %.4f uas, rms %.4f uas, max distance %.3g mm (%d places)\n",
                worstAngle_rad / kMicroarcsecond_rad, std::sqrt(sumSquares / count) / kMicroarcsecond_rad,
                worstDistance_km * 1e6, count);
}

// The site's velocity from the Earth rotation rate against the 10-second central difference of the
// site's position: 1 microarcsecond of aberration is 1.45 mm/s. Measured: 0.03 mm/s (the rates
// of precession-nutation and polar motion that the rigid rotation leaves out).
TEST(FastPipeline, SiteVelocityAgreesWithTheCentralDifference) {
    const std::unique_ptr<Orvel> fast = newEngine(true), literal = newEngine(false);
    const AppliedModel fastModels = test::apparentModels(*fast);
    const AppliedModel literalModels = test::apparentModels(*literal);
    const double c_kmPerS = 299792.458;
    const Observer barycentre(NaifIdBody(0), Frame(BCRF{}));
    double worst_kmPerS = 0.0;
    for (const Site& s : kSites) {
        const Observer observer(s.place, Frame(BCRF{}));
        for (const JulianDay<TT>& t : spreadDates(50)) {
            const JulianDay<TDB> tdb(t.data(), TDB());
            const V3 a = fast->getVelGeometric(tdb, observer, barycentre, fastModels).vector();
            const V3 b = literal->getVelGeometric(tdb, observer, barycentre, literalModels).vector();
            EXPECT_LT(length(a - b) / c_kmPerS, kMicroarcsecond_rad) << s.name << " at " << t.date1();
            worst_kmPerS = std::max(worst_kmPerS, length(a - b));
        }
    }
    std::printf("site velocity, rotation rate against central difference: max %.3g mm/s\n",
                worst_kmPerS * 1e6);
}

// Results identical to the last bit at budgets 1, 2, 4 and 16, each on a fresh engine (its grid
// filled by that many threads) and against the single-date form of another fresh engine.
TEST(FastPipeline, SameBitsAtAnyThreadCount) {
    std::vector<JulianDay<TT>> dates;
    for (int h = 0; h < 600; ++h)
        dates.emplace_back(2460310.5 + h / 24, (h % 24) / 24.0);
    const Observer local(kSites[0].place, Frame(LocalCelestiodeticENU{}));
    const Place moon(NaifIdBody(301));
    std::vector<double> reference;
    {
        const std::unique_ptr<Orvel> single = newEngine(true);
        const AppliedModel models = test::apparentModels(*single);
        for (const JulianDay<TT>& t : dates) {
            PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> p;
            single->getPos(t, moon, local, models, p);
            reference.push_back(p.lon());
            reference.push_back(p.lat());
        }
    }
    const auto saved = static_cast<std::uint64_t>(execution::getConcurrency());
    for (std::uint64_t budget : {1, 2, 4, 16}) {
        execution::decreaseConcurrency(saved);
        execution::increaseConcurrency(budget);
        const std::unique_ptr<Orvel> engine = newEngine(true);
        const std::vector<Pos> got = engine->getPos(dates, moon, local, test::apparentModels(*engine));
        execution::decreaseConcurrency(budget);
        execution::increaseConcurrency(saved);
        ASSERT_EQ(got.size(), dates.size());
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const auto& c = std::get<Pos::AzEl>(got[i].coordinates);
            const double v[2] = {std::get<double>(c.lon()), std::get<double>(c.lat())};
            EXPECT_EQ(std::memcmp(v, &reference[2 * i], sizeof v), 0) << "budget " << budget << " at " << i;
        }
    }
}

} // namespace
} // namespace orvel
