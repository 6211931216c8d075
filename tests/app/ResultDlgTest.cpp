// The results window and the saving of its pages: tab numbering and the tool
// bar, details, headers with unit labels, the header and unit errors, row
// colours, byte-exact TXT and CSV files, printing to PDF through the print
// dialog, and the window's first width.
#include "ResultDlg.h"
#include "ModalAnswer.h"
#include "PdfText.h"
#include "ResultGrid.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "ResultTableModel.h"
#include "TablePrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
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
    std::vector<ResultRows::Row> rows = r.rows.maps();
    rows[0]["Lon-2"] = "NonCentralAnnularTotalOccultation";
    r.rows = ResultRows(rows);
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
    std::vector<ResultRows::Row> rows = missingCell.rows.maps();
    rows[1].erase("Mag-3");
    missingCell.rows = ResultRows(rows);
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

TEST(ResultDlg, SavesBigPagesAsTheirWholeTexts) {
    // Files are written as the lines are made: enough rows for many writes
    // of the stream, cells of two-, three- and four-byte characters and of
    // differing lengths, against the text of the page made whole.
    Results big = marsResults();
    ResultRows rows;
    for (int i = 0; i < 20000; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back({{"Date-1", "2026-05-17 " + n},
                        {"Lon-2", n + "°é€"},
                        {"Mag-3", i % 7 ? n : "\xF0\x9D\x9B\xBC\""}});
    }
    big.rows = rows;
    ResultDlg dlg;
    dlg.addResultList({big, marsResults()}, "", "", "");
    for (const TableContent::FormatType format : {TableContent::TxtFormat, TableContent::CsvFormat}) {
        dlg.tabs()->setCurrentIndex(0);
        ASSERT_TRUE(dlg.tabs()->saveTo(output("big"), format));
        EXPECT_EQ(readFile(output("big")), dlg.tabs()->page(0)->getContent(format).toUtf8()) << format;
        ASSERT_TRUE(dlg.saveTabsTo(output("big-all"), format));
        EXPECT_EQ(readFile(output("big-all")), dlg.allContent(format).toUtf8()) << format;
    }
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
    // printed document adds, over the printing font's line spacing (within one page).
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
        const QFontMetricsF metrics(
            printFont({TableContent::toTxtHeader(*dlg.tabs()->page(1)->model())}, many), &many);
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

Results longMarsResults() {
    Results r = marsResults();
    r.displayedText = "Long position";
    for (int i = 0; i < 400; ++i)
        r.rows.push_back(r.rows[i % 2]);
    return r;
}

TEST(ResultDlg, ToolBarPrintAllPrintsEveryPageThroughThePrintDialog) {
    ResultDlg dlg;
    dlg.addResultList({marsResults(), longMarsResults()}, "", "", "");
    dlg.show();
    QStringList texts;
    for (QAction* action : dlg.toolBar()->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"&Save All...", "&Print All...", "&Close All"}));

    const QString path = output("print-all.pdf");
    printThroughTheDialog(dlg.printAllAction(), path);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_FALSE(pages.isEmpty()) << "no PDF written";
    // Both tables, the first one's details heading the first page (blanks are
    // not glyphs, so the texts read without them).
    EXPECT_TRUE(pages[0].startsWith("Body:MarsCoordinate:PositionInfo:Geocentricapparent"))
        << pages[0].toStdString();
    EXPECT_TRUE(pages.join("").contains("Coordinate:Longposition"));
    EXPECT_EQ(pdfPageCount(path), pages.size());
    // As many pages as the same text printed straight to a printer.
    const QString direct = output("print-all-direct.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(direct);
        dlg.printTabsTo(printer);
    }
    EXPECT_EQ(pages.size(), pdfPageCount(direct));
    EXPECT_GT(pages.size(), 1);

    // Cancelled: nothing written.
    QFile::remove(path);
    const auto cancel = whenModal([](QWidget* modal) { modal->close(); });
    dlg.printAllAction()->trigger();
    EXPECT_TRUE(cancel->answered);
    EXPECT_FALSE(QFile::exists(path));
}

// The file the print dialog first offers, in a home folder of the test's
// own: the documents folder when there is one, else the home folder itself;
// never a name relative to the folder the program was started from.
TEST(ResultDlg, PrintDialogOffersAFileInTheDocumentsFolder) {
    ResultDlg dlg;
    dlg.addResultList({marsResults()}, "", "", "");
    dlg.show();
    const QByteArray savedHome = qgetenv("HOME");
    for (const bool withDocuments : {true, false}) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        if (withDocuments) {
            ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
        }
        qputenv("HOME", home.path().toUtf8());
        QString offered;
        const auto answer = whenModal([&offered](QWidget* modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal))
                offered = dialog->printer()->outputFileName();
            modal->close();
        });
        dlg.printAllAction()->trigger();
        qputenv("HOME", savedHome);
        ASSERT_TRUE(answer->answered);
        EXPECT_EQ(offered, home.path() + (withDocuments ? "/Documents" : "") + "/results.pdf");
    }
}

TEST(ResultTab, ContextMenuPrintsTheCurrentPageThroughThePrintDialog) {
    ResultDlg dlg;
    dlg.addResultList({longMarsResults(), marsResults()}, "", "", "");
    dlg.show();
    const QString path = output("print-one.pdf");
    QFile::remove(path);
    bool presetToPdf = false;
    const auto answer = answerPrintDialog(path, &presetToPdf);
    QStringList items;
    // The menu runs its own loop: pick "Print..." in it as a user would.
    QTimer::singleShot(50, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            items << action->text();
            if (action->text() == "&Print...")
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, dlg.tabs()->mapToGlobal(at));
    QApplication::sendEvent(dlg.tabs(), &event);
    EXPECT_EQ(items, (QStringList{"&Save As...", "&Print...", "", "&Close"}));
    ASSERT_TRUE(answer->answered);
    EXPECT_TRUE(presetToPdf);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1); // the short current page only
    EXPECT_EQ(pdfPageCount(path), 1);
    EXPECT_TRUE(pages[0].startsWith("Body:MarsCoordinate:Position")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("2026-05-1800:00:001230405.5-0.25"));
    EXPECT_FALSE(pages[0].contains("Longposition"));
}

