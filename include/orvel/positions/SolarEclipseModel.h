#pragma once
// SolarEclipseModel: which point stands for the Moon; the solar-eclipse searches take the Moon as
// the place this model returns.
//
// "SolarEclipse-VEXA2021-CenterOfMass": the Moon's centre of mass; no keys.
// "SolarEclipse-VEXA2021-CenterOfFigure": the centre of mass shifted by the vector
// of an ephemeris constant; key "COMCOFMoonVectorName" (string, mandatory).
//
// The centre of figure (read from the ephemeris provider in finishConfig)
// arrives with the positions subsystem; until then the models are
// registered, configurable shells.

#include <string>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class SolarEclipseModel : public ModelBase {
public:
    ~SolarEclipseModel() override;

protected:
    SolarEclipseModel() = default;
};

/// "SolarEclipse-VEXA2021-CenterOfMass".
class SolarEclipseVEXA2021CenterOfMass : public SolarEclipseModel {
public:
    ~SolarEclipseVEXA2021CenterOfMass() override;
};

/// "SolarEclipse-VEXA2021-CenterOfFigure".
class SolarEclipseVEXA2021CenterOfFigure : public SolarEclipseModel {
public:
    ~SolarEclipseVEXA2021CenterOfFigure() override;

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
