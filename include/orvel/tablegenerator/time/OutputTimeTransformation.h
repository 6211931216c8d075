#pragma once
// "TimeTransformation": every row date written in another time scale.
//
// One column "Date" whose unit is a date key of OutputDate ("YMDhms" by
// default; "JD", "Iso8601", ...). The row dates are those of the output's own
// time scale in force (the request's, or the output's "timescale"), exactly as
// for any other output; "outputTimescale" only chooses the scale in which they
// are written: 2024-01-01T00:00:00 TT shows 2023-12-31T23:58:50.816 in UTC.
// Accepts any target, stars included, and ignores it.
//
// Throws: loadConfig, the reader's missing-key error for "outputTimescale";
// vcompute, the errors of OutputDate (unknown date key, "JD" in "UTC", an
// unknown scale, missing time-scale models).

#include "orvel/tablegenerator/OutputBase.h"

#include <string>

namespace orvel::tablegenerator {

class OutputTimeTransformation : public OutputBase {
public:
    OutputTimeTransformation();
    ~OutputTimeTransformation() override;

    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    const std::string& getOutputTimescale() const noexcept { return outputTimescale; }

private:
    std::string outputTimescale;
};

} // namespace orvel::tablegenerator
