/*
 * Checks how a JSON list of observatory codes becomes geodetic positions. The load helper builds a
 * settings section and passes it to a provider, which fills its table of codes; getPosition then
 * looks a code up, while computePosition converts one record without any table. The tests cover
 * the real list, the conversion by itself, small written lists and the messages of failed loads.
 */
#include "orvel/dataprovider/ObservatoryCodeProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "dataprovider/TempFile.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/IORecusiveError.h"
#include "orvel/engine/RuntimeError.h"

namespace orvel {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Hands back a loaded provider or lets the exception of loadConfig through, which the load error
// test relies on. The format can be replaced to test its check.
std::unique_ptr<ObservatoryCodeProvider> load(const std::string& file, const std::string& format = "MPCjson") {
    Json::Value section(Json::objectValue);
    section["file"] = file;
    section["format"] = format;
    ConfigReader reader(section);
    auto provider = std::make_unique<ObservatoryCodeProvider>();
    provider->loadConfig(reader);
    return provider;
}

// Takes the double out of the angle, which the callers treat as radians. If the value held another
// alternative, std::get would throw and the test would fail instead of comparing the wrong unit.
double radians(const AngleValue& v) {
    return std::get<double>(v);
}

TEST(ObservatoryCodeProvider, RealListPositions) {
    const auto provider = load(test::dataPath("obscodes/ObsCodes.json"));
    // Tied to the data file: replacing the list by another edition means changing this count too.
    EXPECT_EQ(provider->codes.size(), 2662u);
    // Greenwich from the list's parallax constants, against ERFA's eraGc2gde
    // (ref/greenwich_geodetic.py): 51.477376147301335 deg, 0.065793327031858626 km.
    // Tolerances: 1e-12 deg and 1e-9 km, the conversions' own accuracy.
    const auto greenwich = provider->getPosition("000");
    EXPECT_NEAR(radians(greenwich.lat()) * 180.0 / kPi, 51.477376147301335, 1e-12);
    EXPECT_NEAR(greenwich.height(), 0.065793327031858626, 1e-9);
    EXPECT_EQ(radians(greenwich.lon()), 0.0);
    EXPECT_EQ(std::string(greenwich.frameProperty.name), "WGS84");
    EXPECT_EQ(greenwich.frameProperty.body, NaifIdBody(399));
    EXPECT_EQ(provider->codes.at("250").name, "Hubble Space Telescope");
    // The code is in the list but has no longitude. The lookup below must therefore report a site
    // without position, which has its own error code, and not an unknown code.
    EXPECT_FALSE(provider->codes.at("250").longitude);
    try {
        provider->getPosition("250");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), RuntimeError::Code::ObservatoryWithoutPosition);
        EXPECT_EQ(std::string(e.what()),
                  "spacecraft Hubble Space Telescope (IAU/MPC observatory code '250') does not provide a geodetic "
                  "position");
    }
}

TEST(ObservatoryCodeProvider, ParallaxConstantsToGeodetic) {
    struct Case {
        const char* name;
        // Longitude in degrees, and the two parallax constants in units of the equatorial radius;
        // the expected results are in radians and km.
        double lon_deg, rhoCos, rhoSin;
        double lon_rad, lat_rad, height_km;
    };
    const Case cases[] = {
        {"equator at the equatorial radius", 0.0, 1.0, 0.0, 0.0, 0.0, 0.0},
        {"longitude 90", 90.0, 1.0, 0.0, kPi / 2, 0.0, 0.0},
        // a - b of WGS84 = 6378.137 f = 21.384685754 km
        {"polar axis", 0.0, 0.0, 1.0, 0.0, kPi / 2, 21.384685754},
    };
    // In the polar case, rhoSin = 1 puts the point 6378.137 km from the centre, above a pole that
    // lies only 6356.752 km out, hence a height of 21.385 km. There rhoCos is 0, so a latitude
    // formula must not divide by it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MPCObservatoryData site;
        site.longitude = c.lon_deg;
        site.parallaxCos = c.rhoCos;
        site.parallaxSin = c.rhoSin;
        const auto p = ObservatoryCodeProvider::computePosition(site);
        EXPECT_NEAR(p.lon(), c.lon_rad, 1e-15);
        EXPECT_NEAR(p.lat(), c.lat_rad, 1e-15);
        EXPECT_NEAR(p.height(), c.height_km, 1e-9);
    }
    // Longitude alone is not enough. Called directly, computePosition lets
    // std::bad_optional_access out, whereas getPosition raises a RuntimeError for a code without
    // position.
    MPCObservatoryData incomplete;
    incomplete.longitude = 10.0;
    EXPECT_THROW(ObservatoryCodeProvider::computePosition(incomplete), std::bad_optional_access);
}

