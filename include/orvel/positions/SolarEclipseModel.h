#pragma once
// SolarEclipseModel: which point stands for the Moon; the solar-eclipse searches take the Moon as
// the place this model returns.
//
// "SolarEclipse-VEXA2021-CenterOfMass": the Moon's centre of mass; no keys.
// "SolarEclipse-VEXA2021-CenterOfFigure": the centre of mass shifted by the vector
// of an ephemeris constant; key "COMCOFMoonVectorName" (string, mandatory).
//
// The centre of figure is read from the ephemeris files when the engine
// finishes its configuration; a missing constant shows only when the centre
// is asked for.

#include "orvel/coordinates/Place.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/positions/MoonCentreModel.h"

namespace orvel {

class SolarEclipseModel : public ModelBase {
public:
    ~SolarEclipseModel() override;

    /// The place that stands for the Moon.
    virtual Place getCenterOfMoon() const = 0;

protected:
    SolarEclipseModel() = default;
};

namespace internal {
extern template class MoonCentreOfMass<SolarEclipseModel>;
extern template class MoonCentreOfFigure<SolarEclipseModel>;
} // namespace internal

/// "SolarEclipse-VEXA2021-CenterOfMass".
class SolarEclipseVEXA2021CenterOfMass : public internal::MoonCentreOfMass<SolarEclipseModel> {
public:
    ~SolarEclipseVEXA2021CenterOfMass() override;
};

/// "SolarEclipse-VEXA2021-CenterOfFigure".
class SolarEclipseVEXA2021CenterOfFigure : public internal::MoonCentreOfFigure<SolarEclipseModel> {
public:
    ~SolarEclipseVEXA2021CenterOfFigure() override;
};

} // namespace orvel
