// The text of every page of a PDF file written by Qt's PDF engine, read back
// without a PDF library: the page contents (Flate-compressed) hold glyph
// numbers in hexadecimal strings, which each font's ToUnicode map turns into
// characters. Only what that writer produces is understood.
#pragma once

#include <QString>
#include <QStringList>

// One string per page in page order: the characters of every shown glyph in
// drawing order, without the blanks (a blank is drawn as a move, not a glyph).
QStringList pdfPageTexts(const QString& path);
