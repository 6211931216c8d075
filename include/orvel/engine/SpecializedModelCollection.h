#pragma once
// SpecializedModelCollection: one entry of a per-body model choice, the
// record {"body": [NAIF numbers], "model": name of a loaded model}.
//
// The record holds names only; the collection that reads it resolves the
// name in its finishConfig.

#include <string>
#include <vector>

namespace orvel {

class ConfigReader;
class ConfigWriter;

struct SpecializedModelCollection {
    std::vector<int> body; ///< "body": the NAIF numbers the entry applies to
    std::string model;     ///< "model": a model key or an alias
};

/// Reads "body" (mandatory array of integers, taken whole from the
/// highest-priority layer that has it) and then "model" (mandatory string).
ConfigReader& operator>>(ConfigReader& reader, SpecializedModelCollection& record);

/// Writes "body" as an array of integers ([] when empty) and "model".
ConfigWriter& operator<<(ConfigWriter& writer, const SpecializedModelCollection& record);

} // namespace orvel