TEST(ResultDlg, PrintActionsInBothLanguages) {
    struct Case {
        const char* qm; // empty: English, the source texts
        QStringList toolBar;
        QStringList menu;
    } cases[] = {
        {"", {"&Save All...", "&Print All...", "&Close All"}, {"&Save As...", "&Print...", "&Close"}},
        {"tavo_fr",
         {"&Tout enregistrer...", "Tout &imprimer...", "Tout &fermer"},
         {"&Enregistrer sous...", "&Imprimer...", "&Fermer"}},
    };
    for (const Case& c : cases) {
        QTranslator translator;
        if (*c.qm) {
            ASSERT_TRUE(translator.load(c.qm, TAVO_LOCALE_DIR));
            QApplication::installTranslator(&translator);
        }
        ResultDlg dlg;
        QStringList toolBar;
        for (QAction* action : dlg.toolBar()->actions())
            toolBar << action->text();
        EXPECT_EQ(toolBar, c.toolBar) << c.qm;
        const QStringList menu{dlg.tabs()->saveAction()->text(), dlg.tabs()->printAction()->text(),
                               dlg.tabs()->closeAction()->text()};
        EXPECT_EQ(menu, c.menu) << c.qm;
        QApplication::removeTranslator(&translator);
    }
}

// A table of `columns` columns whose cells are `cell` wide.
Results wideResults(int columns, const std::string& cell) {
    Results r = marsResults();
    r.header.clear();
    r.units = {"GregorianDate"};
    r.names = {"Date-1"};
    std::vector<ResultRows::Row> rows = r.rows.maps();
    for (int c = 1; c < columns; ++c) {
        r.header.push_back("Column " + std::to_string(c));
        r.units.push_back("String");
        r.names.push_back("C-" + std::to_string(c));
        for (auto& row : rows)
            row[r.names.back()] = cell;
    }
    r.rows = ResultRows(rows);
    return r;
}

// The window opens wide enough for its table where the screen has room, at
// the screen's width otherwise, and never below its minimum size.
TEST(ResultDlg, OpensWideEnoughForItsTableWithinTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Cells that make four columns about 60 % of the screen's width, and
    // twelve columns several screens wide.
    const int letter =
        QFontMetrics(QFontDatabase::systemFont(QFontDatabase::FixedFont)).horizontalAdvance('W');
    const std::string cell(static_cast<std::size_t>(screen.width() * 0.15 / letter), 'W');
    struct Case {
        const char* name;
        Results results;
        bool fits;
        bool widened;
    } cases[] = {
        {"narrow", wideResults(2, "1"), true, false},
        {"wide", wideResults(5, cell), true, true},
        {"wider than the screen", wideResults(12, cell + cell), false, true},
    };
    for (const Case& c : cases) {
        ResultDlg dlg;
        dlg.addResult(c.results, "", "", "");
        dlg.show();
        QApplication::processEvents();
        const ResultGrid* grid = dlg.tabs()->page(0)->grid();
        EXPECT_EQ(dlg.width() > 500, c.widened) << c.name << " " << dlg.width();
        EXPECT_GE(dlg.height(), 550) << c.name;
        EXPECT_LE(dlg.frameGeometry().width(), screen.width()) << c.name;
        EXPECT_EQ(grid->horizontalScrollBar()->isVisible(), !c.fits) << c.name;
        if (!c.fits) {
            // Within a window manager's border of the screen's width.
            EXPECT_GE(dlg.frameGeometry().width(), screen.width() - 20) << c.name;
        }
        dlg.close();
    }
}

// Printed as the tab's "Print..." prints: the details, then the table in a
// fixed-pitch font, every row one line of the page with its columns in
// place. A narrow table keeps the font's own size; a table wider than the
// page at that size but not at 7 pt (two columns of 35 letters, 98
// characters a line) gets a smaller font instead of rows over several lines.
TEST(ResultDlg, PrintedTablesKeepEachRowOnOneLineInAFixedPitchFont) {
    const struct {
        const char* name;
        Results results;
        bool smaller;
    } cases[] = {
        {"narrow", marsResults(), false},
        {"wider than the page", wideResults(3, std::string(35, 'W')), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultDlg dlg;
        dlg.addResult(c.results, "", "", "");
        const ResultTableModel& cells = *dlg.tabs()->page(0)->model();
        const QString path = output("printed-") + QString(c.name).replace(' ', '-') + ".pdf";
        QFont font;
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            font = printFont({TableContent::toTxtHeader(cells)}, printer);
            dlg.tabs()->printTo(printer);
        }
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
        EXPECT_EQ(font.pointSizeF() < QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF(),
                  c.smaller)
            << font.pointSizeF();
        const QList<PdfWord> words = pdfWords(path);
        ASSERT_FALSE(words.isEmpty()) << "no PDF, or pdftotext (poppler-utils) cannot be run";
        EXPECT_EQ(words.first().text, "Body:");
        EXPECT_EQ(printedTableFault(words, TableContent::toTxt(cells).split('\n', Qt::SkipEmptyParts))
                      .toStdString(),
                  "");
    }
}

} // namespace
