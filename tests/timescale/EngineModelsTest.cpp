// The time-scale models as an engine configures them: chosen by key from a
// built-in version and an engine section, gathered into the models of a
// computation, then used by the date conversions.
#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/UT1mTTModel.h"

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

namespace orvel {
namespace {

// ERFA's failure status was ignored: UT1 silently became JD 0.
TEST(UT1mTTNoUT1mUTC, DatesOutsideTheLeapSecondTableAreRefused) {
    const UT1mTT_noUT1mUTC model;
    struct Case {
        const char* name;
        double jd;
    };
    const Case refused[] = {{"before -4799", -1.0e6},
                            {"year -4849 (calendar known, leap seconds not)", -50000.5},
                            {"after JD 1e9", 2.0e9}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            model.computeModel(JulianDay<TT>(makeJulianDayRaw(c.jd, 0.0), TT()));
            ADD_FAILURE() << "no error at TT";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("UT1mTT_noUT1mUTC: bad date (Taiutc): the TT Julian day ", 0), 0u)
                << e.what();
        }
        try {
            model.computeModel(JulianDay<UT1>(makeJulianDayRaw(c.jd, 0.0), UT1()));
            ADD_FAILURE() << "no error at UT1";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("UT1mTT_noUT1mUTC: bad date (Utctai): the UT1 Julian day ", 0),
                0u)
                << e.what();
        }
    }
    // Year 2100 is a dubious year for ERFA (status +1): a warning, the last
    // known TAI-UTC of 37 s holds, so UT1-TT = -(37 + 32.184) s.
    const double value_s = model.computeModel(JulianDay<TT>(makeJulianDayRaw(2488069.5, 0.0), TT())).data();
    EXPECT_NEAR(value_s, -69.184, 1e-5); // 1e-5 s: the two-part day sum rounds to ~1e-6 s
}

} // namespace
} // namespace orvel
