#include "orvel/frames/OrientationBodyEarthIAU.h"

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/DataManager.h"
#include "orvel/engine/Orvel.h"

#include <stdexcept>

namespace orvel {

ConfigReader& operator>>(ConfigReader& reader, OrientationBodyEarthIAUConfigData& data) {
    reader.getSingle("celestialPoleOffset", data.celestialPoleOffset);
    reader.getSingle("polarMotion", data.polarMotion);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const OrientationBodyEarthIAUConfigData& data) {
    writer.set("polarMotion", data.polarMotion, "celestialPoleOffset", data.celestialPoleOffset);
    return writer;
}

template <class T> OrientationBodyEarthIAU<T>::~OrientationBodyEarthIAU() = default;

template <class T> void OrientationBodyEarthIAU<T>::loadConfig(ConfigReader& reader) {
    reader >> config_;
}

template <class T> void OrientationBodyEarthIAU<T>::finishConfig(Orvel& engine) {
    if (!config_.polarMotion && !config_.celestialPoleOffset)
        return;
    eop_ = engine.dataManager.getProvider<EopProvider>().getEopEvaluator();
}

template <class T> void OrientationBodyEarthIAU<T>::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

namespace {

constexpr int kEarth = 399;

// The steps of the BCRF to body-fixed rotation that the engine can take today.
void checkEarthAndModels(NaifIdBody body, const AppliedModel& models) {
    if (body != kEarth)
        throw std::runtime_error("OrientationBody-Earth-IAU... should be associated only to the body 399");
    models.getSafeGeocentricTTmTDB();
    models.getSafeUT1mTT();
    internal::throwNotAvailableYet("OrientationBodyEarthIAU: the Earth orientation");
}

[[noreturn]] void notAvailable(const char* what) {
    internal::throwNotAvailableYet(std::string("OrientationBodyEarthIAU::") + what);
}

} // namespace

template <class T>
MatrixMN<double, 3, 3>
OrientationBodyEarthIAU<T>::computeCoordinateTransformationMatrix(const BodyFixed&, const BCRF&,
                                                                  const JulianDay<TDB>&, NaifIdBody body,
                                                                  Orvel&, const AppliedModel& models) const {
    checkEarthAndModels(body, models);
    return {};
}

template <class T>
MatrixMN<double, 3, 3>
OrientationBodyEarthIAU<T>::computeCoordinateTransformationMatrix(const BCRF&, const BodyFixed&,
                                                                  const JulianDay<TDB>&, NaifIdBody body,
                                                                  Orvel&, const AppliedModel& models) const {
    checkEarthAndModels(body, models);
    return {};
}

template <class T> void OrientationBodyEarthIAU<T>::computeCIP(JulianDay<TT>, double&, double&) const {
    notAvailable("computeCIP");
}
template <class T> double OrientationBodyEarthIAU<T>::computeCIO(JulianDay<TT>, double, double) const {
    notAvailable("computeCIO");
}
template <class T>
double OrientationBodyEarthIAU<T>::computeGreenwichApparentSiderealTime(JulianDay<UT1>, JulianDay<TT>) const {
    notAvailable("computeGreenwichApparentSiderealTime");
}
template <class T>
double OrientationBodyEarthIAU<T>::computeGreenwichMeanSiderealTime(JulianDay<UT1>, JulianDay<TT>) const {
    notAvailable("computeGreenwichMeanSiderealTime");
}
template <class T> double OrientationBodyEarthIAU<T>::computeEarthRotationAngle(JulianDay<UT1>) const {
    notAvailable("computeEarthRotationAngle");
}
template <class T> double OrientationBodyEarthIAU<T>::computeEquationOfTheEquinoxes(JulianDay<TT>) const {
    notAvailable("computeEquationOfTheEquinoxes");
}
template <class T>
std::tuple<double, double> OrientationBodyEarthIAU<T>::computeNutationAngle(JulianDay<TT>) const {
    notAvailable("computeNutationAngle");
}
template <class T>
const ReferenceFrameBaseFunctions& OrientationBodyEarthIAU<T>::getEarthFrameBaseFunctions() const {
    notAvailable("getEarthFrameBaseFunctions");
}

template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>;
template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>;
template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>;

} // namespace orvel
