/*
 * Computes the Earth's orientation with a choice of IAU base functions, optionally corrected by
 * observed polar motion and celestial pole offsets. To avoid evaluating the long series at each
 * date, the slowly varying quantities are interpolated from grids of date nodes, with direct
 * evaluation when the grid is off or declines the date. The Earth rotation angle and the observed
 * corrections are applied afterwards, at the exact date. loadConfig must precede finishConfig,
 * which reads the flags to decide whether to fetch the Earth-orientation data that computeEOP
 * needs.
 */
#include "orvel/frames/OrientationBodyEarthIAU.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <erfa.h>

#include "timescale/DateNodeGrid.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/DataManager.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {

ConfigReader& operator>>(ConfigReader& reader, OrientationBodyEarthIAUConfigData& data) {
    reader.getSingle("celestialPoleOffset", data.celestialPoleOffset);
    reader.getSingle("polarMotion", data.polarMotion);
    std::string grid;
    // Without a grid key the value already in data is kept. Any spelling other than on or off is
    // rejected before data.grid is changed.
    if (reader.getSingle("grid", grid)) {
        if (grid != "on" && grid != "off")
            throw std::runtime_error("OrientationBody-Earth-IAU...: unknown grid '" + utf8Quoted(grid) +
                                     "'. Possible values : off, on");
        data.grid = grid == "on";
    }
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const OrientationBodyEarthIAUConfigData& data) {
    writer.set("polarMotion", data.polarMotion, "celestialPoleOffset", data.celestialPoleOffset);
    // The key is written only for the off state, so a configuration saved with the grid on
    // contains no mention of it.
    if (!data.grid)
        writer.set("grid", std::string("off"));
    return writer;
}

// The first grid stores three numbers for each node, as filled by computeNode; the other three
// store the nine elements of a 3x3 matrix.
template <class T>
OrientationBodyEarthIAU<T>::OrientationBodyEarthIAU()
    : grid_(std::make_shared<internal::DateNodeGrid>(3, 0.5)),
      bpnGrid_(std::make_shared<internal::DateNodeGrid>(9, 0.5)),
      eclipticMeanGrid_(std::make_shared<internal::DateNodeGrid>(9, 0.5)),
      eclipticTrueGrid_(std::make_shared<internal::DateNodeGrid>(9, 0.5)) {}
template <class T> OrientationBodyEarthIAU<T>::~OrientationBodyEarthIAU() = default;

template <class T> void OrientationBodyEarthIAU<T>::loadConfig(ConfigReader& reader) {
    reader >> config_;
}

template <class T> void OrientationBodyEarthIAU<T>::finishConfig(Orvel& engine) {
    // With both corrections off, no Earth-orientation provider is requested and eop_ is left as it
    // is.
    if (!config_.polarMotion && !config_.celestialPoleOffset)
        return;
    eop_ = engine.dataManager.getProvider<EopProvider>().getEopEvaluator();
}

template <class T> void OrientationBodyEarthIAU<T>::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

namespace {

constexpr int kEarth = 399;

void checkEarth(NaifIdBody body) {
    if (body != kEarth)
        throw std::runtime_error("OrientationBody-Earth-IAU... should be associated only to the body 399");
}

} // namespace

// Returns the corrections in radians, with zero for any that is switched off. Results are gathered
// in locals and copied out at the end, so the caller's variables are unchanged if an exception is
// thrown.
template <class T>
void OrientationBodyEarthIAU<T>::computeEOP(JulianDay<TT> date, Radians& xp, Radians& yp, Radians& dX,
                                            Radians& dY) const {
    constexpr double kArcsecToRad = 4.84813681109536e-6; // pi / 648000
    Radians x(0.0), y(0.0), dx(0.0), dy(0.0);
    if (config_.polarMotion || config_.celestialPoleOffset) {
        if (!eop_)
            throw std::runtime_error(
                "OrientationBody-Earth-IAU...: the Earth-orientation provider holds no data");
        std::vector<EOPColumn> columns;
        if (config_.polarMotion)
            columns.insert(columns.end(), {EOPPoleX, EOPPoleY});
        if (config_.celestialPoleOffset)
            columns.insert(columns.end(), {EOPdX, EOPdY});
        std::vector<EopEvaluator::Arcseconds> values;
        eop_->interpolate(date, columns, values);
        // The values are read in the order in which the columns were requested. With both options
        // on, the pole offsets are values 2 and 3; with polar motion off they are values 0 and 1,
        // which is why a running index is used.
        std::size_t k = 0;
        if (config_.polarMotion) {
            x = Radians(values.at(k++).data() * kArcsecToRad);
            y = Radians(values.at(k++).data() * kArcsecToRad);
        }
        if (config_.celestialPoleOffset) {
            dx = Radians(values.at(k++).data() * kArcsecToRad);
            dy = Radians(values.at(k++).data() * kArcsecToRad);
        }
    }
    xp = x;
    yp = y;
    dX = dx;
    dY = dy;
}

