// Every dialog of the menu bar opened as a user opens it, through the real
// main window's menu entries: each must come up as a window of its own (a
// dialog whose window type was lost became a grey fleck inside the main
// window), shown, at least as large as its layout needs and within the
// screen; so must the results window of a compute.
#include "AboutDlg.h"
#include "DateConverterDlg.h"
#include "Interface.h"
#include "LocationManagerDlg.h"
#include "LogDlg.h"
#include "Menu.h"
#include "ModalAnswer.h"
#include "PreferencesDlg.h"
#include "ResultDlg.h"
#include "ResultGrid.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "Startup.h"
#include "TavoDataPath.h"
#include "TestBundle.h"
#include "UsersManualDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A text of the menu bar in the interface language.
QString menuText(const char* source) {
    return QCoreApplication::translate("Menu", source);
}

struct Shown {
    bool window = false;
    bool visible = false;
    QSize size, minimum;
    QRect frame, screen;
};

Shown look(QWidget* w) {
    // A window manager frames and places a new window a moment after it is
    // shown (first at -1,-20 under openbox): what the user meets is where it
    // settles, so its frame is given up to two seconds to come inside.
    const auto available = [w] {
        return (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    };
    const bool settled = QTest::qWaitFor([&] { return available().contains(w->frameGeometry()); }, 2000);
    (void)settled; // the checks below report a window that stays outside
    Shown s;
    s.window = w->isWindow();
    s.visible = w->isVisible();
    s.size = w->size();
    s.minimum = w->minimumSizeHint().expandedTo(w->minimumSize());
    s.frame = w->frameGeometry();
    s.screen = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    return s;
}

void expectUsable(const Shown& s) {
    EXPECT_TRUE(s.window);
    EXPECT_TRUE(s.visible);
    EXPECT_GE(s.size.width(), s.minimum.width());
    EXPECT_GE(s.size.height(), s.minimum.height());
    EXPECT_GE(s.size.width(), 200);
    EXPECT_GE(s.size.height(), 100);
    EXPECT_TRUE(s.screen.contains(s.frame))
        << "frame " << s.frame.x() << "," << s.frame.y() << " " << s.frame.width() << "x" << s.frame.height();
}

TEST(MenuDialogs, EveryEntryOpensAWindowOfItsOwnAtLeastItsMinimumSize) {
    const QLocale saved;
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        installTestBundle(language);
        const auto translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        Interface window(nullptr, QDate(2026, 5, 17));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        expectUsable(look(&window));
        QMenuBar* bar = window.menuBar();

        // The two modal dialogs, looked at and closed from their own loop.
        const struct {
            QStringList path;
        } modal[] = {
            {{menuText("&Edit"), menuText("&Preferences...")}},
            {{menuText("&Edit"), menuText("Locations"), menuText("Location &Manager...")}},
        };
        for (const auto& entry : modal) {
            SCOPED_TRACE(entry.path.join(" > ").toStdString());
            QAction* action = menuEntry(bar, entry.path);
            ASSERT_NE(action, nullptr);
            Shown shown;
            auto answer = whenModal([&shown](QWidget* dialog) {
                shown = look(dialog);
                dialog->close();
                if (dialog->isVisible())
                    static_cast<QDialog*>(dialog)->reject();
            });
            // A dialog that never became a window is no modal widget: no
            // answer reaches it, and it is ended here so that the test fails
            // instead of waiting for ever.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [&window, &shown] {
                for (QDialog* dialog : window.findChildren<QDialog*>())
                    if (dialog->isVisible()) {
                        shown = look(dialog);
                        dialog->done(QDialog::Rejected);
                    }
            });
            guard.start(7000);
            action->trigger();
            guard.stop();
            EXPECT_TRUE(answer->answered);
            expectUsable(shown);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }

        // The results window of a compute, its Close button included: its
        // minimum of 550 px was 1100 device pixels at a scale factor of 2,
        // below a screen 1000 px high. In English the compute opens it for
        // the first time, in French it was shown empty before.
        Menu* menu = window.menu();
        const auto computeAndLook = [&window, menu] {
            window.setTableComputation(&fakeTableJson);
            // The two tables of the first body (the Sun) in either language.
            QTreeWidgetItem* body = nullptr;
            for (int i = 0; i < window.tree()->topLevelItemCount() && !body; ++i) {
                QTreeWidgetItem* category = window.tree()->topLevelItem(i);
                if (category->childCount() > 0 && category->child(0)->childCount() > 0)
                    body = category->child(0);
            }
            ASSERT_NE(body, nullptr);
            for (int i = 0; i < body->childCount(); ++i)
                body->child(i)->setSelected(true);
            QTest::mouseClick(window.computeButton(), Qt::LeftButton);
            QWidget* results = menu->resultDlg();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
            ASSERT_EQ(window.resultDlg()->tabs()->count(), 2);
            const Shown shown = look(results);
            expectUsable(shown);
            auto* buttons = results->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            const QRect close(buttons->button(QDialogButtonBox::Close)->mapToGlobal(QPoint(0, 0)),
                              buttons->button(QDialogButtonBox::Close)->size());
            EXPECT_TRUE(shown.screen.contains(close));
            results->close();
        };
        if (language == "en")
            computeAndLook();

        // The windows that stay: created on first use or owned by the menu bar.
        const struct {
            QStringList path;
            std::function<QWidget*()> widget;
        } lasting[] = {
            {{menuText("&Tools"), menuText("&Date Converter...")},
             [menu] { return static_cast<QWidget*>(menu->dateConverter()); }},
            {{menuText("&Windows"), menuText("&Results...")}, [menu] { return menu->resultDlg(); }},
            {{menuText("&Windows"), menuText("&Logs...")}, [menu] { return menu->logDlg(); }},
            {{menuText("&Help"), menuText("User's Manual")},
             [menu] { return static_cast<QWidget*>(menu->usersManual()); }},
            {{menuText("&Help"), menuText("&About Tavo")},
             [menu] { return static_cast<QWidget*>(menu->about()); }},
        };
        for (const auto& entry : lasting) {
            SCOPED_TRACE(entry.path.join(" > ").toStdString());
            QAction* action = menuEntry(bar, entry.path);
            ASSERT_NE(action, nullptr);
            action->trigger();
            QWidget* shown = entry.widget();
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            expectUsable(look(shown));
            shown->close();
        }

        if (language == "fr")
            computeAndLook();
    }
    QLocale::setDefault(saved);
}

