/*
 * Computes UT1-TT in seconds at a TT or a UT1 date, in four ways: with UTC taken as UT1, as a
 * configured constant, from Earth orientation records, or from those records completed by a
 * long-term spline. The two record models fetch their evaluators in finishConfig, which has to run
 * before a value is asked for. Outside the records the first of them holds the end values, while
 * the second changes to the spline. The spline is a function of UT1, so a TT date needs an
 * iteration.
 */
#include "orvel/timescale/UT1mTTModel.h"

#include "timescale/SecondQuantityText.h"
#include "units/MessageText.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/EopEvaluator.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/dataprovider/SplineEvaluator.h"
#include "orvel/dataprovider/UT1mTTSplineLongTermProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/TTmTAI.h"

namespace orvel {

UT1mTTModel::~UT1mTTModel() = default;
UT1mTT_noUT1mUTC::~UT1mTT_noUT1mUTC() = default;
UT1mTT_FixedDifference::~UT1mTT_FixedDifference() = default;
UT1mTT_EOPUT1mUTC::~UT1mTT_EOPUT1mUTC() = default;
UT1mTT_EOPUT1mUTCSplineLongTerm::~UT1mTT_EOPUT1mUTCSplineLongTerm() = default;

namespace {

// A negative ERFA status is a date ERFA cannot convert (before -4799 or past
// JD 1e9): the outputs are then left at 0, which read as a UT1 of JD 0. A
// positive status (a dubious year) is a warning: the table's value holds.
void checkLeapSecondStatus(int status, const char* routine, double jd1, double jd2, const char* scale) {
    if (status < 0)
        throw std::out_of_range(std::string("UT1mTT_noUT1mUTC: bad date (") + routine + "): the " + scale +
                                " Julian day " + internal::fixed6(jd1 + jd2) +
                                " is outside the dates of the leap-second table (status " +
                                std::to_string(status) + ")");
}

} // namespace

ScalarQuantity<double, Second> UT1mTT_noUT1mUTC::computeModel(const JulianDay<TT>& date) const {
    double tai1 = 0.0, tai2 = 0.0, utc1 = 0.0, utc2 = 0.0;
    eraTttai(date.date1(), date.date2(), &tai1, &tai2);
    checkLeapSecondStatus(eraTaiutc(tai1, tai2, &utc1, &utc2), "Taiutc", date.date1(), date.date2(), "TT");
    // The two parts are subtracted apart so that day counts in the millions cancel before the
    // small difference is summed. With TAI-UTC at 37 s and TT-TAI at 32.184 s the result is
    // -69.184 s.
    return ScalarQuantity<double, Second>(((utc1 - date.date1()) + (utc2 - date.date2())) * 86400.0);
}

ScalarQuantity<double, Second> UT1mTT_noUT1mUTC::computeModel(const JulianDay<UT1>& date) const {
    double tai1 = 0.0, tai2 = 0.0;
    // The UT1 date is read as if it were UTC, which is the assumption of this model, then taken
    // through TAI to TT.
    checkLeapSecondStatus(eraUtctai(date.date1(), date.date2(), &tai1, &tai2), "Utctai", date.date1(),
                          date.date2(), "UT1");
    const JulianDay<TT> tt = addTTmTAI(JulianDay<TAI>(makeJulianDayRaw(tai1, tai2), TAI()));
    return ScalarQuantity<double, Second>(((date.date1() - tt.date1()) + (date.date2() - tt.date2())) *
                                          86400.0);
}

void UT1mTT_FixedDifference::loadConfig(ConfigReader& reader) {
    reader.get("UT1mTT", difference_s_);
}

void UT1mTT_FixedDifference::saveConfig(ConfigWriter& writer) const {
    internal::setRealParameter(writer, "UT1mTT", difference_s_);
}

// The date plays no part: both overloads return the same constant, so going from TT to UT1 and
// back applies equal and opposite shifts.
ScalarQuantity<double, Second> UT1mTT_FixedDifference::computeModel(const JulianDay<TT>&) const {
    return ScalarQuantity<double, Second>(difference_s_);
}

ScalarQuantity<double, Second> UT1mTT_FixedDifference::computeModel(const JulianDay<UT1>&) const {
    return ScalarQuantity<double, Second>(difference_s_);
}

namespace {

using Seconds = ScalarQuantity<double, Second>;

// The spline inversion: evaluations before giving up, the change at which
// it has converged (2^-52 s), and the largest last change still accepted.
constexpr int kMaxSplineEvaluations = 11;
constexpr double kSplineTolerance_s = 2.220446049250313e-16;
constexpr double kSplineAcceptance_s = 0.00125;

[[noreturn]] void throwNoSpline() {
    throw std::runtime_error("No Spline/Parabola ephemeris is provided : missing 'ut1mttsplineprovider'");
}

// The value of the EOP records at d: first value before the first date,
// last value after the last date or for NaN, the interpolation otherwise.
template <class S>
Seconds eopValue(const EopEvaluator& eop, const std::vector<JulianDay<S>>& dates, const JulianDay<S>& d) {
    const std::vector<Seconds>& values = eop.getUT1mTT();
    // Has to come before the calls to front() and back(), which are undefined on an empty vector.
    if (dates.empty() || values.empty())
        throw std::runtime_error("No EOP record is available (UT1mTT_EOPUT1mUTC)");
    if (d < dates.front())
        return values.front();
    // NaN is tested explicitly because order comparisons with it do not hold, and it would
    // otherwise go on to the interpolation.
    if (d > dates.back() || !d.isFinite() || std::isnan(d.date1()))
        return values.back();
    return eop.interpolate(dates, values, d, 1);
}

// True when d lies strictly inside the centred records (first != 0).
template <class S>
bool insideCentredRecords(const EopEvaluator& eop, const std::vector<JulianDay<S>>& dates,
                          const JulianDay<S>& d) {
    const auto [first, last] = eop.getFirstLastCenteredPoint();
    // The size test guards the access to dates[last]. Both bounds are excluded, so a date equal to
    // dates[first] or dates[last] is left to the spline.
    return first != 0 && last < dates.size() && dates[first] < d && d < dates[last];
}

} // namespace

void UT1mTT_EOPUT1mUTC::finishConfig(Orvel& engine) {
    // Dropped first, so that configuring again without a provider does not keep the evaluator of
    // the previous engine.
    eop_.reset();
    if (const auto provider = engine.dataManager.getPtrEopProvider())
        eop_ = provider->getEopEvaluator();
}

ScalarQuantity<double, Second> UT1mTT_EOPUT1mUTC::computeModel(const JulianDay<TT>& date) const {
    if (!eop_)
        throw std::runtime_error("No EOP ephemeris is provided : : missing 'eopprovider'");
    return eopValue(*eop_, eop_->getDatesTT(), date);
}

ScalarQuantity<double, Second> UT1mTT_EOPUT1mUTC::computeModel(const JulianDay<UT1>& date) const {
    if (!eop_)
        throw std::runtime_error("No EOP ephemeris is provided");
    return eopValue(*eop_, eop_->getDatesUT1(), date);
}

void UT1mTT_EOPUT1mUTCSplineLongTerm::finishConfig(Orvel& engine) {
    // All four members are cleared together, since the offset is valid only for the spline and the
    // records it was derived from.
    spline_.reset();
    eop_.reset();
    lastDateUT1_.reset();
    offset_s_ = 0.0;
    if (const auto provider = engine.dataManager.getPtrUT1mTTSplineLongTermProvider())
        spline_ = provider->getSplineEvaluator();
    if (const auto provider = engine.dataManager.getPtrEopProvider()) {
        eop_ = provider->getEopEvaluator();
        if (eop_)
            lastDateUT1_ = eop_->getLastDateUT1();
    }
    // lastDateUT1_ is set only when eop_ is, so eop_ needs no test of its own here. The offset is
    // what the spline lacks at the last record: with -69.2 s from the records and -69.5 s from the
    // spline it is 0.3 s.
    if (lastDateUT1_ && spline_) {
        const double atEop_s =
            eop_->interpolate(eop_->getDatesUT1(), eop_->getUT1mTT(), *lastDateUT1_, 1).data();
        Seconds atSpline;
        spline_->interpolate(*lastDateUT1_, atSpline);
        offset_s_ = atEop_s - atSpline.data();
    }
}

ScalarQuantity<double, Second>
UT1mTT_EOPUT1mUTCSplineLongTerm::computeModel(const JulianDay<TT>& date) const {
    // The centred records take precedence; other dates, and the case without records, go to the
    // spline.
    if (eop_ && insideCentredRecords(*eop_, eop_->getDatesTT(), date))
        return eop_->interpolate(eop_->getDatesTT(), eop_->getUT1mTT(), date, 1);
    return computeSpline(date);
}

ScalarQuantity<double, Second>
UT1mTT_EOPUT1mUTCSplineLongTerm::computeModel(const JulianDay<UT1>& date) const {
    if (eop_ && insideCentredRecords(*eop_, eop_->getDatesUT1(), date))
        return eop_->interpolate(eop_->getDatesUT1(), eop_->getUT1mTT(), date, 1);
    return computeSpline(date);
}

ScalarQuantity<double, Second>
UT1mTT_EOPUT1mUTCSplineLongTerm::computeSpline(const JulianDay<UT1>& date) const {
    if (!spline_)
        throwNoSpline();
    Seconds value;
    spline_->interpolate(date, value);
    // From the last record on, the offset makes the spline start at the value of that record.
    // Earlier dates that reach this point get the plain spline value.
    if (lastDateUT1_ && date >= *lastDateUT1_)
        return Seconds(value.data() + offset_s_);
    return value;
}

ScalarQuantity<double, Second>
UT1mTT_EOPUT1mUTCSplineLongTerm::computeSpline(const JulianDay<TT>& date) const {
    // y = f(t + y): UT1-TT at the UT1 instant of the current estimate.
    double estimate_s = 0.0;
    // Fixed-point iteration starting from 0, so the first pass evaluates the spline at the TT date
    // itself. It settles quickly because UT1-TT changes by only milliseconds a day: an error of a
    // minute in the date hardly moves the value.
    for (int count = 1;; ++count) {
        const JulianDay<UT1> ut1(addJulianDayRawDt(date.data(), estimate_s / 86400.0), UT1());
        const double next_s = computeSpline(ut1).data();
        const double change_s = std::fabs(next_s - estimate_s);
        // Written as a negation so that a NaN change also ends the loop and NaN is returned
        // instead of being iterated further.
        if (!(change_s > kSplineTolerance_s))
            return Seconds(count == kMaxSplineEvaluations ? (next_s + estimate_s) / 2.0 : next_s);
        // The last two values may keep alternating without meeting the tolerance. For -69.1840 and
        // -69.1836 the change of 0.0004 s is accepted and the mean -69.1838 is returned; a change
        // above 0.00125 s throws.
        if (count == kMaxSplineEvaluations) {
            if (change_s > kSplineAcceptance_s) {
                std::ostringstream text;
                text << "src/timescale/ut1mttmodels (201): no convergence in UT1-TT=f(UT1) iterations"
                     << "Julian day : ( [ " << date.data() << " , TT ] ) Last value: ( "
                     << internal::secondQuantityText(next_s) << ")Previous value: ( "
                     << internal::secondQuantityText(estimate_s) << ")";
                throw std::logic_error(text.str());
            }
            return Seconds((next_s + estimate_s) / 2.0);
        }
        estimate_s = next_s;
    }
}

} // namespace orvel
