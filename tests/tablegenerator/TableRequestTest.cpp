// The table request: reading through layers (aliases merged name by name,
// "content" from the highest layer, an observer seen across layers), the
// observer forms and their errors, unknown table keys, the output format
// record, and that a request written then read is the same request.

#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/GeneratorBase.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include "orvel/config/ConfigWriter.h"

#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvel {
namespace {

using test::anyErrorOf;
using test::readerOf;
using namespace tablegenerator;

// The lowest layer shared by several tests: models, dates and output format are complete, and only
// "table" is absent. A test adds its table in a higher layer, or reads this layer alone to get the
// missing key error.
const char* const kDates = R"({"defaultModels": ["m1"], "aliasModels": {},
    "startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"}, "step": {"value": 1, "unit": "Day"},
    "countStep": 2, "outputFormat": {"date": "JD"}})";

// Layers are given from lowest to highest, so a later argument overrides an earlier one. Errors in
// reading leave this function as exceptions, which the error tests catch around the call.
ConfigTableGenerator readRequest(std::initializer_list<const char*> layers) {
    ConfigReader reader = readerOf(layers);
    ConfigTableGenerator request;
    reader >> request;
    return request;
}

// Gives the complete written text, so that tests can compare it exactly or feed it back to a
// reader.
std::string textOf(const ConfigWriter& writer) {
    std::ostringstream text;
    text << writer;
    return text.str();
}

TEST(TableRequest, TwoLayers) {
    // Aliases merge name by name (the higher layer's B wins); "content" is the highest layer's whole list.
    const ConfigTableGenerator request = readRequest({kDates,
                                                      R"({"aliasModels": {"A": ["a1"], "B": ["b-low"]},
             "table": {"content": [{"output": [{"type": "DayOfWeek"}, {"type": "DayOfYear"}]}]}})",
                                                      R"({"aliasModels": {"B": ["b-high"], "C": []},
             "table": {"content": [{"output": [{"type": "JulianDayInteger"}]}]}})"});
    // "B" holds only "b-high": lists under the same alias are replaced, not joined. "A" survives
    // from the lower layer, and "C" is kept although its list is empty.
    EXPECT_EQ(request.models.aliasModels,
              (std::map<std::string, std::vector<std::string>>{{"A", {"a1"}}, {"B", {"b-high"}}, {"C", {}}}));
    // The lower layer has two outputs and the higher one a single output. Sizes of one therefore
    // show replacement, and they are asserted first because the elements are indexed next.
    ASSERT_EQ(request.table.content.size(), 1u);
    ASSERT_EQ(request.table.content[0].output.size(), 1u);
    EXPECT_EQ(PartTable::getTypeAsName(request.table.content[0].output[0]), "JulianDayInteger");
    EXPECT_EQ(request.outputFormat.date, "JD");

    // An observer read across layers: the form is tested on any layer, the value is the highest one's.
    ConfigReader layers = readerOf({R"({"frame": "GCRF", "observer": {"observatoryCode": "500"}})",
                                    R"({"observer": {"observatoryCode": "G07", "longitude": "1"}})"});
    // "frame" comes from the lower layer alone and the code from the higher one. The "longitude"
    // beside the code does not turn the observer into a celestiodetic one.
    const Observer observer = GeneratorBase::getObserver(layers);
    EXPECT_EQ(observer.place.toString(), "ObservatoryCode_G07");
}

/// The registry's keys as the unknown-key message lists them (the table kinds join it as they land).
std::string registeredKeys() {
    // Built from the live registry, so registering a kind changes the expected message with it.
    // Two keys A and B would give "[ 'A', 'B' ]", in registration order.
    std::string list = "[ ";
    const std::vector<std::string> keys = tablegenerator::TableGeneratorFactory().keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        list += (i == 0 ? "'" : ", '") + keys[i] + "'";
    return list + " ]";
}

