/*
 * Adds one body id to an output's settings: loading reads the integer "reference" after the base
 * settings, and saving writes it back under the same key.
 */
#include "orvel/tablegenerator/positions/OutputReference.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

OutputReference::~OutputReference() = default;

void OutputReference::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    int id = 0;
    reader.get("reference", id);
    reference = NaifIdBody(id);
}

void OutputReference::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer["reference"] = static_cast<int>(reference.id);
}

} // namespace orvel::tablegenerator
