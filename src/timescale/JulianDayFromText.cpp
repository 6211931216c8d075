// toJulianDay of three texts, through the table dates.

#include "orvel/timescale/JulianDayFromText.h"

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

namespace orvel {

JulianDay<TT> toJulianDay(const std::string& value, const std::string& unit, const std::string& timescale,
                          const AppliedModel& models) {
    tablegenerator::GeneratorVectorDate generator;
    return generator.getDate(tablegenerator::StartDate{value, unit, timescale}, models);
}

} // namespace orvel
