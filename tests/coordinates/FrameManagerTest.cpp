/*
 * Checks the mapping between frame names and frames in both directions. Each of nine names must
 * give the frame with the expected variant index and come back unchanged from getName, while near
 * misses must throw an error whose whole text is compared.
 */
#include "orvel/coordinates/FrameManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvel {
namespace {

// Ordered by variant index, not alphabetically: entry i must name the frame with index i + 1,
// because index 0 is the uninitialised frame.
const char* const kNames[] = {
    "BCRF",      "GCRF",          "TrueOfDate",         "BodyFixed",         "LocalCelestiodeticENU",
    "MeanJ2000", "EclipticJ2000", "EclipticMeanOfDate", "EclipticTrueOfDate"};

TEST(FrameManager, EveryNameRoundTrips) {
    FrameManager m;
    for (std::size_t i = 0; i < 9; ++i) {
        Frame f = m.getFrameFromName(kNames[i]);
        EXPECT_EQ(f.value.index(), i + 1) << kNames[i];
        EXPECT_STREQ(f.getName(), kNames[i]);
    }
}

TEST(FrameManager, UnknownNamesQuoteTheNameAndListTheNineInByteOrder) {
    const std::string list =
        "[ 'BCRF', 'BodyFixed', 'EclipticJ2000', 'EclipticMeanOfDate', 'EclipticTrueOfDate', "
        "'GCRF', 'LocalCelestiodeticENU', 'MeanJ2000', 'TrueOfDate' ]";
    FrameManager m;
    // Wrong case, outer spaces, an empty name and an inner space all fail, so a lookup that trims
    // or folds case breaks this test.
    for (const std::string name : {"gcrf", " GCRF", "GCRF ", "", "Body Fixed"}) {
        try {
            (void)m.getFrameFromName(name);
            ADD_FAILURE() << "no exception for '" << name << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "In FrameManager::getFrameFromName : Unknown frame '" + name +
                                    "'. Possible values : " + list);
        }
    }
}

} // namespace
} // namespace orvel
