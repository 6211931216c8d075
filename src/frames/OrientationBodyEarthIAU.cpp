#include "orvel/frames/OrientationBodyEarthIAU.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/DataManager.h"

namespace orvel {

ConfigReader& operator>>(ConfigReader& reader, OrientationBodyEarthIAUConfigData& data) {
    reader.getSingle("celestialPoleOffset", data.celestialPoleOffset);
    reader.getSingle("polarMotion", data.polarMotion);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const OrientationBodyEarthIAUConfigData& data) {
    writer.set("polarMotion", data.polarMotion, "celestialPoleOffset", data.celestialPoleOffset);
    return writer;
}

template <class T> OrientationBodyEarthIAU<T>::~OrientationBodyEarthIAU() = default;

template <class T> void OrientationBodyEarthIAU<T>::loadConfig(ConfigReader& reader) {
    reader >> config_;
}

template <class T> void OrientationBodyEarthIAU<T>::finishConfig(Orvel&) {
    if (!config_.polarMotion && !config_.celestialPoleOffset)
        return;
    // The Earth-orientation provider is not part of the library yet, so no
    // engine can hold one: the options that need its data cannot be served.
    internal::throwNoAvailableProvider();
}

template <class T> void OrientationBodyEarthIAU<T>::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>;
template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>;
template class OrientationBodyEarthIAU<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>;

} // namespace orvel
