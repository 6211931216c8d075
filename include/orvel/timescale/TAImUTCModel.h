#pragma once
// TAImUTCModel: the family of TAI-UTC models (leap seconds).
//
// Converts TAI instants to UTC calendar dates and back, gives the TT instant
// and TAI-UTC of a UTC day start, and the length of a UTC minute. Its one
// model, TAImUTC_SOFA ("TimeScale-TAImUTC-SOFA"), has no configuration keys:
// its section is {}.
//
// All operations are const and keep no state: the model is shared by every
// computation of an engine and called from its parallel loops.

#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class TAImUTCModel : public ModelBase {
public:
    ~TAImUTCModel() override;

    /// TAI instant to UTC calendar date (during a leap second the second
    /// runs from 60 to below 61 in the minute 23:59).
    virtual void compute(JulianDay<TAI> date, GregorianCalendarDate<UTC>& utc) const = 0;
    /// UTC calendar date to TAI instant.
    virtual void compute(const GregorianCalendarDate<UTC>& utc, JulianDay<TAI>& date) const = 0;
    /// UTC day start (00:00:00) to its TT instant and TAI-UTC in seconds.
    virtual void compute(const GregorianCalendarDate<UTC>& utc, JulianDay<TT>& date,
                         ScalarQuantity<double, Second>& taimutc) const = 0;

    /// Stores into `seconds` the length in seconds of the UTC minute
    /// (year, month, day, hour, minute) of the Gregorian calendar: 60, except
    /// the last minute of a day at whose end TAI-UTC steps (61 at a leap
    /// second).
    virtual void getSecondLimit(int year, int month, int day, int hour, int minute,
                                double& seconds) const = 0;

protected:
    TAImUTCModel() = default;
};

/// Forwards the family's operations to the non-virtual members of T. A TAI
/// instant whose fraction is not finite gives the undefined UTC date without
/// calling T.
template <class T> class TAImUTCModelChild : public TAImUTCModel {
public:
    void compute(JulianDay<TAI> date, GregorianCalendarDate<UTC>& utc) const override {
        if (!date.isFinite()) {
            utc = GregorianCalendarDate<UTC>(GregorianCalendarDateRaw{}, UTC());
            return;
        }
        static_cast<const T&>(*this).computeModel(date, utc);
    }
    void compute(const GregorianCalendarDate<UTC>& utc, JulianDay<TAI>& date) const override {
        static_cast<const T&>(*this).computeModel(utc, date);
    }
    void compute(const GregorianCalendarDate<UTC>& utc, JulianDay<TT>& date,
                 ScalarQuantity<double, Second>& taimutc) const override {
        static_cast<const T&>(*this).computeModel(utc, date, taimutc);
    }
    void getSecondLimit(int year, int month, int day, int hour, int minute, double& seconds) const override {
        seconds = static_cast<const T&>(*this).getSecondLimitModel(year, month, day, hour, minute);
    }
};

/// "TimeScale-TAImUTC-SOFA": the leap-second table and calendar routines of ERFA.
class TAImUTC_SOFA : public TAImUTCModelChild<TAImUTC_SOFA> {
public:
    ~TAImUTC_SOFA() override;

    /// TAI to UTC (eraTaiutc, eraD2dtf; the second to nine decimals). Throws
    /// std::logic_error "src/timescale/taimutcmodels (38|56|60): ..." for a
    /// date ERFA refuses. A dubious year (after the leap-second table's
    /// horizon) converts with the last known TAI-UTC.
    void computeModel(const JulianDay<TAI>& date, GregorianCalendarDate<UTC>& utc) const;
    /// UTC to TAI (eraDtf2d, eraUtctai). Throws std::logic_error
    /// "src/timescale/taimutcmodels (91..117): ..." for a bad field or a second
    /// past the end of its minute (23:59:60 of a day without a leap second).
    void computeModel(const GregorianCalendarDate<UTC>& utc, JulianDay<TAI>& date) const;
    /// A UTC day start (exactly 00:00:00) to its TT instant and TAI-UTC in
    /// seconds. Throws std::logic_error "Method is only accurate for dates at
    /// 00:00:00.000h" for another time of day. Outputs written only on success.
    void computeModel(const GregorianCalendarDate<UTC>& utc, JulianDay<TT>& date,
                      ScalarQuantity<double, Second>& taimutc) const;

    /// The minute length from ERFA's TAI-UTC table (the linear extrapolation
    /// of its 0h and 12h values to the end of the day, against the value of
    /// the next day). Throws std::logic_error when ERFA refuses the date.
    double getSecondLimitModel(int year, int month, int day, int hour, int minute) const;
};

} // namespace orvel
