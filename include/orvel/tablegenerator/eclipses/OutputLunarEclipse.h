#pragma once
// OutputLunarEclipse: the table "LunarEclipse": one row per lunar eclipse of the
// request's span (Orvel::getLunarEclipse, seen from the Earth's centre in the
// observer's frame), filed under the last row date strictly before its greatest
// eclipse (an eclipse at or before the first row date under the first), and for
// the observer whether the Moon's centre is above the horizon (airless) at each
// event and at some time between P1 and P2.
//
// Columns (22): "Type" (String: "PenumbralEclipse", "PartialEclipse",
// "TotalEclipse", "TotalPenumbralEclipse"), "Magnitude" (Scalar),
// "Penumbral-Radius" and "Umbral-Radius" (Deg, at the greatest eclipse),
// "Penumbral-PhaseDuration", "Partial-PhaseDuration", "Total-PhaseDuration"
// (Minute, NaN for a phase the eclipse lacks), then for P1, U1, U2, Greatest,
// U3, U4, P2 a "-Date" (YMDhms) and a "-Visibility" (Integer 1 or 0; 0 for an
// event the eclipse lacks) column, and "Visibility" (Integer).
// Request keys: the common ones only.
// Throws: std::runtime_error "Unit for the duration of the phases of the eclipse
// should be expressed in minutes" for a duration unit other than "Minute"
// (checked first); "The target must be located the Moon" for a target other
// than 301; the observer checks of checkParamsEarthObserver; the unit errors of
// the radius columns; "The phenomena has not been computed for the class
// RiseSetStatus"; the searches' failures.

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputLunarEclipse : public OutputObserver {
public:
    OutputLunarEclipse();
    ~OutputLunarEclipse() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;

    /// Passes for the Moon (301) seen by an observer on the Earth in a frame other than
    /// LocalCelestiodeticENU; else "The target must be located the Moon", or the observer's message.
    static void checkParams(NaifIdBody target, const Observer& observer);

private:
    /// The angular step of the lines of the structured output (1 degree).
    Angle stepLine;
};

} // namespace orvel::tablegenerator
