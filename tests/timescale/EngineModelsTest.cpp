// The time-scale models as an engine configures them: chosen by key from a
// built-in version and an engine section, gathered into the models of a
// computation, then used by the date conversions.
#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/DateConversion.h"

#include "timescale/DiffSeconds.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

using test::diffSeconds;

ConfigReader readerFrom(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    return reader;
}

TEST(EngineTimeScaleModels, ConversionsWithConfiguredModels) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}, "use": "2022.0",
        "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.0}})"));
    const AppliedModel models(engine.getModels(
        {"TimeScale-TAImUTC-SOFA", "TimeScale-UT1mTT-FixedDifference", "TimeScale-GeocentricTTmTDB-SOFA"}));

    const JulianDay<TT> tt =
        toJulianDay(GregorianCalendarDate<UTC>(2017, 1, 1, 0, 0, 0.0, UTC()), TT(), models);
    EXPECT_EQ(tt.date1(), 2457754.0);
    EXPECT_NEAR((tt.date2() - 0.5) * 86400.0, 69.184, 1e-9);
    EXPECT_NEAR(diffSeconds(toJulianDay(tt, UT1(), models).data(), tt.data()), -69.0, 1e-9);
    // TDB-TT of ERFA's series there (ref/tdb_2017.py); 1e-11 s, the rounding
    // of the day fraction.
    EXPECT_NEAR(diffSeconds(toJulianDay(tt, TDB(), models).data(), tt.data()), -4.9496634787271286e-05,
                1e-11);

    // The Earth-orientation model of the version, with no EOP provider configured.
    const AppliedModel eop(engine.getModels({"TimeScale-UT1mTT-EOPUT1mUTC"}));
    try {
        toJulianDay(tt, UT1(), eop);
        ADD_FAILURE() << "no error without Earth-orientation data";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No EOP ephemeris is provided : : missing 'eopprovider'");
    }
}

} // namespace
} // namespace orvel
