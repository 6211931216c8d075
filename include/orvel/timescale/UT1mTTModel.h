#pragma once
// UT1mTTModel: the family of UT1-TT models.
//
// UT1-TT in seconds at a TT or a UT1 instant, taken from the leap-second
// table, a configured constant, Earth-orientation data or a long-term spline.
// Keys: "TimeScale-UT1mTT-noUT1mUTC", "-FixedDifference", "-EOPUT1mUTC",
// "-EOPUT1mUTCSplineLongTerm". Only the fixed difference reads a key:
// "UT1mTT" (seconds, mandatory).
//
// The two Earth-orientation models take the evaluators of the data
// providers "eopprovider" and "ut1mttsplinelongtermprovider" in
// finishConfig, share them with the providers and only read them.

#include <limits>
#include <memory>
#include <optional>

#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class EopEvaluator;
class SplineEvaluator;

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
/// of ERFA only). No keys. A date ERFA cannot convert (before the year -4799,
/// past JD 1e9: a negative status) throws std::out_of_range "UT1mTT_noUT1mUTC:
/// bad date (<routine>): the <TT|UT1> Julian day <jd> is outside the dates of
/// the leap-second table (status <s>)"; a dubious year (status +1) is a
/// warning and keeps the table's value.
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

    /// Takes the evaluator of the first Earth-orientation provider; without
    /// one the model stays empty and every computation fails.
    void finishConfig(Orvel& engine) override;

    /// UT1-TT at a TT instant over the records dated in TT: the first record's
    /// value before the first date, the last record's after the last date (or
    /// for a NaN date), the evaluator's interpolation between them (ends
    /// included). Without data: std::runtime_error "No EOP ephemeris is
    /// provided : : missing 'eopprovider'"; an evaluator without records:
    /// std::runtime_error "No EOP record is available (UT1mTT_EOPUT1mUTC)".
    ScalarQuantity<double, Second> computeModel(const JulianDay<TT>& date) const;
    /// The same over the records dated in UT1; without data the message is
    /// "No EOP ephemeris is provided".
    ScalarQuantity<double, Second> computeModel(const JulianDay<UT1>& date) const;

private:
    std::shared_ptr<const EopEvaluator> eop_;
};

/// "TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm": the Earth-orientation data
/// strictly inside their centred span, the long-term spline outside it,
/// shifted after the last EOP date so that it continues the EOP series. No keys.
class UT1mTT_EOPUT1mUTCSplineLongTerm : public UT1mTTModelChild<UT1mTT_EOPUT1mUTCSplineLongTerm> {
public:
    ~UT1mTT_EOPUT1mUTCSplineLongTerm() override;

    /// Takes the spline evaluator and the EOP evaluator of the first providers
    /// of each kind, the last EOP date in UT1 and, when both exist, the offset
    /// (EOP - spline) at that date. Throws std::out_of_range when the EOP
    /// series holds records but fewer than its interpolation needs.
    void finishConfig(Orvel& engine) override;

    /// Offset between the EOP series and the spline at the last EOP date, seconds.
    double getOffset_s() const noexcept { return offset_s_; }

    /// UT1-TT at a TT instant: the EOP interpolation strictly inside the
    /// centred records, otherwise the spline inverted by fixed-point
    /// iteration on its UT1 form (at most 11 evaluations, converged at 2^-52 s;
    /// std::logic_error "src/timescale/ut1mttmodels (201): no convergence in
    /// UT1-TT=f(UT1) iterations..." when the last change exceeds 1.25 ms).
    /// Outside the EOP span without spline: std::runtime_error "No
    /// Spline/Parabola ephemeris is provided : missing 'ut1mttsplineprovider'".
    ScalarQuantity<double, Second> computeModel(const JulianDay<TT>& date) const;
    /// UT1-TT at a UT1 instant, the same rule over the UT1 record dates.
    ScalarQuantity<double, Second> computeModel(const JulianDay<UT1>& date) const;

private:
    ScalarQuantity<double, Second> computeSpline(const JulianDay<UT1>& date) const;
    ScalarQuantity<double, Second> computeSpline(const JulianDay<TT>& date) const;

    std::shared_ptr<const SplineEvaluator> spline_;
    std::shared_ptr<const EopEvaluator> eop_;
    std::optional<JulianDay<UT1>> lastDateUT1_;
    double offset_s_ = 0.0;
};

} // namespace orvel
