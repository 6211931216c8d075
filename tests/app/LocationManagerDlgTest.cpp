// The locations manager: coordinate bounds, replacing a place of the same
// name, names and altitudes refused at entry, saving (never over the installed
// file, asking again after a failed write), closing with changes pending, and
// its table's columns and horizontal scroll bar.
#include "LocationManagerDlg.h"
#include "Interface.h"
#include "ModalAnswer.h"
#include "Startup.h"
#include "TavoDataPath.h"
#include "TestBundle.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Drives the locations manager through its child widgets, against a places file written afresh for
// each fixture test. The fixture stores the file's path in the settings before a dialog is built,
// because the dialog reads its places at construction. A test then fills the fields, calls
// addLocation(), removeLocation() or save(), and looks at the list, the table, the settings and
// the file. Additions and removals stay in memory until a save. Answers to message and file
// dialogs are set up before the call that opens them. The last test opens the manager from the
// main window's menu and watches its scroll bar.
const char* const twoPlaces =
    "[Home]\naltitude=67\nlatitude=48 50 11 N\nlongitude=2 20 14 E\n\n"
    "[Valmont%2C Observatory]\naltitude=1000.5\nlatitude=45 0 0 N\nlongitude=5 30 0 E\n";

// Gives each test its own temporary folder, deleted with the fixture, and settings that hold
// nothing but the path of its places file.
class LocationManager : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a
        // folder or file that could not be made.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("places.dat");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // The temporary stream writes its buffer out when it is destroyed at the end of this
        // statement, before the file is closed.
        QTextStream(&file) << twoPlaces;
        file.close();
        QSettings settings;
        // Settings outlast a single test: a path or a flag stored by an earlier one would
        // otherwise be found by the next.
        settings.clear();
        settings.setValue("Data/Place", path);
        settings.sync();
    }

    // Returns null after recording the failure under the widget's name. ASSERT cannot be used
    // here, because it returns without a value and this function has to return one.
    template <class W> static W* child(QWidget& dlg, const char* name) {
        W* w = dlg.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Only fills the fields, as typing would; the place enters the list when the test calls
    // addLocation().
    static void fill(LocationManagerDlg& dlg, const QString& name, int lonDeg, int lonMin, int lonSec,
                     const QString& lonDir, int latDeg, int latMin, int latSec, const QString& latDir,
                     const QString& altitude) {
        child<QLineEdit>(dlg, "name")->setText(name);
        child<QSpinBox>(dlg, "lonDeg")->setValue(lonDeg);
        child<QSpinBox>(dlg, "lonMin")->setValue(lonMin);
        child<QSpinBox>(dlg, "lonSec")->setValue(lonSec);
        auto* lon = child<QComboBox>(dlg, "lonDir");
        // The direction is looked up by its data, not by the displayed text. An unknown one gives
        // -1, which leaves the box without a choice.
        lon->setCurrentIndex(lon->findData(lonDir));
        child<QSpinBox>(dlg, "latDeg")->setValue(latDeg);
        child<QSpinBox>(dlg, "latMin")->setValue(latMin);
        child<QSpinBox>(dlg, "latSec")->setValue(latSec);
        auto* lat = child<QComboBox>(dlg, "latDir");
        lat->setCurrentIndex(lat->findData(latDir));
        child<QLineEdit>(dlg, "altitude")->setText(altitude);
    }

    // Only direct children are searched, so the button box of a message or file dialog opened from
    // this one cannot be taken for it.
    static QPushButton* saveButton(LocationManagerDlg& dlg) {
        return dlg.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
            ->button(QDialogButtonBox::Save);
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(LocationManager, ReadsTheFileInUseIntoTheSortedTable) {
    LocationManagerDlg dlg;
    ASSERT_EQ(dlg.locations().size(), 2);
    auto* table = dlg.findChild<QTableWidget*>("locationsTable");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "Home");
    EXPECT_EQ(table->item(0, 1)->text(), QString::fromUtf8("2° 20' 14\" E"));
    EXPECT_EQ(table->item(0, 2)->text(), QString::fromUtf8("48° 50' 11\" N"));
    EXPECT_EQ(table->item(0, 3)->text(), "67 m");
    // The file holds the name as "Valmont%2C Observatory"; the comma is decoded on reading.
    EXPECT_EQ(table->item(1, 0)->text(), "Valmont, Observatory");
    EXPECT_EQ(table->item(1, 3)->text(), "1000.5 m");
    // Taken from the latitude cell, to show that a cell's tip describes the whole place and not
    // only its own column.
    EXPECT_EQ(table->item(0, 2)->toolTip(),
              QString::fromUtf8("Home<br>Longitude: 2° 20' 14\" E<br>Latitude: 48° "
                                "50' 11\" N<br>Altitude: 67 m"));
    EXPECT_EQ(dlg.windowTitle(), path + " - Location Manager");
    // Nothing has changed since the file was read, so there is nothing to save.
    EXPECT_FALSE(saveButton(dlg)->isEnabled());
}

TEST_F(LocationManager, BoundsOfLongitudeAndLatitude) {
    struct Case {
        int lonDeg, lonMin, lonSec, latDeg, latMin, latSec;
        bool accepted;
    };
    // The bounds are inclusive and apply to the full angle: 180 0 0 is accepted while 180 0 1 and
    // 180 1 0 are not, although each field is within its own range. Latitude does the same at 90.
    const Case cases[] = {
        {180, 0, 0, 0, 0, 0, true},  {179, 59, 59, 89, 59, 59, true}, {180, 0, 1, 0, 0, 0, false},
        {180, 1, 0, 0, 0, 0, false}, {0, 0, 0, 90, 0, 0, true},       {0, 0, 0, 90, 1, 0, false},
        {0, 0, 0, 90, 0, 1, false},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so the list starts from the two places of the file and an
        // accepted one always makes three.
        LocationManagerDlg dlg;
        fill(dlg, "Edge", c.lonDeg, c.lonMin, c.lonSec, "W", c.latDeg, c.latMin, c.latSec, "S", "0");
        std::shared_ptr<ModalAnswer> message;
        // Set up only for a refusal: an accepted place opens no message box, and the answer would
        // be left waiting.
        if (!c.accepted)
            message = answerMessageBox(QMessageBox::Ok);
        dlg.addLocation();
        SCOPED_TRACE(::testing::Message() << c.lonDeg << " " << c.lonMin << " " << c.lonSec << " / "
                                          << c.latDeg << " " << c.latMin << " " << c.latSec);
        if (c.accepted) {
            ASSERT_EQ(dlg.locations().size(), 3);
            // The new place is last although "Edge" comes before "Home" in the alphabet: the list
            // keeps the order of addition.
            EXPECT_EQ(formatLocationValue(dlg.locations().last().longitude),
                      QString("%1 %2 %3 W").arg(c.lonDeg).arg(c.lonMin).arg(c.lonSec));
            EXPECT_TRUE(saveButton(dlg)->isEnabled());
        } else {
            // Lets pending events run before the answer is read.
            QTest::qWait(0);
            ASSERT_TRUE(message->answered);
            // One message covers both bounds, so the latitude cases expect the same beginning.
            EXPECT_TRUE(message->text.startsWith("<b>Longitude should be less or equal than 180"));
            EXPECT_EQ(dlg.locations().size(), 2);
            EXPECT_FALSE(dlg.isModified());
        }
    }
}

TEST_F(LocationManager, SameTrimmedNameAsksBeforeReplacing) {
    LocationManagerDlg dlg;
    // The spaces around the name are removed before the comparison, so this is the "Home" of the
    // file. The comma in "12,5" is read as a decimal sign.
    fill(dlg, "  Home ", 1, 2, 3, "W", 4, 5, 6, "S", "12,5");
    auto no = answerMessageBox(QMessageBox::No);
    dlg.addLocation();
    ASSERT_TRUE(no->answered);
    EXPECT_EQ(no->informativeText, "The location \"Home\" already exists. Do you want to replace it?");
    // After No, the place keeps its old values and the dialog counts as unchanged.
    EXPECT_EQ(formatLocationValue(dlg.locations()[0].longitude), "2 20 14 E");
    EXPECT_FALSE(dlg.isModified());

    // The fields are not filled again: the refused values are still in them, and the second
    // attempt takes them from there.
    auto yes = answerMessageBox(QMessageBox::Yes);
    dlg.addLocation();
    ASSERT_TRUE(yes->answered);
    ASSERT_EQ(dlg.locations().size(), 2);
    // The replacement happens in place: still two places, with "Home" at the same index.
    EXPECT_EQ(formatLocationValue(dlg.locations()[0].longitude), "1 2 3 W");
    EXPECT_DOUBLE_EQ(dlg.locations()[0].altitude_m, 12.5);
    auto* table = dlg.findChild<QTableWidget*>("locationsTable");
    EXPECT_EQ(table->item(0, 1)->text(), QString::fromUtf8("1° 2' 3\" W"));
    EXPECT_EQ(table->item(0, 3)->text(), "12.5 m");
    EXPECT_TRUE(dlg.isModified());

    // The comparison is case-sensitive: "home" is another place.
    fill(dlg, "home", 1, 2, 3, "W", 4, 5, 6, "S", "");
    dlg.addLocation();
    ASSERT_EQ(dlg.locations().size(), 3);
    // An empty altitude is accepted and stands for 0.
    EXPECT_DOUBLE_EQ(dlg.locations()[2].altitude_m, 0.0);
}

TEST_F(LocationManager, RefusesNamesAndAltitudesThatWouldNotBeStored) {
    struct Case {
        const char* name;
        const char* altitude;
        const char* messageStart;
    };
    // A name of spaces is empty once trimmed, hence the same message as for no name. A slash
    // separates groups in QSettings keys, so "a/b" would become a group inside another. An
    // altitude must be a number from end to end: a unit or a second comma is refused.
    const Case cases[] = {
        {"", "0", "<b>The name '' can't be stored"},
        {"   ", "0", "<b>The name '' can't be stored"},
        {"a/b", "0", "<b>The name 'a/b' can't be stored"},
        {"general", "0", "<b>The name 'general' can't be stored"},
        {"Peak", "12.5m", "<b>The altitude '12.5m'"},
        {"Peak", "1,2,3", "<b>The altitude '1,2,3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocationManagerDlg dlg;
        // The coordinates are valid in all the cases, so only the name or the altitude can cause
        // the refusal.
        fill(dlg, c.name, 1, 0, 0, "E", 1, 0, 0, "N", c.altitude);
        auto message = answerMessageBox(QMessageBox::Ok);
        dlg.addLocation();
        ASSERT_TRUE(message->answered);
        EXPECT_TRUE(message->text.startsWith(c.messageStart)) << message->text.toStdString();
        EXPECT_EQ(dlg.locations().size(), 2);
    }
}

// The names whose place reads back from the file (a group of that name with
// its altitude), written then read from a copy: QSettings keeps, within one
// process, what it wrote to a path, not what it would parse from it.
QStringList namesReadBack(const QStringList& names) {
    QTemporaryDir dir;
    const QString path = dir.filePath("names.dat");
    {
        // The inner block ends the life of this object, which writes the file; the copy made below
        // would otherwise lack the values.
        QSettings file(path, QSettings::IniFormat);
        for (int i = 0; i < names.size(); ++i)
            file.setValue(names[i] + "/altitude", i + 1);
    }
    const QString copy = dir.filePath("copy.dat");
    QFile::copy(path, copy);
    QSettings file(copy, QSettings::IniFormat);
    const QStringList groups = file.childGroups();
    QStringList read;
    // Both conditions are needed: the value of "a/b" can be read through its path, but "a/b" is
    // not a top-level group of the file.
    for (int i = 0; i < names.size(); ++i)
        if (groups.contains(names[i]) && file.value(names[i] + "/altitude").toInt() == i + 1)
            read << names[i];
    return read;
}

TEST(LocationName, AcceptedNamesReadBackAsThemselvesAndRefusedOnesWouldNot) {
    // Mostly characters that mean something in an INI file: the separator, comment signs,
    // brackets, percent, quotes and backslash. "General" is accepted, unlike the lower-case
    // spelling refused below.
    QStringList accepted = {"Pic du Midi, Observatory",
                            QString::fromUtf8("Zürich"),
                            "a=b;c",
                            "[x]",
                            "100%",
                            "#comment",
                            "quote\"d",
                            "tab\tbed",
                            "back\\slash",
                            "General",
                            "Generally"};
    for (const QString& name : accepted)
        EXPECT_TRUE(isStorableLocationName(name)) << name.toStdString();
    // All the names go into one file, so this also shows that none of them overwrites another. The
    // order is kept, which lets the lists be compared directly.
    EXPECT_EQ(namesReadBack(accepted), accepted);

    for (const QString& name : {QString("general"), QString("GENERAL"), QString("a/b")}) {
        EXPECT_FALSE(isStorableLocationName(name)) << name.toStdString();
        // "Home" is the control: it shows that the file was written and read, so the absence of
        // the other name comes from the name itself.
        EXPECT_TRUE(namesReadBack({"Home", name}) == QStringList{"Home"}) << name.toStdString();
    }
}

TEST_F(LocationManager, SavingTheInstalledFileAsksForANewFile) {
    {
        // The block destroys the settings object, and so hands over its change, before the dialog
        // is built.
        QSettings settings;
        settings.setValue("Data/Place", TavoDataPath::getLocationPath());
    }
    // Other tests lay out an installed file; this one starts without it.
    QFile::remove(TavoDataPath::getLocationPath());
    LocationManagerDlg dlg;
    fill(dlg, "Home", 2, 20, 14, "E", 48, 50, 11, "N", "67");
    dlg.addLocation();
    ASSERT_TRUE(dlg.isModified());

    // An empty name stands for a cancelled file dialog. save() then reports failure and leaves the
    // changes, the button and the stored path as they were.
    auto cancelled = answerFileDialog(QString());
    EXPECT_FALSE(dlg.save());
    ASSERT_TRUE(cancelled->answered);
    EXPECT_TRUE(dlg.isModified());
    EXPECT_TRUE(saveButton(dlg)->isEnabled());
    EXPECT_EQ(QSettings().value("Data/Place").toString(), TavoDataPath::getLocationPath());

    const QString target = dir.filePath("mine.dat");
    auto chosen = answerFileDialog(target);
    EXPECT_TRUE(dlg.save());
    ASSERT_TRUE(chosen->answered);
    EXPECT_FALSE(dlg.isModified());
    EXPECT_FALSE(saveButton(dlg)->isEnabled());
    // The chosen file becomes the one in use, both in the dialog and in the settings.
    EXPECT_EQ(dlg.shownPath(), target);
    EXPECT_EQ(QSettings().value("Data/Place").toString(), target);
    EXPECT_TRUE(QSettings().value("Data/defaultLocationChanged").toBool());
    // The file was removed at the start, so its absence shows that neither save wrote to the
    // installed path.
    EXPECT_FALSE(QFile::exists(TavoDataPath::getLocationPath()));

    // Read as plain text and not through QSettings, which could answer from what it holds in
    // memory for this path instead of from the disk.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString(file.readAll()), "[Home]\naltitude=67\nlatitude=48 50 11 N\nlongitude=2 20 14 E\n");
}

TEST_F(LocationManager, AFailedWriteAsksForAFileNameNextTime) {
    // A path below a regular file cannot be created, whoever runs the test.
    const QString blocked = path + "/below.dat";
    {
        QSettings settings;
        settings.setValue("Data/Place", blocked);
    }
    // Nothing can be read from the blocked path, so the list begins empty; this is why one place
    // is expected at the end.
    LocationManagerDlg dlg;
    fill(dlg, "Peak", 1, 0, 0, "E", 1, 0, 0, "N", "0");
    dlg.addLocation();
    auto message = answerMessageBox(QMessageBox::Ok);
    // No file dialog is prepared here: the path is not the installed one, so the first attempt
    // writes to it directly and fails.
    EXPECT_FALSE(dlg.save());
    ASSERT_TRUE(message->answered);
    EXPECT_EQ(message->text, "<b>Can't write the file : '" + blocked + "'</b>");
    // The change survives the failed write, which leaves something for the second attempt to save.
    EXPECT_TRUE(dlg.isModified());

    const QString target = dir.filePath("second.dat");
    auto chosen = answerFileDialog(target);
    // The same call now asks for a name first, instead of failing again on the blocked path.
    EXPECT_TRUE(dlg.save());
    ASSERT_TRUE(chosen->answered);
    EXPECT_EQ(dlg.shownPath(), target);
    EXPECT_EQ(readLocations(target).size(), 1);
}

TEST_F(LocationManager, RemovingThenSavingRewritesTheWholeFile) {
    LocationManagerDlg dlg;
    auto* table = dlg.findChild<QTableWidget*>("locationsTable");
    // removeLocation() works on the table's current row, here "Home".
    table->setCurrentCell(0, 0);
    dlg.removeLocation();
    ASSERT_EQ(dlg.locations().size(), 1);
    EXPECT_EQ(table->rowCount(), 1);
    // The fixture's file is not the installed one, so it is written without a question.
    EXPECT_TRUE(dlg.save());
    const QList<Location> read = readLocations(path);
    // Writing only the remaining place over the old content would leave the group of the removed
    // one, and two places would be read back.
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].name, "Valmont, Observatory");
    EXPECT_DOUBLE_EQ(read[0].altitude_m, 1000.5);
}

