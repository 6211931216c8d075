// The main window on the test bundle: the configuration in the interface
// language, the place and epoch widgets, the validation messages, the tags
// written into a request, the engine cache, the failure entry and the
// results window.
#include "Interface.h"
#include "DateConverterDlg.h"
#include "LogDlg.h"
#include "Menu.h"
#include "ModalAnswer.h"
#include "ResultDlg.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "ResultTableModel.h"
#include "TestBundle.h"

#include "orvel/engine/Orvel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <tuple>

namespace {

using orvel::GregorianCalendarDate;
using orvel::TT;
using ::testing::HasSubstr;

// Drives the main window over an installed test bundle and checks what it shows, logs and sends to
// the table computation. makeWindow() installs the bundle before the window is built, fixes
// today's date so that the default epoch is known, then replaces the computation with
// fakeTableJson. The tests then set widgets, select tree items and call compute(), and read the
// requests back from fakeRequests(), the pages from the results window and the failures from the
// log. Answers to modal dialogs are arranged before the action that opens them.
std::unique_ptr<Interface> makeWindow(const QString& language = "en",
                                      const QDate& today = QDate(2026, 5, 17)) {
    installTestBundle(language);
    auto window = std::make_unique<Interface>(nullptr, today);
    window->setTableComputation(&fakeTableJson);
    return window;
}

// Searches the direct children only and returns the first match, or nullptr if there is none. A
// prefix is enough because displayed names carry a suffix, such as "Bodies (2)". The parent must
// not be null.
QTreeWidgetItem* findItem(QTreeWidgetItem* parent, const QString& prefix) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0).startsWith(prefix))
            return parent->child(i);
    return nullptr;
}

// Selects the table item `table` (its displayed text) under the body `body` of "Bodies".
void selectTable(Interface& w, const QString& body, const QString& table) {
    // A failed ASSERT in a helper returns from the helper only: the test that called it goes on,
    // with nothing selected.
    QTreeWidgetItem* bodies = findItem(w.tree()->invisibleRootItem(), "Bodies");
    ASSERT_NE(bodies, nullptr);
    QTreeWidgetItem* item = findItem(findItem(bodies, body), table);
    ASSERT_NE(item, nullptr);
    // Adds to the selection already made, so a test chooses several tables by calling these
    // helpers in turn.
    item->setSelected(true);
}

void selectTopLevel(Interface& w, const QString& name) {
    QTreeWidgetItem* node = findItem(w.tree()->invisibleRootItem(), name);
    ASSERT_NE(node, nullptr);
    node->setSelected(true);
}

// An empty log gives one empty line, not an empty list, since splitting an empty text yields one
// part.
QStringList logLines(Interface& w) {
    return w.logDlg()->textEdit()->toPlainText().split('\n');
}

// Needs at least one recorded request. The reference points into the record, so the tests read it
// before the next compute() adds to it.
const Json::Value& lastRequestContent() {
    return fakeRequests().back()["table"]["content"][0];
}

TEST(Interface, BuildsFromTheBundleWithTheDefaultPlaceAndEpoch) {
    auto w = makeWindow();
    EXPECT_EQ(w->windowTitle(), "Tavo - Orrery Tables");
    EXPECT_EQ(w->longitudeDegrees()->value(), 2);
    EXPECT_EQ(w->longitudeMinutes()->value(), 20);
    EXPECT_EQ(w->longitudeSeconds()->value(), 14);
    EXPECT_EQ(w->longitudeSide()->currentData().toString(), "E");
    EXPECT_EQ(w->latitudeSide()->currentData().toString(), "N");
    EXPECT_EQ(w->altitudeField()->text(), "67");
    EXPECT_TRUE(w->utcButton()->isChecked());
    EXPECT_EQ(w->stepValueField()->text(), "1");
    EXPECT_EQ(w->stepUnitBox()->currentData().toString(), "day");
    // The default epoch starts at 0h on the date given to makeWindow() and stops one day later.
    EXPECT_EQ(w->startDateButton()->text(), "2026-05-17 00:00:00");
    EXPECT_EQ(w->stopDateButton()->text(), "2026-05-18 00:00:00");
    EXPECT_EQ(w->epochBox()->title(), "Epoch [1963 .. 2027]");
    QStringList top;
    for (int i = 0; i < w->tree()->topLevelItemCount(); ++i)
        top << w->tree()->topLevelItem(i)->text(0);
    // The suffixes belong to the displayed text, which is why the helpers look for the bare name
    // as a prefix.
    EXPECT_EQ(top, (QStringList{"Bodies (2)", "Broken [1]", "Calendar [1]", "Time (1)"}));
    EXPECT_TRUE(w->logDlg()->textEdit()->toPlainText().isEmpty());
}

