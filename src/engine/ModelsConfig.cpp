/*
 * Pairs each version name with its parsed model and preload documents, the form in which
 * Orvel::loadDefaultConfig looks up the value of "use". The three lists are matched by index
 * alone, so a new version must be put at the same position in each.
 */
#include "orvel/engine/ModelsConfig.h"

#include <sstream>
#include <stdexcept>

#include "engine/DefaultModelDocuments.h"

namespace orvel {

std::tuple<std::vector<std::string>, std::vector<std::string>, std::vector<std::string>> getModelsData() {
    return {{"2019.0", "2020.0", "2021.0", "2022.0"},
            internal::defaultModelDocuments(),
            internal::defaultPreloadDocuments()};
}

namespace {
ConfigReader parseDocument(const std::string& text) {
    std::istringstream in(text);
    ConfigReader reader;
    in >> reader;
    return reader;
}
} // namespace

std::map<std::string, std::tuple<ConfigReader, ConfigReader>> getModelsConfig() {
    const auto [versions, models, preloads] = getModelsData();
    // Checked before the loop, which indexes all three lists with the positions of the first.
    if (versions.size() != models.size() || versions.size() != preloads.size())
        throw std::runtime_error(
            "map of ( keys / models Config ) fails to be generated: the lists of versions (" +
            std::to_string(versions.size()) + "), model documents (" + std::to_string(models.size()) +
            ") and preload documents (" + std::to_string(preloads.size()) +
            ") do not have the same number of elements");
    std::map<std::string, std::tuple<ConfigReader, ConfigReader>> map;
    // Every version is parsed on each call, not just the one the caller wants.
    for (std::size_t i = 0; i < versions.size(); ++i)
        map.emplace(versions[i], std::make_tuple(parseDocument(models[i]), parseDocument(preloads[i])));
    return map;
}

} // namespace orvel
