#include "TablePrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

// Sizes tried below the first estimate before the font is taken as it is:
// the advances of a hinted font do not scale exactly with its size.
constexpr int shrinkAttempts = 20;
constexpr double shrinkFactor = 0.98;

// The blanks after every cell of a table line.
const QString cellSeparator = QStringLiteral("   ");

// The margins that a printed document gives a printer that has none, set
// here first so that the width measured below is the width printed on.
void presetDocumentMargins(QPrinter& printer) {
    const QMarginsF margins_mm = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins_mm.isNull())
        printer.setPageMargins(QMarginsF(2.0, 2.0, 2.0, 2.0), QPageLayout::Millimeter);
}

// The margin, in the printer's pixels, that the text keeps inside the
// printable area on every side: 2 cm.
double textMargin(QPrinter& printer) {
    return static_cast<int>((2 / 2.54) * printer.logicalDpiY());
}

// The width, in the printer's pixels, of the printed text.
double textWidth(QPrinter& printer) {
    return printer.width() - 2.0 * textMargin(printer);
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

// Lines kept together on one page: a line of prose, or the header or a row
// of a table with the pieces it is wrapped into.
struct LineGroup {
    QStringList lines;
    int table = -1; // the index of the table of a header or row; -1 for prose
    bool header = false;
};

struct PrintLayout {
    QList<LineGroup> groups;
    QList<QStringList> headers; // the printed lines of every table's header
};

// Where the columns of a table end, after their three blanks: a header text
// is right-aligned in its column, so a column ends three blanks after the
// last character of its header. A column without a header text joins the
// one before it. The line's length is the last end.
QList<int> columnEnds(const QString& header) {
    QList<int> ends;
    const int separator = cellSeparator.size();
    for (int end = separator + 1; end < header.size(); ++end)
        if (header[end - separator - 1] != ' ' && header.midRef(end - separator, separator) == cellSeparator)
            ends << end;
    ends << header.size();
    return ends;
}

// How the lines of a table are cut into pieces that fit the text width: the
// first character of every piece, and the blanks before the pieces after
// the first.
struct TableCuts {
    QList<int> starts;
    QString indent;
};

// The pieces end at column ends, a column too wide for a piece of its own at
// the last character that fits. The pieces after the first are indented by
// the first column (the date of a row), so that it stands alone at the left
// of each row; by four blanks where that column takes more than half the
// width.
TableCuts tableCuts(const QString& header, const QFontMetricsF& metrics, double width) {
    const QList<int> ends = columnEnds(header);
    TableCuts cuts{{0}, QString()};
    const QString firstColumn(ends.first(), ' ');
    const QString indent =
        metrics.horizontalAdvance(firstColumn) <= width / 2 ? firstColumn : QString(4, ' ');
    int start = 0;
    while (start < header.size()) {
        const auto fits = [&](int end) {
            return metrics.horizontalAdvance(cuts.indent + header.mid(start, end - start)) <= width;
        };
        int end = start;
        for (const int columnEnd : ends)
            if (columnEnd > start && fits(columnEnd))
                end = columnEnd;
        if (end == start) {
            // A column wider than a piece: as many of its characters as fit, one at least.
            end = start + 1;
            while (end < header.size() && fits(end + 1))
                ++end;
        }
        start = end;
        cuts.indent = indent;
        if (start < header.size())
            cuts.starts << start;
    }
    return cuts;
}

QStringList pieces(const QString& line, const TableCuts& cuts) {
    QStringList printed;
    for (int i = 0; i < cuts.starts.size(); ++i) {
        const int start = cuts.starts[i];
        const int end = i + 1 < cuts.starts.size() ? cuts.starts[i + 1] : line.size();
        printed << (i > 0 ? cuts.indent : QString()) + line.mid(start, end - start);
    }
    return printed;
}

// A line of prose broken at blanks (anywhere in a word wider than `width`).
QStringList wrappedProse(const QString& line, const QFont& font, QPrinter& printer, double width) {
    if (line.isEmpty())
        return {line};
    QTextLayout layout(line, font, &printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList printed;
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLineWidth(width);
        printed << line.mid(piece.textStart(), piece.textLength());
    }
    layout.endLayout();
    return printed;
}

PrintLayout layOut(const PrintedText& printed, const QFont& font, QPrinter& printer) {
    const double width = textWidth(printer);
    const QFontMetricsF metrics(font, &printer);
    QStringList headers;
    for (const QString& header : printed.tableLines)
        headers << (header.endsWith('\n') ? header.chopped(1) : header);
    PrintLayout layout;
    QStringList lines = printed.text.split('\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the text's last line feed ends its last line
    int nextTable = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int found = headers.indexOf(lines[i], nextTable);
        if (found < 0) {
            layout.groups.append({wrappedProse(lines[i], font, printer, width), -1, false});
            continue;
        }
        nextTable = found + 1;
        const int table = layout.headers.size();
        const TableCuts cuts = tableCuts(headers[found], metrics, width);
        layout.headers << pieces(lines[i], cuts);
        layout.groups.append({layout.headers.last(), table, true});
        while (i + 1 < lines.size() && lines[i + 1].size() == headers[found].size())
            layout.groups.append({pieces(lines[++i], cuts), table, false});
    }
    return layout;
}

// Draws the lines of layouts page after page, the page number under the
// text of every page, only the pages of the printer's page range. Each text
// has its own font; a text continues the page that the one before it ends.
class PagePainter {
public:
    explicit PagePainter(QPrinter& printer)
        : printer_(printer), metrics_(QFont(), &printer), margin_(textMargin(printer)) {
        painter_.begin(&printer_);
        startPage();
    }

    bool isActive() const { return painter_.isActive(); }
    int linesLeft() const { return linesFromRunStart_ - linesInRun_; }
    int linesPerPage() const { return linesOnPage(0.0); }
    // Whether the page holds more than the header lines it was started with.
    bool hasContent() const { return hasContent_; }

    // The font of the lines placed from now on, below those already placed.
    void setFont(const QFont& font) {
        runStart_ = runTop();
        linesInRun_ = 0;
        metrics_ = QFontMetricsF(font, &printer_);
        linesFromRunStart_ = linesOnPage(runStart_);
        if (isActive())
            painter_.setFont(font);
    }

    void newPage(const QStringList& repeatedHeader) {
        finishPage();
        ++page_;
        runStart_ = 0.0;
        linesInRun_ = 0;
        linesFromRunStart_ = linesPerPage();
        hasContent_ = false;
        startPage();
        if (repeatedHeader.size() < linesPerPage())
            for (const QString& line : repeatedHeader)
                drawLine(line);
    }

    void place(const QString& line) {
        drawLine(line);
        hasContent_ = true;
    }

    // Ends the last page.
    void finish() {
        finishPage();
        painter_.end();
    }

private:
    // The height of the text on a page, in the printer's pixels.
    double textHeight() const { return printer_.height() - 2 * margin_; }

    // How many lines of the current font fit below `top` (pixels from the
    // top of the text); one at least on an empty page.
    int linesOnPage(double top) const {
        const int lines = static_cast<int>((textHeight() - top) / metrics_.lineSpacing());
        return top <= 0.0 ? std::max(1, lines) : std::max(0, lines);
    }

    // Where the next line starts, in pixels from the top of the text.
    double runTop() const { return runStart_ + linesInRun_ * metrics_.lineSpacing(); }

    bool inRange() const {
        const int from = printer_.fromPage(), to = printer_.toPage();
        return (from == 0 || page_ >= from) && (to == 0 || page_ <= to);
    }

    void startPage() {
        if (isActive() && inRange() && pagesDrawn_++ > 0)
            printer_.newPage();
    }

    // The page number, under the text at the right.
    void finishPage() {
        if (!isActive() || !inRange())
            return;
        const QString number = QString::number(page_);
        painter_.drawText(
            QPointF(printer_.width() - margin_ - metrics_.horizontalAdvance(number),
                    printer_.height() - margin_ + metrics_.ascent() + 5 * printer_.logicalDpiY() / 72.0),
            number);
    }

    void drawLine(const QString& line) {
        if (isActive() && inRange())
            painter_.drawText(QPointF(margin_, margin_ + runTop() + metrics_.ascent()), line);
        ++linesInRun_;
    }

    QPrinter& printer_;
    QPainter painter_;
    QFontMetricsF metrics_;
    const double margin_;
    int page_ = 1;
    int pagesDrawn_ = 0;
    // The lines of one font from runStart_ (pixels from the top of the text) on.
    double runStart_ = 0.0;
    int linesInRun_ = 0;
    int linesFromRunStart_ = 0;
    bool hasContent_ = false;
};

// The lines of a layout up to the first row of its first table: a table's
// details, its header and a row.
int leadingLines(const PrintLayout& layout) {
    int lines = 0;
    for (const LineGroup& group : layout.groups) {
        lines += group.lines.size();
        if (group.table >= 0 && !group.header)
            break;
    }
    return lines;
}

// Places the groups of a layout, a page that continues a table starting
// with its header. A layout that starts on a page holding the text before
// it starts on the next page when its details, header and first row do not
// fit in what is left.
void placeLayout(const PrintLayout& layout, PagePainter& pages) {
    const int lead = leadingLines(layout);
    if (pages.hasContent() && lead > pages.linesLeft() && lead <= pages.linesPerPage())
        pages.newPage({});
    const QStringList noHeader;
    for (int g = 0; g < layout.groups.size(); ++g) {
        const LineGroup& group = layout.groups[g];
        // The header that a page continuing this group starts with.
        const QStringList& header =
            group.table >= 0 && !group.header ? layout.headers[group.table] : noHeader;
        // A header stays with the first row under it.
        int needed = group.lines.size();
        if (group.header && g + 1 < layout.groups.size() && !layout.groups[g + 1].header &&
            layout.groups[g + 1].table == group.table)
            needed += layout.groups[g + 1].lines.size();
        if (pages.hasContent() && needed > pages.linesLeft() &&
            needed + header.size() <= pages.linesPerPage())
            pages.newPage(header);
        for (const QString& line : group.lines) {
            if (pages.linesLeft() <= 0)
                pages.newPage(header);
            pages.place(line);
        }
    }
}

} // namespace

