/*
 * Packs rows into byte records and decodes them on demand. addCell gathers one row's names,
 * lengths and texts in Data; endRow joins them into a record at the end of the last block and
 * empties them, so a row counts only once endRow has run. Readers find a row's block and layout
 * through record and cut out a cell through text. Before addCell and endRow write, changed
 * separates the rows from other copies.
 */
#include "ResultRows.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// The size of the blocks that hold the rows' records; a larger record has a block of its own.
constexpr std::size_t kBlockSize = std::size_t(1) << 20;

// Numbers in a record as 7 bits a byte, the high bit set on all bytes but
// the last: a layout number or a cell's length takes one byte for most rows.
void appendNumber(std::string& to, std::size_t value) {
    // 300 becomes the bytes 0xAC 0x02: its low seven bits, 0x2C, with the high bit set, then 300
    // >> 7 = 2.
    for (; value >= 0x80; value >>= 7)
        to += static_cast<char>(0x80 | (value & 0x7F));
    to += static_cast<char>(value);
}

// Leaves the pointer just behind the number, so repeated calls read neighbouring numbers. The
// lowest seven bits come first, hence the growing shift.
std::size_t readNumber(const char*& at) {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

} // namespace

struct ResultRows::Data {
    std::vector<std::string> names;
    std::map<std::string, std::uint32_t, std::less<>> nameIndex;
    // A layout is the sequence of a row's name numbers, which are places in names. Its own number
    // is its place here; layoutIndex leads back from the sequence to the number.
    std::vector<std::vector<std::uint32_t>> layouts;
    std::map<std::vector<std::uint32_t>, std::uint32_t> layoutIndex;
    std::vector<std::string> blocks;
    std::vector<std::size_t> blockFirstRow; // the number of the first row of every block
    std::vector<std::uint32_t> rowOffsets;  // where every row's record begins in its block
    std::size_t textSize = 0;

    // The row being built by addCell.
    std::vector<std::uint32_t> newNames;
    std::vector<std::size_t> newLengths;
    std::string newTexts;
};

ResultRows::ResultRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows)
        push_back(row);
}

ResultRows::ResultRows(const std::vector<Row>& rows) {
    for (const Row& row : rows)
        push_back(row);
}

// An object never filled, or cleared, has no Data; one shared empty Data spares the readers a null
// check.
const ResultRows::Data& ResultRows::data() const {
    static const Data none;
    return data_ ? *data_ : none;
}

// Copy on write: while another object shares the Data, this one first takes a full copy, a row
// under construction included.
ResultRows::Data& ResultRows::changed() {
    if (!data_)
        data_ = std::make_shared<Data>();
    else if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);
    return *data_;
}

void ResultRows::push_back(const Row& row) {
    for (const auto& [name, text] : row)
        addCell(name, text);
    endRow();
}

void ResultRows::addCell(std::string_view name, std::string_view text) {
    Data& data = changed();
    auto found = data.nameIndex.find(name);
    if (found == data.nameIndex.end()) {
        found =
            data.nameIndex.emplace(std::string(name), static_cast<std::uint32_t>(data.names.size())).first;
        data.names.emplace_back(name);
    }
    for (std::uint32_t given : data.newNames)
        if (given == found->second)
            return;
    data.newNames.push_back(found->second);
    data.newLengths.push_back(text.size());
    data.newTexts.append(text);
}

void ResultRows::endRow() {
    Data& data = changed();
    // The order of the names counts: rows built as a, b and as b, a get two layouts.
    auto layout = data.layoutIndex.find(data.newNames);
    if (layout == data.layoutIndex.end()) {
        layout =
            data.layoutIndex.emplace(data.newNames, static_cast<std::uint32_t>(data.layouts.size())).first;
        data.layouts.push_back(data.newNames);
    }
    std::string record;
    appendNumber(record, layout->second);
    for (std::size_t length : data.newLengths)
        appendNumber(record, length);
    const std::size_t size = record.size() + data.newTexts.size();
    // A record never spans two blocks, and one is added to a started block only while the total
    // stays within kBlockSize, so the offsets fit 32 bits. A larger record starts its own block,
    // and the record after it starts another.
    if (data.blocks.empty() || data.blocks.back().size() + size > kBlockSize) {
        data.blocks.emplace_back();
        data.blocks.back().reserve(std::max(kBlockSize, size));
        data.blockFirstRow.push_back(data.rowOffsets.size());
    }
    std::string& block = data.blocks.back();
    data.rowOffsets.push_back(static_cast<std::uint32_t>(block.size()));
    block += record;
    block += data.newTexts;
    data.textSize += data.newTexts.size();
    data.newNames.clear();
    data.newLengths.clear();
    data.newTexts.clear();
}

