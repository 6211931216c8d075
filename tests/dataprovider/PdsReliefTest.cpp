/*
 * Checks the chain from a PDS label and its raster image to the distance, limb and centre of a
 * body's relief. Most tests start from defaultLabel, change a few keys and let writeRecord write a
 * matching .lbl and .img pair, whose common path without extension is what PdsImageGdr and
 * PdsGdrDemProvider open. The expected values come from a simple cell formula or from the geometry
 * of a sphere, so they can be worked out by hand. Tests that need another relief overwrite the
 * image after writeRecord and before loading.
 */
#include "orvel/dataprovider/LblReader.h"
#include "orvel/dataprovider/PdsGdrDemProvider.h"
#include "orvel/dataprovider/PdsImageGdr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "dataprovider/TempFile.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/IORecusiveError.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A global map of 30-degree cells: 12 columns (centres at 15, 45, ... 345 deg
// east), 6 rows (centres at -75 ... 75 deg), value 1000 + 10 r + c metres,
// scaled to km around the lunar radius.
constexpr int kLines = 6;
// 360 / 30 = 12 columns and 180 / 30 = 6 rows. These must stay in step with MAP_RESOLUTION in the
// default label, which is 1/30 pixel per degree.
constexpr int kSamples = 12;
// This and kOffset repeat SCALING_FACTOR and OFFSET of the default label, and must change with
// them. A cell of 1000 m gives 1000 * 0.001 + 1737.4 = 1738.4 km.
constexpr double kScale = 0.001;
constexpr double kOffset = 1737.4;

// Row and column can be read back from the value: cell(3, 11) is 1041. The values run from 1000 to
// 1061, within the MINIMUM and MAXIMUM of the default label, and a float holds them exactly.
float cell(int r, int c) {
    return static_cast<float>(1000 + 10 * r + c);
}

// Returns a new map on each call, so a test can change or erase keys without touching the others.
// Values are kept as label text, with the unit in angle brackets where the reader checks one.
std::map<std::string, std::string> defaultLabel() {
    return {{"UNIT", "KILOMETER"},
            {"SAMPLE_BITS", "32"},
            {"SAMPLE_TYPE", "PC_REAL"},
            {"LINES", std::to_string(kLines)},
            {"LINE_SAMPLES", std::to_string(kSamples)},
            {"MAP_RESOLUTION", "0.0333333333333333333 <pix/deg>"},
            {"SCALING_FACTOR", "0.001"},
            {"OFFSET", "1737.4"},
            {"CENTER_LONGITUDE", "180.0 <deg>"},
            {"CENTER_LATITUDE", "0.0 <deg>"},
            {"MINIMUM_LATITUDE", "-90.0 <deg>"},
            {"WESTERNMOST_LONGITUDE", "0.0 <deg>"},
            {"MAXIMUM", "1100"},
            {"MINIMUM", "1000"},
            {"TARGET_NAME", "MOON"}};
}

// Writes the cells row by row, starting with the southernmost: index 13 is row 1, column 1, value
// 1011. A count below 72 gives a truncated image.
std::string image(int values) {
    std::string bytes;
    for (int i = 0; i < values; ++i) {
        const float v = cell(i / kSamples, i % kSamples);
        std::uint32_t word;
        std::memcpy(&word, &v, 4);
        // Low byte first, as PC_REAL requires, whatever the byte order of the host. 1000.0f is the
        // word 0x447A0000 and comes out as 00 00 7A 44.
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>((word >> (8 * b)) & 0xff));
    }
    return bytes;
}

// Both files share one name and differ only in the extension. Calling it again with the same name
// replaces the pair, as the label checks do for each case.
std::string writeRecord(const std::string& name, const std::map<std::string, std::string>& label,
                        int values = kLines * kSamples) {
    std::string text = "PDS_VERSION_ID = PDS3\r\n/* a comment */\r\nOBJECT = IMAGE_MAP_PROJECTION\r\n";
    for (const auto& [key, value] : label)
        text += "  " + key + " = " + value + "\r\n";
    text += "END_OBJECT = IMAGE_MAP_PROJECTION\r\nEND\r\n";
    const std::string path = test::writeFixture(name + ".lbl", text);
    test::writeFixture(name + ".img", image(values));
    // Drops the 4 characters of ".lbl", because open and the prefixFile setting take the path
    // without extension.
    return path.substr(0, path.size() - 4);
}