TEST_F(LocationManager, ClosingWithChangesClosesOnlyOnASavedOrDiscardedList) {
    {
        QSettings settings;
        // With the installed path in use, choosing Save on closing has to go through the file
        // dialog, which the second attempt then cancels.
        settings.setValue("Data/Place", TavoDataPath::getLocationPath());
    }
    LocationManagerDlg dlg;
    // Shown first, since the test tells a refused close from an accepted one by the dialog's
    // visibility.
    dlg.show();
    fill(dlg, "Peak", 1, 0, 0, "E", 1, 0, 0, "N", "0");
    dlg.addLocation();

    auto cancel = answerMessageBox(QMessageBox::Cancel);
    dlg.close();
    ASSERT_TRUE(cancel->answered);
    EXPECT_EQ(cancel->text, "<b>List of locations modified</b>");
    EXPECT_TRUE(dlg.isVisible());

    // Save, then the file dialog cancelled: the dialog stays with its changes.
    auto save = answerMessageBox(QMessageBox::Save);
    // Two answers wait at once: the message box comes first, and its Save opens the file dialog
    // that takes this one.
    auto noFile = answerFileDialog(QString());
    dlg.close();
    // Gives the event loop time to finish with both dialogs before their results are read.
    QTest::qWait(50);
    ASSERT_TRUE(save->answered);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.isModified());

    auto discard = answerMessageBox(QMessageBox::Discard);
    dlg.close();
    ASSERT_TRUE(discard->answered);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(LocationManager, AValueOfFewerThanFourFieldsReadsWithoutADirection) {
    // Replaces the fixture's file before the dialog is built, so only this place is read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&file) << "[Short]\nlatitude=48\nlongitude=2 20\n";
    file.close();
    LocationManagerDlg dlg;
    ASSERT_EQ(dlg.locations().size(), 1);
    const Location& place = dlg.locations()[0];
    // The numbers that are missing become 0 and the direction stays empty, which leaves the space
    // at the end of the text: "2 20" reads as 2 20 0 with no side.
    EXPECT_EQ(formatLocationValue(place.longitude), "2 20 0 ");
    EXPECT_EQ(formatLocationValue(place.latitude), "48 0 0 ");
    EXPECT_DOUBLE_EQ(place.altitude_m, 0.0);

    auto* table = dlg.findChild<QTableWidget*>("locationsTable");
    table->setCurrentCell(0, 0);
    // Copies the current row into the entry fields, as a user would to edit a place.
    dlg.setLocationSetupFields();
    // An empty direction matches no item, so the box has no choice instead of falling back to E.
    EXPECT_EQ(dlg.findChild<QComboBox*>("lonDir")->currentIndex(), -1);
    auto message = answerMessageBox(QMessageBox::Ok);
    dlg.addLocation();
    ASSERT_TRUE(message->answered);
    // The direction is asked for before the question about replacing "Short", which is already in
    // the list.
    EXPECT_TRUE(message->text.startsWith("<b>Choose the direction")) << message->text.toStdString();
}

