// "SkyBrightness" on the interface of the Visibility model, with a test double that records the directions
// it receives: the degrees reach the model wrapped into [-180, 180), the NanoLambert and MPSAS paths, the
// missing-value cell and the messages. The values of the Schaefer model come with that model.

#include "KindTablesSupport.h"
#include "TableTestSupport.h"

#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/tablegenerator/observer/OutputSkyBrightness.h"

#include "config/ReaderOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace orvel::test {
namespace {

using tablegenerator::OutputSkyBrightness;
using tablegenerator::VectorResultComputation;

/// Gives 1000 nL plus the azimuth in degrees, and 22 - log10(nL) magnitudes per square arcsecond.
class RecordingVisibility : public Visibility {
public:
    // Mutable because getSkyBrightness is const in the interface, yet has to append here. Each
    // entry is {lon, lat} exactly as the model got it, in call order.
    mutable std::vector<std::array<double, 2>> received;
    bool isVisible(JulianDay<TT>, const Place&, Observer, Orvel&, const AppliedModel&) const override {
        return true;
    }
    // The brightness depends on the azimuth, so a direction wrapped wrongly shows up in the table
    // cell as well as in the recorded list: a longitude of -90 gives 910 nL, where an unwrapped
    // 270 would give 1270 nL.
    ScalarQuantity<double, NanoLambert> getSkyBrightness(JulianDay<TT>, Direction direction, Observer, Orvel&,
                                                         const AppliedModel&) const override {
        received.push_back({direction.lon(), direction.lat()});
        return ScalarQuantity<double, NanoLambert>(1000.0 + direction.lon());
    }
    // The unnamed MPSAS argument only selects the target unit. 1000 nL has a log10 of 3 and so
    // becomes 19 magnitudes per square arcsecond.
    ScalarQuantity<double, MPSAS> toSkyBrightness(ScalarQuantity<double, NanoLambert> brightness,
                                                  MPSAS) const override {
        return ScalarQuantity<double, MPSAS>(22.0 - std::log10(brightness.data()));
    }
};

/// A Visibility model that computes no sky brightness (the family's default messages).
class SilentVisibility : public Visibility {
public:
    bool isVisible(JulianDay<TT>, const Place&, Observer, Orvel&, const AppliedModel&) const override {
        return true;
    }
};

// Only reads the configuration; no model or date is involved yet, so a test can load an element
// here and look for its error later, in vcomputeobs.
OutputSkyBrightness loaded(const std::string& element) {
    OutputSkyBrightness output;
    ConfigReader reader = readerOf({element.c_str()});
    output.loadConfig(reader);
    return output;
}

// NAIF 399 is the Earth, seen here as an observer in the GCRF frame; the calls below pass 301, the
// Moon, as the target.
const Observer kEarth(NaifIdBody(399), Frame(GCRF{}));
const std::vector<JulianDay<TT>> kTwoDates{tt(2460310.5), tt(2460311.5)};

// Reads the first column only. at(0) throws when no column was appended, and std::get throws when
// a cell holds something other than a Luminance, so a wrong cell type fails the test too.
std::vector<Luminance> cellsOf(const VectorResultComputation& result) {
    std::vector<Luminance> cells;
    for (const auto& cell : result.results.at(0).values)
        cells.push_back(std::get<Luminance>(cell));
    return cells;
}

TEST(SkyBrightnessTable, DirectionsReachTheModelInDegreesWrapped) {
    struct Case {
        double azimuth, elevation; // request
        double wantAz, wantEl;     // received by the model
        double savedAz, savedEl;   // written back
    };
    // The two angles are wrapped independently: an elevation of 200 becomes -160 and is not folded
    // over the pole, which would also turn the azimuth. On saving, the azimuth comes back in the 0
    // to 360 range (-30 is written as 330) while the elevation keeps its sign (-160 stays -160).
    const Case cases[] = {{270, 10, -90, 10, 270, 10},
                          {0, 90, 0, 90, 0, 90},
                          {360, 0, 0, 0, 0, 0},
                          {-30, 200, -30, -160, 330, -160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.azimuth) + " " + std::to_string(c.elevation));
        // A new model for each case keeps the recorded list free of earlier directions. The test
        // keeps its own pointer so that it can read the list after the computation.
        auto model = std::make_shared<RecordingVisibility>();
        const AppliedModel models({Model(model)});
        const OutputSkyBrightness output =
            loaded(R"({"type": "SkyBrightness", "direction": [)" + std::to_string(c.azimuth) + ", " +
                   std::to_string(c.elevation) + "]}");
        // The getter still returns the requested azimuth, 270 for the first case, so the wrapping
        // seen by the model must not alter the stored value.
        EXPECT_EQ((*output.getDirection())[0], c.azimuth) << "stored as given";
        VectorResultComputation result;
        output.vcomputeobs(timeScaleEngine(), kTwoDates, {}, NaifIdBody(301), kEarth, models, result);
        // One call per date. The assertion stops the test before received[0] is read from an empty
        // list.
        ASSERT_EQ(model->received.size(), 2u);
        EXPECT_NEAR(model->received[0][0], c.wantAz, 1e-12);
        EXPECT_NEAR(model->received[0][1], c.wantEl, 1e-12);
        const std::vector<Luminance> cells = cellsOf(result);
        ASSERT_EQ(cells.size(), 2u);
        // The cell follows the wrapped azimuth: 270 reaches the model as -90 and gives 910. With
        // no "unit" key the column is in NanoLambert.
        EXPECT_NEAR(cells[0].getValue(), 1000.0 + c.wantAz, 1e-9);
        EXPECT_EQ(cells[0].getUnit().getUnit(), Unit::Id::NanoLambert);
        ConfigWriter writer;
        output.saveConfig(writer);
        EXPECT_NEAR(writer["direction"][0].asDouble(), c.savedAz, 1e-12);
        EXPECT_NEAR(writer["direction"][1].asDouble(), c.savedEl, 1e-12);
    }
}

