// Tables of the program's own configuration computed and printed through the
// main window, in English and in French: the Julian day number at the
// window's default epoch, printouts read back from the PDF file (wide
// tables wrapped at their columns at 7 pt or more, narrow ones as they were,
// the header on every page), and the notice of a table refused by a bound of
// the library.
#include "Interface.h"
#include "LogDlg.h"
#include "ModalAnswer.h"
#include "PdfText.h"
#include "PrintAllSizes.h"
#include "ResultDlg.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "ResultTableModel.h"
#include "Startup.h"
#include "TableContent.h"
#include "TestBundle.h"

#include "orvel/engine/BoundError.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using orvel::GregorianCalendarDate;
using orvel::TT;

// The shipped configuration in `language`, its translations installed, and
// the main window as on 17 May 2026 (the epoch 2026-05-17 00:00 to
// 2026-05-18 00:00 UTC, a step of one day).
class ShippedTables : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        installShippedBundle(GetParam());
        translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        window = std::make_unique<Interface>(nullptr, QDate(2026, 5, 17));
        // The library computes every table; the requests are kept to be looked at.
        window->setTableComputation(&fakeTableJson);
    }
    void TearDown() override {
        window->resultDlg()->close();
        window.reset();
        translators.clear();
        QLocale::setDefault(savedLocale);
    }

    // Selects the table item of `key` (of the body whose tree path ends with
    // `pathEnd`), as a click in the tree does.
    void select(const std::string& key, const QString& pathEnd = QString()) {
        ASSERT_TRUE(selectTable(window->tree(), key, pathEnd)) << "no table " << key;
    }

    void compute() {
        QTest::mouseClick(window->computeButton(), Qt::LeftButton);
        EXPECT_TRUE(window->logDlg()->textEdit()->toPlainText().isEmpty())
            << window->logDlg()->textEdit()->toPlainText().toStdString();
    }

    ResultPage* page(int index) const { return window->resultDlg()->tabs()->page(index); }

    const QLocale savedLocale; // the default locale before installTranslations
    std::vector<std::unique_ptr<QTranslator>> translators;
    std::unique_ptr<Interface> window;
};

// The Julian day numbers of the days of May 2026 from the 17th on, as ERFA's
// eraCal2jd gives them (JD 2461177.5 at 0h on the 17th, plus a half day).
const long firstJulianDayNumber = 2461178;

