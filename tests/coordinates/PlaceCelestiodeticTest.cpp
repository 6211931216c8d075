// The celestiodetic position of a place, through a data manager with and without an
// observatory-code provider (fixtures/obscodes.json, three entries of the MPC list).
//
// Expected sites: ref/observatory_sites.py (eraGc2gde of the parallax constants times
// 6378.137 km on WGS84), ref/observatory_sites.txt. Tolerance 1e-12 rad and 1e-9 km
// (the accuracy of our conversion against ERFA near the surface).

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/Place.h"
#include "orvel/dataprovider/ObservatoryCodeProvider.h"
#include "orvel/engine/DataManager.h"
#include "orvel/engine/RuntimeError.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

// Gives the output a recognisable value before a call that must fail: 9 deg, 8 deg and 7 km on
// WGS84. If the call writes a result before it throws, the change of longitude or height shows.
Place::Celestiodetic untouched() {
    return Place::Celestiodetic(
        PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(
            makeAngle(9.0, Unit::Id::Deg), makeAngle(8.0, Unit::Id::Deg),
            ScalarQuantity<double, UnitSignedDistance>(7.0, UnitSignedDistance(Km()))),
        makeCelestiodeticFramePropertyWGS84());
}

// Runs getPosCelestiodetic on a place that must fail, then checks the whole message and that the
// output still holds its starting value.
void expectFailureLeavesOut(const Place& place, const DataManager& data, const std::string& message) {
    Place::Celestiodetic out = untouched();
    try {
        place.getPosCelestiodetic(data, out);
        // This failure is not fatal, so the checks on the output below run even when nothing was
        // thrown.
        ADD_FAILURE() << "no exception, wanted: " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), message);
    }
    // The stored number is read in the unit it was made with, degrees here, so 9.0 comes back
    // without conversion.
    EXPECT_EQ(std::get<double>(out.lon()), 9.0);
    EXPECT_EQ(out.height(), 7.0);
}

TEST(PlaceCelestiodetic, WithoutAProvider) {
    const DataManager data;
    // The observatory code is the one kind here that needs a provider to find its site, so its
    // failure names the missing provider. The bodies, vectors and stars below are refused for
    // their kind, with another message.
    expectFailureLeavesOut(Place(ObservatoryCode("000")), data,
                           "No available provider  (DataManager::getProvider)");
    const char* notCelestiodetic = "The observer should have a celestiodetic position";
    expectFailureLeavesOut(Place(399), data, notCelestiodetic);
    expectFailureLeavesOut(Place(Pos(Pos::Cartesian(1, 2, 3, UnitSignedDistance(Km())), Frame(BCRF{})), 10),
                           data, notCelestiodetic);
    expectFailureLeavesOut(Place(StarId(HIPStar{1})), data, notCelestiodetic);
    expectFailureLeavesOut(Place(StarPosData()), data, notCelestiodetic);

    // A site is copied, its ellipsoid included, without any provider.
    Place site;
    // Assigned straight to the variant. The ellipsoid belongs to body 499 and is named BodyFixed,
    // so replacing it by WGS84 on the way out would fail the last two checks.
    site.value =
        Place::Celestiodetic(PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(
                                 makeAngle(0.1, Unit::Id::Rad), makeAngle(-0.2, Unit::Id::Rad),
                                 ScalarQuantity<double, UnitSignedDistance>(1.5, UnitSignedDistance(Km()))),
                             makeCelestiodeticFrameProperty(499, 3396.19, 3396.19, 3376.2));
    Place::Celestiodetic out;
    site.getPosCelestiodetic(data, out);
    EXPECT_EQ(std::get<double>(out.lat()), -0.2);
    EXPECT_EQ(out.height(), 1.5);
    EXPECT_EQ(out.frameProperty.body.id, 499);
    EXPECT_STREQ(out.frameProperty.name, "BodyFixed");
}

TEST(PlaceCelestiodetic, ObservatoryCodesThroughTheProvider) {
    DataManager data;
    auto provider = std::make_shared<ObservatoryCodeProvider>();
    // The configuration section is built in memory, with the path of the fixture taken from
    // ORVEL_TEST_DIR, which must be defined when this is compiled.
    Json::Value section;
    section["file"] = std::string(ORVEL_TEST_DIR) + "/fixtures/obscodes.json";
    section["format"] = "MPCjson";
    ConfigReader reader(section);
    provider->loadConfig(reader);
    data.providers.emplace_back("observatorycodeprovider", provider);

    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/observatory_sites.txt");
    std::string code;
    double lon, lat, h;
    int rows = 0;
    // A row holds a code, longitude and latitude in radians and a height in km. Reading stops at
    // the end or at the first row that does not parse.
    while (in >> code >> lon >> lat >> h) {
        SCOPED_TRACE(code);
        ++rows;
        Place::Celestiodetic out;
        Place(ObservatoryCode(code)).getPosCelestiodetic(data, out);
        // The remainder folds the difference into the range from -pi to pi, so longitudes a full
        // turn apart agree: 6.2 against -0.083185 leaves about 0, not 6.283185.
        EXPECT_NEAR(std::remainder(std::get<double>(out.lon()) - lon, 2 * 3.141592653589793), 0.0, 1e-12);
        EXPECT_NEAR(std::get<double>(out.lat()), lat, 1e-12);
        EXPECT_NEAR(out.height(), h, 1e-9);
        EXPECT_EQ(out.cunit<0>().getName(), "Dyn.Rad");
        EXPECT_EQ(out.cunit<2>().getName(), "Dyn.Km");
        EXPECT_STREQ(out.frameProperty.name, "WGS84");
        EXPECT_EQ(out.frameProperty.body.id, 399);
    }
    // Without this count a missing or unreadable file would run the loop zero times and the test
    // would pass.
    EXPECT_EQ(rows, 2);
    // Greenwich at 51.477376 deg.
    Place::Celestiodetic greenwich;
    Place(ObservatoryCode("000")).getPosCelestiodetic(data, greenwich);
    // The factor turns radians into degrees; the tolerance of 1e-6 deg matches the six decimals of
    // the expected latitude.
    EXPECT_NEAR(std::get<double>(greenwich.lat()) * 57.29577951308232, 51.477376, 1e-6);

    // The provider's failures pass through, and leave the output as it was.
    expectFailureLeavesOut(Place(ObservatoryCode("XYZ")), data,
                           "IAU/MPC observatory code 'XYZ' is not available or unknown");
    // This code is known to the provider but has no site on the ground, so the message differs
    // from the one for an unknown code.
    expectFailureLeavesOut(
        Place(ObservatoryCode("250")), data,
        "spacecraft Hubble Space Telescope (IAU/MPC observatory code '250') does not provide a "
        "geodetic position");
}

} // namespace
} // namespace orvel
