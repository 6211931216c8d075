// Star identifiers and records: parsing, text forms, the Washington Double Star
// designation and its order, and the defaults of the abstract catalogue.
//
// The position-record texts come from ref/star_text.py (ref/star_text.txt), which
// applies the printed-form rule with Python's doubles.

#include "orvel/coordinates/ProjTan.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/stars/StarCatalog.h"
#include "orvel/stars/StarId.h"
#include "orvel/stars/StarNameData.h"
#include "orvel/stars/StarPosData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace orvel {
namespace {

// Checks the star types mostly through the text they print: values are built by hand or decoded,
// streamed by this helper and matched with literals or with the lines of a reference file. Failing
// input is tested by catching RuntimeError and comparing both its message and its code. Two
// minimal catalogues derived from StarCatalog, one with a position lookup and one with no lookup
// of its own, then show what the base class answers by itself. The tests share no state and can
// run in any order.
template <typename T> std::string text(const T& value) {
    std::ostringstream ss;
    ss << value;
    return ss.str();
}

ScalarQuantity<double, Radian> rad(double x) {
    return ScalarQuantity<double, Radian>(x);
}

TEST(StarId, DecodeStar) {
    struct Case {
        const char* text;
        const char* printed; // nullptr: fails with `error`
        const char* error;
    };
    // The message tells how far the decoding got: an unknown prefix or a bare "HIP-" gives this
    // one, while a recognised prefix with an unusable rest gives one of the next two.
    const char* start = "id of a star should start with 'HIP-' or 'WDS-'";
    const char* hip = "id of a star is not a valid Hipparcos number";
    const char* wds =
        "id of a star is not a valid Washington Visual Double Star Catalog identifier (WDS-JHHMMm+DDMM)";
    // Hipparcos numbers from 0 to 300000 are accepted, both ends included. Leading blanks and a
    // plus sign are allowed and reading stops at the first character that is no digit, so "12abc"
    // gives 12 and "abc" gives 0. After "WDS-" the J may be left out, and J1234567890 shows that
    // the sign in the middle is not required.
    const Case cases[] = {
        {"HIP-0", "HIP-0", nullptr},
        {"HIP-300000", "HIP-300000", nullptr},
        {"HIP-32349", "HIP-32349", nullptr},
        {"HIP-  +17", "HIP-17", nullptr},
        {"HIP-abc", "HIP-0", nullptr},
        {"HIP-12abc", "HIP-12", nullptr},
        {"HIP-300001", nullptr, hip},
        {"HIP--5", nullptr, hip},
        {"HIP-99999999999999999999", nullptr, hip}, // too large for 32 bits: above the range
        {"HIP-4294967296", nullptr, hip},           // would wrap to 0 in 32 bits
        {"HIP-", nullptr, start},
        {"HIP", nullptr, start},
        {"", nullptr, start},
        {"TYC-1-2-3", nullptr, start},
        {"hip-12", nullptr, start},
        {"WDS-J12345+6789", "WDS-J12345+6789", nullptr},
        {"WDS-12345+6789", "WDS-J12345+6789", nullptr},
        {"WDS-J1234567890", "WDS-J1234567890", nullptr},
        {"WDS-X12345+6789", nullptr, wds},
        {"WDS-123", nullptr, wds},
        {"WDS-J12345+67890", nullptr, wds},
    };
    for (const Case& c : cases) {
        // The rows share the same assertions, so the trace is what names the input that failed.
        SCOPED_TRACE(c.text);
        if (c.printed) {
            EXPECT_EQ(text(StarPosData::decodeStar(c.text)), c.printed);
            continue;
        }
        try {
            StarPosData::decodeStar(c.text);
            // Reached only when decodeStar returns normally; without it a text accepted by mistake
            // would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
            EXPECT_EQ(e.code(), RuntimeError::Code::StarNotAvailable);
        }
    }
    // StarId is a variant, and these checks pin the place of two alternatives: 1 for Hipparcos and
    // 3 for WDS. PositionsOnly below tests for index 1 directly.
    EXPECT_EQ(StarPosData::decodeStar("HIP-12").index(), 1u);
    EXPECT_EQ(StarPosData::decodeStar("WDS-12345+6789").index(), 3u);
}

TEST(StarId, WashingtonDoubleStarDesignation) {
    // The length decides what a leading J means. With 11 characters it is a prefix and is dropped,
    // with 10 it belongs to the designation, and printing adds its own J in either case, hence the
    // double J here.
    EXPECT_EQ(text(WDSStar("J12345+678")), "WDS-JJ12345+678"); // 10 characters: the J is kept
    EXPECT_EQ(text(WDSStar("J12345+6789")), "WDS-J12345+6789");
    struct Case {
        const char* text;
        const char* error;
    };
    // The first text fails on its length; the second has the right 11 characters but starts with
    // another letter than J.
    const Case cases[] = {
        {"12345", "identifier of the 'Washington Visual Double Star Catalog' should be 10 characters or 11 "
                  "characters ('12345')"},
        {"X12345+6789",
         "identifier of the 'Washington Visual Double Star Catalog' should be 11 characters with "
         "the prefix J ('X12345+6789')"},
    };
    for (const Case& c : cases) {
        try {
            WDSStar star(c.text);
            ADD_FAILURE() << c.text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
            EXPECT_EQ(e.code(), RuntimeError::Code::StarNotAvailable);
        }
    }
    // Equality over the 10 characters; order over signed 8-bit characters (a byte >= 0x80 sorts first).
    EXPECT_TRUE(WDSStar("12345+6789") == WDSStar("J12345+6789"));
    EXPECT_TRUE(WDSStar("12345+6789") != WDSStar("12345-6789"));
    EXPECT_TRUE(WDSStar("12345+6789") < WDSStar("12345-6789")); // '+' 43 < '-' 45
    // The reversed pair and the equal pair must both give false, as sorting and ordered containers
    // need a strict order.
    EXPECT_FALSE(WDSStar("12345-6789") < WDSStar("12345+6789"));
    EXPECT_FALSE(WDSStar("12345+6789") < WDSStar("12345+6789"));
    // The literal is split because a hex escape takes in every hex digit after it and would
    // swallow "2345". As a signed 8-bit value 0xc3 is -61, which is below '0' at 48.
    EXPECT_TRUE(WDSStar("\xc3"
                        "2345+6789") < WDSStar("02345+6789"));
}

TEST(StarId, TextForms) {
    EXPECT_EQ(text(StarId{}), "");
    EXPECT_EQ(text(StarId{HIPStar{100}}), "HIP-100");
    // Printing does not check the range: -3 is written as it stands, although decodeStar refuses a
    // text such as "HIP--5".
    EXPECT_EQ(text(StarId{HIPStar{-3}}), "HIP--3");
    EXPECT_EQ(text(StarId{TYCStar{4, 1234, 1}}), "TYC-4-1234-1");
    // No fill characters or separators from the stream's state.
    std::ostringstream ss;
    // The expected text has 11 characters, so a width of 12 applied to the whole would add one
    // '*', and applied to the 7-digit number alone it would add five.
    ss.width(12);
    ss.fill('*');
    ss << StarId{HIPStar{1234567}};
    EXPECT_EQ(ss.str(), "HIP-1234567");
    EXPECT_EQ(toString(StarId{TYCStar{1, 2, 3}}), "TYC-1-2-3");

    // The Greek letter is the two UTF-8 bytes ce b1, split from the following "1" so that the
    // digit does not join the escape.
    StarNameData name{"Abc",
                      "alf1",
                      "\xce\xb1"
                      "1",
                      "UMA",
                      "12",
                      HIPStar{100}};
    EXPECT_EQ(text(name), "Abc(alf1,UMA,\xce\xb1"
                          "1,12,HIP-100)");
    // Empty fields keep their commas, so a field can still be told by its place; the unset id adds
    // nothing after the fourth.
    EXPECT_EQ(text(StarNameData{"Abc", "", "", "", "", StarId{}}), "Abc(,,,,)");
}

TEST(StarPosData, TextForm) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/star_text.txt");
    std::vector<std::string> wanted;
    for (std::string line; std::getline(in, line);)
        wanted.push_back(line);
    // This must stop the test, since wanted[0] to wanted[2] are read below and a file that cannot
    // be opened leaves the vector empty.
    ASSERT_EQ(wanted.size(), 3u);

