// The table tree built from a small configuration: categories and their
// counts, numeric and alphabetic ordering, body and table items, selection,
// and the unknown-table error.
#include "EphemerideTree.h"

#include "orvel/config/ConfigReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A missing key throws out of this helper, so a broken document fails the test that uses it.
ConfigData readConfig(const std::string& text) {
    std::istringstream json(text);
    orvel::ConfigReader reader;
    json >> reader;
    ConfigData config;
    reader >> config;
    return config;
}

// Each tree entry covers one case: ids out of order, a nested category, a category whose name is a
// number, a category with no table, a path without #ID#, stray slashes and an empty path.
ConfigData smallConfig() {
    ConfigData config = readConfig(R"({
      "jsonPath": {"tavo_dir": "", "eph_dir": "", "translation_dir": "", "translations": {}},
      "tree": [
        {"path": "Planets/#ID#", "id": [599, 499], "table": ["Pos", "Mag"]},
        {"path": "Planets/Satellites/#ID#", "id": [501], "table": ["Pos"]},
        {"path": "Planets/599/#ID#", "id": [], "table": ["Pos"]},
        {"path": "Planets/Zeta/Empty", "id": [], "table": []},
        {"path": "Stars", "id": [], "table": ["Mag"]},
        {"path": "/Calendar/", "id": [], "table": ["Pos"]},
        {"path": "", "id": [1], "table": ["Pos"]}
      ],
      "table": {"Pos": {"ephFile": "", "libraryFile": "", "tavoFile": "", "displayedText": "Position",
                        "info": "", "header": []},
                "Mag": {"ephFile": "", "libraryFile": "", "tavoFile": "", "displayedText": "Magnitude",
                        "info": "", "header": []}},
      "icons": {"Planets": "tavo/planet.svg", "Stars": "intf/star.svg"}
    })");
    // The tags are set by hand because the document does not carry them. Stars and Satellites have
    // none and are shown under their own names.
    config.translationTags = {
        {"+499+", "Mars"}, {"+599+", "Jupiter"}, {"+501+", "Io"}, {"+Planets+", "Planètes"}};
    return config;
}

// Gives the direct children only, in the order of the tree, so comparing the lists also checks the
// sorting.
QStringList childTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// In the labels, square brackets count tables and round ones count child items: "Mars [2]" has Pos
// and Mag, while "Satellites (1)" holds the single body 501.
TEST(EphemerideTree, BuildsCategoriesBodiesAndTablesInOrder) {
    EphemerideTree tree(smallConfig());
    EXPECT_TRUE(tree.isHeaderHidden());
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::ExtendedSelection);
    // First level alphabetical; the empty path adds nothing; "/Calendar/" is one component.
    EXPECT_EQ(childTexts(tree.invisibleRootItem()),
              (QStringList{"Calendar [1]", "Planètes (5)", "Stars [1]"}));
    // Categories are keyed by the untranslated path under "root", so the item shown as "Planètes"
    // is found as "root/Planets".
    const QTreeWidgetItem* planets = tree.categories().at("root/Planets");
    // Two bodies + Satellites + 599 + Zeta; the category 599 takes the name of
    // the tag +599+ and sorts by its number against the bodies.
    const QStringList planetChildren = childTexts(planets);
    ASSERT_EQ(planetChildren.size(), 5);
    EXPECT_EQ(planetChildren[0], "Mars [2]");
    // Body 599 and category 599 share both name and number; the body must come directly before the
    // category.
    EXPECT_EQ(planetChildren.indexOf("Jupiter (0)"), planetChildren.indexOf("Jupiter [2]") + 1);
    EXPECT_TRUE(planetChildren.contains("Satellites (1)"));
    EXPECT_TRUE(planetChildren.contains("Zeta (1)"));
    EXPECT_EQ(childTexts(tree.categories().at("root/Planets/Zeta")), QStringList{"Empty [0]"});
    const QTreeWidgetItem* mars = planets->child(0);
    // Tables are sorted by displayed text, not in configuration order, which is Pos and then Mag.
    EXPECT_EQ(childTexts(mars), (QStringList{"Magnitude", "Position"}));
    const auto data = mars->child(1)->data(0, Qt::UserRole).value<EphemerideTreeItemData>();
    EXPECT_EQ(data.id, 499);
    EXPECT_EQ(data.path, "root/Planets/499");
    EXPECT_EQ(data.table, "Pos");
    const QTreeWidgetItem* stars = tree.invisibleRootItem()->child(2);
    // For a table placed directly under a path without #ID#, the stored path stops at the parent:
    // "root", not "root/Stars". For a body it includes the id, as in "root/Planets/499".
    EXPECT_EQ(stars->child(0)->data(0, Qt::UserRole).value<EphemerideTreeItemData>().path, "root");
}