TEST(Interface, LogIndicatorShowsWhileTheLogHoldsLines) {
    auto w = makeWindow();
    // A null pixmap means that no icon is shown, so the label's picture stands for the state of
    // the indicator.
    EXPECT_TRUE(w->logIndicator()->pixmap(Qt::ReturnByValue).isNull());
    w->logDlg()->add(LogDlg::WarningLevel, "look");
    EXPECT_FALSE(w->logIndicator()->pixmap(Qt::ReturnByValue).isNull());
    // The signal is emitted directly, without opening the log window, to show that it is enough by
    // itself to clear the icon.
    Q_EMIT w->menu()->logsReaded();
    EXPECT_TRUE(w->logIndicator()->pixmap(Qt::ReturnByValue).isNull());
}

TEST(Interface, EpochAfterTheLastYearStartsOnItsLastDay) {
    auto w = makeWindow("en", QDate(2030, 3, 1));
    // With 2030 as today and 2027 as the last year of the epoch, the start is drawn back to 31
    // December 2027. The stop keeps its distance of one day and so falls on 1 January 2028, just
    // past that year.
    EXPECT_EQ(w->startDateButton()->text(), "2027-12-31 00:00:00");
    EXPECT_EQ(w->stopDateButton()->text(), "2028-01-01 00:00:00");
}

TEST(Interface, LayoutFollowsTheSettingAtConstruction) {
    for (bool horizontal : {false, true}) {
        installTestBundle("en");
        // Must come between the bundle and the construction, which is why the window is built here
        // by hand: makeWindow() does both in one call and leaves no room for a setting.
        QSettings().setValue("Interface/HorizontalLayout", horizontal);
        Interface w(nullptr, QDate(2026, 5, 17));
        auto* grid = qobject_cast<QGridLayout*>(w.centralWidget()->layout());
        ASSERT_NE(grid, nullptr);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(w.ephemerideBox()), &row, &column, &rowSpan, &columnSpan);
        if (horizontal) {
            // The tuple is row, column, row span, column span. Horizontal puts the box in the
            // second column over two rows; vertical puts it in the second row across both columns.
            EXPECT_EQ(std::make_tuple(row, column, rowSpan, columnSpan), std::make_tuple(0, 1, 2, 1));
            EXPECT_EQ(grid->columnStretch(1), 1);
        } else {
            EXPECT_EQ(std::make_tuple(row, column, rowSpan, columnSpan), std::make_tuple(1, 0, 1, 2));
            EXPECT_EQ(grid->rowStretch(2), 1);
        }
    }
}

TEST(Interface, LanguageWithoutTranslationsFallsBackToEnglishWithAFailureEntry) {
    auto w = makeWindow("de");
    const QStringList lines = logLines(*w);
    // An ASSERT, because the lines are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(lines.size(), 4);
    // The match begins at the colon, so whatever the log writes before it plays no part in the
    // comparison.
    EXPECT_THAT(lines[1].toStdString(),
                HasSubstr(": The json key 'jsonPath/translations/de' doesn't exist. Fallback language for "
                          "unfinished translation is set to English."));
    EXPECT_THAT(lines[0].toStdString(), ::testing::EndsWith(": " + std::string(73, '-')));
    EXPECT_THAT(lines[2].toStdString(),
                HasSubstr(": Please report the following bug to tavo-bugs@lumet.org"));
    // The fallback has to reach the configuration as well as the log: the table's name is the
    // English one.
    EXPECT_EQ(w->configData().table.at("Pos").displayedText, "Position");
}

