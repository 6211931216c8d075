#pragma once
// DataManager: the registry of an engine's data providers.
//
// It knows the provider keys and their creators, creates and configures one
// provider per key of the engine's "data" section (in the reader's key-name
// order), owns them for the life of the engine and hands them to
// computations by type: the first provider, in creation order, whose dynamic
// type is the wanted class.
//
// After configuration the list is only read; look-ups take no lock and may
// run on the worker threads of the parallel loops.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "orvel/engine/DataProvider.h"
#include "orvel/engine/Factory.h"

namespace orvel {

class EopProvider;
class PosEphProvider;
class UT1mTTSplineLongTermProvider;

namespace internal {
/// Throws std::runtime_error "No available provider  (DataManager::getProvider)".
[[noreturn]] void throwNoAvailableProvider();
} // namespace internal

class DataManager {
public:
    using ProviderFactory =
        Factory<std::unique_ptr<DataProvider>, std::function<std::unique_ptr<DataProvider>()>, std::string>;

    /// The created providers with the key each was created under, in creation
    /// order. They are held by shared ownership so that a model which took a
    /// provider through getPtrXepProvider keeps it alive after the engine.
    std::vector<std::tuple<std::string, std::shared_ptr<DataProvider>>> providers;
    /// Provider key to creator.
    ProviderFactory providerFactory;

    /// No provider; the provider keys registered.
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    /// Registers the provider keys whose provider classes the library holds;
    /// a key registered already keeps its first creator.
    void checkInDefaultDataProvider();

    /// Creates and configures one provider per key of `data`, in the order of
    /// its key names, appended behind those of earlier calls. A key that is no
    /// provider key throws std::out_of_range "key '" + key + "' is not
    /// supported by the library (data manager)"; a provider whose loadConfig
    /// throws is dropped and the error propagates (earlier providers stay).
    void loadConfig(ConfigReader& data);

    /// Writes one member per provider (key: the provider's section); a later
    /// provider of the same key replaces an earlier one.
    void saveConfig(ConfigWriter& writer) const;

    /// The first provider whose dynamic type is a T. None: std::runtime_error
    /// "No available provider  (DataManager::getProvider)" (two blanks).
    template <class T> T& getProvider() {
        if (T* provider = findProvider<T>())
            return *provider;
        internal::throwNoAvailableProvider();
    }
    template <class T> const T& getProvider() const {
        if (const T* provider = findProvider<T>())
            return *provider;
        internal::throwNoAvailableProvider();
    }

    /// The same search as a shared pointer; an empty pointer (no exception)
    /// when there is none. The pointer shares the ownership of the provider,
    /// so a holder may keep it beyond the life of the engine.
    template <class T> std::shared_ptr<T> getPtrXepProvider() const {
        for (const auto& entry : providers)
            if (auto provider = std::dynamic_pointer_cast<T>(std::get<1>(entry)))
                return provider;
        return {};
    }

    /// getPtrXepProvider of the ephemeris, Earth-orientation and long-term
    /// UT1-TT spline providers.
    std::shared_ptr<PosEphProvider> getPtrPosEphProvider() const;
    std::shared_ptr<EopProvider> getPtrEopProvider() const;
    std::shared_ptr<UT1mTTSplineLongTermProvider> getPtrUT1mTTSplineLongTermProvider() const;

private:
    template <class T> T* findProvider() const {
        for (const auto& entry : providers)
            if (auto* provider = dynamic_cast<T*>(std::get<1>(entry).get()))
                return provider;
        return nullptr;
    }
};

} // namespace orvel
