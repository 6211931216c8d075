// The apparent-magnitude service: which model answers, the star branches,
// the failures, and the laws built from ephemeris constants
// (fixtures/photometry-constants.tpc).
#include <cmath>
#include <map>
#include <regex>

#include "orvel/engine/RuntimeError.h"
#include "orvel/photometry/Magnitude.h"
#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {
namespace {

constexpr double kAuKm = 1.495978707e8;

class MagnitudeServiceTest : public PhotometrySuite {
protected:
    static const MagnitudeCalceph& calceph() {
        return dynamic_cast<const MagnitudeCalceph&>(*engine->getModel("Magnitude-Calcephprovider"));
    }
    static double law(int id, double delta_au, double r_au, double alpha_deg) {
        return calceph().getLaws().at(id)(tt(2451545.0), ScalarQuantity<double, Km>(delta_au * kAuKm),
                                          ScalarQuantity<double, Km>(r_au * kAuKm),
                                          ScalarQuantity<double, DegreeRaw<7>>(alpha_deg));
    }
    /// The code of the RuntimeError f throws (-1 for none or another kind).
    template <class F> static int codeOf(F&& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return static_cast<int>(e.code());
        } catch (...) {
        }
        return -1;
    }
};

// The last selected model that accepts the pair answers, and its failure is
// final: Saturn with [AA2013, Mallama] is Mallama's, with [Mallama, AA2013]
// AA2013's; a Mallama without its sub-observer-point model fails rather than
// falling back to AA2013.
TEST_F(MagnitudeServiceTest, TheLastSelectedModelAnswers) {
    const JulianDay<TT> t = tt(2458035.0, 0.5);
    const Observer earth(399, Frame(BCRF{}));
    const auto magnitude = [&](const std::vector<std::string>& keys) {
        return engine->getAppMagnitude(t, Place(699), earth, fullModels(*engine, keys));
    };
    const double aa = magnitude({"Magnitude-AstronomicalAlmanac-2013"});
    const double mallama = magnitude({"Magnitude-Mallama-2018"});
    EXPECT_GT(std::fabs(aa - mallama), 0.1); // the rings, wide open in 2017
    EXPECT_EQ(magnitude({"Magnitude-AstronomicalAlmanac-2013", "Magnitude-Mallama-2018"}), mallama);
    EXPECT_EQ(magnitude({"Magnitude-Mallama-2018", "Magnitude-AstronomicalAlmanac-2013"}), aa);
    AppliedModel noSubPoint =
        fullModels(*engine, {"Magnitude-AstronomicalAlmanac-2013", "Magnitude-Mallama-2018"});
    noSubPoint.subObserverPoint.reset();
    EXPECT_EQ(errorOf([&] { engine->getAppMagnitude(t, Place(699), earth, noSubPoint); }),
              "A SubObserverPoint model should be provided.");
}

TEST_F(MagnitudeServiceTest, NoModelAccepts) {
    const JulianDay<TT> t = tt(2451545.0);
    const std::vector<std::string> all{"Magnitude-AstronomicalAlmanac-2013", "Magnitude-Mallama-2018",
                                       "Magnitude-Liu-2023", "Magnitude-Allen-1976"};
    const struct {
        const char* what;
        Place target;
        Observer observer;
        std::vector<std::string> models;
    } cases[] = {
        {"observer at Mars", Place(301), Observer(499, Frame(BCRF{})), all},
        {"Titan", Place(606), Observer(399, Frame(BCRF{})), all},
        {"the Sun", Place(10), Observer(399, Frame(BCRF{})), all},
        {"no magnitude model", Place(499), Observer(399, Frame(BCRF{})), {}},
        {"a constant's body seen from Mars",
         Place(2000001),
         Observer(499, Frame(BCRF{})),
         {"Magnitude-Calcephprovider"}},
    };
    for (const auto& c : cases) {
        const AppliedModel models = fullModels(*engine, c.models);
        EXPECT_EQ(codeOf([&] { engine->getAppMagnitude(t, c.target, c.observer, models); }), 5) << c.what;
    }
    const std::string message = errorOf([&] {
        engine->getAppMagnitude(t, Place(606), Observer(399, Frame(BCRF{})), fullModels(*engine, all));
    });
    EXPECT_EQ(message,
              "No magnitude model could compute the apparent magnitude for target = NAIFID_606 observer = "
              "[NAIFID_399,BCRF]");
    // A model that declares the Sun reaches the phase angle, which refuses it.
    EXPECT_EQ(codeOf([&] {
                  engine->getAppMagnitude(t, Place(10), Observer(399, Frame(BCRF{})),
                                          fullModels(*engine, {"Magnitude-Calcephprovider"}));
              }),
              6);
}

