// One observing place as the locations manager edits it: a name, a longitude
// and a latitude in whole degrees, minutes and seconds with their direction
// letters, and an altitude in metres; with the texts the manager's table
// shows.
#pragma once

#include "LocationsFile.h"

#include <QString>

class Location {
public:
    QString name;
    SexagesimalValue longitude; // degrees 0..180, side "W" or "E"
    SexagesimalValue latitude;  // degrees 0..90, side "N" or "S"
    double altitude_m = 0.0;

    // "<d>° <m>' <s>\" <side>"
    QString getLongitudeString() const;
    QString getLatitudeString() const;
    // "<altitude> m", six significant digits, '.' as decimal point.
    QString getAltitudeString() const;
    // "<name><br>Longitude: ...<br>Latitude: ...<br>Altitude: ..."
    QString getToolTip() const;

    // True when the longitude is at most 180° 0' 0" and the latitude at most
    // 90° 0' 0".
    bool hasValidBounds() const;
};

// True when a place of this name is written to and read back from the
// locations file as one group of that same name: not empty after trimming, no
// '/' (QSettings's group separator), and no other case of "General" (QSettings
// writes every case of it as the section "[%General]", which reads back as
// "General").
bool isStorableLocationName(const QString& name);

// The places of a locations file, in the order QSettings returns its groups.
QList<Location> readLocations(const QString& path);
