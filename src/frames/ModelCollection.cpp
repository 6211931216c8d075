/*
 * Keeps the names of a family's models, a default one and one for each listed body, and moves them
 * between the configuration and a map. It can also follow those names through the engine to detect
 * a collection that contains itself.
 */
#include "orvel/frames/ModelCollection.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/SpecializedModelCollection.h"
#include "orvel/format/Utf8Prefix.h"

namespace orvel {
namespace internal {

ModelCollectionNames::ModelCollectionNames(std::string family) : familyName(std::move(family)) {}

void ModelCollectionNames::loadConfig(ConfigReader& reader) {
    std::vector<SpecializedModelCollection> list;
    reader.get("default", defaultModelName, "list", list);
    // An entry may list several bodies, and each gets its own map element. If a body appears
    // twice, the later entry wins.
    for (const SpecializedModelCollection& entry : list)
        for (int body : entry.body)
            associatedModelNames[body] = entry.model;
}

void ModelCollectionNames::saveConfig(ConfigWriter& writer) const {
    std::vector<SpecializedModelCollection> list;
    list.reserve(associatedModelNames.size());
    // Writes one entry for each body, so an entry read with two bodies is saved as two entries
    // with the same model.
    for (const auto& entry : associatedModelNames)
        list.push_back(SpecializedModelCollection{{entry.first}, entry.second});
    writer.set("default", defaultModelName, "list", list);
}

// Walks depth first through the associated models and then the default, entering each model that
// is itself a collection, and throws as soon as owner is reached.
void ModelCollectionNames::checkNoCycle(Orvel& engine, const ModelBase* owner) const {
    std::set<const ModelBase*> visited;
    std::function<void(const ModelCollectionNames&)> walk = [&](const ModelCollectionNames& names) {
        auto follow = [&](const std::string& name) {
            const Model model = lookUp(engine, name);
            if (model.get() == owner)
                throw std::runtime_error("The " + familyName + " collection refers to itself through '" +
                                         name + "'");
            const auto* holder = dynamic_cast<const CollectionHolder*>(model.get());
            // A collection is entered only the first time it is met. This also ends the recursion
            // on a loop that does not pass through owner.
            if (holder && visited.insert(model.get()).second)
                walk(holder->getCollectionNames());
        };
        for (const auto& entry : names.associatedModelNames)
            follow(entry.second);
        follow(names.defaultModelName);
    };
    walk(*this);
}

Model ModelCollectionNames::lookUp(Orvel& engine, const std::string& name) {
    return engine.getModel(name);
}

void ModelCollectionNames::throwWrongFamily(const std::string& name) const {
    throw std::runtime_error("'" + utf8Quoted(name) + "' should be a model " + familyName + "-...");
}

void ModelCollectionNames::throwMissingModel(int body) const {
    throw std::runtime_error("A model " + familyName + "-...  should be provided for the target " +
                             std::to_string(body));
}

} // namespace internal
} // namespace orvel