// What the scroll bar shows: the style's rectangles of its parts, from the
// bar's own state, and whether its handle is drawn darker than the groove
// beside it at either end.
struct BarLook {
    // In the bar's own coordinates, in logical pixels.
    QRect handle, groove, addLine;
    // Both stay false when the two ends are about equally light, so neither is true by default.
    bool darkAtLeft = false, darkAtRight = false;
};

BarLook lookAt(QScrollBar* bar) {
    // Filled by hand from the bar's public state, because QScrollBar's own method for it is
    // protected.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    BarLook look;
    QStyle* style = bar->style();
    look.handle = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    look.groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    look.addLine = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    // The pixels a user sees, at the groove's two ends, in device pixels.
    const QImage shot = bar->grab().toImage();
    // The grabbed image is in device pixels while the rectangles are in logical ones: at a scale
    // factor of 2, x = 10 is read at pixel 20.
    const qreal ratio = shot.devicePixelRatio();
    const auto lightness = [&](int x) {
        return shot.pixelColor(int(x * ratio), int(bar->height() / 2 * ratio)).lightness();
    };
    // Three pixels inside the groove, to stay off the border drawn at its ends.
    const int left = lightness(look.groove.left() + 3);
    const int right = lightness(look.groove.right() - 3);
    // The difference must exceed 20 on a scale of 0 to 255, so shading does not count: 100 against
    // 121 is darker, 100 against 120 is not.
    look.darkAtLeft = left + 20 < right;
    look.darkAtRight = right + 20 < left;
    return look;
}

