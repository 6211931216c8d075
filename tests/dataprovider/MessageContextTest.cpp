// Errors of damaged settings and data files name the file, the key or the
// section, and the value: each of these once came out as a bare message of
// the JSON library or of a checked vector access, or not at all.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "dataprovider/TempFile.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/dataprovider/ObservatoryCodeProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "timescale/TAImUTCSofa.h"

namespace orvel {
namespace {

// Parses the text with ConfigReader's stream operator. The cases pass valid JSON, so what they
// damage is the structure and not the syntax.
ConfigReader readerFrom(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    return reader;
}

void loadEngine(const std::string& json) {
    Orvel engine;
    engine.loadConfig(readerFrom(json));
}

// The path goes into the JSON text without escaping, so it must hold no quote or backslash. The 4
// interpolation points set the limit that the one-row file fails.
std::string eopSection(const std::string& path) {
    return R"({"data": {"eopprovider": {"fileSolution": ")" + path +
           R"(", "filePrediction": "", "interpolationPoints": 4, "interpolationMethod": "Lagrange"}}})";
}

// Loads the list, then asks for code '000', the one key of the fixtures passed in. An exception
// from either step reaches the caller, so the cases do not pin down which step refuses the site.
void sitePosition(const std::string& path) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {"observatorycodeprovider": {"file": ")" + path +
                                 R"(", "format": "MPCjson"}}})"));
    engine.dataManager.getPtrXepProvider<ObservatoryCodeProvider>()->getPosition("000");
}

// Compares the whole message for the cases in the table, then tests the directory path apart,
// because only the start of that message is fixed. The fixtures are written first, since the
// expected messages quote the paths that writeFixture returns.
TEST(MessageContext, DamagedSettingsAndFilesAreNamed) {
    // Four lines, counting the blank one at the end, which is the number quoted in the message for
    // a file with no data row.
    const std::string header =
        "x\n      Date      MJD      x          y        UT1-UTC       LOD         dX        dY"
        "        x Err     y Err   UT1-UTC Err  LOD Err     dX Err       dY Err  \n"
        " (0h UTC)\n\n";
    // Sixteen numbers, the full width of an EOP C04 row: three for the date, the MJD and twelve
    // more.
    const std::string row =
        "2017 1 1 57754 -0.01 0.2 0.6 0.001 0.0001 0.0002 0.03 0.03 0.002 0.0014 0.004 0.002\n";
    const std::string headerOnly = test::writeFixture("ctx-header.txt", header);
    const std::string oneRow = test::writeFixture("ctx-one.txt", header + row);
    // These two rows are also fewer than the 4 interpolation points, yet the expected message
    // speaks of the columns: the width of the rows has to be checked before their count.
    const std::string fourColumns =
        test::writeFixture("ctx-four.txt", header + "2017 1 1 57754\n2017 1 2 57755\n");
    const std::string noCos =
        test::writeFixture("ctx-nocos.json", R"({"000": {"Longitude": 0, "sin": 0.5, "Name": "x"}})");
    // 1e308 is still a finite double, so it is a valid JSON number and only the range check can
    // refuse it.
    const std::string hugeCos = test::writeFixture(
        "ctx-cos.json", R"({"000": {"Longitude": 0, "cos": 1e308, "sin": 0.5, "Name": "x"}})");
    struct Case {
        const char* name;
        // std::function lets lambdas with and without captures share one array.
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {"a model section that is not an object",
         [] { loadEngine(R"({"data": {}, "use": "2022.0", "Refraction-Radau": 5})"); },
         "The section 'Refraction-Radau' must be a JSON object, not: 5"},
        {"a provider section that is not an object", [] { loadEngine(R"({"data": {"eopprovider": [3]}})"); },
         "The section 'eopprovider' of \"data\" must be a JSON object, not: [3]"},
        {"a data section that is not an object", [] { loadEngine(R"({"data": "x"})"); },
         "The section 'data' must be a JSON object, not: \"x\""},
        {"an EOP file with only a header", [&] { loadEngine(eopSection(headerOnly)); },
         "In the file '" + headerOnly + "' : file format error: no data row after the 4 header lines"},
        {"an EOP file of one row", [&] { loadEngine(eopSection(oneRow)); },
         "In the file '" + oneRow +
             "' : the table holds 1 row, fewer than the 4 points of one interpolation "
             "(\"interpolationPoints\")"},
        {"an EOP file of four columns", [&] { loadEngine(eopSection(fourColumns)); },
         "In the file '" + fourColumns +
             "' : file format error: the rows hold 4 numbers, an EOP C04 row holds 16"},
        {"a site without \"cos\"", [&] { sitePosition(noCos); },
         "In the file '" + noCos +
             "' : the IAU/MPC observatory code '000' has a \"Longitude\" but no \"cos\""},
        {"a site parallax of 1e308", [&] { sitePosition(hugeCos); },
         "In the file '" + hugeCos +
             "' : the IAU/MPC observatory code '000' holds 1e+308 under \"cos\", outside the accepted range "
             "[-2, 2]"},
        // ERFA's day count overflowed and reported a bad minute.
        {"UTC year 2147483647",
         [] {
             // Only there to receive a result. The year is the largest 32-bit signed value, so
             // adding even 1 to it no longer fits.
             JulianDay<TAI> tai;
             internal::sofaUtcToTai(GregorianCalendarDate<UTC>(2147483647, 1, 1, 0, 0, 0.0, UTC()), tai);
         },
         "src/timescale/taimutcmodels (95): bad year (Dtf2d): 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Does not end the loop, so a case that fails to throw does not hide the ones after
            // it.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A configuration path naming a directory once failed as "invalid JSON format".
    try {
        Orvel engine;
        engine.loadConfig(std::string(ORVEL_BUILD_DIR));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // With start position 0, rfind can match only at the beginning, so the text after the
        // closing parenthesis is free to vary.
        EXPECT_EQ(std::string(e.what()).rfind("Open data, of the file: '" + std::string(ORVEL_BUILD_DIR) +
                                                  "', fails : not a regular file (it is a directory)",
                                              0),
                  0u)
            << e.what();
    }
}

} // namespace
} // namespace orvel