TEST(Interface, TranslationsWithQuotesAndBackslashesKeepTheDocumentValid) {
    auto w = makeWindow("fr");
    // The translated text holds real quotes and a backslash. Put into a JSON string without
    // escaping, the first quote would end the string and the document would no longer parse.
    EXPECT_EQ(w->configData().table.at("Pos").header[0], "Ascension \"droite\" \\ α");
    EXPECT_EQ(w->configData().table.at("Rise").displayedText, "Lever et coucher");
    EXPECT_NE(findItem(w->tree()->invisibleRootItem(), "Corps (2)"), nullptr);
}

TEST(Interface, PlaceFromTheLocationsFile) {
    auto w = makeWindow();
    // Set after the window is built, so the texts below show that numbers are formatted with the
    // default locale at the time of the call: 67.5 is written "67,5".
    QLocale::setDefault(QLocale::French);
    w->setCoordinate("Westville");
    EXPECT_EQ(w->altitudeField()->text(), "67,5");
    // West and south come out negative, and degrees, minutes and seconds are summed before the
    // sign is applied: 2 + 20/60 + 14/3600 gives about -2.337222 for W.
    EXPECT_NEAR(w->getLongitude(), -(2 + 20 / 60.0 + 14 / 3600.0), 1e-12);
    EXPECT_NEAR(w->getLatitude(), -(33 + 5 / 3600.0), 1e-12);
    // The altitude is entered in metres but returned in kilometres: 67.5 m is 0.0675.
    EXPECT_DOUBLE_EQ(w->getAltitude(), 0.0675);
    EXPECT_EQ(w->getLongitudeText(), "002° 20' 14\" W");
    EXPECT_EQ(w->getLatitudeText(), "33° 00' 05\" S");
    EXPECT_EQ(w->getAltitudeText(), "67,5 m");
    // The default locale belongs to the whole process, so leaving it French would change how later
    // tests read and write numbers.
    QLocale::setDefault(QLocale::c());
    // An unknown name changes nothing; a value with fewer than four fields
    // reads the missing ones as 0 and keeps the side.
    w->setCoordinate("Nowhere");
    EXPECT_EQ(w->longitudeSide()->currentData().toString(), "W");
    w->setCoordinate("Short");
    EXPECT_EQ(w->longitudeDegrees()->value(), 12);
    EXPECT_EQ(w->longitudeMinutes()->value(), 30);
    EXPECT_EQ(w->longitudeSeconds()->value(), 0);
    // W was left by "Westville" above, which is what shows that a missing fourth field keeps the
    // side instead of resetting it to E.
    EXPECT_EQ(w->longitudeSide()->currentData().toString(), "W");
    EXPECT_EQ(w->latitudeDegrees()->value(), 0);
}

TEST(Interface, APlaceChosenInTheMenuFillsThePlaceFields) {
    auto w = makeWindow();
    QAction* westville = nullptr;
    for (QAction* action : w->menu()->locationsMenu()->actions())
        if (action->text() == "Westville")
            westville = action;
    // Checked before the trigger, since the loop leaves the pointer null when the menu has no such
    // place.
    ASSERT_NE(westville, nullptr);
    westville->trigger();
    EXPECT_EQ(w->longitudeSide()->currentData().toString(), "W");
    EXPECT_EQ(w->latitudeSeconds()->value(), 5);
}

