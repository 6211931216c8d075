// The cells of one results page as a read-only table model over the rows of
// its record, shared rather than copied, so that a table of millions of rows
// is held once; the texts for display are made when asked. The model also
// knows, per column, its longest text, which sizes the columns and pads the
// text forms without looking at every row again.
#pragma once

#include "ResultRows.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <string>
#include <vector>

class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultTableModel(QObject* parent = nullptr);

    // The column titles; the rows are emptied.
    void setHeaders(const QStringList& headers);
    // One model row per row of `rows`, the cell of column j its text for names[j]
    // (UTF-8). A row without one of the names: std::out_of_range, the model
    // unchanged.
    void setRows(const std::vector<std::string>& names, const ResultRows& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The text, centred, in black on the row's background (white for even
    // rows, light blue for odd ones), in the system's fixed-width font.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Enabled and selectable, never editable.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString text(int row, int column) const;
    QString headerText(int column) const;
    // The length in UTF-16 units of the column's longest cell text (0 without rows).
    int longestCellLength(int column) const;
    // A row whose cell of that column is the longest; -1 without rows.
    int longestCellRow(int column) const;

private:
    QStringList headers_;
    int rows_ = 0;
    ResultRows cells_;
    std::vector<int> names_; // the name number in cells_ of every column
    std::vector<int> longestLength_;
    std::vector<int> longestRow_;
    QFont font_;
};
