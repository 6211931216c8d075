#include "orvel/photometry/Scattering.h"

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

Scattering::~Scattering() = default;
ScatteringLambert::~ScatteringLambert() = default;
ScatteringMinnaert::~ScatteringMinnaert() = default;

void ScatteringMinnaert::loadConfig(ConfigReader& reader) {
    reader.get("constantV", constantV_);
}
void ScatteringMinnaert::saveConfig(ConfigWriter& writer) const {
    writer.set("constantV", constantV_);
}

std::vector<double> ScatteringLambert::computeNormalizedScattering(const std::vector<VectorND<double, 3>>&,
                                                                   NaifIdBody, ScalarQuantity<double, Radian>,
                                                                   const VectorND<double, 3>&,
                                                                   const VectorND<double, 3>&) const {
    internal::throwNotAvailableYet("ScatteringLambert::computeNormalizedScattering");
}

std::vector<double> ScatteringMinnaert::computeNormalizedScattering(const std::vector<VectorND<double, 3>>&,
                                                                    NaifIdBody,
                                                                    ScalarQuantity<double, Radian>,
                                                                    const VectorND<double, 3>&,
                                                                    const VectorND<double, 3>&) const {
    internal::throwNotAvailableYet("ScatteringMinnaert::computeNormalizedScattering");
}

std::vector<double> ScatteringCollection::computeNormalizedScattering(
    const std::vector<VectorND<double, 3>>& normals, NaifIdBody body, ScalarQuantity<double, Radian> angle,
    const VectorND<double, 3>& toSource, const VectorND<double, 3>& toObserver) const {
    return collection_.getSafeAssociatedModel(body).computeNormalizedScattering(normals, body, angle,
                                                                                toSource, toObserver);
}

ScatteringCollection::ScatteringCollection() : collection_("Scattering") {}
ScatteringCollection::~ScatteringCollection() = default;

void ScatteringCollection::loadConfig(ConfigReader& reader) {
    collection_.loadConfig(reader);
}
void ScatteringCollection::finishConfig(Orvel& engine) {
    collection_.finishConfig(engine, this);
}
void ScatteringCollection::saveConfig(ConfigWriter& writer) const {
    collection_.saveConfig(writer);
}

} // namespace orvel