    StarPosData full;
    full.ra = rad(1.7);
    full.dec = rad(-0.5);
    full.pmRACosDec = rad(1e-7);
    full.pmDec = rad(-2e-8);
    full.parallax = rad(5e-7);
    full.magnitude = 3.25;
    full.colorIndex = 0.5;
    full.epoch = 1991.25;
    EXPECT_EQ(text(full), wanted[0]);

    StarPosData bare; // no optional field: the two angles, pmDec, magnitude, colour, epoch
    bare.ra = rad(4.0);
    bare.dec = rad(1.2);
    bare.pmDec = rad(3e-9);
    bare.magnitude = 11.0;
    bare.colorIndex = -0.125;
    bare.epoch = 2000.0;
    EXPECT_EQ(text(bare), wanted[1]);

    StarPosData undefinedRa; // a NaN right ascension; pmRA alone
    // The right ascension is never assigned, so the field's default value is what gets printed.
    undefinedRa.dec = rad(0.25);
    undefinedRa.pmRA = rad(2e-7);
    undefinedRa.pmDec = rad(0.0);
    undefinedRa.magnitude = 6.5;
    undefinedRa.colorIndex = 1.5;
    undefinedRa.epoch = 2015.5;
    EXPECT_EQ(text(undefinedRa), wanted[2]);
}

