// The results window and the saving of its pages: tab numbering and the tool
// bar, details, headers with unit labels, the header and unit errors, row
// colours, byte-exact TXT and CSV files, and printing to PDF.
#include "ResultDlg.h"
#include "ResultGrid.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "ResultTableModel.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QPrinter>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

Results marsResults() {
    Results r;
    r.body = "Mars";
    r.displayedText = "Position";
    r.info = "Geocentric<br>apparent";
    r.header = {"Longitude", "Magnitude"};
    r.timeScale = "UTC";
    r.units = {"GregorianDate", "DMS360", "Scalar"};
    r.names = {"Date-1", "Lon-2", "Mag-3"};
    r.rows = {{{"Date-1", "2026-05-17 00:00:00"}, {"Lon-2", "002 20 14.0"}, {"Mag-3", "1.5\"x"}},
              {{"Date-1", "2026-05-18 00:00:00"}, {"Lon-2", "123 04 05.5"}, {"Mag-3", "-0.25"}}};
    return r;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString fixture(const char* name) {
    return QString(ORVEL_TEST_DIR "/fixtures/") + name;
}
QString output(const char* name) {
    return QString(ORVEL_BUILD_DIR "/") + name;
}

QStringList tabTitles(const ResultDlg& dlg) {
    QStringList titles;
    for (int i = 0; i < dlg.tabs()->count(); ++i)
        titles << dlg.tabs()->tabText(i);
    return titles;
}

TEST(ResultDlg, NumbersTabsAndFollowsThePageCountWithTheToolBar) {
    ResultDlg dlg;
    EXPECT_FALSE(dlg.toolBar()->isEnabled());
    dlg.addResultList({marsResults(), marsResults(), marsResults()}, "", "", "");
    EXPECT_EQ(tabTitles(dlg), (QStringList{"#0", "#1", "#2"}));
    EXPECT_EQ(dlg.tabs()->currentIndex(), 2);
    EXPECT_TRUE(dlg.toolBar()->isEnabled());
    dlg.tabs()->close(1);
    dlg.addResult(marsResults(), "", "", "");
    EXPECT_EQ(tabTitles(dlg), (QStringList{"#0", "#2", "#3"}));
    dlg.closeTabs();
    EXPECT_FALSE(dlg.toolBar()->isEnabled());
    dlg.addResult(marsResults(), "", "", "");
    EXPECT_EQ(tabTitles(dlg), QStringList{"#0"});
    // The last page closed with its tab's close button disables the tool bar.
    Q_EMIT dlg.tabs()->tabCloseRequested(0);
    EXPECT_EQ(dlg.tabs()->count(), 0);
    EXPECT_FALSE(dlg.toolBar()->isEnabled());
}

TEST(ResultPage, DetailsHeadersAndAlternatingRows) {
    Results r = marsResults();
    r.rows.push_back(r.rows[0]);
    ResultPage page;
    page.set(r, "002° 20' 14\" E", "48° 50' 11\" N", "67 m");
    ASSERT_EQ(page.details().size(), 4);
    EXPECT_EQ(page.details()[3], qMakePair(QString("Time scale"), QString("UTC")));
    EXPECT_EQ(page.getTabToolTip(),
              "Body: Mars<br>Coordinate: Position<br>Info: Geocentric<br>apparent<br>Time scale: UTC<br>");
    const QAbstractItemModel* grid = page.grid()->model();
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), "Date");
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), "Longitude (° ' \")");
    EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), "Magnitude ");
    ASSERT_EQ(grid->rowCount(), 3);
    const auto background = [grid](int row, int column) {
        return grid->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(background(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(background(1, 2), QColor(227, 239, 254));
    EXPECT_EQ(background(2, 1), QColor(255, 255, 255));
    EXPECT_EQ(grid->index(2, 0).data().toString(), "2026-05-17 00:00:00");
    EXPECT_EQ(grid->index(1, 2).data().toString(), "-0.25");
    EXPECT_EQ(grid->index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(grid->index(1, 2).data(Qt::TextAlignmentRole).toInt(), static_cast<int>(Qt::AlignCenter));
    EXPECT_EQ(grid->index(0, 1).data(Qt::FontRole).value<QFont>(),
              QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EXPECT_FALSE(grid->flags(grid->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->flags(grid->index(0, 0)) & Qt::ItemIsSelectable);

    r.withLocation = true;
    r.rows.clear();
    ResultPage located;
    located.set(r, "002° 20' 14\" E", "48° 50' 11\" N", "67 m");
    ASSERT_EQ(located.details().size(), 5);
    EXPECT_EQ(located.details()[4].second, "002° 20' 14\" E 48° 50' 11\" N 67 m");
    EXPECT_EQ(located.model()->rowCount(), 0);
    EXPECT_EQ(located.model()->columnCount(), 3);
}

// A narrow page must not cut a long cell: every column is at least as wide as its contents (the grid
// scrolls instead), however many columns share the width.
TEST(ResultPage, ColumnsAreNeverNarrowerThanTheirContents) {
    Results r = marsResults();
    r.header = {"Type", "Magnitude"};
    r.units = {"GregorianDate", "String", "Scalar"};
    r.rows[0]["Lon-2"] = "NonCentralAnnularTotalOccultation";
    ResultPage page;
    page.resize(240, 200);
    page.set(r, "", "", "");
    page.show();
    QApplication::processEvents();
    const ResultGrid* grid = page.grid();
    const ResultTableModel* cells = page.model();
    for (int c = 0; c < cells->columnCount(); ++c) {
        int text = 0;
        for (int row = 0; row < cells->rowCount(); ++row)
            text = std::max(text, grid->fontMetrics().horizontalAdvance(cells->text(row, c)));
        EXPECT_GE(grid->columnWidth(c), std::max(text, grid->horizontalHeader()->sectionSizeHint(c)))
            << "column " << c;
    }
}

TEST(ResultPage, ColumnCountAndUnitErrorsLeaveBeforeThePageIsAdded) {
    ResultDlg dlg;
    Results extra = marsResults();
    extra.names.push_back("Extra-4");
    extra.units.push_back("Km");
    Results kelvin = marsResults();
    kelvin.units[2] = "Kelvin";
    Results missingCell = marsResults();
    missingCell.rows[1].erase("Mag-3");
    try {
        dlg.addResultList({marsResults(), extra, marsResults()}, "", "", "");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "\nFor the table 'Position', the number of header's item in the Json is invalid.\n"
                     "Current Json header value (without the date) :\n [ 'Longitude', 'Magnitude' ]\n"
                     "Value return by the library:\n[ 'Date-1', 'Lon-2', 'Mag-3', 'Extra-4' ]");
    }
    EXPECT_EQ(dlg.tabs()->count(), 1);
    try {
        dlg.addResult(kelvin, "", "", "");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Kelvin unknown by the application");
    }
    EXPECT_THROW(dlg.addResult(missingCell, "", "", ""), std::out_of_range);
    EXPECT_EQ(dlg.tabs()->count(), 1);
}

TEST(TableContent, FormatTypeFollowsTheSuffixInAnyCase) {
    const std::pair<const char*, TableContent::FormatType> cases[] = {
        {"table.TXT", TableContent::TxtFormat},
        {"table.Csv", TableContent::CsvFormat},
        {"a.b/table.csv", TableContent::CsvFormat},
        {"table", TableContent::UnsupportedFormat},
        {"table.text", TableContent::UnsupportedFormat},
        {"table.tsv", TableContent::UnsupportedFormat},
        {"table.csv.bak", TableContent::UnsupportedFormat},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(TableContent::getFormatType(name), format) << name;
}

TEST(ResultDlg, SavesOnePageAndAllPagesByteExact) {
    ResultDlg dlg;
    dlg.addResultList({marsResults(), marsResults()}, "", "", "");
    ASSERT_TRUE(dlg.tabs()->saveTo(output("page.txt"), TableContent::TxtFormat));
    EXPECT_EQ(readFile(output("page.txt")), readFile(fixture("page.txt")));
    ASSERT_TRUE(dlg.tabs()->saveTo(output("page.csv"), TableContent::CsvFormat));
    EXPECT_EQ(readFile(output("page.csv")), readFile(fixture("page.csv")));
    ASSERT_TRUE(dlg.saveTabsTo(output("all.txt"), TableContent::TxtFormat));
    EXPECT_EQ(readFile(output("all.txt")), readFile(fixture("all.txt")));
    ASSERT_TRUE(dlg.saveTabsTo(output("all.csv"), TableContent::CsvFormat));
    EXPECT_EQ(readFile(output("all.csv")), readFile(fixture("all.csv")));
    // A folder that does not exist: nothing written, reported as not saved.
    EXPECT_FALSE(dlg.saveTabsTo(output("no/such/folder/x.txt"), TableContent::TxtFormat));
}

int pdfPageCount(const QString& path) {
    // Every page object says "/Type /Page"; the page tree says "/Type /Pages".
    const QByteArray pdf = readFile(path);
    return pdf.count("/Type /Page") - pdf.count("/Type /Pages");
}

TEST(ResultDlg, PrintsToAPdfWithTheExpectedNumberOfPages) {
    ResultDlg dlg;
    dlg.addResult(marsResults(), "", "", "");
    {
        // The PDF file is complete once its printer is gone.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output("one.pdf"));
        dlg.tabs()->printTo(printer);
    }
    EXPECT_EQ(pdfPageCount(output("one.pdf")), 1);

    // Enough rows for several pages: the count follows the lines per page,
    // the page height less the 2 cm margins and the page-number line that a
    // printed document adds, over the editor's line spacing (within one page).
    Results longTable = marsResults();
    for (int i = 0; i < 400; ++i)
        longTable.rows.push_back(longTable.rows[i % 2]);
    dlg.addResult(longTable, "", "", "");
    double perPage = 0;
    {
        QPrinter many(QPrinter::HighResolution);
        many.setOutputFormat(QPrinter::PdfFormat);
        many.setOutputFileName(output("many.pdf"));
        dlg.printTabsTo(many);
        const QFontMetricsF metrics(QTextEdit().font(), &many);
        const double margin = 2.0 / 2.54 * many.resolution();
        perPage =
            std::floor((many.pageRect(QPrinter::DevicePixel).height() - 2 * margin) / metrics.lineSpacing()) -
            1;
    }
    const int lines = dlg.allContent(TableContent::TxtFormat).count('\n') + 1;
    const int pages = pdfPageCount(output("many.pdf"));
    const int expected = static_cast<int>(std::ceil(lines / perPage));
    EXPECT_GE(pages, expected - 1);
    EXPECT_LE(pages, expected + 1);
    EXPECT_GT(pages, 1);
}

} // namespace
