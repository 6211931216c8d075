#pragma once
// OrientationBodyEarthIAU: the Earth oriented by an IAU precession-nutation
// model and, on request, by the Earth-orientation parameters of the IERS.
//
// One template over the Earth base functions, registered under
// "OrientationBody-Earth-IAU2000A", "-IAU2000B" and "-IAU2006A". Section
// (both keys optional, a missing key keeps the field):
//   "polarMotion"          bool, apply the polar motion xp, yp;
//   "celestialPoleOffset"  bool, add the celestial pole offsets dX, dY.
// Both are false when the model is created and both are always written.
//
// The matrices check the body (399 only) and the TT-TDB and UT1-TT models in
// force; the orientation itself, the CIP and CIO quantities, the sidereal
// times and the nutation arrive with the Earth base functions and report
// that they are not available yet.

#include <memory>

#include "orvel/frames/OrientationBody.h"

namespace orvel {

class ConfigReader;
class ConfigWriter;
class EopEvaluator;

// The Earth base-function sets of the three IAU models.
class ReferenceFrameBaseFunctions_IAU2000A;
class ReferenceFrameBaseFunctions_IAU2000B;
class ReferenceFrameBaseFunctions_IAU2006A;
template <class T> class ReferenceFrameBaseFunctions_IAUxx;

struct OrientationBodyEarthIAUConfigData {
    bool celestialPoleOffset = false;
    bool polarMotion = false;
};

/// Reads the optional "celestialPoleOffset" and "polarMotion".
ConfigReader& operator>>(ConfigReader& reader, OrientationBodyEarthIAUConfigData& data);
/// Writes "polarMotion" and "celestialPoleOffset".
ConfigWriter& operator<<(ConfigWriter& writer, const OrientationBodyEarthIAUConfigData& data);

template <class T> class OrientationBodyEarthIAU : public OrientationBodyEarth {
public:
    ~OrientationBodyEarthIAU() override;

    void loadConfig(ConfigReader& reader) override;
    /// With "polarMotion" or "celestialPoleOffset" set, takes (shares) the
    /// evaluator of the engine's first Earth-orientation provider; without
    /// one it throws std::runtime_error "No available provider  (DataManager::getProvider)".
    /// With neither option set no provider is needed.
    void finishConfig(Orvel& engine) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// A body other than 399 throws std::runtime_error
    /// "OrientationBody-Earth-IAU... should be associated only to the body 399"
    /// before anything else; then the missing-model errors of the TT-TDB and
    /// UT1-TT models, in that order.
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BodyFixed&, const BCRF&,
                                                                 const JulianDay<TDB>& date, NaifIdBody body,
                                                                 Orvel& engine,
                                                                 const AppliedModel& models) const override;
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BCRF&, const BodyFixed&,
                                                                 const JulianDay<TDB>& date, NaifIdBody body,
                                                                 Orvel& engine,
                                                                 const AppliedModel& models) const override;

    void computeCIP(JulianDay<TT> date, double& X, double& Y) const override;
    double computeCIO(JulianDay<TT> date, double X, double Y) const override;
    double computeGreenwichApparentSiderealTime(JulianDay<UT1> ut1, JulianDay<TT> tt) const override;
    double computeGreenwichMeanSiderealTime(JulianDay<UT1> ut1, JulianDay<TT> tt) const override;
    double computeEarthRotationAngle(JulianDay<UT1> ut1) const override;
    double computeEquationOfTheEquinoxes(JulianDay<TT> date) const override;
    std::tuple<double, double> computeNutationAngle(JulianDay<TT> date) const override;
    const ReferenceFrameBaseFunctions& getEarthFrameBaseFunctions() const override;

    const OrientationBodyEarthIAUConfigData& getConfigData() const noexcept { return config_; }

    /// The Earth-orientation evaluator taken by finishConfig (empty when no
    /// option needs it).
    const std::shared_ptr<const EopEvaluator>& getEopEvaluator() const noexcept { return eop_; }

private:
    OrientationBodyEarthIAUConfigData config_;
    std::shared_ptr<const EopEvaluator> eop_;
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
