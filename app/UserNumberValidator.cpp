/*
 * Checks the shape of the typed text first, then lets parseUserNumber tell a finished number from
 * an unfinished one.
 */
#include "UserNumberValidator.h"

#include "UserNumber.h"

#include <QRegularExpression>

UserNumberValidator::UserNumberValidator(bool allowNegative, QObject* parent)
    : QValidator(parent), allowNegative_(allowNegative) {}

QValidator::State UserNumberValidator::validate(QString& input, int&) const {
    // Digits with at most one separator of either kind and an exponent.
    static const QRegularExpression signedShape("^[+-]?[0-9]*([.,][0-9]*)?([eE][+-]?[0-9]*)?$");
    // Only the leading minus is refused: "1e-3" still matches.
    static const QRegularExpression unsignedShape("^[+]?[0-9]*([.,][0-9]*)?([eE][+-]?[0-9]*)?$");
    if (!(allowNegative_ ? signedShape : unsignedShape).match(input).hasMatch())
        return Invalid;
    // "1e999" has the right shape but no finite value, so it stays Intermediate.
    return parseUserNumber(input) ? Acceptable : Intermediate;
}
