// The file dialog shared by "Save As..." and "Save All...", and the writing
// of a page text to a file.
#pragma once

#include "TableContent.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QSettings;
class QTextStream;
class QWidget;

// Asks for a file name; nothing when cancelled or when its suffix is neither
// txt nor csv (a message box then says so).
std::optional<std::pair<QString, TableContent::FormatType>> saveDialog(QWidget* parent);

// The "Unsupported format" notice.
void showUnsupportedFormatMessage();

// Replaces the file with `text` in UTF-8; false when it cannot be written, in
// which case an existing file is left unchanged.
bool writeTextFile(const QString& fileName, const QString& text);
// The same with the text that `write` writes to the stream, so that a big
// text goes to the file as it is made.
bool writeTextFile(const QString& fileName, const std::function<void(QTextStream&)>& write);

// Replaces the INI file `fileName` with the settings that `fill` sets on an
// empty QSettings; false when they cannot all be written, in which case an
// existing file is left unchanged. QSettings alone reports success on a full
// disk and leaves the file cut, so the settings are written to a temporary
// file beside the target, read back and compared, and only then written over
// the target through writeTextFile.
bool writeSettingsFile(const QString& fileName, const std::function<void(QSettings&)>& fill);
