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

#include "orvel/coordinates/Place.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/positions/MoonCentreModel.h"

namespace orvel {

class OccultationModel : public ModelBase {
public:
    ~OccultationModel() override;

    /// The place that stands for the Moon.
    virtual Place getCenterOfMoon() const = 0;

protected:
    OccultationModel() = default;
};

namespace internal {
extern template class MoonCentreOfMass<OccultationModel>;
extern template class MoonCentreOfFigure<OccultationModel>;
} // namespace internal

/// "Occultation-VEXA2021-CenterOfMass".
class OccultationVEXA2021CenterOfMass : public internal::MoonCentreOfMass<OccultationModel> {
public:
    ~OccultationVEXA2021CenterOfMass() override;
};

/// "Occultation-VEXA2021-CenterOfFigure".
class OccultationVEXA2021CenterOfFigure : public internal::MoonCentreOfFigure<OccultationModel> {
public:
    ~OccultationVEXA2021CenterOfFigure() override;
};

} // namespace orvel
