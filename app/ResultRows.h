// The rows of a computed table, each from column name to cell text, kept
// compactly: every cell text once in one buffer and every column name once,
// so that half a million rows cost little more than their texts instead of
// one map per row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ResultRows {
public:
    using Row = std::map<std::string, std::string>;

    ResultRows() = default;
    ResultRows(std::initializer_list<Row> rows);
    explicit ResultRows(const std::vector<Row>& rows);

    // Appends a row.
    void push_back(const Row& row);
    // Builds a row cell by cell: addCell for each, then endRow. A name given
    // twice in one row keeps its first text, as a map would.
    void addCell(std::string_view name, std::string_view text);
    void endRow();

    std::size_t size() const { return rowEnds_.size(); }
    bool empty() const { return rowEnds_.empty(); }
    void clear();
    // The bytes of all the cell texts.
    std::size_t textSize() const { return texts_.size(); }

    // A copy of the row as a map.
    Row operator[](std::size_t row) const;
    std::vector<Row> maps() const;

    // The number of a column name, for find; -1 for a name no row has.
    int nameIndex(const std::string& name) const;
    // The text of the row's cell of that name number; nullptr when the row has none.
    const char* find(std::size_t row, int name, std::size_t& length) const;

    // Every cell of that name takes the text `replace` gives for its text.
    // When `replace` throws, the rows are left as they were.
    void replaceCells(const std::string& name, const std::function<std::string(const std::string&)>& replace);

private:
    struct Cell {
        std::uint32_t name; // index in names_
        std::size_t end;    // end of the text in texts_
    };
    std::size_t cellBegin(std::size_t cell) const { return cell == 0 ? 0 : cells_[cell - 1].end; }
    std::size_t rowBegin(std::size_t row) const { return row == 0 ? 0 : rowEnds_[row - 1]; }

    std::vector<std::string> names_;
    std::map<std::string, std::uint32_t, std::less<>> nameIndex_;
    std::string texts_;
    std::vector<Cell> cells_;
    std::vector<std::size_t> rowEnds_; // end of every row in cells_
};
