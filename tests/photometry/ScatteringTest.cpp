// Lambert's and Minnaert's laws, the exponents read from the ephemeris
// constants and the per-body collection.
#include <cmath>

#include "orvel/config/ConfigWriter.h"
#include "orvel/photometry/Scattering.h"
#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {
namespace {

using Vec = VectorND<double, 3>;
// Passed for the angle argument in each scattering call here; the expected values are built from
// the direction vectors alone.
const ScalarQuantity<double, Radian> kUnused(0.0);

class ScatteringTest : public PhotometrySuite {
protected:
    // The cast to a reference throws std::bad_cast when the key names a model that is not a
    // Scattering, so a wrong key fails the test instead of giving a null pointer.
    static const Scattering& law(const char* key) {
        return dynamic_cast<const Scattering&>(*engine->getModel(key));
    }
};

TEST_F(ScatteringTest, LambertAndMinnaert) {
    const Vec up(0.0, 0.0, 1.0), down(0.0, 0.0, -1.0);
    // Both are unit vectors with a cosine of 0.8 to up and -0.8 to down. The source is also used
    // as a normal, where its cosine with itself is 0.36 + 0.64 = 1, hence 1 / pi for the third
    // Lambert value.
    const Vec source(0.6, 0.0, 0.8), observer(0.0, 0.6, 0.8);
    const std::vector<double> lambert =
        law("Scattering-Lambert")
            .computeNormalizedScattering({up, down, source}, 301, kUnused, source, observer);
    ASSERT_EQ(lambert.size(), 3u);
    EXPECT_DOUBLE_EQ(lambert[0], 0.8 / M_PI);
    EXPECT_DOUBLE_EQ(lambert[1], -0.8 / M_PI); // turned away: negative, as the law gives it
    EXPECT_DOUBLE_EQ(lambert[2], 1.0 / M_PI);
    // Jupiter's exponent 0.8 from BODY599_MINNAERT_V (not the _V_X constant).
    const Scattering& minnaert = law("Scattering-Minnaert");
    const std::vector<double> m =
        minnaert.computeNormalizedScattering({up, down}, 599, kUnused, source, observer);
    ASSERT_EQ(m.size(), 2u);
    // The source cosine is raised to v and the observer cosine to v - 1: with v = 0.8 that is
    // 0.8^0.8 * 0.8^-0.2.
    EXPECT_DOUBLE_EQ(m[0], std::pow(0.8, 0.8) * std::pow(0.8, -0.2));
    // For the normal turned away both cosines are -0.8, and pow of a negative base with a
    // fractional exponent is NaN.
    EXPECT_TRUE(std::isnan(m[1]));
    // No normals give an empty result for a body that has an exponent; the Saturn loop below shows
    // that a missing exponent is reported even for an empty list.
    EXPECT_TRUE(minnaert.computeNormalizedScattering({}, 599, kUnused, source, observer).empty());
    EXPECT_TRUE(
        law("Scattering-Lambert").computeNormalizedScattering({}, 599, kUnused, source, observer).empty());
    // Saturn has only BODY699_MINNAERT_V_X, which the whole-name match refuses.
    for (const std::vector<Vec>& normals : {std::vector<Vec>{up}, std::vector<Vec>{}})
        EXPECT_EQ(
            errorOf([&] { minnaert.computeNormalizedScattering(normals, 699, kUnused, source, observer); }),
            "Scattering constant v for the Minnaert scattering model is not available");
}

// The first template that gives a body an exponent keeps it; any template
// names its constants, the exponent being the first value.
TEST(ScatteringTemplates, FirstTemplateWins) {
    Orvel engine;
    loadPhotometryEngine(engine);
    ScatteringMinnaert minnaert;
    // Jupiter has both constants, 0.5 under _V_X and 0.8 under _V, so its 0.5 below proves that
    // the order of the templates decides. Saturn is found through the first template only.
    ConfigReader reader = readerFrom(R"({"constantV": ["BODY{id}_MINNAERT_V_X", "BODY{id}_MINNAERT_V"]})");
    minnaert.loadConfig(reader);
    // The templates come from loadConfig, and finishConfig matches them with the constants of the
    // engine's ephemeris files, so the engine must be loaded before this call.
    minnaert.finishConfig(engine);
    EXPECT_EQ(minnaert.getExponents(), (std::map<NaifIdBody, double>{{599, 0.5}, {699, 0.5}}));
    ScatteringMinnaert unit;
    ConfigReader one = readerFrom(R"({"constantV": ["BODY{id}_MAG_H"]})"); // BODY10_MAG_H and friends
    unit.loadConfig(one);
    unit.finishConfig(engine);
    // The source cosine against the normal o is 0.8 * 0.6 = 0.48, and o with itself gives 0.64 +
    // 0.36 = 1, which leaves 0.48^3.3.
    const Vec s(0.6, 0.0, 0.8), o(0.0, 0.8, 0.6);
    // BODY2000001_MAG_H = 3.3 is its exponent; use a normal along o so the observer term is 1.
    EXPECT_DOUBLE_EQ(unit.computeNormalizedScattering({o}, 2000001, kUnused, s, o)[0], std::pow(0.48, 3.3));
    EXPECT_EQ(errorOf([&] {
                  ScatteringMinnaert m;
                  ConfigReader none = readerFrom("{}");
                  m.loadConfig(none);
              }),
              "ConfigReader::get(): missing key 'constantV'");
}

TEST(ScatteringCollectionConfig, BodiesTakeTheirListedLaw) {
    // With empty data there are no ephemeris constants, so Minnaert has no exponent for any body.
    // Its error message then serves as the sign that a listed body was sent to Minnaert.
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}, "use": "2022.0",
        "Scattering-Collection": {"list": [{"body": [301, 499], "model": "Scattering-Minnaert"}],
                                  "default": "Scattering-Lambert"}})"));
    const auto& collection =
        dynamic_cast<const ScatteringCollection&>(*engine.getModel("Scattering-Collection"));
    const Vec up(0.0, 0.0, 1.0);
    for (int body : {301, 499})
        EXPECT_EQ(errorOf([&] { collection.computeNormalizedScattering({up}, body, kUnused, up, up); }),
                  "Scattering constant v for the Minnaert scattering model is not available")
            << body;
    // Body 599 is not in the list and takes the default: Lambert with both directions along the
    // normal gives exactly 1 / pi.
    EXPECT_EQ(collection.computeNormalizedScattering({up}, 599, kUnused, up, up)[0], 1.0 / M_PI);
    ConfigWriter writer;
    collection.saveConfig(writer);
    std::ostringstream text;
    text << writer;
    EXPECT_NE(text.str().find("301"), std::string::npos);
    EXPECT_NE(text.str().find("499"), std::string::npos);

    // The default is checked while the configuration loads, even when the list is empty and no
    // scattering is ever computed.
    Orvel wrong;
    EXPECT_EQ(errorOf([&] {
                  wrong.loadConfig(readerFrom(R"({"data": {}, "use": "2022.0",
                      "Scattering-Collection": {"list": [], "default": "Refraction-Radau"}})"));
              }),
              "'Refraction-Radau' should be a model Scattering-...");
}

} // namespace
} // namespace orvel::test
