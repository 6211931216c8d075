// The text of every page of a PDF file written by Qt's PDF engine, read back
// without a PDF library: the page contents (Flate-compressed) hold glyph
// numbers in hexadecimal strings, which each font's ToUnicode map turns into
// characters. Only what that writer produces is understood.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One string per page in page order: the characters of every shown glyph in
// drawing order, without the blanks (a blank is drawn as a move, not a glyph).
QStringList pdfPageTexts(const QString& path);

// A word of a PDF file as poppler's `pdftotext -bbox` finds it (poppler-utils):
// its text and its box in points from the top left corner of its page.
struct PdfWord {
    int page = 0; // counted from 0
    double pageWidth = 0.0, pageHeight = 0.0;
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
    QString text;
};

// Every word of the file, page after page, in the order of the tool; empty
// when the tool cannot be run.
QList<PdfWord> pdfWords(const QString& path);

// What keeps the table lines `tableLines` (a table's TXT form, one string a
// line) from reading as columns in `words`: a line that is not one printed
// line, or a word away from the place of its first character in one grid of
// character cells shared by all the lines (as a fixed-pitch font lays them
// out, within a quarter of a cell). Empty when every line reads as written.
QString printedTableFault(const QList<PdfWord>& words, const QStringList& tableLines);
