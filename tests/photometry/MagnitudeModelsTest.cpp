// The published magnitude laws against independent transcriptions
// (ref/photometry_reference.py) and Skyfield's Mallama & Hilton (2018)
// magnitudes.
#include <cmath>
#include <map>

#include "orvel/photometry/Magnitude.h"
#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {
namespace {

constexpr double kAuKm = 1.495978707e8;

class MagnitudeModelsTest : public PhotometrySuite {
protected:
    static const MagnitudeMap& map(const char* key) {
        return dynamic_cast<const MagnitudeMap&>(*engine->getModel(key));
    }
    static double law(const MagnitudeMap& model, int id, double delta_km, double r_km, double alpha_deg) {
        return model.getLaws().at(id)(tt(2451545.0), ScalarQuantity<double, Km>(delta_km),
                                      ScalarQuantity<double, Km>(r_km),
                                      ScalarQuantity<double, DegreeRaw<7>>(alpha_deg));
    }
};

// Section 2 of the reference: the polynomials evaluated by the script, 1e-9
// mag (the two evaluations differ only by rounding). Venus's cubic ends at
// 163.6 degrees inclusive.
TEST_F(MagnitudeModelsTest, AstronomicalAlmanacLaws) {
    const struct {
        int body;
        double delta_km, r_km, alpha_deg, magnitude;
    } rows[] = {
        {199, 130000000, 60000000, 95, 0.027291392995613339},
        {1, 130000000, 60000000, 95, 0.027291392995613339},
        {299, 250000000, 108000000, 12, -3.9304026596618522},
        {2, 43000000, 108000000, 163.59999999999999, -4.1048731758441068},
        {299, 43000000, 108000000, 163.69999999999999, -4.104533065124107},
        {299, 41000000, 108000000, 175, -4.3232160594233626},
        {399, 100000000, 150000000, 60, -3.7867178251783828},
        {499, 100000000, 230000000, 40, -0.82061494036882376},
        {599, 630000000, 780000000, 11, -2.6370783597364786},
        {699, 1300000000, 1400000000, 6, 0.9351028194685842},
        {799, 2800000000, 2900000000, 3, 5.6145260257490888},
        {899, 4400000000, 4500000000, 1.8999999999999999, 7.8640718308508673},
        {999, 5000000000, 5100000000, 1.5, 14.273446781712989},
        {501, 630000000, 780000000, 10, 5.3879216402635217},
        {502, 630000000, 780000000, 10, 5.4849216402635221},
        {503, 630000000, 780000000, 10, 4.8749216402635218},
        {504, 630000000, 780000000, 10, 6.1639216402635224},
    };
    const MagnitudeMap& aa = map("Magnitude-AstronomicalAlmanac-2013");
    for (const auto& row : rows)
        EXPECT_NEAR(law(aa, row.body, row.delta_km, row.r_km, row.alpha_deg), row.magnitude, 1e-9)
            << row.body;
}

// Against gross faults (log base, astronomical unit, phase in radians): the
// AA2013 magnitudes of the engine and Skyfield's planetary_magnitude over 200
// dates 2000-2024 (planetary-magnitudes.csv). The laws differ, and the bounds
// are the largest differences of the two published sets over these dates
// (a wrong base or unit is off by magnitudes): Mercury beyond 135 degrees of
// phase (0.26), Venus near inferior conjunction beyond 170 degrees (0.42, the
// newer law turning up steeply) and at its opposition surge, Mars at its
// opposition surge (0.085), Neptune by the newer absolute magnitude (0.130).
TEST_F(MagnitudeModelsTest, AstronomicalAlmanacAgreesWithMallamaHilton) {
    const std::map<int, double> bound{{199, 0.27}, {299, 0.43}, {499, 0.09},
                                      {599, 0.03}, {799, 0.08}, {899, 0.135}};
    std::map<int, std::vector<JulianDay<TT>>> dates;
    std::map<int, std::vector<double>> expected;
    for (const std::vector<double>& row : readCsv("planetary-magnitudes.csv")) {
        const int body = static_cast<int>(row[0]);
        dates[body].push_back(tt(std::floor(row[1]), row[1] - std::floor(row[1])));
        expected[body].push_back(row[2]);
    }
    ASSERT_EQ(dates.size(), bound.size());
    const AppliedModel models = fullModels(*engine, {"Magnitude-AstronomicalAlmanac-2013"});
    for (const auto& [body, limit] : bound) {
        // The file holds the barycentres of Uranus and Neptune only.
        const int target = body > 700 ? body / 100 : body;
        const std::vector<double> got =
            engine->getAppMagnitude(dates[body], Place(target), Observer(399, Frame(BCRF{})), models);
        double worst = 0.0;
        for (std::size_t i = 0; i < got.size(); ++i)
            worst = std::max(worst, std::fabs(got[i] - expected[body][i]));
        EXPECT_LT(worst, limit) << body;
    }
}

// skyfield.magnitudelib._saturn_magnitude on the same inputs, 1e-9 mag;
// where Skyfield gives NaN (ring tilt above 27 degrees, phase above 6.5
// degrees) the law refuses, the tilt first.
TEST_F(MagnitudeModelsTest, SaturnWithItsRings) {
    const struct {
        double r_au, delta_au, alpha_deg, betaSun_deg, betaObs_deg, magnitude;
    } rows[] = {
        {9.5, 8.5999999999999996, 2.5, 26, 26.899999999999999, -0.10127310254252286},
        {9.5, 10.4, 5.9000000000000004, 26.800000000000001, 27.100000000000001, 0.38608296316868795},
        {9.5999999999999996, 8.6999999999999993, 0.29999999999999999, -2, 1.5, 0.70275242829093365},
        {10, 9.5, 6.2999999999999998, -12, -11.5, 0.76685472500619767},
        {9.8000000000000007, 10.6, 3, 5, 0, 1.2466597047863264},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(MagnitudeMallama2018::ringedSaturn(row.r_au, row.delta_au, row.alpha_deg, row.betaObs_deg,
                                                       row.betaSun_deg),
                    row.magnitude, 1e-9);
    EXPECT_EQ(errorOf([] { MagnitudeMallama2018::ringedSaturn(9.5, 9.0, 4.0, 27.1, 27.2); }),
              "Magnitude-Mallama-2018 doesnot support beta of Saturn >27°");
    EXPECT_EQ(errorOf([] { MagnitudeMallama2018::ringedSaturn(9.5, 9.0, 6.6, 10.0, 10.0); }),
              "Magnitude-Mallama-2018 doesnot support a phase of Saturn >6.5°");
    EXPECT_EQ(errorOf([] { MagnitudeMallama2018::ringedSaturn(9.5, 9.0, 6.6, 27.1, 27.2); }),
              "Magnitude-Mallama-2018 doesnot support beta of Saturn >27°");
}

// planetary_magnitude of Saturn end to end, 0.01 mag (it puts the Sun at the
// barycentre and fixes Saturn's pole): 2025-04-09, the Earth and the Sun on
// opposite sides of the ring plane (beta = 0); 2017-10-11 and 2018-09-20,
// the rings wide open (beta near 26 degrees). The sub-point latitudes are
// planetocentric, as the law wants them.
TEST_F(MagnitudeModelsTest, SaturnEndToEnd) {
    const struct {
        double tt1, tt2, magnitude;
    } rows[] = {{2460765.0, 0.5, 1.1594287891813462},
                {2458035.0, 0.5, 0.49963998770129514},
                {2458380.0, 0.5, 0.41794567276493666}};
    const AppliedModel models = fullModels(*engine, {"Magnitude-Mallama-2018"});
    for (const auto& row : rows)
        EXPECT_NEAR(
            engine->getAppMagnitude(tt(row.tt1, row.tt2), Place(699), Observer(399, Frame(BCRF{})), models),
            row.magnitude, 0.01)
            << row.tt1;
}

TEST_F(MagnitudeModelsTest, MoonLaws) {
    EXPECT_EQ(MagnitudeAllen1976::moonAtMeanDistance(0.0), -12.73);
    EXPECT_NEAR(MagnitudeAllen1976::moonAtMeanDistance(90.0), -12.73 + 0.026 * 90 + 4e-9 * std::pow(90.0, 4),
                1e-12);
    // The curve, mirrored about 0, 180 and 360 degrees: waning values on
    // (0, 180), waxing ones on (180, 360), which lack 140 and 150 degrees.
    const MagnitudeLiu2023& liu =
        dynamic_cast<const MagnitudeLiu2023&>(*engine->getModel("Magnitude-Liu-2023"));
    const struct {
        double x_deg, brightness;
    } curve[] = {{0.0, 1.0},
                 {5.0, (1.0 + 0.759) / 2},
                 {135.0, (0.0158 + 0.0093) / 2},
                 {180.0, 1e-40},
                 {225.0, 0.003 + (0.0151 - 0.003) * 20.0 / 25.0},
                 {355.0, (0.787 + 1.0) / 2},
                 {360.0, 1.0},
                 {-5.0, (1.0 + 0.787) / 2}};
    for (const auto& c : curve)
        EXPECT_NEAR(liu.interpolateCurve(c.x_deg), c.brightness, 1e-15) << c.x_deg;
    EXPECT_EQ(liu.getCurveX_deg().size(), 2u * 18 + 2u * 20 + 3u);
    EXPECT_TRUE(std::is_sorted(liu.getCurveX_deg().begin(), liu.getCurveX_deg().end()));
}

// Near the full Moon of 2000-01-21 both lunar laws give about -12.7 (the
// curve's normalisation at the mean distance, 0.23 + 5 log10(0.00257) =
// -12.74); a gross fault in Delta or the curve side would be off by magnitudes.
TEST_F(MagnitudeModelsTest, MoonNearFull) {
    const Observer geocentre(399, Frame(BCRF{}));
    for (const char* key : {"Magnitude-Liu-2023", "Magnitude-Allen-1976"}) {
        const AppliedModel models = fullModels(*engine, {key});
        EXPECT_NEAR(engine->getAppMagnitude(tt(2451564.0, 0.6), Place(301), geocentre, models), -12.7, 0.3)
            << key;
        // A waxing crescent three days after new Moon is some 7 magnitudes fainter.
        EXPECT_NEAR(engine->getAppMagnitude(tt(2451553.0, 0.3), Place(301), geocentre, models), -6.0, 1.5)
            << key;
    }
}

} // namespace
} // namespace orvel::test
