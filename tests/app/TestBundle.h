// The small bundle of the GUI tests laid out beside the test executable
// (jsontavo/ and a locations file of the user's own), fresh settings, and a
// fake table computation that answers with the table writer's JSON shape.
#pragma once

#include "orvel/config/ConfigReader.h"

#include <QString>
#include <json/value.h>
#include <ostream>
#include <string>
#include <vector>

class QTreeWidget;
namespace orvel {
class Orvel;
}

// Copies fixtures/bundle beside the executable, writes the locations file,
// resets the settings to the first-run values with the given language and
// points "Data/Place" at that file.
void installTestBundle(const QString& language = "en");

// installTestBundle, then the program's own jsontavo/ in place of the small
// one, and the library's data folders in data/ beside the executable (links
// to the repository's), so that the shipped tables compute as in the program.
void installShippedBundle(const QString& language);

// The locations file of the bundle.
QString testLocationsPath();

// Adds to that file the place of the longest name of the shipped file,
// "La Palma, Roque de los Muchachos".
void addPlaceWithALongName();

// The requests the fake computation received (the request layer), in order.
std::vector<Json::Value>& fakeRequests();

// Answers "Pos", "Rise" and "Day" requests with two rows each; any other
// table key throws std::runtime_error "unknown table '<key>'". A request
// without "key" is a real one: the library computes it.
std::string fakeTableJson(orvel::Orvel& engine, orvel::ConfigReader& request);

// Selects the tree's table item of `key`, as a click in the tree does (the
// first one whose tree path ends with `pathEnd`, such as "/10" for the Sun's);
// false when the tree has none.
bool selectTable(QTreeWidget* tree, const std::string& key, const QString& pathEnd = QString());

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
