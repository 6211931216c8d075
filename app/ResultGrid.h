// The read-only grid of a results page over its ResultTableModel. Sizing a
// column to its contents looks at the column's longest cell only, which the
// model knows, instead of measuring every row of a table that may hold half
// a million; every row has the height of one line of the cells' font.
#pragma once

#include <QTableView>

class ResultTableModel;

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The width of the column's longest cell as the delegate draws it.
    int sizeHintForColumn(int column) const override;

    // Gives every row the height of the tallest of the columns' longest cells.
    void fitRowHeight();

    // The height that shows the header and `rows` rows of that height, with
    // room for the horizontal scroll bar of a table wider than the grid.
    int heightForRows(int rows) const;

private:
    int cellSizeHint(int column, bool width) const;

    const ResultTableModel* cells_ = nullptr;
};
