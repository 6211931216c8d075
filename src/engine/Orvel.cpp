/*
 * Loads a configuration into providers and models, hands the models out by name and writes the
 * state back. Loading runs in a fixed order: built-in defaults, data providers, aliases, one model
 * per section, then a finishing pass over all models. The map of models is keyed by section name,
 * and lookups, preloads and saving all go through it.
 */
#include "orvel/engine/Orvel.h"

#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/CalcephProvider.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/ModelsConfig.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/units/BuildStringFromKeysMap.h"

namespace orvel {

namespace {
// The top-level keys of a configuration that are no models.
bool isReservedKey(const std::string& key) {
    return key == "data" || key == "use" || key == "new";
}
} // namespace

OrvelInternal::OrvelInternal() {
    checkInDefaultModelFactory();
}
OrvelInternal::~OrvelInternal() = default;

Orvel::Orvel() = default;
Orvel::~Orvel() = default;

void init() {
    CalcephProvider::setDefaultErrorHandler();
}

// Without "use" nothing is layered in and the preload list is left alone. Otherwise the version's
// sections join the reader, and its preload names are kept for getModels.
void Orvel::loadDefaultConfig(ConfigReader& reader) {
    reader.get("use", use);
    if (!use)
        return;
    auto versions = getModelsConfig();
    auto version = versions.find(*use);
    if (version == versions.end())
        throw std::runtime_error("The value of the key 'use' (\"" + utf8Quoted(*use) +
                                 "\") is invalid. Possible value: " + buildStringFromKeysMap(versions));
    reader.pushFront(std::get<0>(version->second));
    std::get<1>(version->second).get("preload", preload);
}

void Orvel::loadConfig(const ConfigReader& reader) {
    // A copy, because loadDefaultConfig pushes a layer into the reader and the caller's is const.
    ConfigReader working(reader);
    loadDefaultConfig(working);

    ConfigReader data = working.getConfigReader("data");
    internal::checkObjectSection(data, "data", "");
    dataManager.loadConfig(data);

    std::optional<std::map<std::string, std::string>> aliases;
    working.get("new", aliases);
    if (aliases)
        newModels = std::move(*aliases);

    // Taken after the defaults were layered in, so the names include the built-in sections as well
    // as the user's.
    const std::vector<std::string> names = working.getKeyNames();
    for (const auto& alias : newModels) {
        // An alias equal to a library key would make that section name ambiguous, so it is
        // refused.
        if (modelFactory.contains(alias.first))
            throw std::runtime_error("New model name '" + utf8Quoted(alias.first) +
                                     "' collides with an existing model of the library (reference model).");
        bool hasSection = false;
        for (const std::string& name : names)
            hasSection = hasSection || name == alias.first;
        if (!hasSection)
            throw std::runtime_error(
                "New model name '" + utf8Quoted(alias.first) +
                "' should have its own parametrization. The following section must exist \"" +
                utf8Quoted(alias.first) + "\":{ ... }");
    }

    for (const std::string& name : names) {
        auto alias = newModels.find(name);
        // With "new": {"MyRefraction": "Refraction-Radau"}, the section MyRefraction creates a
        // Refraction-Radau model, stored under MyRefraction. Both can thus be loaded side by side
        // with different parameters.
        const std::string& key = alias != newModels.end() ? alias->second : name;
        const auto* creator = modelFactory.find(key);
        if (!creator) {
            if (isReservedKey(name))
                continue;
            throw std::out_of_range("key '" + utf8Quoted(key) + "' is not supported by the library");
        }
        std::shared_ptr<ModelBase> model = (*creator)();
        ConfigReader section = working.getConfigReader(name);
        internal::checkObjectSection(section, name, "");
        model->loadConfig(section);
        models[name] = Model(std::move(model));
    }

    // A separate pass, because a model may need others from this object while finishing; by now
    // every section has been loaded.
    for (auto& entry : models)
        entry.second->finishConfig(*this);

    // Loops over dates may run in parallel only when the first ephemeris
    // provider can be called from several threads at once.
    const std::shared_ptr<PosEphProvider> ephemeris = dataManager.getPtrPosEphProvider();
    if (ephemeris && ephemeris->isThreadSafe())
        parallelAllowed = true;
}

void Orvel::loadConfig(std::string path) {
    ConfigReader reader;
    reader.loadFromFile(path);
    loadConfig(reader);
}

void Orvel::saveConfig(ConfigWriter& writer) const {
    ConfigWriter data;
    dataManager.saveConfig(data);
    writer.set("data", data);

    ConfigWriter aliases;
    for (const auto& alias : newModels)
        aliases.set(alias.first.c_str(), alias.second);
    writer.set("new", aliases);

    if (use)
        writer.set("use", *use);

    // Built-in sections are in the map too, so the output lists every loaded model, not only those
    // the user wrote.
    for (const auto& entry : models) {
        ConfigWriter section;
        entry.second->saveConfig(section);
        writer.set(entry.first.c_str(), section);
    }
}

void Orvel::saveConfig(std::string path) const {
    ConfigWriter writer;
    saveConfig(writer);
    writer.saveToFile(path);
}

Model Orvel::getModel(const std::string& name) const {
    auto it = models.find(name);
    if (it == models.end())
        throw std::runtime_error("The model '" + utf8Quoted(name) + "' is unknown or not loaded");
    return it->second;
}

// Requested models come first, in the order given, then the preloaded ones. Duplicates are kept: a
// name that is both requested and preloaded appears twice.
std::vector<Model> Orvel::getModels(const std::vector<std::string>& names) const {
    std::vector<Model> result;
    result.reserve(names.size() + preload.size());
    for (const std::string& name : names)
        result.push_back(getModel(name));
    for (const std::string& name : preload)
        result.push_back(getModel(name));
    return result;
}

} // namespace orvel
