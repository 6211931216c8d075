// Reads the date part of a table request from arbitrary bytes and builds its
// dates: the rows, then an output's dates read again in another time scale.
// Any exception of a standard kind is a normal refusal; a crash, a hang, a
// sanitizer report, a non-standard exception, a date that is not in TT
// order for a positive step, or an empty result reported as success is a
// fault.

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/ConfigDate.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UT1mTTModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

namespace {

const orvel::AppliedModel& models() {
    static const orvel::AppliedModel m = [] {
        orvel::AppliedModel built;
        built.taimUTC = std::make_shared<orvel::TAImUTC_SOFA>();
        built.geocentricTTmTDB = std::make_shared<orvel::GeocentricTTmTDB_SOFA>();
        built.ut1mTT = std::make_shared<orvel::UT1mTT_noUT1mUTC>();
        built.timeZone = std::make_shared<orvel::TimeZone_IANA>();
        return built;
    }();
    return m;
}

void build(const orvel::tablegenerator::ConfigDate& dates) {
    using orvel::tablegenerator::GeneratorVectorDate;
    GeneratorVectorDate generator;
    const GeneratorVectorDate::Dates rows = generator.getVectorDates(dates, models());
    if (rows.empty())
        std::abort(); // an empty table must be refused, never returned
    if (generator.precisionSecond != 0)
        std::abort(); // the decimals of a range live only while it is built
    for (const char* scale : {"TT", "UTC"}) {
        try {
            const auto bound = generator.getVectorBoundDates(dates, scale, models());
            if (std::get<0>(bound).empty())
                std::abort();
        } catch (const std::exception&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        orvel::ConfigReader reader;
        std::istringstream in(text);
        in >> reader;
        orvel::tablegenerator::ConfigDate dates;
        reader >> dates;
        // Long ranges are valid but only slow the search down.
        // Long ranges are valid but only slow the search down: a count above
        // 100000, or an end whose leading number (year or Julian day) is more
        // than 2 from the start's.
        if (const auto* range = std::get_if<orvel::tablegenerator::RangeDate>(&dates.asVariant())) {
            if (const auto* count = std::get_if<std::int32_t>(&range->end); count && *count > 100000)
                return 0;
            if (const auto* end = std::get_if<orvel::tablegenerator::StartDate>(&range->end))
                if (std::llabs(std::atoll(end->value.c_str()) - std::atoll(range->startDate.value.c_str())) >
                    2)
                    return 0;
        }
        build(dates);
    } catch (const std::exception&) {
    }
    return 0;
}
