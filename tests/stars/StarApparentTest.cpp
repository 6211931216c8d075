// Catalogue stars in the position pipeline of the facade, on DE405 and the
// Hipparcos extract: the apparent geocentric place against ERFA, a star given by
// its identifier or by its record, and the geometric place from a site.
// Expected values: tests/stars/ref/star_reference.py (output in star_reference.txt).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/stars/StarCatalogProvider.h"

namespace orvel {
namespace {

using V3 = VectorND<double, 3>;

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// DE405, the constants of the position tests, and the Hipparcos extract as the one position catalogue.
Orvel& engine() {
    static const std::unique_ptr<Orvel> e = [] {
        auto x = std::make_unique<Orvel>();
        const std::string data = ORVEL_DATA_DIR;
        std::istringstream in(
            R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
            quoted(data + "/ephem/de405_1960_2060.bsp") + "," + quoted(data + "/ephem/de405_1960_2060.bpc") +
            "," + quoted(data + "/kernels/gm_de431.tpc") + "," + quoted(data + "/kernels/pck00010.tpc") +
            "," + quoted(std::string(ORVEL_TEST_DIR) + "/fixtures/clight.tpc") +
            R"(]}, "starcatalogprovider": {"HIPPARCOS-311": {"file": )" + quoted(test::hipExtractPath()) +
            "}}}}");
        ConfigReader reader;
        in >> reader;
        x->loadConfig(reader);
        return x;
    }();
    return *e;
}

AppliedModel apparentModels() {
    return AppliedModel(engine().getModels(
        {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
         "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
         "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA"}));
}

double separation(const V3& a, double ra, double dec) {
    double pa[3] = {a[0], a[1], a[2]}, b[3];
    eraS2c(ra, dec, b);
    return eraSepp(pa, b);
}

struct StarsInThePipeline : ::testing::Test {
    void SetUp() override {
        if (!std::ifstream(test::hipExtractPath()))
            GTEST_SKIP() << "no " << test::hipExtractPath();
    }
};

struct Expected {
    int hip;
    double jdTDB, ra_rad, dec_rad;
};

// eraPmsafe, then eraAtciq with eraApci's parameters from the same DE405 Earth, CIP matrix unit: the
// GCRS place, which is the facade's place seen from the geocentre on BCRF axes.
const Expected kApparent[] = {
    {677, 2437000.5, 0.036466750263040727, 0.50773477993202987},
    {677, 2444000.5, 0.036506935797300286, 0.507683206349545},
    {677, 2451545.0, 0.036582917538339227, 0.5077659605358118},
    {677, 2455000.5, 0.036595049311831301, 0.50766694628584308},
    {677, 2460310.5, 0.036602428947818851, 0.50774740393637419},
    {677, 2466000.5, 0.036687778976155688, 0.50767461625316412},
    {677, 2473000.5, 0.036746664418133297, 0.50771518650632752},
    {7588, 2437000.5, 0.4261953654194558, -0.99903265538429087},
    {7588, 2444000.5, 0.42618185639008094, -0.99894916229716257},
    {7588, 2451545.0, 0.42640571694091611, -0.99905566154239456},
    {7588, 2455000.5, 0.42628182046352547, -0.99889999160859566},
    {7588, 2460310.5, 0.42642631526767055, -0.99905962015556349},
    {7588, 2466000.5, 0.42642202872777635, -0.99888585177975053},
    {7588, 2473000.5, 0.42656427016140708, -0.99893640778803849},
    {8102, 2437000.5, 0.45435496262935893, -0.27838008211661436},
    {8102, 2444000.5, 0.45417093229385819, -0.27826317120452787},
    {8102, 2451545.0, 0.45411101018754624, -0.27819558968615632},
    {8102, 2455000.5, 0.45395189305503841, -0.27810053744470814},
    {8102, 2460310.5, 0.45390380874652453, -0.27809566804333913},
    {8102, 2466000.5, 0.45375627185634637, -0.27794870676242533},
    {8102, 2473000.5, 0.45366275169960146, -0.27787271670778774},
    {3128, 2437000.5, 0.16490299936303768, 1.5611349389097644},
    {3128, 2444000.5, 0.16581126027900792, 1.5610384889269193},
    {3128, 2451545.0, 0.17339841864901953, 1.5611982940239386},
    {3128, 2455000.5, 0.1710066397458492, 1.5610026317485202},
    {3128, 2460310.5, 0.17337003760167913, 1.5611988570176822},
    {3128, 2466000.5, 0.1772563391346326, 1.5610128808199659},
    {3128, 2473000.5, 0.18236443314313103, 1.561094082006937},
};

// 5e-11 rad: the two chains differ by the Sun's GM and c of the files against ERFA's constants (a
// relative 1e-9 of the 5e-7 rad deflection at 10 degrees from the Sun) and by rounding.
TEST_F(StarsInThePipeline, ApparentGeocentricPlaceAgreesWithErfa) {
    const AppliedModel models = apparentModels();
    const Observer geocentre(NaifIdBody(399), Frame(BCRF{}));
    double worst = 0.0;
    for (const Expected& e : kApparent) {
        const JulianDay<TDB> date(e.jdTDB, 0.0);
        const Place byId(StarId(HIPStar{e.hip}));
        const V3 v = engine().getPos(date, byId, geocentre, models).getCartesianKm().vector();
        const double d = separation(v, e.ra_rad, e.dec_rad);
        worst = std::max(worst, d);
        EXPECT_LT(d, 5e-11) << "HIP " << e.hip << " at " << e.jdTDB;
        // The star given by its record lies exactly where its identifier puts it.
        const Place byRecord(engine().getSafeStarPosData(HIPStar{e.hip}));
        const V3 w = engine().getPos(date, byRecord, geocentre, models).getCartesianKm().vector();
        EXPECT_EQ(v[0], w[0]);
        EXPECT_EQ(v[1], w[1]);
        EXPECT_EQ(v[2], w[2]);
    }
    std::printf("apparent geocentric place: worst difference to ERFA %.3g rad\n", worst);
}

struct ExpectedENU {
    int hip;
    double jdTT, east, north, up;
};

// eraAtco13 with refraction off (phpa = 0) from Paris (WGS84 2.35 E, 48.85 N, 35 m), UT1 = UTC, no polar
// motion, the star moved to J2000 by eraPmsafe first; the unit vector (east, north, up).
const ExpectedENU kTopocentric[] = {
    {677, 2451545.2, 0.11190292361043407, -0.33264318535197551, 0.93639000791674865},
    {677, 2460310.8, 0.41109793617704582, 0.90094228773962348, -0.13892977014832719},
    {677, 2466000.1, -0.24709723794149629, 0.95179699893196945, -0.18172899555596506},
    {8102, 2451545.2, 0.49923686015413327, -0.79952626920001835, 0.33394655608726104},
    {8102, 2460310.8, 0.070653618717812158, 0.54321956999763499, -0.83661255365531217},
    {8102, 2466000.1, -0.62289318397726756, 0.37418500029722801, -0.68701504125253721},
    {3128, 2451545.2, 0.0025468024109323384, 0.65100936904065076, 0.75906542222576145},
    {3128, 2460310.8, 0.0021867901215181476, 0.66327084100945621, 0.74837624856456597},
    {3128, 2466000.1, -0.0031206576584810815, 0.66193961106811317, 0.74955067393390662},
};

Place paris() {
    const Pos sitePos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(2.35 * 0.017453292519943295, 48.85 * 0.017453292519943295,
                                                0.035),
        makeCelestiodeticFramePropertyWGS84()));
    Place site;
    site.value = std::get<Pos::Celestiodetic>(sitePos.coordinates);
    return site;
}