TEST(Interface, DatePickersSetTheEpochAndItsButtons) {
    auto w = makeWindow();
    const auto pick = [](const GregorianCalendarDate<TT>& date) {
        // The date is captured by value because the handler runs later, at the click, when the
        // temporary passed to pick() no longer exists.
        return whenModal([date](QWidget* dialog) {
            auto* picker = qobject_cast<DateConverterDlg*>(dialog);
            ASSERT_NE(picker, nullptr);
            picker->set(date);
            picker->setDate();
        });
    };
    // The handler is set up before the click, since the click does not return while the modal
    // dialog is open.
    auto start = pick(GregorianCalendarDate<TT>(2026, 6, 1, 12, 30, 0.0, TT()));
    QTest::mouseClick(w->startDateButton(), Qt::LeftButton);
    ASSERT_TRUE(start->answered);
    EXPECT_EQ(w->startDateButton()->text(), "2026-06-01 12:30:00");
    auto stop = pick(GregorianCalendarDate<TT>(2026, 6, 3, 0, 0, 0.0, TT()));
    QTest::mouseClick(w->stopDateButton(), Qt::LeftButton);
    ASSERT_TRUE(stop->answered);
    EXPECT_EQ(w->stopDateButton()->text(), "2026-06-03 00:00:00");
    // The stored epoch is read as well as the button texts, so a button updated without its date
    // would be noticed.
    EXPECT_EQ(w->startDate().data().hour, 12);
    EXPECT_EQ(w->stopDate().data().day, 3);
}

TEST(Interface, EpochAndNumberValidationMessages) {
    auto w = makeWindow();
    const QString stop = "Please make sure that the stop date is after the start date.";
    const QString positive = "Please make sure that the time step is strictly positive.";
    struct Case {
        bool sameDates;
        const char* step;
        const char* altitude;
        // Messages are compared in order: a stop equal to the start with a step of 0 gives the
        // stop message first, then the step message. A step that is empty or not a number, such as
        // "2 days", gets the same message as a negative one. 0.0000001 is positive, yet below the
        // smallest step of 0.000001, and has its own message. A comma is accepted as the decimal
        // sign.
        QStringList messages;
    } cases[] = {
        {false, "1", "67", {}},
        {false, "0,5", "67,5", {}},
        {true, "0", "67", {stop, positive}},
        {false, "-1", "67", {positive}},
        {false, "", "67", {positive}},
        {false, "2 days", "67", {positive}},
        {false, "0.0000001", "67", {"Please make sure that the time step is at least 0.000001."}},
        {false, "1", "67 m", {"Please make sure that the altitude is a number of metres."}},
    };
    // Copied before the loop, so every case is built from the same start whatever the previous one
    // set.
    const GregorianCalendarDate<TT> start = w->startDate();
    for (const Case& c : cases) {
        w->setStopDate(c.sameDates ? start : start.getNextDay());
        w->stepValueField()->setText(c.step);
        w->altitudeField()->setText(c.altitude);
        // The two methods must agree: the epoch is defined exactly when there is no message to
        // show.
        EXPECT_EQ(w->isEpochDefined(), c.messages.isEmpty()) << c.step;
        EXPECT_EQ(w->epochMessages(), c.messages) << c.step;
    }
    // Valid step and altitude are put back, so that the unit is the only thing left to complain
    // about.
    w->stepValueField()->setText("1");
    w->altitudeField()->setText("67");
    w->setEpochPreferences("TT", "1", "week");
    // "week" is not among the units offered, so the box ends with no choice at all instead of
    // keeping the previous unit.
    EXPECT_EQ(w->stepUnitBox()->currentIndex(), -1);
    EXPECT_TRUE(w->ttButton()->isChecked());
    EXPECT_FALSE(w->isEpochDefined());
    EXPECT_EQ(w->epochMessages(), QStringList{"Please choose the unit of the time step."});
    // compute() refuses with the message box and computes nothing.
    auto notice = answerMessageBox(QMessageBox::Ok);
    w->compute();
    ASSERT_TRUE(notice->answered);
    EXPECT_EQ(notice->text, "<b>Epoch not well defined</b>");
    EXPECT_EQ(notice->informativeText, "Please choose the unit of the time step.<br>");
    EXPECT_TRUE(fakeRequests().empty());
}