TEST(EphemerideTree, NumberedSiblingsSortByIdAndOthersByText) {
    ConfigData config = smallConfig();
    // "1000" has no tag, so it keeps its number as text and must still sort as a number. The
    // trailing "x" takes the table, which leaves 1000 and Abc as categories with one child each.
    config.tree = {{"Planets/#ID#", {599, 499}, {"Pos"}},
                   {"Planets/1000/x", {}, {"Pos"}},
                   {"Planets/Abc/x", {}, {"Pos"}}};
    EphemerideTree tree(config);
    const QStringList children = childTexts(tree.categories().at("root/Planets"));
    // 499 < 599 < 1000 numerically ("1000 (1)" would sort first by text); Abc by text.
    const int mars = children.indexOf("Mars [1]"), jupiter = children.indexOf("Jupiter [1]"),
              thousand = children.indexOf("1000 (1)");
    EXPECT_LT(mars, jupiter);
    EXPECT_LT(jupiter, thousand);
    EXPECT_TRUE(children.contains("Abc (1)"));
}

// Selecting a body stands for all its tables. Mars gives Mag and Pos, and its second child,
// selected as well, gives Pos again: three entries, with the duplicate kept.
TEST(EphemerideTree, SelectionYieldsTablesWithDuplicatesAndNothingForCategories) {
    EphemerideTree tree(smallConfig());
    QTreeWidgetItem* planets = tree.categories().at("root/Planets");
    planets->setSelected(true);
    EXPECT_TRUE(tree.getSelectedEphemerides().isEmpty());
    // Selections made through setSelected add up, so the category is cleared before the next case.
    planets->setSelected(false);
    QTreeWidgetItem* mars = planets->child(0);
    mars->setSelected(true);
    mars->child(1)->setSelected(true);
    const auto selected = tree.getSelectedEphemerides();
    ASSERT_EQ(selected.size(), 3);
    EXPECT_EQ(selected[0].table, "Mag");
    EXPECT_EQ(selected[1].table, "Pos");
    EXPECT_EQ(selected[2].table, "Pos");
    tree.clearSelection();
    // This item is "Empty [0]", the end of a path without any table, so it yields nothing although
    // it is a leaf.
    tree.categories().at("root/Planets/Zeta")->child(0)->setSelected(true);
    EXPECT_TRUE(tree.getSelectedEphemerides().isEmpty());
}

// Body 10 has no translation either, yet the error is about the table: tables must be checked
// before the name is looked up, or std::out_of_range would escape the handler below. The possible
// values come in key order, Mag before Pos, not in document order.
TEST(EphemerideTree, UnknownTableKeyStopsTheConstructionListingEveryKey) {
    ConfigData config = smallConfig();
    config.tree.push_back({"Sun/#ID#", {10}, {"Pos", "Nope"}});
    try {
        EphemerideTree tree(config);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "\nIn the Json key 'tree', the table 'Nope' is invalid. (path:Sun/#ID#).\n"
                               "Possible value: [ 'Mag', 'Pos' ]");
    }
}

// The table is valid here, so the construction gets as far as the missing tag "+10+". Bodies are
// stricter than categories, which fall back to their own text.
TEST(EphemerideTree, BodyWithoutTranslationIsAnOutOfRangeError) {
    ConfigData config = smallConfig();
    config.tree.push_back({"Sun/#ID#", {10}, {"Pos"}});
    EXPECT_THROW(EphemerideTree tree(config), std::out_of_range);
}

} // namespace
