// The shipped bundle, read where the program reads it (this test program
// lies beside tavo): every file the desktop configuration names exists, every
// table is reachable from the tree, and every table computes for two days
// from "Valmont, Observatory" into a results page whose header, unit names
// and translation tags are consistent, in English and in French.
#include "ConfigData.h"
#include "EphemerideTree.h"
#include "Interface.h"
#include "ResultDlg.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "Startup.h"
#include "TavoDataPath.h"
#include "UsersManualDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/FileAccess.h"
#include "orvel/engine/Orvel.h"

namespace {

const QRegularExpression untranslatedTag("\\+[A-Za-z_][A-Za-z0-9_]*\\+");

void resetSettings(const QString& language) {
    QSettings().clear();
    setDefaultSettings();
    QSettings().setValue("Interface/Language", language);
}

// Selects every table item of the tree; returns how many.
int selectEveryTable(EphemerideTree* tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NoChildren); *it; ++it) {
        (*it)->setSelected(true);
        ++count;
    }
    return count;
}

void expectTranslated(const std::string& text, const char* what) {
    EXPECT_FALSE(untranslatedTag.match(QString::fromStdString(text)).hasMatch()) << what << ": " << text;
}

TEST(Bundle, EveryNamedFileExists) {
    resetSettings("en");
    EXPECT_NO_THROW(startupCheckConfiguration());
    EXPECT_TRUE(QFile::exists(TavoDataPath::getLocationPath()));
    EXPECT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + "/manual/fr/index.html"));
    for (const char* qm : {"tavo_en.qm", "tavo_fr.qm"})
        EXPECT_TRUE(QFile::exists(TavoDataPath::getLocalePath() + qm)) << qm;
}

// The library configurations, those of today's tables and the DE405 one kept
// for the position tables, configure an engine from the bundle's data files.
TEST(Bundle, EveryLibraryConfigurationConfiguresAnEngine) {
    const QDir dir(QCoreApplication::applicationDirPath() + "/jsontavo/eph/library");
    const QStringList files = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains("calendar.json"));
    EXPECT_TRUE(files.contains("de405.json"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        std::string text = orvel::getDataFromFileAsString(dir.filePath(file).toStdString());
        replaceJsonTag(text, {{"($SOURCE_DIR)", QCoreApplication::applicationDirPath().toStdString()}});
        std::istringstream in(text);
        orvel::ConfigReader reader;
        in >> reader;
        orvel::ConfigReader library = reader.getConfigReader("library");
        orvel::Orvel engine;
        EXPECT_NO_THROW(engine.loadConfig(library));
    }
}

TEST(Bundle, TheInstalledLocationsFileHoldsTheFirstRunPlace) {
    QSettings places(TavoDataPath::getLocationPath(), QSettings::IniFormat);
    const QStringList names = places.childGroups();
    EXPECT_TRUE(names.contains("Valmont, Observatory"));
    EXPECT_GE(names.size(), 13);
    for (const QString& name : names) {
        for (const char* key : {"/longitude", "/latitude"})
            EXPECT_EQ(places.value(name + key).toString().split(' ').size(), 4) << name.toStdString() << key;
        bool ok = false;
        places.value(name + "/altitude").toString().toDouble(&ok);
        EXPECT_TRUE(ok) << name.toStdString();
    }
}

