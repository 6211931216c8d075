// The members of the structured output of OutputBase: each value in the unit and format that mapUnit and
// mapFormat give for its key, as a JSON number when its text is a plain decimal number.

#include "TableTestSupport.h"

#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/Place.h"
#include "orvel/tablegenerator/OutputBase.h"

#include "config/ReaderOf.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvel::test {
namespace {

/// An output whose structured maps are the given ones (read through the common keys).
class MapOutput : public tablegenerator::OutputBase {
public:
    // The base receives the same constant unit, format and name in every test. Only mapUnit
    // varies, and it is assigned in the body because an inherited member cannot stand in the
    // initializer list.
    MapOutput(const std::map<std::string, std::string>& units) : OutputBase({"Km"}, {"%.3fN"}, {"x"}) {
        mapUnit = units;
    }
};

// The units of the keys come from `defaults`, their formats from the "mapFormat" object in
// `element`. A key usually has to stand in both: one with a format but no unit makes the generate
// call throw, as the "e" case below shows.
MapOutput loaded(const std::map<std::string, std::string>& defaults, const std::string& element) {
    MapOutput output(defaults);
    ConfigReader reader = readerOf({element.c_str()});
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    return output;
}

TEST(StructuredOutput, DatesAsNumbersOrTexts) {
    // Both formats end in a blank. "%23.16fT " still has to give a plain number, while the letters
    // and dashes of the "iso" format can only give a text.
    const MapOutput output =
        loaded({{"date", "JD"}, {"iso", "Iso8601"}}, R"({"type": "x", "mapFormat": {"date": "%23.16fT ",
                                        "iso": "%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz "}})");
    for (bool stringify : {false, true}) {
        SCOPED_TRACE(stringify);
        FormatStructuredTextJsonOptions options;
        options.stringify = stringify;
        ConfigWriter object;
        // The third argument is the key looked up in the unit and format maps, the fourth the
        // member written. They differ here ("date" and "jd"), so a mix-up of the two would show.
        output.generateJsonDate(object, options, "date", "jd", tt(2460310.5), timeScaleEngine(),
                                timeScaleModels());
        output.generateJsonDate(object, options, "iso", "when", tt(2460310.5), timeScaleEngine(),
                                timeScaleModels());
        EXPECT_EQ(object["jd"].isString(), stringify);
        // Both forms are brought to a double through text. Doubles near 2460310.5 lie about
        // 4.7e-10 apart, so 1e-9 leaves room for two steps.
        EXPECT_NEAR(std::stod(object["jd"].isString() ? object["jd"].asString()
                                                      : std::to_string(object["jd"].asDouble())),
                    2460310.5, 1e-9);
        EXPECT_TRUE(object["when"].isString());
        // Julian date 2460310.5 is 2024-01-01 at 0h. The first 19 characters end with the whole
        // seconds, which leaves out the decimals and whatever the format puts after them.
        EXPECT_EQ(object["when"].asString().substr(0, 19), "2024-01-01T00:00:00");
    }
}

TEST(StructuredOutput, DistancesAnglesDurationsAndErrors) {
    const MapOutput output =
        loaded({{"d", "Km"}, {"a", "Deg"}, {"t", "Minute"}},
               R"({"type": "x", "mapFormat": {"d": "%23.16fN ", "a": "%.6fN", "t": "%.3fN"}})");
    const FormatStructuredTextJsonOptions options;
    ConfigWriter object;
    // The unit is worth 10,000 km, so 2.0 of it reads 20000 in the "Km" given for "d".
    output.generateJsonDistance(object, options, "d", "distance",
                                ScalarQuantity<double, UnitSignedDistance>(2.0, UnitSignedDistance(TenMm())));
    EXPECT_EQ(object["distance"].asDouble(), 20000.0);
    // Pi/4 radians is 45 degrees. The format keeps six decimals, so the exact comparison does not
    // hang on the last bits of the conversion.
    output.generateJsonAngle(object, options, "a", "angle", makeAngle(M_PI / 4, Unit::Id::Rad));
    EXPECT_EQ(object["angle"].asDouble(), 45.0);
    output.generateJsonElapsedTime(object, options, "t", "duration", makeElapsedTime(90.0, Unit::Id::Second));
    EXPECT_EQ(object["duration"].asDouble(), 1.5);
    // A key with a format but no unit.
    const MapOutput partial =
        loaded({{"d", "Km"}}, R"({"type": "x", "mapFormat": {"d": "%.1fN", "e": "%.1fN"}})");
    // "e" has a format, so the lookup of its unit is what fails. The message lists the keys that
    // do have one, here just "d".
    EXPECT_EQ(anyErrorOf([&] {
                  partial.generateJsonAngle(object, options, "e", "e", makeAngle(1.0, Unit::Id::Deg));
              }),
              "missing unit for 'e' : [ 'd' ]");
}

TEST(StructuredOutput, PointsAndBodies) {
    const MapOutput output = loaded({}, R"({"type": "x"})");
    ConfigWriter object;
    // The longitude is brought into the range around zero, 190 - 360 = -170, and the height goes
    // in as kilometres and comes out as metres, 0.1 to 100.
    output.generateGeoJSON(object, "where", 190.0, 45.0, 0.1);
    EXPECT_EQ(object["where"]["type"].asString(), "Feature");
    EXPECT_DOUBLE_EQ(object["where"]["geometry"]["coordinates"][0].asDouble(), -170.0);
    EXPECT_DOUBLE_EQ(object["where"]["geometry"]["coordinates"][2].asDouble(), 100.0) << "metres";
    ConfigWriter body;
    tablegenerator::OutputBase::generateBodyWithName(timeScaleEngine(), Place(NaifIdBody(301)), body);
    EXPECT_EQ(body["body"].asInt(), 301);
    EXPECT_FALSE(body["name"].isString());
    ConfigWriter code;
    // A code such as "G07" is not a number, so "body" becomes a text here, where the NAIF number
    // 301 above stays an integer.
    tablegenerator::OutputBase::generateBodyWithName(timeScaleEngine(), Place(ObservatoryCode("G07")), code);
    EXPECT_TRUE(code["body"].isString());
}

} // namespace
} // namespace orvel::test
