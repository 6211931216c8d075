#pragma once
// Fixture files written by the tests into the build folder.

#include <cstdlib>
#include <fstream>
#include <string>

namespace orvel::test {

/// Writes content (bytes as given) to <build dir>/fixtures/<name> and returns the path.
inline std::string writeFixture(const std::string& name, const std::string& content) {
    const std::string dir = std::string(ORVEL_BUILD_DIR) + "/fixtures";
    std::string command = "mkdir -p '" + dir + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    const std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return path;
}

inline std::string dataPath(const std::string& relative) {
    return std::string(ORVEL_DATA_DIR) + "/" + relative;
}

} // namespace orvel::test