// The locations manager, reached from the menu in both languages, shows the
// whole names of the places and their whole coordinates: the four columns
// shared the width equally and cut "Kitt Peak, National Observatory", then,
// at a scale factor of 2 on a 1600 x 1000 screen, the longitudes and
// latitudes ("2° 32' 45..."). A table wider than its window scrolls.
TEST(MenuDialogs, TheLocationManagerShowsWholePlaceNamesAndCoordinates) {
    const QLocale saved;
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        installTestBundle(language);
        addPlaceWithALongName();
        const auto translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        Interface window(nullptr, QDate(2026, 5, 17));
        window.show();
        runModal(window.menuBar(),
                 {menuText("&Edit"), menuText("Locations"), menuText("Location &Manager...")},
                 [](QWidget* w) {
                     auto* table = w->findChild<QTableWidget*>("locationsTable");
                     ASSERT_NE(table, nullptr);
                     expectUsable(look(w));
                     // The width each column's cells ask for (the view's own measure).
                     const auto* view = static_cast<const QAbstractItemView*>(table);
                     const QHeaderView* header = table->horizontalHeader();
                     int columns = 0;
                     for (int column = 0; column < table->columnCount(); ++column) {
                         EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column)) << column;
                         EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
                         columns += header->sectionSize(column);
                     }
                     // Columns wider than the table scroll into view.
                     const QScrollBar* bar = table->horizontalScrollBar();
                     const int beyond = columns - table->viewport()->width();
                     EXPECT_EQ(bar->isVisible(), beyond > 0);
                     EXPECT_EQ(bar->maximum(), std::max(0, beyond));
                     w->close();
                 });
    }
    QLocale::setDefault(saved);
}

