// The text of every page of a PDF file written by Qt's PDF engine, read back
// without a PDF library: the page contents (Flate-compressed) hold glyph
// numbers in hexadecimal strings, which each font's ToUnicode map turns into
// characters. Only what that writer produces is understood.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A text shown in one font selection of a page: Qt's PDF writer selects the
// font again for every text that it draws (a line, or a piece of one).
struct PdfTextRun {
    // The size of the font, scaled by the matrix that the page starts with
    // (the writer draws in device pixels under one such matrix).
    double size_pt = 0.0;
    QString text; // its characters, without the blanks
};

// The texts of every page in the order shown, page after page.
QList<QList<PdfTextRun>> pdfPageRuns(const QString& path);

// The font sizes of pdfPageRuns grouped by the texts of a document of
// several texts, each ended by a line `separator` (not counted), in order;
// the page numbers (the last run of a page, its number counted from 1) left
// out. Sizes after the last separator make one more group.
QList<QList<double>> pdfSizesByText(const QString& path, const QString& separator);

// The first of `sizes_pt` away from `wanted_pt` by more than half a pixel of
// the PDF writer (1200 to the inch, to which font sizes are rounded), with
// its place in the list; empty when there is none.
QString sizeFault(const QList<double>& sizes_pt, double wanted_pt);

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

// The lines of the words as printed: the words of a page that share their
// top, left to right; page after page, top to bottom.
QList<QList<PdfWord>> printedLines(const QList<PdfWord>& words);

// How many printed lines from `printed[first]` on, on one page, hold the
// words of the text line `line` in order, each printed line whole: 1 for a
// line printed as one, more for a line wrapped into pieces (at most
// `maxPieces`); 0 when they do not hold it.
int printedPieces(const QList<QList<PdfWord>>& printed, int first, const QString& line, int maxPieces);

// The index of the first printed line from which printedPieces finds `line`;
// -1 when none.
int findPrinted(const QList<QList<PdfWord>>& printed, const QString& line, int maxPieces);

// What keeps the table lines `tableLines` (a table's TXT form, one string a
// line) from reading as columns in `words`: a line that is not found, in
// order, as one printed line (or as up to `maxPieces` consecutive printed
// lines on one page, the pieces of a wrapped line), or a word away from the
// place of its first character in a grid of character cells that all the
// lines share, piece by piece (as a fixed-pitch font lays them out, within a
// quarter of a cell; the n-th pieces of all lines on one grid). Empty when
// every line reads as written.
QString printedTableFault(const QList<PdfWord>& words, const QStringList& tableLines, int maxPieces = 1);

// The size in points of the font of every text that the pages show, in the
// order shown (the sizes of pdfPageRuns).
QList<double> pdfFontSizes(const QString& path);

// What keeps a printout of `path`, whose words are `words`, from being read:
// text smaller than `smallest_pt` (less half a pixel of the PDF writer's
// 1200 to the inch, to which font sizes are rounded), or a word outside its
// page. Empty when there is none.
QString unreadablePrintFault(const QString& path, const QList<PdfWord>& words, double smallest_pt);

// The first page after the first, up to the page of the table's last line,
// whose first printed line does not start the table's header line (the
// first of `tableLines`, as one printed line or up to `maxPieces` pieces).
// Empty when every such page starts with the header.
QString missingHeaderFault(const QList<PdfWord>& words, const QStringList& tableLines, int maxPieces);
