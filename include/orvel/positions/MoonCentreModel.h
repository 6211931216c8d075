#pragma once
// MoonCentreModel: the two ways a model can say which point stands for the
// Moon, shared by the occultation and the solar-eclipse models (each family
// keeps its own base class, names and keys; the bodies are one).
//
// MoonCentreOfMass<Base>: the Moon's centre of mass (body 301); no keys.
// MoonCentreOfFigure<Base>: the centre of mass shifted by the vector of an
// ephemeris constant; key "COMCOFMoonVectorName" (string, mandatory). The
// centre is read from the ephemeris files when the engine finishes its
// configuration; a missing constant shows only when the centre is asked for.
//
// Base is OccultationModel or SolarEclipseModel (instantiated explicitly in
// MoonCentreModel.cpp); it declares `virtual Place getCenterOfMoon() const`.

#include <optional>
#include <string>

#include "orvel/coordinates/Place.h"
#include "orvel/engine/ModelBase.h"

namespace orvel {

namespace internal {

template <class Base> class MoonCentreOfMass : public Base {
public:
    ~MoonCentreOfMass() override;
    /// The Moon's centre of mass: the body 301.
    Place getCenterOfMoon() const override;
};

template <class Base> class MoonCentreOfFigure : public Base {
public:
    ~MoonCentreOfFigure() override;

    /// Reads "COMCOFMoonVectorName" (mandatory).
    void loadConfig(ConfigReader& reader) override;
    /// Writes "COMCOFMoonVectorName".
    void saveConfig(ConfigWriter& writer) const override;
    /// Reads the named constant (three values, km, the Moon's body-fixed
    /// frame) through Orvel::getCOMCOFVector; when that fails (no provider,
    /// no such constant) the centre stays as it was and the configuration
    /// goes on.
    void finishConfig(Orvel& engine) override;

    /// The centre of figure; without one, std::runtime_error "Center of
    /// figure of the Moon (<name>) is not available in the ephemeris files :
    /// Center Of Mass/center of Figure offset vector expressed in the body
    /// fixed frame of the Moon".
    Place getCenterOfMoon() const override;

    /// The name of the ephemeris constant holding the offset vector.
    const std::string& getCOMCOFMoonVectorName() const noexcept { return vectorName_; }

private:
    std::string vectorName_;
    std::optional<Place> centre_;
};

} // namespace internal
} // namespace orvel