TEST_F(MagnitudeServiceTest, ObserversOnTheEarthAndStars) {
    const JulianDay<TT> t = tt(2451545.0);
    const AppliedModel models = fullModels(*engine, {"Magnitude-AstronomicalAlmanac-2013"});
    const double geocentric = engine->getAppMagnitude(t, Place(499), Observer(399, Frame(BCRF{})), models);
    // A site on the Earth is an Earth observer (its local frame moves to the
    // frame of date for the distances); Mars is 1 au away, the site's offset
    // changes Delta by 4e-5 relative.
    EXPECT_NEAR(engine->getAppMagnitude(t, Place(499), siteObserver(48.8, 2.3, 100.0), models), geocentric,
                1e-4);
    StarPosData star;
    star.magnitude = 4.25;
    EXPECT_EQ(engine->getAppMagnitude(t, Place(star), Observer(399, Frame(BCRF{})), AppliedModel()), 4.25);
    EXPECT_EQ(
        engine->getAppMagnitude(tt(2460000.5), Place(star), Observer(499, Frame(BCRF{})), AppliedModel()),
        4.25);
    // No star catalogue provider is built: a catalogue star has no magnitude source.
    EXPECT_EQ(errorOf([&] {
                  engine->getAppMagnitude(t, Place(StarPosData::decodeStar("HIP-32349")),
                                          Observer(399, Frame(BCRF{})), AppliedModel());
              }),
              "No available provider  (DataManager::getProvider)");
    EXPECT_THROW(engine->getAppMagnitude(t, Place(499), Observer(Place(star), Frame(BCRF{})), models),
                 std::bad_variant_access);
}

// The laws of the constants of the fixture kernel, against the direct
// formulas (distances in au, phase angle in degrees).
TEST_F(MagnitudeServiceTest, LawsFromEphemerisConstants) {
    const MagnitudeCalceph& model = calceph();
    const double r = 2.7, delta = 1.9, alpha = 20.0;
    const double distance = 5.0 * std::log10(r * delta);
    // 2000001 has an H and an H-G constant: "_MAG_H" sorts first and wins.
    EXPECT_NEAR(law(2000001, delta, r, alpha), 3.3 + distance, 1e-12);
    // The H-G law alone (Bowell et al. 1989), G = 0.15.
    const double half = alpha * M_PI / 360.0;
    const double phi1 = std::exp(-3.33 * std::pow(std::tan(half), 0.63));
    const double phi2 = std::exp(-1.87 * std::pow(std::tan(half), 1.22));
    EXPECT_NEAR(law(2000003, delta, r, alpha), 3.3 + distance - 2.5 * std::log10(0.85 * phi1 + 0.15 * phi2),
                1e-12);
    // The mean opposition magnitude is met at r = d, Delta = d - 1.
    EXPECT_NEAR(law(2000006, 2.0, 3.0, 0.0), 5.0, 1e-12);
    // The comet law of zeros gives NaN, and the body stays a target.
    EXPECT_TRUE(std::isnan(law(2000002, delta, r, alpha)));
    const Observer earth(399, Frame(BCRF{}));
    const struct {
        int body;
        bool valid;
    } targets[] = {{2000001, true},  {2000002, true}, {2000003, true},
                   {2000006, true},  {10, true},      {2000004, false}, // an H constant of two values
                   {2000005, false}, // "_MAG_HX" is not a whole-name match of "_MAG_H"
                   {499, false}};
    for (const auto& c : targets)
        EXPECT_EQ(model.isValid(c.body, earth), c.valid) << c.body;
    EXPECT_FALSE(model.isValid(2000001, Observer(499, Frame(BCRF{}))));
    EXPECT_EQ(model.getLaws().count(2000004), 0u);
}

TEST_F(MagnitudeServiceTest, ConstantTemplatesAndTheirFailures) {
    const auto loaded = [](const std::vector<std::string>& h,
                           const std::map<std::string, std::vector<double>>& c) {
        MagnitudeCalceph model;
        ConfigReader reader = readerFrom(R"({"equationMeanOpposition": [], "equationSumTerms": [],
                                             "equationHG": [], "equationH": [)" +
                                         [&] {
                                             std::string list;
                                             for (const std::string& t : h)
                                                 list += (list.empty() ? "\"" : ",\"") + t + "\"";
                                             return list;
                                         }() +
                                         "]}");
        model.loadConfig(reader);
        model.loadEquations(c);
        return model.getLaws().size();
    };
    EXPECT_EQ(loaded({"B{id}_H", "C{id}_H"}, {{"B7_H", {1.0}}, {"C8_H", {2.0}}, {"B9_HX", {1.0}}}), 2u);
    EXPECT_THROW(loaded({"B{id}_H"}, {{"B99999999999_H", {1.0}}}), std::out_of_range);
    EXPECT_THROW(loaded({"B_H"}, {{"B_H", {1.0}}}), std::invalid_argument);
    EXPECT_THROW(loaded({"B({id}_H"}, {{"B1_H", {1.0}}}), std::regex_error);
    MagnitudeCalceph model;
    ConfigReader reader = readerFrom(R"({"equationH": ["BODY{id}_MAG_H"]})");
    EXPECT_EQ(errorOf([&] { model.loadConfig(reader); }),
              "ConfigReader::get(): missing key 'equationMeanOpposition'");
}

} // namespace
} // namespace orvel::test
