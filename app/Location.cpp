/*
 * Turns an observing place into the texts the manager shows, checks its angles and its name, and
 * reads the places of a settings file.
 */
#include "Location.h"

#include <QSettings>

#include <cstdlib>

static QString sexagesimalText(const SexagesimalValue& v) {
    return QString::fromUtf8("%1° %2' %3\" %4").arg(v.degrees).arg(v.minutes).arg(v.seconds).arg(v.side);
}

QString Location::getLongitudeString() const {
    return sexagesimalText(longitude);
}

QString Location::getLatitudeString() const {
    return sexagesimalText(latitude);
}

QString Location::getAltitudeString() const {
    return QString("%1 m").arg(altitude_m, 0, 'g', 6);
}

QString Location::getToolTip() const {
    // The one call fills all four markers at once, so a name that itself holds "%2" stays as
    // typed.
    return QString("%1<br>Longitude: %2<br>Latitude: %3<br>Altitude: %4")
        .arg(name, getLongitudeString(), getLatitudeString(), getAltitudeString());
}

bool Location::hasValidBounds() const {
    // At 180 whole degrees only 0' 0" passes: 180° 0' 1" is refused, 179° 59' 59" is accepted.
    const bool lonOk =
        std::abs(longitude.degrees) < 180 || (longitude.minutes == 0 && longitude.seconds == 0);
    const bool latOk = std::abs(latitude.degrees) < 90 || (latitude.minutes == 0 && latitude.seconds == 0);
    return lonOk && latOk;
}

// The checks look at the trimmed name, so a caller has to store the trimmed form too.
bool isStorableLocationName(const QString& name) {
    const QString trimmed = name.trimmed();
    const bool otherCaseOfGeneral =
        trimmed.compare("General", Qt::CaseInsensitive) == 0 && trimmed != QLatin1String("General");
    return !trimmed.isEmpty() && !trimmed.contains('/') && !otherCaseOfGeneral;
}

QList<Location> readLocations(const QString& path) {
    QList<Location> places;
    for (const QString& name : QSettings(path, QSettings::IniFormat).childGroups()) {
        // A group that readLocation returns nothing for is skipped, so the list may be shorter
        // than the file's groups.
        if (const std::optional<LocationPlace> read = readLocation(path, name)) {
            Location place;
            place.name = read->name;
            place.longitude = read->longitude;
            place.latitude = read->latitude;
            place.altitude_m = read->altitude_m;
            places.append(place);
        }
    }
    return places;
}
