/*
 * Fills a column with 64-bit integers obtained from a function given at construction.
 * computeJulianDayInteger has the signature of such a function and turns dates at noon into their
 * day numbers.
 */
#include "orvel/tablegenerator/OutputRawType.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace orvel::tablegenerator {

OutputRawType<long>::OutputRawType(Function function, const std::string& unit, const std::string& format,
                                   const std::string& name)
    : OutputBase({unit}, {format}, {name}), function_(std::move(function)) {}

OutputRawType<long>::~OutputRawType() = default;

// The function receives the whole list of dates at once, and its values become cells in the order
// returned.
void OutputRawType<long>::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                   const AppliedModel& models, VectorResultComputation& result) const {
    const std::vector<std::int64_t> values = function_(engine, dates, models);
    std::vector<ResultCell> cells(values.begin(), values.end());
    result.emplaceBack(cells, ResultCell(std::int64_t{2147483647}), std::nullopt, true);
}

std::vector<std::int64_t> computeJulianDayInteger(Orvel&, const std::vector<JulianDay<TT>>& dates,
                                                  const AppliedModel&) {
    // The tolerance is 200 seconds, expressed in days.
    constexpr double kBound_days = 200.0 / 86400.0;
    std::vector<std::int64_t> values;
    values.reserve(dates.size());
    for (const JulianDay<TT>& date : dates) {
        // Julian days are whole at noon, so this is the day number of the closest noon. With parts
        // 2451545.0 and 0.001 it is 2451545 and the difference is 86.4 seconds, which is accepted;
        // a second part of 0.01 gives 864 seconds and throws.
        const double nearest = std::round(date.date1() + date.date2());
        // Taken part by part: the whole day is exact, so the difference keeps the fraction's digits.
        const double difference_days = (date.date1() - nearest) + date.date2();
        // The negated test also refuses a NaN date, which has no day number.
        if (!(std::fabs(difference_days) <= kBound_days)) {
            char seconds[64];
            std::snprintf(seconds, sizeof seconds, "%f", difference_days * 86400.0);
            throw std::runtime_error(
                std::string("'type' :'JulianDayInteger' should be called at time 12h - Difference to 12h :") +
                seconds + " seconds");
        }
        values.push_back(static_cast<std::int64_t>(nearest));
    }
    return values;
}

} // namespace orvel::tablegenerator
