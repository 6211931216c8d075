#pragma once
// SingleTable: the "table" of a request, its target and its parts.
//
// - content: the parts, in order; each part lists its outputs ("output") and,
//   when it has "frame", its Location (an "observer" without "frame" is ignored);
// - id: the target body (only the first identifier is used);
// - starid: the target star (only the first identifier is used).
// At most one of id and starid; an empty list of either is refused (there
// would be no first identifier to use).
//
// Outputs are held by shared pointer: a copy of a part shares its output
// objects. An output element is read by looking its "type" up in the
// registry, creating the table kind and letting it read its own keys.
//
// Throws (std::runtime_error): the reader's missing-key errors ("content",
// "output", "type"); "Only one of 'id' or 'starid' could be specified (not
// both)"; "The list 'id' should not be empty" (or 'starid'); "Unknown type
// :'<type>'. Possible values are :[ '<key>', ... ]" with the keys in
// registration order; the errors of the outputs' loadConfig and of Location.
// Errors inside an element come out with "-> in array: <key>" per level.

#include "orvel/tablegenerator/Location.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

struct PartTable {
    std::vector<std::shared_ptr<OutputBase>> output;
    std::optional<Location> location;

    /// The output's table key (its "type").
    static const std::string& getTypeAsName(const std::shared_ptr<OutputBase>& output) {
        return output->getType();
    }
};

struct SingleTable {
    std::vector<PartTable> content;
    std::optional<std::vector<int>> id;
    std::optional<std::vector<std::string>> starid;
};

/// One output element: the registry's creator of its "type", then the output's loadConfig.
ConfigReader& operator>>(ConfigReader& reader, std::shared_ptr<OutputBase>& output);
ConfigReader& operator>>(ConfigReader& reader, PartTable& part);
ConfigReader& operator>>(ConfigReader& reader, SingleTable& table);

/// The output's saveConfig.
ConfigWriter& operator<<(ConfigWriter& writer, const std::shared_ptr<OutputBase>& output);
/// "output", then the location's keys in the part's own object.
ConfigWriter& operator<<(ConfigWriter& writer, const PartTable& part);
/// "content", then "id" and "starid" when present.
ConfigWriter& operator<<(ConfigWriter& writer, const SingleTable& table);

} // namespace orvel::tablegenerator
