#pragma once
// Shared pieces of the table-generation tests: an engine with the time-scale
// models (and the EOP C04 file for UT1), their AppliedModel, any exception's
// message, and TT dates.

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/JulianDay.h"

#include "config/ReaderOf.h"

#include <exception>
#include <functional>
#include <string>

namespace orvel::test {

/// One engine for the whole executable: configured once, then only read.
inline Orvel& timeScaleEngine() {
    static Orvel engine;
    static const bool configured = [] {
        const std::string data = ORVEL_DATA_DIR;
        const std::string config =
            R"({"use": "2022.0", "data": {"eopprovider": {"fileSolution": ")" + data +
            R"(/eop/eopc04_IAU2000.62-now", "filePrediction": "", "interpolationPoints": 4,
                                   "interpolationMethod": "Lagrange"}},
                                   "TimeScale-TimeZone-IANA": {}})";
        engine.loadConfig(readerOf({config.c_str()}));
        return true;
    }();
    (void)configured;
    return engine;
}

/// TAI-UTC, TT-TDB (SOFA series), UT1-TT from the EOP file and the time-zone model.
inline const AppliedModel& timeScaleModels() {
    static const AppliedModel models(
        timeScaleEngine().getModels({"TimeScale-TAImUTC-SOFA", "TimeScale-GeocentricTTmTDB-SOFA",
                                     "TimeScale-UT1mTT-EOPUT1mUTC", "TimeScale-TimeZone-IANA"}));
    return models;
}

/// The message of whatever f throws ("no exception" when it throws nothing).
inline std::string anyErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no exception";
}

/// A TT date from any two parts (normalised to a whole day and a fraction).
inline JulianDay<TT> tt(double day, double fraction = 0.0) {
    return JulianDay<TT>(day, fraction);
}

} // namespace orvel::test
