// The desktop configuration document: path placeholders, tag replacement
// (with the two cases that would loop for ever), the readers and the
// existence check.
#include "ConfigData.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

#include <QCoreApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;

// The defaults differ from each other, so that an expected path shows which folder was put in:
// "t/" for tavo_dir and "tr/" for translation_dir.
ConfigData folders(std::string eph, std::string tavo = "t/", std::string translation = "tr/") {
    ConfigData config;
    config.jsonPath.eph_dir = std::move(eph);
    config.jsonPath.tavo_dir = std::move(tavo);
    config.jsonPath.translation_dir = std::move(translation);
    return config;
}

// The doubled slash belongs to the expected text, since the tests compare paths as strings and do
// not normalise them.
std::string appJsonDir() {
    return QCoreApplication::applicationDirPath().toStdString() + "/jsontavo//";
}

// The first case needs two rounds: "($JSON_EPH_DIR)sun.json" becomes "($JSON_DIR)eph/sun.json",
// whose new prefix then becomes the application's folder. A path without a placeholder, the empty
// one included, comes back unchanged.
TEST(ConfigData, PathsResolveThroughTheirPlaceholders) {
    struct Case {
        std::string ephDir, path, expected;
    } cases[] = {
        {"($JSON_DIR)eph/", "($JSON_EPH_DIR)sun.json", appJsonDir() + "eph/sun.json"},
        {"($JSON_DIR)eph/", "data/x.json", "data/x.json"},
        {"e/", "($JSON_TAVO_DIR)f.json", "t/f.json"},
        {"e/", "($JSON_TRANSLATION_DIR)fr.json", "tr/fr.json"},
        {"e/", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFilesPath(c.path, folders(c.ephDir)), c.expected) << c.path;
}

TEST(ConfigData, PlaceholderNotAtTheStartIsRefusedWithTheList) {
    try {
        getFilesPath("x($JSON_DIR)", folders("e/"));
        // FAIL records the failure and returns from the test, so a call that does not throw cannot
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Placeholder of 'x($JSON_DIR)' is not the prefix of 'x($JSON_DIR)'. Possible "
                               "placeholder: [ [ '($JSON_DIR)', '($JSON_EPH_DIR)', '($JSON_TAVO_DIR)', "
                               "'($JSON_TRANSLATION_DIR)' ] ]");
    }
}