QFont printFont(const QStringList& tableLines, QPrinter& printer) {
    presetDocumentMargins(printer);
    QFont font = fixedPitchFont();
    font.setPointSizeF(std::max(font.pointSizeF(), smallestPrintSize_pt));
    const double available = textWidth(printer);
    const double width = widestLine(tableLines, font, printer);
    if (width <= available)
        return font;
    double size_pt = std::max(smallestPrintSize_pt, font.pointSizeF() * available / width);
    for (int attempt = 0; attempt < shrinkAttempts; ++attempt) {
        font.setPointSizeF(size_pt);
        if (size_pt <= smallestPrintSize_pt || widestLine(tableLines, font, printer) <= available)
            break;
        size_pt = std::max(smallestPrintSize_pt, size_pt * shrinkFactor);
    }
    return font;
}

void printTexts(const QList<PrintedText>& texts, QPrinter& printer) {
    // Every font first: the margins they preset must be in place before the
    // painting starts.
    QList<QFont> fonts;
    for (const PrintedText& printed : texts)
        fonts << printFont(printed.tableLines, printer);
    PagePainter pages(printer);
    if (!pages.isActive())
        return;
    // One layout at a time: a text may hold millions of cells.
    for (int i = 0; i < texts.size(); ++i) {
        pages.setFont(fonts[i]);
        placeLayout(layOut(texts[i], fonts[i], printer), pages);
    }
    pages.finish();
}

void printText(const PrintedText& printed, QPrinter& printer) {
    printTexts({printed}, printer);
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

void printWithDialog(const QList<PrintedText>& texts, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(defaultPdfFileName());
    // A table too wide for a portrait page at the font's own size is offered
    // on landscape pages, where its font needs to shrink less; the dialog
    // still lets the user choose.
    const double ownSize_pt = fixedPitchFont().pointSizeF();
    for (const PrintedText& printed : texts)
        if (printFont(printed.tableLines, printer).pointSizeF() < ownSize_pt) {
            printer.setPageOrientation(QPageLayout::Landscape);
            break;
        }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        printTexts(texts, printer);
}

void printWithDialog(const PrintedText& printed, QWidget* parent) {
    printWithDialog(QList<PrintedText>{printed}, parent);
}
