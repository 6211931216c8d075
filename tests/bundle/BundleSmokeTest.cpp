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
#include "ResultTableModel.h"
#include "Startup.h"
#include "TavoDataPath.h"
#include "UsersManualDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/FileAccess.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/eclipses/OutputOccultation.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"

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

// Degrees of a sexagesimal cell as the tables print it ("+ 19 23 42.91",
// "10 44 0.97"): a sign is its own word.
double degreesOf(const std::string& cell) {
    std::istringstream in(cell);
    std::string word;
    double sign = 1, value = 0, scale = 1;
    while (in >> word) {
        if (word == "+" || word == "-") {
            sign = word == "-" ? -1 : 1;
            continue;
        }
        value += std::stod(word) / scale;
        scale *= 60;
    }
    return sign * value;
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

// The tables that leave out the rows without an event, in both languages:
// none of their events falls in the three days of the smoke test.
const std::set<std::string> eventsOnly{"Equinoxes and solstices",
                                       "Équinoxes et solstices",
                                       "Conjunctions with the Sun",
                                       "Conjonctions avec le Soleil",
                                       "Oppositions",
                                       "Quadratures",
                                       "Greatest elongations",
                                       "Plus grandes élongations",
                                       "Stationary points",
                                       "Stations",
                                       "Nodes",
                                       "Nœuds",
                                       "Lunar eclipses",
                                       "Éclipses de Lune",
                                       "Solar eclipses on the Earth",
                                       "Éclipses de Soleil sur la Terre",
                                       "Solar eclipses at the place",
                                       "Éclipses de Soleil au lieu",
                                       "Occultations of the planets by the Moon",
                                       "Occultations des planètes par la Lune",
                                       "Occultations by the Moon",
                                       "Occultations by the Moon at the place",
                                       "Occultations of the planets by the Moon at night at the place",
                                       "Occultations nocturnes des planètes par la Lune au lieu",
                                       "Occultations par la Lune au lieu",
                                       "Occultations par la Lune",
                                       "Solar eclipses seen from Paris, New York, Tokyo or Sydney",
                                       "Éclipses de Soleil vues de Paris, New York, Tokyo ou Sydney",
                                       "Heliacal risings and settings",
                                       "Levers et couchers héliaques",
                                       "Least and greatest distances",
                                       "Distances minimales et maximales",
                                       "Extreme latitudes",
                                       "Latitudes extrêmes",
                                       "Extremes of the equation of time",
                                       "Extremums de l'équation du temps",
                                       "Carrington rotations",
                                       "Rotations de Carrington",
                                       "Closest approaches of the Moon",
                                       "Rapprochements de la Lune",
                                       "Start and end of visibility",
                                       "Début et fin de visibilité"};

TEST(Bundle, EveryTableComputesIntoAConsistentPageInBothLanguages) {
    std::map<QString, std::vector<std::vector<std::map<std::string, std::string>>>> rowsByLanguage;
    std::map<QString, std::set<std::string>> titlesByLanguage;
    std::map<std::string, std::string> firstCell;                             // English, by column name
    std::map<std::string, std::map<std::string, std::string>> firstRowOfBody; // English
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>>
        firstRowOfTable; // English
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
            // 2026-05-17 to 2026-05-19, daily; an event table adds a row where
            // two events of a kind fall after the same date (Uranus transits
            // 3.7 min earlier each day, twice between the 18th and 19th noons).
            if (!eventsOnly.count(r.displayedText)) {
                ASSERT_GE(r.rows.size(), 3u);
            }
            for (const auto& row : r.rows.maps())
                for (const auto& cell : row)
                    expectTranslated(cell.second, "cell");
            EXPECT_NO_THROW(page.addResult(r, window.getLongitudeText(), window.getLatitudeText(),
                                           window.getAltitudeText()));
            // The unit once in every column title: a title that carried its
            // unit read "Equation of time (s) (s)".
            const ResultTableModel* titles = page.tabs()->page(page.tabs()->count() - 1)->model();
            for (std::size_t c = 1; c < r.units.size(); ++c) {
                const QString label = ResultPage::unitHeaderLabel(r.units[c]);
                const QString title = titles->headerText(static_cast<int>(c));
                if (!label.isEmpty()) {
                    EXPECT_EQ(title.count(label), 1) << title.toStdString();
                }
            }
            if (r.names.back() == "EquationOfTime-4") {
                EXPECT_EQ(titles->headerText(3).toStdString(),
                          language == "en" ? "Equation of time (s)" : "Équation du temps (s)");
            }
            // The words of the translated columns (a moon phase, the side of an
            // elongation) are the language's own: left out of the comparison.
            std::vector<std::map<std::string, std::string>> numbers = r.rows.maps();
            for (const auto& entry : config.table)
                if (entry.second.displayedText == r.displayedText && entry.second.translatecolumn)
                    for (int n : *entry.second.translatecolumn)
                        for (auto& row : numbers)
                            row.erase(r.names.at(n - 1));
            rowsByLanguage[language].push_back(numbers);
            titlesByLanguage[language].insert(r.displayedText);
            if (language == "en" && !r.rows.empty()) {
                for (const std::string& name : r.names) {
                    const std::string cell =
                        QString::fromStdString(r.rows[0].at(name)).simplified().toStdString();
                    firstCell[name] = cell;
                    if (!r.body.empty())
                        firstRowOfBody[r.body][name] = cell;
                    firstRowOfTable[{r.body, r.displayedText}][name] = cell;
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

    // One-value tables against skyfield on the same file (ref/quantities.py).
    // Elongations and the Moon's parallax and diameter to the printed 0.01"
    // (0.02" allowed: the two light-time and aberration chains); light times
    // to the printed 1e-4 min; diameters from the PCK radii to 0.002"; the
    // equation of time from its definition within 0.5 s (the table's model
    // is a series, and takes UT1 = UTC).
    const struct {
        const char* body;
        const char* column;
        double wanted, tolerance;
        bool sexagesimal;
    } quantities[] = {
        {"Moon", "Elongation-2", 10.733325, 0.02 / 3600, true},
        {"Venus", "Elongation-2", 31.581989, 0.02 / 3600, true},
        {"Jupiter (system barycentre)", "Elongation-2", 54.865031, 0.02 / 3600, true},
        {"Moon", "EquatorialHorizontalParallax-2", 3674.2553 / 3600, 0.02 / 3600, true},
        {"Sun", "LightTime-2", 8.410677, 1e-4, false},
        {"Moon", "LightTime-2", 0.019907, 1e-4, false},
        {"Jupiter (system barycentre)", "LightTime-2", 48.048893, 1e-4, false},
        {"Sun", "AngularDiameter-2", 1897.8548, 0.002, false},
        {"Moon", "AngularDiameter-2", 2001.5619, 0.002, false},
        {"Venus", "AngularDiameter-2", 12.3897, 0.002, false},
        // Mean minus apparent solar time: negative while the sundial is ahead.
        {"Sun", "EquationOfTime-2", -216.814, 0.5, false},
    };
    for (const auto& q : quantities) {
        const std::string cell = firstRowOfBody[q.body][q.column];
        ASSERT_FALSE(cell.empty()) << q.body << " " << q.column;
        EXPECT_NEAR(q.sexagesimal ? degreesOf(cell) : std::stod(cell), q.wanted, q.tolerance)
            << q.body << " " << q.column << ": " << cell;
    }
    // The tables that need UT1 take the EOP series' last UT1-TT after its end
    // (2022-11-29), UT1 = UTC - 0.0192085 s here (ref/earth_rotation.py):
    // sidereal times and rotation angle from ERFA to the printed 0.01 s and
    // 0.01"; horizontal places from skyfield with that UT1 within 0.3" (the
    // library also applies the series' last pole coordinates, 0.15" and 0.19").
    const struct {
        const char* column;
        double wanted, tolerance;
    } rotation[] = {
        {"GreenwichMeanSiderealTime-2", 3 + 40 / 60.0 + 48.3908 / 3600, 0.006 / 3600},
        {"GreenwichApparentSiderealTime-3", 3 + 40 / 60.0 + 48.7477 / 3600, 0.006 / 3600},
        {"EarthRotationAngle-4", 54 + 51 / 60.0 + 49.3534 / 3600, 0.006 / 3600},
    };
    for (const auto& r : rotation)
        EXPECT_NEAR(degreesOf(firstCell[r.column]), r.wanted, r.tolerance)
            << r.column << ": " << firstCell[r.column];
    EXPECT_EQ(firstCell["TimeDifference-2"], "69.2032"); // ref/time_differences.py
    EXPECT_EQ(firstCell["TimeDifference-3"], "-0.0012023");
    const std::pair<const char*, std::array<double, 2>> horizontal[] = {{"Sun", {186.204140, 60.442213}},
                                                                        {"Moon", {166.767447, 66.580459}}};
    for (const auto& [body, azel] : horizontal) {
        auto& row = firstRowOfBody[body];
        EXPECT_NEAR(degreesOf(row["PosAzEl-Azimuth-2"]), azel[0], 0.3 / 3600)
            << body << row["PosAzEl-Azimuth-2"];
        EXPECT_NEAR(degreesOf(row["PosAzEl-Elevation-3"]), azel[1], 0.3 / 3600)
            << body << row["PosAzEl-Elevation-3"];
    }

    // Rising, transit and setting after 2026-05-17 12:00 UTC, skyfield with
    // the same UT1 and the Sun's radius of that day (ref/rise_transit_set.py):
    // within 0.1 s (the search's accuracy), printed in the table's UTC.
    const struct {
        const char* body;
        const char* column;
        const char* wanted; // UTC
    } events[] = {
        {"Sun", "Setting-Date-6", "2026-05-17 19:28:17.42"},
        {"Sun", "Rising-Date-2", "2026-05-18 04:05:22.24"},
        {"Sun", "UpperTransit-Date-4", "2026-05-18 11:47:04.72"},
        {"Moon", "UpperTransit-Date-4", "2026-05-17 12:23:57.09"},
    };
    for (const auto& e : events) {
        const std::string cell = firstRowOfBody[e.body][e.column];
        EXPECT_EQ(cell.substr(0, 17), std::string(e.wanted).substr(0, 17)) << e.body << " " << e.column;
        EXPECT_NEAR(std::stod(cell.substr(17)), std::stod(std::string(e.wanted).substr(17)), 0.1)
            << e.body << " " << e.column << ": " << cell;
    }
    EXPECT_NEAR(std::stod(sun["UpperTransit-Elevation-5"]), 60.7767, 0.006);
    EXPECT_NEAR(std::stod(moon["UpperTransit-Elevation-5"]), 67.0689, 0.006);
    // The new moon of 2026-05-16 20:01 UTC lies before the range and the first
    // quarter (05-23) after it: the phase table's rows stay empty.
    EXPECT_EQ(moon["MoonPhase-3"], "");

    // Observing tables from Valmont against skyfield and ERFA with the same
    // UT1 (ref/observing.py). Positions to the printed 0.01" (0.02" allowed;
    // topocentric ones 0.3" for the pole coordinates the library applies);
    // phase angles and fractions to their printed digits; the observed zenith
    // distance within 0.1" of ERFA's refraction constants; the air mass and
    // parallactic angle to the printed digits (the library takes the
    // geocentric direction for the parallactic angle: -9.67 deg for the Moon,
    // -9.64 topocentric); sidereal time to 0.01 s; the Moon's age to 0.005 d.
    const auto cellOf = [&](const char* body, const char* title, const char* column) {
        auto row = firstRowOfTable.find({body, title});
        EXPECT_NE(row, firstRowOfTable.end()) << body << " " << title;
        return row == firstRowOfTable.end() ? std::string() : row->second[column];
    };
    const char* const hourAngle = "Hour angle and declination";
    const char* const ecliptic = "Apparent ecliptic coordinates";
    const char* const observing = "Zenith distance, air mass and parallactic angle";
    const char* const magnitude = "Magnitude and phase";
    const char* const nutation = "Nutation and equations of the equinoxes and origins";
    const char* const physical = "Physical ephemeris";
    const char* const relative = "Position relative to the Sun";
    const char* const osculating = "Heliocentric osculating elements";
    const char* const terminator = "Apparent radius and terminator";
    const char* const sky = "Brightness of the sky at the zenith";
    const struct {
        const char *body, *title, *column;
        double wanted, tolerance;
        bool sexagesimal;
    } observed[] = {
        {"Sun", hourAngle, "PosHaDec-HourAngle-2", 12 / 60.0 + 57.6019 / 3600, 0.02 / 3600, true},
        {"Sun", hourAngle, "PosLhaDec-Declination-3", 19 + 23 / 60.0 + 38.6673 / 3600, 0.3 / 3600, true},
        {"Venus", hourAngle, "PosHaDec-HourAngle-2", 24 - (2 + 1 / 60.0 + 41.4086 / 3600), 0.02 / 3600, true},
        {"Moon", hourAngle, "PosLhaDec-Declination-3", 25 + 51 / 60.0 + 29.8470 / 3600, 0.3 / 3600, true},
        {"Sun", ecliptic, "PosLonLat-Longitude-2", 56 + 36 / 60.0 + 13.0478 / 3600, 0.02 / 3600, true},
        {"Sun", ecliptic, "PosLonLat-Latitude-3", 0.4806 / 3600, 0.02 / 3600, true},
        {"Moon", ecliptic, "PosLonLat-Longitude-2", 66 + 6 / 60.0 + 36.5404 / 3600, 0.02 / 3600, true},
        {"Moon", ecliptic, "PosLonLat-Latitude-3", 5 + 22.3444 / 3600, 0.02 / 3600, true},
        {"Mars", ecliptic, "PosLonLat-Latitude-3", -(45 / 60.0 + 31.5556 / 3600), 0.02 / 3600, true},
        {"Moon", magnitude, "Phase-3", 169.2415, 0.006, false},
        {"Moon", magnitude, "IlluminatedFraction-4", 0.00879, 0.0006, false},
        {"Venus", magnitude, "Phase-3", 47.4926, 0.006, false},
        {"Venus", magnitude, "IlluminatedFraction-4", 0.83784, 0.0006, false},
        // The Astronomical Almanac's expressions (Hilton 2005) on skyfield's
        // distances and phase angles (ref/magnitudes.py), to the printed 0.01.
        {"Venus", magnitude, "Magnitude-2", -3.910, 0.006, false},
        {"Mercury", magnitude, "Magnitude-2", -2.043, 0.006, false},
        {"Mars", magnitude, "Magnitude-2", 1.251, 0.006, false},
        {"Jupiter (system barycentre)", magnitude, "Magnitude-2", -1.941, 0.006, false},
        {"Uranus (system barycentre)", magnitude, "Magnitude-2", 5.813, 0.006, false},
        {"Neptune (system barycentre)", magnitude, "Magnitude-2", 7.927, 0.006, false},
        {"Pluto (system barycentre)", magnitude, "Magnitude-2", 14.471, 0.006, false},
        {"Mars", magnitude, "Phase-3", 19.6108, 0.006, false},
        {"Mars", magnitude, "IlluminatedFraction-4", 0.97100, 0.0006, false},
        // DE405's Jupiter is the system barycentre, skyfield's too.
        {"Jupiter (system barycentre)", magnitude, "Phase-3", 9.0447, 0.006, false},
        // With its rings (Mallama and Hilton 2018), skyfield's transcription
        // of the expression on the same geometry (ref/saturn_magnitude.py).
        {"Saturn (system barycentre)", magnitude, "Magnitude-2", 0.9071, 0.006, false},
        {"Saturn (system barycentre)", magnitude, "Phase-3", 4.3834, 0.006, false},
        {"Saturn (system barycentre)", magnitude, "IlluminatedFraction-4", 0.99854, 0.0006, false},
        {"Sun", observing, "ZenithDistance-2", 29.548961, 0.1 / 3600, true},
        {"Moon", observing, "ZenithDistance-2", 23.412799, 0.1 / 3600, true},
        {"Venus", observing, "ZenithDistance-2", 33.648251, 0.1 / 3600, true},
        {"Sun", observing, "AirMass-3", 1.1489, 0.0006, false},
        {"Jupiter (system barycentre)", observing, "AirMass-3", 1.5916, 0.0006, false},
        {"Sun", observing, "ParallacticAngle-4", 4.3249, 0.006, false},
        {"Venus", observing, "ParallacticAngle-4", -36.9675, 0.006, false},
        {"Moon", observing, "ParallacticAngle-4", -9.6699, 0.006, false},
        // Schaefer's sky at the zenith by day (ref/sky_brightness.py), to the
        // printed 0.01 mag/arcsec^2 and four digits of nanolamberts.
        {"Sun", sky, "SkyBrightness-2", 3.2332, 0.006, false},
        {"Sun", sky, "SkyBrightness-3", 1.734770e9, 0.0006e9, false},
        {"", "Local sidereal time", "LocalApparentSiderealTime-2", 3 + 50 / 60.0 + 9.5477 / 3600, 0.01 / 3600,
         true},
        {"Moon", "Age of the Moon", "MoonAge-2", 0.66594, 0.005, false},
        // The IAU rotation elements evaluated by hand on DE405 (ref/physical.py),
        // to the printed 0.001 and 0.01 deg (0.006 allowed for the last digit).
        {"Mars", physical, "SubObserverPointPlanetocentric-Longitude-2", 254.5309, 0.0006, false},
        {"Mars", physical, "SubObserverPointPlanetocentric-Latitude-3", -20.6858, 0.0006, false},
        {"Mars", physical, "SubSolarPointPlanetocentric-Longitude-4", 233.6600, 0.0006, false},
        {"Mars", physical, "SubSolarPointPlanetocentric-Latitude-5", -24.4053, 0.0006, false},
        {"Mars", physical, "NorthPolePositionAngle-6", 360 - 37.0835, 0.006, false},
        {"Mars", "Planetocentric longitude of the Sun", "PlanetocentricOrbitalLongitudeOfSun-2", 283.9277,
         0.006, false},
        {"Sun", "Physical ephemeris of the Sun", "NorthPolePositionAngle-2", -20.3850, 0.006, false},
        {"Sun", "Physical ephemeris of the Sun", "SubObserverPointPlanetocentric-Longitude-3", 299.2884,
         0.006, false},
        {"Sun", "Physical ephemeris of the Sun", "SubObserverPointPlanetocentric-Latitude-4", -2.4152, 0.006,
         false},
        // The Moon's radius (half ref/quantities.py's diameter) and skyfield's
        // illuminated fraction k (ref/observing.py): |2k - 1| r and (2 - 2k) r.
        {"Moon", terminator, "AngularRadius-2", 2001.5619 / 2, 0.006, false},
        {"Moon", terminator, "AngularDistanceFromCenterToTerminator-3", (1 - 2 * 0.00879) * 2001.5619 / 2,
         0.02, false},
        {"Moon", terminator, "AngularDistanceFromTerminatorToDarkLimb-4", (2 - 2 * 0.00879) * 2001.5619 / 2,
         0.02, false},
        // skyfield's elementslib with GM(Sun) + GM(body) (ref/osculating_elements.py):
        // a, e and M to the printed digits; the two J2000 ecliptics differ by
        // some 0.04" (skyfield's obliquity is the IAU 1976 one), which moves
        // the nodes of these small inclinations by up to 2", so i within
        // 0.00002 deg and the angles in the ecliptic within 0.0006 deg.
        {"Mars", osculating, "OsculatingElement-SemiMajorAxis-2", 1.52361769, 0.6e-8, false},
        {"Mars", osculating, "OsculatingElement-Eccentricity-3", 0.09343759, 0.6e-8, false},
        {"Mars", osculating, "OsculatingElement-Inclination-4", 1.847491, 0.00002, false},
        {"Mars", osculating, "OsculatingElement-ArgumentPeriapsis-5", 286.613905, 0.0006, false},
        {"Mars", osculating, "OsculatingElement-LongitudeAscendingNode-6", 49.481130, 0.0006, false},
        {"Mars", osculating, "OsculatingElement-MeanAnomaly-7", 27.363949, 0.000006, false},
        {"Jupiter (system barycentre)", osculating, "OsculatingElement-SemiMajorAxis-2", 5.20257071, 0.6e-8,
         false},
        {"Jupiter (system barycentre)", osculating, "OsculatingElement-Eccentricity-3", 0.04825599, 0.6e-8,
         false},
        {"Jupiter (system barycentre)", osculating, "OsculatingElement-LongitudeAscendingNode-6", 100.518367,
         0.0006, false},
        {"Jupiter (system barycentre)", osculating, "OsculatingElement-MeanAnomaly-7", 100.709868, 0.000006,
         false},
        // skyfield's apparent places of date (ref/relative_to_sun.py), to the printed digits.
        {"Moon", relative, "PosPlaneDistAz-Distance-2", 39098.408, 0.006, false},
        {"Moon", relative, "PosPlaneDistAz-Azimuth-3", 48.6387, 0.0006, false},
        {"Moon", relative, "PosDiffDelta-Longitude-4", 32280.269, 0.006, false},
        {"Moon", relative, "PosDiffDelta-Latitude-5", 24692.602, 0.006, false},
        {"Venus", relative, "PosPlaneDistAz-Distance-2", 126805.590, 0.006, false},
        {"Venus", relative, "PosPlaneDistAz-Azimuth-3", 73.6218, 0.0006, false},
        {"Moon", relative, "PosPlaneCartesian-X-6", 29345.602, 0.006, false},
        {"Moon", relative, "PosPlaneCartesian-Y-7", 25836.431, 0.006, false},
        {"Venus", relative, "PosPlaneCartesian-X-6", 121659.994, 0.006, false},
        {"Venus", relative, "PosPlaneCartesian-Y-7", 35756.170, 0.006, false},
        // ERFA's IAU 2006/2000A values (ref/earth_orientation.py) to the printed digits.
        {"", nutation, "Nutation-dpsi-2", 5.83643, 0.00006, false},
        {"", nutation, "Nutation-deps-3", 7.97072, 0.00006, false},
        {"", nutation, "EquationOfTheEquinoxes-4", 0.35692, 0.00006, false},
        {"", nutation, "EquationOfTheOrigins-5", -81.45749, 0.00006, false},
        {"", "Celestial intermediate pole", "CIP-X-2", 530.89823, 0.00006, false},
        {"", "Celestial intermediate pole", "CIP-Y-3", 6.38466, 0.00006, false},
        {"", "Celestial intermediate pole", "CIP-s-4", -0.0073251, 0.0000006, false},
    };
    for (const auto& o : observed) {
        const std::string cell = cellOf(o.body, o.title, o.column);
        ASSERT_FALSE(cell.empty()) << o.body << " " << o.column;
        EXPECT_NEAR(o.sexagesimal ? degreesOf(cell) : std::stod(cell), o.wanted, o.tolerance)
            << o.body << " " << o.title << " " << o.column << ": " << cell;
    }

    // Transits and twilights after 2026-05-17 12:00 UTC (ref/observing.py):
    // times within 0.1 s, elevations and azimuths to the printed 0.01 deg,
    // durations (rising or setting from ref/rise_transit_set.py minus the
    // twilight) to the printed 0.1 min.
    const char* const conversions = "Date in each time scale";
    const char* const transits = "Upper and lower transits";
    const char* const twilights = "Rising, setting and twilights";
    const struct {
        const char *body, *title, *column, *wanted; // UTC
        double tolerance;                           // s
    } timed[] = {
        // The row's date in each scale: TAI = UTC + 37 s, TT = TAI + 32.184 s,
        // TDB and UT1 from ERFA (ref/earth_orientation.py), to the printed 0.1 ms.
        {"", conversions, "Date-2", "2026-05-17 12:00:00.0000", 0.00006},
        {"", conversions, "Date-3", "2026-05-17 12:00:37.0000", 0.00006},
        {"", conversions, "Date-4", "2026-05-17 12:01:09.1840", 0.00006},
        {"", conversions, "Date-5", "2026-05-17 12:01:09.1852", 0.00006},
        {"", conversions, "Date-6", "2026-05-17 11:59:59.9808", 0.00006},
        {"Sun", transits, "Date-2", "2026-05-18 11:47:04.72", 0.1},
        {"Sun", transits, "Date-4", "2026-05-17 23:47:03.46", 0.1},
        {"Moon", transits, "Date-2", "2026-05-17 12:23:57.09", 0.1},
        {"Moon", transits, "Date-4", "2026-05-18 00:57:09.51", 0.1},
        {"Venus", transits, "Date-2", "2026-05-17 14:01:48.02", 0.1},
    };
    for (const auto& e : timed) {
        const std::string cell = cellOf(e.body, e.title, e.column);
        ASSERT_GE(cell.size(), 17u) << e.body << " " << e.column;
        EXPECT_EQ(cell.substr(0, 17), std::string(e.wanted).substr(0, 17)) << e.body << " " << e.column;
        EXPECT_NEAR(std::stod(cell.substr(17)), std::stod(std::string(e.wanted).substr(17)), e.tolerance)
            << e.body << " " << e.title << " " << e.column << ": " << cell;
    }
    // The twilight table prints the day of the month and the time to the
    // minute, as almanacs do, which keeps its sixteen columns readable:
    // within 30.1 s (the rounding and the search's 0.1 s).
    const struct {
        const char *column, *wanted; // "DD hh:mm:ss.ss" UTC, in May 2026
    } twilightTimes[] = {
        {"Rising-Date-2", "18 04:05:22.24"},
        {"CivilDusk-Date-12", "17 20:06:49.04"},
        {"NauticalDusk-Date-14", "17 20:57:49.05"},
        {"AstronomicalDusk-Date-16", "17 22:05:07.77"},
        {"AstronomicalDawn-Date-10", "18 01:28:33.63"},
        {"NauticalDawn-Date-8", "18 02:35:51.86"},
        {"CivilDawn-Date-6", "18 03:26:51.27"},
    };
    const auto secondsOfMonth = [](const std::string& cell) {
        int day = 0, hour = 0, minute = 0;
        double second = 0;
        EXPECT_GE(std::sscanf(cell.c_str(), "%d %d:%d:%lf", &day, &hour, &minute, &second), 3) << cell;
        return ((day * 24.0 + hour) * 60 + minute) * 60 + second;
    };
    for (const auto& t : twilightTimes) {
        const std::string cell = cellOf("Sun", twilights, t.column);
        EXPECT_NEAR(secondsOfMonth(cell), secondsOfMonth(t.wanted), 30.1) << t.column << ": " << cell;
    }
    const struct {
        const char *body, *title, *column;
        double wanted, tolerance;
    } eventValues[] = {
        {"Sun", transits, "UpperTransit-Elevation-3", 60.7767, 0.006},
        {"Sun", transits, "LowerTransit-Elevation-5", -21.6614, 0.006},
        {"Moon", transits, "LowerTransit-Elevation-5", -14.7202, 0.006},
        {"Venus", transits, "UpperTransit-Elevation-3", 66.1403, 0.006},
        {"Sun", twilights, "CivilDusk-Azimuth-13", 309.0029, 0.06},
        {"Sun", twilights, "AstronomicalDawn-Azimuth-11", 25.1311, 0.06},
        {"Sun", "Twilight durations", "TwilightDuration-AstronomicalDawn-2", 156.810, 0.06},
        {"Sun", "Twilight durations", "TwilightDuration-NauticalDawn-3", 89.506, 0.06},
        {"Sun", "Twilight durations", "TwilightDuration-CivilDawn-4", 38.516, 0.06},
        {"Sun", "Twilight durations", "TwilightDuration-CivilDusk-5", 38.527, 0.06},
        {"Sun", "Twilight durations", "TwilightDuration-NauticalDusk-6", 89.527, 0.06},
        {"Sun", "Twilight durations", "TwilightDuration-AstronomicalDusk-7", 156.839, 0.06},
    };
    for (const auto& v : eventValues) {
        const std::string cell = cellOf(v.body, v.title, v.column);
        ASSERT_FALSE(cell.empty()) << v.body << " " << v.column;
        EXPECT_NEAR(std::stod(cell), v.wanted, v.tolerance) << v.body << " " << v.title << " " << v.column;
    }

    // A few days after the new Moon, the Moon and Venus are evening objects.
    EXPECT_EQ(moon["DirectionOfElongation-3"], "east");
    EXPECT_EQ(firstRowOfBody["Venus"]["DirectionOfElongation-3"], "east");
}

// The sky at the zenith of Valmont from day to night, six hours apart
// (ref/sky_brightness.py): Schaefer's twilight term at sunset, then the
// night sky with the Sun 21.6 deg down and the Moon set.
// The Type column of the eclipse and occultation tables is looked up among
// the texts: a type the library can print without a text there would stop
// the table ("No translation of the tag"), and one left as an identifier
// ("CentralTotalOccultation") is not a word. Each type reads in lower case.
TEST(Bundle, EveryEclipseAndOccultationTypeReadsAsWordsInBothLanguages) {
    std::vector<std::string> types;
    for (const auto& entry : orvel::tablegenerator::OutputSolarEclipse::maptype)
        types.push_back(entry.second);
    for (const auto& entry : orvel::tablegenerator::OutputOccultation::maptype)
        types.push_back(entry.second);
    for (const auto type :
         {orvel::LunarEclipseType::PenumbralEclipse, orvel::LunarEclipseType::PartialEclipse,
          orvel::LunarEclipseType::TotalEclipse, orvel::LunarEclipseType::TotalPenumbralEclipse})
        types.push_back(orvel::lunarEclipseTypeText(type));
    const std::map<QString, std::pair<const char*, const char*>> sample = {
        {"en", {"CentralTotalOccultation", "central total"}},
        {"fr", {"NonCentralAnnularEclipse", "annulaire non centrale"}}};
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        resetSettings(language);
        Interface window(nullptr, QDate(2026, 1, 1));
        const auto& tags = window.configData().translationTags;
        for (const std::string& type : types) {
            const auto found = tags.find("+" + type + "+");
            ASSERT_NE(found, tags.end()) << type;
            EXPECT_FALSE(found->second.empty()) << type;
            EXPECT_EQ(QString::fromStdString(found->second).toLower().toStdString(), found->second) << type;
        }
        EXPECT_EQ(tags.at("+" + std::string(sample.at(language).first) + "+"), sample.at(language).second);
    }
}

TEST(Bundle, SkyBrightnessFromDayToNight) {
    resetSettings("en");
    Interface window(nullptr, QDate(2026, 5, 17));
    window.setStartDate(GregorianCalendarDateTT(2026, 5, 17, 12, 0, 0.0, orvel::TT()));
    window.setStopDate(GregorianCalendarDateTT(2026, 5, 18, 0, 0, 0.0, orvel::TT()));
    window.stepValueField()->setText("6");
    window.stepUnitBox()->setCurrentIndex(window.stepUnitBox()->findData("hour"));
    for (QTreeWidgetItemIterator it(window.tree(), QTreeWidgetItemIterator::NoChildren); *it; ++it)
        (*it)->setSelected((*it)->text(0).startsWith("Brightness of the sky"));
    const QList<Results> all = window.getAllResults();
    ASSERT_EQ(all.size(), 1);
    const struct {
        double magnitude, nanolambert;
    } wanted[] = {{3.2332, 1.734770e9}, {5.1786, 2.891099e8}, {21.0758, 126.5141}};
    ASSERT_EQ(all[0].rows.size(), std::size(wanted));
    for (std::size_t i = 0; i < std::size(wanted); ++i) {
        const auto& row = all[0].rows[i];
        EXPECT_NEAR(std::stod(row.at("SkyBrightness-2")), wanted[i].magnitude, 0.006) << row.at("Date-1");
        EXPECT_NEAR(std::stod(row.at("SkyBrightness-3")) / wanted[i].nanolambert, 1, 6e-4)
            << row.at("Date-1");
    }
}

// The phenomena and eclipse tables over a year, ten days apart: rows only
// where an event falls. The Earth's seasons of 2026 as skyfield's almanac.seasons on the
// same DE405 file (ref/seasons.py) within 1 s, the search's accuracy; Mars's
// northern spring begins one Mars year (686.97 d) after that of 2024-11-12
// (the Mars Climate Database's calendar), on 2026-09-29, within a day for
// the two pole models.
TEST(Bundle, PhenomenaTablesFindTheEventsOfAYear) {
    resetSettings("en");
    Interface window(nullptr, QDate(2026, 1, 1));
    window.setStartDate(GregorianCalendarDateTT(2026, 1, 1, 0, 0, 0.0, orvel::TT()));
    window.setStopDate(GregorianCalendarDateTT(2026, 12, 31, 0, 0, 0.0, orvel::TT()));
    window.stepValueField()->setText("10");
    for (QTreeWidgetItemIterator it(window.tree(), QTreeWidgetItemIterator::NoChildren); *it; ++it) {
        QTreeWidgetItem* top = *it;
        while (top->parent())
            top = top->parent();
        (*it)->setSelected(top->text(0).startsWith("Phenomena") || top->text(0).startsWith("Eclipses"));
    }
    std::map<std::pair<std::string, std::string>, std::vector<std::map<std::string, std::string>>> rows;
    for (const Results& r : window.getAllResults())
        rows[{r.body, r.displayedText}] = r.rows.maps();

    const auto& earth = rows[{"Earth", "Equinoxes and solstices"}];
    const std::pair<const char*, const char*> seasons[] = {{"vernal equinox", "2026-03-20 14:45:57.42"},
                                                           {"summer solstice", "2026-06-21 08:24:30.32"},
                                                           {"autumnal equinox", "2026-09-23 00:05:13.14"},
                                                           {"winter solstice", "2026-12-21 20:50:14.15"}};
    ASSERT_EQ(earth.size(), std::size(seasons));
    for (std::size_t i = 0; i < earth.size(); ++i) {
        const std::string date = QString::fromStdString(earth[i].at("Date-2")).simplified().toStdString();
        EXPECT_EQ(earth[i].at("EquinoxSolstice-3"), seasons[i].first);
        ASSERT_GE(date.size(), 17u) << date;
        EXPECT_EQ(date.substr(0, 17), std::string(seasons[i].second).substr(0, 17));
        EXPECT_NEAR(std::stod(date.substr(17)), std::stod(std::string(seasons[i].second).substr(17)), 1.0)
            << seasons[i].first << ": " << date;
    }
    // Planetary phenomena of 2026 as skyfield finds them in the same apparent
    // ecliptic coordinates of date (ref/phenomena.py): dates, printed to the
    // second, within 1.5 s; elongations and node longitudes to the printed
    // 0.01 deg. The Moon's nodes come 1 to 1.6 s before skyfield's: its
    // latitude at them is -0.08" by skyfield (0.05"/s of the Moon's motion
    // in latitude), a difference left to the library's own tests; 3 s. The row
    // index is the event's rank in its table.
    const struct {
        const char *body, *title;
        std::size_t row;
        const char *phenomenon, *wanted; // UTC
        double value;                    // of the fifth column, when it has one
        double tolerance;                // s
    } phenomena[] = {
        {"Jupiter (system barycentre)", "Oppositions", 0, "opposition", "2026-01-10 08:42:10.76", 0, 1.5},
        {"Jupiter (system barycentre)", "Conjunctions with the Sun", 0, "conjunction",
         "2026-07-29 12:17:53.50", 0, 1.5},
        {"Jupiter (system barycentre)", "Quadratures", 1, "quadrature", "2026-11-18 09:38:36.14", 0, 1.5},
        {"Jupiter (system barycentre)", "Stationary points", 0, "stationary point", "2026-03-11 03:29:54.47",
         0, 1.5},
        {"Saturn (system barycentre)", "Oppositions", 0, "opposition", "2026-10-04 12:29:13.30", 0, 1.5},
        {"Saturn (system barycentre)", "Quadratures", 0, "quadrature", "2026-07-06 10:47:02.82", 0, 1.5},
        {"Venus", "Conjunctions with the Sun", 0, "superior conjunction", "2026-01-06 16:36:00.08", 0, 1.5},
        {"Venus", "Conjunctions with the Sun", 1, "inferior conjunction", "2026-10-24 03:44:06.92", 0, 1.5},
        {"Venus", "Greatest elongations", 0, "greatest eastern elongation", "2026-08-15 06:31:33.58", 45.8923,
         1.5},
        {"Venus", "Stationary points", 1, "stationary point", "2026-11-14 00:27:27.58", 0, 1.5},
        {"Mercury", "Greatest elongations", 1, "greatest western elongation", "2026-04-03 22:33:34.65",
         27.8195, 1.5},
        {"Mercury", "Conjunctions with the Sun", 3, "inferior conjunction", "2026-07-13 01:25:45.68", 0, 1.5},
        {"Mars", "Conjunctions with the Sun", 0, "conjunction", "2026-01-09 11:41:12.34", 0, 1.5},
        {"Mars", "Quadratures", 0, "quadrature", "2026-11-19 17:49:00.93", 0, 1.5},
        // Geometric distances (ref/distance_extrema.py): the table drops light time.
        {"Sun", "Least and greatest distances", 0, "minimum distance", "2026-01-03 17:15:37.73", 0.983302057,
         1.5},
        {"Sun", "Least and greatest distances", 1, "maximum distance", "2026-07-06 17:30:38.77", 1.016643978,
         1.5},
        {"Moon", "Least and greatest distances", 0, "minimum distance", "2026-01-01 21:44:25.44", 360347.8,
         1.5},
        {"Moon", "Least and greatest distances", 1, "maximum distance", "2026-01-13 20:47:04.08", 405438.2,
         1.5},
        // Greatest ecliptic latitudes and the Sun's 10-degree visibility limit
        // (ref/extrema_visibility.py); latitudes to the printed 0.0001 deg.
        {"Moon", "Extreme latitudes", 0, "maximum latitude", "2026-01-01 06:43:07.62", 5.0628, 1.5},
        {"Moon", "Extreme latitudes", 1, "minimum latitude", "2026-01-14 19:52:33.49", -5.1250, 1.5},
        {"Mercury", "Extreme latitudes", 4, "minimum latitude", "2026-07-15 14:39:53.86", -4.9287, 1.5},
        {"Venus", "Start and end of visibility", 0, "becomes visible", "2026-02-16 23:01:19.63", 0, 1.5},
        {"Venus", "Start and end of visibility", 1, "becomes invisible", "2026-10-19 17:50:50.05", 0, 1.5},
        // The least geocentric distances of the Moon (ref/moon_approaches.py),
        // to the printed 0.001 deg.
        {"Venus", "Closest approaches of the Moon", 0, "closest approach", "2026-01-19 02:23:50.76", 2.0428,
         1.5},
        {"Venus", "Closest approaches of the Moon", 1, "closest approach", "2026-02-18 07:43:13.23", 1.5401,
         1.5},
        {"Mars", "Closest approaches of the Moon", 1, "closest approach", "2026-02-16 18:17:01.05", 0.7078,
         1.5},
        {"Jupiter (system barycentre)", "Closest approaches of the Moon", 0, "closest approach",
         "2026-01-03 23:14:28.02", 3.6144, 1.5},
        {"Jupiter (system barycentre)", "Closest approaches of the Moon", 3, "closest approach",
         "2026-03-26 13:19:22.53", 3.8220, 1.5},
        {"Moon", "Nodes", 0, "descending node", "2026-01-07 11:23:00.07", 160.2840, 3.0},
        {"Moon", "Nodes", 3, "ascending node", "2026-02-18 06:18:46.56", 338.9402, 3.0},
    };
    // "yyyy-MM-dd hh:mm:ss[.ss]" as seconds since the epoch.
    const auto secondsOfDate = [](const std::string& text) {
        const std::string cell = QString::fromStdString(text).simplified().toStdString();
        const QDateTime t =
            QDateTime::fromString(QString::fromStdString(cell.substr(0, 16)), "yyyy-MM-dd HH:mm");
        return t.toSecsSinceEpoch() + std::stod(cell.substr(17));
    };
    for (const auto& p : phenomena) {
        SCOPED_TRACE(std::string(p.body) + " " + p.title + " " + p.wanted);
        const auto& table = rows[{p.body, p.title}];
        ASSERT_GT(table.size(), p.row);
        const auto& row = table[p.row];
        EXPECT_EQ(row.at("Phenomena-4"), p.phenomenon);
        const std::string date = QString::fromStdString(row.at("Date-2")).simplified().toStdString();
        ASSERT_GE(date.size(), 17u) << date;
        EXPECT_NEAR(secondsOfDate(date), secondsOfDate(p.wanted), p.tolerance) << date;
        if (row.count("Distance-5")) {
            EXPECT_NEAR(std::stod(row.at("Distance-5")), p.value, p.value < 2 ? 1e-9 : 0.06);
        } else if (row.count("Latitude-5")) {
            EXPECT_NEAR(std::stod(row.at("Latitude-5")), p.value, 6e-5);
        } else if (p.value != 0) {
            // The Moon's distances print 0.001 deg, the other angles 0.01.
            const bool moon = std::string(p.title) == "Closest approaches of the Moon";
            EXPECT_NEAR(std::stod(row.at(row.count("Elongation-5") ? "Elongation-5" : "Longitude-5")),
                        p.value, moon ? 0.0006 : 0.006);
        }
    }
    // The equation of time (Hughes 1989) against UT1 - 12h - (GAST - RA of
    // the apparent Sun) with ERFA and skyfield: values to the printed 0.01 s.
    // Its extremes are flat (0.2 s/day^2), so their dates are only held to
    // a minute (8 s apart seen).
    const struct {
        const char *phenomenon, *wanted;
        double seconds;
    } equationOfTime[] = {{"maximum of the equation of time", "2026-02-11 09:46:12.76", 850.49},
                          {"minimum of the equation of time", "2026-05-13 22:06:48.25", -220.51},
                          {"maximum of the equation of time", "2026-07-26 02:14:08.72", 393.96},
                          {"minimum of the equation of time", "2026-11-03 08:06:09.81", -986.83}};
    const auto& eot = rows[{"Sun", "Extremes of the equation of time"}];
    ASSERT_EQ(eot.size(), std::size(equationOfTime));
    for (std::size_t i = 0; i < eot.size(); ++i) {
        SCOPED_TRACE(equationOfTime[i].wanted);
        EXPECT_EQ(eot[i].at("Phenomena-3"), equationOfTime[i].phenomenon);
        EXPECT_NEAR(secondsOfDate(eot[i].at("Date-2")), secondsOfDate(equationOfTime[i].wanted), 60);
        EXPECT_NEAR(std::stod(eot[i].at("EquationOfTime-4")), equationOfTime[i].seconds, 0.006);
    }
    // Carrington rotations: the Sun's sub-Earth longitude through zero by the
    // IAU rotation elements, numbered by Meeus's mean formula; 1.5 s (1 s seen).
    const struct {
        const char* wanted;
        const char* day;
        int number;
    } carrington[] = {{"2026-01-23 17:08:43.52", "23.71", 2307}, {"2026-05-12 21:49:28.39", "12.91", 2311}};
    const auto& rotations = rows[{"Sun", "Carrington rotations"}];
    ASSERT_EQ(rotations.size(), 13u);
    for (const auto& c : carrington) {
        SCOPED_TRACE(c.wanted);
        const auto found = std::find_if(rotations.begin(), rotations.end(), [&](const auto& row) {
            return row.at("CarringtonNumber-4") == std::to_string(c.number);
        });
        ASSERT_NE(found, rotations.end());
        EXPECT_NEAR(secondsOfDate(found->at("Date-2")), secondsOfDate(c.wanted), 1.5);
        EXPECT_EQ(found->at("FractionalDay-3"), c.day);
    }
    // Venus is visible (10 deg or more from the Sun) between the crossings
    // above: 2026-02-16 23:01 to 10-19 17:50, and again from 10-29 10:05.
    const auto& venus = rows[{"Venus", "Visibility"}];
    ASSERT_EQ(venus.size(), 37u);
    for (const auto& row : venus) {
        const std::string date = row.at("Date-1").substr(0, 10);
        const bool visible = (date > "2026-02-16" && date < "2026-10-19") || date > "2026-10-29";
        EXPECT_EQ(row.at("Visibility-2"), visible ? "1" : "0") << date;
    }
    // Eclipses of 2026 (ref/eclipses.py), printed as day of the month and time
    // to the second. From Valmont, the partial solar eclipse of 08-12 as
    // skyfield's topocentric disks (IAU radii) within 1 s and its magnitude
    // to the printed 0.0001. The lunar eclipses as skyfield's eclipselib:
    // greatest eclipse within 2 s; the two enlarge the Earth's shadow
    // differently (umbra radius 8" apart), so the umbral magnitude within
    // 0.005. The global solar eclipses: their types, and magnitudes within
    // 0.001 of NASA's Five Millennium Canon (0.963 and 1.0386), which takes
    // other lunar radii.
    const auto secondsOfMonth = [](const std::string& cell) {
        int day = 0, hour = 0, minute = 0;
        double second = 0;
        EXPECT_EQ(std::sscanf(cell.c_str(), "%d %d:%d:%lf", &day, &hour, &minute, &second), 4) << cell;
        return ((day * 24.0 + hour) * 60 + minute) * 60 + second;
    };
    const auto& local = rows[{"", "Solar eclipses at the place"}];
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].at("Type-2"), "partial");
    EXPECT_NEAR(std::stod(local[0].at("Magnitude-3")), 0.9311, 0.00006);
    const std::pair<const char*, const char*> contacts[] = {{"P1-Date-4", "12 17:22:18.07"},
                                                            {"Greatest-Date-7", "12 18:17:23.33"},
                                                            {"P4-Date-10", "12 19:09:29.34"}};
    for (const auto& [column, wanted] : contacts)
        EXPECT_NEAR(secondsOfMonth(local[0].at(column)), secondsOfMonth(wanted), 1.0) << column;
    const auto& lunar = rows[{"", "Lunar eclipses"}];
    ASSERT_EQ(lunar.size(), 2u);
    const struct {
        const char *type, *greatest;
        double magnitude, umbra_deg;
    } lunarWanted[] = {{"total", "03 11:33:41.84", 1.1545, 0.7007},
                       {"partial", "28 04:12:53.77", 0.9336, 0.6863}};
    for (std::size_t i = 0; i < lunar.size(); ++i) {
        EXPECT_EQ(lunar[i].at("Type-2"), lunarWanted[i].type);
        EXPECT_NEAR(secondsOfMonth(lunar[i].at("Greatest-Date-15")), secondsOfMonth(lunarWanted[i].greatest),
                    2.0);
        EXPECT_NEAR(std::stod(lunar[i].at("Magnitude-3")), lunarWanted[i].magnitude, 0.005);
        EXPECT_NEAR(std::stod(lunar[i].at("Umbral-Radius-5")), lunarWanted[i].umbra_deg, 0.003);
    }
    // From Valmont the total eclipse of 03-03 happens by day; the partial one of
    // 08-28 begins before moonset.
    EXPECT_EQ(lunar[0].at("Visibility-23"), "0");
    EXPECT_EQ(lunar[1].at("Visibility-23"), "1");
    const auto& global = rows[{"", "Solar eclipses on the Earth"}];
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0].at("Type-2"), "central annular");
    EXPECT_NEAR(std::stod(global[0].at("Magnitude-3")), 0.963, 0.001);
    EXPECT_EQ(global[1].at("Type-2"), "central total");
    EXPECT_NEAR(std::stod(global[1].at("Magnitude-3")), 1.0386, 0.001);
    // Seen from Paris, New York, Tokyo or Sydney (ref/eclipse_visibility.py):
    // the annular eclipse of 02-17 reaches Sydney only at night and the total
    // one of 08-12 Tokyo only at night, but Paris and New York by day.
    const auto& seen = rows[{"", "Solar eclipses seen from Paris, New York, Tokyo or Sydney"}];
    ASSERT_EQ(seen.size(), 2u);
    const std::pair<const char*, const char*> seenWanted[] = {{"2026-02-17", "0"}, {"2026-08-12", "1"}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].at("Date-2").substr(0, 10), seenWanted[i].first);
        EXPECT_EQ(seen[i].at("Visibility-3"), seenWanted[i].second) << seenWanted[i].first;
    }

    // Occultations of the planets by the Moon in 2026 (ref/occultations.py):
    // every least geocentric distance that brings the Moon's shadow onto the
    // Earth, and no other; the greatest occultation at that least distance
    // within 1 s (printed to the second), and central when the shadow's axis
    // meets the Earth. Saturn, Uranus and Neptune have none in 2026.
    const struct {
        const char* body;
        std::vector<std::pair<const char*, const char*>> occultations; // greatest UTC, type
    } occulted[] = {
        {"Mercury", {{"18 23:09:44.94", "central"}}},
        {"Venus",
         {{"17 20:30:34.00", "central"}, {"14 11:34:33.14", "central"}, {"07 10:42:50.96", "non-central"}}},
        {"Mars",
         {{"16 18:17:01.04", "central"}, {"05 06:11:35.88", "non-central"}, {"02 13:39:08.83", "central"}}},
        {"Jupiter (system barycentre)",
         {{"08 18:43:56.38", "central"},
          {"06 10:23:39.31", "central"},
          {"02 22:45:57.73", "central"},
          {"30 08:25:07.49", "non-central"}}},
        {"Saturn (system barycentre)", {}},
        {"Uranus (system barycentre)", {}},
        {"Neptune (system barycentre)", {}},
        {"Pluto (system barycentre)",
         {{"19 04:29:11.51", "central"}, {"15 14:02:58.05", "central"}, {"15 00:26:35.23", "non-central"}}},
    };
    for (const auto& o : occulted) {
        SCOPED_TRACE(o.body);
        const auto found = rows.find({o.body, "Occultations by the Moon"});
        ASSERT_NE(found, rows.end());
        ASSERT_EQ(found->second.size(), o.occultations.size());
        for (std::size_t i = 0; i < o.occultations.size(); ++i) {
            const auto& row = found->second[i];
            EXPECT_NEAR(secondsOfMonth(row.at("Greatest-Date-6")), secondsOfMonth(o.occultations[i].first),
                        1.0)
                << row.at("Greatest-Date-6");
            const std::string& type = row.at("Type-2");
            EXPECT_EQ(type.substr(0, type.find("central") + 7), o.occultations[i].second) << type;
        }
    }

    // From Valmont (ref/occultations_valmont.py) only Venus's of 09-14 is
    // listed, by day with Venus rising: Jupiter's of 09-08 and Pluto's of
    // 01-19 happen below the horizon. Contacts within 1 s (printed to the
    // second). With the Sun up at both contacts, the night listing is empty.
    for (const auto& o : occulted) {
        const auto found = rows.find({o.body, "Occultations by the Moon at the place"});
        ASSERT_NE(found, rows.end()) << o.body;
        EXPECT_EQ(found->second.size(), std::string(o.body) == "Venus" ? 1u : 0u) << o.body;
    }
    const auto& venusHere = rows[{"Venus", "Occultations by the Moon at the place"}];
    ASSERT_EQ(venusHere.size(), 1u);
    EXPECT_EQ(venusHere[0].at("Type-2"), "total");
    EXPECT_NEAR(secondsOfMonth(venusHere[0].at("P1-Date-3")), secondsOfMonth("14 09:27:29.42"), 1.0);
    EXPECT_NEAR(secondsOfMonth(venusHere[0].at("P4-Date-9")), secondsOfMonth("14 10:35:38.36"), 1.0);
    const auto nightListing =
        rows.find({"", "Occultations of the planets by the Moon at night at the place"});
    ASSERT_NE(nightListing, rows.end());
    EXPECT_TRUE(nightListing->second.empty());

    // The same occultations listed together by their first contacts, with
    // the occulted body's magnitude there (the Astronomical Almanac's
    // expressions, ref/occultations.py) to the printed 0.01. The bodies go
    // by their names, the outer planets' centres (599 ... 999) too.
    const auto& listing = rows[{"", "Occultations of the planets by the Moon"}];
    const char* const listed[] = {"Pluto", "Pluto", "Mars",    "Mercury", "Pluto",   "Venus", "Jupiter",
                                  "Venus", "Mars",  "Jupiter", "Mars",    "Jupiter", "Venus", "Jupiter"};
    ASSERT_EQ(listing.size(), std::size(listed));
    for (std::size_t i = 0; i < listing.size(); ++i) {
        EXPECT_EQ(listing[i].at("Occulting-3"), "Moon");
        EXPECT_EQ(listing[i].at("Occulted-4"), listed[i]) << i;
        if (i > 0) {
            EXPECT_LT(listing[i - 1].at("P1-Date-2"), listing[i].at("P1-Date-2"));
        }
    }
    const std::pair<std::size_t, double> listedMagnitudes[] = {
        {3, -0.658}, {5, -4.020}, {2, 1.163}, {9, -1.894}};
    for (const auto& [i, magnitude] : listedMagnitudes)
        EXPECT_NEAR(std::stod(listing[i].at("Magnitude-Occulted-5")), magnitude, 0.006) << listed[i];
    // Each first contact comes before the greatest occultation above, by 1 to
    // 2.5 hours (the Moon crosses the penumbra's width on the Earth).
    const std::pair<std::size_t, const char*> listedGreatest[] = {{3, "2026-02-18 23:09:44"},
                                                                  {5, "2026-06-17 20:30:34"},
                                                                  {2, "2026-02-16 18:17:01"},
                                                                  {9, "2026-10-06 10:23:39"}};
    for (const auto& [i, greatest] : listedGreatest) {
        const double hours = (secondsOfDate(greatest) - secondsOfDate(listing[i].at("P1-Date-2"))) / 3600;
        EXPECT_GT(hours, 1.0) << listed[i];
        EXPECT_LT(hours, 2.5) << listed[i];
    }

    // Heliacal events of the outer planets about their conjunctions with the
    // Sun (above): the last evening visibility before it and the first
    // morning one after, within three weeks, at dusk and at dawn (UTC, Valmont
    // in March and July-August); the rising at sunset and the setting at
    // sunrise a few days from Jupiter's opposition of 01-10.
    const auto heliacal = [&](const char* body, const char* column) {
        for (const auto& row : rows[{body, "Heliacal risings and settings"}])
            if (!QString::fromStdString(row.at(column)).trimmed().isEmpty())
                return QDateTime::fromString(QString::fromStdString(row.at(column)).simplified(),
                                             "yyyy-MM-dd HH:mm");
        return QDateTime();
    };
    const struct {
        const char *body, *column, *near; // UTC
        int fromDays, toDays, fromHour, toHour;
    } heliacalWanted[] = {
        {"Jupiter (system barycentre)", "Heliacal-Apparent-Evening-Setting-5", "2026-07-29", -21, 0, 18, 22},
        {"Jupiter (system barycentre)", "Heliacal-Apparent-Morning-Rising-2", "2026-07-29", 0, 21, 2, 6},
        {"Jupiter (system barycentre)", "Heliacal-Apparent-Evening-Rising-4", "2026-01-10", -5, 5, 15, 18},
        {"Jupiter (system barycentre)", "Heliacal-Apparent-Morning-Setting-3", "2026-01-10", -5, 5, 6, 9},
        {"Saturn (system barycentre)", "Heliacal-Apparent-Evening-Setting-5", "2026-03-25", -21, 0, 17, 21},
        {"Saturn (system barycentre)", "Heliacal-Apparent-Morning-Rising-2", "2026-03-25", 0, 21, 3, 7},
    };
    for (const auto& h : heliacalWanted) {
        const QDateTime t = heliacal(h.body, h.column);
        ASSERT_TRUE(t.isValid()) << h.body << " " << h.column;
        const qint64 days = QDate::fromString(h.near, Qt::ISODate).daysTo(t.date());
        EXPECT_GE(days, h.fromDays) << h.body << " " << h.column << " " << t.toString().toStdString();
        EXPECT_LE(days, h.toDays) << h.body << " " << h.column << " " << t.toString().toStdString();
        EXPECT_GE(t.time().hour(), h.fromHour) << h.body << " " << h.column;
        EXPECT_LT(t.time().hour(), h.toHour) << h.body << " " << h.column;
    }

    // Mercury and Venus: every event of 2026 at Valmont and no other, as the
    // skyfield transcription of the search gives them (ref/heliacal_inner.py,
    // UTC), within 2 minutes: the table prints minutes and the search's
    // one-minute windows may fall a minute apart. Their evening rising is the
    // first sight at dusk before they set, the morning setting the last at dawn
    // after they rise: under those columns the times are of the evening and of
    // the morning.
    const struct {
        const char *body, *column, *utc;
    } innerWanted[] = {
        {"Mercury", "Heliacal-Apparent-Morning-Setting-3", "2026-01-04 07:12:16"},
        {"Mercury", "Heliacal-Apparent-Evening-Rising-4", "2026-02-04 17:41:31"},
        {"Mercury", "Heliacal-Apparent-Evening-Setting-5", "2026-03-01 18:38:20"},
        {"Mercury", "Heliacal-Apparent-Morning-Rising-2", "2026-03-02 06:31:41"},
        {"Mercury", "Heliacal-Apparent-Morning-Rising-2", "2026-03-13 05:32:24"},
        {"Mercury", "Heliacal-Apparent-Morning-Setting-3", "2026-05-05 04:10:45"},
        {"Mercury", "Heliacal-Apparent-Evening-Rising-4", "2026-05-23 20:39:19"},
        {"Mercury", "Heliacal-Apparent-Evening-Setting-5", "2026-07-06 20:00:39"},
        {"Mercury", "Heliacal-Apparent-Morning-Rising-2", "2026-07-19 03:46:23"},
        {"Mercury", "Heliacal-Apparent-Morning-Setting-3", "2026-08-17 03:43:06"},
        {"Mercury", "Heliacal-Apparent-Evening-Rising-4", "2026-09-08 18:41:10"},
        {"Mercury", "Heliacal-Apparent-Evening-Setting-5", "2026-10-30 16:45:04"},
        {"Mercury", "Heliacal-Apparent-Morning-Rising-2", "2026-11-09 05:55:04"},
        {"Mercury", "Heliacal-Apparent-Morning-Setting-3", "2026-12-14 06:49:51"},
        {"Venus", "Heliacal-Apparent-Evening-Rising-4", "2026-02-17 18:03:30"},
        {"Venus", "Heliacal-Apparent-Evening-Setting-5", "2026-10-07 17:15:43"},
        {"Venus", "Heliacal-Apparent-Morning-Rising-2", "2026-10-30 05:58:54"},
    };
    for (const char* body : {"Mercury", "Venus"}) {
        std::vector<std::pair<std::string, QDateTime>> found; // column, UTC
        for (const auto& row : rows[{body, "Heliacal risings and settings"}])
            for (const char* column :
                 {"Heliacal-Apparent-Morning-Rising-2", "Heliacal-Apparent-Morning-Setting-3",
                  "Heliacal-Apparent-Evening-Rising-4", "Heliacal-Apparent-Evening-Setting-5"}) {
                const QString cell = QString::fromStdString(row.at(column)).simplified();
                if (!cell.isEmpty())
                    found.emplace_back(column, QDateTime::fromString(cell, "yyyy-MM-dd HH:mm"));
            }
        std::vector<std::pair<std::string, QDateTime>> wanted;
        for (const auto& w : innerWanted)
            if (std::string(w.body) == body)
                wanted.emplace_back(w.column, QDateTime::fromString(w.utc, "yyyy-MM-dd HH:mm:ss"));
        ASSERT_EQ(found.size(), wanted.size()) << body;
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        for (size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(found[i].first, wanted[i].first)
                << body << " " << wanted[i].second.toString().toStdString();
            EXPECT_LE(std::abs(found[i].second.secsTo(wanted[i].second)), 120)
                << body << " " << found[i].second.toString().toStdString() << " "
                << wanted[i].second.toString().toStdString();
        }
    }

    const auto& mars = rows[{"Mars", "Equinoxes and solstices"}];
    const auto spring = std::find_if(mars.begin(), mars.end(), [](const auto& row) {
        return row.at("EquinoxSolstice-3") == "vernal equinox";
    });
    ASSERT_NE(spring, mars.end());
    const QDate day = QDate::fromString(QString::fromStdString(spring->at("Date-2")).left(10), Qt::ISODate);
    EXPECT_LE(std::abs(day.daysTo(QDate(2026, 9, 29))), 1) << spring->at("Date-2");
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
        window.tree()->collapseAll();
        window.resize(560, 1150);
        save(window, "bundle-main-" + language + ".png");
        window.tree()->expandAll();
        save(window, "bundle-main-open-" + language + ".png");
        if (language != "en")
            continue;
        window.setStartDate(GregorianCalendarDateTT(2026, 5, 17, 12, 0, 0.0, orvel::TT()));
        window.setStopDate(GregorianCalendarDateTT(2026, 5, 19, 12, 0, 0.0, orvel::TT()));
        selectEveryTable(window.tree());
        ResultDlg results;
        const QList<Results> all = window.getAllResults();
        results.addResultList(all, window.getLongitudeText(), window.getLatitudeText(),
                              window.getAltitudeText());
        results.resize(1300, 500);
        for (int i = 0; i < all.size(); ++i) {
            results.tabs()->setCurrentIndex(i);
            const auto has = [&](const char* name) {
                return std::find(all[i].names.begin(), all[i].names.end(), name) != all[i].names.end();
            };
            if (all[i].body == "Moon" && has("PosLonLatDist-Longitude-2"))
                save(results, "bundle-results-moon.png");
            else if (all[i].body == "Sun" && has("UpperTransit-Date-4"))
                save(results, "bundle-results-sun-rts.png");
            else if (has("GreenwichMeanSiderealTime-2"))
                save(results, "bundle-results-sidereal.png");
            else if (all[i].body == "Sun" && has("CivilDawn-Date-6"))
                save(results, "bundle-results-twilight.png");
            else if (all[i].body == "Mars" && has("SubSolarPointPositionAngle-7"))
                save(results, "bundle-results-mars-physical.png");
            else if (all[i].names.back() == "JulianDayInteger-2")
                save(results, "bundle-results-jd.png");
            else if (all[i].body == "Jupiter (system barycentre)" && has("Magnitude-2"))
                save(results, "bundle-results-jupiter-magnitude.png");
            else if (has("SkyBrightness-2"))
                save(results, "bundle-results-sky.png");
        }
    }
    {
        // Phenomena tables and solar eclipse tables over 2026.
        resetSettings("en");
        Interface window(nullptr, QDate(2026, 1, 1));
        window.setStartDate(GregorianCalendarDateTT(2026, 1, 1, 0, 0, 0.0, orvel::TT()));
        window.setStopDate(GregorianCalendarDateTT(2026, 12, 31, 0, 0, 0.0, orvel::TT()));
        window.stepValueField()->setText("10");
        for (QTreeWidgetItemIterator it(window.tree(), QTreeWidgetItemIterator::NoChildren); *it; ++it) {
            const QString table = (*it)->text(0),
                          body = (*it)->parent() ? (*it)->parent()->text(0) : QString();
            const bool phenomena = (*it)->parent() && (*it)->parent()->parent() &&
                                   (*it)->parent()->parent()->text(0).startsWith("Phenomena");
            (*it)->setSelected(
                (phenomena && body.startsWith("Mercury") && table.startsWith("Greatest elongations")) ||
                (phenomena && body.startsWith("Venus") && table.startsWith("Closest approaches")) ||
                (body.startsWith("Jupiter") && table == "Occultations by the Moon") ||
                table == "Occultations of the planets by the Moon" ||
                table.startsWith("Solar eclipses on the Earth") ||
                table.startsWith("Solar eclipses seen from"));
        }
        ResultDlg results;
        const QList<Results> all = window.getAllResults();
        ASSERT_EQ(all.size(), 6);
        results.addResultList(all, window.getLongitudeText(), window.getLatitudeText(),
                              window.getAltitudeText());
        results.resize(1300, 500);
        for (int i = 0; i < all.size(); ++i) {
            results.tabs()->setCurrentIndex(i);
            const bool seen = all[i].displayedText.rfind("Solar eclipses seen from", 0) == 0;
            const bool moon = all[i].displayedText == "Closest approaches of the Moon";
            const bool occultations = all[i].displayedText == "Occultations by the Moon";
            const bool listing = all[i].displayedText == "Occultations of the planets by the Moon";
            save(results, seen                  ? "bundle-results-eclipse-visibility.png"
                          : listing             ? "bundle-results-occultation-listing.png"
                          : all[i].body.empty() ? "bundle-results-eclipses.png"
                          : moon                ? "bundle-results-moon-approaches.png"
                          : occultations        ? "bundle-results-occultations.png"
                                                : "bundle-results-phenomena.png");
        }
    }
    UsersManualDlg manual;
    manual.resize(700, 650);
    save(manual, "bundle-manual.png");
    qApp->setStyleSheet(QString());
    QLocale::setDefault(QLocale::c());
}

} // namespace