// Declares Magnitude but overrides only the position lookup, so a magnitude it returns has been
// derived by the base class.
class PositionsOnly : public StarCatalog {
public:
    PositionsOnly() : StarCatalog({SearchOperation::Position, SearchOperation::Magnitude}) {}
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    std::optional<StarPosData> getStarPosData(const StarId& id) const override {
        if (id.index() != 1)
            return std::nullopt;
        StarPosData d;
        d.magnitude = 4.5;
        return d;
    }
};

// Overrides no lookup at all, so its answers are the defaults of StarCatalog even for the
// operations it declares.
class Bare : public StarCatalog {
public:
    Bare() : StarCatalog({SearchOperation::Name, SearchOperation::Magnitude}) {}
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
};

TEST(StarCatalog, DefaultsAndSupport) {
    const PositionsOnly positions;
    EXPECT_TRUE(positions.support(StarCatalog::SearchOperation::Position));
    EXPECT_FALSE(positions.support(StarCatalog::SearchOperation::Name));
    // The magnitude comes from the position record when there is one.
    ASSERT_TRUE(positions.getStarMagnitudeData(HIPStar{1}).has_value());
    EXPECT_EQ(positions.getStarMagnitudeData(HIPStar{1})->magnitude, 4.5);
    EXPECT_FALSE(positions.getStarMagnitudeData(TYCStar{1, 2, 3}).has_value());

    const Bare bare;
    // support() follows the list given to the constructor, not what a lookup can deliver:
    // Magnitude is declared here, yet the query below finds nothing.
    EXPECT_TRUE(bare.support(StarCatalog::SearchOperation::Magnitude));
    EXPECT_FALSE(bare.support(StarCatalog::SearchOperation::Position));
    EXPECT_FALSE(bare.getStarPosData(HIPStar{1}).has_value());
    EXPECT_FALSE(bare.getStarNameData(HIPStar{1}).has_value());
    EXPECT_FALSE(bare.getStarMagnitudeData(HIPStar{1}).has_value());
    std::vector<StarNameData> names(1); // appended to, never cleared
    bare.getStarNameData(6.0, names);
    EXPECT_EQ(names.size(), 1u);
    const ProjTan proj;
    // Two stars put in beforehand show that the default neither clears the vector nor adds to it.
    std::vector<Star> stars(2);
    bare.getStarFieldPlane(JulianDay<TT>(), 6.0, FieldProjSphere(proj, PosDirLonLatRad(0.0, 0.0)),
                           StarCatalog::ViewFunction(), MatrixMN<double, 3, 3>(), stars);
    EXPECT_EQ(stars.size(), 2u);
}

TEST(StarCatalog, Trim) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only trailing blanks and tabs go: "  ab" keeps its leading blanks, inner blanks stay, and a
    // text of nothing but blanks becomes empty.
    const Case cases[] = {{" \t \t", ""}, {"  ab\t", "  ab"}, {"ab", "ab"}, {"", ""}, {"a b \t ", "a b"}};
    for (const Case& c : cases)
        EXPECT_EQ(StarCatalog::trim(c.in), c.out) << "'" << c.in << "'";
}

} // namespace
} // namespace orvel
