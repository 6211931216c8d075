#pragma once
// ModelBase: the root of every model family of the engine.
//
// A model is an interchangeable algorithm (a time-scale difference, a
// refraction law, an Earth orientation, ...) created by key from the model
// registry, configured from its own section, then shared read-only by every
// computation that uses it. Exactly 21 classes derive directly from
// ModelBase; each concrete model derives from one of them only.
//
// Life of a model inside an engine:
//   1. created by the registry's creator (default-constructed, parameters unset);
//   2. loadConfig() with a reader over the model's section (layered);
//   3. finishConfig() once every section and data provider is loaded, so that
//      the model can take providers and other models by name;
//   4. afterwards only const operations, from any number of threads.

namespace orvel {

class ConfigReader;
class ConfigWriter;
class Orvel;

class ModelBase {
public:
    virtual ~ModelBase();

    /// Reads the model's parameters from its section. The default reads nothing.
    virtual void loadConfig(ConfigReader& reader);

    /// Resolves what the model needs from the configured engine. The default does nothing.
    virtual void finishConfig(Orvel& engine);

    /// Writes the model's parameters into the writer's (empty) object. The
    /// default writes nothing, so the section is saved as {}.
    virtual void saveConfig(ConfigWriter& writer) const;

protected:
    ModelBase() = default;
    ModelBase(const ModelBase&) = default;
    ModelBase& operator=(const ModelBase&) = default;
};

} // namespace orvel
