#include "orvel/timescale/UT1mTTModel.h"

#include <erfa.h>

#include <stdexcept>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/timescale/TTmTAI.h"

namespace orvel {

UT1mTTModel::~UT1mTTModel() = default;
UT1mTT_noUT1mUTC::~UT1mTT_noUT1mUTC() = default;
UT1mTT_FixedDifference::~UT1mTT_FixedDifference() = default;
UT1mTT_EOPUT1mUTC::~UT1mTT_EOPUT1mUTC() = default;
UT1mTT_EOPUT1mUTCSplineLongTerm::~UT1mTT_EOPUT1mUTCSplineLongTerm() = default;

// The statuses of the ERFA routines are not looked at: a dubious year still
// gives the table's value.
ScalarQuantity<double, Second> UT1mTT_noUT1mUTC::computeModel(const JulianDay<TT>& date) const {
    double tai1 = 0.0, tai2 = 0.0, utc1 = 0.0, utc2 = 0.0;
    eraTttai(date.date1(), date.date2(), &tai1, &tai2);
    eraTaiutc(tai1, tai2, &utc1, &utc2);
    return ScalarQuantity<double, Second>(((utc1 - date.date1()) + (utc2 - date.date2())) * 86400.0);
}

ScalarQuantity<double, Second> UT1mTT_noUT1mUTC::computeModel(const JulianDay<UT1>& date) const {
    double tai1 = 0.0, tai2 = 0.0;
    eraUtctai(date.date1(), date.date2(), &tai1, &tai2);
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

ScalarQuantity<double, Second> UT1mTT_FixedDifference::computeModel(const JulianDay<TT>&) const {
    return ScalarQuantity<double, Second>(difference_s_);
}

ScalarQuantity<double, Second> UT1mTT_FixedDifference::computeModel(const JulianDay<UT1>&) const {
    return ScalarQuantity<double, Second>(difference_s_);
}

// No engine can hold an Earth-orientation or a spline provider yet, so the
// two models below always meet the case of the missing data.
ScalarQuantity<double, Second> UT1mTT_EOPUT1mUTC::computeModel(const JulianDay<TT>&) const {
    throw std::runtime_error("No EOP ephemeris is provided : : missing 'eopprovider'");
}

ScalarQuantity<double, Second> UT1mTT_EOPUT1mUTC::computeModel(const JulianDay<UT1>&) const {
    throw std::runtime_error("No EOP ephemeris is provided");
}

namespace {
[[noreturn]] void throwNoSpline() {
    throw std::runtime_error("No Spline/Parabola ephemeris is provided : missing 'ut1mttsplineprovider'");
}
} // namespace

ScalarQuantity<double, Second>
UT1mTT_EOPUT1mUTCSplineLongTerm::computeModel(const JulianDay<TT>& date) const {
    // The TT form inverts the UT1 form; its first evaluation already needs the spline.
    ensureWellFormated(date.data());
    throwNoSpline();
}

ScalarQuantity<double, Second> UT1mTT_EOPUT1mUTCSplineLongTerm::computeModel(const JulianDay<UT1>&) const {
    throwNoSpline();
}

} // namespace orvel
