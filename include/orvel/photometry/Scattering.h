#pragma once
// Scattering: the family of surface scattering laws.
//
// "Scattering-Lambert": no keys. "Scattering-Minnaert": "constantV"
// (mandatory), templates of the ephemeris constants holding the Minnaert
// exponent, "{id}" standing for the body number. "Scattering-Collection":
// one law per body with a default (keys "default" and "list", see
// ModelCollection; family name "Scattering").
//
// Lambert: (n . s) / pi per normal n, s towards the source. Minnaert
// (Minnaert 1941): (n . s)^k (n . o)^(k - 1), o towards the observer, with
// the body's exponent k read from the ephemeris constants when the engine is
// configured (no division by pi). Negative cosines are returned as the
// formulas give them (Lambert negative, Minnaert NaN for a fractional k).

#include <map>
#include <string>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/VectorND.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/frames/ModelCollection.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class Scattering : public ModelBase {
public:
    ~Scattering() override;

    /// The scattered light of surface elements of `body`, one value per
    /// normal, in the order of the normals.
    /// Inputs: unit normals of the elements; `angle` (radians) is passed
    /// through by the collection and used by no law; unit directions towards
    /// the light source and towards the observer.
    virtual std::vector<double> computeNormalizedScattering(const std::vector<VectorND<double, 3>>& normals,
                                                            NaifIdBody body,
                                                            ScalarQuantity<double, Radian> angle,
                                                            const VectorND<double, 3>& toSource,
                                                            const VectorND<double, 3>& toObserver) const = 0;

protected:
    Scattering() = default;
};

/// "Scattering-Lambert".
class ScatteringLambert : public Scattering {
public:
    ~ScatteringLambert() override;
    std::vector<double> computeNormalizedScattering(const std::vector<VectorND<double, 3>>& normals,
                                                    NaifIdBody body, ScalarQuantity<double, Radian> angle,
                                                    const VectorND<double, 3>& toSource,
                                                    const VectorND<double, 3>& toObserver) const override;
};

/// "Scattering-Minnaert".
class ScatteringMinnaert : public Scattering {
public:
    ~ScatteringMinnaert() override;
    /// A body without exponent throws std::runtime_error "Scattering constant v
    /// for the Minnaert scattering model is not available" (even for no normal).
    std::vector<double> computeNormalizedScattering(const std::vector<VectorND<double, 3>>& normals,
                                                    NaifIdBody body, ScalarQuantity<double, Radian> angle,
                                                    const VectorND<double, 3>& toSource,
                                                    const VectorND<double, 3>& toObserver) const override;
    /// Reads "constantV" (mandatory) as a list of strings.
    void loadConfig(ConfigReader& reader) override;
    /// Fills the exponents from the constants of the first ephemeris provider
    /// (none: no exponent): for each template in order ("{id}" standing for the
    /// body number), the first value of each constant whose whole name matches,
    /// unless the body has one already. A bad pattern, a number beyond int, a
    /// match without number or a constant without value throw.
    void finishConfig(Orvel& engine) override;
    /// Writes "constantV".
    void saveConfig(ConfigWriter& writer) const override;

    const std::vector<std::string>& getConstantV() const noexcept { return constantV_; }
    const std::map<NaifIdBody, double>& getExponents() const noexcept { return exponents_; }

private:
    std::vector<std::string> constantV_;
    std::map<NaifIdBody, double> exponents_;
};

/// "Scattering-Collection".
class ScatteringCollection : public Scattering, public internal::CollectionHolder {
public:
    ScatteringCollection();
    ~ScatteringCollection() override;

    void loadConfig(ConfigReader& reader) override;
    void finishConfig(Orvel& engine) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// The law of the body (or the default law), called with the same arguments.
    std::vector<double> computeNormalizedScattering(const std::vector<VectorND<double, 3>>& normals,
                                                    NaifIdBody body, ScalarQuantity<double, Radian> angle,
                                                    const VectorND<double, 3>& toSource,
                                                    const VectorND<double, 3>& toObserver) const override;

    const ModelCollection<Scattering>& getCollection() const noexcept { return collection_; }
    const internal::ModelCollectionNames& getCollectionNames() const override { return collection_; }

private:
    ModelCollection<Scattering> collection_;
};

} // namespace orvel