// The locations manager as a user reaches it, from the main window's menu:
// a place typed by its latitude and longitude is added, a name that would
// not be stored is refused, a place of the same name is replaced, another is
// removed; saved, the new place is in the Locations menu and fills the main
// window's fields.
TEST(MenuDialogs, PlacesAddedReplacedAndRemovedInTheLocationManager) {
    installTestBundle("en");
    Interface window(nullptr, QDate(2026, 5, 17));
    window.show();
    QStringList refused;
    runModal(window.menuBar(), {"&Edit", "Locations", "Location &Manager..."}, [&refused](QWidget* w) {
        auto* dialog = qobject_cast<LocationManagerDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        auto field = [dialog](const char* name) { return dialog->findChild<QWidget*>(name); };
        auto* name = qobject_cast<QLineEdit*>(field("name"));
        auto* add = qobject_cast<QPushButton*>(field("add"));
        auto set = [&](const char* spin, int value) {
            qobject_cast<QSpinBox*>(field(spin))->setValue(value);
        };
        for (const char* bad : {"   ", "Pic/Midi"}) {
            name->setText(bad);
            auto notice = answerMessageBox(QMessageBox::Ok);
            add->click();
            EXPECT_TRUE(notice->answered) << bad;
            refused << notice->text;
        }
        name->setText(" Pic du Midi ");
        set("lonDeg", 0);
        set("lonMin", 8);
        set("lonSec", 34);
        qobject_cast<QComboBox*>(field("lonDir"))->setCurrentIndex(1); // E
        set("latDeg", 42);
        set("latMin", 56);
        set("latSec", 11);
        qobject_cast<QComboBox*>(field("latDir"))->setCurrentIndex(0); // N
        qobject_cast<QLineEdit*>(field("altitude"))->setText("2877,5");
        add->click();
        qobject_cast<QLineEdit*>(field("altitude"))->setText("2877");
        auto replace = answerMessageBox(QMessageBox::Yes);
        add->click();
        EXPECT_TRUE(replace->answered);
        EXPECT_EQ(replace->text, "<b>Location already exists</b>");

        auto* table = qobject_cast<QTableWidget*>(field("locationsTable"));
        // Clicked as a user does: the click enables Remove.
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == "Westville")
                QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  table->visualItemRect(table->item(row, 0)).center());
        qobject_cast<QPushButton*>(field("remove"))->click();
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            if (QPushButton* save = box->button(QDialogButtonBox::Save))
                save->click();
        EXPECT_FALSE(dialog->isModified());
        dialog->close();
    });
    ASSERT_EQ(refused.size(), 2);
    for (const QString& text : refused)
        EXPECT_TRUE(text.startsWith("<b>The name '")) << text.toStdString();

    QSettings file(testLocationsPath(), QSettings::IniFormat);
    EXPECT_EQ(file.childGroups(), (QStringList{"Pic du Midi", "Short", "Valmont, Observatory"}));
    EXPECT_EQ(file.value("Pic du Midi/longitude").toString(), "0 8 34 E");
    EXPECT_EQ(file.value("Pic du Midi/latitude").toString(), "42 56 11 N");
    EXPECT_EQ(file.value("Pic du Midi/altitude").toDouble(), 2877.0);

    QAction* place = nullptr;
    for (QAction* action : window.menu()->locationsMenu()->actions())
        if (action->text() == "Pic du Midi")
            place = action;
    ASSERT_NE(place, nullptr);
    place->trigger();
    EXPECT_EQ(window.getLongitudeText().toStdString(), "000° 08' 34\" E");
    EXPECT_NEAR(window.getLatitude(), 42 + 56 / 60.0 + 11 / 3600.0, 1e-12);
    EXPECT_EQ(window.altitudeField()->text(), "2877");
}

