#include "ResultRows.h"

ResultRows::ResultRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows)
        push_back(row);
}

ResultRows::ResultRows(const std::vector<Row>& rows) {
    for (const Row& row : rows)
        push_back(row);
}

void ResultRows::push_back(const Row& row) {
    for (const auto& [name, text] : row)
        addCell(name, text);
    endRow();
}

void ResultRows::addCell(std::string_view name, std::string_view text) {
    auto found = nameIndex_.find(name);
    if (found == nameIndex_.end()) {
        found = nameIndex_.emplace(std::string(name), static_cast<std::uint32_t>(names_.size())).first;
        names_.emplace_back(name);
    }
    for (std::size_t cell = rowBegin(rowEnds_.size()); cell < cells_.size(); ++cell)
        if (cells_[cell].name == found->second)
            return;
    texts_.append(text);
    cells_.push_back({found->second, texts_.size()});
}

void ResultRows::endRow() {
    rowEnds_.push_back(cells_.size());
}

void ResultRows::clear() {
    *this = ResultRows();
}

ResultRows::Row ResultRows::operator[](std::size_t row) const {
    Row map;
    for (std::size_t cell = rowBegin(row); cell < rowEnds_.at(row); ++cell)
        map.emplace(names_[cells_[cell].name],
                    texts_.substr(cellBegin(cell), cells_[cell].end - cellBegin(cell)));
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
    const auto found = nameIndex_.find(name);
    return found == nameIndex_.end() ? -1 : static_cast<int>(found->second);
}

const char* ResultRows::find(std::size_t row, int name, std::size_t& length) const {
    for (std::size_t cell = rowBegin(row); cell < rowEnds_.at(row); ++cell) {
        if (static_cast<int>(cells_[cell].name) == name) {
            length = cells_[cell].end - cellBegin(cell);
            return texts_.data() + cellBegin(cell);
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
    std::string texts;
    texts.reserve(texts_.size());
    std::vector<Cell> cells = cells_;
    for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
        const std::size_t begin = cellBegin(cell);
        if (static_cast<int>(cells_[cell].name) == index)
            texts += replace(texts_.substr(begin, cells_[cell].end - begin));
        else
            texts.append(texts_, begin, cells_[cell].end - begin);
        cells[cell].end = texts.size();
    }
    texts_ = std::move(texts);
    cells_ = std::move(cells);
}