TEST_P(ShippedTables, JulianDayNumberAtTheDefaultEpochIsThatOfEachDay) {
    // The defaults first, beside a calendar table whose request keeps them.
    select("JulianDayInteger");
    select("DayOfWeek");
    compute();
    ASSERT_EQ(window->resultDlg()->tabs()->count(), 2);
    ASSERT_EQ(fakeRequests().size(), 2u);
    for (const Json::Value& request : fakeRequests()) {
        const bool julianDay =
            request["table"]["content"][0]["output"][0]["type"].asString() == "JulianDayInteger";
        SCOPED_TRACE(julianDay ? "JulianDayInteger" : "DayOfWeek");
        EXPECT_EQ(request["startDate"]["value"].asString(),
                  julianDay ? "2026 05 17 12 00 00" : "2026 05 17 00 00 00");
        EXPECT_EQ(request["startDate"]["timescale"].asString(), julianDay ? "TT" : "UTC");
        EXPECT_EQ(request["endDate"]["value"].asString(),
                  julianDay ? "2026 05 18 12 00 00" : "2026 05 18 00 00 00");
    }

    // Then other epochs: the time of day and the scale give way to noon TT,
    // a step under a day to one row a day, a step of whole days stays.
    struct Case {
        const char* name;
        GregorianCalendarDate<TT> start, stop;
        bool tt;
        const char* step;
        int unit; // index in the unit box: day, hour, minute, second
        std::vector<long> numbers;
    } cases[] = {
        {"defaults",
         GregorianCalendarDate<TT>(2026, 5, 17, 0, 0, 0.0, TT()),
         GregorianCalendarDate<TT>(2026, 5, 18, 0, 0, 0.0, TT()),
         false,
         "1",
         0,
         {0, 1}},
        {"TT, 18:30 to 06:00, every 6 hours",
         GregorianCalendarDate<TT>(2026, 5, 17, 18, 30, 0.0, TT()),
         GregorianCalendarDate<TT>(2026, 5, 20, 6, 0, 0.0, TT()),
         true,
         "6",
         1,
         {0, 1, 2, 3}},
        {"UTC, every 2,5 days",
         GregorianCalendarDate<TT>(2026, 5, 17, 23, 0, 0.0, TT()),
         GregorianCalendarDate<TT>(2026, 5, 21, 1, 0, 0.0, TT()),
         false,
         "2,5",
         0,
         {0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->resultDlg()->closeTabs();
        window->tree()->clearSelection();
        select("JulianDayInteger");
        window->setStartDate(c.start);
        window->setStopDate(c.stop);
        (c.tt ? window->ttButton() : window->utcButton())->setChecked(true);
        window->stepValueField()->setText(c.step);
        window->stepUnitBox()->setCurrentIndex(c.unit);
        compute();
        ASSERT_EQ(window->resultDlg()->tabs()->count(), 1);
        const ResultTableModel* grid = page(0)->model();
        ASSERT_EQ(grid->rowCount(), static_cast<int>(c.numbers.size()));
        for (int row = 0; row < grid->rowCount(); ++row) {
            EXPECT_EQ(grid->text(row, 1).trimmed().toLong(), firstJulianDayNumber + c.numbers[row])
                << "row " << row;
            EXPECT_TRUE(
                grid->text(row, 0).startsWith(QString("2026-05-%1T12:00:00").arg(17 + c.numbers[row])))
                << grid->text(row, 0).toStdString();
        }
        EXPECT_TRUE(page(0)->details()[2].second.contains("12:00:00 TT")) // the info says so
            << page(0)->details()[2].second.toStdString();
        EXPECT_EQ(page(0)->details()[3].second, "TT");
    }
}

// A printed table: its TXT lines, and its PDF file and the words in it.
struct PrintedTable {
    QStringList lines;
    QList<PdfWord> words;
    QString path;
};

class ShippedPrintouts : public ShippedTables {
protected:
    // Computes the selected tables from `start` to `stop`, every `step` of
    // `unit` (the index in the unit box).
    void computeOver(GregorianCalendarDate<TT> start, GregorianCalendarDate<TT> stop, const char* step = "1",
                     int unit = 0) {
        window->setStartDate(start);
        window->setStopDate(stop);
        window->stepValueField()->setText(step);
        window->stepUnitBox()->setCurrentIndex(unit);
        compute();
    }

    QString pdfPath(const char* name) const {
        return QString(ORVEL_BUILD_DIR "/") + name + "-" + GetParam() + ".pdf";
    }

    // Computes the one selected table from `start` to `stop` (every `step`
    // of `unit`, the index in the unit box) and prints it through the tool
    // bar's "Print All..." and the print dialog to `name`-<language>.pdf.
    PrintedTable computeAndPrint(const char* name, GregorianCalendarDate<TT> start,
                                 GregorianCalendarDate<TT> stop, const char* step = "1", int unit = 0) {
        computeOver(start, stop, step, unit);
        PrintedTable printed;
        if (window->resultDlg()->tabs()->count() != 1) {
            ADD_FAILURE() << "not one page of results";
            return printed;
        }
        printed.lines = TableContent::toTxt(*page(0)->model()).split('\n', Qt::SkipEmptyParts);
        const QString path = pdfPath(name);
        printThroughTheDialog(window->resultDlg()->printAllAction(), path);
        printed.words = pdfWords(path);
        printed.path = path;
        EXPECT_FALSE(printed.words.isEmpty()) << "no PDF, or pdftotext (poppler-utils) cannot be run";
        EXPECT_EQ(unreadablePrintFault(path, printed.words, 7.0).toStdString(), "");
        return printed;
    }
};

// The lunar eclipses of two years, over 300 characters a line: too wide for a landscape page at 7 pt, every
// line is wrapped into pieces at the same column ends, which read as columns under the pieces of the header;
// the long info wraps as prose within the page.
TEST_P(ShippedPrintouts, LunarEclipsesWrapAtColumnsAtSevenPointsOrMore) {
    select("LunarEclipse");
    const PrintedTable printed =
        computeAndPrint("lunar-eclipses", GregorianCalendarDate<TT>(2024, 1, 1, 0, 0, 0.0, TT()),
                        GregorianCalendarDate<TT>(2025, 12, 31, 0, 0, 0.0, TT()));
    ASSERT_EQ(printed.lines.size(), 5); // the header and four eclipses
    ASSERT_FALSE(printed.words.isEmpty());
    const int maxPieces = 4;
    EXPECT_EQ(printedTableFault(printed.words, printed.lines, maxPieces).toStdString(), "");
    const QList<QList<PdfWord>> lines = printedLines(printed.words);
    const int header = findPrinted(lines, printed.lines.first(), maxPieces);
    ASSERT_GE(header, 0);
    EXPECT_GT(printedPieces(lines, header, printed.lines.first(), maxPieces), 1) << "not wrapped";
    // Too wide for a portrait page: the dialog offered landscape pages.
    EXPECT_GT(printed.words.first().pageWidth, printed.words.first().pageHeight);
}

// A month of sunrises is printed as before: in one font, at its own size or
// only as much smaller as the width of the page needs (above 7 pt), every
// row on one line.
TEST_P(ShippedPrintouts, MonthOfSunrisesKeepsItsSize) {
    select("RiseTransitSet", "/10");
    const PrintedTable printed =
        computeAndPrint("sunrises", GregorianCalendarDate<TT>(2026, 6, 1, 0, 0, 0.0, TT()),
                        GregorianCalendarDate<TT>(2026, 6, 30, 0, 0, 0.0, TT()));
    ASSERT_EQ(printed.lines.size(), 31);
    ASSERT_FALSE(printed.words.isEmpty());
    EXPECT_EQ(printedTableFault(printed.words, printed.lines).toStdString(), "");
    // The PDF writer rounds font sizes to its pixels, 1200 to the inch.
    const double halfPixel_pt = 0.5 * 72.0 / 1200.0;
    const QList<double> sizes_pt = pdfFontSizes(printed.path);
    ASSERT_FALSE(sizes_pt.isEmpty());
    const double size_pt = sizes_pt.first();
    for (const double other_pt : sizes_pt)
        EXPECT_NEAR(other_pt, size_pt, halfPixel_pt);
    const double ownSize_pt = QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF();
    if (std::abs(size_pt - ownSize_pt) > halfPixel_pt) {
        // Smaller: the header line, its three last blanks included, spans the
        // page less its margins (2 mm and 2 cm a side), within the 2 % steps
        // by which the size is fitted.
        const QList<QList<PdfWord>> lines = printedLines(printed.words);
        const int header = findPrinted(lines, printed.lines.first(), 1);
        ASSERT_GE(header, 0);
        const QString text = printed.lines.first();
        const double cell_pt =
            (lines[header].last().xMax - lines[header].first().xMin) / text.trimmed().size();
        const double lineWidth_pt = text.size() * cell_pt;
        const double textWidth_pt = lines[header].first().pageWidth - 2 * (2.0 + 20.0) / 25.4 * 72.0;
        EXPECT_LE(lineWidth_pt, textWidth_pt);
        EXPECT_GE(lineWidth_pt, 0.96 * textWidth_pt);
    }
}

// Five days of the Sun's position hour by hour run over several pages: each
// page after the first starts with the header, and every row is printed once.
TEST_P(ShippedPrintouts, LongTableHasItsHeaderOnEveryPage) {
    select("PosApparentGeocentric", "/10");
    const PrintedTable printed =
        computeAndPrint("sun-hourly", GregorianCalendarDate<TT>(2026, 6, 1, 0, 0, 0.0, TT()),
                        GregorianCalendarDate<TT>(2026, 6, 6, 0, 0, 0.0, TT()), "1", 1);
    ASSERT_EQ(printed.lines.size(), 122);
    ASSERT_FALSE(printed.words.isEmpty());
    EXPECT_EQ(printedTableFault(printed.words, printed.lines).toStdString(), "");
    EXPECT_GE(printed.words.last().page, 2);
    EXPECT_EQ(missingHeaderFault(printed.words, printed.lines, 1).toStdString(), "");
}

// A month of sunrises and the lunar eclipses of two years, printed together by "Print All": each table
// in the type size it is printed in alone through its tab's "Print..." (the sunrises larger than the
// 7 pt of the eclipses), the sunrises a row a line, the eclipses wrapped at the same columns as alone,
// each table's details on the page of its header.
TEST_P(ShippedPrintouts, PrintAllPrintsEveryTableAsItIsPrintedAlone) {
    select("RiseTransitSet", "/10");
    computeOver(GregorianCalendarDate<TT>(2026, 6, 1, 0, 0, 0.0, TT()),
                GregorianCalendarDate<TT>(2026, 6, 30, 0, 0, 0.0, TT()));
    window->tree()->clearSelection();
    select("LunarEclipse");
    computeOver(GregorianCalendarDate<TT>(2024, 1, 1, 0, 0, 0.0, TT()),
                GregorianCalendarDate<TT>(2025, 12, 31, 0, 0, 0.0, TT()));
    ASSERT_EQ(window->resultDlg()->tabs()->count(), 2);

    const QString stem = QString(ORVEL_BUILD_DIR "/sunrises-lunar-eclipses-") + GetParam();
    QList<double> alone_pt;
    ASSERT_EQ(printAllSizeFault(*window->resultDlg(), stem, alone_pt).toStdString(), "");
    const double halfPixel_pt = 0.5 * 72.0 / 1200.0; // the PDF writer's pixel is 1/1200 in
    ASSERT_GT(alone_pt[0], alone_pt[1] + halfPixel_pt) << "the two tables are printed alike alone";
    EXPECT_NEAR(alone_pt[1], 7.0, halfPixel_pt);

    const int maxPieces[2] = {1, 4};
    QStringList lines[2];
    int aloneHeaderPieces[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        lines[t] = TableContent::toTxt(*page(t)->model()).split('\n', Qt::SkipEmptyParts);
        const QList<QList<PdfWord>> printed =
            printedLines(pdfWords(QString("%1-alone-%2.pdf").arg(stem).arg(t)));
        const int header = findPrinted(printed, lines[t].first(), maxPieces[t]);
        ASSERT_GE(header, 0);
        aloneHeaderPieces[t] = printedPieces(printed, header, lines[t].first(), maxPieces[t]);
    }
    const QString path = stem + "-all.pdf";
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.isEmpty()) << "pdftotext (poppler-utils) cannot be run";
    EXPECT_EQ(unreadablePrintFault(path, words, 7.0).toStdString(), "");
    const QList<QList<PdfWord>> printed = printedLines(words);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(printedTableFault(words, lines[t], maxPieces[t]).toStdString(), "");
        const int header = findPrinted(printed, lines[t].first(), maxPieces[t]);
        ASSERT_GE(header, 0);
        EXPECT_EQ(printedPieces(printed, header, lines[t].first(), maxPieces[t]), aloneHeaderPieces[t]);
        // Its details (their first line, the body) on the page of its header.
        const int details =
            findPrinted(printed, page(t)->getContent(TableContent::TxtFormat).section('\n', 0, 0), 1);
        ASSERT_GE(details, 0);
        EXPECT_EQ(printed[details].first().page, printed[header].first().page);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedPrintouts, ::testing::Values("en", "fr"));

// Where a rich text, laid out as a message box's word-wrapped label lays it out (in the application's
// font, at any width from 20 to 800 pixels), ends a line inside a number: "<width> px: <line> / <next>";
// empty when no line does.
QString numberBrokenAcrossLines(const QString& html) {
    static const QRegularExpression endsInNumber(QStringLiteral("\\d[\\s\\x{202F}]*$"));
    static const QRegularExpression startsWithDigit(QStringLiteral("^\\d"));
    for (int width = 20; width <= 800; width += 2) {
        QTextDocument document;
        document.setDefaultFont(QApplication::font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(wrap);
        document.setHtml(html);
        document.setTextWidth(width);
        document.size(); // lays the text out
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i), next = layout->lineAt(i + 1);
                const QString text = block.text().mid(line.textStart(), line.textLength());
                const QString nextText = block.text().mid(next.textStart(), next.textLength());
                if (endsInNumber.match(text).hasMatch() && startsWithDigit.match(nextText).hasMatch())
                    return QString("%1 px: %2 / %3").arg(width).arg(text, nextText);
            }
        }
    }
    return QString();
}

