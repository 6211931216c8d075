// The output base: how a request's "unit" and "format" change a table kind's
// fields, the structured-output maps, the lists handed to the result, the row
// of an event, the search accuracy and the Earth-observer check.

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include "orvel/config/ConfigWriter.h"

#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvel::tablegenerator {
namespace {

using test::anyErrorOf;
using test::readerOf;
using test::tt;

/// A table kind with one field, "Deg" and "%11.6fN" by default, and a structured member "date".
class OneAngle : public OutputBase {
public:
    // One field throughout, so a request's "unit" and "format" lists have to hold exactly one
    // element to be accepted.
    OneAngle() : OutputBase({"Deg"}, {"%11.6fN"}, {"Angle"}) {}
    // The lists go to the base as they are, whatever their lengths. An empty format list or lists
    // of unequal length are therefore possible, and the tests below use both; a test with other
    // than two fields passes its own names.
    OneAngle(std::vector<std::string> units, std::vector<std::string> formats,
             std::vector<std::string> names = {"A", "B"})
        : OutputBase(units, formats, names) {}
    // Only the unit is set here. The format of "date" has to be worked out by loadConfig, which is
    // what the first row of StructuredMaps reads back.
    void withDateMember() { mapUnit["date"] = "Iso8601"; }
    // Each number is the count of formats one output column takes from the flat format list, in
    // order.
    void setGroups(std::vector<std::int32_t> groups) { formatGroups = std::move(groups); }
};

// NAIF 399 is the Earth, so this observer also passes checkParamsEarthObserver.
Observer GeneratorObserver() {
    return Observer(NaifIdBody(399), Frame(GCRF{}));
}

// The output is taken by value, so the caller's object keeps its state even when loadConfig
// throws. The exception passes through to the caller, where anyErrorOf turns it into the message
// to compare.
OneAngle loaded(const char* element, OneAngle output = OneAngle()) {
    ConfigReader reader = readerOf({element});
    output.loadConfig(reader);
    return output;
}

// The exact tail of each "Unknown unit" message, shared by three tests. The keys stand in byte
// order, capitals before small letters, so 'DMS360' comes before 'Day'. A unit key added to the
// engine has to be inserted here at its sorted place, or these tests fail.
const char* const kDefaultKeys = "[ 'AU', 'Arcmin', 'Arcsec', 'DM180', 'DM360', 'DMS180', 'DMS360', 'Day', "
                                 "'DayOfWeek', 'DayOfYear', 'Deg', "
                                 "'Deg180', 'Deg360', 'GregorianCalendarDate', 'GregorianDate', 'HM', "
                                 "'HM12', 'HM24', 'HMS', 'HMS12', 'HMS24', "
                                 "'Hour', 'Hour24', 'Integer', 'Iso8601', 'JD', 'JulianCalendarDate', 'Km', "
                                 "'MPSAS', 'Minute', 'NanoLambert', "
                                 "'Rad', 'Scalar', 'Second', 'String', 'YMD', 'YMDh', 'YMDhm', 'YMDhms' ]";

TEST(OutputBaseConfig, UnitAndFormatRows) {
    struct Row {
        const char* element;
        const char* unit;
        const char* format; // the format in force, or the message when error is set
        bool error;
    };
    // This string has to outlive the rows, because they keep the pointer from its c_str() and not
    // a copy.
    const std::string unknown = std::string("Unknown unit 'Degree'. Possible values : ") + kDefaultKeys;
    const Row rows[] = {
        {R"({"type": "T"})", "Deg", "%11.6fN", false},
        // Same default format for both units: the kind's own format stays.
        {R"({"type": "T", "unit": ["Rad"]})", "Rad", "%11.6fN", false},
        // Another kind of unit takes its own default.
        {R"({"type": "T", "unit": ["DMS360"]})", "DMS360", "%3dd %2dm %5.2fs ", false},
        {R"({"type": "T", "unit": ["Rad", "Deg"]})", "", "For output: T, unit must be an array of 1 elements",
         true},
        {R"({"type": "T", "format": ["a", "b"]})", "", "For output: T, format must be an array of 1 elements",
         true},
        {R"({"type": "T", "unit": ["Degree"]})", "", unknown.c_str(), true},
        // A format given with the unit: the format is taken as it is, the unit is still checked
        // (regression: a made-up unit passed when a format list was given).
        {R"({"type": "T", "unit": ["Rad"], "format": ["%10.5fN"]})", "Rad", "%10.5fN", false},
        {R"({"type": "T", "unit": ["Degree"], "format": ["%10.5fN"]})", "", unknown.c_str(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        // In an error row the third column holds the message, and there is no output to read
        // afterwards, hence the early continue.
        if (row.error) {
            EXPECT_EQ(anyErrorOf([&] { loaded(row.element); }), row.format);
            continue;
        }
        const OneAngle output = loaded(row.element);
        // The whole list is compared, so a second unit left behind by the defaults would fail too.
        EXPECT_EQ(output.getUnits(), std::vector<std::string>{row.unit});
        EXPECT_EQ(output.getFormats(), std::vector<std::string>{row.format});
    }
}

TEST(OutputBaseConfig, AMadeUpUnitIsRefusedByATableKindWithOrWithoutFormats) {
    for (const char* element : {R"({"type": "AirMass", "unit": ["Furlong"], "format": ["%.15fN"]})",
                                R"({"type": "AirMass", "unit": ["Furlong"]})"}) {
        SCOPED_TRACE(element);
        // The kind comes from the factory's creator, so the refusal is checked on a real table
        // kind and not only on the local test class.
        const std::shared_ptr<OutputBase> output = TableGeneratorFactory().creators.at("AirMass")();
        ConfigReader reader = readerOf({element});
        EXPECT_EQ(anyErrorOf([&] { output->loadConfig(reader); }),
                  std::string("Unknown unit 'Furlong'. Possible values : ") + kDefaultKeys);
    }
}

TEST(OutputBaseConfig, UnitsWithoutFormatsTakeTheDefaults) {
    // With no formats of its own, the kind has nothing to keep when the units change. Each unit
    // then brings its default: "AU" gives "%23.16fN " and "JD" gives "%23.16fT ".
    OneAngle output({"Km", "HM"}, {});
    ConfigReader reader = readerOf({R"({"type": "T", "unit": ["AU", "JD"]})"});
    output.loadConfig(reader);
    EXPECT_EQ(output.getFormats(), (std::vector<std::string>{"%23.16fN ", "%23.16fT "}));
    // The expected length follows the two units, not the empty format list: one format is refused
    // with a message asking for 2.
    EXPECT_EQ(anyErrorOf([] {
                  loaded(R"({"type": "T", "format": ["%d"]})", OneAngle({"Km", "HM"}, {}));
              }),
              "For output: T, format must be an array of 2 elements");
}

TEST(OutputBaseConfig, CommonKeysAndWhatIsWrittenBack) {
    // Each optional key is given a value that differs from its absent state, so a key that
    // loadConfig skipped would show in the checks.
    const OneAngle output = loaded(R"({"type": "T", "timescale": "UT1", "models": ["m"], "startHour": "12",
                                      "accuracy": 0.5, "onDatesOfEvents": true})");
    EXPECT_EQ(output.getType(), "T");
    EXPECT_EQ(output.getTimeScaleInForce(), "UT1");
    EXPECT_EQ(output.getModelsInForce(), std::vector<std::string>{"m"});
    EXPECT_EQ(output.getStartHour(), std::optional<std::string>("12"));
    EXPECT_TRUE(output.isCalculatedOnDateOfEvents());

    // Values put in force afterwards are not written; absent keys stay absent; empty maps are not written.
    OneAngle plain = loaded(R"({"type": "T"})");
    // This changes the time scale in force after loading, without the request having named one.
    // The search for "timescale" below shows that saving writes what was requested, not what is in
    // force.
    plain.setTimeScaleInForce("TT");
    EXPECT_FALSE(plain.isCalculatedOnDateOfEvents());
    ConfigWriter writer;
    plain.saveConfig(writer);
    std::ostringstream text;
    text << writer;
    for (const char* key :
         {"timescale", "models", "startHour", "accuracy", "onDatesOfEvents", "mapUnit", "mapFormat"})
        EXPECT_EQ(text.str().find(key), std::string::npos) << key;
    // "unit" is written although the request did not give it, so the saved text records the kind's
    // default unit.
    EXPECT_NE(text.str().find("\"unit\""), std::string::npos);
}

TEST(OutputBaseConfig, StructuredMaps) {
    struct Row {
        const char* element;
        const char* expected; // mapFormat as "key=format;" pairs, or the message
    };
    // The first row derives the format from the default "Iso8601". In the third, the request's map
    // replaces it: "date" in "JD" gives "%23.16fT " and "far" in "Km" gives "%23.16fN ". A map
    // that leaves out "date" is refused, while an extra key such as "far" is accepted.
    const Row rows[] = {
        {R"({"type": "T"})", "date=%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz ;"},
        {R"({"type": "T", "mapFormat": {"other": "%d"}})",
         "'date' is missing in the array 'mapFormat'  of 'T'"},
        {R"({"type": "T", "mapUnit": {"date": "JD", "far": "Km"}})", "date=%23.16fT ;far=%23.16fN ;"},
        {R"({"type": "T", "mapUnit": {"far": "Km"}})", "'date' is missing in the array 'mapUnit'  of 'T'"},
        {R"({"type": "T", "mapUnit": {"date": "Parsec"}})", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        // A fresh output for each row, so that no map loaded by one row can supply a missing key
        // in the next.
        OneAngle output;
        output.withDateMember();
        std::string got;
        try {
            output = loaded(row.element, output);
            for (const auto& [key, format] : output.getMapFormat())
                got += key + "=" + format + ";";
        } catch (const std::exception& error) {
            got = error.what();
        }
        // The empty expectation marks the "Parsec" row, whose message is built from kDefaultKeys
        // and so cannot be a plain literal in the table.
        if (*row.expected)
            EXPECT_EQ(got, row.expected);
        else
            EXPECT_EQ(got, std::string("Unknown unit 'Parsec' for the key 'date'. Possible values : ") +
                               kDefaultKeys);
    }
    OneAngle output;
    output.withDateMember();
    // The message lists the keys that do have a unit, here only the "date" set by withDateMember.
    EXPECT_EQ(anyErrorOf([&] { output.checkValidUnitKey("far"); }), "missing unit for 'far' : [ 'date' ]");
}

TEST(OutputBaseLists, FormatGroupsUnitsAndNames) {
    // Four formats, so that the groups below can use fewer than there are, or ask for more.
    OneAngle output({"Deg", "Km", "Deg", "Km"}, {"f0", "f1", "f2", "f3"});
    std::vector<std::vector<std::string>> lists;
    // The groups consume the list from the front: two take f0 and f1, zero gives an empty list
    // that still holds its place, and one takes f2. The unused f3 is no error.
    output.setGroups({2, 0, 1});
    output.vgetFormat(lists);
    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"f0", "f1"}, {}, {"f2"}}));
    // Two and three ask for five of the four formats. The call throws and leaves the lists empty,
    // without the first group's f0 and f1.
    output.setGroups({2, 3});
    lists.clear();
    EXPECT_EQ(anyErrorOf([&] { output.vgetFormat(lists); }), "not enough formats");
    EXPECT_TRUE(lists.empty());
    // A single group behaves differently: it takes the whole list, so a count of 5 with four
    // formats gives all four instead of an error.
    output.setGroups({5});
    output.vgetFormat(lists);
    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"f0", "f1", "f2", "f3"}}));

    // A hidden field gives an empty unit and name; lists of other lengths are refused.
    OneAngle two({"Deg", "Km"}, {"%5.1fN", ""});
    std::vector<std::string> units, names;
    two.vgetUnit(units);
    two.vgetName(names);
    EXPECT_EQ(units, (std::vector<std::string>{"Deg", ""}));
    EXPECT_EQ(names, (std::vector<std::string>{"A", ""}));
    // One unit and one name for two formats. No configuration was loaded, so the type is still
    // empty and the messages end in ''.
    OneAngle uneven({"Deg"}, {"a", "b"}, {"A"});
    EXPECT_EQ(anyErrorOf([&] { uneven.vgetUnit(units); }), "not enough unit for the format in ''");
    EXPECT_EQ(anyErrorOf([&] { uneven.vgetName(names); }), "not enough name for the format in ''");
}

