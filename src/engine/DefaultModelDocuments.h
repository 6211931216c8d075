#pragma once
// The texts of the built-in model and preload documents, one of each per
// version, oldest version first ("2019.0", "2020.0", "2021.0", "2022.0").

#include <string>
#include <vector>

namespace orvel {
namespace internal {

std::vector<std::string> defaultModelDocuments();
std::vector<std::string> defaultPreloadDocuments();

} // namespace internal
} // namespace orvel
