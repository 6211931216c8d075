// An engine over the shipped DE405 ephemeris files.

#include <gtest/gtest.h>

#include "EngineTestUtils.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/OccultationModel.h"
#include "orvel/positions/SolarEclipseModel.h"

#include <fstream>
#include <stdexcept>

namespace orvel {
namespace {

// Wraps the path as a JSON string without escaping it, so the data directory must not contain a
// quote or a backslash.
std::string quoted(const std::string& file) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + file + "\"";
}

// The closing characters end the file list, the provider, the data section and the root object, in
// that order. The test of the Moon's centre searches for this exact ending to add a file, so the
// list has to stay last.
std::string configuration() {
    return R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
           quoted("ephem/de405_1960_2060.bsp") + "," + quoted("ephem/de405_1960_2060.bpc") + "," +
           quoted("kernels/gm_de431.tpc") + "," + quoted("kernels/pck00010.tpc") + "]}}}";
}

TEST(EphemerisEngine, ThreadSafeEphemerisAllowsParallelEvaluation) {
    Orvel engine;
    engine.loadConfig(test::readerFrom(configuration()));
    EXPECT_TRUE(engine.parallelAllowed);
    EXPECT_EQ(engine.models.size(), 51u);
    EXPECT_TRUE(engine.preload.empty());
    EXPECT_NO_THROW(engine.dataManager.getProvider<PosEphProvider>());
    // A provider holding all its files needs no preparation.
    EXPECT_NO_THROW(engine.guaranteeFetchData({301, 399}));

    ConfigWriter saved;
    engine.saveConfig(saved);
    const Json::Value json = test::toJson(saved);
    EXPECT_EQ(json["data"].getMemberNames(), std::vector<std::string>{"calcephprovider"});
    EXPECT_EQ(json["new"], test::parseJson("{}"));
    EXPECT_EQ(json["use"], Json::Value("2022.0"));
    // One entry for each of the 51 models plus "data", "new" and "use". Adding a model to the
    // 2022.0 set changes this count and the one above.
    EXPECT_EQ(json.getMemberNames().size(), 51u + 3u);

    // The saved configuration opens the same files again.
    Orvel reloaded;
    reloaded.loadConfig(test::readerFrom(test::printed(saved)));
    ConfigWriter again;
    reloaded.saveConfig(again);
    // Compares the printed text, which is stricter than comparing values: the order of keys and
    // the formatting of numbers must also survive the round trip.
    EXPECT_EQ(test::printed(again), test::printed(saved));
    EXPECT_TRUE(reloaded.parallelAllowed);
}

// BODY399_RADII of pck00010.tpc: 6378.1366, 6378.1366, 6356.7519 km.
TEST(EphemerisEngine, ConstantVectorPlaceFromAnEphemerisConstant) {
    Orvel engine;
    engine.loadConfig(test::readerFrom(configuration()));
    // The constant is looked up by name and the second argument says which body the vector is
    // attached to. The Earth's radii thus serve as a known triple attached to body 301, and the
    // mismatch is harmless here.
    const Place place = engine.getCOMCOFVector("BODY399_RADII", 301);
    ASSERT_TRUE(place.isPosFixedGeometric());
    EXPECT_EQ(place.getNaifIdBody(), 301);
    const Pos& position = std::get<Place::ConstantVector>(place.value).position;
    EXPECT_EQ(position.frame, Frame(BodyFixed{}));
    const PosCartesian<Km> km = position.getCartesianKm();
    // Exact equality requires the kernel's kilometres to come back without a rounding error from
    // unit conversion.
    EXPECT_EQ(km.x(), 6378.1366);
    EXPECT_EQ(km.y(), 6378.1366);
    EXPECT_EQ(km.z(), 6356.7519);
    EXPECT_THROW(engine.getCOMCOFVector("BODY301_NO_SUCH_CONSTANT", 301), std::exception);
}

TEST(EphemerisEngine, CentreOfTheMoonModels) {
    // The shipped kernels hold no centre-of-figure offset: the engine
    // configures, and the centre is refused when asked for.
    Orvel engine;
    engine.loadConfig(test::readerFrom(configuration()));
    for (const char* key : {"Occultation-VEXA2021-CenterOfMass", "SolarEclipse-VEXA2021-CenterOfMass"}) {
        const Model model = engine.getModel(key);
        // Occultation and eclipse models are separate classes that both offer getCenterOfMoon, so
        // the pointer cast picks the one that applies. For the centre of mass the place is simply
        // body 301, with no offset vector.
        const Place centre = dynamic_cast<const OccultationModel*>(model.get())
                                 ? dynamic_cast<const OccultationModel&>(*model).getCenterOfMoon()
                                 : dynamic_cast<const SolarEclipseModel&>(*model).getCenterOfMoon();
        EXPECT_EQ(std::get<NaifIdBody>(centre.value), 301) << key;
    }
    const auto& figure =
        dynamic_cast<const OccultationModel&>(*engine.getModel("Occultation-VEXA2021-CenterOfFigure"));
    try {
        figure.getCenterOfMoon();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Center of figure of the Moon (BODY301_VECTOR_COM_COF) is not available in the "
                     "ephemeris files : Center Of Mass/center of Figure offset vector expressed in the "
                     "body fixed frame of the Moon");
    }

    // A text kernel of the test's own gives the offset.
    const std::string kernel = std::string(ORVEL_BUILD_DIR) + "/moon_com_cof.tpc";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the engine opens it.
    std::ofstream(kernel)
        << "KPL/PCK\n\\begindata\nBODY301_VECTOR_COM_COF = ( 1.5 -2.0 0.25 )\n\\begintext\n";
    Orvel withOffset;
    std::string json = configuration();
    // Inserts a comma and the quoted path just before the closing bracket of the file list. If the
    // ending of configuration() changed, find would return npos and insert would throw
    // out_of_range.
    json.insert(json.find("]}}}"), ",\"" + kernel + "\"");
    withOffset.loadConfig(test::readerFrom(json));
    const auto& eclipse =
        dynamic_cast<const SolarEclipseModel&>(*withOffset.getModel("SolarEclipse-VEXA2021-CenterOfFigure"));
    const Place centre = eclipse.getCenterOfMoon();
    ASSERT_TRUE(centre.isPosFixedGeometric());
    EXPECT_EQ(centre.getNaifIdBody(), 301);
    const PosCartesian<Km> offset = std::get<Place::ConstantVector>(centre.value).position.getCartesianKm();
    // 1.5, -2.0 and 0.25 are exact in binary, so reading the text adds no rounding of its own to
    // the comparison.
    EXPECT_EQ(offset.x(), 1.5);
    EXPECT_EQ(offset.y(), -2.0);
    EXPECT_EQ(offset.z(), 0.25);
}

} // namespace
} // namespace orvel