TEST(OutputBaseHelpers, FindIndexOfTime) {
    const std::vector<JulianDay<TT>> rows{tt(10.0), tt(11.0), tt(12.0)};
    // All 64 bits set is the answer for "no row before this date"; it must be tested for before
    // being used as an index.
    const std::uint64_t none = ~std::uint64_t{0};
    // The result is the index of the last row strictly before the date: 11.5 lies after rows 0 and
    // 1, so it gives 1.
    EXPECT_EQ(OutputBase::findIndexOfTime(rows, tt(11.0, 0.5)), 1u);
    EXPECT_EQ(OutputBase::findIndexOfTime(rows, tt(11.0)), 0u); // at a row date: the row before
    EXPECT_EQ(OutputBase::findIndexOfTime(rows, tt(10.0)), none);
    EXPECT_EQ(OutputBase::findIndexOfTime(rows, tt(9.0)), none);
    EXPECT_EQ(OutputBase::findIndexOfTime(rows, tt(13.0)), 2u);
    // Without rows there is nothing before the date, and the answer is the same as for a date
    // ahead of the first row.
    EXPECT_EQ(OutputBase::findIndexOfTime({}, tt(13.0)), none);
}

TEST(OutputBaseHelpers, Accuracy) {
    const OneAngle given = loaded(R"({"type": "T", "accuracy": 0.5})");
    const OneAngle plain = loaded(R"({"type": "T"})");
    struct Row {
        const char* format;
        double plain_s;
    };
    // The accuracy follows the seconds printed, at a tenth of the last digit: "%5.2fs" shows 0.01
    // s and gives 0.001, "%2ds" shows whole seconds and gives 0.1. Formats without seconds give
    // 1.0, even when the minutes have decimals.
    for (const Row& row : {Row{"%2dh %2dm %5.2fs ", 0.001}, Row{"%2dh %2dm %2ds ", 0.1},
                           Row{"%2dh %5.2fm ", 1.0}, Row{"%23.16fT ", 1.0}}) {
        SCOPED_TRACE(row.format);
        EXPECT_DOUBLE_EQ(plain.getAccuracy(row.format).data(), row.plain_s);
        // An accuracy in the request wins over each of these formats.
        EXPECT_EQ(given.getAccuracy(row.format).data(), 0.5);
    }
    // The first unit decides "JD", whatever field i prints.
    OneAngle jd({"JD", "HMS"}, {"%23.16fT ", "%2dh %2dm %5.2fs "});
    // Field 1 prints hundredths of a second and would give 0.001 by its format, but the first unit
    // is "JD", so the result is 1.0.
    EXPECT_EQ(jd.getAccuracy(1).data(), 1.0);
    OneAngle hms({"HMS", "JD"}, {"%2dh %2dm %5.2fs ", "%23.16fT "});
    EXPECT_DOUBLE_EQ(hms.getAccuracy(0).data(), 0.001);
    // An index past the last field throws instead of falling back to a default.
    EXPECT_THROW(hms.getAccuracy(2), std::out_of_range);
    EXPECT_EQ(hms.getDateFormat(1).date, "JD");
    EXPECT_EQ(hms.getDateFormat(1).roundDate, std::optional<bool>(true));
    EXPECT_THROW(hms.getDateFormat(2), std::out_of_range);
}

