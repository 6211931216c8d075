// The printing of results pages: their TXT text in a fixed-pitch font, each
// line of a table on one line of the page, through the print dialog or
// straight to a printer.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// A text to print and the lines of it that must not wrap: one line of each
// table (every line of a table's TXT form is as long as its header line).
struct PrintedText {
    QString text;
    QStringList tableLines;
};

// The font of a printout on `printer`: the system's fixed-pitch font at its
// own size, or smaller, so that the widest of `tableLines` fits the width
// that the printed document gives its text (the page less 2 cm margins).
// Lines of other text, such as a table's details, wrap at that width.
QFont printFont(const QStringList& tableLines, QPrinter& printer);

// Prints the text as plain text in printFont of its table lines.
void printText(const PrintedText& printed, QPrinter& printer);

// The print dialog for the text: a printer preset to a PDF file (the one
// format every platform can print to) and, when a table line does not fit
// a portrait page at the font's own size, to landscape pages; the dialog,
// then printText when accepted.
void printWithDialog(const PrintedText& printed, QWidget* parent);
