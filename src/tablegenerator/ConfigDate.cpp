// ConfigDate: the date part of a request, its time-scale accessors, reader and writer.

#include "orvel/tablegenerator/ConfigDate.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

namespace {

// The one text a set or a range carries as "the" time scale of the request.
template <class D> auto& timeScaleOf(D& dates) {
    return std::visit(
        [](auto& alternative) -> auto& {
            if constexpr (std::is_same_v<std::decay_t<decltype(alternative)>, SetDate>)
                return alternative.timescale;
            else
                return alternative.startDate.timescale;
        },
        dates.asVariant());
}

} // namespace

const std::string& ConfigDate::getTimeScale() const {
    return timeScaleOf(*this);
}

void ConfigDate::setTimeScale(const std::string& timescale) {
    timeScaleOf(*this) = timescale;
}

bool operator==(const ConfigDate& a, const ConfigDate& b) {
    return a.asVariant() == b.asVariant();
}

bool operator!=(const ConfigDate& a, const ConfigDate& b) {
    return !(a == b);
}

ConfigReader& operator>>(ConfigReader& reader, ConfigDate& dates) {
    if (reader.contains("setDate")) {
        SetDate set;
        reader.get("setDate", set);
        dates = std::move(set);
    } else {
        RangeDate range;
        reader >> range;
        dates = std::move(range);
    }
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const ConfigDate& dates) {
    if (const SetDate* set = std::get_if<SetDate>(&dates.asVariant()))
        writer.set("setDate", *set);
    else
        writer << std::get<RangeDate>(dates.asVariant());
    return writer;
}

} // namespace orvel::tablegenerator
