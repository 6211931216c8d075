#include "UserNumber.h"

#include <QLocale>
#include <cmath>

std::optional<double> parseUserNumber(const QString& text) {
    QString normalised = text.trimmed();
    normalised.replace(',', '.');
    if (normalised.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale: no group separators, '.' as the only decimal point.
    const double value = QLocale::c().toDouble(normalised, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
