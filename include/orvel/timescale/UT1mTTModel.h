#pragma once
// UT1mTTModel: the family of UT1-TT models.
//
// UT1-TT in seconds at a TT or a UT1 instant, taken from the leap-second
// table, a configured constant, Earth-orientation data or a long-term spline.
// Keys: "TimeScale-UT1mTT-noUT1mUTC", "-FixedDifference", "-EOPUT1mUTC",
// "-EOPUT1mUTCSplineLongTerm". Only the fixed difference reads a key:
// "UT1mTT" (seconds, mandatory).
//
// The Earth-orientation and spline providers are not part of the library
// yet: the two models that need them report the missing data at every
// computation.

#include <limits>

#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class UT1mTTModel : public ModelBase {
public:
    ~UT1mTTModel() override;

    /// UT1-TT in seconds at a TT instant.
    virtual ScalarQuantity<double, Second> compute(JulianDay<TT> date) const = 0;
    /// UT1-TT in seconds at a UT1 instant.
    virtual ScalarQuantity<double, Second> compute(JulianDay<UT1> date) const = 0;

protected:
    UT1mTTModel() = default;
};

/// Forwards both operations to T::computeModel.
template <class T> class UT1mTTModelChild : public UT1mTTModel {
public:
    ScalarQuantity<double, Second> compute(JulianDay<TT> date) const override {
        return static_cast<const T&>(*this).computeModel(date);
    }
    ScalarQuantity<double, Second> compute(JulianDay<UT1> date) const override {
        return static_cast<const T&>(*this).computeModel(date);
    }
};

/// "TimeScale-UT1mTT-noUT1mUTC": UT1 taken equal to UTC (leap-second table
/// of ERFA only). No keys.
class UT1mTT_noUT1mUTC : public UT1mTTModelChild<UT1mTT_noUT1mUTC> {
public:
    ~UT1mTT_noUT1mUTC() override;
    /// TT -> TAI -> UTC by eraTttai and eraTaiutc; UT1-TT = (utc1 - tt1 + utc2 - tt2) x 86400 s.
    ScalarQuantity<double, Second> computeModel(const JulianDay<TT>& date) const;
    /// The UT1 pair read as a UTC quasi Julian day: eraUtctai, then TT = TAI + 32.184 s.
    ScalarQuantity<double, Second> computeModel(const JulianDay<UT1>& date) const;
};

/// "TimeScale-UT1mTT-FixedDifference": one configured constant.
class UT1mTT_FixedDifference : public UT1mTTModelChild<UT1mTT_FixedDifference> {
public:
    ~UT1mTT_FixedDifference() override;

    /// Reads "UT1mTT" (seconds, mandatory).
    void loadConfig(ConfigReader& reader) override;
    /// Writes "UT1mTT" (left out while it is unset).
    void saveConfig(ConfigWriter& writer) const override;

    /// The configured UT1-TT in seconds; NaN until configured.
    double getDifference_s() const noexcept { return difference_s_; }

    /// The configured difference, whatever the instant.
    ScalarQuantity<double, Second> computeModel(const JulianDay<TT>& date) const;
    ScalarQuantity<double, Second> computeModel(const JulianDay<UT1>& date) const;

private:
    double difference_s_ = std::numeric_limits<double>::quiet_NaN();
};

/// "TimeScale-UT1mTT-EOPUT1mUTC": the Earth-orientation data. No keys.
class UT1mTT_EOPUT1mUTC : public UT1mTTModelChild<UT1mTT_EOPUT1mUTC> {
public:
    ~UT1mTT_EOPUT1mUTC() override;
    /// Without Earth-orientation data: std::runtime_error
    /// "No EOP ephemeris is provided : : missing 'eopprovider'".
    ScalarQuantity<double, Second> computeModel(const JulianDay<TT>& date) const;
    /// Without Earth-orientation data: std::runtime_error "No EOP ephemeris is provided".
    ScalarQuantity<double, Second> computeModel(const JulianDay<UT1>& date) const;
};

/// "TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm": the Earth-orientation data
/// inside their span, the long-term spline outside. No keys.
class UT1mTT_EOPUT1mUTCSplineLongTerm : public UT1mTTModelChild<UT1mTT_EOPUT1mUTCSplineLongTerm> {
public:
    ~UT1mTT_EOPUT1mUTCSplineLongTerm() override;

    /// Offset between the EOP series and the spline at the last EOP date, seconds.
    double getOffset_s() const noexcept { return offset_s_; }

    /// Without spline data: std::runtime_error
    /// "No Spline/Parabola ephemeris is provided : missing 'ut1mttsplineprovider'".
    ScalarQuantity<double, Second> computeModel(const JulianDay<TT>& date) const;
    ScalarQuantity<double, Second> computeModel(const JulianDay<UT1>& date) const;

private:
    double offset_s_ = 0.0;
};

} // namespace orvel