TEST(Interface, TagsWrittenIntoTheRequest) {
    auto w = makeWindow();
    selectTable(*w, "Sun", "Position");
    w->stepValueField()->setText("2,7");
    // 59.6 seconds rounds up to 60 and carries through minute, hour and day, hence the expected
    // start of 18 May at 0h.
    w->setStartDate(GregorianCalendarDate<TT>(2026, 5, 17, 23, 59, 59.6, TT()));
    w->setStopDate(GregorianCalendarDate<TT>(2026, 5, 20, 0, 0, 0.0, TT()));
    w->compute();
    ASSERT_EQ(fakeRequests().size(), 1u);
    const Json::Value& request = fakeRequests().back();
    EXPECT_EQ(request["startDate"]["date"].asString(), "2026 05 18 00 00 00");
    EXPECT_EQ(request["startDate"]["timescale"].asString(), "UTC");
    EXPECT_EQ(request["step"]["unit"].asString(), "Day");
    EXPECT_DOUBLE_EQ(request["step"]["value"].asDouble(), 2.7);
    // The whole days are cut, not rounded: a step of 2.7 days gives 2. The exact value stays in
    // "value".
    EXPECT_DOUBLE_EQ(request["step"]["days"].asDouble(), 2.0);
    const Json::Value& content = lastRequestContent();
    EXPECT_EQ(content["target"].asInt(), 10); // the format file's "+ID+" does not win
    EXPECT_EQ(content["dateFormat"].asString(), "iso \"8601\"");
    EXPECT_EQ(content["format"][0].asString(), "HMS24");
    EXPECT_EQ(content["format"][1].asString(), "DMS180");
    // The place is written with six decimals: 2 + 20/60 + 14/3600 is 2.3372222 and becomes
    // 2.337222. The height is in kilometres.
    EXPECT_DOUBLE_EQ(content["observer"]["lon"].asDouble(), 2.337222);
    EXPECT_DOUBLE_EQ(content["observer"]["lat"].asDouble(), 48.836389);
    EXPECT_DOUBLE_EQ(content["observer"]["height"].asDouble(), 0.067);

    // Six hours: whole days 1 and the unit Hour; Julian days in TT take the "jd"
    // section, coordinates in decimal the "decimal" one.
    w->menu()->julianDayAction()->setChecked(true);
    w->menu()->decimalAction()->setChecked(true);
    w->ttButton()->setChecked(true);
    w->stepValueField()->setText("6");
    w->stepUnitBox()->setCurrentIndex(1);
    w->compute();
    const Json::Value& hourly = fakeRequests().back();
    EXPECT_EQ(hourly["step"]["unit"].asString(), "Hour");
    // Six hours are a quarter of a day, which would be cut to 0; the number of whole days does not
    // go below 1 here.
    EXPECT_DOUBLE_EQ(hourly["step"]["days"].asDouble(), 1.0);
    EXPECT_EQ(hourly["startDate"]["timescale"].asString(), "TT");
    EXPECT_EQ(lastRequestContent()["dateFormat"].asString(), "jd");
    EXPECT_EQ(lastRequestContent()["format"][0].asString(), "Deg360");
    // Julian days with UTC checked still take the "iso" section.
    w->utcButton()->setChecked(true);
    w->compute();
    EXPECT_EQ(lastRequestContent()["dateFormat"].asString(), "iso \"8601\"");
}