TEST(TableRequest, ReadingErrors) {
    struct Row {
        const char* table;
        std::string message;
    };
    // Errors raised inside the table end with the path to the failing place, innermost first: an
    // unknown type is reported in "output", then "content", then "table". A rule on the table
    // itself has only the last step.
    const Row rows[] = {
        {R"({"content": [{"output": [{"type": "SubObserverPoint"}]}]})",
         "Unknown type :'SubObserverPoint'. Possible values are :" + registeredKeys() +
             "-> in array: output-> in array: content-> in array: table"},
        {R"({"content": [], "id": [10], "starid": ["HIP-1"]})",
         "Only one of 'id' or 'starid' could be specified (not both)-> in array: table"},
        {R"({"content": [], "id": []})", "The list 'id' should not be empty-> in array: table"},
        {R"({"content": [], "starid": []})", "The list 'starid' should not be empty-> in array: table"},
        {R"({"id": [10]})", "ConfigReader::get(): missing key 'content'-> in array: table"},
        {R"({"content": [{"output": [], "frame": "GCRF"}]})",
         " key 'observer' is missing-> in array: content-> in array: table"},
        {R"({"content": [{"output": [], "frame": "GCRF", "observer": "10"}]})",
         " key 'longitude' is missing in 'observer' -> in array: content-> in array: table"},
        {R"({"content": [{"output": [{"type": "DayOfWeek", "unit": ["A", "B"]}]}]})",
         "For output: DayOfWeek, unit must be an array of 1 elements-> in array: output-> in array: "
         "content-> in "
         "array: table"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.table);
        // Each table is put in a layer above the valid base, so the rest of the request reads well
        // and the expected error can come only from the table.
        const std::string layer = std::string(R"({"table": )") + row.table + "}";
        // The whole message is compared, including its blanks and path, so any change of wording
        // in the reader must be repeated in the rows above.
        EXPECT_EQ(anyErrorOf([&] { readRequest({kDates, layer.c_str()}); }), row.message);
    }
    // This layer has no dates or output format either, yet only "aliasModels" is named: reading
    // stops at the first missing key.
    EXPECT_EQ(anyErrorOf([] { readRequest({R"({"defaultModels": [], "table": {"content": []}})"}); }),
              "getConfigReader(): missing key 'aliasModels'");
    EXPECT_EQ(anyErrorOf([] { readRequest({kDates}); }), "ConfigReader::get(): missing key 'table'");
}

// Reads one part of a table on its own, without a request around it, and hands back its location
// for the observer tests.
Location locationOf(const char* part) {
    ConfigReader reader = readerOf({part});
    PartTable read;
    reader >> read;
    // A function returning a value cannot use the asserting form, so a missing location is
    // recorded as a failure and execution goes on. The fallback on return avoids reading an empty
    // optional.
    EXPECT_TRUE(read.location.has_value());
    return read.location.value_or(Location{});
}

TEST(TableRequest, ObserverForms) {
    EXPECT_EQ(locationOf(R"({"output": [], "frame": "GCRF", "observer": 10})").observerBody,
              std::optional<int>(10));
    // The observatory code is tested before the celestiodetic form.
    const Location both = locationOf(
        R"({"output": [], "frame": "GCRF", "observer": {"observatoryCode": "500", "longitude": "1"}})");
    // Asserted because the next line reads through the optional.
    ASSERT_TRUE(both.observerObsCode.has_value());
    EXPECT_EQ(both.observerObsCode->observatoryCode, "500");
    // Without "frame" a part has no location, whatever "observer" holds.
    ConfigReader reader = readerOf({R"({"output": [], "observer": "nothing"})"});
    // The read itself must not throw: a text is no valid observer, and the same kind of value is
    // refused when "frame" is present. Here it is not examined at all.
    PartTable part;
    reader >> part;
    EXPECT_FALSE(part.location.has_value());
}