TEST(ObservatoryCodeProvider, ListFixtures) {
    // Four entries but three distinct codes, as 'Z01' appears twice; the test leaves open which of
    // the two is kept. Whole numbers such as 1 and 0 must be accepted where a double is wanted.
    const std::string path = test::writeFixture(
        "codes.json", R"({"abc": {"Longitude": 1, "cos": 1.0, "sin": 0, "Name": "lower", "Extra": "ignored"},
                          "ABC": {"Name": "upper, in space"},
                          "Z01": {"Longitude": 2.0, "cos": 0.5, "sin": 0.5, "Name": "first"},
                          "Z01": {"Longitude": 3.0, "cos": 0.5, "sin": 0.5, "Name": "twice"}})");
    const auto provider = load(path);
    EXPECT_EQ(provider->codes.size(), 3u) << "a code given twice keeps one entry";
    EXPECT_EQ(provider->codes.at("abc").code, "abc");
    EXPECT_NO_THROW(provider->getPosition("abc"));
    EXPECT_THROW(provider->getPosition("ABC"), RuntimeError) << "codes differ by case";
    try {
        provider->getPosition("Abc");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), RuntimeError::Code::UnknownObservatoryCode);
        EXPECT_EQ(std::string(e.what()), "IAU/MPC observatory code 'Abc' is not available or unknown");
    }
    ConfigWriter writer;
    provider->saveConfig(writer);
    EXPECT_EQ(writer["format"].asString(), "MPCjson");
    EXPECT_EQ(writer["file"].asString(), path);
}

TEST(ObservatoryCodeProvider, LoadErrors) {
    // No fixture of this name is written, yet the expected message is about the format: it has to
    // be checked before the file is opened.
    try {
        load("whatever.json", "MPC");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The format 'MPC' is not in the list [ 'MPCjson' ]");
    }
    EXPECT_THROW(load("/nonexistent/codes.json"), internal::IORecusiveError);
    struct Case {
        const char* name;
        std::string content;
        // A fragment only; the start of the message, with the path, is compared separately for
        // each case.
        std::string inMessage;
    };
    const Case cases[] = {
        {"no Name", R"({"001": {"Longitude": 1.0, "cos": 0.5, "sin": 0.5}})", "ConfigReader::get(): missing key 'Name'"},
        {"number as text", R"({"001": {"Longitude": "1.0", "Name": "x"}})", "invalid type in the Json"},
        {"invalid JSON", R"({"001": )", "invalid JSON format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::writeFixture("bad-codes.json", c.content);
        try {
            load(path);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("In the file '" + path + "' : ", 0), 0u) << message;
            EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
        }
    }
    // Here the fault lies in the settings section and not in the list, so the expected message
    // carries no file prefix.
    Json::Value noFormat(Json::objectValue);
    noFormat["file"] = "x";
    ConfigReader reader(noFormat);
    ObservatoryCodeProvider provider;
    try {
        provider.loadConfig(reader);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "ConfigReader::get(): missing key 'format'");
    }
}

TEST(ObservatoryCode, PrintsAndCompares) {
    std::ostringstream out;
    out << ObservatoryCode("568");
    EXPECT_EQ(out.str(), "ObservatoryCode_568");
    // Codes that differ only by case must stay distinct, or 'abc' and 'ABC' would collide as
    // entries of one list.
    EXPECT_NE(ObservatoryCode("abc"), ObservatoryCode("ABC"));
}

} // namespace
} // namespace orvel
