// Apparent positions of the Moon and Mars, geocentric and topocentric
// (airless and refracted), give the same bits with every per-thread memo on
// (first and repeated calls) as with all of them off.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/EarthOrientationMemo.h"
#include "orvel/positions/PositionMemo.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"

namespace orvel {
namespace {

std::string dataFile(const std::string& f) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
}

Orvel& engine() {
    static Orvel* e = [] {
        auto* x = new Orvel;
        std::istringstream in(
            R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
            dataFile("ephem/de405_1960_2060.bsp") + "," + dataFile("ephem/de405_1960_2060.bpc") + "," +
            dataFile("kernels/gm_de431.tpc") + "," + dataFile("kernels/pck00010.tpc") + ",\"" +
            std::string(ORVEL_TEST_DIR) + "/fixtures/clight.tpc\"]}}}");
        ConfigReader reader;
        in >> reader;
        x->loadConfig(reader);
        return x;
    }();
    return *e;
}

// Every number of one date's positions, in a fixed order.
std::vector<double> positions(const JulianDay<TT>& date, const AppliedModel& models, const Place& site) {
    std::vector<double> out;
    const Observer observers[] = {Observer(399, Frame(TrueOfDate{})), Observer(site, Frame(TrueOfDate{})),
                                  Observer(site, Frame(LocalCelestiodeticENU{}))};
    for (int body : {301, 4})
        for (const Observer& o : observers) {
            PosCartesian<Km> air;
            engine().getPos(date, Place(NaifIdBody(body)), o, models.selectAirlessModels(), air);
            out.insert(out.end(), air.vector().begin(), air.vector().end());
            PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> dir;
            engine().getPos(date, Place(NaifIdBody(body)), o, models, dir);
            out.push_back(dir.lon());
            out.push_back(dir.lat());
        }
    return out;
}

TEST(PositionMemos, ChangeNoBitOfGeocentricAndTopocentricPositions) {
    const AppliedModel models(engine().getModels(
        {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
         "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
         "OrientationBody-Earth-IAU2006A", "Refraction-Radau", "TimeScale-UT1mTT-noUT1mUTC",
         "TimeScale-TAImUTC-SOFA"}));
    const Pos sitePos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(0.041, 0.8526, 0.035), makeCelestiodeticFramePropertyWGS84()));
    Place site;
    site.value = std::get<Pos::Celestiodetic>(sitePos.coordinates);
    // Far-apart dates, then consecutive minutes whose conversions share dates.
    std::vector<JulianDay<TT>> dates;
    for (double d : {2440000.5, 2451545.0, 2458849.5, 2466000.25})
        dates.emplace_back(d, 0.3);
    for (int i = 0; i < 6; ++i)
        dates.emplace_back(2458849.5, 0.7 + i / 1440.0);
    std::vector<std::vector<double>> fresh;
    {
        const ScopedTTmTDBSeriesMemoOff seriesOff;
        const ScopedEarthOrientationMemoOff orientationOff;
        const ScopedPositionMemoOff positionOff;
        for (const auto& t : dates)
            fresh.push_back(positions(t, models, site));
    }
    // Twice with the memos on: the first call fills them, the second hits them;
    // then the dates in reverse.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t k = 0; k < dates.size(); ++k) {
            const std::size_t i = pass == 2 ? dates.size() - 1 - k : k;
            const std::vector<double> with = positions(dates[i], models, site);
            ASSERT_EQ(with.size(), fresh[i].size());
            // NaN elevations (below the refraction model's reach) compare by their bits too.
            EXPECT_EQ(std::memcmp(with.data(), fresh[i].data(), with.size() * sizeof(double)), 0)
                << "pass " << pass << " date " << i;
        }
}

} // namespace
} // namespace orvel