TEST(TableRequest, ObserversBuilt) {
    // The defaults form a valid site on body 399, with latitude 45 and altitude 0.1, so each call
    // below changes just the argument it is about.
    auto celestiodetic = [](const char* longitude, const char* frame = "WGS84", int body = 399) {
        return GeneratorBase::getObserver("TrueOfDate",
                                          CelestiodeticObserver{body, longitude, "45", "0.1", frame});
    };
    // The text is converted as std::stod does it: leading blanks are skipped and conversion ends
    // at the first character that is not part of a number, which leaves 12.5.
    const Observer site = celestiodetic("  12.5abc");
    const auto& position = std::get<Place::Celestiodetic>(site.place.value);
    EXPECT_EQ(std::get<double>(position.lon()), 12.5);
    // The celestiodetic altitude is taken over without scaling, in km, unlike the GeoJSON altitude
    // further down, which is given in metres.
    EXPECT_EQ(position.height(), 0.1);
    EXPECT_EQ(site.frame.getName(), std::string("TrueOfDate"));
    // With no digits to convert, std::stod throws. The expected text is the standard library's
    // own, so it can differ between implementations.
    EXPECT_EQ(anyErrorOf([&] { celestiodetic("east"); }), "stod");
    EXPECT_EQ(anyErrorOf([&] { celestiodetic("1", "wgs84"); }), "celestiodeticFrame should be 'WGS84'");
    EXPECT_EQ(anyErrorOf([&] { celestiodetic("1", "WGS84", 301); }), "observer::body should be 399");
    // Searching backwards from position 0 tests for a prefix: only the beginning of this message
    // is fixed here, and what follows the frame name is left free.
    EXPECT_EQ(anyErrorOf([] {
                  GeneratorBase::getObserver("Nowhere", CelestiodeticObserver{399, "1", "1", "1", "WGS84"});
              }).rfind("In FrameManager::getFrameFromName : Unknown frame 'Nowhere'", 0),
              0u);

    // A constant vector in its own frame from its body, results in the location's frame.
    const Observer fixed = GeneratorBase::validateObserver(locationOf(
        R"({"output": [], "frame": "TrueOfDate",
            "observer": {"body": 499, "fixedGeometricPosition": [1, 2, 3], "frame": "BodyFixed"}})"));
    // std::get throws if the place holds another form, so this line also checks that
    // "fixedGeometricPosition" selected the constant vector.
    const auto& vector = std::get<Place::ConstantVector>(fixed.place.value);
    EXPECT_EQ(vector.body.id, 499);
    // The two "frame" keys are distinct: the one inside "observer" orients the vector, the one
    // beside it is the frame of the results. Different names are used so that a swap would show.
    EXPECT_EQ(vector.position.frame.getName(), std::string("BodyFixed"));
    EXPECT_EQ(fixed.frame.getName(), std::string("TrueOfDate"));

    // A GeoJSON point is on the WGS84 Earth, with no "body".
    const Observer point = GeneratorBase::validateObserver(locationOf(
        R"({"output": [], "frame": "GCRF",
            "observer": {"type": "Feature", "geometry": {"type": "Point", "coordinates": [2.5, 48.5, 120]}}})"));
    // The part gives no body, so 399 comes from the GeoJSON form itself.
    EXPECT_EQ(point.place.getNaifIdBody().id, 399);
    // Coordinates are longitude, latitude, then altitude in metres: 120 m becomes 0.12 km. The
    // tolerance allows for rounding in the conversion.
    EXPECT_NEAR(std::get<Place::Celestiodetic>(point.place.value).height(), 0.12, 1e-15);

    // The placeholder observer of a table without target fails when used.
    EXPECT_EQ(anyErrorOf([] { (void)GeneratorBase::placeholderObserver().frame.getName(); }),
              "Frame not initialized");
}

