// RangeDate: reader and writer of the range keys of a request.

#include "orvel/tablegenerator/RangeDate.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

bool operator==(const RangeDate& a, const RangeDate& b) {
    return a.step == b.step && a.startDate == b.startDate && a.end == b.end;
}

bool operator!=(const RangeDate& a, const RangeDate& b) {
    return !(a == b);
}

ConfigReader& operator>>(ConfigReader& reader, RangeDate& range) {
    reader.get("startDate", range.startDate, "step", range.step);
    // A request holding both ends keeps the count and never looks at "endDate".
    if (reader.contains("countStep")) {
        std::int32_t count = 0;
        reader.get("countStep", count);
        range.end = count;
    } else {
        StartDate endDate;
        reader.get("endDate", endDate);
        range.end = std::move(endDate);
    }
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const RangeDate& range) {
    writer.set("startDate", range.startDate, "step", range.step);
    if (const std::int32_t* count = std::get_if<std::int32_t>(&range.end))
        writer.set("countStep", *count);
    else
        writer.set("endDate", std::get<StartDate>(range.end));
    return writer;
}

} // namespace orvel::tablegenerator
