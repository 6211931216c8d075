#pragma once
// OutputTwilightDuration: the table "TwilightDuration": how long the morning
// twilights last before each sunrise and the evening twilights after each
// sunset, at the three levels (Orvel::getTwilightDuration), each filed by the
// window of OutputGrab that holds its sunrise or sunset ("firstOnly" has no
// effect: every duration counts as the first of its window).
//
// Columns: "TwilightDuration-AstronomicalDawn", "-NauticalDawn",
// "-CivilDawn", "-CivilDusk", "-NauticalDusk", "-AstronomicalDusk", all in
// Minute; a column with an empty format is not computed. A table without
// dates is empty, without any search.
// Request keys: "diskLocation" (required), "grabEvent", the common ones.
// Throws: a body other than the Sun, std::runtime_error "Twilight could be
// only computed for the Sun"; a star, the base's star message; a unit that
// is not a duration, the elapsed-time conversion's error; the searches'
// failures.

#include "orvel/horizon/RiseSetPhenomena.h"
#include "orvel/tablegenerator/horizon/OutputGrab.h"

namespace orvel::tablegenerator {

class OutputTwilightDuration : public OutputGrab {
public:
    OutputTwilightDuration();
    ~OutputTwilightDuration() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputGrab::vcomputeobs;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

private:
    RiseSetDisk diskLocation = RiseSetDisk::UpperLimb;
};

} // namespace orvel::tablegenerator
