#pragma once
// OccultationModel: which point stands for the Moon; the occultation searches replace an occulting Moon (301)
// by the place this model returns.
//
// "Occultation-VEXA2021-CenterOfMass": the Moon's centre of mass; no keys.
// "Occultation-VEXA2021-CenterOfFigure": the centre of mass shifted by the vector
// of an ephemeris constant; key "COMCOFMoonVectorName" (string, mandatory).
//
// The centre of figure is read from the ephemeris files when the engine
// finishes its configuration; a missing constant shows only when the centre
// is asked for.

#include <optional>
#include <string>

#include "orvel/coordinates/Place.h"
#include "orvel/engine/ModelBase.h"

namespace orvel {

class OccultationModel : public ModelBase {
public:
    ~OccultationModel() override;

    /// The place that stands for the Moon.
    virtual Place getCenterOfMoon() const = 0;

protected:
    OccultationModel() = default;
};

/// "Occultation-VEXA2021-CenterOfMass".
class OccultationVEXA2021CenterOfMass : public OccultationModel {
public:
    ~OccultationVEXA2021CenterOfMass() override;
    /// The Moon's centre of mass: the body 301.
    Place getCenterOfMoon() const override;
};

/// "Occultation-VEXA2021-CenterOfFigure".
class OccultationVEXA2021CenterOfFigure : public OccultationModel {
public:
    ~OccultationVEXA2021CenterOfFigure() override;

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

} // namespace orvel
