// Structured values: which formatted texts become JSON numbers, the typed
// setters of numbers, distances and dates, and their key errors.

#include "orvel/config/ConfigWriter.h"
#include "orvel/format/FormatStructuredData.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

FormatStructuredTextJsonOptions options(bool stringify) {
    FormatStructuredTextJsonOptions o;
    o.stringify = stringify;
    return o;
}

// Passes text to the stream setter as if a value had just been printed, and returns the JSON value
// stored for it.
Json::Value setText(const std::string& text, bool stringify) {
    ConfigWriter w;
    std::stringstream s;
    s << text;
    FormatStructuredData::set(w, options(stringify), "v", s);
    return w["v"];
}

TEST(FormatStructuredData, PlainDecimalTextsBecomeNumbers) {
    const struct {
        const char* text;
        double number;
    } numbers[] = {{"12.5", 12.5}, {"  12.5  ", 12.5}, {"-.5", -0.5}, {"+7", 7.0}, {"1e3", 1000.0}, {"1E+03", 1000.0}};
    // Surrounding spaces, a leading plus sign and a missing integer part are all accepted,
    // although JSON's own number syntax has none of the last two.
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        const Json::Value v = setText(c.text, false);
        ASSERT_TRUE(v.isDouble());
        EXPECT_EQ(v.asDouble(), c.number);
    }
    // These stay strings, character for character. "1." lacks a digit after the point, and an
    // empty text becomes an empty string and not null.
    for (const char* text : {"1.", "12h30m", "nan", "inf", "1,5", "0x10", ""}) {
        SCOPED_TRACE(text);
        const Json::Value v = setText(text, false);
        ASSERT_TRUE(v.isString());
        EXPECT_EQ(v.asString(), text);
    }
    EXPECT_EQ(setText("12.5", true).asString(), "12.5");
}

TEST(FormatStructuredData, TypedSetters) {
    ConfigWriter w;
    const auto o = options(false);
    FormatStructuredData::set<double>(w, o, "number", "%.3fN", 1.23456);
    // The stored number is the printed one: 1.23456 is printed as 1.235 and the further digits are
    // gone.
    EXPECT_EQ(w["number"].asDouble(), 1.235);
    const ScalarQuantity<double, UnitSignedDistance> au(1.23456, UnitSignedDistance(AU{}));
    FormatStructuredData::set(w, o, "distance", "%.2fN", au);
    EXPECT_EQ(w["distance"].asDouble(), 1.23);

    // The date is rounded with carry into the next day; without rounding the stream
    // writes 60 seconds.
    const Date late(GregorianCalendarDate<TT>(2024, 3, 20, 23, 59, 59.96, TT{}));
    const std::string format = "%4dY-%02dM-%02dD %02dh:%02dm:%02.0fs";
    FormatStructuredData::set(w, o, "rounded", format, late, AppliedModel());
    EXPECT_EQ(w["rounded"].asString(), "2024-03-21 00:00:00");
    FormatStructuredData::setWithoutRound(w, o, "asIs", format, late);
    EXPECT_EQ(w["asIs"].asString(), "2024-03-20 23:59:60");
    // A Julian day printed as a bare number is a JSON number.
    FormatStructuredData::set(w, o, "jd", "%.2fT", Date(JulianDay<TT>(2451545.0, 0.25)), AppliedModel());
    EXPECT_EQ(w["jd"].asDouble(), 2451545.25);
}

TEST(FormatStructuredData, NumberFieldsMustCarryTheKeyN) {
    ConfigWriter w;
    const auto o = options(false);
    struct Case {
        const char* what;
        // Wrapped in a function so that the exception is raised inside the try block and not while
        // the table is built.
        std::function<void()> call;
        const char* message;
    };
    const ScalarQuantity<double, UnitSignedDistance> km(1.0, UnitSignedDistance(Km{}));
    // In the second case the first field is accepted. The message quotes the format from the
    // offending field onwards, hence '%.1fs' alone.
    const Case cases[] = {
        {"double", [&] { FormatStructuredData::set<double>(w, o, "x", "%.3fd", 1.0); },
         "FormatData: For the unit 'TFloat' with the format '%.3fd', the key: 'd' is invalid."},
        {"distance", [&] { FormatStructuredData::set(w, o, "x", "%.1fN %.1fs", km); },
         "FormatData: For the unit 'ScalarQuantity' with the format '%.1fs', the key: 's' is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The cases share one writer and one key, so a value left by the first would also show in
        // the second.
        EXPECT_FALSE(w["x"].isString() || w["x"].isDouble());  // nothing written
    }
}

} // namespace
} // namespace orvel
