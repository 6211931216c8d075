/*
 * Builds a map from frame name to Frame at construction and answers lookups from it; an unknown
 * name throws an error that lists the known ones.
 */
#include "orvel/coordinates/FrameManager.h"

#include "orvel/format/Utf8Prefix.h"
#include "orvel/units/BuildStringFromKeysMap.h"

#include <stdexcept>

namespace orvel {

FrameManager::FrameManager() {
    const Frame all[] = {
        BCRF{},      GCRF{},          TrueOfDate{},         BodyFixed{},         LocalCelestiodeticENU{},
        MeanJ2000{}, EclipticJ2000{}, EclipticMeanOfDate{}, EclipticTrueOfDate{}};
    // The keys come from getName, so a frame's own name always finds it again.
    for (const Frame& f : all)
        frames_.emplace(f.getName(), f);
}

Frame FrameManager::getFrameFromName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end())
        throw std::runtime_error("In FrameManager::getFrameFromName : Unknown frame '" + utf8Quoted(name) +
                                 "'. Possible values : " + buildStringFromKeysMap(frames_));
    return it->second;
}

} // namespace orvel
