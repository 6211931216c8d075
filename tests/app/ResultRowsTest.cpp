// The compact rows of a computed table read back as the maps they were made
// from: rows of different members, a name given twice in a row, missing
// cells, cell replacement that fails without leaving half a change, long
// texts and rows over many blocks, and copies that share their rows.
#include "ResultRows.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Row = ResultRows::Row;

std::string cell(const ResultRows& rows, std::size_t row, const std::string& name) {
    std::size_t length = 0;
    const char* text = rows.find(row, rows.nameIndex(name), length);
    return text ? std::string(text, length) : "<none>";
}

TEST(ResultRows, ReadBackAsTheirMaps) {
    const std::vector<std::vector<Row>> cases = {
        {},
        {{}},
        {{{"Date-1", "2027-01-01T00:00:00.00 "}, {"Type-2", "NewMoon"}}, {{"Date-1", "x"}, {"Type-2", ""}}},
        // Rows of different members, texts with zero bytes and UTF-8.
        {{{"A", std::string("a\0b", 3)}}, {{"B", "°"}, {"C", ""}}, {}, {{"A", "z"}, {"C", "c"}}},
    };
    for (const auto& maps : cases) {
        const ResultRows rows(maps);
        EXPECT_EQ(rows.size(), maps.size());
        EXPECT_EQ(rows.empty(), maps.empty());
        EXPECT_EQ(rows.maps(), maps);
        for (std::size_t r = 0; r < maps.size(); ++r)
            EXPECT_EQ(rows[r], maps[r]);
    }
}

TEST(ResultRows, CellsByName) {
    ResultRows rows{{{"A", "1"}, {"B", "2"}}, {{"B", "3"}}};
    rows.addCell("A", "first");
    rows.addCell("A", "second"); // as a map: the first text stays
    rows.endRow();
    EXPECT_EQ(cell(rows, 0, "A"), "1");
    EXPECT_EQ(cell(rows, 0, "B"), "2");
    EXPECT_EQ(cell(rows, 1, "A"), "<none>");
    EXPECT_EQ(cell(rows, 1, "B"), "3");
    EXPECT_EQ(cell(rows, 2, "A"), "first");
    EXPECT_EQ(rows[2], (Row{{"A", "first"}}));
    EXPECT_EQ(rows.nameIndex("Z"), -1);
    EXPECT_EQ(cell(rows, 0, "Z"), "<none>");
    EXPECT_THROW(rows[3], std::out_of_range);
    rows.clear();
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(rows.nameIndex("A"), -1);
}

TEST(ResultRows, ReplaceCellsOfOneNameOrNone) {
    const std::vector<Row> maps = {{{"Date-1", "d1"}, {"Type-2", "NewMoon"}},
                                   {{"Date-1", "d2"}},
                                   {{"Date-1", "d3"}, {"Type-2", "FullMoon"}}};
    ResultRows rows(maps);
    rows.replaceCells("Type-2", [](const std::string& text) { return "<" + text + " translated>"; });
    EXPECT_EQ(rows.maps(), (std::vector<Row>{{{"Date-1", "d1"}, {"Type-2", "<NewMoon translated>"}},
                                             {{"Date-1", "d2"}},
                                             {{"Date-1", "d3"}, {"Type-2", "<FullMoon translated>"}}}));
    rows.replaceCells("Unknown", [](const std::string&) -> std::string { throw std::logic_error("called"); });

    // A failure on the last cell leaves every cell as it was.
    ResultRows failing(maps);
    EXPECT_THROW(failing.replaceCells("Type-2",
                                      [](const std::string& text) {
                                          if (text == "FullMoon")
                                              throw std::out_of_range("no translation");
                                          return std::string("changed");
                                      }),
                 std::out_of_range);
    EXPECT_EQ(failing.maps(), maps);
}

TEST(ResultRows, LongTextsAndRowsOverManyBlocks) {
    // Cell lengths of one, two and three bytes of length, rows over several
    // blocks of a megabyte, and a row larger than a block.
    std::vector<Row> maps;
    for (int i = 0; i < 30000; ++i)
        maps.push_back({{"Date-1", std::string(static_cast<std::size_t>(i % 300), 'a' + i % 26)},
                        {"Long-2", std::string(i % 1000 == 7 ? 20000 : 40, 'x')}});
    maps.push_back({{"Date-1", std::string(3u << 20, 'z')}, {"Long-2", "after"}});
    maps.push_back({{"Date-1", "last"}});
    const ResultRows rows(maps);
    ASSERT_EQ(rows.size(), maps.size());
    for (std::size_t r = 0; r < maps.size(); ++r)
        ASSERT_EQ(rows[r], maps[r]) << "row " << r;
    EXPECT_EQ(cell(rows, maps.size() - 2, "Long-2"), "after");
    EXPECT_EQ(cell(rows, maps.size() - 1, "Long-2"), "<none>");
}

TEST(ResultRows, CopiesAreIndependentValues) {
    const std::vector<Row> maps = {{{"Date-1", "d1"}, {"Type-2", "NewMoon"}}};
    ResultRows rows(maps);
    ResultRows copy = rows;
    copy.push_back({{"Date-1", "d2"}});
    copy.replaceCells("Type-2", [](const std::string&) { return std::string("changed"); });
    ResultRows cleared = rows;
    cleared.clear();
    EXPECT_EQ(rows.maps(), maps);
    EXPECT_EQ(copy.maps(), (std::vector<Row>{{{"Date-1", "d1"}, {"Type-2", "changed"}}, {{"Date-1", "d2"}}}));
    EXPECT_TRUE(cleared.empty());
    ResultRows moved = std::move(copy);
    EXPECT_EQ(moved.size(), 2u);
}

} // namespace
