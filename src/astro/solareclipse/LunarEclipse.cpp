// The texts of the lunar eclipse enumerations.
#include "orvel/astro/solareclipse/LunarEclipse.h"

namespace orvel {

// The map is built once, on the first call, and lives until the program ends, so the returned
// reference stays valid. A value without an entry makes at() throw std::out_of_range.
const std::string& lunarEclipseTypeText(LunarEclipseType type) {
    static const std::map<LunarEclipseType, std::string> texts = {
        {LunarEclipseType::PenumbralEclipse, "PenumbralEclipse"},
        {LunarEclipseType::PartialEclipse, "PartialEclipse"},
        {LunarEclipseType::TotalEclipse, "TotalEclipse"},
        {LunarEclipseType::TotalPenumbralEclipse, "TotalPenumbralEclipse"}};
    return texts.at(type);
}

// A new enumerator needs an entry here as well: the compiler does not notice a missing one, and
// the lookup then fails at run time.
const std::string& lunarEclipseEventText(LunarEclipseEvent event) {
    static const std::map<LunarEclipseEvent, std::string> texts = {
        {LunarEclipseEvent::beginPenumbralEclipse, "beginPenumbralEclipse"},
        {LunarEclipseEvent::beginPartialEclipse, "beginPartialEclipse"},
        {LunarEclipseEvent::beginTotalEclipse, "beginTotalEclipse"},
        {LunarEclipseEvent::maximumEclipse, "maximumEclipse"},
        {LunarEclipseEvent::endTotalEclipse, "endTotalEclipse"},
        {LunarEclipseEvent::endPartialEclipse, "endPartialEclipse"},
        {LunarEclipseEvent::endPenumbralEclipse, "endPenumbralEclipse"}};
    return texts.at(event);
}

// Returns a reference into the static map, so callers need not copy the text.
const std::string& lunarEclipsePhaseText(LunarEclipsePhase phase) {
    static const std::map<LunarEclipsePhase, std::string> texts = {
        {LunarEclipsePhase::penumbral, "penumbral"},
        {LunarEclipsePhase::partial, "partial"},
        {LunarEclipsePhase::total, "total"}};
    return texts.at(phase);
}

} // namespace orvel
