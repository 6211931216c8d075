// Messages that quote a text of a request or a configuration: whatever the
// text (bytes that are not UTF-8, a megabyte of them), the message is valid
// UTF-8 and quotes a short start of the text, marked as cut.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "EngineTestUtils.h"
#include "config/HostileTexts.h"
#include "ephemfile/QuotedText.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/FrameManager.h"
#include "orvel/engine/Factory.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/FormatDataSpecifier.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/SingleTable.h"
#include "orvel/tablegenerator/dates/DateTexts.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"
#include "orvel/units/Unit.h"

namespace orvel {
namespace {

using test::errorOf;

ConfigReader readerOf(const Json::Value& value) {
    return ConfigReader(value);
}

Json::Value member(const std::string& name, const Json::Value& value) {
    Json::Value out(Json::objectValue);
    out[name] = value;
    return out;
}

// A configuration of an engine without any provider, plus `more`.
void loadEngine(const Json::Value& more) {
    Json::Value config = more;
    if (!config.isMember("data"))
        config["data"] = Json::Value(Json::objectValue);
    Orvel engine;
    engine.loadConfig(readerOf(config));
}

TEST(QuotedTexts, MessagesStayShortAndValid) {
    struct Kind {
        const char* label;
        std::function<void(const std::string&)> refuse; // throws a message quoting the text
    };
    const Kind kinds[] = {
        {"a value of the wrong type",
         [](const std::string& t) {
             int value = 0;
             readerOf(member("k", t)).get("k", value);
         }},
        {"an object given as a date value",
         [](const std::string& t) {
             std::string value;
             readerOf(member("value", member(t, member(t, t)))).get("value", value);
         }},
        {"the member name of a value of the wrong type",
         [](const std::string& t) {
             std::map<std::string, double> map;
             ConfigReader reader = readerOf(member(t, "x"));
             reader >> map;
         }},
        {"the member name of a record that fails",
         [](const std::string& t) {
             std::map<std::string, std::map<std::string, double>> map;
             ConfigReader reader = readerOf(member(t, member("a", "x")));
             reader >> map;
         }},
        {"a missing key",
         [](const std::string& t) { readerOf(Json::Value(Json::objectValue)).getConfigReader(t); }},
        {"an output type",
         [](const std::string& t) {
             std::shared_ptr<tablegenerator::OutputBase> output;
             ConfigReader reader = readerOf(member("type", t));
             reader >> output;
         }},
        {"a frame", [](const std::string& t) { FrameManager().getFrameFromName(t); }},
        {"a model key", [](const std::string& t) { loadEngine(member(t, Json::Value(Json::objectValue))); }},
        {"a data provider key",
         [](const std::string& t) { loadEngine(member("data", member(t, Json::Value(Json::objectValue)))); }},
        {"a section that is no object", [](const std::string& t) { loadEngine(member("data", t)); }},
        {"a version", [](const std::string& t) { loadEngine(member("use", t)); }},
        {"a model alias without its section",
         [](const std::string& t) { loadEngine(member("new", member(t, "x"))); }},
        {"a model not loaded", [](const std::string& t) { Orvel().getModel(t); }},
        {"a factory key",
         [](const std::string& t) {
             Factory<int, std::function<int()>, std::string> factory;
             factory.checkAndCreate("Unknown key", t);
         }},
        {"a unit", [](const std::string& t) { Unit::getUnitFromName(t); }},
        {"a julian day",
         [](const std::string& t) {
             double day = 0, fraction = 0;
             parseJulianDay(t, day, fraction);
         }},
        {"a UTC offset",
         [](const std::string& t) { tablegenerator::GeneratorVectorDate::parseUTCOffset(t); }},
        {"a format string", [](const std::string& t) { FormatDataSpecifier specifier(t.c_str()); }},
    };
    const std::vector<test::LabelledText> texts = test::hostileTexts();
    for (const Kind& kind : kinds) {
        // The list of possible values that some messages give is the system's own text, of its own length.
        const std::size_t ownBytes = errorOf([&] { kind.refuse("x"); }).size();
        for (const auto& text : texts) {
            const std::string message = errorOf([&] { kind.refuse(text.text); });
            SCOPED_TRACE(std::string(kind.label) + ", " + text.label);
            EXPECT_NE(message, "no exception");
            EXPECT_EQ(utf8Valid(message), message) << "the message is not valid UTF-8";
            EXPECT_LT(message.size(), ownBytes + 1024u) << message;
            if (text.text.size() > 1000) {
                EXPECT_NE(message.find(kQuotedTextCut), std::string::npos) << "the cut is not marked";
            }
        }
    }
}

// The ephemeris-file reader stands alone and keeps a quote of its own: it must follow the same rule and
// bound. Random texts are drawn from the bytes where the rule turns (lead bytes at the edges of their
// ranges, continuation bytes at theirs, ASCII), at lengths around the bound.
TEST(QuotedTexts, EphemerisReaderQuotesAlike) {
    const unsigned char edges[] = {'a',  0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                   0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3,
                                   0xF4, 0xF5, 0xF7, 0xF8, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
    std::mt19937 random(66);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof edges - 1), length(0, 300);
    for (int n = 0; n < 20000; ++n) {
        std::string text(length(random), '\0');
        for (char& c : text)
            c = static_cast<char>(edges[pick(random)]);
        ASSERT_EQ(ephemfile::internal::quotedText(text), utf8Quoted(text)) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace orvel
