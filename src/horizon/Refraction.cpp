/*
 * Holds what the refraction models share: the iteration settings with their reading and writing,
 * an observer check, and the inverse from true to apparent zenith distance. The refraction is a
 * function of the apparent zenith distance, so computeApparentFromTrue calls compute repeatedly
 * until the estimate settles within the tolerance. If maxIteration evaluations do not suffice, the
 * result is NaN.
 */
#include "orvel/horizon/Refraction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/ParameterRange.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

ConfigReader& operator>>(ConfigReader& reader, RefractionConfigData& data) {
    internal::readIterationSettings(reader, data.maxIteration, data.tolerance_arcsec);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const RefractionConfigData& data) {
    writer.set("maxIteration", data.maxIteration);
    internal::setRealParameter(writer, "tolerance", data.tolerance_arcsec);
    return writer;
}

namespace internal {
void checkRefractionObserver(const Orvel& engine, const Observer& observer) {
    engine.checkTerrestrialObserverLocalFrame(observer, "computeRefraction");
}
} // namespace internal

namespace {
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToArcsec = 206264.80624709636;
} // namespace

Refraction::~Refraction() = default;

ScalarQuantity<double, Radian>
Refraction::computeApparentFromTrue(ScalarQuantity<double, Radian> trueZenithDistance, Observer observer,
                                    Orvel& engine, const AppliedModel& models) const {
    const ScalarQuantity<double, Radian> undefined(std::numeric_limits<double>::quiet_NaN());
    const int maxEvaluations = config_.maxIteration;
    if (maxEvaluations <= 0)
        return undefined;
    const double zt = trueZenithDistance.data();
    const double zmax = getMaximumIncludedZenithDistance().data() * kDegToRad;
    double estimate = zt;
    // Refraction can lift a direction from beyond the limit to inside it. With a limit of 90
    // degrees and 36.6' there, a true 90.5 degrees is accepted and starts from the limit, while 91
    // is undefined.
    if (zt > zmax) {
        const double atLimit = compute(ScalarQuantity<double, Radian>(zmax), observer, engine, models).data();
        if (zt > zmax + atLimit)
            return undefined;
        estimate = zmax;
    }
    for (int i = 0; i < maxEvaluations; ++i) {
        const double refraction =
            compute(ScalarQuantity<double, Radian>(estimate), observer, engine, models).data();
        // Substitution in apparent = true - R(apparent); the clamp keeps the next evaluation
        // within the model's range. A NaN refraction never passes the tolerance test and so ends
        // as undefined.
        const double next = std::min(zt - refraction, zmax);
        if (std::fabs(next - estimate) * kRadToArcsec <= config_.tolerance_arcsec)
            return ScalarQuantity<double, Radian>(next);
        estimate = next;
    }
    return undefined;
}

void Refraction::loadConfig(ConfigReader& reader) {
    reader >> config_;
}
void Refraction::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

} // namespace orvel
