#pragma once
// "TimeDifference": TT-TDB or TT-UT1 at every row date, by the models in force.
//
// One column "TimeDifference" of ElapsedTime cells in an elapsed-time unit
// ("Second" by default, format "%11.7fN"; "HMS", "HM", "Day", "Hour",
// "Minute"). "difference" picks the function of mapComputeDifference:
//   "TT-TDB"  the geocentric TT-TDB model, inverted at the TT date;
//   "TT-UT1"  minus the UT1-TT model at the TT date.
// Dates are evaluated in order on the calling thread. Accepts any target,
// stars included, and ignores it.
//
// Throws: loadConfig, the reader's missing-key error for "difference", and
// std::runtime_error "Unknown difference of time :[ 'TT-TDB', 'TT-UT1' ]" for
// another text (compared exactly); vcompute, the unit errors of
// Unit::getUnitFromName and ElapsedTime::convertTo, and the missing-model
// errors "A TimeScale-UT1mTT model should be provided." and
// "A TimeScale-GeocentricTTmTDB model should be provided.".

#include "orvel/tablegenerator/OutputBase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

class OutputTimeDifference : public OutputBase {
public:
    using Function = std::function<std::vector<ScalarQuantity<double, Second>>(Orvel&, const OutputDates&,
                                                                               const AppliedModel&)>;

    OutputTimeDifference();
    ~OutputTimeDifference() override;

    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// TT-TDB in seconds at each TT date.
    static std::vector<ScalarQuantity<double, Second>> computeTTmTDB(Orvel& engine, const OutputDates& dates,
                                                                     const AppliedModel& models);
    /// TT-UT1 in seconds at each TT date.
    static std::vector<ScalarQuantity<double, Second>> computeTTmUT1(Orvel& engine, const OutputDates& dates,
                                                                     const AppliedModel& models);
    /// "TT-TDB" and "TT-UT1", in key order; never changed.
    static const std::map<std::string, Function>& mapComputeDifference();

    const std::string& getDifference() const noexcept { return difference; }

private:
    std::string difference;
};

} // namespace orvel::tablegenerator