// Regression: a latitude of 95 degrees was computed on by every place table.
TEST(TableRequest, ObserverOffTheEarthIsRefusedNamingTheKeyAndValue) {
    // The values are texts, as in a celestiodetic observer, and each row spoils one of them. "nan"
    // and "inf" are accepted by std::stod, so the checks on the numbers must refuse them. NaN
    // compares false with both limits, so testing only for values below -90 or above 90 would let
    // it through.
    const struct {
        const char *longitude, *latitude, *altitude, *message;
    } cases[] = {
        {"1", "95", "0", "The 'latitude' of the observer should be in [-90, 90] degrees (received: 95)"},
        {"1", "-90.5", "0", "The 'latitude' of the observer should be in [-90, 90] degrees (received: -90.5)"},
        {"1", "nan", "0", "The 'latitude' of the observer should be in [-90, 90] degrees (received: nan)"},
        {"inf", "45", "0", "The 'longitude' of the observer should be a finite number of degrees (received: inf)"},
        {"1", "45", "-inf", "The 'altitude' of the observer should be a finite number (received: -inf)"},
        {"1", "45", "nan", "The 'altitude' of the observer should be a finite number (received: nan)"},
    };
    // Each message names the key and repeats the value received, so a mix-up between the three
    // coordinates would fail here.
    for (const auto& c : cases)
        EXPECT_EQ(anyErrorOf([&] {
                      GeneratorBase::getObserver(
                          "GCRF", CelestiodeticObserver{399, c.longitude, c.latitude, c.altitude, "WGS84"});
                  }),
                  c.message);
    // The poles themselves and longitudes of any size stay valid.
    for (const char* latitude : {"90", "-90"})
        EXPECT_NO_THROW(
            GeneratorBase::getObserver("GCRF", CelestiodeticObserver{399, "-725.5", latitude, "0", "WGS84"}));
    // A GeoJSON point goes through the same check.
    EXPECT_EQ(anyErrorOf([] {
                  // The latitude is the second coordinate and arrives as a number, not as text;
                  // the message is nevertheless the same as for the celestiodetic form.
                  GeneratorBase::validateObserver(locationOf(
                      R"({"output": [], "frame": "GCRF", "observer": {"type": "Feature",
                          "geometry": {"type": "Point", "coordinates": [2.5, 95, 120]}}})"));
              }),
              "The 'latitude' of the observer should be in [-90, 90] degrees (received: 95)");
}

// Checks the exact text written for a record, then that reading this text gives an equal record.
TEST(TableRequest, OutputFormatRecord) {
    struct Row {
        const char* object;
        const char* written;
    };
    // An absent optional key is not written, while one given as an empty text or as false is: the
    // record keeps "not given" apart from "given with an empty value". In the last row the keys
    // are written in another order than they were read.
    const Row rows[] = {
        {R"({"date": "JD"})", "{\n  \"date\" : \"JD\"\n}\n"},
        {R"({"date": "JD", "formatDate": ""})", "{\n  \"date\" : \"JD\",\n  \"formatDate\" : \"\"\n}\n"},
        {R"({"date": "JD", "skipEmptyLine": false, "roundDate": true})",
         "{\n  \"date\" : \"JD\",\n  \"roundDate\" : true,\n  \"skipEmptyLine\" : false\n}\n"},
    };
    for (const Row& row : rows) {
        ConfigReader reader = readerOf({row.object});
        OutputFormat format;
        reader >> format;
        ConfigWriter writer;
        writer << format;
        EXPECT_EQ(textOf(writer), row.written);
        // The second read starts from the written text, not from the row's object, so it covers
        // what the writer produced.
        ConfigReader again = readerOf({textOf(writer).c_str()});
        OutputFormat back;
        again >> back;
        // Equality of records adds to the text comparison: it shows that the optional fields are
        // restored as present or absent, as in the first record.
        EXPECT_EQ(back, format);
    }
}