TEST(Bundle, EveryTableComputesIntoAConsistentPageInBothLanguages) {
    std::map<std::string, Results> english;
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        resetSettings(language);
        Interface window(nullptr, QDate(2026, 5, 17));
        // Noon: the Julian day number is only defined at 12h (within 200 s,
        // so 12:00 UTC, 12:01:09 TT, will do).
        window.setStartDate(GregorianCalendarDateTT(2026, 5, 17, 12, 0, 0.0, orvel::TT()));
        window.setStopDate(GregorianCalendarDateTT(2026, 5, 19, 12, 0, 0.0, orvel::TT()));

        const ConfigData& config = window.configData();
        std::set<std::string> reachable;
        for (const TreeNode& node : config.tree)
            reachable.insert(node.table.begin(), node.table.end());
        for (const auto& entry : config.table)
            EXPECT_TRUE(reachable.count(entry.first)) << entry.first << " is in no tree node";

        const int selected = selectEveryTable(window.tree());
        EXPECT_GE(selected, static_cast<int>(config.table.size()));
        const QList<Results> all = window.getAllResults();
        ASSERT_EQ(all.size(), selected);

        ResultDlg page;
        for (const Results& r : all) {
            SCOPED_TRACE(r.displayedText);
            EXPECT_EQ(r.names.size(), r.header.size() + 1);
            EXPECT_EQ(r.units.size(), r.names.size());
            for (const std::string& unit : r.units)
                EXPECT_NO_THROW(ResultPage::unitHeaderLabel(unit)) << unit;
            expectTranslated(r.displayedText, "title");
            expectTranslated(r.info, "info");
            expectTranslated(r.body, "body");
            for (const std::string& h : r.header)
                expectTranslated(h, "header");
            ASSERT_EQ(r.rows.size(), 3u) << "2026-05-17 to 2026-05-19, daily";
            for (const auto& row : r.rows)
                for (const auto& cell : row)
                    expectTranslated(cell.second, "cell");
            EXPECT_NO_THROW(page.addResult(r, window.getLongitudeText(), window.getLatitudeText(),
                                           window.getAltitudeText()));
            if (language == "en") {
                english[r.names.back()] = r;
            } else {
                const auto found = english.find(r.names.back());
                ASSERT_NE(found, english.end());
                EXPECT_EQ(found->second.rows, r.rows) << "the numbers do not depend on the language";
                EXPECT_NE(found->second.displayedText, r.displayedText) << "French title";
            }
        }
        EXPECT_EQ(page.tabs()->count(), all.size());
    }

    // 2026-05-17 is a Sunday (6 counting Monday as 0), the 137th day of 2026,
    // and its Julian day number is 2461178 (JD 2461178.0 at its noon).
    std::map<std::string, std::string> first;
    for (const auto& entry : english)
        first[entry.first.substr(0, entry.first.find('-'))] =
            QString::fromStdString(entry.second.rows.front().at(entry.first)).trimmed().toStdString();
    EXPECT_EQ(first["DayOfWeek"], "6");
    EXPECT_EQ(first["DayOfYear"], "137");
    EXPECT_EQ(first["JulianDayInteger"], "2461178");
}

} // namespace

namespace {

// Under Xvfb (the CTest test bundle_screenshots): the main window on the
// shipped bundle with its tree open, in both languages, and a computed
// table, for a person to look at.
TEST(Screenshot, MainWindowOnTheBundle) {
    const QString dir = qEnvironmentVariable("TAVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TAVO_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    qApp->setStyleSheet(tavoStyleSheet());
    auto save = [&dir](QWidget& widget, const QString& name) {
        widget.show();
        widget.raise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QTest::qWait(200);
        ASSERT_TRUE(widget.grab().save(dir + "/" + name));
    };
    for (const QString language : {"en", "fr"}) {
        resetSettings(language);
        // As at start-up: the interface language's translators.
        const auto translators = installTranslations(*qApp, TavoDataPath::getLocalePath());
        Interface window(nullptr, QDate(2026, 5, 17));
        window.tree()->expandAll();
        save(window, "bundle-main-" + language + ".png");
        if (language != "en")
            continue;
        window.setStartDate(GregorianCalendarDateTT(2026, 5, 17, 12, 0, 0.0, orvel::TT()));
        window.setStopDate(GregorianCalendarDateTT(2026, 5, 19, 12, 0, 0.0, orvel::TT()));
        selectEveryTable(window.tree());
        ResultDlg results;
        results.addResultList(window.getAllResults(), window.getLongitudeText(), window.getLatitudeText(),
                              window.getAltitudeText());
        results.resize(800, 500);
        results.tabs()->setCurrentIndex(2);
        save(results, "bundle-results.png");
    }
    UsersManualDlg manual;
    manual.resize(700, 650);
    save(manual, "bundle-manual.png");
    qApp->setStyleSheet(QString());
    QLocale::setDefault(QLocale::c());
}

} // namespace
