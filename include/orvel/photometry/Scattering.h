#pragma once
// Scattering: the family of surface scattering laws.
//
// "Scattering-Lambert": no keys. "Scattering-Minnaert": "constantV"
// (mandatory), templates of the ephemeris constants holding the Minnaert
// exponent, "{id}" standing for the body number. "Scattering-Collection":
// one law per body with a default (keys "default" and "list", see
// ModelCollection; family name "Scattering").
//
// The laws (and the exponents read from the ephemeris provider) arrive with
// the photometry subsystem; until then the models are registered,
// configurable shells.

#include <string>
#include <vector>

#include "orvel/engine/ModelBase.h"
#include "orvel/frames/ModelCollection.h"

namespace orvel {

class Scattering : public ModelBase {
public:
    ~Scattering() override;

protected:
    Scattering() = default;
};

/// "Scattering-Lambert".
class ScatteringLambert : public Scattering {
public:
    ~ScatteringLambert() override;
};

/// "Scattering-Minnaert".
class ScatteringMinnaert : public Scattering {
public:
    ~ScatteringMinnaert() override;
    /// Reads "constantV" (mandatory) as a list of strings.
    void loadConfig(ConfigReader& reader) override;
    /// Writes "constantV".
    void saveConfig(ConfigWriter& writer) const override;

    const std::vector<std::string>& getConstantV() const noexcept { return constantV_; }

private:
    std::vector<std::string> constantV_;
};

/// "Scattering-Collection".
class ScatteringCollection : public Scattering, public internal::CollectionHolder {
public:
    ScatteringCollection();
    ~ScatteringCollection() override;

    void loadConfig(ConfigReader& reader) override;
    void finishConfig(Orvel& engine) override;
    void saveConfig(ConfigWriter& writer) const override;

    const ModelCollection<Scattering>& getCollection() const noexcept { return collection_; }
    const internal::ModelCollectionNames& getCollectionNames() const override { return collection_; }

private:
    ModelCollection<Scattering> collection_;
};

} // namespace orvel
