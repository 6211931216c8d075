// Catalogue stars in the position pipeline of the facade, on DE405 and the
// Hipparcos extract: the apparent geocentric place against ERFA, the apparent
// places of the fastest and the nearest stars geocentric and from a site against
// ERFA's chain, a star given by its identifier or by its record, and the
// geometric place from a site.
// Expected values: tests/stars/ref/star_reference.py (output in star_reference.txt)
// and tests/stars/ref/star_places.py (output in star_places.txt).
#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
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

// Adds the quotes of a JSON string but escapes nothing, so the path must not contain a quote or a
// backslash.
std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// DE405, the constants of the position tests, and the Hipparcos extract as the one position catalogue.
Orvel& engine() {
    // A local static is built at the first call and then shared by the tests of this process, so
    // the ephemeris and the catalogue are configured once. The tests get a reference to the same
    // object: one that changed its configuration would change it for those that run later. If the
    // construction throws, the static stays unbuilt and the next call tries again.
    static const std::unique_ptr<Orvel> e = [] {
        auto x = std::make_unique<Orvel>();
        const std::string data = ORVEL_DATA_DIR;
        // The configuration is JSON glued together from raw strings and quoted paths. The four
        // braces at its end close, from the inside out, the HIPPARCOS-311 section, the star
        // catalogue provider, the data section and the whole object; a new provider has to go in
        // before the last two.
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

// The one model set of these tests: light time, light deflection and aberration for the apparent
// place, then the time scales and the Earth orientation that a site needs. The expected values
// from Paris assume UT1 = UTC, so a model that brought in a real difference between the two would
// turn the site and move the star in the local axes.
AppliedModel apparentModels() {
    return AppliedModel(engine().getModels(
        {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
         "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
         "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA"}));
}

// The angle between a position and a direction given by right ascension and declination. eraSepp
// accepts vectors of any length, so the kilometres need no scaling to a unit vector. It works from
// the cross and the dot product, which keeps tiny angles: at the 5e-11 rad tested here the cosine
// differs from 1 by about 1e-21, far below the resolution of a double, and an arc cosine would
// return zero. The copy is there because eraSepp takes arrays that are not const.
double separation(const V3& a, double ra, double dec) {
    double pa[3] = {a[0], a[1], a[2]}, b[3];
    eraS2c(ra, dec, b);
    return eraSepp(pa, b);
}

// The check runs before the test body, and thus before the first use of engine(), whose
// configuration names the extract. A skip in SetUp also skips the body, so a machine without the
// file reports skipped tests and not a failed load.
struct StarsInThePipeline : ::testing::Test {
    void SetUp() override {
        if (!std::ifstream(test::hipExtractPath()))
            GTEST_SKIP() << "no " << test::hipExtractPath();
    }
};

// One row of the geocentric table. The date is TDB here, while the two later tables give TT;
// mixing them up would compile if the number alone were copied, so the scale is part of the field
// name.
struct Expected {
    int hip;
    double jdTDB, ra_rad, dec_rad;
};

// eraPmsafe (radial velocity 0 as a limit), then eraAtciq with eraApci's parameters from the same DE405
// Earth, CIP matrix unit: the GCRS place, which is the facade's place seen from the geocentre on BCRF axes.
const Expected kApparent[] = {
    {677, 2437000.5, 0.036466750262959556, 0.50773477993211436},
    {677, 2444000.5, 0.036506935797260019, 0.50768320634958652},
    {677, 2451545.0, 0.036582917538375864, 0.50776596053577372},
    {677, 2455000.5, 0.036595049311914665, 0.50766694628575659},
    {677, 2460310.5, 0.036602428947987112, 0.50774740393619899},
    {677, 2466000.5, 0.036687778976434535, 0.50767461625287491},
    {677, 2473000.5, 0.036746664418573494, 0.50771518650587022},
    {7588, 2437000.5, 0.42619536541945574, -0.99903265538429098},
    {7588, 2444000.5, 0.42618185639008094, -0.99894916229716257},
    {7588, 2451545.0, 0.42640571694091617, -0.99905566154239467},
    {7588, 2455000.5, 0.42628182046352558, -0.99889999160859577},
    {7588, 2460310.5, 0.42642631526767061, -0.99905962015556338},
    {7588, 2466000.5, 0.4264220287277764, -0.99888585177975064},
    {7588, 2473000.5, 0.42656427016140702, -0.99893640778803849},
    {8102, 2437000.5, 0.45435496262935898, -0.2783800821166143},
    {8102, 2444000.5, 0.45417093229385813, -0.27826317120452781},
    {8102, 2451545.0, 0.45411101018754624, -0.27819558968615632},
    {8102, 2455000.5, 0.45395189305503847, -0.27810053744470825},
    {8102, 2460310.5, 0.45390380874652453, -0.27809566804333913},
    {8102, 2466000.5, 0.45375627185634637, -0.27794870676242528},
    {8102, 2473000.5, 0.45366275169960135, -0.27787271670778768},
    {3128, 2437000.5, 0.16490299936324351, 1.5611349389097637},
    {3128, 2444000.5, 0.16581126027908782, 1.5610384889269191},
    {3128, 2451545.0, 0.17339841864895841, 1.5611982940239388},
    {3128, 2455000.5, 0.17100663974572305, 1.5610026317485206},
    {3128, 2460310.5, 0.17337003760144337, 1.5611988570176831},
    {3128, 2466000.5, 0.17725633913428576, 1.5610128808199673},
    {3128, 2473000.5, 0.18236443314263259, 1.561094082006939},
};

// 5e-11 rad: the two chains differ by the Sun's GM and c of the files against ERFA's constants (a
// relative 1e-9 of the 5e-7 rad deflection at 10 degrees from the Sun) and by rounding.
TEST_F(StarsInThePipeline, ApparentGeocentricPlaceAgreesWithErfa) {
    const AppliedModel models = apparentModels();
    // NAIF number 399 is the Earth's centre. The axes are BCRF because the expected right
    // ascensions and declinations refer to them; other axes would rotate the whole result away
    // from the table.
    const Observer geocentre(NaifIdBody(399), Frame(BCRF{}));
    double worst = 0.0;
    for (const Expected& e : kApparent) {
        // A Julian date is handed over in two parts, here the full date and a zero remainder. The
        // table's dates end in .0 or .5, which a double holds exactly, so nothing is lost by
        // leaving the second part empty.
        const JulianDay<TDB> date(e.jdTDB, 0.0);
        const Place byId(StarId(HIPStar{e.hip}));
        const V3 v = engine().getPos(date, byId, geocentre, models).getCartesianKm().vector();
        const double d = separation(v, e.ra_rad, e.dec_rad);
        worst = std::max(worst, d);
        // An EXPECT and not an ASSERT, so that one bad row does not hide the others and the worst
        // difference printed at the end covers the whole table.
        EXPECT_LT(d, 5e-11) << "HIP " << e.hip << " at " << e.jdTDB;
        // The star given by its record lies exactly where its identifier puts it.
        const Place byRecord(engine().getSafeStarPosData(HIPStar{e.hip}));
        // The second route looks the record up first and passes it in place of the identifier.
        // Date, observer and models are unchanged, so both routes should do the same arithmetic on
        // the same numbers, and the three components are compared exactly and not within a
        // tolerance.
        const V3 w = engine().getPos(date, byRecord, geocentre, models).getCartesianKm().vector();
        EXPECT_EQ(v[0], w[0]);
        EXPECT_EQ(v[1], w[1]);
        EXPECT_EQ(v[2], w[2]);
    }
    std::printf("apparent geocentric place: worst difference to ERFA %.3g rad\n", worst);
}

// One row of the topocentric table, with the date in TT. A negative up component is a star below
// the horizon: for HIP 677 at 2460310.8 it is -0.139, an altitude of about -8 degrees. Such rows
// are compared like the others, since the place is a direction and not a statement of visibility.
struct ExpectedENU {
    int hip;
    double jdTT, east, north, up;
};

// eraAtco13 with refraction off (phpa = 0) from Paris (WGS84 2.35 E, 48.85 N, 35 m), UT1 = UTC, no polar
// motion, the star moved to J2000 by eraPmsafe first; the unit vector (east, north, up).
const ExpectedENU kTopocentric[] = {
    {677, 2451545.2, 0.11190292361046814, -0.33264318535200843, 0.93639000791673288},
    {677, 2460310.8, 0.41109793617695628, 0.90094228773963192, -0.13892977014853783},
    {677, 2466000.1, -0.24709723794176952, 0.95179699893185399, -0.1817289955561989},
    {8102, 2451545.2, 0.49923686015413282, -0.79952626920001846, 0.33394655608726126},
    {8102, 2460310.8, 0.070653618717812158, 0.54321956999763499, -0.83661255365531217},
    {8102, 2466000.1, -0.62289318397726789, 0.37418500029722745, -0.68701504125253721},
    {3128, 2451545.2, 0.0025468024109317144, 0.65100936904065076, 0.75906542222576145},
    {3128, 2460310.8, 0.002186790121519927, 0.66327084100945488, 0.74837624856456719},
    {3128, 2466000.1, -0.0031206576584775539, 0.66193961106811317, 0.74955067393390662},
};

// The site of the reference values: longitude and latitude are turned from degrees into radians,
// and the height of 35 m is given as 0.035 because the unit is the kilometre. The coordinates pass
// through a Pos, which ties them to the WGS84 ellipsoid, and the celestiodetic alternative is then
// taken out of its variant. std::get throws if the variant holds another alternative, so a wrong
// kind of coordinates cannot go on unnoticed.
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
    // With the local frame as the observer's axes, the components come out as east, north and up,
    // in the order of the table, and can be compared without a further rotation. This brings the
    // Earth orientation into the test, which the geocentric comparison does not need.
    const Observer site(paris(), Frame(LocalCelestiodeticENU{}));
    double worst = 0.0;
    for (const ExpectedENU& e : kTopocentric) {
        const V3 v = engine()
                         .getPos(JulianDay<TT>(e.jdTT, 0.0), Place(StarId(HIPStar{e.hip})), site, models)
                         .getCartesianKm()
                         .vector();
        // Both vectors are copied into plain arrays for eraSepp. The first is in kilometres and
        // the second a unit vector, which does not matter, as only the angle between them is
        // taken.
        double pa[3] = {v[0], v[1], v[2]}, pb[3] = {e.east, e.north, e.up};
        const double d = eraSepp(pa, pb);
        worst = std::max(worst, d);
        // 4.85e-9 rad is the 1 mas stated above: one degree is 0.0174533 rad, and divided by
        // 3,600,000 that gives 4.848e-9.
        EXPECT_LT(d, 4.85e-9) << "HIP " << e.hip << " at " << e.jdTT;
    }
    std::printf("topocentric place: worst difference to eraAtco13 %.3g rad\n", worst);
}

// The same star and date seen by two observers, both in BCRF axes. The columns differ mainly by
// the velocity that the Earth's rotation gives the site. For HIP 439 in 1960 the components differ
// by 3.7e-7, 2.1e-7 and 4.9e-7, an angle of 6.4e-7 rad or 133 mas, so exchanging the two columns
// would miss the tolerance of 0.01 mas by a factor of about 13,000.
struct ExpectedPlace {
    int hip;
    double jdTT;
    double geocentric[3]; // unit vector, GCRS (BCRF) axes
    double site[3];       // the same from Paris
};

// eraPmsafe to the date, then eraAtciq with eraApcg's (geocentre) or eraApco's (site) parameters on
// the same DE405 Earth, for the ten largest proper motions and the ten largest parallaxes of the
// extract at the Julian epochs 1960, 1991.25 (the catalogue epoch), 2026 and 2060 (TT).
const ExpectedPlace kPlaces[] = {
    {439,
     2436935,
     {0.79490524519595496, 0.017648754871643503, -0.60647685249433836},
     {0.79490561090854739, 0.017648968827068755, -0.60647636693069129}},
    {439,
     2448349.0625,
     {0.79470125941816105, 0.018424238179463051, -0.60672106913036661},
     {0.79470103014116233, 0.018425083189672214, -0.60672134378314824}},
    {439,
     2461041.5,
     {0.79440956579134347, 0.019441497983619594, -0.60707122311583994},
     {0.79440920184671693, 0.019441294052615094, -0.60707170590204751}},
    {439,
     2473460,
     {0.79415297302319088, 0.020364992091561167, -0.60737659037498126},
     {0.79415333589561332, 0.020365192203431914, -0.60737610920449159}},
    {1242,
     2436935,
     {0.95846146607624338, 0.064635330182815795, -0.27780189369249525},
     {0.95846153409501744, 0.064635495498973433, -0.27780162055291951}},
    {1242,
     2448349.0625,
     {0.95843440735213503, 0.064665422787331395, -0.27788823274708391},
     {0.95843430746161917, 0.064666292435838726, -0.27788837489749141}},
    {1242,
     2461041.5,
     {0.95839179832478483, 0.064866044904914294, -0.27798841184872891},
     {0.95839173123453125, 0.064865888509215083, -0.27798867964215457}},
    {1242,
     2473460,
     {0.95835586161246011, 0.064984894069379864, -0.27808453041445996},
     {0.95835592810283499, 0.064985047230339196, -0.27808426547833365}},
    {1475,
     2436935,
     {0.7168063072796117, 0.057041864151476676, 0.69493520818727506},
     {0.71680678081733618, 0.05704205046773108, 0.69493470445267347}},
    {1475,
     2448349.0625,
     {0.7168049243842004, 0.057400563185882936, 0.6949070986286614},
     {0.71680460417492931, 0.057401421362069521, 0.69490735804079451}},
    {1475,
     2461041.5,
     {0.71664131127720321, 0.057956760015327069, 0.69502967198488474},
     {0.7166408332077453, 0.057956582664709065, 0.69503017970814573}},
    {1475,
     2473460,
     {0.71655598819934496, 0.058428043155314191, 0.69507818232821905},
     {0.71655646842642584, 0.058428217248787474, 0.69507767262758269}},
    {1599,
     2436935,
     {0.42271163146334101, 0.036773110311522951, -0.90551787115639915},
     {0.422712448326864, 0.036773322590803265, -0.90551748120902742}},
    {1599,
     2448349.0625,
     {0.42293559183868673, 0.036970402883389875, -0.90540525427385254},
     {0.42293509547877151, 0.03697124760533195, -0.90540545164189712}},
    {1599,
     2461041.5,
     {0.42300011244628538, 0.03734752973387559, -0.90535963400916386},
     {0.42299929662990138, 0.037347326451646998, -0.90536002355832057}},
    {1599,
     2473460,
     {0.42314851675243104, 0.037643429158863831, -0.90527802636061994},
     {0.4231493317308968, 0.037643629156099895, -0.90527763710347631}},
    {2021,
     2436935,
     {0.21912504916844458, 0.024285491058062787, -0.97539449852405646},
     {0.21912599799594223, 0.024285713668930908, -0.97539427982425286}},
    {2021,
     2448349.0625,
     {0.21924272928911198, 0.02455222048216954, -0.97536137616949758},
     {0.21924216463774415, 0.024553059809838105, -0.97536148196395922}},
    {2021,
     2461041.5,
     {0.2191463251348216, 0.025003259380543819, -0.97537158314165184},
     {0.2191453758536395, 0.025003045595538106, -0.97537180190577299}},
    {2021,
     2473460,
     {0.21915708421185401, 0.025373004418644898, -0.97535961731380383},
     {0.2191580333972952, 0.025373215003864663, -0.97535939855921716}},
    {2552,
     2436935,
     {0.38298598807255363, 0.05431741191468218, 0.92215581747499731},
     {0.38298683280736534, 0.054317618260630612, 0.92215545448838265}},
    {2552,
     2448349.0625,
     {0.38309425016649717, 0.054510216535631449, 0.92209946957072253},
     {0.3830937308866269, 0.05451106307565054, 0.92209963526602001}},
    {2552,
     2461041.5,
     {0.38297287799372975, 0.054878066454614544, 0.92212806732221453},
     {0.3829720292283833, 0.054877868528410721, 0.92212843160509517}},
    {2552,
     2473460,
     {0.38296593581619043, 0.055166875367981177, 0.92211371742674075},
     {0.38296678634122305, 0.055167070308156575, 0.92211335252944415}},
    {3765,
     2436935,
     {0.97365890464436888, 0.20851192428607751, 0.092255703548587906},
     {0.97365890985382897, 0.20851193983207722, 0.09225561343201745}},
    {3765,
     2448349.0625,
     {0.97367328580216261, 0.20853793004033369, 0.092044903442357065},
     {0.97367308673465591, 0.20853884295533967, 0.092044940911793313}},
    {3765,
     2461041.5,
     {0.97364085650072441, 0.20875652736754527, 0.091892300188749207},
     {0.97364084890949809, 0.20875652047361143, 0.091892396282514568}},
    {3765,
     2473460,
     {0.97363147928661664, 0.20888254297561773, 0.091705102269142524},
     {0.97363148781435027, 0.20888254676896192, 0.09170500308994646}},
    {3821,
     2436935,
     {0.52035948563054446, 0.11301843598570259, 0.84643537192254714},
     {0.52036019763026153, 0.11301860202941691, 0.84643491203843402}},
    {3821,
     2448349.0625,
     {0.52049970940831325, 0.1131201197239048, 0.84633556643893382},
     {0.52049923142657795, 0.11312098041864987, 0.84633574535964451}},
    {3821,
     2461041.5,
     {0.52043348664295908, 0.11339105714604646, 0.84634003458418239},
     {0.5204327700615281, 0.11339089921541889, 0.84634049638499709}},
    {3821,
     2473460,
     {0.52047145627288749, 0.11358300522598477, 0.84629094531905136},
     {0.52047217490201347, 0.1135831603300563, 0.84629048254261052}},
    {3829,
     2436935,
     {0.9727618525814905, 0.21169878599452466, 0.094435174435540351},
     {0.97276185885850797, 0.2116987983414641, 0.094435082098341908}},
    {3829,
     2448349.0625,
     {0.97278311466164913, 0.21180024173337905, 0.093987602538116499},
     {0.97278291154455421, 0.21180115804482824, 0.093987639920202246}},
    {3829,
     2461041.5,
     {0.97275706532707495, 0.21210353808808416, 0.093572330241228796},
     {0.97275705669180168, 0.21210353455682518, 0.093572428015975984}},
    {3829,
     2473460,
     {0.97275424792760867, 0.21231199366362064, 0.093127817999623788},
     {0.97275425748590461, 0.21231199400996664, 0.093127717370063326}},
    {4856,
     2436935,
     {0.30263336075722108, 0.084350668489706987, 0.94936716484304917},
     {0.30263425960188428, 0.084350869062337061, 0.94936686049369123}},
    {4856,
     2448349.0625,
     {0.30273426530425662, 0.084548536591222065, 0.94931739137707505},
     {0.30273370962071822, 0.084549382422098876, 0.94931749325045101}},
    {4856,
     2461041.5,
     {0.30259430470234883, 0.084920356985227388, 0.9493288259245074},
     {0.3025934020819982, 0.084920164577399398, 0.94932913084166426}},
    {4856,
     2473460,
     {0.30257399577625393, 0.08521381589759458, 0.94930900272785901},
     {0.30257490000320558, 0.085214005447782959, 0.94930869750761027}},
    {5336,
     2436935,
     {0.54928948323511761, 0.16796951452280293, 0.81857638971465052},
     {0.54929015671663173, 0.16796964352322094, 0.81857591131727081}},
    {5336,
     2448349.0625,
     {0.54943109625013931, 0.16844718930976776, 0.81838317119000525},
     {0.54943060831191193, 0.16844805680376523, 0.81838332021677829}},
    {5336,
     2461041.5,
     {0.54936845968188164, 0.16913989805267551, 0.81828234148946866},
     {0.54936778143948217, 0.16913977734970753, 0.81828282178862377}},
    {5336,
     2473460,
     {0.54940871553775994, 0.16974273077561858, 0.81813047164861463},
     {0.54940939588009963, 0.16974284855025934, 0.81812999033448697}},
    {5643,
     2436935,
     {0.90886806579577872, 0.29731711311953474, -0.29250875751489203},
     {0.90886817866518088, 0.29731705184500634, -0.29250846909453887}},
    {5643,
     2448349.0625,
     {0.90886993874654376, 0.29740038967876081, -0.29241826663492637},
     {0.90886961009790912, 0.29740131135381093, -0.29241835073317202}},
    {5643,
     2461041.5,
     {0.9088046257798289, 0.29770396909180308, -0.29231233115996297},
     {0.90880451192591905, 0.29770403956662267, -0.29231261335906567}},
    {5643,
     2473460,
     {0.90877185104953451, 0.29790326905389936, -0.29221116513063411},
     {0.90877196497073598, 0.29790319515264269, -0.29221088617824242}},
    {7981,
     2436935,
     {0.84573432496631329, 0.40573868089105808, 0.34656828245319671},
     {0.84573452951487182, 0.40573852863036575, 0.34656796154740621}},
    {7981,
     2448349.0625,
     {0.84585386166053245, 0.40561646026755582, 0.3464195893334891},
     {0.84585340734653391, 0.40561736123882752, 0.34641964370097289}},
    {7981,
     2461041.5,
     {0.84584372863366097, 0.40568450324510191, 0.34636464969433667},
     {0.84584351893601861, 0.40568466235273215, 0.34636497543152778}},
    {7981,
     2473460,
     {0.84590002543554987, 0.40565663250864681, 0.34625979187581213},
     {0.84590023722954588, 0.40565647111518127, 0.34625946354919468}},
    {8102,
     2436935,
     {0.86391323136292786, 0.42207768354588382, -0.27478056286536195},
     {0.86391340206055789, 0.42207750778016961, -0.27478029617538807}},
    {8102,
     2448349.0625,
     {0.86410851832921254, 0.42175353000298516, -0.27466421041139322},
     {0.86410806423545983, 0.421754432226638, -0.27466425362691893}},
    {8102,
     2461041.5,
     {0.86422213871587017, 0.42161630501232689, -0.27451736976213276},
     {0.86422196641460636, 0.42161648884273373, -0.27451762985716638}},
    {8102,
     2473460,
     {0.86438110816340152, 0.42137861287963252, -0.27438178594405033},
     {0.86438128069487208, 0.42137842611589466, -0.27438152924055292}},
    {9560,
     2436935,
     {0.85563906512053034, 0.50790720930850497, 0.099559313839094651},
     {0.85563923283101317, 0.50790694493296829, 0.099559221216391644}},
    {9560,
     2448349.0625,
     {0.85553400955290493, 0.50811236377101421, 0.099415211518975116},
     {0.85553348816229069, 0.50811324023604154, 0.09941521880323273}},
    {9560,
     2461041.5,
     {0.85527764893452229, 0.50855959174654253, 0.099334207983080736},
     {0.85527747593601577, 0.50855986345475879, 0.099334306457512525}},
    {9560,
     2473460,
     {0.8550912215571399, 0.50889561215488266, 0.099218237967751116},
     {0.85509139660232025, 0.50889533781609864, 0.099218136475810043}},
};

// Like separation(), but against a unit vector from the table. The expected array is const and
// eraSepp takes arrays that are not, hence the copies.
double angleBetween(const V3& a, const double b[3]) {
    double pa[3] = {a[0], a[1], a[2]}, pb[3] = {b[0], b[1], b[2]};
    return eraSepp(pa, pb);
}

// 0.01 mas; the chains agree within 0.0005 mas. They differ by ERFA's Sun potential term in the
// aberration (0.0004 mas), by ERFA's deflection taking the star's direction from the observer for
// its direction from the Sun (0.0005 mas at 1 degree from the Sun for HIP 3829), by the Sun's GM
// and c of the files against ERFA's constants (1e-9 relative of the deflection), and from the site
// by the two Earth rotations (the worst site and geocentric differences agree within 0.00001 mas).
// Before the radial velocity 0 was taken as a limit, HIP 439 was off by 0.22 mas in 2060.
TEST_F(StarsInThePipeline, FastAndNearStarsAgreeWithErfaGeocentricAndFromASite) {
    Orvel& orvel = engine();
    const AppliedModel models = apparentModels();
    const Observer geocentre(NaifIdBody(399), Frame(BCRF{}));
    // The site keeps BCRF axes here, unlike in the test against eraAtco13. The result then depends
    // on the Earth orientation only through the position and velocity of Paris, and not through a
    // rotation of the star's direction into local axes.
    const Observer site(paris(), Frame(BCRF{}));
    // About 4.85e-11 rad, some hundred times tighter than the topocentric test. That is possible
    // because these expected values were computed with the same DE405 Earth as the engine uses.
    constexpr double kTolerance_rad = 0.01 * test::kRadPerMas;
    double worstGeocentric = 0.0, worstSite = 0.0, sumOfSquares = 0.0;
    for (const ExpectedPlace& e : kPlaces) {
        // The dates are Julian epochs in TT, counted from 2451545.0 in years of 365.25 days:
        // 1991.25 lies 8.75 years or 3195.9375 days earlier, which gives 2448349.0625.
        const JulianDay<TT> date(e.jdTT, 0.0);
        const Place star(StarId(HIPStar{e.hip}));
        // The two calls differ in the observer alone. If only the second difference grows, the
        // cause lies in the site's position or velocity; if both grow together, it lies in the
        // star, the Earth's orbit or the shared corrections.
        const double g =
            angleBetween(orvel.getPos(date, star, geocentre, models).getCartesianKm().vector(), e.geocentric);
        const double s =
            angleBetween(orvel.getPos(date, star, site, models).getCartesianKm().vector(), e.site);
        EXPECT_LT(g, kTolerance_rad) << "HIP " << e.hip << " at JD(TT) " << e.jdTT
                                     << " geocentric: " << g / test::kRadPerMas << " mas";
        EXPECT_LT(s, kTolerance_rad) << "HIP " << e.hip << " at JD(TT) " << e.jdTT
                                     << " from Paris: " << s / test::kRadPerMas << " mas";
        worstGeocentric = std::max(worstGeocentric, g);
        worstSite = std::max(worstSite, s);
        // Summed in square radians over both observers; the conversion to milliarcseconds waits
        // until the result is printed.
        sumOfSquares += g * g + s * s;
    }
    // Each row adds two differences, so the mean is taken over twice the number of rows: 15 stars
    // at 4 epochs are 60 rows and 120 differences. The cast keeps the division in floating point.
    const double rms = std::sqrt(sumOfSquares / (2.0 * static_cast<double>(std::size(kPlaces))));
    // Printed for information only; the checks are the two per row above. The figures show how
    // much of the tolerance is used up, and a slow drift can be seen here before a check fails.
    std::printf("fast and near stars: difference to ERFA worst %.3g mas geocentric, %.3g mas from a site, "
                "RMS %.3g mas\n",
                worstGeocentric / test::kRadPerMas, worstSite / test::kRadPerMas, rms / test::kRadPerMas);
}

// From a site: the barycentric place of the star, plus the barycentre seen from the Earth's centre, less
// the site's vector from the Earth's centre (rounding of 1e15 km: 1e-15 relative).
TEST_F(StarsInThePipeline, GeometricPlaceFromASite) {
    // The expected value below is a plain sum of vectors at one instant. That holds only without
    // light time, deflection and aberration, so the geometric selection is used for each call to
    // the engine in this test.
    const AppliedModel g = apparentModels().selectGeometricModels();
    const Pos sitePos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(2.35 * 0.017453292519943295, 48.85 * 0.017453292519943295,
                                                0.035),
        makeCelestiodeticFramePropertyWGS84()));
    // The site takes part twice: as a target seen from the Earth's centre in the expected value,
    // and as the observer in the call under test.
    Place site;
    site.value = std::get<Pos::Celestiodetic>(sitePos.coordinates);
    const Observer geocentre(NaifIdBody(399), Frame(BCRF{}));
    // The day and its fraction are kept apart. Near 2.46 million a double resolves about 4.7e-10
    // day, or 40 microseconds, so adding 0.3 to the first part would round it.
    const JulianDay<TDB> date(2458849.5, 0.3);
    const StarPosData star = engine().getSafeStarPosData(HIPStar{8102});
    // The provider is asked directly, past the facade, so the star's place from the solar system
    // barycentre, NAIF number 0, does not come from the code path under test.
    const StarCatalogProvider& provider = engine().dataManager.getProvider<StarCatalogProvider>();
    // With star S, barycentre B, Earth's centre E and site P, the three terms are (S - B) + (B -
    // E) - (P - E), which leaves S - P, the star seen from the site. All three have to be in BCRF
    // axes and at the same date, or B and E would not cancel.
    const V3 expected = provider.getPos(date, star, Observer(NaifIdBody(0), Frame(BCRF{})), Km()).vector() +
                        engine().getPosGeometric(date, Place(NaifIdBody(0)), geocentre, g).vector() -
                        engine().getPosGeometric(date, site, geocentre, g).vector();
    // The same place in a single call, with the star given by its identifier and the site as the
    // observer, so the engine has to do the lookup and the change of origin itself.
    const V3 got = engine()
                       .getPosGeometric(date, Place(StarId(HIPStar{8102})), Observer(site, Frame(BCRF{})), g)
                       .vector();
    // At a distance of 1e15 km the relative part allows about 1 km. The site's vector is some
    // 6,400 km long and the Earth's distance from the barycentre about 1.5e8 km, so losing either
    // term would show. The added 1e-6 km keeps the bound above zero for a component that is close
    // to zero.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], expected[k], 1e-15 * std::fabs(expected[k]) + 1e-6) << k;
    // An unknown star fails with the provider's message.
    EXPECT_THROW(engine().getPosGeometric(date, Place(StarId(HIPStar{11767})), geocentre, g), RuntimeError);
}

} // namespace
} // namespace orvel
