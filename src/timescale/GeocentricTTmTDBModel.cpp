#include "orvel/timescale/GeocentricTTmTDBModel.h"

#include "timescale/DateNodeGrid.h"
#include "timescale/SecondQuantityText.h"
#include "timescale/TTmTDBSeriesMemo.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/DataManager.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

namespace {

// Evaluations of the TDB form before the inversion gives up.
constexpr int kMaxEvaluations = 11;
// Two estimates of TT-TDB closer than this (seconds) have converged: 2^-52.
constexpr double kTolerance_s = 2.220446049250313e-16;

thread_local bool seriesMemoEnabled = true;

// TT-TDB at a TT instant in one evaluation of the TDB form at the TT date's own bits: the
// fixed-point inversion moves it by less than 1e-12 s (TT-TDB changes by at most 4e-10 s/s).
double computeOneStep(const GeocentricTTmTDBModel& model, const JulianDay<TT>& tt) {
    return model.compute(JulianDay<TDB>(tt.data(), TDB())).data();
}

double sofaSeries(double date1, double date2) {
    return -eraDtdb(date1, date2, 0.0, 0.0, 0.0, 0.0);
}

} // namespace

GeocentricTTmTDBModel::GeocentricTTmTDBModel() : grid_(std::make_shared<internal::DateNodeGrid>(1, 1.0)) {}
GeocentricTTmTDBModel::~GeocentricTTmTDBModel() = default;
GeocentricTTmTDB_Zero::~GeocentricTTmTDB_Zero() = default;
GeocentricTTmTDB_SOFA::~GeocentricTTmTDB_SOFA() = default;
GeocentricTTmTDB_Calceph::~GeocentricTTmTDB_Calceph() = default;

ScalarQuantity<double, Second> GeocentricTTmTDBModel::compute(JulianDay<TT> date) const {
    double estimate_s = 0.0;
    for (int count = 1;; ++count) {
        const JulianDay<TDB> tdb(addJulianDayRawDt(date.data(), -estimate_s / 86400.0), TDB());
        const double next_s = compute(tdb).data();
        if (!(std::fabs(next_s - estimate_s) > kTolerance_s))
            return ScalarQuantity<double, Second>(next_s);
        if (count == kMaxEvaluations)
            throw std::logic_error(
                "src/timescale/ttmtdbmodels (56): no convergence in TT-TDB=f(TT) iterations"
                "Last value: ( " +
                internal::secondQuantityText(next_s) + ")Previous value: ( " +
                internal::secondQuantityText(estimate_s) + ")");
        estimate_s = next_s;
    }
}

ScalarQuantity<double, Second> GeocentricTTmTDBModel::computeOnGrid(JulianDay<TT> date) const {
    internal::DateNodeGrid::Values v{};
    bool ok = false;
    try {
        ok = grid_->interpolate(
            date,
            [this](const JulianDay<TT>& node, internal::DateNodeGrid::Values& out) {
                out[0] = computeOneStep(*this, node);
            },
            v);
    } catch (const std::exception&) {
        ok = false; // a node beyond the model's span: the date itself decides
    }
    if (!ok)
        return compute(date);
    return ScalarQuantity<double, Second>(v[0]);
}

JulianDay<TDB> GeocentricTTmTDBModel::toTDBOnGrid(JulianDay<TT> date) const {
    return JulianDay<TDB>(addJulianDayRawDt(date.data(), -computeOnGrid(date).data() / 86400.0), TDB());
}

void GeocentricTTmTDBModel::prepareGrid(const Orvel& engine, const std::vector<JulianDay<TT>>& dates) const {
    // A node that fails is left out: computeOnGrid then decides at the date itself.
    grid_->fill(
        dates,
        [this](const JulianDay<TT>& node, internal::DateNodeGrid::Values& out) {
            out[0] = computeOneStep(*this, node);
        },
        engine.parallelAllowed);
}

ScalarQuantity<double, Second> GeocentricTTmTDB_Zero::computeModel(const JulianDay<TDB>&) const {
    return ScalarQuantity<double, Second>(0.0);
}

bool isTTmTDBSeriesMemoEnabled() noexcept {
    return seriesMemoEnabled;
}

ScopedTTmTDBSeriesMemoOff::ScopedTTmTDBSeriesMemoOff() noexcept : previous_(seriesMemoEnabled) {
    seriesMemoEnabled = false;
}

ScopedTTmTDBSeriesMemoOff::~ScopedTTmTDBSeriesMemoOff() {
    seriesMemoEnabled = previous_;
}

ScalarQuantity<double, Second> GeocentricTTmTDB_SOFA::computeModel(const JulianDay<TDB>& date) const {
    if (!seriesMemoEnabled)
        return ScalarQuantity<double, Second>(sofaSeries(date.date1(), date.date2()));
    // The series is a pure function of the date: one ring serves every instance.
    thread_local internal::TTmTDBSeriesMemo memo;
    return ScalarQuantity<double, Second>(memo.get(date.date1(), date.date2(), sofaSeries));
}

void GeocentricTTmTDB_Calceph::finishConfig(Orvel& engine) {
    provider_ = engine.dataManager.getPtrPosEphProvider();
}

ScalarQuantity<double, Second> GeocentricTTmTDB_Calceph::computeModel(const JulianDay<TDB>& date) const {
    if (!provider_)
        internal::throwNoAvailableProvider();
    return provider_->getTTmTDB(date);
}

} // namespace orvel
