/*
 * Defines the default configuration hooks of a model, which do nothing.
 */
#include "orvel/engine/ModelBase.h"

namespace orvel {

ModelBase::~ModelBase() = default;
void ModelBase::loadConfig(ConfigReader&) {}
void ModelBase::finishConfig(Orvel&) {}
void ModelBase::saveConfig(ConfigWriter&) const {}

} // namespace orvel
