// The locations file: an INI file with one group per observing place, the
// group name being the place name, and the keys "longitude" and "latitude"
// ("<degrees> <minutes> <seconds> <W|E|N|S>") and "altitude" (metres).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One "longitude" or "latitude" value.
struct SexagesimalValue {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    QString side; // "W", "E", "N" or "S" as written
};

// One place of the file.
struct LocationPlace {
    QString name;
    SexagesimalValue longitude;
    SexagesimalValue latitude;
    QString altitudeText; // as written in the file ("67", "67.5")
    double altitude_m = 0.0;
};

// Splits at every single blank (empty fields kept): fields 1 to 3 are base-10
// integers (0 when not an integer), field 4 the side; further fields are
// ignored, missing ones read as 0 or empty.
SexagesimalValue parseLocationValue(const QString& text);

// "%1 %2 %3 %4", the form the file stores.
QString formatLocationValue(const SexagesimalValue& value);

// The first place whose name equals `name` exactly; nothing when none does.
std::optional<LocationPlace> readLocation(const QString& path, const QString& name);
