#pragma once
// The model lists of a table request and the expansion of their aliases.
//
// Models: "defaultModels", the model (or alias) names of the table and of
// every output that gives no "models" of its own, and "aliasModels", alias
// names each standing for a list of names that may hold aliases again. No
// alias is built in. Reading merges "aliasModels" across the reader's layers
// name by name (each alias from the highest layer that defines it).
//
// expandAppliedModels flattens the alias lists over passes until one changes
// nothing (a chain of aliases is resolved over several passes), then replaces
// the first occurrence of each alias in the default list and in the own list
// by its expansion; a second occurrence of an alias is left as a plain name.
// The request's lists are never changed.
//
// Throws (std::runtime_error): "getConfigReader(): missing key 'aliasModels'"
// when no layer has it; "The alias model '<X>' contains a reference to
// itself" when an expansion reaches its own name (every cycle does);
// "The alias expansion exceeds 10000 model names" when the lists grow past
// that (nested aliases can double at every level); the engine's
// "The model '<name>' is unknown or not loaded" and "Two or more models for
// the <family> are used. Only one model is required" when the AppliedModel is
// built.

#include "orvel/engine/AppliedModel.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvel {
class ConfigReader;
class ConfigWriter;
class Orvel;
} // namespace orvel

namespace orvel::tablegenerator {

class OutputBase;

struct Models {
    std::vector<std::string> defaultModels;
    std::map<std::string, std::vector<std::string>> aliasModels;
};

bool operator==(const Models& a, const Models& b);

/// "defaultModels" (mandatory array of strings), then "aliasModels" merged across layers.
ConfigReader& operator>>(ConfigReader& reader, Models& models);
/// "defaultModels" and "aliasModels", both always ({} without alias).
ConfigWriter& operator<<(ConfigWriter& writer, const Models& models);

/// The longest list an expansion may produce.
constexpr std::size_t kMaxExpandedModelNames = 10000;

/// Replaces the first element equal to `name` by the elements of `replacement`; false when none.
bool replaceAliasModels(std::vector<std::string>& list, const std::string& name,
                        const std::vector<std::string>& replacement);

/// The expanded own list when one is given (even empty), otherwise the expanded "defaultModels".
std::vector<std::string> expandAppliedModels(const Models& models,
                                             const std::optional<std::vector<std::string>>& ownList);

/// The models in force of one output: its model list in force, expanded, loaded by the engine
/// (followed by the engine's preloaded models).
AppliedModel getAppliedModels(Orvel& engine, const Models& models, const OutputBase& output);

} // namespace orvel::tablegenerator