// In the second case the path grows at each turn: "($JSON_EPH_DIR)a", "($JSON_TAVO_DIR)x/a",
// "($JSON_EPH_DIR)y/x/a". Comparing whole paths would therefore never find a repeat; the
// placeholder is what comes back.
TEST(ConfigData, PlaceholdersThatLeadBackToThemselvesAreRefused) {
    // Directly, and through another folder.
    EXPECT_THROW(getFilesPath("($JSON_EPH_DIR)a", folders("($JSON_EPH_DIR)x/")), std::runtime_error);
    try {
        getFilesPath("($JSON_EPH_DIR)a", folders("($JSON_TAVO_DIR)x/", "($JSON_EPH_DIR)y/"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The closing quote right after "a" pins the path as the caller passed it; an intermediate
        // such as "($JSON_EPH_DIR)y/x/a" would not match.
        EXPECT_THAT(e.what(), HasSubstr("'($JSON_EPH_DIR)a'"));
    }
}

// The order is that of the std::map keys, not of the initialiser: "+L+" comes before "+N+"
// wherever each is written. The "no tag" case pairs with the next test: a value that holds its own
// tag is accepted as long as the tag does not occur in the text.
TEST(ConfigData, TagsAreReplacedInOrderAndEscapedInsideStrings) {
    struct Case {
        std::string text;
        std::map<std::string, std::string> tags;
        std::string expected;
    } cases[] = {
        {R"({"+10+": "+10+"})", {{"+10+", "Sun"}}, R"({"Sun": "Sun"})"},
        {R"({"a": +N+, "b": [+L+]})",
         {{"+L+", R"("x", "y")"}, {"+N+", "2.5"}},
         R"({"a": 2.5, "b": ["x", "y"]})"},
        // A quote or a backslash inside a string must not corrupt the document.
        {R"({"t": "+Q+"})", {{"+Q+", R"(say "hi" C:\x)"}}, R"({"t": "say \"hi\" C:\\x"})"},
        // A later tag inside a value is replaced in turn; an earlier one stays.
        {"+A+", {{"+A+", "+B+"}, {"+B+", "b"}}, "b"},
        {"+B+", {{"+A+", "a"}, {"+B+", "+A+"}}, "+A+"},
        // Quotes escaped inside a string and comments do not mislead the scan.
        {R"({"s": "a\"b", /* "x */ "v": +N+})", {{"+N+", R"("q")"}}, R"({"s": "a\"b", /* "x */ "v": "q"})"},
        {"no tag", {{"+A+", "+A+"}}, "no tag"},
        // Every occurrence, each escaped by where it stands; a tag in a comment is replaced as it is.
        {R"(["+Q+", +Q+, "x+Q+y" // +Q+
])",
         {{"+Q+", R"(a\b)"}},
         R"(["a\\b", a\b, "xa\\by" // a\b
])"},
        // A value that forms the tag again with the text after it is not replaced again.
        {"+A++", {{"+A+", "x+A"}}, "x+A+"},
    };
    // The reference is not const because replaceJsonTag rewrites the text in place.
    for (Case& c : cases) {
        replaceJsonTag(c.text, c.tags);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ConfigData, ATagWhoseValueHoldsItselfIsRefused) {
    std::string text = "x +A+ y";
    try {
        // Each replacement would bring the tag back: "x [+A+] y", then "x [[+A+]] y", and so on.
        replaceJsonTag(text, {{"+A+", "[+A+]"}});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("'+A+'"));
    }
}

// "Pos" leaves out translatecolumn and timetozero while "Rise" gives both, so one document covers
// both states of the optional fields. An absent key must leave the optional empty, which differs
// from an empty list or from false.
TEST(ConfigData, ReadsTheDocumentWithOptionalKeysAbsent) {
    std::istringstream json(R"({
        "jsonPath": {"tavo_dir": "a", "eph_dir": "b", "translation_dir": "c",
                     "translations": {"en": "c/en.json"}},
        "tree": [{"path": "Planets/#ID#", "id": [499, 599], "table": ["Pos"]}],
        "table": {"Pos": {"ephFile": "e", "libraryFile": "l", "tavoFile": "t", "displayedText": "Position",
                          "info": "i<br>j", "header": ["RA", "Dec"]},
                  "Rise": {"ephFile": "e", "libraryFile": "l", "tavoFile": "t", "displayedText": "R",
                           "info": "", "header": [], "translatecolumn": [2], "timetozero": true}},
        "icons": {"Planets": "tavo/planet.svg"}
    })");
    orvel::ConfigReader reader;
    json >> reader;
    ConfigData config;
    reader >> config;
    // Checked before the look-ups below, because operator[] adds a default entry for a missing key
    // and that entry would have no optional values either.
    ASSERT_EQ(config.table.size(), 2u);
    EXPECT_FALSE(config.table["Pos"].translatecolumn.has_value());
    EXPECT_FALSE(config.table["Pos"].timetozero.has_value());
    EXPECT_EQ(config.table["Rise"].translatecolumn, std::vector<int>{2});
    EXPECT_EQ(config.table["Rise"].timetozero, true);
    ASSERT_EQ(config.tree.size(), 1u);
    EXPECT_EQ(config.tree[0].id, (std::vector<int>{499, 599}));
    EXPECT_EQ(config.icons["Planets"], "tavo/planet.svg");
    EXPECT_EQ(config.jsonPath.translations["en"], "c/en.json");
    EXPECT_TRUE(config.translationTags.empty());
}