template <class T>
MatrixMN<double, 3, 3>
OrientationBodyEarthIAU<T>::computeCoordinateTransformationMatrix(const BCRF&, const BodyFixed&,
                                                                  const JulianDay<TDB>& date, NaifIdBody body,
                                                                  Orvel&, const AppliedModel& models) const {
    checkEarth(body);
    // The Earth models work in TT, so the TDB date is converted first, with the TT-TDB model
    // chosen by the caller.
    const JulianDay<TT> tt = convertTimeScale(date, TT(), models.getSafeGeocentricTTmTDB());
    return computeMatrixBCRFBodyFixed(tt, models, nullptr);
}

template <class T>
MatrixMN<double, 3, 3> OrientationBodyEarthIAU<T>::computeCoordinateTransformationMatrix(
    const BodyFixed&, const BCRF&, const JulianDay<TDB>& date, NaifIdBody body, Orvel& engine,
    const AppliedModel& models) const {
    return transpose(computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date, body, engine, models));
}

// Computes what one grid node holds: the model's pole coordinates x and y, and the CIO locator s
// with x * y / 2 added. That sum varies more smoothly than s, which suits interpolation. Observed
// corrections are left out, so nodes do not depend on them.
template <class T>
void OrientationBodyEarthIAU<T>::computeNode(const JulianDay<TT>& node,
                                             internal::DateNodeGrid::Values& values) const {
    double x = 0.0, y = 0.0;
    base_.computeCIP(node, x, y);
    values[0] = x;
    values[1] = y;
    values[2] = base_.computeCIO(node, x, y) + x * y / 2.0;
}

// Combines the model pole, the observed corrections and the Earth rotation into one matrix.
// cipBCRF may be null; otherwise it receives the unit vector of the corrected pole, on the gridded
// and the direct path alike.
template <class T>
MatrixMN<double, 3, 3>
OrientationBodyEarthIAU<T>::computeMatrixBCRFBodyFixed(const JulianDay<TT>& tt, const AppliedModel& models,
                                                       VectorND<double, 3>* cipBCRF) const {
    const JulianDay<UT1> ut1 = convertTimeScale(tt, UT1(), models.getSafeUT1mTT());
    Radians xp, yp, dX, dY;
    computeEOP(tt, xp, yp, dX, dY);
    internal::DateNodeGrid::Values v{};
    const bool gridded =
        config_.grid && grid_->interpolate(
                            tt,
                            [this](const JulianDay<TT>& node, internal::DateNodeGrid::Values& out) {
                                computeNode(node, out);
                            },
                            v);
    if (!gridded) {
        // This direct evaluation serves only the pole vector. The matrix call below receives dX
        // and dY separately, so they must not be added in before it.
        if (cipBCRF) {
            double x = 0.0, y = 0.0;
            base_.computeCIP(tt, x, y);
            x += dX.data();
            y += dY.data();
            *cipBCRF = VectorND<double, 3>(x, y, std::sqrt(1.0 - x * x - y * y));
        }
        return base_.computeMatrixBCRFGTRFModel(tt, ut1, xp, yp, dX, dY);
    }
    const double x = v[0] + dX.data();
    const double y = v[1] + dY.data();
    // Recovers s from the stored sum by using the corrected x and y, so the locator agrees with
    // the pole actually used. For x = 0.002 and y = 0.001, the term taken off is 0.000001.
    const double s = v[2] - x * y / 2.0;
    // eraSp00 gives the TIO locator s' and takes the TT date as two parts, which preserves the
    // precision of the split date.
    const double sp = eraSp00(tt.date1(), tt.date2());
    // This angle makes about one turn a day, far faster than the gridded terms, so it is computed
    // at the exact UT1 date.
    const double era = base_.computeEarthRotationAngle(ut1);
    if (cipBCRF)
        *cipBCRF = VectorND<double, 3>(x, y, std::sqrt(1.0 - x * x - y * y));
    return transformBCRFGTRF(x, y, s, sp, xp.data(), yp.data(), era);
}