// The language list of the preferences, reached from the menu in both
// languages with the translation files the bundle ships, English among them:
// English once (it is built in, never loaded from a file), then French.
TEST(MenuDialogs, ThePreferencesListEnglishOnce) {
    const QLocale saved;
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        installTestBundle(language);
        const QString locale = TavoDataPath::getLocalePath();
        QDir().mkpath(locale);
        for (const QString qm : {"tavo_en.qm", "tavo_fr.qm"}) {
            QFile::remove(locale + qm);
            ASSERT_TRUE(QFile::copy(QString(TAVO_LOCALE_DIR) + "/" + qm, locale + qm));
        }
        const auto translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        Interface window(nullptr, QDate(2026, 5, 17));
        window.show();
        QStringList items;
        runModal(window.menuBar(), {menuText("&Edit"), menuText("&Preferences...")}, [&items](QWidget* w) {
            auto* dialog = qobject_cast<PreferencesDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            const QComboBox* box = dialog->interfaceTab()->languageBox();
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i) + "=" + box->itemData(i).toString();
            dialog->reject();
        });
        EXPECT_EQ(items, (QStringList{"English=en", QString::fromUtf8("Français=fr")}));
        for (const QString qm : {"tavo_en.qm", "tavo_fr.qm"})
            QFile::remove(locale + qm);
    }
    QLocale::setDefault(saved);
}

bool hasTopLevelItem(Interface& window, const QString& prefix) {
    for (int i = 0; i < window.tree()->topLevelItemCount(); ++i)
        if (window.tree()->topLevelItem(i)->text(0).startsWith(prefix))
            return true;
    return false;
}

// The language and the layout chosen in the preferences, reached from the
// main window's menu, are stored with the notice to restart; the running
// window keeps its own, the next one (a restart) takes them.
TEST(MenuDialogs, LanguageAndLayoutTakeEffectAtTheNextStart) {
    installTestBundle("en");
    const QString locale = TavoDataPath::getLocalePath();
    QDir().mkpath(locale);
    QFile::remove(locale + "tavo_fr.qm");
    ASSERT_TRUE(QFile::copy(QString(TAVO_LOCALE_DIR) + "/tavo_fr.qm", locale + "tavo_fr.qm"));
    Interface window(nullptr, QDate(2026, 5, 17));
    window.show();
    std::shared_ptr<ModalAnswer> notice;
    runModal(window.menuBar(), {"&Edit", "&Preferences..."}, [&notice](QWidget* w) {
        auto* dialog = qobject_cast<PreferencesDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        QComboBox* language = dialog->interfaceTab()->languageBox();
        language->setCurrentIndex(language->findData("fr"));
        dialog->interfaceTab()->horizontalButton()->setChecked(true);
        notice = answerMessageBox(QMessageBox::Ok);
        dialog->buttonBox()->button(QDialogButtonBox::Save)->click();
    });
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->answered);
    EXPECT_EQ(notice->text, "<b>Preferences saved</b>");
    EXPECT_EQ(QSettings().value("Interface/Language").toString(), "fr");
    EXPECT_FALSE(window.isHorizontalLayout());
    EXPECT_TRUE(hasTopLevelItem(window, "Bodies"));

    Interface restarted(nullptr, QDate(2026, 5, 17));
    EXPECT_TRUE(restarted.isHorizontalLayout());
    EXPECT_TRUE(hasTopLevelItem(restarted, "Corps"));
    QFile::remove(locale + "tavo_fr.qm");
}