TEST(LblReader, SplitsValuesAndUnits) {
    // Mixes both line endings with forms outside the accepted syntax: quotes, a leading plus, a
    // list, a unit in capitals, and keywords with lower case, a digit or a caret.
    const std::string path = test::writeFixture(
        "split.lbl", "MAP_RESOLUTION = 4 <pix/deg>\r\nTARGET_NAME = MOON\nNAME = \"TWO WORDS\"\n"
                     "PLUS = +5\nlower = 3\nA1 = 2\n  ^IMAGE = 7\nLIST = (1, 2)\nUNITCAPS = 3 <KM>\n");
    const LblReader label(path);
    struct Case {
        const char* keyword;
        const char* value;
        const char* unit;
    };
    // A keyword that is accepted but whose value or unit is not, such as PLUS = +5 or UNITCAPS = 3
    // <KM>, stays in the table with both texts empty. The unit is then an empty string, not an
    // absent one.
    const Case cases[] = {{"MAP_RESOLUTION", "4", "pix/deg"}, {"TARGET_NAME", "MOON", ""}, {"NAME", "", ""},
                          {"PLUS", "", ""},                   {"LIST", "", ""},          {"UNITCAPS", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        std::string value = "untouched";
        std::optional<std::string> unit;
        label.get(c.keyword, value, unit);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(unit, std::optional<std::string>(c.unit));
    }
    // Here the keyword itself is refused, so no entry is made, not even for IMAGE without its
    // caret.
    for (const char* ignored : {"lower", "A1", "^IMAGE", "IMAGE"})
        EXPECT_EQ(label.values.count(ignored), 0u) << ignored;
    std::string value = "untouched";
    std::optional<std::string> unit;
    // An absent keyword leaves both outputs as they were. Callers can thus keep a default, and can
    // tell this from a stored empty text.
    label.get("ABSENT", value, unit);
    EXPECT_EQ(value, "untouched");
    EXPECT_FALSE(unit);
    int number = 0;
    // The stored text is empty, so it cannot be converted to an int.
    EXPECT_THROW(label.get("PLUS", number, unit), std::invalid_argument);
}

TEST(PdsImageGdr, LabelChecks) {
    struct Case {
        const char* name;
        const char* key;
        const char* value; // nullptr: remove the key
        std::string message;
    };
    // Each case changes one key of a valid label. A missing number ends up as an empty text given
    // to the standard conversion, so the expected messages "stoi" and "stod" are those of
    // libstdc++; another standard library words them differently.
    const Case cases[] = {
        {"sample bits", "SAMPLE_BITS", "16", "LblReader::getAndCheck : invalid value for SAMPLE_BITS: got:16 but expected: 32"},
        {"unit", "UNIT", "METER", "LblReader::getAndCheck : invalid value for UNIT: got:METER but expected: KILOMETER"},
        {"no unit", "CENTER_LONGITUDE", "180.0", "LblReader::getAndCheck : no unit for CENTER_LONGITUDE, expected: deg"},
        {"wrong unit", "MAP_RESOLUTION", "4 <deg>",
         "LblReader::getAndCheck : invalid unit for MAP_RESOLUTION: got: deg but expected: pix/deg"},
        {"missing lines", "LINES", nullptr, "stoi"},
        {"missing centre latitude", "CENTER_LATITUDE", nullptr, "stod"},
        {"target", "TARGET_NAME", "PLUTO", "TARGET_NAME = 'PLUTO' is not supported by PdsImageGdr"},
        {"big-endian samples", "SAMPLE_TYPE", "IEEE_REAL",
         "SAMPLE_TYPE = 'IEEE_REAL' is not supported by PdsImageGdr (only PC_REAL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = defaultLabel();
        if (c.value)
            label[c.key] = c.value;
        else
            label.erase(c.key);
        // The image is written at full size, so the changed key is the one fault left to report.
        const std::string path = writeRecord("check", label);
        PdsImageGdr gdr;
        try {
            gdr.open(path);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(PdsImageGdr, RefusesAnImageSmallerThanItsLabel) {
    // One value short: 6 * 12 - 1 = 71.
    const std::string path = writeRecord("small", defaultLabel(), kLines * kSamples - 1);
    PdsImageGdr gdr;
    try {
        gdr.open(path);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "In the file '" + path + ".img' : the image holds 71 values, fewer than the 6 x 12 of its label");
    }
    PdsImageGdr missing;
    EXPECT_THROW(missing.open(path + "-none"), internal::IORecusiveError);
}

TEST(PdsImageGdr, BilinearInterpolationOfAGlobalMap) {
    auto label = defaultLabel();
    label.erase("SAMPLE_TYPE"); // the label may omit it
    PdsImageGdr gdr;
    gdr.open(writeRecord("global", label));
    EXPECT_EQ(gdr.body, NaifIdBody(301));
    // Scaling is linear, so interpolating in metres and converting afterwards gives the same
    // result as interpolating in km.
    auto km = [](double metres) { return metres * kScale + kOffset; };
    struct Case {
        const char* name;
        double lon, lat, expected_km;
    };
    // At longitude 1 the nearest centres are 345 and 15, so the columns must wrap: the point is 16
    // of 30 degrees past column 11, and 1041 + 16/30 * (1030 - 1041) = 1035.133 m. Beyond the last
    // row centre the mean of that row stands in for a further row: at latitude -89, 14 degrees
    // past -75, the value is 1005.5 + 16/30 * (1000 - 1005.5) = 1002.567 m.
    const Case cases[] = {
        {"cell centre", 45.0, -45.0, km(cell(1, 1))},
        {"cell centre, longitude -315", -315.0, -45.0, km(cell(1, 1))},
        {"half-way in longitude", 60.0, -45.0, km(0.5 * (cell(1, 1) + cell(1, 2)))},
        {"just east of 0: between the last and the first column", 1.0, 15.0,
         km(cell(3, 11) + 16.0 / 30.0 * (cell(3, 0) - cell(3, 11)))},
        {"just west of 360", 359.0, 15.0, km(cell(3, 11) + 14.0 / 30.0 * (cell(3, 0) - cell(3, 11)))},
        {"near the north pole: towards the mean of the last row", 0.5 * (345 + 15) + 180.0, 89.0,
         km(cell(5, 5) + 0.5 * (cell(5, 6) - cell(5, 5)) +
            14.0 / 30.0 * (1055.5 - (cell(5, 5) + 0.5 * (cell(5, 6) - cell(5, 5)))))},
        {"near the south pole", 15.0, -89.0, km(1005.5 + 16.0 / 30.0 * (cell(0, 0) - 1005.5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 1e-9 km: double arithmetic on values of order 1e3
        EXPECT_NEAR(gdr.computeDistanceToCenter(PosDirLonLatDeg(c.lon, c.lat)).data(), c.expected_km, 1e-9);
    }
    // Compared exactly: both longitudes must be reduced to the same number before the cells are
    // chosen.
    EXPECT_EQ(gdr.computeDistanceToCenter(PosDirLonLatDeg(-10.0, 20.0)).data(),
              gdr.computeDistanceToCenter(PosDirLonLatDeg(350.0, 20.0)).data());
    // NaN must be refused, since converting it to a cell index is undefined behaviour in C++.
    EXPECT_THROW(gdr.computeDistanceToCenter(PosDirLonLatDeg(std::nan(""), 0.0)), std::logic_error);
}

TEST(PdsImageGdr, DirectionOutsideAPartialMap) {
    auto label = defaultLabel();
    label["MINIMUM_LATITUDE"] = "0.0 <deg>";
    label["CENTER_LATITUDE"] = "90.0 <deg>"; // rows cover 0 to 180: only the northern half is meaningful
    // The image written below still holds 72 values for a label that needs 36; an image larger
    // than its label is accepted.
    label["LINES"] = "3";
    PdsImageGdr gdr;
    gdr.open(writeRecord("partial", label));
    try {
        gdr.computeDistanceToCenter(PosDirLonLatDeg(100.0, -60.0));
        FAIL();
    } catch (const std::logic_error& e) {
        // Where the indices come from: (100 - 15) / 30 = 2.83 lies between columns 2 and 3, and
        // with row centres from 15 degrees up, (-60 - 15) / 30 = -2.5 lies between rows -3 and -2.
        // Longitude wraps round but latitude does not, so the negative rows are an error.
        EXPECT_EQ(std::string(e.what()),
                  "computeBilinearInterpolation : trying to access at 2,-3 and 3,-2 in a 12x3raster map");
    }
}

ConfigReader demSection(const std::string& prefix) {
    Json::Value value(Json::objectValue);
    value["prefixFile"] = prefix;
    value["COMCOFVectorName"] = "";
    value["frame"] = "MOON_ME";
    return ConfigReader(value);
}

TEST(PdsGdrDemProvider, ConfigurationAndDistance) {
    PdsGdrDemProvider provider;
    const std::string prefix = writeRecord("dem", defaultLabel());
    ConfigReader reader = demSection(prefix);
    provider.loadConfig(reader);
    EXPECT_EQ(provider.getBody(), NaifIdBody(301));
    // The result must be in the range from 0 to 360, so -90 comes back as 270. The tiny excess
    // keeps the input off the exact value, and the distance must still match the raster's own
    // answer at 270.
    const auto point = provider.getDistanceToCenter(SurfaceElevationProvider::DirectionDeg(-90.0 + 1e-13, 10.0));
    EXPECT_NEAR(point.lon(), 270.0, 1e-9);
    EXPECT_DOUBLE_EQ(point.lat(), 10.0);
    EXPECT_NEAR(point.dist(), provider.gdr.computeDistanceToCenter(PosDirLonLatDeg(270.0, 10.0)).data(), 1e-12);

    ConfigWriter writer;
    provider.saveConfig(writer);
    std::ostringstream out;
    out << writer;
    // JsonCpp keeps object members sorted by name, so the order here does not follow demSection.
    EXPECT_EQ(out.str(), "{\n  \"COMCOFVectorName\" : \"\",\n  \"frame\" : \"MOON_ME\",\n  \"prefixFile\" : \"" +
                             prefix + "\"\n}\n");

    // Copies the JSON value out of the temporary reader, so that a key can be removed from it
    // afterwards.
    Json::Value noFrame = demSection(prefix).getLayers().front();
    noFrame.removeMember("frame");
    ConfigReader bad(noFrame);
    PdsGdrDemProvider other;
    try {
        other.loadConfig(bad);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "ConfigReader::get(): missing key 'frame'");
    }
}

TEST(PdsGdrDemProvider, LimbOfASphericalRelief) {
    // Every cell the same height: the limb is the tangent of the sphere,
    // apparent radius asin(R / d) (exact geometry).
    auto label = defaultLabel();
    // Equal limits make the inner and outer bounding spheres coincide with the relief itself.
    label["MAXIMUM"] = "1000";
    label["MINIMUM"] = "1000";
    const std::string prefix = writeRecord("sphere", label);
    std::string bytes;
    for (int i = 0; i < kLines * kSamples; ++i) {
        const float v = 1000.0f;
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
    }
    // Replaces the image that writeRecord has just written; it has to happen before loadConfig
    // opens the pair.
    test::writeFixture("sphere.img", bytes);
    PdsGdrDemProvider provider;
    ConfigReader reader = demSection(prefix);
    provider.loadConfig(reader);
    const double radius_km = 1000.0 * kScale + kOffset;
    struct Case {
        double x, y, z, pa;
    };
    // An observer on an axis, one mostly along z, and one with |x| = |z|, which is 7071 km from
    // the centre and so still well outside the 1738.4 km sphere.
    const Case cases[] = {{384400.0, 0.0, 0.0, 0.3}, {1000.0, 2000.0, 384400.0, 2.0}, {5000.0, 0.0, 5000.0, 1.0}};
    for (const Case& c : cases) {
        const PosCartesian<Km> observer(c.x, c.y, c.z);
        SurfaceElevationProvider::DirectionRad surface;
        SurfaceElevationProvider::SkyPoint sky;
        provider.getLimbPoint(observer, ScalarQuantity<double, Radian>(c.pa), surface, sky);
        const double d = norm(observer.vector());
        EXPECT_NEAR(sky.first(), std::asin(radius_km / d), 1e-12);
        // The position angle is passed through unchanged, hence the exact comparison.
        EXPECT_EQ(sky.second(), c.pa);
        // The limb point is on the sphere and its line of sight is tangent.
        const VectorND<double, 3> p(std::cos(surface.lat()) * std::cos(surface.lon()),
                                    std::cos(surface.lat()) * std::sin(surface.lon()), std::sin(surface.lat()));
        // The angle at the limb point is a right angle, so the cosine of the angle at the centre
        // between that point and the observer is R / d. Here p has length 1, which is why only d
        // is divided out.
        EXPECT_NEAR(dot(p, observer.vector()) / d, radius_km / d, 1e-12);
    }
    // |x| = |z| takes the second perpendicular (0, -z, y).
    const auto normal = provider.computeNormalVectorT(PosCartesian<Km>(5000.0, 0.0, 5000.0),
                                                      ScalarQuantity<double, Radian>(kPi / 2));
    // The sine of the angle at the centre between observer and limb point: sqrt(1 - (1738.4 /
    // 7071.07)^2) = 0.9693. At position angle pi/2 only the perpendicular (0, -5000, 0), scaled to
    // length 1, contributes to y, so y is -0.9693.
    const double s = std::sqrt(1.0 - std::pow(radius_km / norm(VectorND<double, 3>(5000.0, 0.0, 5000.0)), 2));
    EXPECT_NEAR(normal.y(), -5000.0 * s / 5000.0, 1e-12);

    // The line runs parallel to x and passes 1 km above the sphere, so there is no real
    // intersection. This is reported as NaN and not as an exception, so callers have to test for
    // it.
    const auto bound = provider.getIntersectionBound(PosCartesian<Km>(1.0, 0.0, 0.0),
                                                     PosCartesian<Km>(-10000.0, radius_km + 1.0, 0.0), -1);
    EXPECT_TRUE(std::isnan(bound.data())) << "a line that misses the sphere";

    SurfaceElevationProvider::DirectionRad surface;
    SurfaceElevationProvider::SkyPoint sky;
    // At 10 km from the centre, R / d is about 174 and has no arcsine: there is no limb to find.
    EXPECT_THROW(provider.getLimbPoint(PosCartesian<Km>(10.0, 0.0, 0.0), ScalarQuantity<double, Radian>(0.0),
                                       surface, sky),
                 std::logic_error)
        << "observer inside the Rmin sphere";
}

TEST(PdsGdrDemProvider, NonPositiveInitialRadius) {
    auto label = defaultLabel();
    // Puts the radii below zero: 1000 * 0.001 - 10 = -9 km for MINIMUM and -8.9 km for MAXIMUM.
    // Loading still succeeds; the error comes with the first limb request.
    label["OFFSET"] = "-10";
    label["MINIMUM"] = "1000";
    PdsGdrDemProvider provider;
    ConfigReader reader = demSection(writeRecord("negative", label));
    provider.loadConfig(reader);
    SurfaceElevationProvider::DirectionRad surface;
    SurfaceElevationProvider::SkyPoint sky;
    try {
        provider.getLimbPoint(PosCartesian<Km>(384400.0, 0.0, 0.0), ScalarQuantity<double, Radian>(0.0), surface,
                              sky);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "PdsGdrDemProvider::calcHighestIntersectionPoint : initial radius <= 0 ");
    }
}

} // namespace
} // namespace orvel

#include "orvel/engine/Orvel.h"

namespace orvel {
namespace {

TEST(PdsGdrDemProvider, CentreOfTheRelief) {
    const std::string prefix = writeRecord("centre", defaultLabel());
    // A SPICE text kernel: assignments are read after the \begindata marker, and the three numbers
    // form the vector that the second provider names.
    const std::string kernel = test::writeFixture("comcof.tk", "\\begindata\nBODY301_VECTOR_COM_COF = ( 1.5 -2 0.25 )\n");
    std::istringstream in(R"({"data": {"calcephprovider": {"prefetch": false, "files": [")" + kernel +
                          R"("], "planetcenter": []}}})");
    ConfigReader config;
    in >> config;
    Orvel engine;
    engine.loadConfig(config);

    PdsGdrDemProvider centred;
    ConfigReader plain = demSection(prefix);
    centred.loadConfig(plain);
    EXPECT_EQ(centred.getCenterOfSurface(engine).getNaifIdBody(), NaifIdBody(301));
    std::ostringstream text;
    text << centred.getCenterOfSurface(engine);
    EXPECT_EQ(text.str(), "NAIFID_301");

    Json::Value withVector = demSection(prefix).getLayers().front();
    withVector["COMCOFVectorName"] = "BODY301_VECTOR_COM_COF";
    ConfigReader reader(withVector);
    PdsGdrDemProvider offset;
    offset.loadConfig(reader);
    const Place centre = offset.getCenterOfSurface(engine);
    EXPECT_EQ(centre.getNaifIdBody(), NaifIdBody(301));
    // Throws if the place holds some other alternative, so this also proves that the vector was
    // attached to the body.
    const auto& vector = std::get<Place::ConstantVector>(centre.value);
    EXPECT_TRUE(vector.position.frame == Frame(BodyFixed{}));

    // The provider was loaded without any engine, so the named vector is looked up only when the
    // centre is asked for. An engine without data providers therefore fails here and not in
    // loadConfig.
    Orvel empty;
    std::istringstream none(R"({"data": {}})");
    ConfigReader noData;
    none >> noData;
    empty.loadConfig(noData);
    try {
        offset.getCenterOfSurface(empty);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "No available provider  (DataManager::getProvider)");
    }
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

