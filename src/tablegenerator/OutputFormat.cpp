/*
 * Compares, reads and writes the date settings of an output, where the optional ones may be left
 * unset.
 */
#include "orvel/tablegenerator/OutputFormat.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

// Optionals compare by presence too, so an unset roundDate differs from one set to true.
bool operator==(const OutputFormat& a, const OutputFormat& b) {
    return a.date == b.date && a.formatDate == b.formatDate && a.skipEmptyLine == b.skipEmptyLine &&
           a.roundDate == b.roundDate;
}

bool operator!=(const OutputFormat& a, const OutputFormat& b) {
    return !(a == b);
}

ConfigReader& operator>>(ConfigReader& reader, OutputFormat& format) {
    reader.get("date", format.date, "formatDate", format.formatDate, "skipEmptyLine", format.skipEmptyLine,
               "roundDate", format.roundDate);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const OutputFormat& format) {
    writer.set("date", format.date);
    // An unset option writes no key, which keeps "not given" distinct from a chosen value.
    if (format.formatDate)
        writer.set("formatDate", *format.formatDate);
    // Tests presence and not the value, so an explicit false is written too.
    if (format.skipEmptyLine)
        writer["skipEmptyLine"] = *format.skipEmptyLine;
    if (format.roundDate)
        writer["roundDate"] = *format.roundDate;
    return writer;
}

} // namespace orvel::tablegenerator
