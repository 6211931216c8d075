// The one reading of a number typed by the user: a decimal comma reads as a
// point, surrounding blanks are ignored, and anything else that is not part
// of the number (a unit, a second number, a letter) refuses the whole text.
#pragma once

#include <QString>
#include <optional>

// The value of `text` ("12,5", " 12.5 ", "-3e2"); nothing when the text is
// empty after trimming or is not one whole number (trailing garbage such as
// "12.5m", "1,2,3", "nan" or "inf" included).
std::optional<double> parseUserNumber(const QString& text);
