#pragma once
// The built-in versions of the model set: "2019.0", "2020.0", "2021.0", "2022.0".
//
// A configuration names one with "use": its model document becomes the
// lowest-priority layer of the configuration, and its preload list is
// appended to the models of every computation.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "orvel/config/ConfigReader.h"

namespace orvel {

/// The version names, the model documents and the preload documents
/// (JSON texts with line comments), index-aligned, in version order.
std::tuple<std::vector<std::string>, std::vector<std::string>, std::vector<std::string>> getModelsData();

/// Version name to (model reader, preload reader), each a one-layer reader
/// over the parsed document; rebuilt on every call. A repeated version name
/// keeps its first pair. Throws std::runtime_error when the three lists of
/// getModelsData differ in length, and the parser's error for a malformed
/// document.
std::map<std::string, std::tuple<ConfigReader, ConfigReader>> getModelsConfig();

} // namespace orvel