// Enlarged, the main window gives its extra room to the tree and leaves the
// fields at their natural widths (a two-digit spin box was 180 px wide at
// 1600 x 1000).
TEST(MenuDialogs, MainWindowFieldsKeepTheirNaturalWidths) {
    installTestBundle("en");
    Interface window(nullptr, QDate(2026, 5, 17));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(1600, 1000);
    QTest::qWait(50);
    for (QWidget* field : std::initializer_list<QWidget*>{window.longitudeDegrees(),
                                                          window.longitudeMinutes(), window.latitudeSide(),
                                                          window.altitudeField(), window.stepValueField(),
                                                          window.stepUnitBox(), window.startDateButton()}) {
        SCOPED_TRACE(field->metaObject()->className());
        EXPECT_EQ(field->width(), field->sizeHint().width());
    }
    EXPECT_GT(window.tree()->width(), 1400);
}

// The shipped tables in `language`, its translations installed, and the main
// window as on 17 May 2026, shown, the library computing every table.
struct ShippedWindow {
    explicit ShippedWindow(const QString& language)
        : translators((installShippedBundle(language), installTranslations(*qApp, TAVO_LOCALE_DIR))),
          window(std::make_unique<Interface>(nullptr, QDate(2026, 5, 17))) {
        window->setTableComputation(&fakeTableJson);
        window->show();
    }
    std::vector<std::unique_ptr<QTranslator>> translators;
    std::unique_ptr<Interface> window;
};

// How a page shares its height between the grid and the details: the grid
// shows its header and its rows up to ten, on the screen; the details scroll
// where they must, and then leave the grid no room beyond those rows, unless,
// beside a table of more than ten rows, they already take a third of the
// screen's height. Returns the rows the grid shows.
int expectGridRowsBesideDetails(ResultPage* page, const QRect& screen) {
    auto* area = page->findChild<QScrollArea*>();
    EXPECT_NE(area, nullptr);
    if (!area || !area->widget())
        return 0;
    const QWidget* content = area->widget();
    // The scroll bar reaches the widget's end, and shows when it must.
    const int hidden = content->height() - area->viewport()->height();
    EXPECT_EQ(area->verticalScrollBar()->maximum(), std::max(0, hidden));
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), hidden > 0);
    const ResultGrid* grid = page->grid();
    const int tableRows = grid->model()->rowCount();
    EXPECT_GT(tableRows, 0);
    if (tableRows == 0)
        return 0;
    const int needed = std::min(tableRows, 10);
    const int rows = grid->viewport()->height() / grid->rowHeight(0);
    EXPECT_GE(rows, needed) << "grid " << grid->viewport()->height() << ", details " << area->height()
                            << ", window " << page->window()->height();
    const QRect gridOnScreen(grid->viewport()->mapToGlobal(QPoint(0, 0)), grid->viewport()->size());
    EXPECT_TRUE(screen.contains(gridOnScreen));
    if (hidden > 0 && (tableRows <= 10 || area->height() < screen.height() / 3)) {
        EXPECT_LE(rows, needed + 1) << "details " << area->height() << " of " << content->height();
    }
    return rows;
}

