/*
 * Reads one place from an INI locations file and converts its coordinates between text and
 * numbers.
 */
#include "LocationsFile.h"

#include <QSettings>

SexagesimalValue parseLocationValue(const QString& text) {
    // A doubled blank shifts the fields: "5  30 0 W" gives 5 degrees, 0 minutes, 30 seconds and
    // side "0".
    const QStringList fields = text.split(' ');
    auto number = [&fields](int i) { return i < fields.size() ? fields[i].toInt(nullptr, 10) : 0; };
    SexagesimalValue value;
    value.degrees = number(0);
    value.minutes = number(1);
    value.seconds = number(2);
    if (fields.size() > 3)
        value.side = fields[3];
    return value;
}

QString formatLocationValue(const SexagesimalValue& value) {
    return QString("%1 %2 %3 %4").arg(value.degrees).arg(value.minutes).arg(value.seconds).arg(value.side);
}

std::optional<LocationPlace> readLocation(const QString& path, const QString& name) {
    QSettings file(path, QSettings::IniFormat);
    // A missing key reads as empty text and parses to zeros, so an unknown name must be turned
    // away here.
    if (!file.childGroups().contains(name))
        return std::nullopt;
    LocationPlace place;
    place.name = name;
    place.longitude = parseLocationValue(file.value(name + "/longitude").toString());
    place.latitude = parseLocationValue(file.value(name + "/latitude").toString());
    place.altitudeText = file.value(name + "/altitude").toString();
    place.altitude_m = place.altitudeText.toDouble();
    return place;
}
