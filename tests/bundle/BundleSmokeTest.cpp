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
#include <algorithm>
#include <array>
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
    std::map<QString, std::vector<std::vector<std::map<std::string, std::string>>>> rowsByLanguage;
    std::map<QString, std::set<std::string>> titlesByLanguage;
    std::map<std::string, std::string> firstCell;                             // English, by column name
    std::map<std::string, std::map<std::string, std::string>> firstRowOfBody; // English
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
            rowsByLanguage[language].push_back(r.rows);
            titlesByLanguage[language].insert(r.displayedText);
            if (language == "en") {
                for (const std::string& name : r.names) {
                    const std::string cell =
                        QString::fromStdString(r.rows.front().at(name)).simplified().toStdString();
                    firstCell[name] = cell;
                    if (!r.body.empty())
                        firstRowOfBody[r.body][name] = cell;
                }
            }
        }
        EXPECT_EQ(page.tabs()->count(), all.size());
        std::sort(rowsByLanguage[language].begin(), rowsByLanguage[language].end());
    }
    EXPECT_EQ(rowsByLanguage["en"], rowsByLanguage["fr"]) << "the numbers do not depend on the language";
    EXPECT_NE(titlesByLanguage["en"], titlesByLanguage["fr"]) << "French titles";

    // 2026-05-17 is a Sunday (6 counting Monday as 0), the 137th day of 2026,
    // and its Julian day number is 2461178 (JD 2461178.0 at its noon).
    EXPECT_EQ(firstCell["DayOfWeek-2"], "6");
    EXPECT_EQ(firstCell["DayOfYear-2"], "137");
    EXPECT_EQ(firstCell["JulianDayInteger-2"], "2461178");

    // Apparent places of date at 2026-05-17 12:00 UTC, skyfield on the same
    // DE405 file (ref/apparent_geocentric.py): the printed digits (0.01 s,
    // 0.01") are those of skyfield's values rounded; distances within 1e-12 AU
    // and 1 m, far below what the models could make the two differ by.
    auto& sun = firstRowOfBody["Sun"];
    EXPECT_EQ(sun["PosLonLatDist-Longitude-2"], "3 37 11.95");
    EXPECT_EQ(sun["PosLonLatDist-Latitude-3"], "+ 19 23 42.91");
    EXPECT_NEAR(std::stod(sun["PosLonLatDist-Distance-4"]), 1.0112941642812, 1e-12);
    auto& moon = firstRowOfBody["Moon"];
    EXPECT_EQ(moon["PosLonLatDist-Longitude-2"], "4 13 3.97");
    EXPECT_EQ(moon["PosLonLatDist-Latitude-3"], "+ 26 15 15.51");
    EXPECT_NEAR(std::stod(moon["PosLonLatDist-Distance-4"]), 358086.233482, 1e-3);
    // Astrometric (light time only) GCRF coordinates, skyfield's astrometric
    // ICRF positions (the same axes), within 2e-10 AU (30 m).
    const std::pair<const char*, std::array<double, 3>> astrometric[] = {
        {"Sun", {0.5620034090, 0.7713974533, 0.3343860403}},
        {"Moon", {0.0009795363, 0.0019116292, 0.0010563068}}};
    for (const auto& [body, xyz] : astrometric) {
        auto& row = firstRowOfBody[body];
        EXPECT_NEAR(std::stod(row["PosCartesian-X-2"]), xyz[0], 2e-10) << body;
        EXPECT_NEAR(std::stod(row["PosCartesian-Y-3"]), xyz[1], 2e-10) << body;
        EXPECT_NEAR(std::stod(row["PosCartesian-Z-4"]), xyz[2], 2e-10) << body;
    }
    // In mid-May the Sun is in Taurus, the Moon (RA 4h13m, Dec +26 deg) too.
    EXPECT_EQ(sun["Phenomena-2"], "TAU");
    EXPECT_EQ(moon["Phenomena-2"], "TAU");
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
        const QList<Results> all = window.getAllResults();
        results.addResultList(all, window.getLongitudeText(), window.getLatitudeText(),
                              window.getAltitudeText());
        results.resize(900, 500);
        for (int i = 0; i < all.size(); ++i) {
            results.tabs()->setCurrentIndex(i);
            if (all[i].body == "Moon")
                save(results, "bundle-results-moon.png");
            else if (all[i].names.back() == "JulianDayInteger-2")
                save(results, "bundle-results-jd.png");
        }
    }
    UsersManualDlg manual;
    manual.resize(700, 650);
    save(manual, "bundle-manual.png");
    qApp->setStyleSheet(QString());
    QLocale::setDefault(QLocale::c());
}

} // namespace
