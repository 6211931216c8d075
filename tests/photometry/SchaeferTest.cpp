// Schaefer's (1993) extinction, sky brightness and threshold against a
// second transcription (ref/schaefer_reference.py), and the model end to
// end at a dark site.
#include <cmath>

#include "orvel/config/ConfigWriter.h"
#include "orvel/photometry/Visibility.h"
#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {
namespace {

using S = VisibilitySchaefer1993;

// The parameters go through the JSON reader as a real configuration would. std::to_string keeps
// six decimals, which is enough for the values used here; a finer humidity or city brightness
// would be rounded before it reaches the model. The night equation number is not checked on
// loading, which ConfigurationAndObserverChecks relies on.
std::shared_ptr<S> schaefer(double humidity, double city_nL, int nightEquation) {
    auto model = std::make_shared<S>();
    ConfigReader reader = readerFrom("{\"relativeHumidity\": " + std::to_string(humidity) +
                                     ", \"bCity\": " + std::to_string(city_nL) +
                                     ", \"equationbNight\": " + std::to_string(nightEquation) + "}");
    model->loadConfig(reader);
    return model;
}

// A wanted zero, such as the moon term with the Moon below the horizon, has to be met exactly,
// because a relative bound has no width there. A NaN result fails in both branches, since its
// comparisons are false.
void expectRelative(double got, double want, const char* what) {
    if (want == 0.0)
        EXPECT_EQ(got, 0.0) << what;
    else
        EXPECT_LE(std::fabs(got - want), 1e-12 * std::fabs(want))
            << what << ": got " << got << ", want " << want;
}

class SchaeferTest : public PhotometrySuite {};

// Every intermediate at five configurations, 1e-12 relative (two
// transcriptions of the same formulas in double precision).
TEST_F(SchaeferTest, IntermediatesMatchTheSecondTranscription) {
    // RH, bCity and night configure the model, lat and height_m build the site, and the rest are
    // passed straight to the functions. The order of in and out is fixed by the reference script's
    // output, so a change there must be followed in the indices, got and names below.
    struct Config {
        const char* name;
        double in[13];  // lat, height_m, alpha, RH, Z, X, hS, rhoS, hM, rhoM, mM, bCity, night
        double out[14]; // kR, kA, kO, k, XR, XA, XO, extinction, night, moon, twilight, day, B, Ith
    };
    // Pasted from ref/schaefer_reference.txt.
    const Config configs[] = {
        {"dark",
         {31.960000000000001, 2100, 1.2, 0.29999999999999999, 0, 1, -40, 130, -30, 120, -10, 0, 0},
         {0.082515483189500902, 0.052980445003929122, 0.032258893833110126, 0.16775482202654016,
          0.99999919269020099, 0.99999999999971823, 1, 0.16775475541096707, 154.23061000618324, 0,
          8.9181767930515084e-09, 453346480.15053332, 154.2306100151014, 9.0790752136985156e-10}},
        {"twilight",
         {48.850000000000001, 35, 4, 0.5, 70, 2.8999999999999999, -8, 25, -5, 90, -8, 0, 0},
         {0.10614596965650222, 0.14589916765467911, 0.032145243179362085, 0.2841903804905434,
          2.9170178605551338, 2.9237803272407668, 2.8572622365054072, 0.82805419488318766, 163.2465122638969,
          0, 94586.582629967204, 1826002728.3050117, 94749.829142231101, 8.0851083422403063e-09}},
        {"day",
         {-33.899999999999999, 10, 2.5, 0.80000000000000004, 30, 1.1499999999999999, 40, 60, 20, 70, -9.5, 0,
          1},
         {0.10647007923607962, 0.46737663825878939, 0.033797428540905887, 0.60764414603577488,
          1.154696157672614, 1.1547005383692468, 1.1535011013442911, 0.70160601826417257, 129.45596708779379,
          51.668193054119627, 1.3376262774710506e+24, 861778618.9652921, 861778800.08945227,
          5.144862903011708e-06}},
        {"moonlit",
         {40, 500, 0.29999999999999999, 0.59999999999999998, 45, 1.4099999999999999, -35, 150, 35, 40, -12.6,
          0, 0},
         {0.10029420353037728, 0.18050080080250941, 0.035823396177014556, 0.31661840050990125,
          1.4141788339626145, 1.4142135616371005, 1.4098202304657492, 0.4476051688374082, 147.00366554027426,
          2975.4506539230924, 3.5032111378976904e-06, 1010391947.5881281, 3122.4543229665778,
          5.044510855027494e-09}},
        {"city",
         {51.5, 20, 5.5, 0.94999999999999996, 20, 1.0600000000000001, -25, 110, -10, 100, -11, 1500, 1},
         {0.10634031681554477, 1.2720140438721845, 0.037363552937999221, 1.4157179136257285,
          1.0641760527519002, 1.0641777724745136, 1.0637380455034866, 1.5065589231366858, 123.98124105349237,
          0, 0.027969409666353726, 142587856.32258606, 1624.0092104631588, 4.879915259287349e-09}},
    };
    for (const Config& c : configs) {
        SCOPED_TRACE(c.name);
        const double lat = c.in[0], height = c.in[1], alpha = c.in[2], Z = c.in[4], X = c.in[5];
        const double hS = c.in[6], rhoS = c.in[7], hM = c.in[8], rhoM = c.in[9], mM = c.in[10];
        const auto model = schaefer(c.in[3], c.in[11], static_cast<int>(c.in[12]));
        // Only latitude and height enter the reference, so the longitude is left at zero.
        const Observer site = siteObserver(lat, 0.0, height);
        const double kR = model->computeExtinctionRayleigh(site, *engine);
        const double kA = model->computeExtinctionMie(alpha, site, *engine);
        const double kO = model->computeExtinctionOzone(alpha, site, *engine);
        // The aerosol term comes first in this signature, while the table starts with kR. For
        // "dark" the sum is 0.0825 + 0.0530 + 0.0323 = 0.1678.
        const double k = S::computeTotalExtinction(kA, kR, kO);
        const double XR = S::computeExtinctionComponentAirMass(Z, 8.2);
        const double XA = S::computeExtinctionComponentAirMass(Z, 1.5);
        // This function takes the zenith distance in radians, unlike the component air masses
        // above, which take degrees.
        const double XO = S::computeExtinctionLayerAirMass(Z * 0.017453292519943295, 20.0);
        // The static functions do not see the configuration, so the test repeats the choice:
        // equation 0 uses the total extinction with X, equation 1 the Rayleigh extinction with its
        // own air mass.
        const double night =
            c.in[12] == 0 ? S::computeBrightNight1993(Z, k, X) : S::computeBrightNight2001(Z, kR, XR);
        // A Moon below the horizon adds nothing, and the formula is not evaluated there. The
        // scattering air mass takes a zenith distance, hence 90 - hM.
        const double moon =
            hM >= 0 ? S::computeBrightMoon(rhoM, k, X, S::computeScatteringAirmass(90.0 - hM), mM) : 0.0;
        // Twilight and day are both computed whatever the Sun's height, so one of them can be
        // absurd: 1.3e24 for twilight in "day", 4.5e8 for daylight in "dark". computeBrightSky
        // keeps the smaller of the two.
        const double twilight = S::computeBrightTwilight(rhoS, k, X, hS);
        const double day = S::computeBrightDay(rhoS, k, S::computeScatteringAirmass(90.0 - hS), X);
        const double B = S::computeBrightSky(night, moon, twilight, day, c.in[11]);
        // Same order as Config::out and names. The light loss weights each extinction by its own
        // air mass instead of using k * X.
        const double got[14] = {kR,       kA,
                                kO,       k,
                                XR,       XA,
                                XO,       S::computeLightLoss(kA, kR, kO, XA, XR, XO),
                                night,    moon,
                                twilight, day,
                                B,        S::computeTheoricalIntensity(B)};
        const char* names[14] = {"kR",         "kA",    "kO",   "k",        "XR",  "XA", "XO",
                                 "extinction", "night", "moon", "twilight", "day", "B",  "Ith"};
        // The expectations are not fatal, so one run reports every intermediate that differs,
        // which helps to find the first wrong step in the chain.
        for (int i = 0; i < 14; ++i)
            expectRelative(got[i], c.out[i], names[i]);
    }
}

// The aerosol factor takes ln of the humidity fraction (Schaefer's program:
// ln(RH% / 100)). The printed ln(100 RH) gave 0.89 for 1.66 at RH 0.5 and an
// infinite factor at RH 0.01; here RH 0 gives 1, RH 1 an infinite
// extinction, just above it NaN: never an error.
TEST_F(SchaeferTest, AerosolFactorOfTheHumidity) {
    const Observer seaLevel = siteObserver(0.0, 0.0, 0.0);
    // With the aerosol exponent, height and latitude all zero, what remains is 0.12 times the
    // humidity factor: (1 - 0.32 / ln 0.5)^(4/3) = 1.6588, so 0.19906.
    EXPECT_NEAR(schaefer(0.5, 0, 0)->computeExtinctionMie(0.0, seaLevel, *engine), 0.19905695282198796,
                1e-15);
    // The zero humidity row has no formula because ln 0 is minus infinity, which makes the
    // quotient vanish and leaves a factor of 1.
    const struct {
        double humidity, factor;
    } rows[] = {{0.0, 1.0},
                {0.01, std::pow(1.0 - 0.32 / std::log(0.01), 4.0 / 3.0)},
                {0.9, std::pow(1.0 - 0.32 / std::log(0.9), 4.0 / 3.0)}};
    for (const auto& r : rows)
        EXPECT_NEAR(schaefer(r.humidity, 0, 0)->computeExtinctionMie(0.0, seaLevel, *engine), 0.12 * r.factor,
                    1e-15)
            << r.humidity;
    // ln 1 is +0, so the bracket becomes minus infinity, and pow with the exponent 4/3 turns that
    // into plus infinity.
    EXPECT_EQ(schaefer(1.0, 0, 0)->computeExtinctionMie(0.0, seaLevel, *engine), INFINITY);
    // ln 1.2 is positive and makes the bracket about -0.76; a negative base with a fractional
    // exponent gives NaN.
    EXPECT_TRUE(std::isnan(schaefer(1.2, 0, 0)->computeExtinctionMie(0.0, seaLevel, *engine)));
    // At the zenith and sea level the Rayleigh air mass is just below 1.
    EXPECT_EQ(schaefer(0.5, 0, 0)->computeExtinctionRayleigh(seaLevel, *engine), 0.1066);
    const double xr = S::computeExtinctionComponentAirMass(0.0, 8.2);
    // The constants are sqrt(8.2) = 2.8636 and a hundredth of it, with the cosine of the zenith
    // distance equal to 1. The extra term is about 8e-7, giving 0.99999919 as in the "dark" row.
    EXPECT_NEAR(xr, 1.0 / (1.0 + 0.028635642126552705 * std::exp(-30.0 / 2.8635642126552705)), 1e-15);
    EXPECT_LT(xr, 1.0);
}

TEST_F(SchaeferTest, BrightnessUnitsAndThreshold) {
    const auto model = schaefer(0.5, 0, 0);
    // At 34.08 nL the logarithm of the ratio to the reference brightness is zero, so only the two
    // constants of the conversion remain: 20.7233 / 0.92104 = 22.5 magnitudes per square
    // arcsecond.
    EXPECT_NEAR(model->toSkyBrightness(ScalarQuantity<double, NanoLambert>(34.08), MPSAS()).data(),
                20.7233 / 0.92104, 1e-13);
    // Below 10^3.17 nL the night branch of the eye, above it the day branch.
    EXPECT_NEAR(S::computeTheoricalIntensity(100.0),
                1.584893192461111e-10 * std::pow(1.0 + std::sqrt(0.012589254117941675 * 100.0), 2), 1e-24);
    EXPECT_NEAR(S::computeTheoricalIntensity(1e4),
                4.466835921509635e-09 * std::pow(1.0 + std::sqrt(1.2589254117941661e-06 * 1e4), 2), 1e-22);
    EXPECT_TRUE(std::isnan(S::computeTheoricalIntensity(-5.0))); // a negative city term
    // A NaN night and a negative moon term are left out, the smaller of twilight 10 and day 5 is
    // taken, and the city term is added with its sign: 5 - 2 = 3.
    EXPECT_EQ(S::computeBrightSky(NAN, -3.0, 10.0, 5.0, -2.0), 3.0);
}

TEST_F(SchaeferTest, ConfigurationAndObserverChecks) {
    // An equation number of 5 loads without complaint and is refused only when it is used or
    // saved.
    const auto five = schaefer(0.5, 0, 5);
    ConfigWriter writer;
    EXPECT_EQ(errorOf([&] { five->saveConfig(writer); }), "equationbNight should be 0 or 1");
    std::ostringstream saved;
    // The value is written before the check throws, so the writer still holds the refused 5.
    saved << writer;
    EXPECT_NE(saved.str().find("\"equationbNight\" : 5"), std::string::npos) << saved.str();

    const AppliedModel models = fullModels(*engine, {"Magnitude-Liu-2023", "Refraction-Radau"});
    const JulianDay<TT> t = tt(2451549.0, 0.125);
    const Visibility::Direction zenith(0.0, 90.0);
    // The Mars observer also has a frame that is not celestiodetic, so its message shows that the
    // body is checked before the frame.
    const struct {
        Observer observer;
        const char* message;
    } cases[] = {{Observer(499, Frame(BCRF{})), "The observer should be located on Earth : Orvel::isVisible"},
                 {Observer(399, Frame(BCRF{})),
                  "The frame of the observer should be a celestiodetic frame : Orvel::isVisible"}};
    // The model still holds the invalid equation 5, yet the observer's message comes out: these
    // checks run before the night equation is chosen. Both entry points give the same text, which
    // names isVisible even when getSkyBrightness was called.
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { five->getSkyBrightness(t, zenith, c.observer, *engine, models); }),
                  c.message);
        EXPECT_EQ(errorOf([&] { five->isVisible(t, Place(599), c.observer, *engine, models); }), c.message);
    }
}

} // namespace
} // namespace orvel::test
