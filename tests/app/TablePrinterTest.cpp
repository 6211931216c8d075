// Printouts of tables wider than a page at 7 pt, read back from the PDF file:
// rows wrapped at their column ends with the header on every page, a column
// wider than the page cut within it, and the page range of the printer.
#include "ModalAnswer.h"
#include "PdfText.h"
#include "PrintAllSizes.h"
#include "ResultDlg.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "ResultTableModel.h"
#include "TableContent.h"

#include <QAction>
#include <QPrinter>
#include <gtest/gtest.h>
#include <string>

namespace {

QString output(const char* name) {
    return QString(ORVEL_BUILD_DIR "/") + name;
}

// A table of `rows` rows: the date, then `columns` columns whose cells are
// `width` characters, each one word that names its row and column.
Results table(int rows, int columns, int width) {
    Results r;
    r.body = "Mars";
    r.displayedText = "Position";
    r.info = "Geocentric";
    r.timeScale = "UTC";
    r.units = {"GregorianDate"};
    r.names = {"Date-1"};
    for (int c = 1; c <= columns; ++c) {
        r.header.push_back("Column " + std::to_string(c));
        r.units.push_back("String");
        r.names.push_back("C-" + std::to_string(c));
    }
    for (int row = 0; row < rows; ++row) {
        ResultRows::Row cells{{"Date-1", "2026-05-17 00:00:" + std::to_string(10 + row % 50)}};
        for (int c = 1; c <= columns; ++c) {
            std::string cell = "r" + std::to_string(row) + "c" + std::to_string(c);
            cells[r.names[c]] = cell + std::string(static_cast<std::size_t>(width) - cell.size(), 'x');
        }
        r.rows.push_back(cells);
    }
    return r;
}

// Prints every page of `dlg` through the tool bar's "Print All..." and the
// print dialog to `path`.
void printAll(ResultDlg& dlg, const QString& path) {
    printThroughTheDialog(dlg.printAllAction(), path);
}

QStringList txtLines(const ResultDlg& dlg) {
    return TableContent::toTxt(*dlg.tabs()->page(0)->model()).split('\n', Qt::SkipEmptyParts);
}

// Twelve columns of 30 characters, 396 a line, 150 rows: at 7 pt on
// landscape pages, every line in pieces at the same column ends, a row's
// pieces on one page, the header's pieces at the top of every page.
TEST(TablePrinter, WideLongTableWrapsAtItsColumnsWithItsHeaderOnEveryPage) {
    ResultDlg dlg;
    dlg.addResult(table(150, 12, 30), "", "", "");
    dlg.show();
    const QString path = output("printed-wide-long.pdf");
    printAll(dlg, path);
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.isEmpty()) << "no PDF, or pdftotext (poppler-utils) cannot be run";
    EXPECT_EQ(unreadablePrintFault(path, words, 7.0).toStdString(), "");
    for (const double size_pt : pdfFontSizes(path))
        EXPECT_NEAR(size_pt, 7.0, 0.5 * 72.0 / 1200.0); // the smallest size, to a pixel of 1/1200 in
    const QStringList lines = txtLines(dlg);
    const int maxPieces = 6;
    EXPECT_EQ(printedTableFault(words, lines, maxPieces).toStdString(), "");
    EXPECT_EQ(missingHeaderFault(words, lines, maxPieces).toStdString(), "");
    const QList<QList<PdfWord>> printed = printedLines(words);
    const int header = findPrinted(printed, lines.first(), maxPieces);
    ASSERT_GE(header, 0);
    EXPECT_GT(printedPieces(printed, header, lines.first(), maxPieces), 1) << "not wrapped";
    EXPECT_GE(words.last().page, 2);
    EXPECT_GT(words.first().pageWidth, words.first().pageHeight);
}

// A cell of 319 characters, wider than a page at 7 pt: cut within its
// column, every character printed in order, nothing beyond the page.
TEST(TablePrinter, ColumnWiderThanThePageIsCutWithinIt) {
    ResultDlg dlg;
    dlg.addResult(table(2, 2, 319), "", "", "");
    dlg.show();
    const QString path = output("printed-long-cell.pdf");
    printAll(dlg, path);
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.isEmpty()) << "no PDF, or pdftotext (poppler-utils) cannot be run";
    EXPECT_EQ(unreadablePrintFault(path, words, 7.0).toStdString(), "");
    const QString glyphs = pdfPageTexts(path).join("");
    for (QString line : txtLines(dlg))
        EXPECT_TRUE(glyphs.contains(line.remove(' '))) << line.toStdString();
}

// Pages 2 to 3 of a long table: two pages, the first of them starting with
// the header and numbered 2.
TEST(TablePrinter, PrintsThePrinterPageRange) {
    ResultDlg dlg;
    dlg.addResult(table(300, 2, 10), "", "", "");
    const QString path = output("printed-range.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setFromTo(2, 3);
        dlg.printTabsTo(printer);
    }
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), 2);
    const QString header = txtLines(dlg).first();
    EXPECT_TRUE(pages[0].startsWith(QString(header).remove(' '))) << pages[0].left(80).toStdString();
    EXPECT_TRUE(pages[0].endsWith("2")) << pages[0].right(20).toStdString();
    EXPECT_TRUE(pages[1].endsWith("3")) << pages[1].right(20).toStdString();
}

// A narrow table over several pages then a table too wide for a page at
// 7 pt, printed together by "Print All": each in the size it is printed in
// alone, the narrow one a row a line, the wide one wrapped at its columns,
// each with its header on the pages it continues on.
TEST(TablePrinter, PrintAllPrintsEveryTableAsItIsPrintedAlone) {
    ResultDlg dlg;
    dlg.addResultList({table(300, 2, 10), table(150, 12, 30)}, "", "", "");
    dlg.show();
    QList<double> alone_pt;
    ASSERT_EQ(printAllSizeFault(dlg, output("printed-narrow-wide"), alone_pt).toStdString(), "");
    const double halfPixel_pt = 0.5 * 72.0 / 1200.0; // the PDF writer's pixel is 1/1200 in
    ASSERT_GT(alone_pt[0], alone_pt[1] + halfPixel_pt);

    const int maxPieces[2] = {1, 6};
    const QString path = output("printed-narrow-wide-all.pdf");
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.isEmpty()) << "pdftotext (poppler-utils) cannot be run";
    EXPECT_EQ(unreadablePrintFault(path, words, 7.0).toStdString(), "");
    const QList<QList<PdfWord>> printed = printedLines(words);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        const QStringList lines =
            TableContent::toTxt(*dlg.tabs()->page(t)->model()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(printedTableFault(words, lines, maxPieces[t]).toStdString(), "");
        // The header on every page of the table from the one it starts on.
        const int header = findPrinted(printed, lines.first(), maxPieces[t]);
        ASSERT_GE(header, 0);
        const int firstPage = printed[header].first().page;
        QList<PdfWord> own;
        for (const PdfWord& word : words)
            if (word.page >= firstPage)
                own << word;
        EXPECT_EQ(missingHeaderFault(own, lines, maxPieces[t]).toStdString(), "");
        const int last = findPrinted(printed, lines.last(), maxPieces[t]);
        ASSERT_GE(last, 0);
        EXPECT_GT(printed[last].first().page, firstPage) << "the table fits one page";
        const int pieces = printedPieces(printed, header, lines.first(), maxPieces[t]);
        EXPECT_TRUE(t == 0 ? pieces == 1 : pieces > 1) << pieces << " pieces";
    }
}

} // namespace
