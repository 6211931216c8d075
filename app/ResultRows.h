// The rows of a computed table, each from column name to cell text, kept
// compactly: every column name once, every sequence of names that a row has
// once, and a row as the number of its sequence, its cells' lengths (a byte
// each for most) and its texts, in blocks of a megabyte, so that millions of
// rows cost little more than their texts and the texts are never copied as
// they grow. Copies share the rows until one of them is changed, so that a
// results page holds the rows of its record without a second copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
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

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();
    // The bytes of all the cell texts.
    std::size_t textSize() const;

    // A copy of the row as a map; std::out_of_range past the last row.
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
    struct Data;
    // A row's record: its layout number, the length of every cell's text,
    // then the texts.
    struct Record {
        const std::vector<std::uint32_t>* names; // the name numbers of its cells, in order
        const char* lengths;
        const char* texts;
    };
    const Data& data() const;
    Data& changed();
    Record record(std::size_t row) const;
    std::string_view text(const Record& record, std::size_t cell) const;

    std::shared_ptr<Data> data_;
};