TEST(OutputBaseHelpers, EarthObserver) {
    EXPECT_NO_THROW(OutputBase::checkParamsEarthObserver(Observer(NaifIdBody(399), Frame(GCRF{}))));
    EXPECT_NO_THROW(OutputBase::checkParamsEarthObserver(Observer(ObservatoryCode("500"), Frame(GCRF{}))));
    EXPECT_EQ(
        anyErrorOf([] { OutputBase::checkParamsEarthObserver(Observer(NaifIdBody(301), Frame(GCRF{}))); }),
        "The observer should be related to the Earth.");
    // The body is the Earth, so only the frame can cause this refusal.
    EXPECT_EQ(anyErrorOf([] {
                  OutputBase::checkParamsEarthObserver(
                      Observer(NaifIdBody(399), Frame(LocalCelestiodeticENU{})));
              }),
              "The frame of the observer should not be 'LocalCelestiodeticENU'");
}

TEST(OutputBaseDefaults, ComputationNeedsAnOverride) {
    const OneAngle output = loaded(R"({"type": "T"})");
    VectorResultComputation result;
    Orvel& engine = test::timeScaleEngine();
    const AppliedModel models;
    // Empty date lists do not get round the refusal: the base throws even when there is nothing to
    // compute.
    EXPECT_EQ(anyErrorOf([&] { output.vcompute(engine, {}, {}, models, result); }),
              "type 'T' should be related to an observer");
    // A body target reaches vcompute; a star is refused first.
    EXPECT_EQ(anyErrorOf([&] {
                  // NAIF 10 is the Sun. Given by its body number it counts as a body, so the
                  // message is the one from vcompute.
                  output.vcomputeobs(engine, {}, {}, Place(NaifIdBody(10)), GeneratorObserver(), models,
                                     result);
              }),
              "type 'T' should be related to an observer");
    EXPECT_EQ(anyErrorOf([&] {
                  output.vcomputeobs(engine, {}, {}, Place(ObservatoryCode("500")), GeneratorObserver(),
                                     models, result);
              }),
              "type 'T' should be not have a star as target");
    StructuredWriter writer;
    EXPECT_EQ(anyErrorOf([&] { output.generateStructured(engine, {}, {}, models, writer); }),
              "StructuredGenerator doesnot support the type 'T'");
}

} // namespace
} // namespace orvel::tablegenerator