// A full round trip: a request is read, written and read again, and the two requests are compared
// section by section.
TEST(TableRequest, WrittenThenReadIsTheSame) {
    // The five parts use the five observer forms in turn: a body number, a celestiodetic site, an
    // observatory code, a fixed vector and a GeoJSON point. The dates are given as a set instead
    // of a start and a step, and the outputs carry different optional keys.
    const ConfigTableGenerator request =
        readRequest({R"({"defaultModels": ["A", "m"], "aliasModels": {"A": ["x", "y"]},
             "setDate": {"value": ["2451545.0", "2451546.0"], "unit": "JD", "timescale": "TT"},
             "outputFormat": {"date": "Iso8601", "skipEmptyLine": true},
             "table": {"id": [301, 10], "content": [
               {"frame": "GCRF", "observer": 399, "output": [{"type": "DayOfWeek", "timescale": "UTC"}]},
               {"frame": "TrueOfDate", "observer": {"body": 399, "longitude": "1.5", "latitude": "-2",
                  "altitude": "0.25", "celestiodeticFrame": "WGS84"}, "output": [{"type": "DayOfYear"}]},
               {"frame": "GCRF", "observer": {"observatoryCode": "G07"}, "output": []},
               {"frame": "GCRF", "observer": {"body": 499, "fixedGeometricPosition": [1, 2, 3], "frame": "GCRF"},
                "output": [{"type": "JulianDayInteger", "accuracy": 0.5, "onDatesOfEvents": true}]},
               {"frame": "GCRF", "observer": {"type": "Feature",
                  "geometry": {"type": "Point", "coordinates": [2.35, 48.85, 35.3]}}, "output": []}]}})"});
    ConfigWriter writer;
    writer << request;
    // The written text is the only layer, so it must be a complete request by itself. The
    // temporary text lives until the end of this statement, which is long enough because the
    // reading is finished inside the call.
    const ConfigTableGenerator back = readRequest({textOf(writer).c_str()});

    EXPECT_EQ(back.models, request.models);
    EXPECT_EQ(back.dates, request.dates);
    EXPECT_EQ(back.outputFormat, request.outputFormat);
    EXPECT_EQ(back.table.id, request.table.id);
    // Only one of "id" and "starid" may be given, so a writer that also put out an empty "starid"
    // would make its own text unreadable.
    EXPECT_FALSE(back.table.starid.has_value());
    // The loop indexes both lists with the same counter, so unequal sizes must end the test here.
    ASSERT_EQ(back.table.content.size(), request.table.content.size());
    for (std::size_t i = 0; i < request.table.content.size(); ++i) {
        SCOPED_TRACE(i);
        const PartTable& a = request.table.content[i];
        const PartTable& b = back.table.content[i];
        ASSERT_EQ(a.output.size(), b.output.size());
        for (std::size_t k = 0; k < a.output.size(); ++k) {
            // Outputs are held by pointer, and comparing the pointers would compare addresses,
            // which differ after a second read. Each output is written alone instead and the texts
            // are compared.
            ConfigWriter wa, wb;
            wa << a.output[k];
            wb << b.output[k];
            EXPECT_EQ(textOf(wa), textOf(wb));
        }
        // Each part of the request names a "frame", which is the condition for having a location.
        const Location& la = *a.location;
        const Location& lb = *b.location;
        EXPECT_EQ(la.frame, lb.frame);
        EXPECT_EQ(la.observerBody, lb.observerBody);
        EXPECT_EQ(la.observerCelestiodetic.has_value(), lb.observerCelestiodetic.has_value());
        // The fields of this form are texts, so the plus sign joins them: "1.5" and "0.25" give
        // "1.50.25" on both sides. The comparison therefore also notices a changed spelling of a
        // number.
        if (la.observerCelestiodetic) {
            EXPECT_EQ(la.observerCelestiodetic->longitude + la.observerCelestiodetic->altitude,
                      lb.observerCelestiodetic->longitude + lb.observerCelestiodetic->altitude);
        }
        EXPECT_EQ(la.observerObsCode.has_value(), lb.observerObsCode.has_value());
        EXPECT_EQ(la.observerFixed.has_value(), lb.observerFixed.has_value());
        // Only the part with the fixed vector enters here; its last component, 3, is compared.
        if (la.observerFixed) {
            EXPECT_EQ(la.observerFixed->fixedGeometricPosition[2],
                      lb.observerFixed->fixedGeometricPosition[2]);
        }
        // The asserting form protects the reads through both optionals in the block below.
        ASSERT_EQ(la.observerGeoJson.has_value(), lb.observerGeoJson.has_value());
        if (la.observerGeoJson) {
            // The longitude is compared exactly because it undergoes no change of unit, unlike the
            // height.
            EXPECT_EQ(la.observerGeoJson->longitude.value, lb.observerGeoJson->longitude.value);
            // Metres on the way out, km on the way in: 1e-12 km.
            EXPECT_NEAR(la.observerGeoJson->height.value, lb.observerGeoJson->height.value, 1e-12);
        }
    }
    // Absent optional keys stay absent.
    EXPECT_EQ(textOf(writer).find("roundDate"), std::string::npos);
    // None of the outputs was given models of its own, so the key must not show up anywhere in the
    // written request.
    EXPECT_EQ(textOf(writer).find("\"models\""), std::string::npos);
}

} // namespace
} // namespace orvel
