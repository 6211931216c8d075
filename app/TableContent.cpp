#include "TableContent.h"

#include <QFileInfo>
#include <QTableWidget>
#include <algorithm>
#include <vector>

TableContent::FormatType TableContent::getFormatType(const QString& fileName) {
    const int dot = fileName.lastIndexOf('.');
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    if (suffix == "txt")
        return TxtFormat;
    if (suffix == "csv")
        return CsvFormat;
    return UnsupportedFormat;
}

QString TableContent::toString(FormatType format, const QTableWidget* grid) {
    switch (format) {
    case TxtFormat:
        return toTxt(grid);
    case CsvFormat:
        return toCsv(grid);
    default:
        return QString();
    }
}

QString TableContent::toString(FormatType format, const DetailList& details) {
    switch (format) {
    case TxtFormat:
        return toTxt(details);
    case CsvFormat:
        return toCsv(details);
    default:
        return QString();
    }
}

static QString headerText(const QTableWidget* grid, int column) {
    const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

static QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

QString TableContent::toTxt(const QTableWidget* grid) {
    const int columns = grid->columnCount();
    std::vector<int> widths(columns, 0);
    for (int c = 0; c < columns; ++c) {
        widths[c] = headerText(grid, c).length();
        for (int r = 0; r < grid->rowCount(); ++r)
            widths[c] = std::max(widths[c], cellText(grid, r, c).length());
    }
    QString text;
    for (int c = 0; c < columns; ++c)
        text += headerText(grid, c).rightJustified(widths[c], ' ') + "   ";
    text += "\n";
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            text += cellText(grid, r, c).rightJustified(widths[c], ' ') + "   ";
        text += "\n";
    }
    return text;
}

QString TableContent::toTxt(const DetailList& details) {
    QString text;
    for (const auto& [label, value] : details)
        text += QString("%1: %2").arg(label, QString(value).replace("<br>", "\n")) + "\n";
    return text;
}

static QString csvCell(QString text) {
    return "\"" + text.replace("\"", "\"\"") + "\",";
}

QString TableContent::toCsv(const QTableWidget* grid) {
    QString text;
    for (int c = 0; c < grid->columnCount(); ++c)
        text += csvCell(headerText(grid, c));
    text += "\n";
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c)
            text += csvCell(cellText(grid, r, c));
        text += "\n";
    }
    return text;
}

QString TableContent::toCsv(const DetailList&) {
    return QString();
}
