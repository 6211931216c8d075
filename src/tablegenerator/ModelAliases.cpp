/*
 * Holds the default model names and the aliases that stand for lists of names, and turns them into
 * the models applied to one output. The aliases are first expanded within each other until no list
 * names an alias, then put into the default list and the output's own list, and the engine
 * resolves the names of the list that applies.
 */
#include "orvel/tablegenerator/ModelAliases.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <algorithm>
#include <stdexcept>

namespace orvel::tablegenerator {

bool operator==(const Models& a, const Models& b) {
    return a.defaultModels == b.defaultModels && a.aliasModels == b.aliasModels;
}

ConfigReader& operator>>(ConfigReader& reader, Models& models) {
    reader.get("defaultModels", models.defaultModels);
    ConfigReader aliases = reader.getConfigReader("aliasModels");
    // Emptied first, so that aliases from an earlier read do not survive.
    models.aliasModels.clear();
    aliases >> models.aliasModels;
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const Models& models) {
    writer.set("defaultModels", models.defaultModels);
    ConfigWriter aliases;
    for (const auto& [name, list] : models.aliasModels)
        aliases.set(name.c_str(), list);
    writer.set("aliasModels", aliases);
    return writer;
}

// Replaces the first occurrence only and keeps the order around it: X in {A, X, B} with {P, Q}
// gives {A, P, Q, B}. The replacement must not be the list itself, which changes during the
// insertion.
bool replaceAliasModels(std::vector<std::string>& list, const std::string& name,
                        const std::vector<std::string>& replacement) {
    const auto found = std::find(list.begin(), list.end(), name);
    if (found == list.end())
        return false;
    const auto at = list.erase(found);
    list.insert(at, replacement.begin(), replacement.end());
    return true;
}

namespace {

/// Nested aliases can double the lists at every level; the expansion stops before memory or time run out.
void checkExpansionSize(std::size_t names) {
    if (names > kMaxExpandedModelNames)
        throw std::runtime_error("The alias expansion exceeds " + std::to_string(kMaxExpandedModelNames) +
                                 " model names");
}

} // namespace

// An own list takes the place of the defaults even when it is empty. Longer cycles also end in the
// self-reference error: with A = {B} and B = {A}, replacing A inside B leaves B = {B}.
std::vector<std::string> expandAppliedModels(const Models& models,
                                             const std::optional<std::vector<std::string>>& ownList) {
    std::map<std::string, std::vector<std::string>> aliases = models.aliasModels;
    std::vector<std::string> defaults = models.defaultModels;
    std::optional<std::vector<std::string>> own = ownList;

    std::vector<std::string> names;
    names.reserve(aliases.size());
    for (const auto& entry : aliases)
        names.push_back(entry.first);

    // The names held by all alias lists together, bounded so that the passes stay short.
    std::size_t total = 0;
    for (const auto& entry : aliases)
        total += entry.second.size();
    checkExpansionSize(total);

    bool changed = !names.empty();
    while (changed) {
        changed = false;
        for (const std::string& name : names) {
            for (auto& [alias, list] : aliases) {
                if (std::find(list.begin(), list.end(), name) == list.end())
                    continue;
                if (alias == name)
                    throw std::runtime_error("The alias model '" + utf8Quoted(name) +
                                             "' contains a reference to itself");
                // X's list as it stands now (a copy: inserting into `list` may move it).
                const std::vector<std::string> replacement = aliases.at(name);
                // One name goes and the replacement comes in: 10 names and a list of 4 give 13.
                // The limit is tested before the insertion, so an oversized list is never built.
                total = total - 1 + replacement.size();
                checkExpansionSize(total);
                replaceAliasModels(list, name, replacement);
                changed = true;
            }
        }
    }
    // The alias lists hold no alias names by now, so an insertion brings in nothing that still
    // needs expanding.
    for (const std::string& name : names) {
        replaceAliasModels(defaults, name, aliases.at(name));
        checkExpansionSize(defaults.size());
        if (own) {
            replaceAliasModels(*own, name, aliases.at(name));
            checkExpansionSize(own->size());
        }
    }
    return own ? std::move(*own) : std::move(defaults);
}

AppliedModel getAppliedModels(Orvel& engine, const Models& models, const OutputBase& output) {
    return AppliedModel(engine.getModels(expandAppliedModels(models, output.getModelsInForce())));
}

} // namespace orvel::tablegenerator
