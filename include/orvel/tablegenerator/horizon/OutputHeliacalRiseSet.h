#pragma once
// OutputHeliacalRiseSet: the table "HeliacalRiseSet": the apparent heliacal
// phenomena of a target (Orvel::getHeliacalRiseSet with the heliacal and
// visibility models in force), searched once from the request's start date to
// its end date and filed by the windows of OutputGrab.
//
// Columns, all dates made and printed with the date unit and format of column 0
// (default "YMDhms"; a column with an empty format stays hidden):
// "Heliacal-Apparent-Morning-Rising", "Heliacal-Apparent-Morning-Setting",
// "Heliacal-Apparent-Evening-Rising", "Heliacal-Apparent-Evening-Setting"
// (morning before evening: the morning setting, kind 2, in column 1, the
// evening rising, kind 1, in column 2).
// Request keys: "grabEvent" ("step" applies; the table passes ordinal 0 for
// every event, so "firstOnly" changes nothing), "unit"/"format" (4 entries).
// An event after the end of the last window (a "step" shorter than the
// request's last spacing) is dropped, as "step" drops late events in every
// other window.
// Throws: the errors of the heliacal search (a missing heliacal model among
// them); the array-length and unit errors of the output base.

#include "orvel/tablegenerator/horizon/OutputGrab.h"

namespace orvel::tablegenerator {

class OutputHeliacalRiseSet : public OutputGrab {
public:
    OutputHeliacalRiseSet();
    ~OutputHeliacalRiseSet() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputGrab::vcomputeobs;

    void loadConfig(ConfigReader& reader) override;
};

} // namespace orvel::tablegenerator
