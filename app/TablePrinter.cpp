#include "TablePrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>
#include <algorithm>

namespace {

// Sizes tried below the first estimate before the font is taken as it is:
// the advances of a hinted font do not scale exactly with its size.
constexpr int shrinkAttempts = 20;
constexpr double shrinkFactor = 0.98;

// The margins that QTextDocument::print gives a printer that has none, set
// here first so that the width measured below is the width it prints on.
void presetDocumentMargins(QPrinter& printer) {
    const QMarginsF margins_mm = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins_mm.isNull())
        printer.setPageMargins(QMarginsF(2.0, 2.0, 2.0, 2.0), QPageLayout::Millimeter);
}

// The width, in the printer's pixels, of the text of a printed document: the
// printable width less the 2 cm margin that QTextDocument::print puts on
// each side.
double textWidth(QPrinter& printer) {
    const int margin = static_cast<int>((2 / 2.54) * printer.logicalDpiY());
    return printer.width() - 2.0 * margin;
}

double widestLine(const QStringList& lines, const QFont& font, QPrinter& printer) {
    const QFontMetricsF metrics(font, &printer);
    double widest = 0.0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(QString(line).remove('\n')));
    return widest;
}

// The system's fixed-pitch font. A platform that matches no generic family
// (Qt's offscreen one) answers with a proportional font: the first scalable
// fixed-pitch family installed is taken then.
QFont fixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(10.0);
    if (QFontInfo(font).fixedPitch())
        return font;
    const QFontDatabase fonts;
    for (const QString& family : fonts.families())
        if (fonts.isFixedPitch(family) && fonts.isSmoothlyScalable(family)) {
            font.setFamily(family);
            break;
        }
    return font;
}

} // namespace

QFont printFont(const QStringList& tableLines, QPrinter& printer) {
    presetDocumentMargins(printer);
    QFont font = fixedPitchFont();
    const double available = textWidth(printer);
    const double width = widestLine(tableLines, font, printer);
    if (width <= available)
        return font;
    double size_pt = font.pointSizeF() * available / width;
    for (int attempt = 0; attempt < shrinkAttempts; ++attempt) {
        font.setPointSizeF(size_pt);
        if (widestLine(tableLines, font, printer) <= available)
            break;
        size_pt *= shrinkFactor;
    }
    return font;
}

void printText(const PrintedText& printed, QPrinter& printer) {
    QTextDocument document;
    document.setDefaultFont(printFont(printed.tableLines, printer));
    document.setPlainText(printed.text);
    document.print(&printer);
}

// The PDF file first offered: in the user's documents folder (the home
// folder where there is none), never in the folder the program was started
// from.
static QString defaultPdfFileName() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder =
        !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return QDir(folder).filePath("results.pdf");
}

void printWithDialog(const PrintedText& printed, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(defaultPdfFileName());
    // A table too wide for a portrait page at the font's own size is offered
    // on landscape pages, where its font needs to shrink less; the dialog
    // still lets the user choose.
    if (printFont(printed.tableLines, printer).pointSizeF() < fixedPitchFont().pointSizeF())
        printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        printText(printed, printer);
}