TEST(PdsGdrDemProvider, LimbRisesOverARaisedBand) {
    // Columns 8 and 9 (centres at 255 and 285 deg east) 100 m higher: the
    // limb seen from far along +x at position angle pi/2 lies at longitude
    // 270, inside the band; at 3 pi/2 (longitude 90) the relief is flat.
    auto label = defaultLabel();
    label["MAXIMUM"] = "1100";
    label["MINIMUM"] = "1000";
    const std::string prefix = writeRecord("band", label);
    std::string bytes;
    for (int i = 0; i < kLines * kSamples; ++i) {
        const int c = i % kSamples;
        // Longitude 270 lies halfway between the two raised centres, so interpolation there gives
        // the full 1100 m.
        const float v = (c == 8 || c == 9) ? 1100.0f : 1000.0f;
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
    }
    test::writeFixture("band.img", bytes);
    PdsGdrDemProvider provider;
    ConfigReader reader = demSection(prefix);
    provider.loadConfig(reader);
    const PosCartesian<Km> observer(384400.0, 0.0, 0.0);
    const double rmin = 1000.0 * kScale + kOffset, rmax = 1100.0 * kScale + kOffset;
    SurfaceElevationProvider::DirectionRad surface;
    SurfaceElevationProvider::SkyPoint sky;
    provider.getLimbPoint(observer, ScalarQuantity<double, Radian>(kPi / 2), surface, sky);
    // Raising the limb by 0.1 km at this distance widens the angle by about 2.6e-7 rad, far above
    // the margin of 1e-9. The outer sphere gives the upper limit.
    EXPECT_GT(sky.first(), std::asin(rmin / 384400.0) + 1e-9) << "the band raises the limb";
    EXPECT_LE(sky.first(), std::asin(rmax / 384400.0) + 1e-12);
    // The longitude may come back as about -90, so it is brought into the range from 0 to 360
    // before the comparison.
    EXPECT_NEAR(normalizeAngle(surface.lon() * 180.0 / kPi, {0.0, 360.0}), 270.0, 1.0);
    provider.getLimbPoint(observer, ScalarQuantity<double, Radian>(3 * kPi / 2), surface, sky);
    EXPECT_NEAR(sky.first(), std::asin(rmin / 384400.0), 1e-12) << "flat side: the sphere's tangent";
}

} // namespace
} // namespace orvel