TEST(SkyBrightnessTable, MagnitudesPerSquareArcsecondAndTheMissingCell) {
    auto model = std::make_shared<RecordingVisibility>();
    const AppliedModel models({Model(model)});
    const OutputSkyBrightness output =
        loaded(R"({"type": "SkyBrightness", "direction": [0, 45], "unit": ["MPSAS"]})");
    VectorResultComputation result;
    output.vcomputeobs(timeScaleEngine(), kTwoDates, {}, NaifIdBody(301), kEarth, models, result);
    const std::vector<Luminance> cells = cellsOf(result);
    // Azimuth 0 gives 1000 nL, hence 22 - 3 = 19. The second cell is read to show that the
    // conversion applies beyond the first date.
    EXPECT_NEAR(cells.at(1).getValue(), 22.0 - 3.0, 1e-12);
    EXPECT_EQ(cells.at(1).getUnit().getUnit(), Unit::Id::MPSAS);
    // The missing-value cell carries the unit of the column, not the default one, and its value is
    // NaN.
    const Luminance invalid = std::get<Luminance>(result.results.at(0).invalid);
    EXPECT_TRUE(std::isnan(invalid.getValue()));
    EXPECT_EQ(invalid.getUnit().getUnit(), Unit::Id::MPSAS);
}

TEST(SkyBrightnessTable, Errors) {
    const AppliedModel recording({Model(std::make_shared<RecordingVisibility>())});
    const AppliedModel silent({Model(std::make_shared<SilentVisibility>())});
    const AppliedModel none;
    const std::vector<JulianDay<TT>> noDates;
    struct Case {
        const char* what;
        std::string element;
        const AppliedModel* models;
        const std::vector<JulianDay<TT>>* dates;
        std::string message;
    };
    // Two cases pass no dates on purpose: the missing model and the missing MPSAS conversion must
    // be reported even when there is nothing to compute. The longer message, ending in the unit,
    // is the one for the conversion.
    const Case cases[] = {
        {"no direction", R"({"type": "SkyBrightness"})", &recording, &kTwoDates,
         "The output 'SkyBrightness' needs the key 'direction' ([azimuth, elevation] in degrees)"},
        {"an angle unit", R"({"type": "SkyBrightness", "direction": [0, 45], "unit": ["Deg"]})", &recording,
         &kTwoDates, "Unit Deg is not in the list NanoLambert, MPSAS"},
        {"no Visibility model, no dates", R"({"type": "SkyBrightness", "direction": [0, 45]})", &none,
         &noDates, "A Visibility model should be provided."},
        {"a model without sky brightness", R"({"type": "SkyBrightness", "direction": [0, 45]})", &silent,
         &kTwoDates,
         "The current model Visibility-... doesnot support the computation of the sky brightness"},
        {"no dates, in MPSAS", R"({"type": "SkyBrightness", "direction": [0, 45], "unit": ["MPSAS"]})",
         &silent, &noDates,
         "The current model Visibility-... doesnot support the computation of the sky brightness, expressed "
         "in "
         "magnitude per square arcsecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading stays outside the error capture, so a missing direction or a wrong unit must
        // load without an exception and be reported only by vcomputeobs.
        const OutputSkyBrightness output = loaded(c.element);
        VectorResultComputation result;
        EXPECT_EQ(anyErrorOf([&] {
                      output.vcomputeobs(timeScaleEngine(), *c.dates, {}, NaifIdBody(301), kEarth, *c.models,
                                         result);
                  }),
                  c.message);
        // A failed computation must not leave a half-built column in the result.
        EXPECT_TRUE(result.results.empty());
    }
    // No dates, a direction and a model that converts: an empty column, still appended.
    VectorResultComputation result;
    loaded(R"({"type": "SkyBrightness", "direction": [0, 45]})")
        .vcomputeobs(timeScaleEngine(), noDates, {}, NaifIdBody(301), kEarth, recording, result);
    ASSERT_EQ(result.results.size(), 1u);
    EXPECT_TRUE(result.results[0].values.empty());
}

TEST(SkyBrightnessTable, ThroughARequest) {
    // The registry creates the kind and the request's Visibility model is asked; this one gives no
    // brightness.
    const std::string request = R"({"defaultModels": ["TimeScale-TAImUTC-SOFA", "Visibility-Belokrylov2011"],
        "aliasModels": {}, "setDate": {"value": ["2460310.5"], "unit": "JD", "timescale": "TT"},
        "outputFormat": {"date": "JD"}, "table": {"id": [301], "content": [{"frame": "GCRF", "observer": 399,
        "output": [{"type": "SkyBrightness", "direction": [270, 10]}]}]}})";
    // The comparison stops after 60 characters, inside the word "computation". The messages for
    // NanoLambert and for MPSAS share that beginning, so this check does not tell them apart.
    EXPECT_EQ(
        requestError(request).substr(0, 60),
        std::string("The current model Visibility-... doesnot support the computation of the sky brightness")
            .substr(0, 60));
}

} // namespace
} // namespace orvel::test
