#pragma once
// TAImUTCModel: the family of TAI-UTC models (leap seconds).
//
// Converts TAI instants to UTC calendar dates and back, and gives the length
// of a UTC minute. Its one model, TAImUTC_SOFA ("TimeScale-TAImUTC-SOFA"),
// has no configuration keys: its section is {}.
//
// The length of a UTC minute is served; the conversions between TAI and UTC
// arrive with the time-scale conversions.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class TAImUTCModel : public ModelBase {
public:
    ~TAImUTCModel() override;

    /// Stores into `seconds` the length in seconds of the UTC minute
    /// (year, month, day, hour, minute) of the Gregorian calendar: 60, except
    /// the last minute of a day at whose end TAI-UTC steps (61 at a leap
    /// second).
    virtual void getSecondLimit(int year, int month, int day, int hour, int minute,
                                double& seconds) const = 0;

protected:
    TAImUTCModel() = default;
};

/// Forwards the family's operations to the non-virtual members of T.
template <class T> class TAImUTCModelChild : public TAImUTCModel {
public:
    void getSecondLimit(int year, int month, int day, int hour, int minute, double& seconds) const override {
        seconds = static_cast<const T&>(*this).getSecondLimitModel(year, month, day, hour, minute);
    }
};

/// "TimeScale-TAImUTC-SOFA": the leap-second table and calendar routines of ERFA.
class TAImUTC_SOFA : public TAImUTCModelChild<TAImUTC_SOFA> {
public:
    ~TAImUTC_SOFA() override;

    /// The minute length from ERFA's TAI-UTC table (the linear extrapolation
    /// of its 0h and 12h values to the end of the day, against the value of
    /// the next day). Throws std::logic_error when ERFA refuses the date.
    double getSecondLimitModel(int year, int month, int day, int hour, int minute) const;
};

} // namespace orvel