// A table past a bound of the library is no bug: the notice names the table, what it would need
// against the bound, and what to change; nothing is logged and no results window opens.
TEST_P(ShippedTables, ARequestRefusedByABoundSaysWhatToChangeWithoutReportingABug) {
    const bool french = std::string(GetParam()) == "fr";
    // Counts as the interface's language writes them: groups of digits parted by commas in English, by
    // no-break spaces in French (a line never breaks inside a number).
    const auto count = [french](const char* english) {
        return french ? QString(english).replace(',', QChar(QChar::Nbsp)) : QString(english);
    };
    const QString change = french ? "Choisissez un pas plus grand ou une époque plus courte."
                                  : "Please choose a larger time step or a shorter epoch.";
    const QString moonMagnitude = french
                                      ? "<b>La table « Magnitude et phase (Lune) » n'a pas été calculée</b>"
                                      : "<b>The table \"Magnitude and phase (Moon)\" was not computed</b>";
    // Three years by the minute: 1,578,241 row dates of four columns, a table computed whole; by the
    // second, 94,694,401 row dates.
    struct Case {
        const char* step;
        int unit; // index in the unit box: day, hour, minute, second
        QString informative;
    } cases[] = {
        {"1", 2,
         QString(french ? "Elle contiendrait %1 cellules : une table en contient au plus %2."
                        : "It would hold %1 cells: a table may hold at most %2.")
                 .arg(count("6,312,964"), count("5,000,000")) +
             "<br>" + change},
        {"1", 3,
         QString(french ? "Il lui faudrait %1 dates : une table en a au plus %2."
                        : "It would need %1 dates: a table may have at most %2.")
                 .arg(count("94,694,401"), count("10,000,000")) +
             "<br>" + change},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        window->tree()->clearSelection();
        for (QTreeWidgetItemIterator it(window->tree()); *it; ++it) {
            const auto item = (*it)->data(0, Qt::UserRole).value<EphemerideTreeItemData>();
            if (item.table == "MagnitudePhase" && item.id == 301)
                (*it)->setSelected(true);
        }
        ASSERT_EQ(window->tree()->getSelectedEphemerides().size(), 1);
        window->setStartDate(GregorianCalendarDate<TT>(2024, 1, 1, 0, 0, 0.0, TT()));
        window->setStopDate(GregorianCalendarDate<TT>(2027, 1, 1, 0, 0, 0.0, TT()));
        window->stepValueField()->setText(c.step);
        window->stepUnitBox()->setCurrentIndex(c.unit);
        auto notice = answerMessageBox(QMessageBox::Ok);
        compute(); // the log stays empty
        ASSERT_TRUE(notice->answered);
        EXPECT_EQ(notice->text.toStdString(), moonMagnitude.toStdString());
        EXPECT_EQ(notice->informativeText.toStdString(), c.informative.toStdString());
        EXPECT_EQ(numberBrokenAcrossLines(notice->informativeText).toStdString(), "");
        EXPECT_EQ(window->resultDlg()->tabs()->count(), 0);
        EXPECT_FALSE(window->resultDlg()->isVisible());
        EXPECT_FALSE(window->logDlg()->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The samples of a search, which the window's steps do not reach.
    const orvel::BoundInvalidArgument samples(orvel::BoundExceeded::Bound::Samples, 1e8, 123456789.0,
                                              "The zero-crossing search needs more than 100000000 steps");
    const QString informative = Interface::refusalInformativeText(samples);
    EXPECT_EQ(
        informative.toStdString(),
        (QString(french ? "Sa recherche demanderait %1 échantillons : une recherche en prend au plus %2."
                        : "Its search would need %1 samples: a search may take at most %2.")
             .arg(count("123,456,789"), count("100,000,000")) +
         "<br>" + change)
            .toStdString());
    EXPECT_EQ(numberBrokenAcrossLines(informative).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedTables, ::testing::Values("en", "fr"));

} // namespace
