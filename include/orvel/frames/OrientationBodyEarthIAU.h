#pragma once
// OrientationBodyEarthIAU: the Earth oriented by an IAU precession-nutation
// model and, on request, by the Earth-orientation parameters of the IERS.
//
// One template over the Earth base functions, registered under
// "OrientationBody-Earth-IAU2000A", "-IAU2000B" and "-IAU2006A". Section
// (both keys optional, a missing key keeps the field):
//   "polarMotion"          bool, apply the polar motion xp, yp of the EOP
//                          data in the BCRF to BodyFixed rotation;
//   "celestialPoleOffset"  bool, add the celestial pole offsets dX, dY of
//                          the EOP data to the CIP coordinates (in that
//                          rotation and in computeCIP).
//   "grid"                 "on" (the default) or "off": with "on", the CIP
//                          X, Y and s + XY/2 of the rotation into BodyFixed
//                          are interpolated on a 12-hour grid of nodes of
//                          order 8 (within 0.02 microarcsecond of the series
//                          over 1960-2060), computed lazily and shared by the
//                          threads, and so are the nine elements of the
//                          bias-precession-nutation matrix of TrueOfDate
//                          and those of the matrices of the mean and the
//                          true ecliptic of date;
//                          "off" evaluates the series at every date.
//                          Written only when "off".
// polarMotion and celestialPoleOffset are false when the model is created and
// both are always written.
//
// Inputs: TDB dates for the matrices (converted to TT with the geocentric
// TT-TDB model and to UT1 with the UT1-TT model of the AppliedModel), TT and
// UT1 dates for the quantities; angles in radians.
//
// Notes:
// 1. The EOP values are interpolated at the TT date by the Earth-orientation
//    provider, in arcseconds, and turned into radians by pi / 648000; outside
//    the EOP table they are 0, so the corrections vanish there silently.
// 2. computeCIO, the sidereal times, the nutation and the equation of the
//    equinoxes apply no EOP.
// 3. The model is immutable after finishConfig and read concurrently.
//
// Accuracy: that of the IAU model (see ReferenceFrameBaseFunctions.h) and,
// with both options, of the IERS C04 series (about 0.05 mas).

#include <array>
#include <memory>

#include "orvel/frames/OrientationBody.h"
#include "orvel/frames/ReferenceFrameBaseFunctions.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class ConfigReader;
class ConfigWriter;
class EopEvaluator;

namespace internal {
class DateNodeGrid;
}

struct OrientationBodyEarthIAUConfigData {
    bool celestialPoleOffset = false;
    bool polarMotion = false;
    bool grid = true;
};

/// Reads the optional "celestialPoleOffset" and "polarMotion" (the reader's
/// type error for a value that is not a bool) and "grid" (std::runtime_error
/// "OrientationBody-Earth-IAU...: unknown grid '<v>'. Possible values : off, on").
ConfigReader& operator>>(ConfigReader& reader, OrientationBodyEarthIAUConfigData& data);
/// Writes "polarMotion" and "celestialPoleOffset".
ConfigWriter& operator<<(ConfigWriter& writer, const OrientationBodyEarthIAUConfigData& data);

