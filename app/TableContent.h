// The text forms of a results page: padded columns (TXT) and comma-separated
// values (CSV, RFC 4180 quoting), for the cells of a page and for its details list.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTextStream;
class ResultTableModel;

using DetailList = QList<QPair<QString, QString>>;

class TableContent {
    Q_GADGET
public:
    enum FormatType { TxtFormat = 0, CsvFormat = 1, UnsupportedFormat = 2 };
    Q_ENUM(FormatType)

    TableContent() = delete;

    // By the suffix after the last dot: "txt" or "csv" in any letter case.
    static FormatType getFormatType(const QString& fileName);

    static QString toString(FormatType format, const ResultTableModel& cells);
    static QString toString(FormatType format, const DetailList& details);

    // Every cell right-aligned to its column's widest text, each followed by
    // three blanks; one line for the header, one per row.
    static QString toTxt(const ResultTableModel& cells);
    // The header line of toTxt, line feed included: every line of toTxt is
    // as long as this one.
    static QString toTxtHeader(const ResultTableModel& cells);
    // "<label>: <value>" per line, every "<br>" of the value a line break.
    static QString toTxt(const DetailList& details);
    // Every cell between double quotes (a quote inside doubled), each followed
    // by ","; one line for the header, one per row.
    static QString toCsv(const ResultTableModel& cells);
    // Always empty: a CSV file holds no details.
    static QString toCsv(const DetailList& details);

    // The text of toTxt or toCsv written to `out` line after line, so that
    // the text of a big table is never held whole.
    static void writeTxt(QTextStream& out, const ResultTableModel& cells);
    static void writeCsv(QTextStream& out, const ResultTableModel& cells);
    // A page's text (ResultPage::getContent) written to `out`: for TXT the
    // details, an empty line and the table; for CSV the table only; nothing
    // for another format.
    static void writePage(QTextStream& out, FormatType format, const DetailList& details,
                          const ResultTableModel& cells);
};

Q_DECLARE_METATYPE(TableContent::FormatType)
