// The validator of every field where the user types a number: a decimal point
// and a decimal comma are both accepted whatever the interface language, as
// parseUserNumber reads them. (QDoubleValidator follows the locale and drops
// the other separator, so "2461406.5" typed in French became 24614065.)
#pragma once

#include <QValidator>

class UserNumberValidator : public QValidator {
    Q_OBJECT
public:
    // `allowNegative` false refuses a minus sign.
    explicit UserNumberValidator(bool allowNegative, QObject* parent = nullptr);

    // Acceptable: one whole number ("12,5", "-3e2"); Intermediate: the start
    // of one ("", "-", "12,", "1e"); Invalid: anything else.
    State validate(QString& input, int& pos) const override;

private:
    bool allowNegative_;
};