std::size_t ResultRows::size() const {
    return data().rowOffsets.size();
}

void ResultRows::clear() {
    data_.reset();
}

std::size_t ResultRows::textSize() const {
    return data().textSize;
}

ResultRows::Record ResultRows::record(std::size_t row) const {
    const Data& data = this->data();
    const std::uint32_t offset = data.rowOffsets.at(row);
    // The row's block is the last one whose first row is not past it. With first rows 0, 400 and
    // 900, row 400 makes upper_bound stop at 900, and one step back gives block 1; row 399 gives
    // block 0.
    const auto block = std::upper_bound(data.blockFirstRow.begin(), data.blockFirstRow.end(), row) - 1 -
                       data.blockFirstRow.begin();
    const char* at = data.blocks[static_cast<std::size_t>(block)].data() + offset;
    const std::vector<std::uint32_t>& names = data.layouts[readNumber(at)];
    const char* lengths = at;
    for (std::size_t cell = 0; cell < names.size(); ++cell)
        readNumber(at);
    return {&names, lengths, at};
}

std::string_view ResultRows::text(const Record& record, std::size_t cell) const {
    const char* at = record.lengths;
    std::size_t begin = 0;
    for (std::size_t before = 0; before < cell; ++before)
        begin += readNumber(at);
    return std::string_view(record.texts + begin, readNumber(at));
}

ResultRows::Row ResultRows::operator[](std::size_t row) const {
    const Record cells = record(row);
    Row map;
    for (std::size_t cell = 0; cell < cells.names->size(); ++cell)
        map.emplace(data().names[(*cells.names)[cell]], text(cells, cell));
    return map;
}

std::vector<ResultRows::Row> ResultRows::maps() const {
    std::vector<Row> rows;
    rows.reserve(size());
    for (std::size_t row = 0; row < size(); ++row)
        rows.push_back((*this)[row]);
    return rows;
}

int ResultRows::nameIndex(const std::string& name) const {
    const auto found = data().nameIndex.find(name);
    return found == data().nameIndex.end() ? -1 : static_cast<int>(found->second);
}

// The pointer leads into the block, so the text must be read by its length, not up to a zero byte,
// and before the rows change. An empty cell gives length 0 and a pointer that is not null; when
// nullptr is returned, length keeps its old value.
const char* ResultRows::find(std::size_t row, int name, std::size_t& length) const {
    const Record cells = record(row);
    for (std::size_t cell = 0; cell < cells.names->size(); ++cell) {
        if (static_cast<int>((*cells.names)[cell]) == name) {
            const std::string_view found = text(cells, cell);
            length = found.size();
            return found.data();
        }
    }
    return nullptr;
}

void ResultRows::replaceCells(const std::string& name,
                              const std::function<std::string(const std::string&)>& replace) {
    const int index = nameIndex(name);
    if (index < 0)
        return;
    // Built aside: a failure leaves the rows as they were.
    ResultRows replaced;
    // Records lie without gaps, so a text of another length cannot be put in place: every row is
    // encoded anew.
    for (std::size_t row = 0; row < size(); ++row) {
        const Record cells = record(row);
        for (std::size_t cell = 0; cell < cells.names->size(); ++cell) {
            const std::uint32_t cellName = (*cells.names)[cell];
            const std::string_view cellText = text(cells, cell);
            if (static_cast<int>(cellName) == index)
                replaced.addCell(data().names[cellName], replace(std::string(cellText)));
            else
                replaced.addCell(data().names[cellName], cellText);
        }
        replaced.endRow();
    }
    *this = std::move(replaced);
}
