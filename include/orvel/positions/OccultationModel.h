#pragma once
// OccultationModel: which point stands for the Moon; the occultation searches replace an occulting Moon (301)
// by the place this model returns.
//
// "Occultation-VEXA2021-CenterOfMass": the Moon's centre of mass; no keys.
// "Occultation-VEXA2021-CenterOfFigure": the centre of mass shifted by the vector
// of an ephemeris constant; key "COMCOFMoonVectorName" (string, mandatory).
//
// The centre of figure (read from the ephemeris provider in finishConfig)
// arrives with the positions subsystem; until then the models are
// registered, configurable shells.

#include <string>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class OccultationModel : public ModelBase {
public:
    ~OccultationModel() override;

protected:
    OccultationModel() = default;
};

/// "Occultation-VEXA2021-CenterOfMass".
class OccultationVEXA2021CenterOfMass : public OccultationModel {
public:
    ~OccultationVEXA2021CenterOfMass() override;
};

/// "Occultation-VEXA2021-CenterOfFigure".
class OccultationVEXA2021CenterOfFigure : public OccultationModel {
public:
    ~OccultationVEXA2021CenterOfFigure() override;

    /// Reads "COMCOFMoonVectorName" (mandatory).
    void loadConfig(ConfigReader& reader) override;
    /// Writes "COMCOFMoonVectorName".
    void saveConfig(ConfigWriter& writer) const override;

    /// The name of the ephemeris constant holding the offset vector.
    const std::string& getCOMCOFMoonVectorName() const noexcept { return vectorName_; }

private:
    std::string vectorName_;
};

} // namespace orvel
