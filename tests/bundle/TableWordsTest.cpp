// The words the library prints in a column of a table (a moon phase, a
// season, a planetary phenomenon, a side of elongation) read as words in both
// languages. The French moon-phase table showed "NewMoon", "FirstQuarter":
// its column was not one the program translates. Each column below is
// translated, every word the library's table kind can print there (as its
// source lists them) has a text in each language, and the tables of a year
// print nothing else in that column. The magnitude column of the lunar
// eclipses is titled for the umbral and the penumbral magnitude alike. The
// French manual quotes those words as the French tables show them.
#include "ConfigData.h"
#include "EphemerideTree.h"
#include "Interface.h"
#include "Results.h"
#include "Startup.h"
#include "TavoDataPath.h"
#include "UsersManualDlg.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct WordColumn {
    const char* table;
    int column; // 1-based, the date column first, as "translatecolumn" counts
    std::vector<std::string> words;
};

const std::vector<WordColumn>& wordColumns() {
    static const std::vector<WordColumn> columns = {
        {"MoonPhase", 3, {"NewMoon", "FirstQuarter", "FullMoon", "LastQuarter"}},
        {"EquinoxSolstice", 3, {"VernalEquinox", "SummerSolstice", "AutumnalEquinox", "WinterSolstice"}},
        {"ConjunctionSun", 4, {"Conjunction", "InferiorConjunction", "SuperiorConjunction"}},
        {"Opposition", 4, {"Opposition"}},
        {"Quadrature", 4, {"Quadrature"}},
        {"Stationary", 4, {"Stationary"}},
        {"MoonApproach", 4, {"MinimalElongation"}},
        {"GreatestElongation", 4, {"EastMaximalElongation", "WestMaximalElongation"}},
        {"Elongation", 3, {"EastElongation", "WestElongation"}},
        {"Node", 4, {"AscendingNode", "DescendingNode"}},
        {"DistanceExtrema", 4, {"MinimalDistance", "MaximalDistance"}},
        {"DistanceExtremaMoon", 4, {"MinimalDistance", "MaximalDistance"}},
        {"LatitudeExtrema", 4, {"MinimalLatitude", "MaximalLatitude"}},
        {"EquationOfTimeExtrema", 3, {"MinimalEquationOfTime", "MaximalEquationOfTime"}},
        {"VisibilityPhenomena", 4, {"StartBeingVisible", "StartBeingInvisible"}},
    };
    return columns;
}

void resetSettings(const QString& language) {
    QSettings().clear();
    setDefaultSettings();
    QSettings().setValue("Interface/Language", language);
}

TEST(Bundle, EveryWordOfATableColumnReadsAsWordsInBothLanguages) {
    const std::map<QString, std::map<std::string, std::string>> samples = {
        {"en", {{"NewMoon", "new moon"}, {"EastMaximalElongation", "greatest eastern elongation"}}},
        {"fr", {{"FirstQuarter", "premier quartier"}, {"WinterSolstice", "solstice d'hiver"}}}};
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        resetSettings(language);
        Interface window(nullptr, QDate(2026, 1, 1));
        const ConfigData& config = window.configData();
        const auto& tags = config.translationTags;
        std::map<std::string, std::set<std::string>> texts; // table key -> the texts of its words
        for (const WordColumn& c : wordColumns()) {
            SCOPED_TRACE(c.table);
            const ConfigEphemeris& table = config.table.at(c.table);
            ASSERT_TRUE(table.translatecolumn.has_value());
            EXPECT_NE(std::find(table.translatecolumn->begin(), table.translatecolumn->end(), c.column),
                      table.translatecolumn->end());
            for (const std::string& word : c.words) {
                const auto found = tags.find("+" + word + "+");
                ASSERT_NE(found, tags.end()) << word;
                EXPECT_FALSE(found->second.empty()) << word;
                EXPECT_NE(found->second, word);
                // Read within a sentence, as the eclipse types do.
                EXPECT_EQ(QString::fromStdString(found->second).toLower().toStdString(), found->second)
                    << word;
                texts[c.table].insert(found->second);
            }
        }
        for (const auto& [word, text] : samples.at(language))
            EXPECT_EQ(tags.at("+" + word + "+"), text);

        // A year of every such table, every 10 days: each cell of the column
        // is the text of one of the listed words.
        window.setStartDate(GregorianCalendarDateTT(2026, 1, 1, 0, 0, 0.0, orvel::TT()));
        window.setStopDate(GregorianCalendarDateTT(2026, 12, 31, 0, 0, 0.0, orvel::TT()));
        std::map<std::string, std::size_t> cells;
        for (QTreeWidgetItemIterator it(window.tree(), QTreeWidgetItemIterator::NoChildren); *it; ++it) {
            (*it)->setSelected(true);
            for (const EphemerideTreeItemData& item : window.tree()->getSelectedEphemerides()) {
                const auto column =
                    std::find_if(wordColumns().begin(), wordColumns().end(),
                                 [&item](const WordColumn& c) { return item.table == c.table; });
                if (column == wordColumns().end())
                    continue;
                SCOPED_TRACE(item.table + " " + item.path.toStdString());
                const Results r = window.computeSingleResult(item, 10, "Day");
                ASSERT_GE(r.names.size(), static_cast<std::size_t>(column->column));
                const std::string& name = r.names[column->column - 1];
                for (const auto& row : r.rows.maps()) {
                    EXPECT_TRUE(texts[item.table].count(row.at(name))) << row.at(name);
                    ++cells[item.table];
                }
            }
            (*it)->setSelected(false);
        }
        // Every table of the list printed some of its words in 2026.
        for (const WordColumn& c : wordColumns())
            EXPECT_GT(cells[c.table], 0u) << c.table;
    }
}

