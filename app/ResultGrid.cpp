/*
 * Sizes the table from one cell of each column: the model finds the longest, the delegate measures
 * it, and the column widths and the shared row height follow. heightForRows multiplies that row
 * height, so fitRowHeight must run first. Under another kind of model, column sizing falls back to
 * the view's own.
 */
#include "ResultGrid.h"

#include "ResultTableModel.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent) {}

void ResultGrid::setModel(QAbstractItemModel* model) {
    cells_ = qobject_cast<const ResultTableModel*>(model);
    QTableView::setModel(model);
}

int ResultGrid::cellSizeHint(int column, bool width) const {
    const int row = cells_->longestCellRow(column);
    if (row < 0)
        return -1;
    // A style sheet's font must be in force before the delegate measures with it.
    ensurePolished();
    const QModelIndex index = cells_->index(row, column);
    const QSize hint = itemDelegate(index)->sizeHint(viewOptions(), index);
    // Like the view's own measure: one pixel more for the grid line.
    return (width ? hint.width() : hint.height()) + (showGrid() ? 1 : 0);
}

int ResultGrid::sizeHintForColumn(int column) const {
    if (!cells_)
        return QTableView::sizeHintForColumn(column);
    return cellSizeHint(column, true);
}

void ResultGrid::fitRowHeight() {
    if (!cells_)
        return;
    int height = -1;
    for (int c = 0; c < cells_->columnCount(); ++c)
        height = std::max(height, cellSizeHint(c, false));
    // With no cell in any column, height is still -1 and the default row height stays.
    if (height > 0)
        verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

int ResultGrid::heightForRows(int rows) const {
    return horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() +
           horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
}