TEST(Interface, TimeToZeroAndATemplateThatFixesItsScale) {
    auto w = makeWindow();
    selectTable(*w, "Moon", "Rise and set");
    w->setStartDate(GregorianCalendarDate<TT>(2026, 5, 17, 23, 59, 59.6, TT()));
    w->setStopDate(GregorianCalendarDate<TT>(2026, 5, 19, 12, 0, 0.0, TT()));
    w->compute();
    ASSERT_EQ(fakeRequests().size(), 1u);
    // The same start as in the test above, but its time is dropped before any rounding, so
    // 23:59:59.6 stays on 17 May instead of moving to the 18th. The stop at noon goes back to 0h
    // in the same way.
    EXPECT_EQ(fakeRequests().back()["startDate"]["date"].asString(), "2026 05 17 00 00 00.");
    EXPECT_EQ(fakeRequests().back()["endDate"]["date"].asString(), "2026 05 19 00 00 00.");
    ResultPage* page = w->resultDlg()->tabs()->page(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->details()[0].second, "Moon");
    EXPECT_EQ(page->details()[3].second, "TT"); // the template's scale, UTC checked
    EXPECT_EQ(page->details().size(), 4);       // an observer given by name: no location
    EXPECT_EQ(page->model()->text(0, 1), "Rise");
    EXPECT_EQ(page->model()->text(1, 1), "Set");
}

TEST(Interface, OneEngineForEachLibraryFile) {
    auto w = makeWindow();
    selectTable(*w, "Sun", "Position");
    selectTable(*w, "Moon", "Rise and set");
    selectTopLevel(*w, "Calendar");
    w->compute();
    EXPECT_EQ(fakeRequests().size(), 3u);
    // Three tables but two engines: two of the tables name the same library file and share one.
    ASSERT_EQ(w->engineCache().size(), 2u);
    // A copy, taken before the second run, so that the comparison sees any engine replaced or
    // added by it.
    const auto first = w->engineCache();
    w->compute();
    // The second run adds its pages to those of the first: 3 + 3 gives the 6 tabs expected below.
    EXPECT_EQ(w->engineCache(), first); // the same engines, not configured again
    // Three tables become three pages, the place shown with the position table.
    EXPECT_EQ(w->resultDlg()->tabs()->count(), 6);
    EXPECT_TRUE(w->resultDlg()->isVisible());
    ResultPage* position = nullptr;
    // The page is looked up by its table name among the three of the first run, so the test does
    // not depend on the order of the pages.
    for (int i = 0; i < 3; ++i)
        if (w->resultDlg()->tabs()->page(i)->details()[1].second == "Position")
            position = w->resultDlg()->tabs()->page(i);
    ASSERT_NE(position, nullptr);
    ASSERT_EQ(position->details().size(), 5);
    EXPECT_EQ(position->details()[4].second, "002° 20' 14\" E 48° 50' 11\" N 67 m");
    EXPECT_EQ(position->model()->headerText(1), "Right ascension (h m s)");
    EXPECT_EQ(position->model()->text(1, 2), "+19° 14' 40\"");
    w->resultDlg()->close();
}

