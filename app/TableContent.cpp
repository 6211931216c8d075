/*
 * Turns a table or a details list into TXT or CSV. Both table forms are produced by a write
 * function that sends lines to a stream; the toTxt and toCsv versions run it on a string, and
 * writePage runs it on the caller's stream. TXT needs the width of each column before its first
 * line, while CSV needs only the current row.
 */
#include "TableContent.h"

#include "ResultTableModel.h"

#include <QTextStream>
#include <algorithm>
#include <vector>

TableContent::FormatType TableContent::getFormatType(const QString& fileName) {
    const int dot = fileName.lastIndexOf('.');
    // "run.1.CSV" gives "csv"; a name without a dot gives an empty suffix and so
    // UnsupportedFormat.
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

// The width of every column of the TXT form: its header's or its longest cell's length.
static std::vector<int> txtWidths(const ResultTableModel& cells) {
    std::vector<int> widths(cells.columnCount(), 0);
    for (int c = 0; c < cells.columnCount(); ++c)
        widths[c] = std::max(cells.headerText(c).length(), cells.longestCellLength(c));
    return widths;
}

// One line of the TXT form: every text right-aligned in its column's width,
// followed by three blanks.
template <class TextOfColumn> static QString txtLine(const std::vector<int>& widths, TextOfColumn text) {
    // With width 5, "ab" becomes three blanks, "ab" and the three closing blanks. rightJustified
    // does not cut a longer text, so the widths must cover every text passed here or the columns
    // shift.
    QString line;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        line += text(c).rightJustified(widths[c], ' ') + "   ";
    return line + "\n";
}

void TableContent::writeTxt(QTextStream& out, const ResultTableModel& cells) {
    // Found once and shared by the header and the rows, which keeps their columns aligned.
    const std::vector<int> widths = txtWidths(cells);
    out << txtLine(widths, [&](int c) { return cells.headerText(c); });
    for (int r = 0; r < cells.rowCount(); ++r)
        out << txtLine(widths, [&](int c) { return cells.text(r, c); });
}

QString TableContent::toTxt(const ResultTableModel& cells) {
    QString text;
    QTextStream out(&text);
    writeTxt(out, cells);
    out.flush();
    return text;
}

QString TableContent::toTxtHeader(const ResultTableModel& cells) {
    // The cells count towards the widths even though only the header is returned; padding from the
    // headers alone could give a shorter line than writeTxt prints.
    return txtLine(txtWidths(cells), [&](int c) { return cells.headerText(c); });
}

QString TableContent::toTxt(const DetailList& details) {
    QString text;
    // The two-argument arg fills both places in one pass, so a "%2" inside a label stays as it is.
    for (const auto& [label, value] : details)
        text += QString("%1: %2").arg(label, QString(value).replace("<br>", "\n")) + "\n";
    return text;
}

static QString csvCell(QString text) {
    // The cell 5" pipe becomes "5"" pipe", with its comma. The last cell of a line gets a comma
    // too.
    return "\"" + text.replace("\"", "\"\"") + "\",";
}

void TableContent::writeCsv(QTextStream& out, const ResultTableModel& cells) {
    QString line;
    for (int c = 0; c < cells.columnCount(); ++c)
        line += csvCell(cells.headerText(c));
    out << line << "\n";
    for (int r = 0; r < cells.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < cells.columnCount(); ++c)
            line += csvCell(cells.text(r, c));
        out << line << "\n";
    }
}

QString TableContent::toCsv(const ResultTableModel& cells) {
    QString text;
    QTextStream out(&text);
    writeCsv(out, cells);
    out.flush();
    return text;
}

QString TableContent::toCsv(const DetailList&) {
    return QString();
}

void TableContent::writePage(QTextStream& out, FormatType format, const DetailList& details,
                             const ResultTableModel& cells) {
    switch (format) {
    case TxtFormat:
        // Each detail already ends its own line, so this extra line feed makes the empty line
        // before the table.
        out << toTxt(details) << "\n";
        writeTxt(out, cells);
        break;
    case CsvFormat:
        writeCsv(out, cells);
        break;
    default:
        break;
    }
}
