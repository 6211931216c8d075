/*
 * Turns the "data" section of a configuration into a list of data providers and writes that list
 * back. The constructor fills the factory with creators by key, so a manager can load as soon as
 * it exists. Loading then appends one configured provider per key, and saving walks the same list
 * under the same keys. The pointer getters search by type, not by key.
 */
#include "orvel/engine/DataManager.h"

#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/DefaultDataProviders.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/dataprovider/UT1mTTSplineLongTermProvider.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/stars/StarCatalogProvider.h"

namespace orvel {

namespace internal {
// Shared by facade methods that take a provider pointer and find it empty, such as
// Orvel::getCOMCOFVector.
void throwNoAvailableProvider() {
    throw std::runtime_error("No available provider  (DataManager::getProvider)");
}
} // namespace internal

DataProvider::~DataProvider() = default;

DataManager::DataManager() {
    checkInDefaultDataProvider();
}

DataManager::~DataManager() = default;

void DataManager::checkInDefaultDataProvider() {
    checkInDefaultDataProviders(providerFactory);
    providerFactory.add("starcatalogprovider", [] {
        return std::unique_ptr<DataProvider>(std::make_unique<StarCatalogProvider>());
    });
}

void DataManager::loadConfig(ConfigReader& data) {
    for (const std::string& key : data.getKeyNames()) {
        const auto* creator = providerFactory.find(key);
        if (!creator)
            throw std::out_of_range("key '" + utf8Quoted(key) +
                                    "' is not supported by the library (data manager)");
        std::unique_ptr<DataProvider> provider = (*creator)();
        ConfigReader section = data.getConfigReader(key);
        internal::checkObjectSection(section, key, " of \"data\"");
        provider->loadConfig(section);
        // Appended only once its own loadConfig has returned, so a section that throws adds no
        // provider; those of earlier keys stay in the list. The order of this list decides which
        // provider of a kind comes first.
        providers.emplace_back(key, std::shared_ptr<DataProvider>(std::move(provider)));
    }
}

void DataManager::saveConfig(ConfigWriter& writer) const {
    for (const auto& entry : providers) {
        ConfigWriter section;
        std::get<1>(entry)->saveConfig(section);
        writer.set(std::get<0>(entry).c_str(), section);
    }
}

std::shared_ptr<PosEphProvider> DataManager::getPtrPosEphProvider() const {
    return getPtrXepProvider<PosEphProvider>();
}

std::shared_ptr<EopProvider> DataManager::getPtrEopProvider() const {
    return getPtrXepProvider<EopProvider>();
}

std::shared_ptr<UT1mTTSplineLongTermProvider> DataManager::getPtrUT1mTTSplineLongTermProvider() const {
    return getPtrXepProvider<UT1mTTSplineLongTermProvider>();
}

} // namespace orvel