template <class T> class OrientationBodyEarthIAU : public OrientationBodyEarth {
public:
    using Radians = ScalarQuantity<double, Radian>;

    OrientationBodyEarthIAU();
    ~OrientationBodyEarthIAU() override;

    void loadConfig(ConfigReader& reader) override;
    /// With "polarMotion" or "celestialPoleOffset" set, takes (shares) the
    /// evaluator of the engine's first Earth-orientation provider; without
    /// one it throws std::runtime_error "No available provider  (DataManager::getProvider)".
    /// With neither option set no provider is needed.
    void finishConfig(Orvel& engine) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// BodyFixed (the Earth's terrestrial frame) to BCRF at a TDB date: the
    /// exact transpose of the BCRF to BodyFixed matrix.
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BodyFixed&, const BCRF&,
                                                                 const JulianDay<TDB>& date, NaifIdBody body,
                                                                 Orvel& engine,
                                                                 const AppliedModel& models) const override;
    /// BCRF to BodyFixed at a TDB date: computeMatrixBCRFGTRFModel of the
    /// base functions at TT and UT1 with the EOP of computeEOP at TT.
    /// Throws, in this order: std::runtime_error "OrientationBody-Earth-IAU...
    /// should be associated only to the body 399" for a body other than 399;
    /// the missing-model errors of the TT-TDB, then the UT1-TT model; the
    /// errors of those models.
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BCRF&, const BodyFixed&,
                                                                 const JulianDay<TDB>& date, NaifIdBody body,
                                                                 Orvel& engine,
                                                                 const AppliedModel& models) const override;

    /// The base functions' CIP plus dX, dY when "celestialPoleOffset" is set.
    void computeCIP(JulianDay<TT> date, double& X, double& Y) const override;
    /// The base functions' CIO locator for the X, Y given.
    double computeCIO(JulianDay<TT> date, double X, double Y) const override;
    double computeGreenwichApparentSiderealTime(JulianDay<UT1> ut1, JulianDay<TT> tt) const override;
    double computeGreenwichMeanSiderealTime(JulianDay<UT1> ut1, JulianDay<TT> tt) const override;
    double computeEarthRotationAngle(JulianDay<UT1> ut1) const override;
    double computeEquationOfTheEquinoxes(JulianDay<TT> date) const override;
    std::tuple<double, double> computeNutationAngle(JulianDay<TT> date) const override;
    const ReferenceFrameBaseFunctions& getEarthFrameBaseFunctions() const override;

    bool usesGrid() const override { return config_.grid; }
    /// computeMatrixBCRFGTRFModel of the base functions at TT and UT1 with the EOP of computeEOP
    /// at TT; with the grid on, X, Y and s + XY/2 come from the grid (the EOP's dX, dY added to
    /// X, Y, then s = (s + XY/2) - XY/2 with the corrected X, Y, as the series do), the ERA and
    /// s' from their formulas. Throws the missing-model error of the UT1-TT model and the
    /// errors of the EOP.
    MatrixMN<double, 3, 3> computeMatrixBCRFBodyFixed(const JulianDay<TT>& tt, const AppliedModel& models,
                                                      VectorND<double, 3>* cipBCRF) const override;
    void prepareGrid(const Orvel& engine, const std::vector<JulianDay<TT>>& dates) const override;
    /// The base functions' bias-precession-nutation matrix; with the grid on, its nine elements
    /// interpolated on a grid of their own (12 hours, order 8), filled when first asked.
    MatrixMN<double, 3, 3> computeMatrixBCRFTrueOfDate(const JulianDay<TT>& tt) const override;
    /// The base functions' matrices of the ecliptics of date; with the grid on, the nine elements
    /// of each interpolated on a grid of its own (12 hours, order 8), filled when first asked.
    MatrixMN<double, 3, 3> computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt) const override;
    MatrixMN<double, 3, 3> computeMatrixBCRFEclipticTrueOfDate(const JulianDay<TT>& tt) const override;

    /// The polar motion xp, yp and the pole offsets dX, dY (radians) at a TT
    /// date: 0 for the quantities whose option is not set (the evaluator is
    /// then not consulted) and outside the EOP table.
    void computeEOP(JulianDay<TT> date, Radians& xp, Radians& yp, Radians& dX, Radians& dY) const;

    const OrientationBodyEarthIAUConfigData& getConfigData() const noexcept { return config_; }

    /// The Earth-orientation evaluator taken by finishConfig (empty when no
    /// option needs it).
    const std::shared_ptr<const EopEvaluator>& getEopEvaluator() const noexcept { return eop_; }

private:
    // X, Y, s + XY/2 of the base functions at a node (no EOP).
    void computeNode(const JulianDay<TT>& node, std::array<double, 9>& values) const;
    // The matrix `literal` computes at tt, its nine elements from `grid` when the grid is on.
    template <class Literal>
    MatrixMN<double, 3, 3> gridMatrix(internal::DateNodeGrid& grid, const JulianDay<TT>& tt,
                                      const Literal& literal) const;

    OrientationBodyEarthIAUConfigData config_;
    T base_;
    std::shared_ptr<const EopEvaluator> eop_;
    std::shared_ptr<internal::DateNodeGrid> grid_;
    std::shared_ptr<internal::DateNodeGrid> bpnGrid_;
    std::shared_ptr<internal::DateNodeGrid> eclipticMeanGrid_;
    std::shared_ptr<internal::DateNodeGrid> eclipticTrueGrid_;
};

using OrientationBodyEarthIAU2000A =
    OrientationBodyEarthIAU<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>;
using OrientationBodyEarthIAU2000B =
    OrientationBodyEarthIAU<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>;
using OrientationBodyEarthIAU2006A =
    OrientationBodyEarthIAU<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>;

extern template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>;
extern template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>;
extern template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>;

} // namespace orvel