TEST(Interface, AFailingSecondTableLogsTheEntryAndShowsNoResults) {
    auto w = makeWindow();
    selectTable(*w, "Sun", "Position");
    selectTopLevel(*w, "Broken");
    selectTopLevel(*w, "Calendar");
    // The order matters here: the failing table must stand second, with one table before it and
    // one after it, for the counts below to mean anything.
    const QList<EphemerideTreeItemData> chosen = w->tree()->getSelectedEphemerides();
    ASSERT_EQ(chosen.size(), 3);
    ASSERT_EQ(chosen[1].table, "Fail");
    // Through the button, as a user does: the library's message reaches the
    // log as an escaped exception would, and the window stays usable.
    QTest::mouseClick(w->computeButton(), Qt::LeftButton);
    const QStringList lines = logLines(*w);
    ASSERT_EQ(lines.size(), 6); // the message of the entry holds a line break
    EXPECT_THAT(lines[1].toStdString(), HasSubstr(": Compute data error."));
    EXPECT_THAT(lines[2].toStdString(), ::testing::StartsWith("treepath: root, table: Fail"));
    EXPECT_THAT(lines[5].toStdString(), HasSubstr("The value of the key 'use' (\"2023.0\") is invalid."));
    // Five entries make six lines, because one entry's message contains a line break.
    EXPECT_EQ(w->logDlg()->errorCount(), 5);
    EXPECT_EQ(w->resultDlg()->tabs()->count(), 0);
    EXPECT_FALSE(w->resultDlg()->isVisible());
    // Checked after a failure, since a busy cursor set for the computation and not restored would
    // stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The menu bar brought the log window up, which clears the indicator.
    EXPECT_TRUE(w->logDlg()->isVisible());
    EXPECT_TRUE(w->menu()->logsAction()->isChecked());
    EXPECT_TRUE(w->logIndicator()->pixmap(Qt::ReturnByValue).isNull());
    // The tables before the failure were computed, the one after was not;
    // the failed engine was not cached, so the next press tries again.
    EXPECT_EQ(fakeRequests().size(), 1u);
    EXPECT_EQ(w->engineCache().size(), 1u);
    EXPECT_NO_THROW(w->compute());
    // The second press computes the first table again and stops at the same failure: one more
    // request and five more entries.
    EXPECT_EQ(fakeRequests().size(), 2u);
    EXPECT_EQ(w->logDlg()->errorCount(), 10);
    w->logDlg()->close();
}

TEST(Interface, ARealTableShowsTheLibrarysCells) {
    auto w = makeWindow();
    QTreeWidgetItem* week = findItem(findItem(w->tree()->invisibleRootItem(), "Time"), "Week");
    ASSERT_NE(week, nullptr);
    week->setSelected(true);
    // Both ends count: from 17 to 19 May by steps of one day there are three rows.
    w->setStopDate(GregorianCalendarDate<TT>(2026, 5, 19, 0, 0, 0.0, TT()));
    w->compute();
    ASSERT_EQ(w->resultDlg()->tabs()->count(), 1);
    const ResultTableModel* grid = w->resultDlg()->tabs()->page(0)->model();
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->headerText(1), "Day of week ");
    // 17 May 2026 is a Sunday (day 6 counting Monday as 0) and the 137th day
    // of the year (31 + 28 + 31 + 30 + 17).
    EXPECT_EQ(grid->text(0, 1).trimmed(), "6");
    EXPECT_EQ(grid->text(0, 2).trimmed(), "137");
    EXPECT_EQ(grid->text(2, 2).trimmed(), "139");
    EXPECT_TRUE(grid->text(0, 0).startsWith("2026-05-17T00:00:00"));

    // The same request computed directly gives the same strings.
    orvel::ConfigReader request(fakeRequests().back());
    std::istringstream library(R"({"library": {"data": {}, "use": "2022.0"}})");
    // The library section is read into the same reader, from which the engine is then configured.
    library >> request;
    orvel::Orvel engine;
    engine.loadConfig(request.getConfigReader("library"));
    std::istringstream json(Interface::computeTableJson(engine, request));
    orvel::ConfigReader direct;
    json >> direct;
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string>> rows;
    // Each row maps a column name to its text and has no column order of its own; "name" gives
    // that order and links a grid column to its key.
    direct.get("name", names, "table", rows);
    ASSERT_EQ(rows.size(), 3u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid->text(r, c).toStdString(), rows[r].at(names[c])) << r << "," << c;
    w->resultDlg()->close();
}

TEST(Interface, NothingSelectedGivesTheNotice) {
    auto w = makeWindow();
    auto notice = answerMessageBox(QMessageBox::Ok);
    w->compute();
    ASSERT_TRUE(notice->answered);
    EXPECT_EQ(notice->text, "<b>No ephemeride selected</b>");
    EXPECT_EQ(notice->informativeText, "Please select ephemerides you want in the tree.");
    // The refusal must not leave a busy cursor behind either.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
