// The printing of results pages: their TXT text in a fixed-pitch font of at
// least 7 pt, the lines of a table wrapped at its column boundaries where
// they are wider than the page, its header at the top of every page, through
// the print dialog or straight to a printer.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// A text to print and the header lines of its tables (TableContent's
// toTxtHeader), in the order the tables come in the text. A table is its
// header line and the lines after it that are as long (every line of a
// table's TXT form is); any other line is prose.
struct PrintedText {
    QString text;
    QStringList tableLines;
};

// The smallest type size of a printout, in points: smaller print cannot be read.
constexpr double smallestPrintSize_pt = 7.0;

// The font of a printout on `printer`: the system's fixed-pitch font at its
// own size, or smaller, so that the widest of `tableLines` fits the width
// that the printout gives its text (the page less 2 cm margins); never
// smaller than smallestPrintSize_pt, where wider lines wrap (printText).
QFont printFont(const QStringList& tableLines, QPrinter& printer);

// Prints the text in printFont of its table lines, 2 cm inside the printable
// area, the page number under the text of each page, the pages of the
// printer's page range (all when it has none):
// - prose lines, such as a table's details, wrap at blanks (anywhere in a
//   word longer than the width); they never decide the font's size;
// - a table line wider than the width is wrapped: cut at the ends of its
//   columns into pieces that fit (a single column wider than the width at
//   the last character that fits), printed one under the other, the pieces
//   after the first indented by the width of the first column (the date),
//   which so stands alone at the left of every row. Every line of the table
//   is cut at the same places, so each piece reads as columns under the same
//   piece of the header; a row's pieces stay on one page. (Wrapping rows
//   was chosen over continuing the columns on further pages: a row stays
//   whole, and the pages run in the order of the rows.)
// - a page that continues a table starts with the table's header lines.
void printText(const PrintedText& printed, QPrinter& printer);

// Prints the texts in one document, one after the other, each as printText
// prints it alone: in printFont of its own table lines, wrapped at its own
// columns, its header on the pages it continues on. A text starts below the
// one before it, on the same page where the page has room for its details,
// its table's header and first row (on the next page otherwise); the page
// numbers and the page range run through the document.
void printTexts(const QList<PrintedText>& texts, QPrinter& printer);

// The print dialog for the texts: a printer preset to a PDF file (the one
// format every platform can print to) and, when a table line of one of them
// does not fit a portrait page at the font's own size, to landscape pages;
// the dialog, then printTexts when accepted.
void printWithDialog(const QList<PrintedText>& texts, QWidget* parent);
void printWithDialog(const PrintedText& printed, QWidget* parent);