// Tables whose info runs over many lines (the lunar and solar eclipses, the
// occultations by the Moon) and the twilight, computed from the main window
// in both languages: the grid shows its rows up to ten (at a scale factor of
// 2 on a 1600 x 1000 screen the details took most of the window and left
// 3.7); the details give way first, their whole text of every detail
// reachable by scrolling, and scroll only where the page beside those rows,
// or beside a longer table a third of the screen's height, is too low for
// them.
TEST(MenuDialogs, LongDetailsScrollBesideAGridOfTenRows) {
    const QLocale saved;
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        const ShippedWindow shipped(language);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shipped.window.get()));
        Interface& window = *shipped.window;
        for (const char* key : {"LunarEclipse", "SolarEclipseLocal", "OccultationListing", "RiseSetTwilight"})
            ASSERT_TRUE(selectTable(window.tree(), key)) << key;
        window.setStartDate(orvel::GregorianCalendarDate<orvel::TT>(2024, 1, 1, 0, 0, 0.0, orvel::TT()));
        window.setStopDate(orvel::GregorianCalendarDate<orvel::TT>(2025, 12, 31, 0, 0, 0.0, orvel::TT()));
        QTest::mouseClick(window.computeButton(), Qt::LeftButton);
        ResultDlg* results = window.resultDlg();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
        ASSERT_EQ(results->tabs()->count(), 4);
        const Shown shown = look(results);
        expectUsable(shown);

        int longest = 0;
        for (int tab = 0; tab < results->tabs()->count(); ++tab) {
            SCOPED_TRACE(tab);
            results->tabs()->setCurrentIndex(tab);
            // Shown, the page lays its details out at their width: a few
            // rounds of the event loop.
            QTest::qWait(100);
            ResultPage* page = results->tabs()->page(tab);
            longest = std::max(longest, int(page->details()[2].second.size()));
            auto* area = page->findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            QWidget* content = area->widget();
            ASSERT_NE(content, nullptr);
            // Every value's label holds its whole text, laid out at least as
            // high as its wrapped lines need, inside the scrolled widget.
            const QList<QLabel*> labels = content->findChildren<QLabel*>();
            for (const auto& [label, value] : page->details()) {
                SCOPED_TRACE(label.toStdString());
                const auto shows = std::find_if(labels.begin(), labels.end(),
                                                [&value](const QLabel* l) { return l->text() == value; });
                ASSERT_NE(shows, labels.end());
                EXPECT_GE((*shows)->height(), (*shows)->heightForWidth((*shows)->width()));
                EXPECT_TRUE(content->rect().contains((*shows)->geometry()));
            }
            EXPECT_GE(content->height(), content->heightForWidth(content->width()));
            expectGridRowsBesideDetails(page, shown.screen);
        }
        EXPECT_GT(longest, 700);
        results->close();
    }
    QLocale::setDefault(saved);
}

// A table of two rows and one of a hundred, computed from the main window in
// both languages, on the screen of the run (1280 x 800, 1600 x 1000 at a
// scale factor of 2, 1024 x 768): the short table's grid keeps room for its
// two rows only and its details (Info, Location) show whole, without a scroll
// bar (the grid kept room for ten empty rows and cut them to a line and a half
// at a scale factor of 2); the long table's grid shows at least ten rows.
TEST(ResultPageHeights, AShortTableLeavesItsDetailsWholeALongOneShowsTenRows) {
    const QLocale saved;
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        const ShippedWindow shipped(language);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shipped.window.get()));
        Interface& window = *shipped.window;
        ResultDlg* results = window.resultDlg();
        // 17 May 2026 and the next day, then 100 days from the 17th, a step of one day.
        for (const int days : {1, 99}) {
            SCOPED_TRACE(days);
            ASSERT_TRUE(selectTable(window.tree(), "PosHorizontal", "/10"));
            const QDate stop = QDate(2026, 5, 17).addDays(days);
            window.setStopDate(orvel::GregorianCalendarDate<orvel::TT>(stop.year(), stop.month(), stop.day(),
                                                                       0, 0, 0.0, orvel::TT()));
            QTest::mouseClick(window.computeButton(), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
            const Shown shown = look(results);
            expectUsable(shown);
            QTest::qWait(100);
            ResultPage* page = results->tabs()->page(results->tabs()->currentIndex());
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->grid()->model()->rowCount(), days + 1);
            ASSERT_EQ(page->details().size(), 5);
            const int rows = expectGridRowsBesideDetails(page, shown.screen);
            auto* area = page->findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            const QWidget* content = area->widget();
            if (days == 1) {
                EXPECT_FALSE(area->verticalScrollBar()->isVisible());
                EXPECT_GE(area->viewport()->height(), content->heightForWidth(area->viewport()->width()));
                EXPECT_GE(page->grid()->minimumHeight(), page->grid()->heightForRows(2));
                EXPECT_LT(page->grid()->minimumHeight(), page->grid()->heightForRows(3));
            } else {
                EXPECT_GE(rows, 10);
            }
        }
        results->close();
    }
    QLocale::setDefault(saved);
}

} // namespace