// Returns literal(tt) or its interpolated equivalent. The callable is run at the nodes when the
// grid asks for them, and must therefore depend on the date alone: stored nodes would not follow a
// change in anything else.
template <class T>
template <class Literal>
MatrixMN<double, 3, 3> OrientationBodyEarthIAU<T>::gridMatrix(internal::DateNodeGrid& grid,
                                                              const JulianDay<TT>& tt,
                                                              const Literal& literal) const {
    internal::DateNodeGrid::Values v{};
    const auto node = [&literal](const JulianDay<TT>& date, internal::DateNodeGrid::Values& out) {
        const Matrix33 m = literal(date);
        // Elements are laid out row by row, so m(1, 2) goes to out[5]; the constructor call below
        // relies on the same order.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[3 * i + j] = m(i, j);
    };
    // The flag is tested first, so a switched-off grid is never touched. A false return from
    // interpolate leads to the direct evaluation.
    if (!config_.grid || !grid.interpolate(tt, node, v))
        return literal(tt);
    return Matrix33(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

// Each kind of matrix has its own grid, since the nodes hold values of one function only and
// cannot be shared between kinds.
template <class T>
MatrixMN<double, 3, 3>
OrientationBodyEarthIAU<T>::computeMatrixBCRFTrueOfDate(const JulianDay<TT>& tt) const {
    return gridMatrix(*bpnGrid_, tt,
                      [this](const JulianDay<TT>& date) { return base_.computeMatrixBPN(date); });
}

template <class T>
MatrixMN<double, 3, 3>
OrientationBodyEarthIAU<T>::computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt) const {
    return gridMatrix(*eclipticMeanGrid_, tt, [this](const JulianDay<TT>& date) {
        Matrix33 m;
        return base_.computeMatrixBCRFEclipticMeanOfDate(date, m);
    });
}

template <class T>
MatrixMN<double, 3, 3>
OrientationBodyEarthIAU<T>::computeMatrixBCRFEclipticTrueOfDate(const JulianDay<TT>& tt) const {
    return gridMatrix(*eclipticTrueGrid_, tt, [this](const JulianDay<TT>& date) {
        Matrix33 m;
        return base_.computeMatrixBCRFEclipticTrueOfDate(date, m);
    });
}

// Fills the nodes needed for a set of dates ahead of time, for the body-fixed matrix only; the
// three matrix grids are not filled here. The engine's parallelAllowed flag is passed on, so
// computeNode must stay callable from several threads at once.
template <class T>
void OrientationBodyEarthIAU<T>::prepareGrid(const Orvel& engine,
                                             const std::vector<JulianDay<TT>>& dates) const {
    if (!config_.grid)
        return;
    grid_->fill(
        dates,
        [this](const JulianDay<TT>& node, internal::DateNodeGrid::Values& out) { computeNode(node, out); },
        engine.parallelAllowed);
}

// Gives the pole with the observed offsets added, evaluated directly at the date and not through
// the grid. Polar motion is fetched too when enabled, but is not used here.
template <class T>
void OrientationBodyEarthIAU<T>::computeCIP(JulianDay<TT> date, double& X, double& Y) const {
    double x = 0.0, y = 0.0;
    base_.computeCIP(date, x, y);
    Radians xp, yp, dX, dY;
    computeEOP(date, xp, yp, dX, dY);
    X = x + dX.data();
    Y = y + dY.data();
}
// X and Y are passed on exactly as given. For a locator that matches the corrected pole, supply
// the pair obtained from computeCIP at the same date.
template <class T>
double OrientationBodyEarthIAU<T>::computeCIO(JulianDay<TT> date, double X, double Y) const {
    return base_.computeCIO(date, X, Y);
}
// ut1 and tt must be the same instant: UT1 drives the rotation of the Earth and TT the precession
// and nutation part.
template <class T>
double OrientationBodyEarthIAU<T>::computeGreenwichApparentSiderealTime(JulianDay<UT1> ut1,
                                                                        JulianDay<TT> tt) const {
    return base_.computeGreenwichApparentSiderealTime(ut1, tt);
}
template <class T>
double OrientationBodyEarthIAU<T>::computeGreenwichMeanSiderealTime(JulianDay<UT1> ut1,
                                                                    JulianDay<TT> tt) const {
    return base_.computeGreenwichMeanSiderealTime(ut1, tt);
}
template <class T> double OrientationBodyEarthIAU<T>::computeEarthRotationAngle(JulianDay<UT1> ut1) const {
    return base_.computeEarthRotationAngle(ut1);
}
template <class T>
double OrientationBodyEarthIAU<T>::computeEquationOfTheEquinoxes(JulianDay<TT> date) const {
    return base_.computeEquationOfTheEquinoxes(date);
}
template <class T>
std::tuple<double, double> OrientationBodyEarthIAU<T>::computeNutationAngle(JulianDay<TT> date) const {
    return base_.computeNutationAngle(date);
}
// The reference is to a member, so it is valid only as long as this object. Calls made through it
// use neither the grids nor the observed corrections.
template <class T>
const ReferenceFrameBaseFunctions& OrientationBodyEarthIAU<T>::getEarthFrameBaseFunctions() const {
    return base_;
}

// The template bodies are defined in a source file, so other translation units can link only to
// the variants instantiated here. A further set of base functions needs its own line.
template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>;
template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>;
template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>;

} // namespace orvel