TEST(Bundle, LunarEclipseMagnitudeIsTitledForUmbralAndPenumbralEclipses) {
    const std::map<QString, std::pair<const char*, const char*>> words = {{"en", {"umbral", "penumbral"}},
                                                                          {"fr", {"ombrale", "pénombrale"}}};
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        resetSettings(language);
        Interface window(nullptr, QDate(2026, 1, 1));
        const ConfigEphemeris& table = window.configData().table.at("LunarEclipse");
        ASSERT_GE(table.header.size(), 2u);
        const std::string& title = table.header[1]; // after the type
        EXPECT_NE(title.find(words.at(language).first), std::string::npos) << title;
        EXPECT_NE(title.find(words.at(language).second), std::string::npos) << title;
        EXPECT_EQ(table.info.find(language == "en" ? "umbral magnitude" : "grandeur ombrale"),
                  std::string::npos)
            << table.info;
    }
}

// The French manual quotes the words the French tables show (it quoted
// "NewMoon", "VernalEquinox"), gives the lunar eclipses' magnitude as the
// table titles it, and names the results window's printing entries.
TEST(Bundle, TheManualQuotesWhatTheFrenchProgramShows) {
    resetSettings("fr");
    const auto translators = installTranslations(*qApp, TavoDataPath::getLocalePath());
    QFile file(UsersManualDlg::manualPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << UsersManualDlg::manualPath().toStdString();
    const QString manual = QString::fromUtf8(file.readAll()).simplified();
    const auto quotes = [&manual](const std::string& word) {
        return manual.contains(QString::fromUtf8("« ") + QString::fromStdString(word) +
                               QString::fromUtf8(" »"));
    };
    Interface window(nullptr, QDate(2026, 1, 1));
    const auto& tags = window.configData().translationTags;
    for (const WordColumn& c : wordColumns())
        for (const std::string& word : c.words)
            EXPECT_FALSE(quotes(word)) << c.table << " " << word;
    const std::set<std::string> quoted = {"MoonPhase", "EquinoxSolstice", "Elongation"};
    for (const WordColumn& c : wordColumns()) {
        if (!quoted.count(c.table))
            continue;
        for (const std::string& word : c.words) {
            EXPECT_TRUE(quotes(tags.at("+" + word + "+"))) << c.table << " " << word;
        }
    }
    EXPECT_FALSE(manual.contains("grandeur ombrale"));
    for (const auto& [context, entry] :
         {std::pair{"ResultTab", "&Print..."}, {"ResultDlg", "&Print All..."}}) {
        const QString text = QCoreApplication::translate(context, entry).remove('&');
        EXPECT_NE(text, QString(entry).remove('&')) << entry << " is translated";
        EXPECT_TRUE(manual.contains(text)) << text.toStdString();
    }
}

} // namespace
