/*
 * Serves a flat table to Qt views from rows whose cells are looked up by name number. Titles come
 * first through setHeaders, which empties the rows; setRows then scans every cell once and
 * replaces rows, name numbers and longest-text records together. After that, data() and text()
 * only find a cell and decode it. The column count follows the titles while cell lookup follows
 * the names, so both lists need the same length and order.
 */
#include "ResultTableModel.h"

#include <QBrush>
#include <QColor>
#include <QFontDatabase>
#include <stdexcept>
#include <string>

ResultTableModel::ResultTableModel(QObject* parent)
    : QAbstractTableModel(parent), font_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {}

void ResultTableModel::setHeaders(const QStringList& headers) {
    beginResetModel();
    headers_ = headers;
    rows_ = 0;
    cells_.clear();
    names_.clear();
    longestLength_.assign(headers.size(), 0);
    longestRow_.assign(headers.size(), -1);
    endResetModel();
}

namespace {

// The length in UTF-16 units of a UTF-8 text, as QString::fromUtf8 makes it.
int utf16Length(const char* text, std::size_t size) {
    // Pure ASCII has one UTF-16 unit per byte, so its size is returned without building a QString.
    // One byte from 0x80 up forces decoding: "été" is 5 bytes but 3 units.
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return QString::fromUtf8(text, static_cast<int>(size)).size();
    return static_cast<int>(size);
}

} // namespace

void ResultTableModel::setRows(const std::vector<std::string>& names, const ResultRows& rows) {
    // Checked aside first: a missing cell leaves the model as it was.
    std::vector<int> columns;
    for (const std::string& name : names)
        columns.push_back(rows.nameIndex(name));
    std::vector<int> longestLength(names.size(), 0);
    // Row 0 is the starting answer, so a column of empty cells reports row 0 with length 0.
    std::vector<int> longestRow(names.size(), rows.empty() ? -1 : 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < names.size(); ++c) {
            std::size_t size = 0;
            const char* cell = rows.find(r, columns[c], size);
            if (!cell)
                throw std::out_of_range("The row " + std::to_string(r) + " has no cell '" + names[c] + "'");
            const int length = utf16Length(cell, size);
            // The strict comparison keeps the first of equally long cells: lengths 3, 5, 5 give
            // length 5 at row 1.
            if (length > longestLength[c]) {
                longestLength[c] = length;
                longestRow[c] = static_cast<int>(r);
            }
        }
    }
    // The exception for a missing cell comes before the reset begins, so it cannot leave views
    // waiting for its end. The numbers in names_ belong to these rows and must change together
    // with cells_.
    beginResetModel();
    rows_ = static_cast<int>(rows.size());
    cells_ = rows;
    names_ = std::move(columns);
    longestLength_ = std::move(longestLength);
    longestRow_ = std::move(longestRow);
    endResetModel();
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children; a valid parent must give 0, or views would see a table nested under
    // each cell.
    return parent.isValid() ? 0 : rows_;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : headers_.size();
}

QString ResultTableModel::text(int row, int column) const {
    // Between setHeaders and setRows the columns exist but names_ is empty, so this check also
    // guards the index into it.
    if (row < 0 || row >= rows_ || column < 0 || static_cast<std::size_t>(column) >= names_.size())
        return QString();
    std::size_t size = 0;
    const char* cell = cells_.find(static_cast<std::size_t>(row), names_[column], size);
    return QString::fromUtf8(cell, static_cast<int>(size));
}

QString ResultTableModel::headerText(int column) const {
    return headers_.value(column);
}

int ResultTableModel::longestCellLength(int column) const {
    // A column out of range throws std::out_of_range here, whereas text() and headerText() return
    // an empty string.
    return longestLength_.at(column);
}

int ResultTableModel::longestCellRow(int column) const {
    return longestRow_.at(column);
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    case Qt::BackgroundRole:
        return QBrush(index.row() % 2 ? QColor(227, 239, 254) : QColor(255, 255, 255));
    case Qt::FontRole:
        return font_;
    default:
        return QVariant();
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers_.value(section);
    // The base class numbers the rows from 1 in the vertical header.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
