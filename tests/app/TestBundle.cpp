/*
 * Lays out data files beside the test executable, resets the settings and answers table requests
 * with fixed JSON. Both installers share one path: the shipped variant runs the small setup first,
 * then swaps the jsontavo folder and links the data folders. The settings, the locations file and
 * the request list are shared by the whole process, so each install starts them afresh. Paths come
 * from the application's folder, so the application object must exist before these functions are
 * called.
 */
#include "TestBundle.h"

#include "EphemerideTree.h"
#include "Interface.h"
#include "Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

// Empties the target first, so that files of an earlier bundle that the new one lacks do not
// linger. Only files are walked, so an empty source folder is not recreated.
static void copyTree(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // `from` must have no trailing slash, since the slash after it starts the relative part:
        // with from "/a/jsontavo", "/a/jsontavo/x/y.json" gives "/x/y.json".
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy refuses to overwrite, so a file that outlived the removal of the folder must
        // go first.
        QFile::remove(target);
        QFile::copy(source, target);
    }
}

QString testLocationsPath() {
    return QCoreApplication::applicationDirPath() + "/bundle-places.dat";
}

// Call it after installTestBundle, which deletes the file and would drop this place.
void addPlaceWithALongName() {
    QSettings places(testLocationsPath(), QSettings::IniFormat);
    places.setValue("La Palma, Roque de los Muchachos/longitude", "17 52 57 W");
    places.setValue("La Palma, Roque de los Muchachos/latitude", "28 45 26 N");
    places.setValue("La Palma, Roque de los Muchachos/altitude", 2321);
}

void installTestBundle(const QString& language) {
    const QString app = QCoreApplication::applicationDirPath();
    copyTree(QString(ORVEL_TEST_DIR) + "/fixtures/bundle/jsontavo", app + "/jsontavo");
    // QSettings merges into an existing file, so places added by an earlier test would stay
    // without this.
    QFile::remove(testLocationsPath());
    {
        // The block ends the object's life here, which writes the places to disk before the file
        // is used.
        QSettings places(testLocationsPath(), QSettings::IniFormat);
        places.setValue("Valmont, Observatory/longitude", "2 20 14 E");
        places.setValue("Valmont, Observatory/latitude", "48 50 11 N");
        places.setValue("Valmont, Observatory/altitude", 67);
        places.setValue("Westville/longitude", "2 20 14 W");
        places.setValue("Westville/latitude", "33 0 5 S");
        places.setValue("Westville/altitude", 67.5);
        // An incomplete place: no latitude, a longitude without seconds or hemisphere, and an
        // altitude that is not a number.
        places.setValue("Short/longitude", "12 30");
        places.setValue("Short/altitude", "x");
    }
    // Clearing comes first, since it would also wipe the defaults and the values set below.
    QSettings().clear();
    setDefaultSettings();
    QSettings().setValue("Interface/Language", language);
    // A locations file of the user's own, so that the installed one stays
    // absent for the tests that look at it.
    QSettings().setValue("Data/Place", testLocationsPath());
    QSettings().setValue("Data/defaultLocationChanged", true);
    fakeRequests().clear();
}

void installShippedBundle(const QString& language) {
    installTestBundle(language);
    const QString app = QCoreApplication::applicationDirPath();
    copyTree(QString(ORVEL_DATA_DIR) + "/jsontavo", app + "/jsontavo");
    // Each folder of the library's data by a link of its own: the tests write
    // and remove a locations file in data/ itself.
    QDir().mkpath(app + "/data");
    // Links left by an earlier call are kept, so repeated installs add nothing.
    for (const char* folder : {"ephem", "kernels", "eop", "obscodes", "constellations"})
        if (!QFileInfo::exists(app + "/data/" + folder))
            QFile::link(QString(ORVEL_DATA_DIR) + "/" + folder, app + "/data/" + folder);
}

bool selectTable(QTreeWidget* tree, const std::string& key, const QString& pathEnd) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // An item without this data yields a default-constructed value rather than an error.
        const auto item = (*it)->data(0, Qt::UserRole).value<EphemerideTreeItemData>();
        // The default empty `pathEnd` matches every path, so the first item of the key in tree
        // order wins.
        if (item.table == key && item.path.endsWith(pathEnd)) {
            (*it)->setSelected(true);
            return true;
        }
    }
    return false;
}

std::vector<Json::Value>& fakeRequests() {
    // One list for the whole run; the returned reference lets callers read it and clear it.
    static std::vector<Json::Value> requests;
    return requests;
}

std::string fakeTableJson(orvel::Orvel& engine, orvel::ConfigReader& request) {
    // Recorded before any branch, so real requests and those that end in the exception are listed
    // too.
    fakeRequests().push_back(request.getLayers().front());
    // Only the first content entry picks the answer; further entries are ignored.
    const orvel::ConfigReader first =
        request.getConfigReader("table").getConfigReader("content").getConfigReader(0u);
    if (!first.contains("key"))
        return Interface::computeTableJson(engine, request); // a real request of the library
    std::string key;
    first.get("key", key);
    // In the raw string the backslash before the arcsecond quote reaches the JSON parser, which
    // needs it as an escape.
    if (key == "Pos")
        return R"({ "unit" : [ "GregorianDate", "HMS24", "DMS180" ], "name" : [ "Date-1", "RA-2", "Dec-3" ],
                   "table" : [ { "Date-1" : "2026-05-17 00:00:00", "RA-2" : "03h 32m 10.50s", "Dec-3" : "+19° 02' 11\"" },
                               { "Date-1" : "2026-05-18 00:00:00", "RA-2" : "03h 36m 05.25s", "Dec-3" : "+19° 14' 40\"" } ] })";
    if (key == "Rise")
        return R"({ "unit" : [ "GregorianDate", "String" ], "name" : [ "Date-1", "Event-2" ],
                   "table" : [ { "Date-1" : "2026-05-17 04:01", "Event-2" : "rise" },
                               { "Date-1" : "2026-05-17 19:40", "Event-2" : "set" } ] })";
    if (key == "Day")
        return R"({ "unit" : [ "GregorianDate", "Integer" ], "name" : [ "Date-1", "Day-2" ],
                   "table" : [ { "Date-1" : "2026-05-17", "Day-2" : "7" }, { "Date-1" : "2026-05-18", "Day-2" : "1" } ] })";
    throw std::runtime_error("unknown table '" + key + "'");
}
