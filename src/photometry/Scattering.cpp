/*
 * Turns surface normals into scattered-light factors, one value per normal and in the same order,
 * using a Lambert or a Minnaert law. The collection holds no law of its own: it looks up the model
 * associated with the body and forwards the call to it. The Minnaert law needs an exponent per
 * body, which finishConfig extracts from the constants of the ephemeris provider. That step must
 * therefore run after loadConfig and before the first computation.
 */
#include "orvel/photometry/Scattering.h"

#include <cmath>
#include <regex>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "photometry/PhotometryInternal.h"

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

void ScatteringMinnaert::finishConfig(Orvel& engine) {
    const std::shared_ptr<PosEphProvider> provider = engine.dataManager.getPtrPosEphProvider();
    // Without a provider the exponents stay empty, so the configuration still completes and the
    // failure appears later, as the exception in computeNormalizedScattering.
    if (!provider)
        return;
    const std::map<std::string, std::vector<double>> constants = provider->getConstantsAsVector();
    for (const std::string& nameTemplate : constantV_) {
        const std::regex pattern(internal::templateToPattern(nameTemplate), std::regex::ECMAScript);
        std::smatch match;
        // The first capture group of the pattern is read as the integer id of the body. Since
        // emplace keeps an existing entry, the first constant found for a body wins over later
        // matches.
        for (const auto& [name, values] : constants)
            if (std::regex_match(name, match, pattern))
                exponents_.emplace(std::stoi(match.size() > 1 ? match[1].str() : std::string()),
                                   values.at(0));
    }
}

std::vector<double> ScatteringLambert::computeNormalizedScattering(
    const std::vector<VectorND<double, 3>>& normals, NaifIdBody, ScalarQuantity<double, Radian>,
    const VectorND<double, 3>& toSource, const VectorND<double, 3>&) const {
    std::vector<double> out;
    out.reserve(normals.size());
    // With unit vectors, a normal pointing at the source gives 1/pi, about 0.318, and one tilted
    // by 60 degrees gives half of that, 0.159.
    for (const VectorND<double, 3>& n : normals)
        out.push_back(dot(n, toSource) / 3.141592653589793);
    return out;
}

std::vector<double> ScatteringMinnaert::computeNormalizedScattering(
    const std::vector<VectorND<double, 3>>& normals, NaifIdBody body, ScalarQuantity<double, Radian>,
    const VectorND<double, 3>& toSource, const VectorND<double, 3>& toObserver) const {
    const auto found = exponents_.find(body);
    if (found == exponents_.end())
        throw std::runtime_error("Scattering constant v for the Minnaert scattering model is not available");
    const double k = found->second;
    std::vector<double> out;
    out.reserve(normals.size());
    // With k = 1 the observer's factor becomes 1 and the result is the plain cosine toward the
    // source. With k = 0.5 and both cosines 0.5 it is 0.707 * 1.414 = 1.
    for (const VectorND<double, 3>& n : normals)
        out.push_back(std::pow(dot(n, toSource), k) * std::pow(dot(n, toObserver), k - 1.0));
    return out;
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