// Goes the whole way through text: configuration to writer, writer to stream, stream to a new
// reader, reader to a new configuration. Comparing with a second object shows that the values came
// from the text.
TEST(ConfigData, WrittenDocumentReadsBackTheSame) {
    ConfigData config = folders("e/");
    config.jsonPath.translations = {{"en", "en.json"}};
    ConfigEphemeris rise;
    rise.ephFile = "r";
    rise.header = {"Event"};
    rise.translatecolumn = std::vector<int>{2};
    rise.timetozero = true;
    // "Pos" is left at its defaults, so the writer also has to cope with empty optionals in such a
    // way that they read back as absent.
    config.table = {{"Rise", rise}, {"Pos", ConfigEphemeris{}}};
    config.tree = {{"Sun/#ID#", {10}, {"Rise", "Pos"}}};
    config.icons = {{"Sun", "tavo/sun.svg"}};
    config.translationTags = {{"+10+", "Sun"}};
    orvel::ConfigWriter writer;
    writer << config;
    std::ostringstream text;
    text << writer;
    std::istringstream in(text.str());
    orvel::ConfigReader reader;
    in >> reader;
    ConfigData back;
    reader >> back;
    EXPECT_EQ(back.jsonPath.eph_dir, "e/");
    EXPECT_EQ(back.jsonPath.translations, config.jsonPath.translations);
    // Uses at() so that a table lost on the way throws instead of being added as an empty entry.
    EXPECT_EQ(back.table.at("Rise").translatecolumn, rise.translatecolumn);
    EXPECT_EQ(back.table.at("Rise").timetozero, true);
    EXPECT_FALSE(back.table.at("Pos").timetozero.has_value());
    EXPECT_EQ(back.tree[0].table, (std::vector<std::string>{"Rise", "Pos"}));
    EXPECT_EQ(back.icons, config.icons);
    EXPECT_TRUE(back.translationTags.empty()); // not part of the document
}

// "Pos" holds ephFile alone, so several keys are absent. The expected message fixes the reading
// order as well: libraryFile must be asked for before tavoFile, displayedText and the rest.
TEST(ConfigData, MissingKeyInATableNamesTheKey) {
    std::istringstream json(R"({"jsonPath": {"tavo_dir": "", "eph_dir": "", "translation_dir": "",
        "translations": {}}, "tree": [], "table": {"Pos": {"ephFile": "e"}}, "icons": {}})");
    orvel::ConfigReader reader;
    json >> reader;
    ConfigData config;
    try {
        reader >> config;
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("ConfigReader::get(): missing key 'libraryFile'"));
    }
}

TEST(ConfigData, ExistenceCheckListsMissingTranslationsFirst) {
    // ORVEL_TEST_DIR is a string literal joined to "/" at compile time. It serves as both eph_dir
    // and tavo_dir, where main.cpp is taken to exist; translation_dir keeps its default "tr/".
    ConfigData config = folders(ORVEL_TEST_DIR "/", ORVEL_TEST_DIR "/");
    config.jsonPath.translations = {{"fr", "($JSON_TRANSLATION_DIR)missing-fr.json"},
                                    {"en", ORVEL_TEST_DIR "/main.cpp"}};
    ConfigEphemeris table;
    table.ephFile = "($JSON_EPH_DIR)missing-request.json";
    table.libraryFile = "($JSON_EPH_DIR)main.cpp";
    table.tavoFile = "($JSON_TAVO_DIR)main.cpp";
    config.table["Pos"] = table;
    try {
        throwAssertIsConfigJsonFilesExist(config);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message shows resolved paths, not placeholders:
        // "($JSON_TRANSLATION_DIR)missing-fr.json" is listed as "tr/missing-fr.json". The three
        // entries that name main.cpp must not appear.
        EXPECT_EQ(std::string(e.what()),
                  "These files, in tavoconfig.json, are invalid: [ 'tr/missing-fr.json', '" +
                      std::string(ORVEL_TEST_DIR) + "/missing-request.json' ]");
    }
    // Both missing files are taken out of the same configuration, which must then pass; this shows
    // that nothing else in it was refused.
    config.jsonPath.translations.erase("fr");
    config.table["Pos"].ephFile = "($JSON_EPH_DIR)main.cpp";
    EXPECT_NO_THROW(throwAssertIsConfigJsonFilesExist(config));
}

} // namespace
