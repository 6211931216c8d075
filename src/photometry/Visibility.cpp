/*
 * Moves the settings of the visibility criteria between the configuration and the model objects,
 * and supplies the base class's answer for models that have no sky brightness. The decisions
 * themselves are made elsewhere, from the fields filled here. Units are carried by the field names
 * (degrees, minutes, nanolamberts), and no unit is converted on loading. Some models wrap their
 * angles while loading and others leave that to the decision, so a new angle must be wrapped in
 * one of the two places.
 */
#include "orvel/photometry/Visibility.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

using internal::makeRealObject;
using internal::setRealParameter;
using internal::wrapDegrees180;

Visibility::~Visibility() = default;

// A model that computes a sky brightness overrides this and the conversion below. The others
// inherit the exception, so a caller gets an error and not a made-up brightness.
ScalarQuantity<double, NanoLambert> Visibility::getSkyBrightness(JulianDay<TT>, Direction, Observer, Orvel&,
                                                                 const AppliedModel&) const {
    throw std::runtime_error(
        "The current model Visibility-... doesnot support the computation of the sky brightness");
}

ScalarQuantity<double, MPSAS> Visibility::toSkyBrightness(ScalarQuantity<double, NanoLambert>, MPSAS) const {
    throw std::runtime_error("The current model Visibility-... doesnot support the computation of the sky "
                             "brightness, expressed in magnitude per square arcsecond");
}

VisibilityFixedArcusVisionis::~VisibilityFixedArcusVisionis() = default;

void VisibilityFixedArcusVisionis::loadConfig(ConfigReader& reader) {
    // The angles are kept as read, because decide wraps each of them to the -180 to 180 degree
    // range when it compares them.
    reader.get("minimalElevation", minimalElevation_deg_, "minimalElongation", minimalElongation_deg_);
    reader.get("arcusVisionis", arcusVisionis_deg_, "default", default_deg_);
}

void VisibilityFixedArcusVisionis::saveConfig(ConfigWriter& writer) const {
    setRealParameter(writer, "minimalElevation", minimalElevation_deg_);
    setRealParameter(writer, "minimalElongation", minimalElongation_deg_);
    writer.set("arcusVisionis", makeRealObject(arcusVisionis_deg_));
    setRealParameter(writer, "default", default_deg_);
}

VisibilityMagnitudeArcusVisionis::~VisibilityMagnitudeArcusVisionis() = default;

void VisibilityMagnitudeArcusVisionis::loadConfig(ConfigReader& reader) {
    double minimalElevation = 0.0;
    std::array<double, 2> arcusVisionis{};
    reader.get("minimalElevation", minimalElevation, "arcusVisionis", arcusVisionis);
    // The wrap has to happen here, since decide compares the target's elevation directly with this
    // limit. A limit entered as 350 degrees is stored as -10.
    minimalElevation_deg_ = wrapDegrees180(minimalElevation);
    arcusVisionis_deg_ = {wrapDegrees180(arcusVisionis[0]), wrapDegrees180(arcusVisionis[1])};
}

void VisibilityMagnitudeArcusVisionis::saveConfig(ConfigWriter& writer) const {
    setRealParameter(writer, "minimalElevation", minimalElevation_deg_);
    // A NaN differs from itself, so these comparisons test that both coefficients are set. If
    // either one is NaN the pair is left out, as half a pair has no use in the linear formula.
    if (arcusVisionis_deg_[0] == arcusVisionis_deg_[0] && arcusVisionis_deg_[1] == arcusVisionis_deg_[1])
        writer.set("arcusVisionis", std::vector<double>{arcusVisionis_deg_[0], arcusVisionis_deg_[1]});
}

ConfigReader& operator>>(ConfigReader& reader, VisibilityBelokrylov2011ConfigData& data) {
    reader.get("extinctionCoefficient", data.extinctionCoefficient);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const VisibilityBelokrylov2011ConfigData& data) {
    setRealParameter(writer, "extinctionCoefficient", data.extinctionCoefficient);
    return writer;
}

VisibilityBelokrylov2011::~VisibilityBelokrylov2011() = default;
void VisibilityBelokrylov2011::loadConfig(ConfigReader& reader) {
    reader >> config_;
}
void VisibilityBelokrylov2011::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

VisibilityTime::~VisibilityTime() = default;

void VisibilityTime::loadConfig(ConfigReader& reader) {
    // Both the accuracy and the delays are held in minutes; isVisible multiplies the accuracy by
    // 60 to pass seconds.
    reader.get("accuracy", accuracy_min_);
    reader.get("delayCriterion", delay_min_, "default", default_min_);
}

void VisibilityTime::saveConfig(ConfigWriter& writer) const {
    setRealParameter(writer, "accuracy", accuracy_min_);
    writer.set("delayCriterion", makeRealObject(delay_min_));
    setRealParameter(writer, "default", default_min_);
}

VisibilityElongation::~VisibilityElongation() = default;

void VisibilityElongation::loadConfig(ConfigReader& reader) {
    reader.get("elongationCriterion", criterion_deg_, "default", default_deg_, "minimalElevation",
               minimalElevation_deg_);
    // isVisible compares the elevation with this field without wrapping it again, so an unwrapped
    // 350 would reject every target instead of allowing those down to -10 degrees.
    minimalElevation_deg_ = wrapDegrees180(minimalElevation_deg_);
}

void VisibilityElongation::saveConfig(ConfigWriter& writer) const {
    writer.set("elongationCriterion", makeRealObject(criterion_deg_));
    setRealParameter(writer, "default", default_deg_);
    setRealParameter(writer, "minimalElevation", minimalElevation_deg_);
}

} // namespace orvel