// 1 mas: eraAtco13 takes the Earth from eraEpv00 (within 5 km of DE405) and moves the star linearly in
// space from J2000; both effects stay far below 1 mas for these stars.
TEST_F(StarsInThePipeline, TopocentricPlaceAgreesWithEraAtco13) {
    const AppliedModel models = apparentModels();
    const Observer site(paris(), Frame(LocalCelestiodeticENU{}));
    double worst = 0.0;
    for (const ExpectedENU& e : kTopocentric) {
        const V3 v = engine()
                         .getPos(JulianDay<TT>(e.jdTT, 0.0), Place(StarId(HIPStar{e.hip})), site, models)
                         .getCartesianKm()
                         .vector();
        double pa[3] = {v[0], v[1], v[2]}, pb[3] = {e.east, e.north, e.up};
        const double d = eraSepp(pa, pb);
        worst = std::max(worst, d);
        EXPECT_LT(d, 4.85e-9) << "HIP " << e.hip << " at " << e.jdTT;
    }
    std::printf("topocentric place: worst difference to eraAtco13 %.3g rad\n", worst);
}

// From a site: the barycentric place of the star, plus the barycentre seen from the Earth's centre, less
// the site's vector from the Earth's centre (rounding of 1e15 km: 1e-15 relative).
TEST_F(StarsInThePipeline, GeometricPlaceFromASite) {
    const AppliedModel g = apparentModels().selectGeometricModels();
    const Pos sitePos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(2.35 * 0.017453292519943295, 48.85 * 0.017453292519943295,
                                                0.035),
        makeCelestiodeticFramePropertyWGS84()));
    Place site;
    site.value = std::get<Pos::Celestiodetic>(sitePos.coordinates);
    const Observer geocentre(NaifIdBody(399), Frame(BCRF{}));
    const JulianDay<TDB> date(2458849.5, 0.3);
    const StarPosData star = engine().getSafeStarPosData(HIPStar{8102});
    const StarCatalogProvider& provider = engine().dataManager.getProvider<StarCatalogProvider>();
    const V3 expected = provider.getPos(date, star, Observer(NaifIdBody(0), Frame(BCRF{})), Km()).vector() +
                        engine().getPosGeometric(date, Place(NaifIdBody(0)), geocentre, g).vector() -
                        engine().getPosGeometric(date, site, geocentre, g).vector();
    const V3 got = engine()
                       .getPosGeometric(date, Place(StarId(HIPStar{8102})), Observer(site, Frame(BCRF{})), g)
                       .vector();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], expected[k], 1e-15 * std::fabs(expected[k]) + 1e-6) << k;
    // An unknown star fails with the provider's message.
    EXPECT_THROW(engine().getPosGeometric(date, Place(StarId(HIPStar{11767})), geocentre, g), RuntimeError);
}

} // namespace
} // namespace orvel
