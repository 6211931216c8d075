#pragma once
// ModelCollection: a per-body choice of one model of a family, with a default.
//
// Configuration section (both keys mandatory):
//   "default": the name of the loaded model used for every body not listed;
//   "list":    an array of {"body": [NAIF numbers], "model": name} records;
//              a body named again later replaces the earlier choice.
// The names are resolved into loaded models of the family T by finishConfig,
// once every model of the engine is loaded; the collection then shares the
// ownership of the models it chose.
//
// Used by "OrientationBody-Collection" (family name "OrientationBody") and
// "Scattering-Collection" (family name "Scattering").

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "orvel/engine/Model.h"

namespace orvel {

namespace internal {

/// The names read from the section, and the messages of the collection.
class ModelCollectionNames {
public:
    explicit ModelCollectionNames(std::string familyName);

    /// NAIF body number to model name, as read.
    std::map<int, std::string> associatedModelNames;
    /// The name given by "default".
    std::string defaultModelName;
    /// The family name used in messages, fixed at construction.
    std::string familyName;

    /// Reads "default" and "list" in one call (both mandatory).
    void loadConfig(ConfigReader& reader);
    /// Writes "default", then "list" with one record per body in ascending
    /// body order (bodies read together are written as separate records).
    void saveConfig(ConfigWriter& writer) const;

    /// Throws std::runtime_error "The <family> collection refers to itself
    /// through '<name>'" when following the names of this collection, and of
    /// the collections it names, leads back to `owner`: a collection that
    /// forwards to itself would never end.
    void checkNoCycle(Orvel& engine, const ModelBase* owner) const;

protected:
    /// The loaded model of that name ("The model '...' is unknown or not loaded").
    static Model lookUp(Orvel& engine, const std::string& name);
    /// "'" + name + "' should be a model " + familyName + "-..."
    [[noreturn]] void throwWrongFamily(const std::string& name) const;
    /// "A model " + familyName + "-...  should be provided for the target " + body
    [[noreturn]] void throwMissingModel(int body) const;
};

/// Implemented by the models that hold a collection, so that cycles among
/// collections can be found.
class CollectionHolder {
public:
    virtual const ModelCollectionNames& getCollectionNames() const = 0;

protected:
    ~CollectionHolder() = default;
};

} // namespace internal

template <class T> class ModelCollection : public internal::ModelCollectionNames {
public:
    explicit ModelCollection(std::string familyName) : ModelCollectionNames(std::move(familyName)) {}

    /// The models resolved by finishConfig, per NAIF body number.
    std::map<int, std::shared_ptr<T>> associatedModels;
    /// The default model resolved by finishConfig.
    std::shared_ptr<T> defaultModel;

    /// Resolves every listed name in ascending body order, then the default.
    /// A name that is not loaded, a model of another family, or a chain of
    /// collections leading back to `owner` (the model holding this
    /// collection) throws std::runtime_error.
    void finishConfig(Orvel& engine, const ModelBase* owner) {
        checkNoCycle(engine, owner);
        for (const auto& entry : associatedModelNames)
            associatedModels[entry.first] = resolve(engine, entry.second);
        defaultModel = resolve(engine, defaultModelName);
    }

    /// The model of the body, else the default one. Throws std::runtime_error
    /// when neither is resolved.
    const T& getSafeAssociatedModel(int body) const {
        auto it = associatedModels.find(body);
        const std::shared_ptr<T>& chosen = it != associatedModels.end() ? it->second : defaultModel;
        if (!chosen)
            throwMissingModel(body);
        return *chosen;
    }

private:
    std::shared_ptr<T> resolve(Orvel& engine, const std::string& name) const {
        std::shared_ptr<T> model = std::dynamic_pointer_cast<T>(lookUp(engine, name).getPtr());
        if (!model)
            throwWrongFamily(name);
        return model;
    }
};

} // namespace orvel
