// The names that the table kinds write for a catalogue star: the one-word
// name of the listings (proper name first) and the "name" member of the
// structured output (designation first), from the engine's name catalogues.

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace orvel {
namespace {

// An IAU 2022 line: name at character 19, designation 50, constellation 62, magnitude 81, HIP 91-96.
std::string iauLine(const std::string& name, const std::string& designation, const std::string& constellation,
                    const std::string& hip) {
    std::string line(100, ' ');
    test::putAt(line, 1, name.empty() ? "-" : name);
    test::putAt(line, 19, name);
    test::putAt(line, 50, designation);
    test::putAt(line, 62, constellation);
    test::putAt(line, 81, " 2.00");
    test::putAt(line, 91, hip);
    return line;
}

// HIP 677 with a proper name and a designation, HIP 7588 with a designation
// only, HIP 9884 with neither; HIP 1067 has no record.
Orvel& namedEngine() {
    static const std::unique_ptr<Orvel> e = [] {
        const std::string iau = test::writeFile(
            "output-names-iau2022.txt", "# IAU names\n" + iauLine("Alpheratz", "alf", "And", "   677") +
                                            "\n" + iauLine("", "alf", "Eri", "  7588") + "\n" +
                                            iauLine("", "", "Ari", "  9884") + "\n");
        std::istringstream in(R"({"use": "2022.0", "data": {"starcatalogprovider": {"catalogs": {
            "HIPPARCOS-311": {"file": ")" +
                              test::hipExtractPath() + R"("},
            "IAU-CSN-2022": {"file": ")" +
                              iau + R"("}},
            "searchorder": {"position": ["HIPPARCOS-311"], "magnitude": ["HIPPARCOS-311"],
                            "name": ["IAU-CSN-2022"]}}}})");
        ConfigReader reader;
        in >> reader;
        auto x = std::make_unique<Orvel>();
        x->loadConfig(reader);
        return x;
    }();
    return *e;
}

TEST(StarNameOutput, OneWordAndStructuredNameOfACatalogueStar) {
    struct Case {
        StarId star;
        const char* word;
        const char* name; // the structured "name" member, "" when none is written
    } cases[] = {
        {HIPStar{677}, "Alpheratz", "alf AND"}, // both texts: each form prefers its own
        {HIPStar{7588}, "alfERI", "alf ERI"},
        {HIPStar{9884}, "HIP-9884", ""}, // a record with neither text
        {HIPStar{1067}, "HIP-1067", ""}, // no name record
        {StarId(), "", ""},              // the empty identifier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(tablegenerator::OutputBase::generateStarNameSingleWord(namedEngine(), c.star), c.word);
        ConfigWriter object;
        tablegenerator::OutputBase::generateBodyWithName(namedEngine(), Place(c.star), object);
        std::ostringstream json;
        json << object;
        const std::string text = json.str();
        if (*c.name)
            EXPECT_NE(text.find(std::string("\"name\" : \"") + c.name + "\""), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("\"name\""), std::string::npos) << text;
    }
}

TEST(StarNameOutput, StructuredNameNeedsTheStarCatalogues) {
    Orvel bare;
    ConfigWriter object;
    EXPECT_EQ(test::errorOf([&] {
                  tablegenerator::OutputBase::generateBodyWithName(bare, Place(StarId(HIPStar{677})), object);
              }),
              "No available provider  (DataManager::getProvider)");
    // A body needs no star catalogue.
    EXPECT_NO_THROW(tablegenerator::OutputBase::generateBodyWithName(bare, Place(NaifIdBody(301)), object));
}

} // namespace
} // namespace orvel
