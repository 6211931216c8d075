#include "orvel/photometry/Scattering.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

Scattering::~Scattering() = default;
ScatteringLambert::~ScatteringLambert() = default;
ScatteringMinnaert::~ScatteringMinnaert() = default;

void ScatteringMinnaert::loadConfig(ConfigReader& reader) {
    reader.get("constantV", constantV_);
}
void ScatteringMinnaert::saveConfig(ConfigWriter& writer) const {
    writer.set("constantV", constantV_);
}

ScatteringCollection::ScatteringCollection() : collection_("Scattering") {}
ScatteringCollection::~ScatteringCollection() = default;

void ScatteringCollection::loadConfig(ConfigReader& reader) {
    collection_.loadConfig(reader);
}
void ScatteringCollection::finishConfig(Orvel& engine) {
    collection_.finishConfig(engine, this);
}
void ScatteringCollection::saveConfig(ConfigWriter& writer) const {
    collection_.saveConfig(writer);
}

} // namespace orvel
