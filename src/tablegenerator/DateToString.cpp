/*
 * Turns Julian days in TT into text. A date column built from the format, key and time scale
 * computes one list of cells, and each cell is printed through the format specifier, rounded or
 * not. The public functions differ only in the rounding flag and in passing one date or a whole
 * list.
 */
#include "orvel/tablegenerator/DateToString.h"

#include "orvel/format/FormatData.h"
#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintDateVariant.h"
#include "orvel/format/RoundDateVariant.h"
#include "orvel/format/RoundFormatData.h"
#include "orvel/tablegenerator/OutputDate.h"

#include <sstream>

namespace orvel {

namespace {

// These settings are the same for rounded and unrounded text; the caller's choice takes effect
// later, in printCell.
tablegenerator::OutputDate dateColumn(const std::string& format, const std::string& dateKey,
                                      const std::string& timescale) {
    tablegenerator::OutputFormat output;
    output.date = dateKey;
    output.formatDate = format;
    output.skipEmptyLine = false;
    output.roundDate = true;
    return tablegenerator::OutputDate(output, timescale);
}

/// The cell printed through the specifier; a date or an "HM" angle rounded first when asked.
std::string printCell(const tablegenerator::ResultCell& cell, const FormatDataSpecifier& specifier,
                      bool round, const AppliedModel& models) {
    std::ostringstream out;
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The branch is chosen at compile time for each kind of cell. A kind other than Date
            // and Angle prints nothing, so its text is empty.
            if constexpr (std::is_same_v<T, Date> || std::is_same_v<T, Angle>) {
                if (round)
                    out << roundFormatData(specifier, value, models);
                else
                    out << FormatData<T>(specifier, value);
            }
        },
        cell);
    return out.str();
}

std::vector<std::string> datesToString(const std::string& format, const std::string& dateKey,
                                       const std::string& timescale, const std::vector<JulianDay<TT>>& dates,
                                       const AppliedModel& models, bool round) {
    // The column and the specifier are built once and serve the whole list, so the format is not
    // parsed again for each date.
    const tablegenerator::OutputDate column = dateColumn(format, dateKey, timescale);
    const FormatDataSpecifier specifier(format.c_str());
    std::vector<std::string> texts;
    texts.reserve(dates.size());
    for (const tablegenerator::ResultCell& cell : column.compute(dates, models))
        texts.push_back(printCell(cell, specifier, round, models));
    return texts;
}

} // namespace

std::string toString(const std::string& format, const std::string& dateKey, const std::string& timescale,
                     const JulianDay<TT>& date, const AppliedModel& models) {
    // The date travels as a list of one, and front() relies on the column giving a cell for it.
    return datesToString(format, dateKey, timescale, {date}, models, false).front();
}

std::string roundToString(const std::string& format, const std::string& dateKey, const std::string& timescale,
                          const JulianDay<TT>& date, const AppliedModel& models) {
    return datesToString(format, dateKey, timescale, {date}, models, true).front();
}

std::vector<std::string> roundToString(const std::string& format, const std::string& dateKey,
                                       const std::string& timescale, const std::vector<JulianDay<TT>>& dates,
                                       const AppliedModel& models) {
    // The dates go to the column in a single call, and the texts follow the order of its cells.
    return datesToString(format, dateKey, timescale, dates, models, true);
}

} // namespace orvel