// Drags the handle of `bar` by `dx` pixels, as a mouse does.
void dragHandle(QScrollBar* bar, const QRect& handle, int dx) {
    // The press must land on the handle, so the rectangle has to be the current one: after a move
    // it is measured again.
    const QPoint from = handle.center();
    const QPoint to = from + QPoint(dx, 0);
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    // Four equal moves: a drag of -200 passes through -50, -100 and -150. The left button stays
    // held during each, as in a real drag.
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    // Leaves time for the bar to be redrawn before it is looked at again.
    QTest::qWait(20);
}

// The locations manager opened from the main window's menu, in both
// languages, on the screen of the run (the CTest runs at 1280 x 800,
// 1600 x 1000 at a scale factor of 2 and 1024 x 768 under a window manager):
// the table's columns are whole and end at the table's right edge, so that a
// window with room for them needs no scroll bar (the last column kept 104 px
// where the altitudes need 63, cutting their last digit in a window wide
// enough for them); narrowed, the table scrolls with its handle at the left
// while the names show, moving right with the view by the arrow and by a
// drag. The Fusion style drew the handle lighter than its groove: a handle
// filling most of the groove read as the strip of groove beside it, at the
// right with the names shown.
TEST(LocationManagerScroll, TheHandleMovesWithTheViewAndWholeColumnsNeedNoScrolling) {
    // A copy of the default locale, put back at the end because the loop goes through two
    // languages.
    const QLocale saved;
    qApp->setStyleSheet(tavoStyleSheet());
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        installTestBundle(language);
        addPlaceWithALongName();
        // Held in a variable until the end of the pass, so the translators are there while the
        // window and the manager are in use.
        const auto translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        Interface window(nullptr, QDate(2026, 5, 17));
        window.show();
        // The menu path is translated in the menu's own context, so the same steps find the
        // entries in both languages.
        const auto text = [](const char* source) { return QCoreApplication::translate("Menu", source); };
        runModal(window.menuBar(), {text("&Edit"), text("Locations"), text("Location &Manager...")},
                 [](QWidget* w) {
                     auto* table = w->findChild<QTableWidget*>("locationsTable");
                     ASSERT_NE(table, nullptr);
                     const QRect screen = w->screen()->availableGeometry();
                     // Placed by the window manager a moment after it shows.
                     (void)QTest::qWaitFor([&] { return screen.contains(w->frameGeometry()); }, 2000);
                     QTest::qWait(50);
                     // Seen through the base class because sizeHintForColumn() is public there and
                     // protected in QTableView.
                     const auto* view = static_cast<const QAbstractItemView*>(table);
                     const QHeaderView* header = table->horizontalHeader();
                     QScrollBar* bar = table->horizontalScrollBar();
                     const auto expectWholeColumns = [&] {
                         int needed = 0, shown = 0;
                         for (int column = 0; column < table->columnCount(); ++column) {
                             // A column is whole when both its widest cell and its title fit, so
                             // the larger of the two counts.
                             const int need =
                                 std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
                             EXPECT_GE(header->sectionSize(column), need) << column;
                             needed += need;
                             shown += header->sectionSize(column);
                         }
                         // The columns fill the view or overflow it, with no gap. If 500 pixels
                         // are needed, a view of 620 gives columns of 620 in all and no scrolling;
                         // a view of 400 gives 500 and a bar going up to 100.
                         EXPECT_EQ(shown, std::max(needed, table->viewport()->width()));
                         EXPECT_EQ(bar->maximum(), std::max(0, needed - table->viewport()->width()));
                         return needed;
                     };
                     const int needed = expectWholeColumns();
                     // A window the screen did not narrow has room for the whole table.
                     if (w->frameGeometry().width() < screen.width() - 20) {
                         EXPECT_FALSE(bar->isVisible())
                             << "table " << needed << " in " << table->viewport()->width();
                     }

                     // Narrowed, the table scrolls.
                     w->resize(w->minimumSizeHint().width(), w->height());
                     (void)QTest::qWaitFor([&] { return bar->isVisible(); }, 1000);
                     QTest::qWait(50);
                     expectWholeColumns();
                     // Fatal, since the steps below mean nothing if there is no distance to
                     // scroll.
                     ASSERT_GT(bar->maximum(), 0);
                     BarLook look = lookAt(bar);
                     EXPECT_EQ(bar->value(), 0);
                     // The first column lies under the left edge of the view: the names are
                     // showing.
                     EXPECT_EQ(table->columnAt(0), 0);
                     EXPECT_EQ(look.handle.left(), look.groove.left());
                     EXPECT_TRUE(look.darkAtLeft);
                     EXPECT_FALSE(look.darkAtRight);

                     // The right arrow, pressed until the view ends at the altitudes.
                     QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, look.addLine.center());
                     QTest::qWait(20);
                     EXPECT_GT(bar->value(), 0);
                     EXPECT_GT(lookAt(bar).handle.left(), look.handle.left());
                     // Stops at 100 presses, so a bar that no longer moves fails the test instead
                     // of hanging it. The arrow does not move with the handle, so its first
                     // rectangle remains valid.
                     for (int press = 0; press < 100 && bar->value() < bar->maximum(); ++press)
                         QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, look.addLine.center());
                     QTest::qWait(20);
                     EXPECT_EQ(bar->value(), bar->maximum());
                     const int last = table->columnCount() - 1;
                     // The right edge of the last column meets the right edge of the view, so the
                     // altitudes are shown to their last digit.
                     EXPECT_EQ(table->columnViewportPosition(last) + header->sectionSize(last),
                               table->viewport()->width());
                     EXPECT_GT(table->columnAt(0), 0);
                     look = lookAt(bar);
                     EXPECT_EQ(look.handle.right(), look.groove.right());
                     EXPECT_TRUE(look.darkAtRight);

                     // Dragged to the left end, the names come back; to the right, the altitudes.
                     dragHandle(bar, look.handle, -look.groove.width());
                     // The drag is as long as the whole groove, more than the handle can travel,
                     // so the bar stops at its end value whatever the handle's width.
                     EXPECT_EQ(bar->value(), 0);
                     EXPECT_EQ(table->columnAt(0), 0);
                     EXPECT_EQ(table->columnViewportPosition(0), 0);
                     // Measured again, because the next drag must start from where the handle is
                     // now.
                     look = lookAt(bar);
                     EXPECT_TRUE(look.darkAtLeft);
                     dragHandle(bar, look.handle, look.groove.width());
                     EXPECT_EQ(bar->value(), bar->maximum());
                     EXPECT_GT(table->columnAt(0), 0);
                     EXPECT_TRUE(lookAt(bar).darkAtRight);
                     // Ends the modal dialog, so that the menu action that opened it can return
                     // and the next language can start.
                     w->close();
                 });
    }
    // The style sheet applies to the whole application and would otherwise change the look of
    // windows in later tests.
    qApp->setStyleSheet(QString());
    QLocale::setDefault(saved);
}

} // namespace
