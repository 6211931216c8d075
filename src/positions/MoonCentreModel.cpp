/*
 * Supplies the Place that the occultation and solar eclipse models use as the Moon's centre,
 * either body 301 itself or an offset point taken from the ephemeris files. The offset variant
 * needs its steps in order: loadConfig reads the vector's name, finishConfig looks it up in the
 * engine, and getCenterOfMoon returns the stored result or throws.
 */
#include "orvel/positions/MoonCentreModel.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/OccultationModel.h"
#include "orvel/positions/SolarEclipseModel.h"

#include <stdexcept>

namespace orvel::internal {

template <class Base> MoonCentreOfMass<Base>::~MoonCentreOfMass() = default;

template <class Base> Place MoonCentreOfMass<Base>::getCenterOfMoon() const {
    return Place(NaifIdBody(301));
}

template <class Base> MoonCentreOfFigure<Base>::~MoonCentreOfFigure() = default;

template <class Base> void MoonCentreOfFigure<Base>::loadConfig(ConfigReader& reader) {
    reader.get("COMCOFMoonVectorName", vectorName_);
}

template <class Base> void MoonCentreOfFigure<Base>::saveConfig(ConfigWriter& writer) const {
    writer.set("COMCOFMoonVectorName", vectorName_);
}

// A runtime_error leaves centre_ as it was, so an engine whose files lack the vector can still be
// configured; other exceptions pass through.
template <class Base> void MoonCentreOfFigure<Base>::finishConfig(Orvel& engine) {
    try {
        centre_ = engine.getCOMCOFVector(vectorName_, 301);
    } catch (const std::runtime_error&) {
        // Reported when an eclipse or occultation asks for the centre.
    }
}

template <class Base> Place MoonCentreOfFigure<Base>::getCenterOfMoon() const {
    if (!centre_)
        throw std::runtime_error(
            "Center of figure of the Moon (" + vectorName_ +
            ") is not available in the ephemeris files : Center Of Mass/center of Figure offset "
            "vector expressed in the body fixed frame of the Moon");
    return *centre_;
}

template class MoonCentreOfMass<OccultationModel>;
template class MoonCentreOfFigure<OccultationModel>;
template class MoonCentreOfMass<SolarEclipseModel>;
template class MoonCentreOfFigure<SolarEclipseModel>;

} // namespace orvel::internal
