#include "TableContent.h"

#include "ResultTableModel.h"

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

QString TableContent::toString(FormatType format, const ResultTableModel& cells) {
    switch (format) {
    case TxtFormat:
        return toTxt(cells);
    case CsvFormat:
        return toCsv(cells);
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

QString TableContent::toTxt(const ResultTableModel& cells) {
    const int columns = cells.columnCount();
    std::vector<int> widths(columns, 0);
    for (int c = 0; c < columns; ++c)
        widths[c] = std::max(cells.headerText(c).length(), cells.longestCellLength(c));
    QString text;
    for (int c = 0; c < columns; ++c)
        text += cells.headerText(c).rightJustified(widths[c], ' ') + "   ";
    text += "\n";
    for (int r = 0; r < cells.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            text += cells.text(r, c).rightJustified(widths[c], ' ') + "   ";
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

QString TableContent::toCsv(const ResultTableModel& cells) {
    QString text;
    for (int c = 0; c < cells.columnCount(); ++c)
        text += csvCell(cells.headerText(c));
    text += "\n";
    for (int r = 0; r < cells.rowCount(); ++r) {
        for (int c = 0; c < cells.columnCount(); ++c)
            text += csvCell(cells.text(r, c));
        text += "\n";
    }
    return text;
}

QString TableContent::toCsv(const DetailList&) {
    return QString();
}
